/*
 * Reads a file of target pass rates into a map from level to rate. ReadTargets picks one of three
 * parsers by the first line that is neither blank nor a comment; the JSON and CSV parsers pass
 * each pair through Take, which checks it, while the curve is asked for each wanted level. The
 * parsers fill a local map and give a bare reason, to which ReadTargets adds the path, so the
 * caller's map changes only on success.
 */
#include "tools/levelgen/targets.h"
#include <fmt/format.h>
#include <sstream>
#include "engine/core/inspect.h"
#include "tools/levelgen/report_dir.h"
#include "tools/levelgen/tune_curve.h"

namespace levelgen {
namespace {

bool Take(int level, double rate, std::map<int, double>& out, std::string& why) {
    if (level < 1) return why = fmt::format("level {} is not a level number", level), false;
    // Written as a negation so that NaN, which std::stod accepts as text, fails as well.
    if (!(rate >= 0 && rate <= 1)) return why = fmt::format("level {}: target {} is not from 0 to 1", level, rate), false;
    if (out.count(level)) return why = fmt::format("level {} given twice", level), false;
    out[level] = rate;
    return true;
}

bool FromJson(const std::string& text, std::map<int, double>& out, std::string& why) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return why = "not JSON of level -> target", false;
    if (j.contains("targets")) j = j["targets"];
    if (!j.is_object()) return why = "\"targets\" is not an object of level -> target", false;
    for (auto& [key, value] : j.items()) {
        // At most nine digits, so std::stoi below cannot overflow or throw. Keys such as "1" and
        // "01" both pass here and meet in Take as the same level given twice.
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos || key.size() > 9)
            return why = "\"" + key + "\" is not a level number", false;
        if (!value.is_number()) return why = "level " + key + ": the target is not a number", false;
        if (!Take(std::stoi(key), value.get<double>(), out, why)) return false;
    }
    return true;
}

bool FromCsv(const std::string& text, std::map<int, double>& out, std::string& why) {
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A header counts only on the very first line; after a comment line it would be read as
        // data and refused.
        if (line.empty() || line[0] == '#' || (lineNo == 1 && line.rfind("level", 0) == 0)) continue;
        auto comma = line.find(',');
        int level = 0;
        double rate = 0;
        size_t a = 0, b = 0;
        bool ok = comma != std::string::npos;
        try {
            // a and b are how many characters each number used. In "12,0.8,easy" a is 2, the place
            // of the comma, and b is 3, which leads to the next comma. "12 ,0.8" fails because a
            // stops before the space.
            if (ok) level = std::stoi(line.substr(0, comma), &a), rate = std::stod(line.substr(comma + 1), &b);
        } catch (...) {
            ok = false;
        }
        // The rate may be followed by more columns; the level must stand alone.
        if (!ok || a != comma || (comma + 1 + b < line.size() && line[comma + 1 + b] != ','))
            return why = fmt::format("line {}: expected level,target", lineNo), false;
        if (!Take(level, rate, out, why)) return why = fmt::format("line {}: {}", lineNo, why), false;
    }
    return true;
}

// The first line that is not blank or a comment.
std::string FirstLine(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(" \t\r");
        // Cut at the first visible character, so an indented brace is still recognised as JSON.
        if (at != std::string::npos && line[at] != '#') return line.substr(at);
    }
    return "";
}

bool FromCurve(const std::string& text, const std::vector<int>& levels, std::map<int, double>& out, std::string& why) {
    TargetCurve curve;
    if (!ParseTargetCurve(text, curve, why)) return false;
    // Levels that no rule covers are left out rather than refused, as long as at least one gets a
    // rate.
    for (int n : levels)
        if (double rate = 0; curve.Target(n, rate)) out[n] = rate;
    if (out.empty()) return why = "names none of the report's levels", false;
    return true;
}

}  // namespace

bool ReadTargets(const std::string& path, const std::vector<int>& levels, std::map<int, double>& out,
                 std::string& error) {
    std::string text, why;
    if (!ReadWholeFile(path, text)) return error = path + ": cannot be read", false;
    std::map<int, double> t;
    const std::string first = FirstLine(text);
    // JSON opens with a brace, CSV has commas, the rules of a curve have none.
    const bool ok = !first.empty() && first[0] == '{'                  ? FromJson(text, t, why)
                    : first.empty() || first.find(',') != std::string::npos ? FromCsv(text, t, why)
                                                                       : FromCurve(text, levels, t, why);
    if (!ok) return error = path + ": " + why, false;
    // Reached by a file of nothing but blanks and comments, which goes through FromCsv without an
    // entry, and by an empty JSON object.
    if (t.empty()) return error = path + ": no level in it", false;
    out = std::move(t);
    return true;
}

}  // namespace levelgen

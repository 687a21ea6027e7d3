/*
 * Turns the text of a target curve into an ordered list of rules and looks up the pass rate wanted
 * of a level. ParseTargetCurve picks the kind of rule from a line's first word and word count,
 * while small helpers check its numbers. TargetCurve::Target later walks the rules in text order,
 * so a general rule belongs above its exceptions.
 */
#include "tools/levelgen/tune_curve.h"
#include <cstdlib>
#include <sstream>

namespace levelgen {
namespace {

// The limit of nine digits keeps the value within an int for atoi. `v` is overwritten even when
// the range check then fails.
bool Number(const std::string& s, int lo, int hi, int& v) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    v = std::atoi(s.c_str());
    return v >= lo && v <= hi;
}

// A lone "7" gives 7 to 7; "7-" and "-7" fail on their empty half, "9-3" on its order.
bool Range(const std::string& s, int hi, int& from, int& to) {
    const auto dash = s.find('-');
    if (dash == std::string::npos) return Number(s, 1, hi, from) && (to = from, true);
    return Number(s.substr(0, dash), 1, hi, from) && Number(s.substr(dash + 1), 1, hi, to) && from <= to;
}

// The digits-and-dot filter keeps out signs, exponents and "nan", which strtod would accept; the
// end check rejects "0.5.1".
bool Rate(const std::string& s, double& r) {
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    r = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && r >= 0 && r <= 1;
}

}  // namespace

bool TargetCurve::Target(int n, double& rate) const {
    bool found = false;
    // Positions run from 1 to 100, not 0 to 99: level 100 gives 100, level 101 gives 1 and level
    // 205 gives 5.
    const int pos = n < 1 ? 0 : (n - 1) % 100 + 1;
    for (const CurveRule& r : rules) {
        bool hit = false;
        switch (r.kind) {
            case CurveRule::All: hit = true; break;
            case CurveRule::World: hit = pos >= r.from && pos <= r.to; break;
            // The parser admits steps from 1 up only; a rule built elsewhere must too, since a
            // step of 0 would divide by zero.
            case CurveRule::WorldEvery: hit = pos % r.from == 0; break;
            case CurveRule::Level: hit = n >= r.from && n <= r.to; break;
        }
        // No early exit: a later match must overwrite this one.
        if (hit) rate = r.rate, found = true;
    }
    return found;
}

bool ParseTargetCurve(const std::string& text, TargetCurve& out, std::string& error) {
    TargetCurve c;
    std::istringstream in(text);
    std::string line;
    for (int no = 1; std::getline(in, line); ++no) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        CurveRule r;
        bool ok = false;
        const std::string why = "line " + std::to_string(no) + ": ";
        if (w[0] == "all" && w.size() == 2) {
            r.kind = CurveRule::All;
            ok = Rate(w[1], r.rate);
        } else if (w[0] == "world" && w.size() == 4 && w[1] == "every") {
            r.kind = CurveRule::WorldEvery;
            ok = Number(w[2], 1, 100, r.from) && Rate(w[3], r.rate);
        } else if (w[0] == "world" && w.size() == 3) {
            r.kind = CurveRule::World;
            ok = Range(w[1], 100, r.from, r.to) && Rate(w[2], r.rate);
        } else if (w[0] == "level" && w.size() == 3) {
            r.kind = CurveRule::Level;
            ok = Range(w[1], 1000000, r.from, r.to) && Rate(w[2], r.rate);
        } else {
            error = why + "expected \"all R\", \"world A-B R\", \"world every K R\" or \"level A-B R\"";
            return false;
        }
        if (!ok) {
            error = why + "bad range or rate (a rate lies in 0..1, world positions in 1..100)";
            return false;
        }
        c.rules.push_back(r);
    }
    if (c.rules.empty()) {
        error = "no rule in it";
        return false;
    }
    // `out` is assigned only here, so a failed parse leaves the caller's curve as it was.
    out = std::move(c);
    return true;
}

}  // namespace levelgen

// levelgen list / dump: the debug listing and the whole catalogue as JSON.
#include <cstdio>
#include "levels/catalogue.h"
#include "tools/levelgen/common.h"
#include "tools/levelgen/verbs.h"

namespace levelgen {

using engine::Json;

namespace {
// Writes by length, so a percent sign or a zero byte in the text is plain data and not a format or
// an end.
void Print(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }
}  // namespace

int ListVerb(const std::vector<std::string>& args) {
    std::string file;
    int status = 0;
    if (!ParseFile("list", args, file, status)) return status;
    puzzle::Catalogue c;
    std::string error;
    if (!puzzle::ReadCatalogueFile(file, c, error)) return Fail(file, error);
    // The listing is gathered in one string and printed at the end, after the catalogue has been
    // read without error.
    std::string out = "listTest: " + std::to_string(c.listTest.size()) + " combinations\n";
    for (const std::string& t : c.listTest) out += t + "\n";
    out += "levels: " + std::to_string(c.levels.size()) + "\n";
    for (const puzzle::LevelM3& l : c.levels) {
        out += std::to_string(l.levelGame);
        // The first name follows the number after a space and later ones after a comma, as in "7
        // A, B". A level with no features prints its number alone.
        const char* sep = " ";
        for (puzzle::Fishka f : l.fishkas) {
            out += sep;
            out += puzzle::FishkaName(f);
            sep = ", ";
        }
        out += "\n";
    }
    Print(out);
    return 0;
}

int DumpVerb(const std::vector<std::string>& args) {
    std::string file;
    int status = 0;
    if (!ParseFile("dump", args, file, status)) return status;
    puzzle::Catalogue c;
    std::string error;
    if (!puzzle::ReadCatalogueFile(file, c, error)) return Fail(file, error);
    Json levels = Json::array();
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const puzzle::LevelM3& l = c.levels[i];
        Json features = Json::array();
        for (puzzle::Fishka f : l.fishkas) features.push_back(puzzle::FishkaName(f));
        Json e = Json::object();
        // Both values come from the position in the catalogue, not from levelGame, which the
        // listing prints. Entry 0 becomes number 1 in world 0, and entry 100 becomes number 101 in
        // world 1.
        e["number"] = i + 1;
        e["world"] = i / 100;
        e["features"] = features;
        e["record"] = puzzle::JsonOf(l);
        levels.push_back(e);
    }
    Json out = Json::object();
    out["levels"] = levels;
    Print(out.dump(1) + "\n");
    return 0;
}

}  // namespace levelgen

// levelgen check CATALOGUE: the walls of a catalogue, found without playing it.
#include <cstdio>
#include "levels/catalogue.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/common.h"

namespace levelgen {

int CheckVerb(const std::vector<std::string>& args) {
    std::string file;
    int status = 0;
    if (!ParseFile("check", args, file, status)) return status;
    std::vector<puzzle::LevelM3> levels;
    std::string error;
    if (!puzzle::LoadCatalogue(file, levels, error)) return Fail(file, error);
    const CheckResult r = CheckLevels(levels, MeasuredPlayRates());
    const std::string table = CheckTable(r);
    std::fwrite(table.data(), 1, table.size(), stdout);
    return r.walls.empty() ? 0 : 1;
}

}  // namespace levelgen

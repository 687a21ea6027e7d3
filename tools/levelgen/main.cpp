// levelgen: makes and reads the puzzle's level catalogue.
//
//   levelgen generate FILE --seed S   generate the catalogue from scratch
//   levelgen top-up FILE --seed S     top it up to 1000 levels
//   levelgen list FILE                the debug listing
//   levelgen dump FILE                the catalogue as JSON on standard output
//   levelgen check CATALOGUE          the walls of a catalogue, without playing it
//   levelgen tune RAW TARGET --out T  fit the levels to a target curve of pass rates
//
// The generator's data files (feature order, presets, grid) are read from
// --data DIR, else from beside FILE, else from the data shipped with the game.
#include <cstdio>
#include <string>
#include <vector>
#include "engine/core/version.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/common.h"
#include "tools/levelgen/report.h"
#include "tools/levelgen/site.h"
#include "tools/levelgen/tune.h"
#include "tools/levelgen/verbs.h"

namespace levelgen {
namespace {

struct Verb {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// One line per verb.
const Verb kVerbs[] = {
    {"generate", "generate FILE --seed S [--data DIR]   generate the catalogue from scratch", GenerateVerb},
    {"top-up", "top-up FILE --seed S [--data DIR]     top the catalogue up to 1000 levels", TopUpVerb},
    {"list", "list FILE                print the debug listing", ListVerb},
    {"dump", "dump FILE                write the catalogue as JSON to standard output", DumpVerb},
    {"report",
     "report CATALOGUE --runs N --bots greedy,random --out DIR [--levels A-B] [--seed S] [--shard K/N]\n"
     "                           play the levels with the bots; report.csv and difficulty.png",
     ReportVerb},
    {"merge", "merge DIR...             join the shards' outputs of a report into one", MergeVerb},
    {"check", "check CATALOGUE          list the walls of a catalogue (status 1 when it has one)", CheckVerb},
    {"tune",
     "tune RAW TARGET --out TUNED [--bot greedy] [--runs N] [--seed S] [--band B] [--levels A-B]\n"
     "                           [--jobs J] [--frames F] [--diff FILE] [--star-bot strong] [--star-runs N]\n"
     "                           fit each level's moves (then targets) to the target curve",
     TuneVerb},
    {"site", "site REPORT_DIR CATALOGUE --out SITE [--target FILE] [--jobs J]\n"
             "                           a static site of a report: an index and a page per level", SiteVerb},
    {"compare", "compare A B --out DIR [--catalogues CA,CB]\n"
                "                           two reports level by level: compare.csv, worlds.csv, compare.png", CompareVerb},
};

void Usage() {
    std::printf("usage: levelgen VERB ... | levelgen --version\n");
    for (const Verb& v : kVerbs) std::printf("  levelgen %s\n", v.usage);
}

}  // namespace
}  // namespace levelgen

int main(int argc, char** argv) {
    using namespace levelgen;
    if (argc < 2) return Fail("usage", "levelgen VERB FILE ... (try levelgen --help)");
    const std::string verb = argv[1];
    if (verb == "--help" || verb == "-h" || verb == "help") {
        Usage();
        return 0;
    }
    if (verb == "--version") {
        std::printf("levelgen %s\n", engine::kVersion);
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Verb& v : kVerbs)
        if (verb == v.name) return v.run(args);
    return Fail(verb, "unknown verb (try levelgen --help)");
}

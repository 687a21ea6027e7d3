// levelgen_report: the report and merge verbs of levelgen on their own.
#include <cstdio>
#include <string>
#include <vector>
#include "tools/levelgen/report.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "report" && args[0] != "merge")) {
        std::fprintf(stderr, "levelgen: expected a verb: report or merge (see docs/puzzle-tools.md)\n");
        return 2;
    }
    std::string verb = args[0];
    args.erase(args.begin());
    return verb == "report" ? levelgen::ReportVerb(args) : levelgen::MergeVerb(args);
}

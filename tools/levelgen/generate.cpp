// levelgen generate / top-up: the generator's two requests, run on the data
// files of --data DIR, else beside FILE, else the shipped ones, written back
// through a temporary file.
#include "engine/core/atomic_file.h"
#include "levels/generator_data.h"
#include "tools/levelgen/common.h"
#include "tools/levelgen/verbs.h"

namespace levelgen {

using puzzle::Catalogue;
using puzzle::LevelGenerate;

// Builds a new catalogue from the seed and the generator data alone; FILE is not read, just
// replaced. Data that can't be loaded ends the verb before FILE is touched.
int GenerateVerb(const std::vector<std::string>& args) {
    FileAndSeed a;
    int status = 0;
    if (!ParseFileAndSeed("generate", args, a, status)) return status;
    LevelGenerate gen;
    std::string error;
    if (!puzzle::LoadGeneratorData(GeneratorDataFolder(a), gen, error)) return Fail("generate", error);
    Progress bar("generating");
    // The callback holds bar by reference, so bar has to live until the generator returns.
    gen.onProgress = [&](int done, int total) { bar(done, total); };
    Catalogue c;
    puzzle::GenerateCatalogue(gen, a.seed, c);
    if (!engine::WriteFileAtomic(a.file, puzzle::CatalogueText(c), error)) return Fail(a.file, error);
    return 0;
}

// Reads the catalogue, extends it in memory and writes it back to the same file. Each failure
// before the write leaves FILE as it was.
int TopUpVerb(const std::vector<std::string>& args) {
    FileAndSeed a;
    int status = 0;
    if (!ParseFileAndSeed("top-up", args, a, status)) return status;
    Catalogue c;
    std::string error;
    if (!puzzle::ReadCatalogueFile(a.file, c, error)) return Fail(a.file, error);
    LevelGenerate gen;
    if (!puzzle::LoadGeneratorData(GeneratorDataFolder(a), gen, error)) return Fail("top-up", error);
    // With worldIn set the new levels need a world to go to, so an empty list is refused before
    // the work starts.
    if (c.worldIn && c.worlds.empty()) return Fail(a.file, "lists no world for the new levels");
    Progress bar("topping up");
    gen.onProgress = [&](int done, int total) { bar(done, total); };
    puzzle::TopUpCatalogue(gen, a.seed, c);
    if (!engine::WriteFileAtomic(a.file, puzzle::CatalogueText(c), error)) return Fail(a.file, error);
    return 0;
}

}  // namespace levelgen

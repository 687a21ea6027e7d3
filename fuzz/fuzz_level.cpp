// Level records from outside data: a JSON object with a level number,
// features and preset cell lists is derived through the level record's code
// without a crash, whatever the numbers. When the build has the catalogue
// reader, the same bytes are read as a catalogue file too.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "levels/level_m3.h"
#if __has_include("levels/catalogue.h")
#include "levels/catalogue.h"
#define GAMEBOX_FUZZ_CATALOGUE 1
#endif

using puzzle::Presets;

namespace {
Presets ReadPresets(const engine::Json& j, const char* key) {
    Presets p;
    if (j.contains(key)) (void)engine::FromJson(j[key], p);
    return p;
}

void FuzzRecord(const std::string& text) {
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return;
    int level = 1;
    if (j.contains("level")) (void)engine::FromJson(j["level"], level);
    std::vector<int> raw;
    if (j.contains("features")) (void)engine::FromJson(j["features"], raw);
    std::vector<puzzle::Fishka> features;
    for (int f : raw) features.push_back(static_cast<puzzle::Fishka>(f));  // unknown features too
    Presets grid = ReadPresets(j, "grid"), box = ReadPresets(j, "box"), chain = ReadPresets(j, "chain"),
            updown = ReadPresets(j, "updown");
    engine::Random::Seed(static_cast<uint64_t>(level));
    puzzle::LevelM3 rec(level);
    rec.DoFishkas(features, grid, box, chain, updown);
    (void)puzzle::JsonOf(rec).dump();
    puzzle::LevelM3 again;
    again.RewriteLevel(level, grid, box, chain, updown);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SetLogEcho(false);
    engine::ClearLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    FuzzRecord(text);
#ifdef GAMEBOX_FUZZ_CATALOGUE
    static std::string path =
        (std::filesystem::temp_directory_path() / ("gamebox-fuzz-catalogue-" + std::to_string(getpid()) + ".json"))
            .string();
    { std::ofstream(path, std::ios::binary) << text; }
    std::vector<puzzle::LevelM3> levels;
    std::string error;
    if (!puzzle::LoadCatalogue(path, levels, error) && error.empty()) __builtin_trap();
    std::filesystem::remove(path);
#endif
    return 0;
}

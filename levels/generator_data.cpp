/*
 * Loads the level generator's settings and cell patterns from JSON files, and runs the generator
 * to make or extend a catalogue. LoadGeneratorData has to fill a LevelGenerate before
 * GenerateCatalogue or TopUpCatalogue uses it. It checks everything in a local generator first, so
 * a bad file leaves the caller's as it was. Both catalogue functions install a random source made
 * from the given seed, run the generator, and copy its results out.
 */
#include "levels/generator_data.h"
#include <fstream>
#include <sstream>
#include "levels/level_random.h"

namespace puzzle {

using engine::Json;

namespace {

// Each message starts with the path, because one load reads five files.
bool ReadJson(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (missing?)";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        out = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        error = path + ": not valid JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const Json::exception&) {  // a number too large for any field, for one
        error = path + ": not valid JSON (a value out of range)";
        return false;
    }
    return true;
}

// Only "rows" is read from an entry, so a preset without a "name" still loads. One bad preset
// rejects the whole file, with its number counted from 1.
bool ReadPresets(const std::string& path, Presets& out, std::string& error) {
    Json j;
    if (!ReadJson(path, j, error)) return false;
    if (!j.is_object() || !j.contains("presets") || !j["presets"].is_array()) {
        error = path + ": expected {\"presets\": [...]}";
        return false;
    }
    Presets p;
    for (size_t i = 0; i < j["presets"].size(); ++i) {
        const Json& e = j["presets"][i];
        std::vector<std::string> rows;
        std::string why;
        DListV2Int d;
        if (!e.is_object() || !e.contains("rows") || !engine::FromJson(e["rows"], rows)) {
            why = "expected {\"name\": ..., \"rows\": [8 strings]}";
        } else if (PresetFromRows(rows, d, why)) {
            // A good preset skips the error return below, which the other two branches fall into
            // with `why` set.
            p.push_back(d);
            continue;
        }
        error = path + ": preset " + std::to_string(i + 1) + ": " + why;
        return false;
    }
    // An empty list is an error, so a loaded generator has at least one pattern of each kind.
    if (p.empty()) {
        error = path + ": holds no preset";
        return false;
    }
    out = std::move(p);
    return true;
}

template <class T>
bool Field(const Json& j, const char* key, T& out, const std::string& path, std::string& error) {
    if (!j.contains(key) || !engine::FromJson(j[key], out)) {
        error = path + ": \"" + key + "\" is missing or has the wrong type";
        return false;
    }
    return true;
}

}  // namespace

// Takes exactly 8 rows of 8 characters. The cells come out row by row, left to right: "..##...."
// as row 0 gives {2, 0} and then {3, 0}.
bool PresetFromRows(const std::vector<std::string>& rows, DListV2Int& out, std::string& error) {
    if (rows.size() != 8) {
        error = "expected 8 rows, found " + std::to_string(rows.size());
        return false;
    }
    DListV2Int d;
    for (int y = 0; y < 8; ++y) {
        const std::string& r = rows[static_cast<size_t>(y)];
        if (r.size() != 8) {
            error = "row " + std::to_string(y) + " is not 8 cells long";
            return false;
        }
        for (int x = 0; x < 8; ++x) {
            char c = r[static_cast<size_t>(x)];
            if (c == '#') d.list.push_back({x, y});
            else if (c != '.') {
                error = "row " + std::to_string(y) + ": '" + std::string(1, c) + "' is neither '#' nor '.'";
                return false;
            }
        }
    }
    // A drawing made only of dots is refused, so no preset is without cells.
    if (d.list.empty()) {
        error = "marks no cell";
        return false;
    }
    out = std::move(d);
    return true;
}

bool LoadGeneratorData(const std::string& dir, LevelGenerate& gen, std::string& error) {
    // Without this an empty `dir` would give "/generator.json", a path at the root of the file
    // system.
    const std::string base = dir.empty() ? std::string(".") : dir;
    const std::string path = base + "/generator.json";
    Json j;
    if (!ReadJson(path, j, error)) return false;
    if (!j.is_object()) {
        error = path + ": expected an object";
        return false;
    }
    std::vector<std::string> order;
    LevelGenerate g;
    if (!Field(j, "orderFish", order, path, error) || !Field(j, "itset1", g.itset1, path, error) ||
        !Field(j, "itset2", g.itset2, path, error) || !Field(j, "specZoneStart", g.specZoneStart, path, error) ||
        !Field(j, "worldIn", g.worldIn, path, error) || !Field(j, "pointStart", g.pointStart, path, error) ||
        !Field(j, "offRight", g.offRight, path, error) || !Field(j, "k_offRight", g.k_offRight, path, error) ||
        !Field(j, "worlds", g.worlds, path, error))
        return false;
    for (const std::string& n : order) {
        Fishka f;
        if (!FishkaFromName(n, f)) {
            error = path + ": unknown feature \"" + n + "\" in \"orderFish\"";
            return false;
        }
        g.orderFish.push_back(f);
    }
    const int len = static_cast<int>(g.orderFish.size());
    // Both length rules are needed. With itset1 = 3 and itset2 = 4 the first asks for 3 + 4 - 1 =
    // 6 features; with itset1 = 1 it asks for only 4, and the second raises that to 5.
    if (g.itset1 < 1 || g.itset2 < 1 || g.itset1 + g.itset2 - 1 > len || len <= g.itset2) {
        error = path + ": \"orderFish\" needs more than itset2 and at least itset1 + itset2 - 1 features";
        return false;
    }
    if (g.k_offRight < 0 || g.offRight <= 0) {
        error = path + ": the grid needs offRight > 0 and k_offRight >= 0";
        return false;
    }
    // The worlds may be empty only when worldIn is false.
    if (g.worldIn && g.worlds.empty()) {
        error = path + ": \"worlds\" lists no world";
        return false;
    }
    if (!ReadPresets(base + "/grid_presets.json", g.gridPresets, error) ||
        !ReadPresets(base + "/box_presets.json", g.boxPresets, error) ||
        !ReadPresets(base + "/chain_presets.json", g.chainPresets, error) ||
        !ReadPresets(base + "/updown_presets.json", g.upDownPresets, error))
        return false;
    // Copied field by field, not as a whole object, so levels and lists already held by `gen`
    // survive. A new setting has to be added here as well as to the reads above.
    gen.orderFish = g.orderFish;
    gen.itset1 = g.itset1;
    gen.itset2 = g.itset2;
    gen.specZoneStart = g.specZoneStart;
    gen.worldIn = g.worldIn;
    gen.pointStart = g.pointStart;
    gen.offRight = g.offRight;
    gen.k_offRight = g.k_offRight;
    gen.worlds = g.worlds;
    gen.gridPresets = g.gridPresets;
    gen.boxPresets = g.boxPresets;
    gen.chainPresets = g.chainPresets;
    gen.upDownPresets = g.upDownPresets;
    return true;
}

void GenerateCatalogue(LevelGenerate& gen, uint64_t seed, Catalogue& out) {
    // `use` is declared after `rnd`, so it is destroyed first and never outlives the source it was
    // given. Both have to be in place before GenNow draws its first number.
    SeededLevelRandom rnd(seed);
    UseLevelRandom use(rnd);
    gen.GenNow();
    Catalogue c;
    c.seed = seed;
    TakeLayout(gen, c);
    c.listTest = gen.listTest;
    c.levels = gen.levels;
    out = std::move(c);
}

// Needs the generator's order and presets already loaded, but replaces its layout with the
// catalogue's own.
void TopUpCatalogue(LevelGenerate& gen, uint64_t seed, Catalogue& c) {
    // The buttons already placed keep their grid.
    GiveLayout(c, gen);
    // Rebuilds the generator's feature lists from the existing levels, one entry per level in the
    // same order. Clearing first keeps entries from an earlier run out.
    gen.listFishks.clear();
    for (const LevelM3& l : c.levels) {
        LevelM3 blank(0);
        // Cloned so that the generator's entry has its own list and does not share the one in the
        // catalogue's level.
        blank.fishkas = l.fishkas.Clone();
        gen.listFishks.push_back(blank);
    }
    gen.levels = c.levels;
    gen.listTest = c.listTest;
    SeededLevelRandom rnd(seed);
    UseLevelRandom use(rnd);
    gen.GenNowAdd();
    // Appended after the earlier seeds: repeating a catalogue takes its first seed and then each
    // top-up in this order.
    c.topUps.push_back(seed);
    c.levels = gen.levels;
}

}  // namespace puzzle

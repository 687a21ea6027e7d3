#pragma once
// The level catalogue: the records the level generator derived, with the
// seeds that made them and the grid its level buttons sit on. Shipped as
// assets/puzzle/catalogue.json; written and read by the levelgen tool.
//
// The file is JSON with one level record per line, so a change of one level
// shows as a change of one line.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "levels/level_m3.h"

namespace puzzle {

class LevelGenerate;

struct Catalogue {
    uint64_t seed = 0;             // of the run that generated it from scratch
    std::vector<uint64_t> topUps;  // seeds of the top-ups since, in order
    // Where the buttons go (see LevelGenerate).
    bool worldIn = true;
    engine::Vec3 pointStart;
    float offRight = 1;
    int k_offRight = 3;
    std::vector<engine::Vec3> worlds;  // home points of the world groups
    std::vector<std::string> listTest;
    std::vector<LevelM3> levels;  // entry i is level i + 1

    int count() const { return static_cast<int>(levels.size()); }
    int worldCount() const { return static_cast<int>(worlds.size()); }
};

// Reads a catalogue file into `out`; on failure `error` says why and `out` is untouched.
bool LoadCatalogue(const std::string& path, std::vector<LevelM3>& out, std::string& error);
bool ReadCatalogueFile(const std::string& path, Catalogue& out, std::string& error);
bool ParseCatalogue(const std::string& text, Catalogue& out, std::string& error);
// The file's text; the same catalogue always gives the same bytes.
std::string CatalogueText(const Catalogue& c);

// A record from its JSON form (as JsonOf writes it); false with `error` when malformed.
bool LevelFromJson(const engine::Json& j, LevelM3& out, std::string& error);

// The grid values and world points of `gen` copied into `c`, and back.
void TakeLayout(const LevelGenerate& gen, Catalogue& c);
void GiveLayout(const Catalogue& c, LevelGenerate& gen);

// The catalogue shipped with the program (assets/puzzle/catalogue.json), read
// once; none when it is missing or damaged (`error` says why).
const Catalogue* ShippedCatalogue(std::string* error = nullptr);
// Covers the screen with why the levels cannot be played (`why`, as
// ShippedCatalogue gives it), in place of a screen built without them, and a
// "Menu" control that calls operation `menuOp` of `menu` (none: no control).
void ShowCatalogueProblem(const std::string& why, engine::Behaviour* menu, const std::string& menuOp);
// Level n of the shipped catalogue; false when there is no such level.
bool CatalogueLevel(int n, LevelM3& out);

}  // namespace puzzle

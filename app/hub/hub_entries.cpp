/*
 * Produces the hub's list of games by laying what the games registered over a built-in table. The
 * table fixes the order and supplies texts and colours, so a game that is not registered still
 * gets a card, marked as not available.
 */
#include "app/hub/hub_entries.h"
#include "engine/core/scene.h"

namespace hub {
namespace {
struct Default {
    const char* id;
    const char* title;
    const char* blurb;
    const char* entry;
    unsigned color;
};
// The ids must match the registered game ids and the ones BuildPicture tests for.
const Default kGames[] = {
    {"puzzle", "Figure Fall", "Swap falling figures into lines of three", "puzzle/MainMenu", 0xff7a45},
    {"jewel", "Jewel Rush", "Match gems against the clock", "jewel/MainMenu", 0xc15cf2},
    {"zonemap", "Zone Map", "Explore the zones of a map", "zonemap/Map", 0x3fb6a8},
    {"merge", "Number Merge", "Slide and merge the numbers", "merge/Merge", 0xf2b84b},
    {"blocks", "Block Puzzle", "Fill rows and columns with blocks", "blocks/Blocks", 0x4f8ef7},
    {"asteroids", "Asteroid Hop", "Jump from rock to rock", "asteroids/Asteroids", 0x8b93a7},
    {"ships", "Ship Duel", "Program two ships and watch them fight", "ships/Setup", 0xe8505b},
    {"sandbox", "Sandbox", "Walk, jump and pick things up", "sandbox/Sandbox", 0x6cc24a},
};
}  // namespace

std::vector<HubEntry> HubEntries() {
    std::vector<HubEntry> out;
    for (const Default& d : kGames) {
        HubEntry e;
        e.id = d.id;
        e.title = d.title;
        e.blurb = d.blurb;
        e.color = engine::Color::Hex(d.color);
        const engine::GameInfo* g = nullptr;
        for (auto& gi : engine::Scenes::Games())
            if (gi.id == d.id) g = &gi;
        if (g) {
            if (!g->title.empty()) e.title = g->title;
            if (!g->blurb.empty()) e.blurb = g->blurb;
            // Transparent or plain white counts as "no colour chosen" and keeps the table's
            // colour.
            if (g->color.a > 0 && !(g->color == engine::Color::White())) e.color = g->color;
            std::string entry = engine::Scenes::Resolve(g->entryScene.empty() ? d.entry : g->entryScene);
            // If the game's own entry scene does not resolve, the table's is tried before giving
            // up.
            if (entry.empty()) entry = engine::Scenes::Resolve(d.entry);
            if (!entry.empty()) {
                e.entryScene = entry;
                e.available = true;
            }
        }
        // Also covers a registered game without a scene that resolves; its title and colour stay.
        if (!e.available) e.blurb = "Coming soon";
        out.push_back(e);
    }
    return out;
}

}  // namespace hub

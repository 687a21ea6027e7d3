/*
 * Turns the registered games into the hub's entries, in the same order, with fallbacks for missing
 * details.
 */
#include "app/hub/hub_entries.h"

namespace hub {

std::vector<HubEntry> HubEntries() {
    std::vector<HubEntry> out;
    for (const engine::GameInfo& g : engine::Scenes::Games()) {
        HubEntry e;
        e.id = g.id;
        e.title = g.title.empty() ? g.id : g.title;
        e.blurb = g.blurb;
        e.color = g.color;
        e.picture = g.picture;
        // An entry scene that is unset or does not resolve leaves this empty, which marks the game
        // unavailable and replaces its blurb.
        e.entryScene = g.entryScene.empty() ? "" : engine::Scenes::Resolve(g.entryScene);
        e.available = !e.entryScene.empty();
        if (!e.available) e.blurb = "Coming soon";
        out.push_back(e);
    }
    return out;
}

}  // namespace hub

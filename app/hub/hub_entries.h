#pragma once
// The games the hub lists, in the hub's order, merged with what the games registered.
#include <string>
#include <vector>
#include "engine/core/math.h"

namespace hub {

struct HubEntry {
    std::string id;
    std::string title;
    std::string blurb;
    std::string entryScene;  // resolved "game/Scene"; empty when the game cannot be opened
    engine::Color color;
    bool available = false;
};

// The eight games in their fixed order.
std::vector<HubEntry> HubEntries();

}  // namespace hub

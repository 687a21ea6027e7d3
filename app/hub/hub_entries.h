#pragma once
// The games the hub lists: every registered game, in the order the games registered.
#include <string>
#include <vector>
#include "engine/core/scene.h"

namespace hub {

struct HubEntry {
    std::string id;
    std::string title;
    std::string blurb;
    std::string entryScene;  // resolved "game/Scene"; empty when the game cannot be opened
    engine::Color color;
    engine::CardPicture picture = engine::CardPicture::Plain;
    bool available = false;
};

// One entry per registered game; a game whose entry scene is not there is listed as coming soon.
std::vector<HubEntry> HubEntries();

}  // namespace hub

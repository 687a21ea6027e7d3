#include "zonemap/register.h"
#include "zonemap/invariants.h"
#include "zonemap/scene_map.h"

namespace zonemap {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("zonemap", "Map", BuildMapScene);
    // Escape is the map's own way back (ManagerMap::Escape): out of the open zone first.
    engine::Scenes::RegisterGame({.id = "zonemap",
                                  .title = "Ember Isle",
                                  .entryScene = "zonemap/Map",
                                  .blurb = "Explore the regions of a little island, zone by zone",
                                  .color = engine::Color::Hex(0x52b788),
                                  .picture = engine::CardPicture::Hexes,
                                  .usesEscape = true});
}

}  // namespace zonemap

#include "zonemap/register.h"
#include "zonemap/invariants.h"
#include "zonemap/scene_map.h"

namespace zonemap {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("zonemap", "Map", BuildMapScene);
    engine::Scenes::RegisterGame({"zonemap", "Ember Isle", "zonemap/Map",
                                  "Explore the regions of a little island, zone by zone", engine::Color::Hex(0x52b788),
                                  engine::CardPicture::Hexes});
}

}  // namespace zonemap

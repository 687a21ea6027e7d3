/*
 * Sets the game up by registering its invariants, its scene with the builder function, and its hub
 * entry with title, hint, colour and picture.
 */
#include "arcade/merge/register.h"
#include "arcade/merge/invariants.h"
#include "arcade/merge/scene_merge.h"
#include "engine/core/scene.h"

namespace merge {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("merge", "Merge", BuildMergeScene);
    engine::Scenes::RegisterGame({"merge", "Number Merge", "merge/Merge", "Slide the tiles, merge equal numbers",
                                  engine::Color::Hex(0xf8961e), engine::CardPicture::NumberTiles});
}

}  // namespace merge

/*
 * Registers the block game's invariants, the function that builds its scene, and its hub entry,
 * whose path "blocks/Blocks" joins the two names the scene is registered under.
 */
#include "arcade/blocks/register.h"
#include "arcade/blocks/invariants.h"
#include "arcade/blocks/scene_blocks.h"
#include "engine/core/scene.h"

namespace blocks {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("blocks", "Blocks", BuildBlocksScene);
    engine::Scenes::RegisterGame({"blocks", "Block Puzzle", "blocks/Blocks", "Fit the pieces, clear rows and columns",
                                  engine::Color::Hex(0x3a86ff), engine::CardPicture::BlockPieces});
}

}  // namespace blocks

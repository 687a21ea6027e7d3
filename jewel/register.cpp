#include "jewel/register.h"
#include "engine/core/scene.h"
#include "jewel/invariants.h"
#include "jewel/scene_game.h"
#include "jewel/scene_title.h"

namespace jewel {

void RegisterScenes() {
    RegisterInvariants();
    engine::Scenes::Register("jewel", "MainMenu", BuildTitleScene);
    engine::Scenes::Register("jewel", "Rush", BuildGameScene);
    engine::GameInfo g{"jewel",
                       "Jewel Rush",
                       "jewel/MainMenu",
                       "Swap gems against the clock, set off special gems",
                       engine::Color::Hex(0x9d4edd),
                       engine::CardPicture::Gems};
    // One way back on each screen, Escape the same (jewel/leave.h): no home control over them.
    g.usesEscape = true;
    g.ownsBack = true;
    engine::Scenes::RegisterGame(g);
}

}  // namespace jewel

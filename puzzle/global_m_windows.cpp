// The level manager's windows and the controls that leave the level.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "levels/leve_selectl_manager.h"
#include "levels/load_manager.h"
#include "levels/menu_m3.h"
#include "levels/scenes.h"
#include "puzzle/global_m.h"

namespace puzzle {

using engine::Object;

namespace {
// Objects that are missing or have no animator are passed over, so a window works without an
// animation.
void SetAct(const engine::Ref<Object>& o, int v) {
    if (!o) return;
    if (auto* a = o->GetComponent<engine::Animator>()) a->SetInteger("act", v);
}
void Show(const engine::Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GlobalM::PauseOpen() {
    Show(backGO, true);
    pause = true;
    Show(pauseGO, true);
    SetAct(pauseGO, 1);
}

void GlobalM::MonetizationOpen() {
    Show(backGO, true);
    Show(monetGO, true);
    pause = true;
    SetAct(monetGO, 1);
}

// Closes every window whichever was open, and lifts the pause. The level's outcome in ended_ is
// left as it is.
void GlobalM::CloseAllWindows() {
    Show(backGO, false);
    pause = false;
    Show(winGO, false);
    Show(loseGO, false);
    Show(monetGO, false);
    Show(pauseGO, false);
    SetAct(monetGO, 0);
    SetAct(pauseGO, 0);
}

void GlobalM::ClickReplay() {
    // An operation still held from an earlier click is let go before its handle is overwritten.
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
    asyncLoad = engine::Scenes::UnloadAsync("Game");
    LoadManager::PauseStart(asyncLoad);
    // lvl is static, so the number outlives the scene being unloaded.
    LeveSelectlManager::LoadLevelNow(lvl);
}

void GlobalM::ClickNextLevel() {
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
    asyncLoad = engine::Scenes::UnloadAsync("Game");
    LoadManager::PauseStart(asyncLoad);
    LeveSelectlManager::LoadLevelNow(lvl + 1);
}

// Runs as a sequence because leaving has to wait over several frames.
void GlobalM::ClickMenu() { StartSequence(MenuSequence()); }

engine::Seq GlobalM::MenuSequence() {
    // The held level select comes in first, to go at once: under the curtain.
    LoadManager::ShowCurtain(true);
    // A local handle, so the wait below keeps polling the same operation whatever happens to
    // LoadManager's own.
    engine::AsyncOp select = LoadManager::async2;
    if (select) select->allowSceneActivation = true;
    while (select && !select->isDone) co_await engine::NextFrame();
    // Unloaded only after its load has finished and the scene can be found.
    if (engine::Scenes::Find("LevelSelect")) engine::Scenes::Unload("LevelSelect");
    LoadManager::ClearManager();
    engine::AsyncOp unload = engine::Scenes::UnloadAsync("Game");
    LoadManager::async = engine::Scenes::LoadAsync(kMenuScene, engine::LoadMode::Single);
    LoadManager::PauseStart(LoadManager::async);
    for (;;) {
        // No unload operation counts as finished, so the loop cannot wait on a null handle.
        if (!unload || unload->isDone) {
            engine::LogDebug("End");
            co_return;
        }
        engine::LogDebug("while");
        co_await engine::NextFrame();
    }
}

void GlobalM::ShowSoundIcon() {
    if (soundButt) soundButt->sprite = MenuM3::sound ? soundOn : soundOff;
}

void GlobalM::SoundOffOn() {
    // The setting is static in MenuM3, so it is shared with the menu and holds across levels;
    // Start draws the icon from it.
    MenuM3::sound = !MenuM3::sound;
    ShowSoundIcon();
}

}  // namespace puzzle

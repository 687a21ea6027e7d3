/*
 * Runs the menu's buttons and prepares the next screen while the menu is showing: Start begins the
 * held level select load that PlayGame later releases through LoadManager. The sound and music
 * flags are static, so they outlast any one menu object, and Start redraws the icons from them.
 */
#include "levels/menu_m3.h"
#include "engine/core/resets.h"
#include "engine/core/scene.h"
#include "levels/load_manager.h"
#include "levels/scenes.h"

namespace puzzle {

bool MenuM3::sound = true;
bool MenuM3::music = true;
namespace {
const engine::ResetHook resetMenuFlags{[] { MenuM3::sound = MenuM3::music = true; }};
}  // namespace

void MenuM3::Start() {
    ShowIcons();
    LoadManager::PreloadLevelSelect();
    LoadManager::ReworkNS();
}

void MenuM3::ShowIcons() {
    if (soundUI) soundUI->sprite = sound ? soundOn : soundOff;
    if (musicUI) musicUI->sprite = music ? musicOn : musicOff;
}

void MenuM3::SoundOffOn() {
    sound = !sound;
    ShowIcons();
    // Played after the flip, so switching sound on clicks and switching it off is silent.
    PlayClip();
}

void MenuM3::MusicOffOn() {
    music = !music;
    ShowIcons();
    PlayClip();
}

void MenuM3::PlayClip() {
    if (sound && source) source->Play();
}

void MenuM3::PlayGame() {
    PlayClip();
    engine::AsyncOp unload = engine::Scenes::UnloadAsync(kMenuScene);
    LoadManager::ShowCurtain(true);
    // The curtain waits for the menu's unload, not for the level select load.
    LoadManager::PauseStart(unload);
    LoadManager::LoadLevelSelect();
}

void MenuM3::BackToHub() {
    PlayClip();
    LoadManager::ClearManager();
    engine::Scenes::Load(kHubScene);
}

void MenuM3::Visit(engine::Inspector& v) {
    FIELD(sound);
    FIELD(music);
    FIELD(soundUI);
    FIELD(musicUI);
    FIELD(source);
    OP(SoundOffOn);
    OP(MusicOffOn);
    OP(PlayGame);
    OP(PlayClip);
    OP(OptionOpen);
    OP(OptionClose);
    OP(RateClick);
    OP(BackToHub);
}

}  // namespace puzzle

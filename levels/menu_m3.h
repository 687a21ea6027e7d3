#pragma once
// The puzzle's main menu, with the program-wide sound and music flags.
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace puzzle {

class MenuM3 : public engine::Behaviour {
 public:
    // Sound effects on. Not stored: every program start begins with sound on.
    static bool sound;
    // Music on. Not stored; only the menu's own icon shows it.
    static bool music;

    engine::Ref<engine::Image> soundUI, musicUI;
    engine::Sprite soundOn, soundOff, musicOn, musicOff;
    engine::Ref<engine::AudioSource> source;

    void Start() override;

    void SoundOffOn();
    void MusicOffOn();
    // Leaves the menu for the level select screen.
    void PlayGame();
    void PlayClip();
    void OptionOpen() {}
    void OptionClose() {}
    void RateClick() {}
    // Back to the program's hub.
    void BackToHub();

    void Visit(engine::Inspector& v) override;

 private:
    void ShowIcons();
};

}  // namespace puzzle

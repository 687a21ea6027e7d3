#pragma once
// The title screen of the jewel match: a pulsing logo, the best score and
// level, a play button that opens the game scene and the way back out of the
// game ("All games", and Escape).
#include <string>
#include "engine/audio/audio.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class MainMenu : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> _Logo;
    engine::Ref<engine::Object> _PlayButton;
    engine::Ref<engine::Object> _BackButton;
    engine::Ref<engine::Object> _BestScore;
    engine::Ref<engine::Object> _BestLevel;
    std::string _NextScene;
    engine::ClipRef MenuSound;

    void Awake() override;
    void Start() override;
    void Update() override;
    void AnimateLogo();
    void Visit(engine::Inspector& v) override;
};

}  // namespace jewel

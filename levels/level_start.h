#pragma once
// One level button on the level select screen: holds the level's record,
// shows its number and its best stars, and is locked until the level before
// it has been won.
#include <array>
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "levels/level_m3.h"

namespace puzzle {

class LeveSelectlManager;

class LevelStart : public engine::Behaviour {
 public:
    LevelM3 level;
    int numLvl = 0;
    engine::Ref<engine::TextLabel> numTxt;
    std::array<engine::Ref<engine::Object>, 3> starts;
    engine::Ref<engine::Object> green;
    // Shown while the level is locked (a look of this build's buttons).
    engine::Ref<engine::Object> lockGO;
    bool disabled = true;
    engine::Ref<LeveSelectlManager> manager;

    void Start() override;
    void kStarsAct(int kstars);
    // Starts this button's level; a locked one only when `ignore` is set.
    void ClickMe(bool ignore);

    void Visit(engine::Inspector& v) override;
};

}  // namespace puzzle

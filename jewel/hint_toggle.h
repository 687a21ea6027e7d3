#pragma once
// The "Hints" switch of the title and the pause menu: a tap on its object
// turns the board's move hints on or off (settings key "JewelHints") and its
// label says which.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class HintToggle : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> label;  // shows "Hints: on" or "Hints: off"

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;

 private:
    void Show();
};

// The switch as a capsule button at `pos` (world space), its label a child.
engine::Object* MakeHintSwitch(engine::Vec3 pos);

}  // namespace jewel

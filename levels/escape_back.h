#pragma once
// Escape (a phone's back key) does what the screen's back control does: calls
// the operation `op` of `target` when the key goes down.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class EscapeBack : public engine::Behaviour {
 public:
    engine::Ref<engine::Behaviour> target;
    std::string op;

    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(target);
        FIELD(op);
    }
};

// The level select screen's one back control: closes the open world, or, with
// none open, goes back to the main menu.
class LeveSelectlManager;
class SelectBack : public engine::Behaviour {
 public:
    engine::Ref<LeveSelectlManager> manager;

    void Back();
    void Visit(engine::Inspector& v) override;  // out of line: the manager is only declared here

 private:
    bool leaving_ = false;  // the main menu is on its way: further presses do nothing
};

}  // namespace puzzle

/*
 * Turns back presses into operation calls, leaving the level select screen one step at a time.
 */
#include "levels/escape_back.h"
#include "engine/core/input.h"
#include "levels/leve_selectl_manager.h"

namespace puzzle {

void EscapeBack::Update() {
    if (target && !op.empty() && engine::Input::GetKeyDown("escape")) target->CallOp(op);
}

void SelectBack::Visit(engine::Inspector& v) {
    FIELD(manager);
    OP(Back);
}

void SelectBack::Back() {
    LeveSelectlManager* m = manager.get();
    if (!m || leaving_ || m->loadOnStart > 0) return;
    if (m->worldNow) {
        // ClickMenu plays the clip itself, so only this branch calls PlayClip.
        m->PlayClip();
        m->ClickBack();
    } else {
        leaving_ = true;
        m->ClickMenu();
    }
}

}  // namespace puzzle

#pragma once
// Back on the game screen (its Back control, and Escape): closes an open
// window; in a level under way (a move made) opens the pause window, whose
// Menu leaves; otherwise (no move made yet, or from the end window) leaves
// the level for the main menu, as the windows' Menu does. Nothing while an
// advert plays or the level is being left.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class GlobalM;
class AdService;

class GameBack : public engine::Behaviour {
 public:
    engine::Ref<GlobalM> global;

    void Back();
    void Visit(engine::Inspector& v) override {
        FIELD(global);
        OP(Back);
    }

 private:
    bool leaving_ = false;
};

}  // namespace puzzle

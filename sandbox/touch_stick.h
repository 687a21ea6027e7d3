#pragma once
// An on-screen joystick: a touch (or a mouse press) that starts inside its
// rectangle steers; Value runs from (-1, -1) to (1, 1) and is zero when let go.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class TouchStick : public engine::Behaviour {
 public:
    engine::Vec2 Value;
    float Radius = 110;                // reference pixels of full deflection
    engine::Ref<engine::Object> Knob;  // moved with the finger

    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(Value);
        FIELD(Radius);
    }

 private:
    void Steer(engine::Vec2 screen);
    void Release();
    int finger_ = -1;     // the touch that steers, -1 none
    bool mouse_ = false;  // steered by the mouse (desktop)
};

}  // namespace sandbox

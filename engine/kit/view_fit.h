#pragma once
// Keeps an orthographic camera's view wide enough: on a screen narrower than
// the one a scene was laid out for, the view grows taller instead of cutting
// the sides off.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine::kit {

class ViewFit : public Behaviour {
 public:
    float halfHeight = 5;   // the view's half height on screens wide enough
    float halfWidth = 0;    // the least half width shown; 0: no fitting (the camera is left alone)
    bool growDown = false;  // a taller view keeps its top edge (things parked above stay hidden)
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Visit(Inspector& v) override {
        FIELD(halfHeight);
        FIELD(halfWidth);
        FIELD(growDown);
    }
    // Sets the camera's size (and place, for growDown) for the screen now.
    void Apply();

 private:
    float grown_ = 0;  // how far the camera was moved down for growDown
};

}  // namespace engine::kit

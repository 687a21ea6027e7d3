#pragma once
// Finger orbiting: a touch that starts on the open screen (not on an
// interface element) and moves gives the camera this frame's movement, in
// the units of the "Mouse X"/"Mouse Y" axes (pixels / 10).
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class TouchLook : public engine::Behaviour {
 public:
    engine::Vec2 Delta;
    void Update() override;
    void Visit(engine::Inspector& v) override { FIELD(Delta); }

 private:
    int finger_ = -1;
};

}  // namespace sandbox

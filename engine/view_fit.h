#pragma once
// Keeps an orthographic camera showing at least a given area whatever the
// screen's shape: the view is `halfExtent.y` tall (half height) unless the
// screen is too narrow to show `halfExtent.x` either side, in which case the
// view grows taller until it does. Runs before the first frame and whenever
// the screen changes.
#include "engine/camera.h"
#include "engine/object.h"

namespace engine {

class ViewFit : public Behaviour {
 public:
    Vec2 halfExtent{3.6f, 6.4f};  // world units either side of the camera's centre

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Visit(Inspector& v) override { FIELD(halfExtent); }

    // The half height that shows `half` on a screen of this aspect (width / height).
    static float HalfHeightFor(Vec2 half, float aspect);

 private:
    void Fit();
};

}  // namespace engine

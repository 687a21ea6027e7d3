#pragma once
// A backdrop of stars that drifts slowly as the camera rises. Sits on a child
// of the camera; the stars are its children, built when it wakes.
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace asteroids {

class StarField : public engine::Behaviour {
 public:
    int count = 70;
    engine::Vec2 halfSize{4.5f, 8};  // half the area covered, world units (the view plus a margin)

    void Awake() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(count);
        FIELD(halfSize);
    }

 private:
    struct Star {
        engine::Ref<engine::Object> obj;
        engine::Vec2 base;
        float drift;  // share of the camera's climb that the star lags behind
    };
    std::vector<Star> stars_;
};

}  // namespace asteroids

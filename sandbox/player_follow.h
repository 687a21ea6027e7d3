#pragma once
// The follow camera: keeps an offset from the character, eases toward it,
// can be orbited (mouse with the middle button, or a finger dragged on the
// open screen) within a band of heights, and looks at the character.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class TouchLook;

class PlayerFollow : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> PlayerTransform;
    engine::Vec3 _cameraOffset;
    float SmoothFactor = 0.5f;
    bool LookAtPlayer = false;
    bool RotateAroundPlayer = true;
    bool RotateMiddleMouseButton = true;
    float RotationsSpeed = 5;
    float CameraPitchMin = 1.5f;
    float CameraPitchMax = 6.5f;
    engine::Ref<TouchLook> Look;  // optional finger orbit

    // The orbit of one frame by pointer movements dx, dy (the axes' units).
    void Orbit(float dx, float dy);

    void Start() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override;
};

// Spherical interpolation of two points seen from the origin: direction
// turned, length interpolated.
engine::Vec3 SlerpPoint(engine::Vec3 a, engine::Vec3 b, float t);

}  // namespace sandbox

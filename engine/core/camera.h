#pragma once
// Cameras: orthographic or perspective, looking along the object's forward
// axis (+z). Screen positions are pixels with the origin at the lower left.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Behaviour {
 public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    Color backgroundColor = Color::Hex(0x1f2a44);
    int depth = 0;              // cameras draw from low to high depth
    Rect viewport{0, 0, 1, 1};  // normalised

    void Visit(Inspector& v) override;
    void OnAttach() override;
    void OnDetach() override;

    // `p.z` is the distance in front of the camera (ignored for orthographic
    // cameras, which put the point on the camera's z plus p.z).
    Vec3 ScreenToWorldPoint(Vec3 p) const;
    Vec3 WorldToScreenPoint(Vec3 w) const;
    Vec3 WorldToViewportPoint(Vec3 w) const;
    Vec3 ViewportToWorldPoint(Vec3 v) const;
    Ray ScreenPointToRay(Vec2 p) const;
    float aspect() const;
    Vec2 pixelSize() const;

    // The main camera: the enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
    static std::vector<Camera*> all();
};

}  // namespace engine

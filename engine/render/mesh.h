#pragma once
// Flat-shaded 3D meshes for the 3D scenes, drawn through a perspective camera.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

enum class Mesh { Box, Sphere, Capsule, Plane, Cylinder, Cone };

class MeshRenderer : public Component {
 public:
    Mesh mesh = Mesh::Box;
    Color color = Color::White();
    Vec3 size{1, 1, 1};  // before the object's scale; a plane lies in x/z
    bool unlit = false;
    void Visit(Inspector& v) override {
        FIELD(mesh);
        FIELD(color);
        FIELD(size);
    }
};

// A light direction for the flat shading (one per scene; a default otherwise).
class DirectionalLight : public Component {
 public:
    float intensity = 1;
    float ambient = 0.35f;
};

}  // namespace engine

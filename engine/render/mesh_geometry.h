#pragma once
// Unit meshes for MeshRenderer: flat triangles with outward normals, sized
// 1 × 1 × 1 around the origin (a plane: 1 × 1 in x/z, facing up).
// Capsules: see CapsuleMesh.
#include <vector>
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::render {

struct MeshTri {
    Vec3 p[3];
    Vec3 n;
};

const std::vector<MeshTri>& UnitMesh(Mesh m);
// A capsule of radius 0.5 whose height is `aspect` (height over width), so the
// ends stay round whatever the size; scale it by the width on every axis.
const std::vector<MeshTri>& CapsuleMesh(float aspect);

}  // namespace engine::render

#pragma once
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace asteroids {

// The asteroid layer: what the figure's tap ray tests.
constexpr int kAsteroidLayer = 8;

// The asteroid that the generator clones: a sinking rock with a sphere
// collider on the asteroid layer.
engine::TemplateRef MakeAsteroidTemplate();
// The whole game: camera with the star backdrop and the generator riding on
// it, a first handful of asteroids, and the figure standing on the lowest.
void BuildAsteroidsScene(engine::Scene&);

}  // namespace asteroids

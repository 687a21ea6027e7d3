#pragma once
#include "engine/core/scene.h"

namespace zonemap {

// The island map: four regions, the places inside them, the focus point, the
// backdrop, the description panel, the back control and the picture viewer.
void BuildMapScene(engine::Scene& scene);

// Folder (under assets/) of the zones' description files.
inline constexpr const char* kDescriptionFolder = "zonemap";

}  // namespace zonemap

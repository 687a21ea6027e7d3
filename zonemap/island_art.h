#pragma once
// The island's drawings: the coast and sea under the regions, and a picture
// for every zone (a forest, a mill, a lighthouse, the docks...), drawn from
// the engine's shapes in the zone's own units.
#include <string>
#include "engine/core/object.h"
#include "zonemap/zone_art.h"

namespace zonemap {

// The sea marks, the coast and the sand between the regions; `centre` and
// `half` give the island's extent (world units, on the regions' plane).
void DrawCoast(engine::Object* sea, engine::Vec2 centre, float half);

// The picture of the zone named `zone` (the scene's object names); nothing
// for a name it does not know.
void DrawZoneArt(ArtPen& pen, const std::string& zone);

}  // namespace zonemap

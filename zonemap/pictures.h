#pragma once
// The pictures of the island's zones, drawn from shapes.
#include "zonemap/picture.h"

namespace zonemap::Pictures {

Picture Forest();
Picture Mill();
Picture Meadow();
Picture Lighthouse();
Picture Beach();
Picture Harbour();
Picture Market();
Picture Tower();
Picture Peaks();
Picture Lake();
Picture Night();

}  // namespace zonemap::Pictures

/*
 * Frees a LifeBlock once Drop has counted its last holder away.
 */
#include "engine/core/ref.h"

namespace engine {

void LifeBlock::Free(LifeBlock* b) { delete b; }

}  // namespace engine

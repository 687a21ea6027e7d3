/*
 * Walks every live object and reports the first broken rule as a message, and separately runs the
 * registered resets.
 */
#include "app/soak_invariants.h"
#include <cmath>
#include <set>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/resets.h"
#include "engine/core/world.h"

namespace app {

// More objects than any scene makes: something is made every frame and never destroyed.
constexpr size_t kMaxObjects = 20000;

std::string CheckEngineState() {
    auto& w = engine::World::Get();
    if (w.objectCount() > kMaxObjects) return "engine: " + std::to_string(w.objectCount()) + " objects alive";
    // Scenes are matched by address and not dereferenced, so the test works for one already
    // closed. An object with no scene passes.
    std::set<const engine::Scene*> loaded;
    for (auto& s : w.scenes()) loaded.insert(s.get());
    for (auto& o : w.objects()) {
        if (o->scene() && !loaded.count(o->scene()))
            return "engine: object \"" + o->name + "\" is left in a scene that was closed";
        // isfinite also rejects infinities, and one bad axis is enough.
        engine::Vec3 p = o->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "engine: object \"" + o->name + "\" is at a position that is not a number";
    }
    return "";
}

void ResetGameStatics() { engine::Resets::RunAll(); }

}  // namespace app

#include "app/soak_invariants.h"
#include <cmath>
#include <set>
#include "engine/invariants.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#if GAMEBOX_HAS_PUZZLE
#include "puzzle/global_m.h"
#include "puzzle/invariants.h"
#include "puzzle/match_gm.h"
#endif
#if GAMEBOX_HAS_JEWEL
#include "jewel/invariants.h"
#endif
#if GAMEBOX_HAS_MERGE
#include "arcade/merge/invariants.h"
#endif
#if GAMEBOX_HAS_BLOCKS
#include "arcade/blocks/invariants.h"
#endif
#if GAMEBOX_HAS_SANDBOX
#include "sandbox/invariants.h"
#endif

namespace app {

// More objects than any scene makes: something is made every frame and never destroyed.
constexpr size_t kMaxObjects = 20000;

void RegisterSoakInvariants() {
    static bool done = false;
    if (done) return;
    done = true;
#if GAMEBOX_HAS_PUZZLE
    puzzle::RegisterInvariants();
#endif
#if GAMEBOX_HAS_JEWEL
    jewel::RegisterInvariants();
#endif
#if GAMEBOX_HAS_MERGE
    merge::RegisterInvariants();
#endif
#if GAMEBOX_HAS_BLOCKS
    blocks::RegisterInvariants();
#endif
#if GAMEBOX_HAS_SANDBOX
    sandbox::RegisterInvariants();
#endif
}

std::string CheckEngineState() {
    auto& w = engine::World::Get();
    if (w.objectCount() > kMaxObjects) return "engine: " + std::to_string(w.objectCount()) + " objects alive";
    std::set<const engine::Scene*> loaded;
    for (auto& s : w.scenes()) loaded.insert(s.get());
    for (auto& o : w.objects()) {
        if (o->scene() && !loaded.count(o->scene()))
            return "engine: object \"" + o->name + "\" is left in a scene that was closed";
        engine::Vec3 p = o->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return "engine: object \"" + o->name + "\" is at a position that is not a number";
    }
    return "";
}

void ResetGameStatics() {
#if GAMEBOX_HAS_PUZZLE
    puzzle::GlobalM::ResetStatics();
    puzzle::MatchGM::ResetStatics();
#endif
}

}  // namespace app

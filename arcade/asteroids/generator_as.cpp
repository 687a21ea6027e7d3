#include "arcade/asteroids/generator_as.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace asteroids {

using namespace engine;

void GeneratorAS::Start() { Generate(); }

void GeneratorAS::Update() {
    // The newest asteroid may have left the scene (it sank out of view): that
    // counts as far enough away.
    if (!lastTr || Vec3::Distance(gameObject()->position(), lastTr->position()) > nextDist) Generate();
}

void GeneratorAS::Generate() {
    if (!asterPref) {
        if (!warned_) LogWarning("GeneratorAS: no asteroid template, nothing to spawn");
        warned_ = true;
        return;
    }
    Object* o = gameObject();
    Vec3 pos = o->position() + Vec3{Random::Range(-offGen, offGen), 0, 0};
    lastTr = Instantiate(asterPref, pos, o->rotation());
    nextDist = Random::Range(distGen.x, distGen.y);
}

}  // namespace asteroids

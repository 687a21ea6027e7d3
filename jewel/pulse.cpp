/*
 * Starts one scale tween with yoyo loops on its own object.
 */
#include "jewel/pulse.h"
#include "engine/core/tween.h"

namespace jewel {

using namespace engine;

void Pulse::Start() {
    Vec3 base = gameObject()->localScale();
    if (fromZero) gameObject()->SetLocalScale({0, 0, base.z});
    TweenRef t = Tweens::Scale(gameObject(), Vec3(base.x * to, base.y * to, base.z), seconds);
    // Each loop goes one way only, so three breaths need 3 * 2 = 6 loops.
    t->SetEase(Ease::InOutSine)->SetLoops(loops < 0 ? -1 : loops * 2, LoopType::Yoyo);
}

void Pulse::Visit(Inspector& v) {
    FIELD(to);
    FIELD(seconds);
    FIELD(loops);
    FIELD(fromZero);
}

}  // namespace jewel

#include "puzzle/star_pop.h"
#include <algorithm>
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace puzzle {

void StarPop::OnEnable() {
    t_ = -delay;
    done_ = false;
    gameObject()->SetLocalScale({0, 0, 1});
}

void StarPop::LateUpdate() {
    if (done_) return;
    // Unscaled: the end window's stars fill in whatever the game's time does.
    t_ += engine::Time::unscaledDeltaTime();
    float k = t_ <= 0 ? 0 : engine::EaseValue(engine::Ease::OutBack, std::min(1.0f, t_ / duration));
    gameObject()->SetLocalScale({k, k, 1});
    done_ = t_ >= duration;
}

}  // namespace puzzle

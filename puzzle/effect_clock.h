#pragma once
// The time line of a one-shot board effect: advanced by each frame's scaled
// time, in the same steps and with the same arithmetic as an engine tween of
// the same duration, so an effect that animates itself looks frame for frame
// as it would under a tween.
#include <algorithm>

namespace puzzle {

class EffectClock {
 public:
    explicit EffectClock(float duration = 0) : duration_(std::max(0.0f, duration)) {}

    // Advances by `dt`. True while the effect still animates, with the share
    // of the duration reached in `fraction` (1 on the frame it ends).
    bool Advance(float dt, float& fraction) {
        if (done_) return false;
        elapsed_ += dt;
        if (duration_ <= 0 || static_cast<int>(elapsed_ / duration_) >= 1) {
            done_ = true;
            fraction = 1;
            return true;
        }
        fraction = elapsed_ / duration_;
        return true;
    }
    bool started() const { return started_; }
    void MarkStarted() { started_ = true; }

 private:
    float duration_;
    float elapsed_ = 0;
    bool started_ = false, done_ = false;
};

}  // namespace puzzle

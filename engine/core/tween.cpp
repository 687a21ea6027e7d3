/*
 * Blends values over time: a tween turns elapsed time into an eased fraction and hands it to its
 * apply function. The Tweens functions put such tweens in one shared list, which Advance steps and
 * then purges of finished entries. A start value is read once the delay has passed, not when the
 * tween is made. A sequence is itself a tween in that list; it places its items on its own
 * timeline and steps them in place of Advance. Callbacks may start, kill or clear tweens in the
 * middle of a pass, and the list handling allows for that.
 */
#include "engine/core/tween.h"
#include <tweeny/easing.h>
#include <algorithm>
#include <iterator>
#include "engine/core/richtext.h"
#include "engine/core/time.h"

namespace engine {

// The input is clamped, but the result may leave [0, 1]: the Back and Elastic curves overshoot, so
// an apply function must cope with fractions below 0 or above 1.
float EaseValue(Ease e, float t) {
    using E = tweeny::easing;
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached for a value outside the enumerators, which then eases linearly.
    return t;
}

// A negative duration becomes 0, which Step treats as instant. hadTarget_ records whether a target
// was given at all, so that a null target_ later can be told apart from a tween that never had
// one.
Tween::Tween(Object* target, float duration, Apply apply, StartFn onStart)
    : target_(target),
      hadTarget_(target != nullptr),
      duration_(std::max(0.0f, duration)),
      apply_(std::move(apply)),
      onStart_(std::move(onStart)) {}

// The flag is set before the callback, so a callback that leads back here does not run twice.
void Tween::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (onStart_) onStart_();
}

// 1e30 stands for an endless tween. Otherwise the delay counts once and the duration per loop:
// delay 0.5, duration 2 and 3 loops give 6.5.
float Tween::totalDuration() const {
    if (loops_ < 0) return 1e30f;
    return delay_ + duration_ * std::max(1, loops_);
}

// finished_ is set before the callback, so killing the tween from inside its own callback does
// nothing more.
void Tween::Finish(bool callComplete) {
    if (finished_) return;
    finished_ = true;
    if (callComplete && onComplete_) {
        // Runs a copy, because the callback may replace onComplete_ through OnComplete and so
        // destroy the function being executed.
        auto f = onComplete_;
        f();
    }
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    // Completing jumps to the final value, but not on a target that has been destroyed.
    if (complete && !(hadTarget_ && target_ == nullptr)) {
        // The start value may not have been read yet when the tween is still in its delay; the
        // apply function needs it.
        EnsureStarted();
        float end = 1.0f;
        // An even number of yoyo loops ends where it began: 2 loops run 0 to 1 and back to 0.
        if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) end = 0.0f;
        if (apply_) apply_(EaseValue(ease_, end));
    }
    Finish(complete);
}

bool Tween::Step(float dt) {
    if (finished_) return false;
    // Ends without calling onComplete_ or applying a value.
    if (hadTarget_ && target_ == nullptr) {  // the target is gone
        finished_ = true;
        return false;
    }
    if (paused_) return true;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    EnsureStarted();
    // The part of this step beyond the delay already counts as progress: delay 0.5 and elapsed
    // 0.52 give 0.02.
    float local = elapsed_ - delay_;
    // Handled apart because the loop arithmetic below divides by the duration.
    if (duration_ <= 0) {
        if (apply_) apply_(1.0f);
        Finish(true);
        return false;
    }
    // Whole loops passed so far: with duration 0.5 and local 1.2 the loop is 2, and the fraction
    // below is 0.4.
    int loop = static_cast<int>(local / duration_);
    if (loops_ >= 0 && loop >= std::max(1, loops_)) {
        bool yoyoBack = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        if (apply_) apply_(EaseValue(ease_, yoyoBack ? 0.0f : 1.0f));
        Finish(true);
        return false;
    }
    float frac = (local - loop * duration_) / duration_;
    // Odd loops run backwards, so fraction 0.4 becomes 0.6 before easing.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) frac = 1.0f - frac;
    // Runs the start function again when the loop number differs from that of the previous step; a
    // step that skips several loops runs it once.
    if (loopType_ == LoopType::Incremental && loop != loopsDone_ && onStart_) onStart_();
    loopsDone_ = loop;
    if (apply_) apply_(EaseValue(ease_, frac));
    return true;
}

// ---- sequences ------------------------------------------------------------------
TweenSequence::TweenSequence(Object* target) : Tween(target, 0, {}) { ease_ = Ease::Linear; }

// The flag hands stepping over to the sequence. The length of t is read here, so set its delay and
// loops before adding it. Appending 1 s and then 0.5 s places the items at 0 and 1 and moves end_
// to 1.5.
TweenSequence* TweenSequence::Append(TweenRef t) {
    t->inSequence_ = true;
    lastStart_ = end_;
    items_.push_back({end_, t, {}});
    end_ += t->totalDuration();
    duration_ = end_;
    return this;
}
// Starts together with the last appended tween, and moves the end only when it outlasts what is
// there: joining 2 s to a 1 s item at 3 moves end_ from 4 to 5.
TweenSequence* TweenSequence::Join(TweenRef t) {
    t->inSequence_ = true;
    items_.push_back({lastStart_, t, {}});
    end_ = std::max(end_, lastStart_ + t->totalDuration());
    duration_ = end_;
    return this;
}
// lastStart_ stays put, so a later Join still pairs with the last Append. Items need not be in
// time order, since Step looks at the whole list.
TweenSequence* TweenSequence::Insert(float at, TweenRef t) {
    t->inSequence_ = true;
    items_.push_back({at, t, {}});
    end_ = std::max(end_, at + t->totalDuration());
    duration_ = end_;
    return this;
}
// Adds no item, just time; a negative interval counts as 0.
TweenSequence* TweenSequence::AppendInterval(float s) {
    end_ += std::max(0.0f, s);
    duration_ = end_;
    return this;
}
// Takes no time itself, so whatever is appended next starts at the same moment.
TweenSequence* TweenSequence::AppendCallback(std::function<void()> f) {
    items_.push_back({end_, nullptr, std::move(f)});
    return this;
}
float TweenSequence::totalDuration() const {
    if (loops_ < 0) return 1e30f;
    return delay_ + end_ * std::max(1, loops_);
}

bool TweenSequence::Step(float dt) {
    if (finished_) return false;
    if (hadTarget_ && target_ == nullptr) {
        finished_ = true;
        return false;
    }
    if (paused_) return true;
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    EnsureStarted();
    // Time on the sequence's own line, with its delay taken off; step is the advance since the
    // previous call.
    float t = elapsed_ - delay_;
    float step = t - seqTime_;
    seqTime_ = t;
    bool any = false;
    for (auto& it : items_) {
        // The small tolerance keeps float rounding from delaying an item by a frame. A waiting
        // item also keeps the sequence from ending.
        if (t + 1e-6f < it.at) {
            any = true;
            continue;
        }
        if (it.callback) {
            if (!it.fired) {
                it.fired = true;
                it.callback();
            }
            continue;
        }
        if (!it.tween) continue;
        // For an item at 1.0, going from 0.9 to 1.1 advances it by 0.1, not by the full 0.2.
        float into = t - it.at;
        // The first step of an item only advances by the time since its start.
        float d = it.fired ? step : into;
        it.fired = true;
        if (it.tween->Step(d)) any = true;
    }
    // The time check matters for a trailing interval, which has no item to keep the sequence
    // going.
    if (!any && t + 1e-6f >= end_) {
        // Endless sequences skip the count. With 3 loops the counter reaches 1 and 2 with a
        // restart, then 3 ends it.
        if (loops_ < 0 || ++loopsDone_ < loops_) {
            // Restart every item for the next loop.
            for (auto& it : items_) {
                it.fired = false;
                if (it.tween) {
                    it.tween->finished_ = false;
                    it.tween->elapsed_ = 0;
                    // Makes the tween run its start function again, so the next loop blends from
                    // the value found then.
                    it.tween->started_ = false;
                    it.tween->loopsDone_ = 0;
                }
            }
            // The delay is not served again. Time past the end is dropped: reaching 1.03 on a 1 s
            // sequence restarts at 0.
            elapsed_ = delay_;
            seqTime_ = 0;
            return true;
        }
        Finish(true);
        return false;
    }
    return true;
}

// ---- manager -------------------------------------------------------------------
namespace Tweens {
namespace {
std::vector<TweenRef>& Active() {
    static std::vector<TweenRef> v;
    return v;
}
// While Advance steps a tween by its plain pointer, tweens cleared away by
// game code wait here until the pass ends.
bool advancing = false;
std::vector<TweenRef>& Retired() {
    static std::vector<TweenRef> v;
    return v;
}
}  // namespace

// There is no check for duplicates: a tween passed twice is listed twice and stepped twice per
// Advance.
TweenRef Play(TweenRef t) {
    Active().push_back(t);
    return t;
}

// A tween from the value read when it starts to `to`, blended by `mix`.
template <class T, class Get, class Set, class Mix>
TweenRef Between(Object* target, float d, T to, Get get, Set set, Mix mix) {
    // Shared by both functions: the start function fills it and the apply function reads it, so it
    // must live as long as either.
    auto from = std::make_shared<T>();
    return Play(std::make_shared<Tween>(
        target, d, [set, mix, from, to](float e) { set(mix(*from, to, e)); }, [get, from] { *from = get(); }));
}

// A tween of one of an object's transform values; it stops touching the
// object once the object is gone.
template <class T, class Get, class Set, class Mix>
TweenRef OfObject(Object* o, float d, T to, Get get, Set set, Mix mix) {
    // Both functions hold this reference rather than the plain pointer, so they can notice that
    // the object is gone.
    Ref<Object> r(o);
    return Between<T>(
        o, d, to, [r, get] { return r ? get(*r) : T{}; },
        [r, set](const T& v) {
            if (r) set(*r, v);
        },
        mix);
}

TweenRef Move(Object* o, Vec3 to, float d) {
    return OfObject<Vec3>(
        o, d, to, [](Object& x) { return x.position(); }, [](Object& x, Vec3 v) { x.SetPosition(v); }, Vec3::Lerp);
}
TweenRef MoveLocal(Object* o, Vec3 to, float d) {
    return OfObject<Vec3>(
        o, d, to, [](Object& x) { return x.localPosition(); }, [](Object& x, Vec3 v) { x.SetLocalPosition(v); },
        Vec3::Lerp);
}
TweenRef Scale(Object* o, Vec3 to, float d) {
    return OfObject<Vec3>(
        o, d, to, [](Object& x) { return x.localScale(); }, [](Object& x, Vec3 v) { x.SetLocalScale(v); }, Vec3::Lerp);
}
TweenRef Scale(Object* o, float to, float d) { return Scale(o, Vec3{to, to, to}, d); }
TweenRef Rotate(Object* o, Quat to, float d) {
    return OfObject<Quat>(
        o, d, to, [](Object& x) { return x.rotation(); }, [](Object& x, Quat q) { x.SetRotation(q); }, Quat::Slerp);
}
TweenRef RotateEuler(Object* o, Vec3 eulerTo, float d) {
    // Euler tweens blend the angles, so a full turn (360) spins once.
    return OfObject<Vec3>(
        o, d, eulerTo, [](Object& x) { return x.localRotation().EulerAngles(); },
        [](Object& x, Vec3 e) { x.SetLocalRotation(Quat::Euler(e)); }, Vec3::Lerp);
}
TweenRef Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Between<float>(target, d, to, get, set, [](float a, float b, float t) { return Lerp(a, b, t); });
}
TweenRef Vector(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    return Between<Vec3>(target, d, to, get, set, Vec3::Lerp);
}
TweenRef Colour(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return Between<Color>(target, d, to, get, set, Color::Lerp);
}
TweenRef Text(Object* target, std::function<void(const std::string&)> set, std::string text, float d) {
    int total = RichVisibleLength(text);
    // Progress counts visible characters: with 10 of them, 0.5 reveals 5.
    auto t = std::make_shared<Tween>(
        target, d, [set, text, total](float e) { set(RichReveal(text, static_cast<int>(std::lround(e * total)))); });
    // Replaces the default OutQuad, giving an even typing pace.
    t->SetEase(Ease::Linear);
    return Play(t);
}
// With zero duration, the first step that reaches the delay completes the tween and so runs f. If
// that step finds the target gone, f is not called.
TweenRef Delay(Object* target, float delay, std::function<void()> f) {
    auto t = std::make_shared<Tween>(target, 0.0f, [](float) {});
    t->SetDelay(delay)->OnComplete(std::move(f));
    return Play(t);
}
// The sequence is listed while still empty. Fill it before the next Advance, because with no items
// and no delay it finishes on its first step.
TweenSeqRef Sequence(Object* target) {
    auto s = std::make_shared<TweenSequence>(target);
    Active().push_back(s);
    return s;
}

// A null target matches nothing; otherwise it would hit tweens without a target and those whose
// target is gone.
static bool Targets(const TweenRef& t, Object* target) { return t->target() == target && target != nullptr; }

int Kill(Object* target, bool complete) {
    int n = 0;
    // Callbacks run by Kill may add to or clear the list, so the loop walks a copy, which also
    // keeps the tweens alive. Killed tweens stay listed until Advance removes them.
    auto copy = Active();
    for (auto& t : copy)
        if (t->active() && Targets(t, target)) {
            t->Kill(complete);
            ++n;
        }
    return n;
}
int Complete(Object* target) { return Kill(target, true); }
int KillById(const std::string& id, bool complete) {
    int n = 0;
    auto copy = Active();
    for (auto& t : copy)
        if (t->active() && t->id() == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}
// A paused tween does not count; one still waiting out its delay does.
bool IsTweening(Object* target) {
    for (auto& t : Active())
        if (t->playing() && Targets(t, target)) return true;
    return false;
}
void PauseAll() {
    for (auto& t : Active()) t->Pause();
}
void PlayAll() {
    for (auto& t : Active()) t->Play();
}
// Tweens started by the callbacks are not in the copy and survive.
void KillAll(bool complete) {
    auto copy = Active();
    for (auto& t : copy) t->Kill(complete);
}
// Includes finished tweens that Advance has not removed yet.
size_t Count() { return Active().size(); }

void Advance() {
    auto& v = Active();
    // Tweens added while advancing start on the next frame; entries of
    // sequences are stepped by their sequence, not here.
    size_t n = v.size();
    advancing = true;
    // The second bound is for a callback that calls Clear and shrinks the list during the pass.
    for (size_t i = 0; i < n && i < v.size(); ++i) {
        // The plain pointer outlasts list growth, which moves the shared pointers and not the
        // tweens.
        Tween* t = v[i].get();
        if (!t->active() || t->inSequence()) continue;
        t->Step(t->unscaledFlag() ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    advancing = false;
    Retired().clear();
    // Removal waits until the pass is over so that the indices above stay steady. Sequence items
    // leave here too; their sequence keeps them.
    v.erase(std::remove_if(v.begin(), v.end(), [](const TweenRef& t) { return !t->active() || t->inSequence(); }),
            v.end());
}
// Drops the tweens without finishing them or calling onComplete_. One held elsewhere stays active
// but is no longer stepped.
void Clear() {
    auto& v = Active();
    if (advancing) std::move(v.begin(), v.end(), std::back_inserter(Retired()));
    v.clear();
}
}  // namespace Tweens

}  // namespace engine

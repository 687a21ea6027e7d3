#pragma once
// Tweens: values animated over a duration with an easing curve. The manager
// advances them once per frame (scaled time unless SetUnscaled), after the
// timed sequences. Every tween has a target object: killing, completing and
// "is it tweening" work per target, and a tween whose target is destroyed ends
// without touching it.
//
//   Tweens::Move(obj, {0, 3, 0}, 0.5f)->SetEase(Ease::OutQuart)->OnComplete([]{ ... });
//   co_await WaitTween(Tweens::Scale(obj, 1.2f, 0.2f));
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};
float EaseValue(Ease e, float t);  // t in [0, 1] -> eased fraction

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
    using Apply = std::function<void(float eased)>;
    using StartFn = std::function<void()>;
    Tween(Object* target, float duration, Apply apply, StartFn onStart = {});
    virtual ~Tween() = default;

    Tween* SetEase(Ease e) {
        ease_ = e;
        return this;
    }
    Tween* SetDelay(float s) {
        delay_ = s;
        return this;
    }
    // loops: -1 for endless.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return this;
    }
    Tween* SetUnscaled(bool u = true) {
        unscaled_ = u;
        return this;
    }
    Tween* OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return this;
    }
    Tween* SetId(std::string id) {
        id_ = std::move(id);
        return this;
    }

    bool active() const { return !finished_; }  // not yet completed or killed
    bool playing() const { return !finished_ && !paused_; }
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    Object* target() const { return target_.get(); }
    const std::string& id() const { return id_; }
    bool hasTarget() const { return hadTarget_; }
    bool unscaledFlag() const { return unscaled_; }
    bool inSequence() const { return inSequence_; }

    // Advances by dt; returns false once finished. Used by the manager and by sequences.
    virtual bool Step(float dt);
    virtual float totalDuration() const;

 protected:
    friend class TweenSequence;
    void EnsureStarted();
    void Finish(bool callComplete);
    Ref<Object> target_;
    bool hadTarget_ = false;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1, loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false, paused_ = false, finished_ = false, started_ = false, inSequence_ = false;
    Apply apply_;
    StartFn onStart_;
    std::function<void()> onComplete_;
    std::string id_;
};
using TweenRef = std::shared_ptr<Tween>;

// Tweens played one after another (Append) or together (Join / Insert).
class TweenSequence : public Tween {
 public:
    explicit TweenSequence(Object* target);
    TweenSequence* Append(TweenRef t);
    TweenSequence* Join(TweenRef t);
    TweenSequence* Insert(float at, TweenRef t);
    TweenSequence* AppendInterval(float s);
    TweenSequence* AppendCallback(std::function<void()> f);
    bool Step(float dt) override;
    float totalDuration() const override;

 private:
    struct Item {
        float at;
        TweenRef tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items_;
    float end_ = 0, lastStart_ = 0, seqTime_ = 0;
};
using TweenSeqRef = std::shared_ptr<TweenSequence>;

namespace Tweens {
// Started tweens are owned by the manager until they finish.
TweenRef Move(Object* o, Vec3 to, float d);
TweenRef MoveLocal(Object* o, Vec3 to, float d);
TweenRef Scale(Object* o, Vec3 to, float d);
TweenRef Scale(Object* o, float to, float d);
TweenRef Rotate(Object* o, Quat to, float d);
TweenRef RotateEuler(Object* o, Vec3 eulerTo, float d);
// Generic tweens: the start value is read when the tween starts (after its delay).
TweenRef Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d);
TweenRef Vector(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d);
TweenRef Colour(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d);
// Reveals `text` progressively; rich-text tags are never cut.
TweenRef Text(Object* target, std::function<void(const std::string&)> set, std::string text, float d);
// A callback after `delay` seconds (a tween of nothing).
TweenRef Delay(Object* target, float delay, std::function<void()> f);
TweenSeqRef Sequence(Object* target = nullptr);
// Starts a tween made by hand (sequences start themselves).
TweenRef Play(TweenRef t);

int Kill(Object* target, bool complete = false);
int Complete(Object* target);
int KillById(const std::string& id, bool complete = false);
bool IsTweening(Object* target);
void PauseAll();
void PlayAll();
void KillAll(bool complete = false);
size_t Count();
// Frame loop.
void Advance();
void Clear();
}  // namespace Tweens

}  // namespace engine

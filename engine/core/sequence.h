#pragma once
// Timed sequences written as C++20 coroutines.
//
//   engine::Seq Blink() {
//       for (int i = 0; i < 3; ++i) {
//           visual->SetActive(false);
//           co_await engine::WaitSeconds(0.2f);
//           visual->SetActive(true);
//           co_await engine::NextFrame();
//       }
//   }
//   ...  StartSequence(Blink());
//
// A sequence belongs to the behaviour that started it, runs its first step at
// once, and is stopped (its frame freed) when that behaviour's object is
// destroyed, which includes the unloading of its scene. Between frames the
// engine resumes every sequence whose wait is over.
#include <coroutine>
#include <functional>
#include <memory>
#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class Tween;
struct SeqCore;

struct WaitState {
    enum Kind { None, NextFrame, Scaled, Real, EndOfFrame, Until, TweenDone, Child } kind = None;
    float remaining = 0;
    long frameSet = 0;
    std::function<bool()> pred;
    std::shared_ptr<Tween> tween;
    std::shared_ptr<SeqCore> child;
};

class [[nodiscard]] Seq {
 public:
    struct promise_type {
        WaitState wait;
        SeqCore* core = nullptr;
        Seq get_return_object() { return Seq(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq() = default;
    explicit Seq(Handle h) : h_(h) {}
    Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Seq& operator=(Seq&& o) noexcept;
    Seq(const Seq&) = delete;
    ~Seq();
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // `co_await Other()` runs Other as a child sequence and waits for it to end.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

 private:
    Handle h_;
};

// A running sequence. Held by the scheduler; behaviours keep handles to stop it.
struct SeqCore : std::enable_shared_from_this<SeqCore> {
    Seq::Handle h;
    Ref<Behaviour> owner;
    bool owned = false;  // false: a free sequence (no owner), runs until it ends
    bool stopped = false;
    bool running = false;
    std::weak_ptr<SeqCore> parent;  // a sequence waiting for this one to end
    bool done() const { return stopped || !h || h.done(); }
};
using SeqHandle = std::shared_ptr<SeqCore>;

// ---- waits ----------------------------------------------------------------
struct SeqAwait {
    WaitState w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h);
    void await_resume() const noexcept {}
};
SeqAwait WaitSeconds(float scaledSeconds);  // held while the time scale is 0
SeqAwait WaitRealSeconds(float seconds);
SeqAwait NextFrame();
SeqAwait EndOfFrame();
SeqAwait WaitUntil(std::function<bool()> condition);
SeqAwait WaitWhile(std::function<bool()> condition);
SeqAwait WaitTween(std::shared_ptr<Tween> tween);

namespace Sequences {
// Starts `s` owned by `owner` (or with no owner) and runs its first step now.
SeqHandle Start(Seq s, Behaviour* owner);
void Stop(const SeqHandle& h);
void StopAllOf(const Behaviour* owner);
// Frame loop: resume the sequences whose waits are over.
void ResumePass();
void EndOfFramePass();
size_t Count();
void Clear();
}  // namespace Sequences

}  // namespace engine

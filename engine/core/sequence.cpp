/*
 * Runs coroutines in steps spread over frames, from one list of started sequences. Starting one
 * takes over its coroutine frame, lists it and runs it to its first co_await, which stores what it
 * waits for in the promise. The two frame passes test those waits, resume the sequences that are
 * ready, then free the ones that ended, were stopped or lost their owner. A frame is destroyed
 * only while its sequence isn't running, so a sequence may stop itself.
 */
#include "engine/core/sequence.h"
#include <exception>
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {
namespace {
std::vector<SeqHandle>& Running() {
    static std::vector<SeqHandle> v;
    return v;
}

// The owned flag tells a sequence whose owner has gone from a free one, whose owner is null from
// the start.
bool OwnerGone(const SeqCore& c) { return c.owned && c.owner == nullptr; }

void Resume(const SeqHandle& c) {
    if (c->done() || OwnerGone(*c)) return;
    c->running = true;
    // Cleared before resuming, because the next co_await stores its own wait while resume() is
    // still on the stack.
    c->h.promise().wait = {};
    c->h.resume();
    c->running = false;
    // A parent waiting for this sequence goes on in the same pass.
    if (c->done())
        if (auto p = c->parent.lock())
            if (!p->done() && p->h.promise().wait.kind == WaitState::Child && p->h.promise().wait.child == c) Resume(p);
}

void Cleanup() {
    auto& v = Running();
    size_t w = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        auto& c = v[i];
        bool drop = !c->running && (c->done() || OwnerGone(*c));
        if (drop) {
            if (c->h) {
                c->h.destroy();
                c->h = {};
            }
            c->stopped = true;
        } else {
            v[w++] = std::move(c);
        }
    }
    v.resize(w);
}
}  // namespace

// Returning normally from here takes the coroutine to its final suspend point, so it counts as
// done and a waiting parent goes on.
void Seq::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("sequence stopped by an exception");
    }
}

Seq& Seq::operator=(Seq&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Seq::~Seq() {
    if (h_) h_.destroy();
}

void Seq::await_suspend(Handle parent) {
    SeqCore* pc = parent.promise().core;
    Behaviour* owner = (pc && pc->owned) ? pc->owner.get() : nullptr;
    // The child's first step runs here, before its parent link is set. A child that ends at once
    // therefore wakes nobody; ResumePass later finds it done and resumes the parent.
    SeqHandle child = Sequences::Start(std::move(*this), owner);
    if (pc) child->parent = pc->weak_from_this();
    WaitState w;
    w.kind = WaitState::Child;
    w.child = child;
    w.frameSet = Time::frameCount();
    parent.promise().wait = std::move(w);
}

void SeqAwait::await_suspend(Seq::Handle h) {
    w.frameSet = Time::frameCount();
    h.promise().wait = std::move(w);
}

static SeqAwait Make(WaitState::Kind k, float s = 0) {
    SeqAwait a;
    a.w.kind = k;
    a.w.remaining = s;
    return a;
}
SeqAwait WaitSeconds(float s) { return Make(WaitState::Scaled, s); }
SeqAwait WaitRealSeconds(float s) { return Make(WaitState::Real, s); }
SeqAwait NextFrame() { return Make(WaitState::NextFrame); }
SeqAwait EndOfFrame() { return Make(WaitState::EndOfFrame); }
SeqAwait WaitUntil(std::function<bool()> c) {
    SeqAwait a = Make(WaitState::Until);
    a.w.pred = std::move(c);
    return a;
}
SeqAwait WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}
SeqAwait WaitTween(std::shared_ptr<Tween> t) {
    SeqAwait a = Make(WaitState::TweenDone);
    a.w.tween = std::move(t);
    return a;
}

namespace Sequences {

SeqHandle Start(Seq s, Behaviour* owner) {
    auto c = std::make_shared<SeqCore>();
    // Release hands the frame to the SeqCore; otherwise the Seq's destructor would destroy it when
    // Start returns.
    c->h = s.Release();
    if (!c->h) {
        c->stopped = true;
        return c;
    }
    c->owner = owner;
    c->owned = owner != nullptr;
    c->h.promise().core = c.get();
    Running().push_back(c);
    if (owner) {
        auto& mine = owner->sequences_;
        // Dropping ended entries at each start keeps the owner's list from growing with every
        // sequence it ever ran.
        std::erase_if(mine, [](const std::weak_ptr<SeqCore>& w) {
            auto p = w.lock();
            return !p || p->done();
        });
        mine.push_back(c);
    }
    Resume(c);
    return c;
}

void Stop(const SeqHandle& h) {
    if (!h) return;
    // For a running sequence the flag is all that is set, since its frame is still executing;
    // Cleanup frees it after it suspends.
    h->stopped = true;
    if (!h->running && h->h) {
        h->h.destroy();
        h->h = {};
    }
}

void StopAllOf(const Behaviour* owner) {
    auto mine = owner->sequences_;  // a copy: stopping runs the sequences' destructors
    for (auto& w : mine)
        if (auto c = w.lock()) Stop(c);
}

void ResumePass() {
    auto& v = Running();
    const long frame = Time::frameCount();
    // Goes by index and copies the handle because a resumed sequence may start others, which can
    // reallocate the list. Those are reached in this same pass, but their frame number holds timed
    // waits until a later frame.
    for (size_t i = 0; i < v.size(); ++i) {
        SeqHandle c = v[i];
        if (c->done() || OwnerGone(*c)) continue;
        WaitState& w = c->h.promise().wait;
        bool later = frame > w.frameSet;
        bool ready = false;
        switch (w.kind) {
            case WaitState::None: ready = true; break;
            case WaitState::NextFrame: ready = later; break;
            case WaitState::Scaled:
                if (later) w.remaining -= Time::deltaTime();
                // The frame that set the wait doesn't count: 0.2 s set in frame 10 with steps of
                // 0.1 s ends in frame 12. The small tolerance keeps a rounding remainder from
                // costing another frame.
                ready = later && w.remaining <= 1e-5f;
                break;
            case WaitState::Real:
                if (later) w.remaining -= Time::unscaledDeltaTime();
                ready = later && w.remaining <= 1e-5f;
                break;
            case WaitState::EndOfFrame: ready = false; break;
            case WaitState::Until: ready = later && (!w.pred || w.pred()); break;
            // Tween and child waits skip the frame check, so one already over ends at the next
            // visit, even within the same frame.
            case WaitState::TweenDone: ready = !w.tween || !w.tween->active(); break;
            case WaitState::Child: ready = !w.child || w.child->done(); break;
        }
        if (ready) Resume(c);
    }
    Cleanup();
}

void EndOfFramePass() {
    auto& v = Running();
    for (size_t i = 0; i < v.size(); ++i) {
        SeqHandle c = v[i];
        if (c->done() || OwnerGone(*c)) continue;
        // No frame check here either: a wait set earlier in this frame ends in this frame's pass.
        if (c->h.promise().wait.kind == WaitState::EndOfFrame) Resume(c);
    }
    Cleanup();
}

size_t Count() { return Running().size(); }
void Clear() {
    for (auto& c : Running())
        if (c->h && !c->running) {
            c->h.destroy();
            c->h = {};
            c->stopped = true;
        }
    Running().clear();
}
}  // namespace Sequences

// ---- behaviour side -----------------------------------------------------------
SeqHandle Behaviour::StartSequence(Seq s) { return Sequences::Start(std::move(s), this); }
void Behaviour::StopSequence(const SeqHandle& h) { Sequences::Stop(h); }
void Behaviour::StopAllSequences() { Sequences::StopAllOf(this); }

}  // namespace engine

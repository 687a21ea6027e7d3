// Animation state machines: parameters, states and the transitions between them.
#include "engine/anim/animator.h"
#include <cmath>
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// The result keeps all 32 bits, so hashes with the top bit set come out negative.
int AnimatorStringToHash(const std::string& s) {
    // FNV-1a, 32 bits: stable across runs and builds.
    uint32_t h = 2166136261u;
    // Bytes are taken as unsigned so that those above 127 are not sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Bools, integers and floats share one map, so setting a name through one setter replaces what
// another stored: after SetBool(n, true), GetInteger(n) gives 1. Triggers live in a map of their
// own.
void Animator::SetBool(const std::string& n, bool v) { params_[n] = v ? 1.0f : 0.0f; }
void Animator::SetInteger(const std::string& n, int v) { params_[n] = static_cast<float>(v); }
void Animator::SetFloat(const std::string& n, float v) { params_[n] = v; }
void Animator::SetTrigger(const std::string& n) { triggers_[n] = true; }
void Animator::ResetTrigger(const std::string& n) { triggers_.erase(n); }
bool Animator::GetBool(const std::string& n) const {
    auto it = params_.find(n);
    return it != params_.end() && it->second != 0;
}
// Rounds to the nearest integer, so a stored 2.6 reads as 3; an unset name reads as 0.
int Animator::GetInteger(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0 : static_cast<int>(std::lround(it->second));
}
float Animator::GetFloat(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0.0f : it->second;
}

// The first state with the name wins. The pointer leads into the vector, so it is valid only until
// the vector is changed.
static const AnimatorState* FindState(const std::vector<AnimatorState>& states, const std::string& n) {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// Name and time are set before the callbacks run, so a callback that asks for the current state
// sees the new one.
void Animator::Enter(const std::string& s) {
    current_ = s;
    stateTime_ = 0;
    const AnimatorState* st = FindState(states, s);
    if (st && st->onEnter && gameObject()) st->onEnter(*gameObject());
    // Applies the pose at time 0 at once, without waiting for the next Update.
    if (st && st->onUpdate && gameObject()) st->onUpdate(*gameObject(), 0);
}

// Playing the current state restarts it from time 0; an unknown name leaves the animator where it
// was.
void Animator::Play(const std::string& state) {
    if (!FindState(states, state)) {
        LogWarningf("Animator: no state \"{0}\" on {1}", state, gameObject() ? gameObject()->name : "?");
        return;
    }
    Enter(state);
}

// If and IfNot look at the trigger and the value of the same name together; the other tests use
// the value alone. An unset parameter counts as 0, so Less with threshold 1 holds for it.
bool Animator::Holds(const AnimatorCondition& c) const {
    auto tr = triggers_.find(c.param);
    bool isTrigger = tr != triggers_.end() && tr->second;
    float v = GetFloat(c.param);
    switch (c.op) {
        case AnimatorCondition::If: return isTrigger || v != 0;
        case AnimatorCondition::IfNot: return !isTrigger && v == 0;
        case AnimatorCondition::Equals: return std::fabs(v - c.threshold) < 1e-4f;
        case AnimatorCondition::NotEqual: return std::fabs(v - c.threshold) >= 1e-4f;
        case AnimatorCondition::Greater: return v > c.threshold;
        case AnimatorCondition::Less: return v < c.threshold;
    }
    return false;
}

// A state already chosen through Play is kept.
void Animator::Start() {
    if (current_.empty()) {
        std::string first = defaultState;
        if (first.empty() && !states.empty()) first = states.front().name;
        if (!first.empty() && FindState(states, first)) Enter(first);
    }
}

void Animator::Update() {
    // Retries the start, so states added after Start ran are still picked up.
    if (current_.empty()) Start();
    if (current_.empty()) return;
    stateTime_ += Time::deltaTime() * speed;
    const AnimatorState* st = FindState(states, current_);
    // A length of zero or less becomes 0, which lets exit-time transitions pass without waiting.
    float len = st && st->length > 0 ? st->length : 0;
    // At most one transition a frame, the first that holds in list order.
    for (auto& t : transitions) {
        bool fromHere = t.from.empty() || t.from == "Any" || t.from == current_;
        if (!fromHere) continue;
        // An unconditional any-state transition must not re-enter its own target, which would
        // restart that state each time its length passed.
        if ((t.from.empty() || t.from == "Any") && t.to == current_ && t.conditions.empty()) continue;
        if (t.hasExitTime && stateTime_ < len) continue;
        bool ok = true;
        for (auto& c : t.conditions)
            if (!Holds(c)) {
                ok = false;
                break;
            }
        if (!ok) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
        if (!FindState(states, t.to)) {
            LogWarningf("Animator: transition to unknown state \"{0}\"", t.to);
            continue;
        }
        // Triggers are used up only by the transition that fires, and only those it names; others
        // stay set for later frames.
        for (auto& c : t.conditions)
            if (triggers_.count(c.param)) triggers_.erase(c.param);
        Enter(t.to);
        return;
    }
    if (st && st->onUpdate && gameObject()) {
        // Time is not wrapped for loops: 0.6 s into a 0.25 s state gives 2.4 when looping and 1
        // otherwise. A state without length gets 1.
        float n = len > 0 ? stateTime_ / len : 1.0f;
        if (!st->loop) n = std::min(n, 1.0f);
        st->onUpdate(*gameObject(), n);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo i;
    i.name = current_;
    i.fullPathHash = AnimatorStringToHash("Base Layer." + current_);
    i.shortNameHash = AnimatorStringToHash(current_);
    const AnimatorState* st = FindState(states, current_);
    float len = st && st->length > 0 ? st->length : 0;
    // Not clamped, even for states that do not loop: 0.5 s into a 0.25 s state reads 2.
    i.normalizedTime = len > 0 ? stateTime_ / len : 1.0f;
    return i;
}

void Animator::Visit(Inspector& v) {
    FIELD(defaultState);
    FIELD(speed);
    v.Field("currentState", current_);
}

}  // namespace engine

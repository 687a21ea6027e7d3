/*
 * Runs operations by name after a delay, once or repeatedly. Add() looks the operation up through
 * Visit() and queues it; each Pass() takes the frame's deltaTime off the waiting calls and runs
 * those that are due. The Behaviour methods pass themselves as the owner, and CallOp() runs an
 * operation at once, without the queue.
 */
#include "engine/core/invoke.h"
#include <algorithm>
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
struct PendingCall {
    Ref<Behaviour> owner;
    std::string op;
    std::function<void()> fn;
    float remaining;
    float rate;  // < 0: once
    bool cancelled = false;
};
std::vector<PendingCall>& Pending() {
    static std::vector<PendingCall> v;
    return v;
}

}  // namespace

namespace Invokes {
void Add(Behaviour* owner, const std::string& op, float delay, float rate) {
    auto fn = FindOperation(*owner, op);
    if (!fn) {
        LogWarning("Invoke: " + owner->TypeName() + " has no operation " + op);
        return;
    }
    Pending().push_back({Ref<Behaviour>(owner), op, std::move(fn), delay, rate});
}
void Cancel(const Behaviour* owner, const std::string& op) {
    // Marked, not erased: an operation run by Pass() may cancel calls, and erasing here would
    // shift the entries that Pass() is indexing.
    for (auto& e : Pending())
        if (e.owner.get() == owner && (op.empty() || e.op == op)) e.cancelled = true;
}
bool Has(const Behaviour* owner, const std::string& op) {
    for (auto& e : Pending())
        if (!e.cancelled && e.owner.get() == owner && (op.empty() || e.op == op)) return true;
    return false;
}
void Pass() {
    auto& v = Pending();
    float dt = Time::deltaTime();
    // Calls added during this pass lie past `n` and wait for the next one, even with no delay.
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        if (v[i].cancelled || !v[i].owner) {
            v[i].cancelled = true;
            continue;
        }
        v[i].remaining -= dt;
        if (v[i].remaining > 1e-5f) continue;
        auto fn = v[i].fn;  // the call may add entries (and move the vector)
        // Settled before fn(), so a one-off call no longer counts as pending inside its own
        // operation. Adding the rate keeps the overshoot: at rate 0.5, a call that is 0.1 late has
        // 0.4 left.
        if (v[i].rate >= 0) v[i].remaining += std::max(v[i].rate, 1e-4f);
        else v[i].cancelled = true;
        fn();
    }
    v.erase(std::remove_if(v.begin(), v.end(), [](const PendingCall& e) { return e.cancelled; }), v.end());
}
void Clear() { Pending().clear(); }
}  // namespace Invokes

void Behaviour::Invoke(const std::string& op, float delay) { Invokes::Add(this, op, delay, -1); }
void Behaviour::InvokeRepeating(const std::string& op, float delay, float rate) { Invokes::Add(this, op, delay, rate); }
void Behaviour::CancelInvoke(const std::string& op) { Invokes::Cancel(this, op); }
bool Behaviour::IsInvoking(const std::string& op) const { return Invokes::Has(this, op); }
bool Behaviour::CallOp(const std::string& op) {
    auto fn = FindOperation(*this, op);
    if (!fn) {
        LogWarning("no operation " + op + " on " + TypeName());
        return false;
    }
    fn();
    return true;
}

}  // namespace engine

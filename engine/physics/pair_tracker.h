#pragma once
// The set of collider pairs that touch (trigger areas or solid contacts),
// kept from one check to the next so that entering and leaving can be told.
// Pairs are keyed by the colliders' creation serials, so the order of the
// calls is the same on every run.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include "engine/core/ref.h"

namespace engine::phys {

template <class C>
class PairTracker {
 public:
    using Call = std::function<void(C* a, C* b)>;

    // `now`: every pair touching at this check (either order, repeats
    // allowed). Calls `exit` for pairs that stopped touching, then `enter`
    // for new ones. The calls may change the set (a collider disabled from a
    // call leaves at once), so each call is checked against the live set.
    void Update(const std::vector<std::pair<C*, C*>>& now, const Call& enter, const Call& exit) {
        std::map<Key, Entry> next;
        for (auto& [a, b] : now) {
            Key k = KeyOf(a, b);
            if (!next.count(k))
                next.emplace(k, Entry{a->serial() < b->serial() ? a : b, a->serial() < b->serial() ? b : a});
        }
        std::vector<Entry> left, entered;
        std::vector<Key> enteredKeys;
        for (auto& [k, e] : pairs_)
            if (!next.count(k)) left.push_back(e);
        for (auto& [k, e] : next)
            if (!pairs_.count(k)) {
                entered.push_back(e);
                enteredKeys.push_back(k);
            }
        pairs_ = std::move(next);
        for (auto& e : left)
            if (e.a && e.b) exit(e.a.get(), e.b.get());
        for (size_t i = 0; i < entered.size(); ++i) {
            auto& e = entered[i];
            if (pairs_.count(enteredKeys[i]) && e.a && e.b) enter(e.a.get(), e.b.get());
        }
    }

    // A collider went away (disabled, deactivated, destroyed): every pair it
    // was in ends now.
    void Remove(const C* c, const Call& exit) {
        std::vector<Entry> left;
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->first.first == c->serial() || it->first.second == c->serial()) {
                left.push_back(it->second);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& e : left)
            if (e.a && e.b) exit(e.a.get(), e.b.get());
    }

    bool Contains(const C* a, const C* b) const { return pairs_.count(KeyOf(a, b)) > 0; }
    size_t size() const { return pairs_.size(); }
    void Clear() { pairs_.clear(); }

 private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Entry {
        Ref<C> a, b;
    };
    static Key KeyOf(const C* a, const C* b) {
        uint64_t x = a->serial(), y = b->serial();
        return x < y ? Key{x, y} : Key{y, x};
    }
    std::map<Key, Entry> pairs_;
};

}  // namespace engine::phys

#pragma once
// The set of collider pairs that touch (trigger areas or solid contacts),
// kept from one check to the next so that entering and leaving can be told.
// Pairs are keyed by the colliders' creation serials, so the order of the
// calls is the same on every run.
#include <algorithm>
#include <cstdint>
#include <functional>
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
    // for new ones, each in the order of their keys. The calls may change
    // the set (a collider disabled from a call leaves at once), so each call
    // is checked against the live set.
    // The calls are any callables: most checks find nothing to call, and
    // wrapping them in a std::function every time would cost more than that.
    template <class Enter, class Exit>
    void Update(const std::vector<std::pair<C*, C*>>& now, const Enter& enter, const Exit& exit) {
        if (now.empty() && pairs_.empty()) return;  // nothing touched, nothing touches
        Merge(now, enter, exit);
    }

 private:
    template <class Enter, class Exit>
    [[gnu::noinline]] void Merge(const std::vector<std::pair<C*, C*>>& now, const Enter& enter, const Exit& exit) {
        std::vector<Seen>& seen = seen_;
        seen.clear();
        for (auto& [a, b] : now)
            seen.push_back({KeyOf(a, b), a->serial() < b->serial() ? a : b, a->serial() < b->serial() ? b : a});
        std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });
        std::vector<Pair> next;
        next.reserve(seen.size());
        std::vector<Entry> left, entered;
        std::vector<Key> enteredKeys;
        size_t i = 0;
        for (size_t j = 0; j < seen.size(); ++j) {
            const Seen& n = seen[j];
            if (j > 0 && seen[j - 1].key == n.key) continue;  // a repeat
            for (; i < pairs_.size() && pairs_[i].key < n.key; ++i) left.push_back(pairs_[i].entry);
            if (i < pairs_.size() && pairs_[i].key == n.key) {
                next.push_back(std::move(pairs_[i++]));
                continue;
            }
            next.push_back({n.key, Entry{n.a, n.b}});
            entered.push_back(next.back().entry);
            enteredKeys.push_back(n.key);
        }
        for (; i < pairs_.size(); ++i) left.push_back(pairs_[i].entry);
        pairs_ = std::move(next);
        for (auto& e : left)
            if (e.a && e.b) exit(e.a.get(), e.b.get());
        for (size_t k = 0; k < entered.size(); ++k) {
            auto& e = entered[k];
            if (Find(enteredKeys[k]) && e.a && e.b) enter(e.a.get(), e.b.get());
        }
    }

 public:
    // A collider went away (disabled, deactivated, destroyed): every pair it
    // was in ends now.
    void Remove(const C* c, const Call& exit) {
        std::vector<Entry> left;
        const uint64_t id = c->serial();
        size_t kept = 0;
        for (size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].key.first == id || pairs_[i].key.second == id) {
                left.push_back(pairs_[i].entry);
                continue;
            }
            if (kept != i) pairs_[kept] = std::move(pairs_[i]);
            ++kept;
        }
        pairs_.resize(kept);
        for (auto& e : left)
            if (e.a && e.b) exit(e.a.get(), e.b.get());
    }

    bool Contains(const C* a, const C* b) const { return Find(KeyOf(a, b)); }
    size_t size() const { return pairs_.size(); }
    void Clear() { pairs_.clear(); }

 private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Entry {
        Ref<C> a, b;
    };
    struct Pair {
        Key key;
        Entry entry;
    };
    struct Seen {
        Key key;
        C *a, *b;
    };
    static Key KeyOf(const C* a, const C* b) {
        uint64_t x = a->serial(), y = b->serial();
        return x < y ? Key{x, y} : Key{y, x};
    }
    bool Find(const Key& k) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k,
                                   [](const Pair& p, const Key& key) { return p.key < key; });
        return it != pairs_.end() && it->key == k;
    }
    std::vector<Pair> pairs_;  // by key
    std::vector<Seen> seen_;   // scratch of Update
};

}  // namespace engine::phys

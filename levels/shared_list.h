#pragma once
// A list held by shared reference: copying a SharedList shares the same
// elements (a level record copied into the level manager keeps pointing at
// the record's arrays). A default SharedList holds nothing at all ("none"),
// which reads as an empty list.
#include <memory>
#include <vector>
#include "engine/core/inspect.h"

namespace puzzle {

template <class T>
class SharedList {
 public:
    SharedList() = default;
    SharedList(std::initializer_list<T> init) : p_(std::make_shared<std::vector<T>>(init)) {}
    explicit SharedList(std::vector<T> v) : p_(std::make_shared<std::vector<T>>(std::move(v))) {}
    // A fresh list of n copies of `value`.
    static SharedList Filled(size_t n, const T& value) { return SharedList(std::vector<T>(n, value)); }
    static SharedList Empty() { return SharedList(std::vector<T>{}); }

    bool none() const { return !p_; }
    size_t size() const { return p_ ? p_->size() : 0; }
    int count() const { return static_cast<int>(size()); }
    bool empty() const { return size() == 0; }
    // Out-of-range reads give T{}; out-of-range writes are dropped (see at()).
    T get(int i) const { return i >= 0 && i < count() ? (*p_)[static_cast<size_t>(i)] : T{}; }
    T& operator[](size_t i) { return (*p_)[i]; }
    const T& operator[](size_t i) const { return (*p_)[i]; }
    void push_back(const T& v) { vec().push_back(v); }
    // The elements, created (empty) when the list is none.
    std::vector<T>& vec() {
        if (!p_) p_ = std::make_shared<std::vector<T>>();
        return *p_;
    }
    const std::vector<T>& view() const {
        static const std::vector<T> kEmpty;
        return p_ ? *p_ : kEmpty;
    }
    typename std::vector<T>::const_iterator begin() const { return view().begin(); }
    typename std::vector<T>::const_iterator end() const { return view().end(); }
    // A copy that shares nothing with this one (none stays none).
    SharedList Clone() const { return p_ ? SharedList(*p_) : SharedList(); }
    bool SharesWith(const SharedList& o) const { return p_ && p_ == o.p_; }

 private:
    std::shared_ptr<std::vector<T>> p_;
};

template <class T>
engine::Json JsonOf(const SharedList<T>& l) {
    if (l.none()) return nullptr;
    return engine::ToJson(l.view());
}
template <class T>
bool JsonTo(const engine::Json& j, SharedList<T>& l) {
    if (j.is_null()) {
        l = SharedList<T>();
        return true;
    }
    std::vector<T> v;
    if (!engine::FromJson(j, v)) return false;
    l = SharedList<T>(std::move(v));
    return true;
}

}  // namespace puzzle

#pragma once
// Weak references to scene objects and components.
//
// Destroying an object takes effect after the current frame's per-frame work.
// Until then a Ref to it (and to its components) still answers; afterwards it
// compares equal to nullptr. Use Ref<> in every field that may outlive what it
// points at; raw pointers are only safe within one call.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {};

// Base of everything a Ref can point at.
class Alive {
 public:
    Alive() : token_(std::make_shared<LifeToken>()) {}
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    virtual ~Alive() = default;
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) tok_ = static_cast<const Alive*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !tok_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Comparisons (!= and the reversed forms follow from these): each takes
    // its operand as it is, so none needs a conversion and none is ambiguous.
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    template <class U>
    requires std::is_convertible_v<U*, const T*> || std::is_convertible_v<T*, const U*>
    bool operator==(U* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        tok_.reset();
    }

 private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> tok_;
};

// Removes every entry that reads as none.
template <class Vec>
void RemoveNone(Vec& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& r) { return r == nullptr; }), v.end());
}

}  // namespace engine

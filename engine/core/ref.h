#pragma once
// Weak references to scene objects and components.
//
// Destroying an object takes effect after the current frame's per-frame work.
// Until then a Ref to it (and to its components) still answers; afterwards it
// compares equal to nullptr. Use Ref<> in every field that may outlive what it
// points at; raw pointers are only safe within one call.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Whether the thing a Ref points at still exists, shared by the thing and
// every Ref to it; freed with the last of them. The engine runs on one
// thread, so the count is a plain one.
struct LifeBlock {
    uint32_t holders = 1;  // the thing itself and its Refs
    bool alive = true;
    static void Hold(LifeBlock* b) {
        if (b) ++b->holders;
    }
    static void Drop(LifeBlock* b) {
        if (b && --b->holders == 0) Free(b);
    }
    // Out of line: the compiler, seeing a delete in every copy's release,
    // would take two holders of one block for a use after free.
    [[gnu::noinline]] static void Free(LifeBlock* b);
};

// Base of everything a Ref can point at.
class Alive {
 public:
    Alive() : life_(new LifeBlock) {}
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    virtual ~Alive() {
        life_->alive = false;
        LifeBlock::Drop(life_);
    }
    LifeBlock* lifeBlock() const { return life_; }

 private:
    LifeBlock* life_;
};

template <class T>
class Ref {
 public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            life_ = static_cast<const Alive*>(p)->lifeBlock();
            ++life_->holders;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { LifeBlock::Hold(life_); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    Ref& operator=(const Ref& o) {
        LifeBlock::Hold(o.life_);
        LifeBlock::Drop(life_);
        ptr_ = o.ptr_;
        life_ = o.life_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            LifeBlock::Drop(life_);
            ptr_ = o.ptr_;
            life_ = o.life_;
            o.ptr_ = nullptr;
            o.life_ = nullptr;
        }
        return *this;
    }
    ~Ref() { LifeBlock::Drop(life_); }

    T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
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
        LifeBlock::Drop(life_);
        ptr_ = nullptr;
        life_ = nullptr;
    }

 private:
    T* ptr_ = nullptr;
    LifeBlock* life_ = nullptr;
};

// Removes every entry that reads as none.
template <class Vec>
void RemoveNone(Vec& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& r) { return r == nullptr; }), v.end());
}

}  // namespace engine

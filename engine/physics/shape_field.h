#pragma once
// Collider fields that count their assignments, so the physics worlds see at
// once that a shape may have changed without comparing every collider.
#include <cstdint>
#include <type_traits>
#include "engine/core/inspect.h"

namespace engine {

namespace detail {
// Assignments to every ShapeField so far.
inline uint64_t shapeFieldWrites = 0;
}  // namespace detail

// A collider field: reads like a T, and every assignment of a whole value is
// counted. (A vector's parts assigned one by one are not counted; the world
// still notices them at the next frame.)
template <class T, bool = std::is_class_v<T>>
class ShapeField;
template <class T>
class ShapeField<T, false> {
 public:
    ShapeField() = default;
    ShapeField(const T& v) : v_(v) {}
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const T& v) {
        v_ = v;
        ++detail::shapeFieldWrites;
        return *this;
    }
    ShapeField& operator=(const ShapeField& o) { return *this = o.v_; }
    operator T() const { return v_; }
    T value() const { return v_; }

 private:
    T v_{};
};
template <class T>
class ShapeField<T, true> : public T {
 public:
    ShapeField() = default;
    ShapeField(const T& v) : T(v) {}
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const T& v) {
        T::operator=(v);
        ++detail::shapeFieldWrites;
        return *this;
    }
    ShapeField& operator=(const ShapeField& o) { return *this = o.value(); }
    const T& value() const { return *this; }
};
template <class T>
Json JsonOf(const ShapeField<T>& f) {
    return ToJson(f.value());
}
template <class T>
bool JsonTo(const Json& j, ShapeField<T>& f) {
    T v = f.value();
    if (!FromJson(j, v)) return false;
    f = v;
    return true;
}

}  // namespace engine

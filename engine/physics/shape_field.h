#pragma once
// Collider fields that count their assignments, so the physics worlds see at
// once that a shape may have changed without comparing every collider.
#include <cstdint>
#include <type_traits>
#include "engine/core/counted_field.h"
#include "engine/core/inspect.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
// Assignments to every ShapeField so far.
inline uint64_t shapeFieldWrites = 0;
}  // namespace detail

// A collider field: reads like a T, and every assignment is counted, of a
// whole value or (for a vector) of one part.
template <class T, bool = std::is_class_v<T>>
class ShapeField;
template <class T>
class ShapeField<T, false> : public CountedField<T, &detail::shapeFieldWrites> {
 public:
    using CountedField<T, &detail::shapeFieldWrites>::CountedField;
    using CountedField<T, &detail::shapeFieldWrites>::operator=;
};

// One part of a vector field: a counted float.
using ShapePart = ShapeField<float>;

template <>
class ShapeField<Vec2, true> {
 public:
    ShapePart x, y;
    ShapeField() = default;
    ShapeField(const Vec2& v) : x(v.x), y(v.y) {}
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const Vec2& v) {
        x = v.x;
        y = v.y;
        return *this;
    }
    ShapeField& operator=(const ShapeField& o) { return *this = o.value(); }
    operator Vec2() const { return value(); }
    Vec2 value() const { return {x, y}; }
};

template <>
class ShapeField<Vec3, true> {
 public:
    ShapePart x, y, z;
    ShapeField() = default;
    ShapeField(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const Vec3& v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    ShapeField& operator=(const ShapeField& o) { return *this = o.value(); }
    operator Vec3() const { return value(); }
    Vec3 value() const { return {x, y, z}; }
};
static_assert(sizeof(ShapeField<Vec2>) == sizeof(Vec2) && sizeof(ShapeField<Vec3>) == sizeof(Vec3));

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

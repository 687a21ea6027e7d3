#pragma once
// Inspection: every behaviour lists its fields (and its operations callable by
// name) once, in Visit(). That one list drives the JSON dump, setting fields
// from a test or the command line, Invoke-by-name and buttons bound by name.
//
//   void Visit(engine::Inspector& v) override {
//       FIELD(moves); FIELD(score);          // v.Field("moves", moves) ...
//       OP(ClickReplay);                     // v.Op("ClickReplay", [this]{ ClickReplay(); })
//   }
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

template <class T> struct IsStdVector : std::false_type {};
template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};

// ---- value -> JSON ---------------------------------------------------------
inline Json JsonOf(const Vec2& v) { return Json::array({v.x, v.y}); }
inline Json JsonOf(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
inline Json JsonOf(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
inline Json JsonOf(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
std::string DescribeAlive(const Alive* a);  // object name or component's "Object/Type"
template <class T> Json JsonOf(const Ref<T>& r) {
    if (!r) return nullptr;
    return DescribeAlive(static_cast<const Alive*>(r.get()));
}

template <class T>
Json ToJson(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v;
    else if constexpr (std::is_enum_v<T>) return static_cast<long long>(v);
    else if constexpr (std::is_arithmetic_v<T>) return v;
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (IsStdVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(ToJson(e));
        return a;
    } else if constexpr (requires { JsonOf(v); }) return JsonOf(v);
    else if constexpr (requires { v.get(); }) return v.get() ? Json("<set>") : Json(nullptr);
    else return "<opaque>";
}

// ---- JSON -> value (only for plain value types) ----------------------------
inline bool JsonTo(const Json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
inline bool JsonTo(const Json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& e : j) if (!e.is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}
inline bool JsonTo(const Json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (auto& e : j) if (!e.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

template <class T>
bool FromJson(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) return false;
        v = static_cast<T>(j.get<long long>());
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        v = j.get<T>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        v = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    } else if constexpr (IsStdVector<T>::value) {
        if (!j.is_array()) return false;
        T out;
        for (auto& e : j) {
            typename T::value_type x{};
            if (!FromJson(e, x)) return false;
            out.push_back(std::move(x));
        }
        v = std::move(out);
        return true;
    } else if constexpr (requires { JsonTo(j, v); }) {
        return JsonTo(j, v);
    } else {
        return false;
    }
}

// A field as the inspector sees it.
struct FieldAccess {
    std::function<Json()> get;
    std::function<bool(const Json&)> set;  // false: wrong type or not settable
};

class Inspector {
 public:
    virtual ~Inspector() = default;
    template <class T>
    void Field(const char* name, T& value) {
        T* p = &value;
        OnField(name, FieldAccess{[p] { return ToJson(*p); }, [p](const Json& j) { return FromJson(j, *p); }});
    }
    void Op(const char* name, std::function<void()> fn) { OnOp(name, std::move(fn)); }

 protected:
    virtual void OnField(const char*, FieldAccess) {}
    virtual void OnOp(const char*, std::function<void()>) {}
};

// The operation `name` listed in `c`'s Visit(), or an empty function.
class Component;
std::function<void()> FindOperation(Component& c, const std::string& name);

}  // namespace engine

#define FIELD(x) v.Field(#x, x)
#define OP(x) v.Op(#x, [this] { this->x(); })

#pragma once
// Inspection: every behaviour lists its fields (and its operations callable by
// name) once, in Visit(). That one list drives the JSON dump, setting fields
// from a test or the command line, Invoke-by-name and buttons bound by name.
//
//   void Visit(engine::Inspector& v) override {
//       FIELD(moves); FIELD(score);          // v.Field("moves", moves) ...
//       OP(ClickReplay);                     // v.Op("ClickReplay", [this]{ ClickReplay(); })
//   }
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

// JSON as text for messages and files; bytes that are not UTF-8 (a bare word
// from the command line, a name read from a file) become U+FFFD instead of
// throwing.
inline std::string JsonText(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// `s` fit for a one-line message: line ends, tabs and other control
// characters are written as escapes ("\n", "\x01").
inline std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// ---- value -> JSON ---------------------------------------------------------
inline Json JsonOf(const Vec2& v) { return Json::array({v.x, v.y}); }
inline Json JsonOf(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
inline Json JsonOf(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
inline Json JsonOf(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
std::string DescribeAlive(const Alive* a);  // object name or component's "Object/Type"
template <class T>
Json JsonOf(const Ref<T>& r) {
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
// A list of `lo`..`hi` numbers, each a finite float.
inline bool JsonFloats(const Json& j, size_t lo, size_t hi, float* out) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
inline bool JsonTo(const Json& j, Vec2& v) {
    float f[2];
    if (!JsonFloats(j, 2, 2, f)) return false;
    v = {f[0], f[1]};
    return true;
}
inline bool JsonTo(const Json& j, Vec3& v) {
    float f[3] = {0, 0, 0};
    if (!JsonFloats(j, 2, 3, f)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}
inline bool JsonTo(const Json& j, Color& c) {
    float f[4] = {0, 0, 0, 1};
    if (!JsonFloats(j, 3, 4, f)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
}

// A whole JSON number that fits integer type T, else false (never wraps).
template <class T>
bool JsonToInteger(const Json& j, T& v) {
    static_assert(std::is_integral_v<T>);
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(u);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto s = j.get<long long>();
    if constexpr (std::is_signed_v<T>) {
        if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
            s > static_cast<long long>(std::numeric_limits<T>::max()))
            return false;
    } else {
        if (s < 0 || static_cast<unsigned long long>(s) > std::numeric_limits<T>::max()) return false;
    }
    v = static_cast<T>(s);
    return true;
}

// Enums take their numbers 0 .. EnumCount(T{}) - 1 when the enum declares
//   constexpr int EnumCount(MyEnum) { return 3; }
// beside itself; others take any number their underlying type holds.
template <class T>
bool JsonToEnum(const Json& j, T& v) {
    using U = std::underlying_type_t<T>;
    U u{};
    if (!JsonToInteger(j, u)) return false;
    if constexpr (requires { EnumCount(T{}); }) {
        if (static_cast<long long>(u) < 0 || static_cast<long long>(u) >= EnumCount(T{})) return false;
    }
    v = static_cast<T>(u);
    return true;
}

template <class T>
bool FromJson(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return JsonToEnum(j, v);
    } else if constexpr (std::is_integral_v<T>) {
        return JsonToInteger(j, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(d);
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

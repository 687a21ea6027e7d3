// Setting fields by name (--set and the scripts' set events): any value of
// any JSON type into a field of every kind is taken or refused with a
// message; a refused value leaves the field as it was, and integers never wrap.
#include <cstddef>
#include <cstdint>
#include <string>
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/run/boot.h"
#include "engine/run/dump.h"

namespace {
enum class Kind { A, B, C };
constexpr int EnumCount(Kind) { return 3; }

class AllKinds : public engine::Behaviour {
 public:
    bool flag = false;
    int count = 0;
    int8_t small = 0;
    uint16_t wide = 0;
    long long big = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Kind kind = Kind::A;
    engine::Shape shape = engine::Shape::Circle;
    engine::Vec2 at;
    engine::Vec3 where;
    engine::Color tint;
    std::vector<int> counts;
    std::vector<engine::Vec2> path;
    engine::Ref<engine::Object> other;
    void Visit(engine::Inspector& v) override {
        FIELD(flag);
        FIELD(count);
        FIELD(small);
        FIELD(wide);
        FIELD(big);
        FIELD(ratio);
        FIELD(precise);
        FIELD(name);
        FIELD(kind);
        FIELD(shape);
        FIELD(at);
        FIELD(where);
        FIELD(tint);
        FIELD(counts);
        FIELD(path);
        FIELD(other);
    }
};

const char* const kFields[] = {"flag", "count", "small", "wide",  "big",  "ratio",  "precise", "name",
                               "kind", "shape", "at",    "where", "tint", "counts", "path",    "other"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Object* obj = [] {
        engine::BootOptions bo;
        bo.memorySettings = true;
        engine::Boot(bo);
        engine::Object* o = engine::CreateObject("Target");
        o->AddComponent<AllKinds>();
        return o;
    }();
    if (size < 1) return 0;
    const char* field = kFields[data[0] % (sizeof(kFields) / sizeof(kFields[0]))];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::Json v = engine::Json::parse(text, nullptr, false);
    if (v.is_discarded()) v = text;  // as the command line takes a bare word
    AllKinds* c = obj->GetComponent<AllKinds>();
    engine::Json before = engine::DumpFields(*c);
    std::string err = engine::SetField("Target", "AllKinds", field, v);
    engine::Json after = engine::DumpFields(*c);
    if (!err.empty() && before != after) __builtin_trap();  // refused, yet changed
    if (err.empty() && v.is_number_integer() && after["fields"][field].is_number_integer() &&
        after["fields"][field] != v)
        __builtin_trap();  // taken, but not as given (it wrapped)
    if (static_cast<int>(c->kind) < 0 || static_cast<int>(c->kind) > 2) __builtin_trap();
    return 0;
}

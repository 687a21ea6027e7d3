/*
 * Writes the running world out as JSON, and changes it through names given as text. Reading and
 * writing fields both go through a component's Visit, which hands each field to an Inspector:
 * FieldCollector reads them, FieldSetter looks for one and sets it. DumpWorld walks the loaded
 * scenes and their root objects, and DumpObject recurses into the children. SetField and
 * CallOperation resolve path, component type and member in that order, and return a message for
 * the first step that fails or an empty string.
 */
#include "engine/run/dump.h"
#include "engine/audio/audio.h"
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
class FieldCollector : public Inspector {
 public:
    Json fields = Json::object();
    std::vector<std::string> ops;

 protected:
    void OnField(const char* name, FieldAccess a) override { fields[name] = a.get(); }
    void OnOp(const char* name, std::function<void()>) override { ops.push_back(name); }
};

// Visits every field but acts on the first whose name matches. It holds a reference to the value,
// so that Json must outlive the setter.
class FieldSetter : public Inspector {
 public:
    FieldSetter(std::string f, const Json& v) : field(std::move(f)), value(v) {}
    std::string field;
    const Json& value;
    bool found = false, ok = false;
    Json before;

 protected:
    void OnField(const char* name, FieldAccess a) override {
        if (found || field != name) return;
        found = true;
        // The old value is read before the write because SetField uses its JSON type to explain a
        // refusal.
        before = a.get();
        ok = a.set(value);
    }
};

// Returns the first component whose TypeName equals `type` exactly, so a second one of the same
// type on the object can't be reached this way.
Component* FindComponent(Object* o, const std::string& type) {
    for (auto& c : o->components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}
}  // namespace

Json DumpFields(Component& c) {
    FieldCollector f;
    c.Visit(f);
    return f.fields;
}

// Fields, components and children are left out when empty, so a reader must treat a missing key as
// none.
Json DumpObject(const Object& o) {
    Json j;
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["layer"] = static_cast<int>(o.layer);
    j["active"] = o.activeSelf();
    j["position"] = JsonOf(o.position());
    Json comps = Json::array();
    for (auto& c : o.components()) {
        Json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->enabled();
        Json f = DumpFields(*c);
        if (!f.empty()) cj["fields"] = f;
        comps.push_back(cj);
    }
    if (!comps.empty()) j["components"] = comps;
    Json ch = Json::array();
    for (auto* c : o.children()) ch.push_back(DumpObject(*c));
    if (!ch.empty()) j["children"] = ch;
    return j;
}

Json DumpWorld(bool withLog) {
    Json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    j["seed"] = Random::CurrentSeed();
    Json scenes = Json::array();
    for (auto* s : Scenes::Loaded()) {
        Json sj;
        sj["name"] = s->name;
        sj["game"] = s->game;
        sj["active"] = s == Scenes::Active();
        Json objs = Json::array();
        for (auto* o : s->GetRootGameObjects()) objs.push_back(DumpObject(*o));
        sj["objects"] = objs;
        scenes.push_back(sj);
    }
    j["scenes"] = scenes;
    // Starts as an object so that a store without keys still gives an object instead of null.
    Json settings = Json::object();
    for (auto& [k, v] : Settings().All()) settings[k] = v;
    j["settings"] = settings;
    Json audio = Json::array();
    for (auto& p : Audio::PlayedLog()) audio.push_back({{"clip", p.clip}, {"object", p.object}, {"frame", p.frame}});
    j["audio"] = audio;
    if (withLog) j["log"] = LogLines();
    return j;
}

// Splits at the first slash: "Canvas/Panel/Button" looks for a root named "Canvas" and passes
// "Panel/Button" to its Find.
Object* FindByPath(const std::string& path) {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (auto* s : Scenes::Loaded())
        for (auto* r : s->GetRootGameObjects())
            if (r->name == first) {
                if (rest.empty()) return r;
                // When this root lacks the rest of the path, the search goes on, since another
                // root or scene may use the same name.
                if (auto* f = r->Find(rest)) return f;
            }
    return nullptr;
}

std::string SetField(const std::string& path, const std::string& type, const std::string& field, const Json& value) {
    Object* o = FindByPath(path);
    if (!o) return "no object " + path;
    Component* c = FindComponent(o, type);
    if (!c) return "no component " + type + " on " + path;
    FieldSetter s(field, value);
    c->Visit(s);
    if (!s.found) return "unknown field " + type + "." + field;
    // The field exists but refused the value. The message is chosen by what the field held before:
    // 2.5 for a whole-number field reports the range or whole-number problem, while "abc" passes
    // both number checks and gets "expects a number".
    if (!s.ok) {
        std::string what = "field " + type + "." + field;
        if (s.before.is_number_integer() && value.is_number())
            return what + ": " + JsonText(value) + " is out of range or not a whole number";
        if (s.before.is_number_float() && value.is_number()) return what + ": " + JsonText(value) + " is out of range";
        const char* kind = s.before.is_boolean()  ? "true or false"
                           : s.before.is_number() ? "a number"
                           : s.before.is_string() ? "a string"
                           : s.before.is_array()  ? "a list"
                                                  : nullptr;
        if (kind) return what + " cannot take " + JsonText(value) + " (expects " + kind + ")";
        return what + " cannot take " + JsonText(value);
    }
    return "";
}

std::string CallOperation(const std::string& path, const std::string& type, const std::string& op) {
    Object* o = FindByPath(path);
    if (!o) return "no object " + path;
    Component* c = FindComponent(o, type);
    if (!c) return "no component " + type + " on " + path;
    // An empty result means that the component has no operation of this name; calling it unchecked
    // would throw.
    auto fn = FindOperation(*c, op);
    if (!fn) return "unknown operation " + type + "." + op;
    fn();
    return "";
}

}  // namespace engine

#pragma once
// Templates: stored object descriptions cloned into the scene. A template is a
// build function that fills a fresh root object (components, fields, children);
// every clone gets its own objects and behaviours. The clone is named after the
// template followed by "(Clone)".
#include <functional>
#include <memory>
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

class Template {
 public:
    using Build = std::function<void(Object& root)>;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    // Builds a clone at `pos`/`rot` (world), under `parent` when given, in the
    // active scene otherwise. Awake runs for the clone's behaviours after the
    // build function and the placement are done; Start before their first frame.
    Object* Instantiate(Vec3 pos, Quat rot = {}, Object* parent = nullptr) const;
    // Clone placed at the template's own local values under `parent`.
    Object* Instantiate(Object* parent = nullptr) const;

 private:
    std::string name_;
    Build build_;
};

using TemplateRef = std::shared_ptr<const Template>;
inline TemplateRef MakeTemplate(std::string name, Template::Build build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}
inline Json JsonOf(const TemplateRef& t) { return t ? Json(t->name()) : Json(nullptr); }

// Shorthand used by behaviours: Instantiate(figPref, pos, rot).
inline Object* Instantiate(const TemplateRef& t, Vec3 pos, Quat rot = {}, Object* parent = nullptr) {
    return t ? t->Instantiate(pos, rot, parent) : nullptr;
}
inline Object* Instantiate(const TemplateRef& t, Object* parent) { return t ? t->Instantiate(parent) : nullptr; }

}  // namespace engine

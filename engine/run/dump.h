#pragma once
// The state dump: the frame, the time, the loaded scenes with every object
// (name, tag, layer, active, world position, children) and every component's
// fields, the settings store's keys and the log lines, as JSON.
#include <string>
#include "engine/core/inspect.h"

namespace engine {

Json DumpWorld(bool withLog = true);
Json DumpObject(const class Object& o);
Json DumpFields(class Component& c);

// Sets `field` of component `type` on the object at `path` ("Root/Child") to
// `value`. Returns an empty string on success, else what went wrong.
std::string SetField(const std::string& path, const std::string& type, const std::string& field, const Json& value);
// Calls operation `op` of behaviour `type` on the object at `path`.
std::string CallOperation(const std::string& path, const std::string& type, const std::string& op);
// The object at "Root/Child/..." in the loaded scenes (first match), or none.
class Object* FindByPath(const std::string& path);

}  // namespace engine

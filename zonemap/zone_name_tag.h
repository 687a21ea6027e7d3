#pragma once
// A zone's name written on the map. Region names show while nothing is open;
// the names of the places inside a zone show while that zone is the open one.
// While a picture is shown over the map, none shows.
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"

namespace zonemap {

class ManagerMap;
class ZoneMap;

class ZoneNameTag : public engine::Behaviour {
 public:
    engine::Ref<ZoneMap> zone;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<ManagerMap> manager;

    void Start() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(zone);
        FIELD(label);
    }
};

}  // namespace zonemap

#pragma once
// The one-line hints: what a tap does next, in the header and, while nothing
// is open, in the empty description panel.
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"

namespace zonemap {

class ManagerMap;

class MapHint : public engine::Behaviour {
 public:
    engine::Ref<ManagerMap> manager;
    engine::Ref<engine::TextLabel> hint;
    engine::Ref<engine::TextLabel> idle;

    void LateUpdate() override;
    void Visit(engine::Inspector& v) override { FIELD(manager); FIELD(hint); FIELD(idle); }
};

}  // namespace zonemap

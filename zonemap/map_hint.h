#pragma once
// The one-line hints: what a tap does next, in the header and, while nothing
// is open, in the empty description panel. When no zone could read its
// description file, the panel says so instead.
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

    bool filesMissing = false;  // every zone that looked for its file failed to read it

    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(manager);
        FIELD(hint);
        FIELD(idle);
        FIELD(filesMissing);
    }

    static constexpr const char* kMissingHint = "The map could not be loaded";
    static constexpr const char* kMissingText =
        "The island's descriptions were not found.\nThe game's assets folder (assets/zonemap) is missing or "
        "unreadable.";

 private:
    bool checked_ = false;
    void CheckFiles();
};

}  // namespace zonemap

#pragma once
// The sign that the hub's list goes on: a fade over its bottom edge and a
// "More games" tab, shown while cards lie below the view.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace hub {

class ScrollHint : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> view;     // the scroll view
    engine::Ref<engine::Object> content;  // its content
    engine::Ref<engine::Object> hint;     // the fade and the tab
    bool moreBelow = false;
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void Visit(engine::Inspector& v) override {
        FIELD(view);
        FIELD(content);
        FIELD(hint);
        FIELD(moreBelow);
        OP(ScrollOn);
    }
    void Refresh();
    // The "More games" tab: scrolls the list on by most of a view, to the next cards.
    void ScrollOn();
};

}  // namespace hub

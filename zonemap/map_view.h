#pragma once
// Frames the island between the header and the description panel on any
// screen: the perspective camera's field of view and height are chosen so the
// map area fits the free band of the screen, and the focus point is moved to
// the middle of that band, so an open zone is never hidden by the panel.
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace zonemap {

class MapView : public engine::Behaviour {
 public:
    engine::Vec2 mapCentre{0, 2};        // on the regions' plane z = 0
    engine::Vec2 mapHalf{4.8f, 4.8f};    // half the area to keep in view
    engine::Ref<engine::UIRect> header;  // the map starts under its lower edge
    engine::Ref<engine::UIRect> panel;   // and ends over its upper edge
    engine::Ref<engine::Object> focus;   // kept at the middle of the band
    float focusZ = -2;

    void Start() override { Frame(); }
    void LateUpdate() override { Frame(); }
    void Visit(engine::Inspector& v) override {
        FIELD(mapCentre);
        FIELD(mapHalf);
        FIELD(header);
        FIELD(panel);
        FIELD(focus);
    }

 private:
    void Frame();
};

}  // namespace zonemap

#pragma once
// A waiting piece drawn small in its tray slot: while the piece waits its
// full-size squares are hidden and the tray drawing shows; picked up, the
// squares show again at full size under the finger. The squares themselves
// never move or scale for it, so a drop reads them as they are.
#include "arcade/blocks/figure_tet.h"
#include "engine/core/object.h"

namespace blocks {

class TrayView : public engine::Behaviour {
 public:
    engine::Ref<FigureTet> figure;
    engine::Ref<engine::Object> view;  // the small drawing, a child of the piece

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(figure);
        FIELD(view);
    }
    // True while the piece waits in the tray (not held, not placed).
    bool Waiting() const;
};

}  // namespace blocks

#pragma once
// Sizes the description panel to its text: while a zone is open, as tall as
// the title row, the zone's description at the panel's width and the row of
// picture buttons need; while none is, as tall as the idle text. The map is
// framed above `band`, an invisible strip as tall as the tallest of these
// for any zone, so the map stays put while the panel grows and shrinks and
// an open zone never lies under the panel. The Back control's row follows
// the panel's top edge.
#include <string>
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace zonemap {

class ManagerMap;

class PanelFit : public engine::Behaviour {
 public:
    engine::Ref<engine::UIRect> panel;
    engine::Ref<engine::UIRect> band;        // the map is framed above it
    engine::Ref<ManagerMap> manager;         // read for the zone now open
    engine::Ref<engine::TextLabel> text;     // the zone's description, under the title row
    engine::Ref<engine::TextLabel> idle;     // the text shown while nothing is open
    engine::Ref<engine::UIRect> backRow;     // holds the Back control, beside the title
    float foot = 10;                         // the panel's lower edge above the screen's
    float textTop = 78;                      // the description's top below the panel's
    float buttonsBand = 106;                 // the picture buttons' row and a gap, above the lower edge
    float textInset = 24, idleInset = 30;    // the labels' side margins
    float idlePad = 36;                      // above and below the idle text

    void Start() override { Fit(true); }
    void LateUpdate() override { Fit(false); }

    // Heights at a panel width (reference pixels) for a zone's description
    // and for the idle text; 0 when there is no text or it cannot be measured.
    float OpenHeight(const std::string& description, float width) const;
    float IdleHeight(float width) const;

 private:
    void Fit(bool snap);
    float shown_ = 0;
    float tallest_ = 0, measuredWidth_ = -1;
    int settling_ = 3;
    std::string measuredIdle_;
};

}  // namespace zonemap

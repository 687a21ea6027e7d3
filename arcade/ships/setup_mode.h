#pragma once
// A setup panel's two faces: the preset cards (the first thing a player
// sees) and, behind "CUSTOM", the sliders of every band. Picking a preset
// moves the sliders; the panel's ACCEPT confirms whatever they show.
#include <vector>
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace ships {

class SetupMode : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> presetsView;               // the preset cards and the CUSTOM choice
    std::vector<engine::Ref<engine::Object>> customView;   // the band cards and the back-to-presets control
    std::vector<engine::Ref<engine::Object>> presetCards;  // one per preset, in order
    std::vector<engine::Ref<engine::Slider>> sliders;      // band by band: speed, shoot, forward, circle
    engine::Color accent = engine::Color::White();
    bool custom = false;  // the sliders are shown
    int chosen = -1;      // the preset last picked, -1 none

    void Start() override { Show(); }
    void Visit(engine::Inspector& v) override {
        FIELD(custom);
        FIELD(chosen);
        OP(ShowCustom);
        OP(ShowPresets);
        static const char* const kPicks[] = {"Pick0", "Pick1", "Pick2", "Pick3"};
        for (int i = 0; i < 4; ++i) v.Op(kPicks[i], [this, i] { Pick(i); });
    }
    void ShowCustom();
    void ShowPresets();
    // Sets every slider to preset `i` (through the sliders, as a hand would) and marks its card.
    void Pick(int i);

 private:
    void Show();
};

}  // namespace ships

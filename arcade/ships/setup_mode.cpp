/*
 * Switches a setup panel between its preset cards and its sliders, and turns a picked preset into
 * slider moves. ShowCustom and ShowPresets set the flag that Show applies to both faces. Pick
 * leaves the face as it is and stores no program itself: the sliders' own listeners do that.
 */
#include "arcade/ships/setup_mode.h"
#include "arcade/ships/presets.h"

namespace ships {

using namespace engine;

void SetupMode::ShowCustom() {
    custom = true;
    Show();
}

void SetupMode::ShowPresets() {
    custom = false;
    Show();
}

void SetupMode::Show() {
    if (Object* p = presetsView.get()) p->SetActive(!custom);
    for (const Ref<Object>& o : customView)
        if (o) o->SetActive(custom);
}

void SetupMode::Pick(int i) {
    const std::vector<Preset>& all = Presets();
    // An index without a preset changes nothing, not even the present choice.
    if (i < 0 || i >= static_cast<int>(all.size())) return;
    chosen = i;
    for (size_t band = 0; band < all[i].bands.size(); ++band) {
        const BandSteps& s = all[i].bands[band];
        const int steps[] = {s.speed, s.shoot, s.forward, s.circle};
        for (size_t row = 0; row < 4; ++row) {
            // The sliders lie band by band, four to a band: the far band's shoot is 2 * 4 + 1 = 9.
            size_t k = band * 4 + row;
            if (k < sliders.size() && sliders[k]) sliders[k]->SetValue(static_cast<float>(steps[row]));
        }
    }
    for (size_t c = 0; c < presetCards.size(); ++c) {
        Object* card = presetCards[c].get();
        if (!card) continue;
        bool on = static_cast<int>(c) == chosen;
        if (auto* img = card->GetComponent<Image>()) {
            img->outlineColor = on ? accent : accent.WithAlpha(0.25f);
            img->color = on ? Color::Hex(0x22305a) : Color::Hex(0x18213d);
        }
        if (Object* mark = card->Find("Chosen")) mark->SetActive(on);
    }
}

}  // namespace ships

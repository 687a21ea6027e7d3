/*
 * Holds the table of ready-made programs that the preset cards show and SetupMode::Pick copies to
 * the sliders. An entry's position is its card's index, so the order matters.
 */
#include "arcade/ships/presets.h"

namespace ships {

// The table is built on the first call and shared afterwards, so references into it stay valid.
const std::vector<Preset>& Presets() {
    // Steps per band: {speed, shoot, forward, circle}.
    static const std::vector<Preset> presets = {
        {"HUNTER",
         "Closes in fast,\nleads its shots",
         PresetPicture::Hunter,
         {{{1, 3, -1, 0}, {1, 2, 1, 1}, {2, 2, 1, 0}}}},
        {"CIRCLER",
         "Orbits the enemy,\nfiring all the way",
         PresetPicture::Circler,
         {{{2, 3, -1, 1}, {2, 2, 0, 1}, {2, 1, 1, 0}}}},
        {"SNIPER",
         "Keeps its distance,\naims far ahead",
         PresetPicture::Sniper,
         {{{2, 1, -1, 1}, {2, 2, -1, 0}, {1, 3, 0, -1}}}},
        {"BRAWLER",
         "Charges straight in,\nfires up close",
         PresetPicture::Brawler,
         {{{2, 3, 1, 1}, {2, 1, 1, 0}, {2, -1, 1, 0}}}},
    };
    return presets;
}

}  // namespace ships

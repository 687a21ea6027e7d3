#pragma once
// Ready-made ship programs for the setup screen: a name, a line on how the
// ship fights, and the slider steps for each distance band (close, middle,
// far). Choosing one moves the sliders, so it programs the ship exactly as
// setting those sliders by hand would.
#include <array>
#include <vector>

namespace ships {

// The four slider steps of one band: speed 0..2, shoot -1..3, forward -1..1, circle -1..1.
struct BandSteps {
    int speed = 0, shoot = -1, forward = 0, circle = 0;
};

enum class PresetPicture { Hunter, Circler, Sniper, Brawler };

struct Preset {
    const char* name;
    const char* blurb;  // two short lines
    PresetPicture picture;
    std::array<BandSteps, 3> bands;  // close, middle, far
};

const std::vector<Preset>& Presets();

}  // namespace ships

#include "levels/load_ob_m3.h"
#include "engine/core/sequence.h"

namespace puzzle {

void LoadObM3::Start() { StartSequence(Cre()); }

void LoadObM3::Update() {
    // The editor's request to see the clone in place.
    if (genNow) {
        genNow = false;
        CreNow();
    }
}

void LoadObM3::CreNow() { ngo = engine::Instantiate(pref, gameObject()->position(), gameObject()->rotation()); }

engine::Seq LoadObM3::Cre() {
    co_await engine::WaitSeconds(wait);
    CreNow();
}

}  // namespace puzzle

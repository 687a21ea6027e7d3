/*
 * Hands the request to the scene's SoundMasterM3; without one, nothing plays.
 */
#include "levels/sound_play_m3.h"
#include "levels/sound_master_m3.h"

namespace puzzle {

void SoundPlayM3::Start() {
    if (auto* master = engine::FindObjectOfType<SoundMasterM3>()) master->PlayOrNot(this);
}

}  // namespace puzzle

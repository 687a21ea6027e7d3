/*
 * Keeps the hint choice in the settings store; a toggle holds no copy and reads it at each Show.
 */
#include "levels/hint_setting.h"
#include "engine/core/settings.h"

namespace puzzle {

bool HintsOn() { return engine::Settings().GetInt(kHintsKey, 1) != 0; }

void SetHintsOn(bool on) { engine::Settings().SetInt(kHintsKey, on ? 1 : 0); }

void HintToggle::Flip() {
    SetHintsOn(!HintsOn());
    Show();
}

void HintToggle::Show() {
    if (icon) icon->sprite = HintsOn() ? onSprite : offSprite;
}

}  // namespace puzzle

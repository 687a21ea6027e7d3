#include "levels/menu_m3.h"

namespace puzzle {

bool MenuM3::sound = true;
bool MenuM3::music = true;

}  // namespace puzzle

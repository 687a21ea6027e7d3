/*
 * Builds a world sprite with two child labels, returning the value label for updates.
 */
#include "engine/kit/stat_card.h"

namespace engine::kit {

TextLabel* StatCard(Object* parent, const StatCardDef& d) {
    Object* card = Sprite(parent, d.face)->gameObject();
    Label(card, d.caption);
    return Label(card, d.value);
}

}  // namespace engine::kit

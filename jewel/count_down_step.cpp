/*
 * On waking, a step disables the text label of every other step in the world's list that isn't
 * pending destruction.
 */
#include "jewel/count_down_step.h"
#include "engine/core/world.h"
#include "engine/render/text.h"

namespace jewel {

using namespace engine;

void CountDownStep::Awake() {
    for (auto& o : World::Get().objects()) {
        if (o.get() == gameObject() || o->destroyPending() || !o->GetComponent<CountDownStep>()) continue;
        if (auto* t = o->GetComponent<TextLabel>()) t->SetEnabled(false);
    }
}

}  // namespace jewel

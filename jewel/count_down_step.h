#pragma once
// One text of the countdown ("3", "2", "1", "Go!"): each grows and fades for
// longer than the next one waits, so when a newer one starts the older ones
// stop drawing and the texts never lie over each other. Only a look: the
// texts, their tweens and their lifetimes are left as they are.
#include "engine/core/object.h"

namespace jewel {

class CountDownStep : public engine::Behaviour {
 public:
    void Awake() override;
};

}  // namespace jewel

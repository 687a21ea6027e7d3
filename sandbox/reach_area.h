#pragma once
// The character's reach: a trigger sphere on a child of the character that
// tells the character which items come near and leave.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class PlayerController;

class ReachArea : public engine::Behaviour {
 public:
    engine::Ref<PlayerController> Player;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Visit(engine::Inspector& v) override { FIELD(Player); }
};

}  // namespace sandbox

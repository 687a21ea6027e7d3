#pragma once
// Shown when the character dies: a dimmed screen with a message and a
// button that starts the world again.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class PlayerController;

class DeathPanel : public engine::Behaviour {
 public:
    engine::Ref<PlayerController> Player;
    engine::Ref<engine::Object> Panel;

    void Restart();
    void Start() override;
    void Visit(engine::Inspector& v) override {
        FIELD(Panel);
        OP(Restart);
    }
};

}  // namespace sandbox

#pragma once
// The one scene-wide holder of the character, through which consumable items
// reach it. It survives scene changes; a second holder destroys itself.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace sandbox {

class PlayerController;

class GameManager : public engine::Behaviour {
 public:
    static engine::Ref<GameManager> Instance;
    static GameManager* Get() { return Instance.get(); }
    engine::Ref<PlayerController> Player;

    void Awake() override;
    void Visit(engine::Inspector& v) override { FIELD(Player); }
};

}  // namespace sandbox

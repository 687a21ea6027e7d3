#pragma once
// The duel's top bar: for each ship the hits it has taken and the distance
// band its program is using, and a control that starts a new duel.
#include "arcade/ships/ships_ai.h"
#include "engine/core/inspect.h"
#include "engine/render/text.h"

namespace ships {

class DuelHud : public engine::Behaviour {
 public:
    engine::Ref<ShipsAI> ai1, ai2;
    engine::Ref<engine::TextLabel> status1, status2;
    int hitsToLose = 0;  // > 0: shown beside the hits taken

    void Update() override;
    // Reloads the scene: back to the setup screen for player 1.
    void NewDuel();
    void Visit(engine::Inspector& v) override {
        FIELD(ai1);
        FIELD(ai2);
        FIELD(status1);
        FIELD(status2);
        OP(NewDuel);
    }

 private:
    std::string Status(const ShipsAI* ai) const;
};

}  // namespace ships

#pragma once
// The setup screen: player 1 programs their ship, then player 2, then the duel
// runs. Each player sets, for each distance band, a speed, a shoot value, a
// forward and a right value; Accept confirms them into that player's controller.
#include "arcade/ships/ships_ai.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
}

namespace ships {

class GameStart : public engine::Behaviour {
 public:
    int act = 0;  // 0 programming player 1, 1 player 2, 2 or more the duel
    engine::Ref<ShipsAI> playerAI1, playerAI2;
    engine::Ref<engine::Object> plUI1, plUI2;                  // the two setup panels
    engine::Ref<engine::Object> field;                         // the duel field with both ships
    int distNow = 0;                                           // band being edited: 0 close, 1 middle, other far
    int playerNow = 1;                                         // player being programmed
    int speedLow = 0, shootLow = 0, fwdLow = 0, rightLow = 0;  // close band
    int speedMiddle = 0, shootMiddle = 0, fwdMiddle = 0, rightMiddle = 0;  // middle band
    int speedHigh = 0, shootHigh = 0, fwdHigh = 0, rightHigh = 0;          // far band

    void SetDist(int nd) { distNow = nd; }
    void SetPlayer(int np) { playerNow = np; }
    // Store the slider's value, cut toward zero, into the band distNow.
    void SetSpeed(const engine::Slider* slider);
    void SetShoot(const engine::Slider* slider);
    void SetFwd(const engine::Slider* slider);
    void SetRight(const engine::Slider* slider);
    // Confirms the current player's values and moves to the next step.
    void Accept();

    void Start() override { RunStep(); }
    void Visit(engine::Inspector& v) override;

 private:
    enum class Value { Speed, Shoot, Fwd, Right };
    int& Slot(Value which);
    void Store(Value which, const engine::Slider* slider);
    void RunStep();
    void ResetValues();
    void Confirm();
};

}  // namespace ships

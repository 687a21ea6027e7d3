/*
 * Walks the setup from player 1 to player 2 to the duel, reusing one set of edited values for both
 * players. A slider's value goes through Store into the field picked by distNow. Accept first
 * confirms the values to the controller of playerNow and only then runs the next step, because
 * that step may switch playerNow and reset the values.
 */
#include "arcade/ships/game_start.h"
#include <cmath>
#include "engine/ui/ui.h"

namespace ships {

using namespace engine;

void GameStart::Visit(Inspector& v) {
    FIELD(act);
    FIELD(playerAI1);
    FIELD(playerAI2);
    FIELD(plUI1);
    FIELD(plUI2);
    FIELD(field);
    FIELD(distNow);
    FIELD(playerNow);
    FIELD(speedLow);
    FIELD(shootLow);
    FIELD(fwdLow);
    FIELD(rightLow);
    FIELD(speedMiddle);
    FIELD(shootMiddle);
    FIELD(fwdMiddle);
    FIELD(rightMiddle);
    FIELD(speedHigh);
    FIELD(shootHigh);
    FIELD(fwdHigh);
    FIELD(rightHigh);
    OP(Accept);
}

// Returns the field itself by reference, so that Store's assignment lands in the band being
// edited.
int& GameStart::Slot(Value which) {
    switch (distNow) {
        case 0:
            switch (which) {
                case Value::Speed: return speedLow;
                case Value::Shoot: return shootLow;
                case Value::Fwd: return fwdLow;
                default: return rightLow;
            }
        case 1:
            switch (which) {
                case Value::Speed: return speedMiddle;
                case Value::Shoot: return shootMiddle;
                case Value::Fwd: return fwdMiddle;
                default: return rightMiddle;
            }
        default:
            switch (which) {
                case Value::Speed: return speedHigh;
                case Value::Shoot: return shootHigh;
                case Value::Fwd: return fwdHigh;
                default: return rightHigh;
            }
    }
}

void GameStart::Store(Value which, const Slider* slider) {
    if (!slider) return;
    float v = slider->value();
    // Converting NaN or infinity to int is undefined, so those become 0; otherwise 1.9 gives 1 and
    // -0.7 gives 0.
    Slot(which) = std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0;
}

void GameStart::SetSpeed(const Slider* s) { Store(Value::Speed, s); }
void GameStart::SetShoot(const Slider* s) { Store(Value::Shoot, s); }
void GameStart::SetFwd(const Slider* s) { Store(Value::Fwd, s); }
void GameStart::SetRight(const Slider* s) { Store(Value::Right, s); }

void GameStart::Accept() {
    Confirm();
    ++act;
    RunStep();
}

void GameStart::RunStep() {
    auto show = [](const Ref<Object>& o, bool on) {
        if (Object* x = o.get()) x->SetActive(on);
    };
    if (act <= 0) {
        show(plUI1, true);
        show(plUI2, false);
        show(field, false);
        playerNow = 1;
        ResetValues();
        // Hands over the reset values at once, so the controller holds valid records before the
        // player accepts.
        Confirm();
    } else if (act == 1) {
        show(plUI1, false);
        show(plUI2, true);
        show(field, false);
        playerNow = 2;
        ResetValues();
        Confirm();
    } else {
        show(plUI1, false);
        show(plUI2, false);
        show(field, true);
    }
}

void GameStart::ResetValues() {
    speedLow = fwdLow = rightLow = 0;
    speedMiddle = fwdMiddle = rightMiddle = 0;
    speedHigh = fwdHigh = rightHigh = 0;
    // A shoot value of -1 means hold fire, while 0 is already a shooting choice, so these cannot
    // be cleared with the rest.
    shootLow = shootMiddle = shootHigh = -1;
}

void GameStart::Confirm() {
    ShipsAI* ai = (playerNow == 1 ? playerAI1 : playerAI2).get();
    if (!ai) return;
    // The arguments go shoot, speed, forward, right; as all are ints, a swapped pair would still
    // compile.
    ai->behClose = ShipBeh(shootLow, speedLow, fwdLow, rightLow);
    ai->behMid = ShipBeh(shootMiddle, speedMiddle, fwdMiddle, rightMiddle);
    ai->behFar = ShipBeh(shootHigh, speedHigh, fwdHigh, rightHigh);
}

}  // namespace ships

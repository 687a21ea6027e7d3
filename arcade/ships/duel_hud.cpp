/*
 * Rewrites both ships' status labels every frame from the live ships and controllers, so nothing
 * has to tell the bar about a hit. An unset label is skipped, and a missing controller or ship
 * gives empty text.
 */
#include "arcade/ships/duel_hud.h"
#include <fmt/format.h>
#include "arcade/ships/ships_body.h"
#include "engine/core/scene.h"

namespace ships {

using namespace engine;

std::string DuelHud::Status(const ShipsAI* ai) const {
    const ShipsBody* me = ai ? ai->ships.get() : nullptr;
    const ShipsBody* en = ai ? ai->enemy.get() : nullptr;
    if (!me || !en) return "";
    float d = (en->gameObject()->position().xy() - me->gameObject()->position().xy()).Length();
    // Both tests are strict, so a distance exactly equal to distFar or distClose reads as middle.
    const char* band = d > ai->distFar ? "far" : d < ai->distClose ? "close" : "middle";
    if (hitsToLose > 0)
        return fmt::format("hits <b>{0}</b> / {1}\n<color=#8f9bc4>enemy {2}</color>", me->hits, hitsToLose, band);
    return fmt::format("hits taken <b>{0}</b>\n<color=#8f9bc4>enemy {1}</color>", me->hits, band);
}

void DuelHud::Update() {
    if (TextLabel* t = status1.get()) t->text = Status(ai1.get());
    if (TextLabel* t = status2.get()) t->text = Status(ai2.get());
}

void DuelHud::NewDuel() { Scenes::ReloadActive(); }

}  // namespace ships

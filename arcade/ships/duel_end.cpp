/*
 * Times a duel and decides it. Each frame Update adds to the elapsed time, refreshes the clock,
 * and tests both ships' hits and then the time against their limits. End sets over, which makes
 * Update return early from then on; it freezes the ships, clears the bullets, offers a win to the
 * stored best and fills the card.
 */
#include "arcade/ships/duel_end.h"
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include "arcade/ships/bullet_ship.h"
#include "engine/core/time.h"

namespace ships {

using namespace engine;

void DuelEnd::Start() {
    best_.Load();
    ShowClock();
}

void DuelEnd::ShowClock() {
    if (!clockTxt) return;
    // Rounded up, so 0:00 shows only when no time is left: 89.2 s left becomes 90 and reads 1:30.
    int left = static_cast<int>(std::ceil(std::max(0.0f, timeLimit - elapsed)));
    clockTxt->text = fmt::format("{0}:{1:02}", left / 60, left % 60);
}

void DuelEnd::Update() {
    ShipsBody* a = ship1.get();
    ShipsBody* b = ship2.get();
    if (over || !a || !b) return;
    elapsed += Time::deltaTime();
    ShowClock();
    // Hits are tested before the time, so a deciding hit in the very frame the time runs out still
    // counts as a knockout.
    bool out1 = a->hits >= hitsToLose, out2 = b->hits >= hitsToLose;
    if (out1 || out2) {
        // Both out in one frame: the one with more hits loses, equal is a draw.
        End(out1 && out2 ? (a->hits == b->hits ? 0 : a->hits < b->hits ? 1 : 2) : out2 ? 1 : 2, true);
    } else if (elapsed >= timeLimit) {
        End(a->hits == b->hits ? 0 : a->hits < b->hits ? 1 : 2, false);
    }
}

void DuelEnd::End(int who, bool knockout) {
    over = true;
    winner = who;
    // The duel stops where it stands: no more moves, no shots left in the air.
    for (ShipsBody* s : {ship1.get(), ship2.get()}) {
        s->SetEnabled(false);
        s->shooting = false;  // a pending shot ends its wait without firing
        if (Object* cross = s->crossVis.get()) cross->SetActive(false);
        if (auto* ai = s->GetComponent<ShipsAI>()) ai->SetEnabled(false);
    }
    for (BulletShip* bl : FindObjectsOfType<BulletShip>()) Destroy(bl->gameObject());
    int seconds = static_cast<int>(std::ceil(elapsed));
    if (who != 0) best_.Offer(seconds);
    // The result is already set and stored here, so a duel without a card still ends.
    if (!endCard) return;
    int h1 = ship1->hits, h2 = ship2->hits;
    std::string detail;
    if (who == 0) detail = fmt::format("Time's up with {0} hits each.", h1);
    else if (knockout) detail = fmt::format("Ship {0} took {1} hits and is out.", who == 1 ? 2 : 1, who == 1 ? h2 : h1);
    else
        detail =
            fmt::format("Time's up: ship {0} took fewer hits,\n{1} to {2}.", who, std::min(h1, h2), std::max(h1, h2));
    endCard->Show({.title = who == 0 ? "A DRAW" : fmt::format("SHIP {0} WINS", who),
                   .detail = detail,
                   .score = fmt::format("{0} s", seconds),
                   .best = best_.has() ? fmt::format("{0} s", best_.value()) : "-",
                   .newBest = best_.beaten()});
}

}  // namespace ships

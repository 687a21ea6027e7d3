/*
 * Runs one world group: its star rating, its slide across the screen and the timed showing or
 * hiding of its level buttons. A tap starts a sequence that first closes the other open worlds,
 * then opens this one; a tap on the open world closes it. Worlds reach each other through the
 * `worlds` lists filled in Start, while Update carries out the moves the sequences request.
 * `starting_` and `act` mark a run in progress, and `op` changes only when the run ends.
 */
#include "levels/world_select_m3.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "levels/leve_selectl_manager.h"
#include "levels/level_start.h"

namespace puzzle {

using engine::Vec3;

// Closing steps down from at most index 25: 30 buttons give 25, 10 give 9, and none give 0.
int WorldSelectM3::CloseStart(int n) { return std::clamp(n - 1, 0, 25); }

namespace {
// The active world groups of the loaded scenes. World groups are root objects
// (cloned without a parent), so the roots are enough: a search of every
// component would walk all the level buttons too.
std::vector<WorldSelectM3*> PresentWorlds() {
    std::vector<WorldSelectM3*> out;
    for (engine::Scene* s : engine::Scenes::Loaded())
        for (engine::Object* o : s->GetRootGameObjects())
            if (auto* w = o->GetComponent<WorldSelectM3>(); w && w->isActiveAndEnabled()) out.push_back(w);
    return out;
}
}  // namespace

void WorldSelectM3::Start() {
    if (levels.empty()) {
        kstars = 0;
    } else {
        int sum = 0;  // at most 3 a button, so it cannot overflow
        for (auto& b : levels)
            if (b) sum += LeveSelectlManager::StoredStars(b->numLvl);
        const int n = static_cast<int>(levels.size());
        // The average per button, rounded up, so a single star anywhere lights the first mark: 4
        // stars over 3 buttons give 2. The empty case is handled above because it would divide by
        // zero.
        kstars = static_cast<int>(std::ceil(static_cast<float>(sum) / static_cast<float>(n)));
        engine::Logf("{0} : {1} / {2} = {3}", gameObject()->name, sum, n, kstars);
    }
    kStarsAct();

    std::vector<WorldSelectM3*> present = PresentWorlds();
    for (WorldSelectM3* w : present) worlds.push_back(w);
    // Registration runs both ways so that worlds started earlier learn of this one. A list can
    // therefore hold this world itself and repeats, which the loops over it must tolerate.
    for (WorldSelectM3* w : present)
        if (w != this) w->worlds.push_back(this);

    startPos = gameObject()->position();
    if (!manager) manager = LeveSelectlManager::Find();
}

void WorldSelectM3::Update() {
    if (!move) return;
    Vec3 at = gameObject()->position();
    Vec3 d = goalMove - at;
    float dist = d.Length();
    float step = speedMove * engine::Time::deltaTime();
    // Landing when the goal is within one step prevents overshoot and also keeps a zero distance
    // out of the division.
    at = dist <= step ? goalMove : at + d * (step / dist);
    if ((goalMove - at).Length() < 0.1f) {
        at = goalMove;
        move = false;
    }
    gameObject()->SetPosition(at);
}

void WorldSelectM3::kStarsAct() {
    for (int i = 0; i < 3; ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->SetActive(kstars > i);
}

void WorldSelectM3::MovePosition(bool bl) {
    // Measured from the home position, not the current one, so repeated calls do not add up: with
    // offectPos 5, a world at x 0 goes to x -5.
    goalMove = bl ? startPos : startPos + Vec3{-1, 0, 0} * offectPos;
    move = true;
}

void WorldSelectM3::MovePosition(Vec3 ng) {
    goalMove = ng;
    move = true;
}

void WorldSelectM3::Click() {
    if (manager) manager->PlayClip();
    if (busy()) return;
    // While another world runs (opening, closing, or waiting to open), a tap
    // on a closed world would open a second one: only one world is ever open.
    if (!op)
        for (auto& w : worlds)
            if (w && w.get() != this && w->busy()) return;
    starting_ = true;
    if (op) {
        StartSequence(OpenCloseStart(false, openWait, CloseStart(static_cast<int>(levels.size()))));
        return;
    }
    if (manager) manager->worldNow = this;
    StartSequence(CloseAll());
}

void WorldSelectM3::OpenOrCloseReal(bool bl) {
    // A run under way ends where it heads; a second run beside it would leave
    // buttons shown on a closed world.
    if (busy()) return;
    starting_ = true;
    if (bl) StartSequence(CloseAll());
    else StartSequence(OpenCloseStart(false, openWait, CloseStart(static_cast<int>(levels.size()))));
}

void WorldSelectM3::OpenOrClose(bool bl) {
    if (busy() || op == bl) return;
    starting_ = true;
    if (bl) StartSequence(OpenCloseStart(true, openWait, 0));
    else StartSequence(OpenCloseStart(false, closeWait, CloseStart(static_cast<int>(levels.size()))));
}

// Repeats once a frame until a pass finds no other world open. A closing world keeps `op` true
// until its last button step and then sends every world home, so opening earlier would have its
// moves undone.
engine::Seq WorldSelectM3::CloseAll() {
    for (;;) {
        bool someOpen = false;
        for (auto& w : worlds) {
            if (!w || w.get() == this) continue;
            if (w->op) {
                someOpen = true;
                if (!w->busy()) w->OpenOrClose(false);
            }
        }
        co_await engine::EndOfFrame();
        if (!someOpen) break;
    }
    co_await OpenCloseStart(true, openWait, 0);
}

void WorldSelectM3::ShowButton(int i, bool on) {
    if (i < 0 || i >= static_cast<int>(levels.size())) return;
    if (LevelStart* b = levels[static_cast<size_t>(i)].get()) {
        if (!b->manager) b->manager = manager;  // spares every button its own search
        if (b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
    }
}

engine::Seq WorldSelectM3::OpenCloseStart(bool bl, float wait, int i) {
    starting_ = true;
    if (bl) {
        if (manager) {
            manager->SetNewWorld(this);
            manager->CamReboot();
        }
        for (auto& w : worlds)
            if (w && w.get() != this) w->MovePosition(false);
    } else {
        if (manager) manager->SetNewWorldNot();
        // Buttons past index 25 vanish at once; the stepped close handles the rest.
        for (int k = static_cast<int>(levels.size()) - 1; k >= 26; --k) ShowButton(k, false);
    }
    co_await engine::WaitSeconds(0.5f);
    co_await OpenClose(bl, wait, i);
}

engine::Seq WorldSelectM3::OpenClose(bool bl, float wait, int i) {
    const int n = static_cast<int>(levels.size());
    for (;;) {
        act = true;
        if (n > 0) {
            // Opening 30 buttons shows 0 to 25 singly, then the remainder in one step, and jumping
            // to the last index ends the loop.
            if (bl && i > 25) {
                for (int k = 25; k < n; ++k) ShowButton(k, true);
                i = n - 1;
            }
            ShowButton(i, bl);
        }
        i += bl ? 1 : -1;
        co_await engine::WaitSeconds(wait);
        // With no buttons this still ends after one wait, in either direction.
        if (i < 0 || i >= n) break;
    }
    act = false;
    starting_ = false;
    op = bl;
    if (!bl)
        for (auto& w : worlds)
            if (w) w->MovePosition(true);
}

// `starting_` is not listed, so a run still before its first button step shows `act` as false.
void WorldSelectM3::Visit(engine::Inspector& v) {
    FIELD(kstars);
    FIELD(openWait);
    FIELD(closeWait);
    FIELD(act);
    FIELD(op);
    FIELD(startPos);
    FIELD(offectPos);
    FIELD(goalMove);
    FIELD(move);
    FIELD(speedMove);
    FIELD(worlds);
    FIELD(manager);
    OP(Click);
    OP(kStarsAct);
}

}  // namespace puzzle

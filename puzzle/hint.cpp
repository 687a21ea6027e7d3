/*
 * Each frame either resets the idle timer or advances it. Once the timer reaches `wait`, the board
 * is read a single time, the best swap is chosen and its two cell positions are stored. Later
 * frames animate from those stored positions alone, until Hide clears the state and a new wait
 * begins.
 */
#include "puzzle/hint.h"
#include <cmath>
#include <vector>
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "levels/hint_setting.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

bool HintSwap(const bots::BoardView& board, bots::Swap& out) {
    std::vector<bots::Swap> legal;
    bots::LegalSwaps(board, legal);
    bots::BoardPlan plan;
    bots::Plan(board, plan);
    bool found = false;
    int best = 0;
    for (const bots::Swap& s : legal) {
        bots::SwapWorth w = bots::Evaluate(board, plan, s);
        // The first line-making swap is taken even when its value is 0 or negative; `best` counts
        // only after that.
        if (w.matched == 0 || (found && w.value <= best)) continue;
        found = true;
        best = w.value;
        out = s;
    }
    return found;
}

void BoardHint::Hide() {
    idle_ = 0;
    looked_ = false;
    if (showing_ && marker) marker->SetActive(false);
    showing_ = false;
}

void BoardHint::LateUpdate() {
    MatchGM* m = match.get();
    GlobalM* g = global.get();
    if (!m || !g || !marker) return;
    // Whatever the player does, or the board does, starts the wait again.
    bool touched = engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0);
    bool canMove = m->control && !g->pause && g->moves > 0 && !m->moverArmed() && !m->deliteArmed();
    // `moves_` starts at -1, so the first frame that gets here takes this branch and records the
    // real count.
    if (touched || !canMove || g->moves != moves_ || !HintsOn()) {
        moves_ = g->moves;
        Hide();
        return;
    }
    idle_ += engine::Time::deltaTime();
    if (!showing_) {
        if (idle_ < wait || looked_) return;
        looked_ = true;  // one look per wait: a board with no line stays quiet
        bots::BoardView view;
        bots::ReadBoard(view);
        bots::Swap s;
        if (!HintSwap(view, s)) return;
        from_ = view.at(s.x, s.y).world;
        to_ = view.at(s.x + s.dx, s.y + s.dy).world;
        marker->SetActive(true);
        showing_ = true;
        shown_ = 0;
        // Degrees about z, zero along +x: a swap with dx -1 gives 180, one with dy 1 gives 90.
        float angle = s.dx != 0 ? (s.dx > 0 ? 0.0f : 180.0f) : (s.dy > 0 ? 90.0f : -90.0f);
        if (arrow) arrow->gameObject()->SetRotation(engine::Quat::Euler(0, 0, angle));
    }
    // A gentle pulse, faded in; the arrow leans toward the partner cell.
    shown_ += engine::Time::deltaTime();
    float fade = std::min(1.0f, shown_ / 0.4f);
    // Swings between 0 and 1 about every 1.6 seconds, so the ring's full-fade alpha runs from 0.45
    // to 0.9.
    float pulse = 0.5f + 0.5f * std::sin(shown_ * 4.0f);
    if (ring) {
        ring->gameObject()->SetPosition({from_.x, from_.y, from_.z - 0.1f});
        ring->color = ring->color.WithAlpha(fade * (0.45f + 0.45f * pulse));
        float k = 1.0f + 0.06f * pulse;
        ring->gameObject()->SetLocalScale({k, k, 1});
    }
    if (arrow) {
        // Slides from the midpoint, 0.5, to 0.58 of the way.
        engine::Vec3 mid = engine::Vec3::Lerp(from_, to_, 0.5f + 0.08f * pulse);
        arrow->gameObject()->SetPosition({mid.x, mid.y, mid.z - 0.2f});
        arrow->color = arrow->color.WithAlpha(fade * 0.95f);
    }
}

}  // namespace puzzle

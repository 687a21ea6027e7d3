/*
 * Points out a possible move when the player has been idle for a while. Update counts quiet time;
 * once it reaches the delay, Show copies the board into a plain HintBoard, has FindHintMove search
 * it and places two glows at the gems found. Any activity goes through Hide, which resets the
 * count, so the full delay has to pass again.
 */
#include "jewel/move_hint.h"
#include <cmath>
#include <map>
#include "engine/core/input.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "jewel/hint_move.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

namespace {
constexpr float kFadeIn = 0.4f, kBreath = 1.2f;

bool BoardStill(const Main& m) {
    for (auto& col : m._arrayOfShapes)
        for (auto& c : col)
            if (c && Tweens::IsTweening(c.get())) return false;
    return true;
}

// Translates the grid into small cells without object references. An empty cell keeps the default
// HintCell, so columns keep their length and indices still match the board.
HintBoard Read(const Main& m) {
    std::map<std::string, int> kinds;
    HintBoard b(m._arrayOfShapes.size());
    for (size_t x = 0; x < m._arrayOfShapes.size(); ++x)
        for (const auto& r : m._arrayOfShapes[x]) {
            HintCell c;
            const Object* o = r.get();
            if (!m.IsEmpty(o)) {
                // Each new name gets the next number: the first gets 0, the second 1. A name seen
                // before keeps its number, because emplace does not overwrite.
                c.kind = kinds.emplace(o->name, static_cast<int>(kinds.size())).first->second;
                c.joker = m.IsJoker(o);
                // Special gems are excluded, since tapping one activates it instead of just
                // selecting it.
                c.swappable = c.joker || m.SpecialKindOf(o) == thePlayingEffect::None;
            }
            b[x].push_back(c);
        }
    return b;
}
}  // namespace

// Hints are on until the setting is stored as 0.
bool HintsOn() { return Settings().GetInt(kHintsKey, 1) != 0; }

void MoveHint::Start() {
    // The glows are the object's first two children (see AddMoveHint).
    const auto& children = gameObject()->children();
    for (size_t i = 0; i < 2 && i < children.size(); ++i) {
        glows_[i] = children[i];
        glows_[i]->SetActive(false);
    }
}

// The glows must be created before any other child, because Start takes the first two. Their
// colour begins with alpha 0, so they are invisible until Update fades them in.
MoveHint* AddMoveHint(Object* board) {
    Object* o = CreateObject("MoveHint");
    for (int i = 0; i < 2; ++i)
        kit::Sprite(o, {.name = "HintGlow",
                        .pos = {0, 0, -0.5f},
                        .shape = Shape::RoundedRect,
                        .color = Color::Hex(0xfff1b8, 0),
                        .size = {0.96f, 0.96f}});
    auto* h = o->AddComponent<MoveHint>();
    h->board = board;
    return h;
}

void MoveHint::Hide() {
    idle_ = 0;
    if (!showing_) return;
    showing_ = false;
    for (auto& r : glows_)
        if (r) r->SetActive(false);
}

// Returns false when there is no move or a glow or gem is missing; Update then tries again on the
// next quiet frame.
bool MoveHint::Show(const Main& m) {
    std::optional<HintMove> move = FindHintMove(Read(m));
    if (!move) return false;
    const Object* gems[2] = {m.CellObject(move->ax, move->ay), m.CellObject(move->bx, move->by)};
    for (int i = 0; i < 2; ++i) {
        if (!glows_[i] || !gems[i]) return false;
        Vec3 p = gems[i]->position();
        glows_[i]->SetPosition({p.x, p.y, p.z + 0.5f});  // behind the gem, over its cell
        glows_[i]->SetActive(true);
    }
    showing_ = true;
    return true;
}

void MoveHint::Update() {
    const Main* m = board ? board->GetComponent<Main>() : nullptr;
    // A selected gem, a held button or a moving tile counts as activity, as do the pause, the
    // countdown and the end of the game.
    const bool quiet = m && HintsOn() && !m->isPaused && !m->isEnded && !m->isCountingDown && !m->_FirstObject &&
                       !Input::GetButton("Fire1") && !Input::GetButtonDown("Fire1") && BoardStill(*m);
    if (!quiet) {
        Hide();
        return;
    }
    // Unscaled time keeps the delay the same whatever the time scale.
    idle_ += Time::unscaledDeltaTime();
    if (idle_ < delay) return;
    if (!showing_ && !Show(*m)) return;
    // A gentle breath: fade in, then the glows brighten and swell a little and back.
    const float t = idle_ - delay;
    const float in = std::min(1.0f, t / kFadeIn);
    // The wave runs from 0 to 1 and back in 1.2 seconds. At t = 0.6 it is 1, giving a scale of
    // 1.04 and an alpha of 0.7; at t = 1.2 it is 0 again, with scale 1 and alpha 0.25.
    const float wave = 0.5f - 0.5f * std::cos(t * 6.2831853f / kBreath);
    for (auto& r : glows_) {
        if (!r) continue;
        r->SetLocalScale(Vec3(1 + 0.04f * wave, 1 + 0.04f * wave, 1));
        if (auto* s = r->GetComponent<SpriteRenderer>()) s->color.a = in * (0.25f + 0.45f * wave);
    }
}

void MoveHint::Visit(Inspector& v) {
    FIELD(board);
    FIELD(delay);
}

}  // namespace jewel

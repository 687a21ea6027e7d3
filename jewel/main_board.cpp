// The board: fall and refill, run finding, swaps, removal, ambient sparkles.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/physics/physics2d.h"
#include "jewel/layers.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

namespace {
constexpr float kFallSeconds = 0.4f;
constexpr float kSwapSeconds = 0.2f;
}  // namespace

// With rising bounds, a kind's chance is its bound minus the one before. If change fate has 2 and
// blindness 5, a roll of 3 passes the first and picks blindness, which thus gets 3 rolls in 100. A
// bound of 0 never wins, since the comparison is strict and rolls start at 0.
TemplateRef Main::PickSpawnTemplate(float roll) const {
    // The thresholds are rising bounds, compared in this order with one roll.
    const std::pair<float, const TemplateRef*> specials[] = {
        {_theChangeFatePurcentToAppear, &_theChangeFateGem}, {_theBlindnessPurcentToAppear, &_theBlindnessGem},
        {_theBlackHolePurcentToAppear, &_theBlackHoleGem},   {_theBombPurcentToAppear, &_theBombGem},
        {_theFlappyBirdPurcentToAppear, &_theFlappyBirdGem}, {_theFreezePurcentToAppear, &_theFreezeGem},
        {_theRandomizePurcentToAppear, &_theRandomizeGem},   {_theIncreasetimePurcentToAppear, &_theIncreasetimeGem},
        {_theResetimePurcentToAppear, &_theResetimeGem},     {_theJokerGemPurcentToAppear, &_theJokerGem},
    };
    for (auto& [threshold, t] : specials)
        if (threshold > roll) {
            if (*t) return *t;
            break;  // a kind without a template spawns an ordinary gem
        }
    // Null makes DoEmptyDown leave the placeholder in its cell.
    if (_listOfGems.empty()) return nullptr;
    return _listOfGems[Random::Range(0, static_cast<int>(_listOfGems.size()))];
}

// Settles the grid first and moves the objects last: gems sink past placeholders, the remaining
// placeholders are exchanged for new gems, then a tween carries each tile to its cell. The height
// comes from the first column, so all columns must be equally tall.
void Main::DoEmptyDown(Grid& cells) {
    const int w = static_cast<int>(cells.size());
    const int h = w > 0 ? static_cast<int>(cells[0].size()) : 0;
    // Fall: each column keeps its gems at the bottom in their order.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!IsEmpty(cells[x][y].get())) continue;
            for (int y2 = y + 1; y2 < h; ++y2)
                if (!IsEmpty(cells[x][y2].get())) {
                    // Swaps grid entries, not positions. A column of gem, empty, empty, gem
                    // becomes gem, gem, empty, empty, which gathers the placeholders at the top.
                    std::swap(cells[x][y], cells[x][y2]);
                    break;
                }
        }
    // Refill from two rows above the board.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!IsEmpty(cells[x][y].get())) continue;
            float roll = Random::Range(0.0f, 100.0f);
            TemplateRef t = PickSpawnTemplate(roll);
            if (!t) continue;
            Destroy(cells[x][y].get());
            // With nine rows this is y = 10, two above the top row 8. New gems of one column start
            // at the same point and spread out as they fall.
            cells[x][y] = Instantiate(t, Vec3(float(x), float(h + 1), 0), BoardRotation());
        }
    // Every cell moves to its place, so the board counts as moving for a while.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (Object* o = cells[x][y].get())
                Tweens::Move(o, Vec3(float(x), float(y), -1), kFallSeconds)->SetEase(Ease::OutQuart);
}

// Tests every cell as the start of a run upwards and to the right, and collects a gem once even
// where runs overlap or cross. It removes nothing but may change tags, which RemoveListed reads to
// choose the burst.
std::vector<Ref<Object>> Main::FindMatch(Grid& cells) {
    std::vector<Ref<Object>> found;
    auto has = [&](const Object* o) {
        for (auto& f : found)
            if (f.get() == o) return true;
        return false;
    };
    auto add = [&](Object* o) {
        if (o && !has(o)) found.push_back(o);
    };
    const int w = static_cast<int>(cells.size());
    const int h = w > 0 ? static_cast<int>(cells[0].size()) : 0;
    // Compares every following gem with the start gem s; k is the run's length - 1.
    auto runFrom = [&](Object* s, auto next, int left) {
        int k = 0;
        while (k < left) {
            Object* t = next(k + 1);
            if (IsEmpty(t)) break;
            // A joker inside a run does not change the kind sought: ruby, joker, ruby gives k = 2,
            // while ruby, joker, sapphire stops at 1.
            if (!(t->name == s->name || IsJoker(s) || IsJoker(t))) break;
            ++k;
        }
        return k;
    };

    // Runs along columns, with the claims of the playing effect.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            Object* s = cells[x][y].get();
            if (IsEmpty(s)) continue;
            if (_thePlayingEffect == thePlayingEffect::ChangeFate) {
                // Claims the gem without any run; the tag leaves an ordinary gem without a burst
                // in RemoveListed.
                s->tag = "ChangeFateMatch";
                add(s);
            } else if (Object* bird = _currentFlappyBirdCharacter.get()) {
                Collider2D* c = Physics2D::OverlapPoint(s->position().xy(), kBirdMask);
                if (c && c->gameObject()->name == bird->name) {
                    s->tag = "FlappyBirdCollision";
                    add(s);
                }
            }
            // The limit keeps y + i on the board: with h = 9 and y = 7 one step is left, too few
            // for a run.
            int k = runFrom(
                s, [&](int i) { return cells[x][y + i].get(); }, h - 1 - y);
            if (k >= 2)
                for (int i = 0; i <= k; ++i) add(cells[x][y + i].get());
        }
    // Runs along rows.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Object* s = cells[x][y].get();
            if (IsEmpty(s)) continue;
            int k = runFrom(
                s, [&](int i) { return cells[x + i][y].get(); }, w - 1 - x);
            if (k >= 2)
                for (int i = 0; i <= k; ++i) add(cells[x + i][y].get());
        }
    return found;
}

// Motion only; the grid is changed by DoSwapTile. Both positions are read before either tween
// starts, so each tile heads for the other's old place.
void Main::DoSwapMotion(Object* a, Object* b) {
    if (!a || !b) return;
    Vec3 pa = a->localPosition(), pb = b->localPosition();
    Tweens::MoveLocal(a, pb, kSwapSeconds)->SetEase(Ease::OutQuart);
    Tweens::MoveLocal(b, pa, kSwapSeconds)->SetEase(Ease::OutQuart);
}

// Finds the cells from where the tiles are now, not by searching the grid, so both must be at
// rest: at x = 3.6 on its way to 4, a tile counts as in column 3. If either is off the board,
// nothing is swapped.
void Main::DoSwapTile(Object* a, Object* b, Grid& cells) {
    if (!a || !b) return;
    Vec3 pa = a->position(), pb = b->position();
    int ax = CellCoord(pa.x), ay = CellCoord(pa.y), bx = CellCoord(pb.x), by = CellCoord(pb.y);
    auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < static_cast<int>(cells.size()) && y < static_cast<int>(cells[x].size());
    };
    if (!on(ax, ay) || !on(bx, by)) return;
    std::swap(cells[ax][ay], cells[bx][by]);
}

void Main::SpawnEffect(const TemplateRef& t, Vec3 at, float life) {
    if (!t) return;
    Destroy(Instantiate(t, at, BoardRotation()), life);
}

void Main::RemoveListed() {
    using E = thePlayingEffect;
    const E fx = _thePlayingEffect;
    for (auto& ref : removalList) {
        Object* o = ref.get();
        if (!o) continue;
        LogDebug(o->tag);
        // The gem stays on the board, with no sound, burst or placeholder.
        if (o->tag == "Freeze") continue;

        const std::string& tag = o->tag;
        const ClipRef* sound = &JokerMatchSound;
        const TemplateRef* effect = nullptr;
        float life = 3;
        // The first match wins. A joker removed while the bomb effect plays gets the joker burst,
        // but an untagged ruby falls through to the bomb's. The bird branch has no test of fx, so
        // an ordinary gem it touches is known by its tag. Change fate sets no burst, yet the sound
        // still plays.
        if (IsCloneOf(o, _theJokerGem)) effect = &_particleEffectWhenMatchTheJoker;
        else if (IsCloneOf(o, _theRandomizeGem) || tag == "RandomizeMatch" || fx == E::Randomize)
            effect = &_randomizeGemEffectWhenMatch;
        else if (IsCloneOf(o, _theChangeFateGem) || tag == "ChangeFateMatch" || fx == E::ChangeFate) effect = nullptr;
        else if (IsCloneOf(o, _theFlappyBirdGem) || tag == "FlappyBirdCollision")
            effect = &_flappyBirdGemEffectWhenMatch;
        else if (IsCloneOf(o, _theResetimeGem) || tag == "ResetTime" || fx == E::TimeReset)
            effect = &_theResetimeGemEffectWhenMatch;
        else if (IsCloneOf(o, _theBlackHoleGem) || tag == "BlackHole" || fx == E::BLackHole)
            effect = &_theBlackHoleGemEffectWhenMatch;
        else if (IsCloneOf(o, _theBombGem) || tag == "Bomb" || fx == E::BombermanBomb)
            effect = &_theBombGemEffectWhenMatch;
        else if (IsCloneOf(o, _theFreezeGem) || fx == E::Freeze) effect = &_theFreezeGemEffectWhenMatch;
        else if (IsCloneOf(o, _theIncreasetimeGem) || tag == "IncreaseTime" || fx == E::TimeIncrease)
            effect = &_theIncreasetimeGemEffectWhenMatch;
        else if (IsCloneOf(o, _theBlindnessGem) || tag == "Blindness" || fx == E::Blindness)
            effect = &_theBlindnessGemEffectWhenMatch;
        else {
            sound = &MatchSound;
            effect = &_particleEffectWhenMatch;
            life = 1;
        }
        PlaySound(*sound);
        Vec3 p = o->position();
        if (effect) SpawnEffect(*effect, Vec3(p.x, p.y, -2), life);
        // The cell comes from the gem's position, so the gem must be resting in it. The
        // placeholder takes the cell before the gem is destroyed.
        PutPlaceholder(CellCoord(p.x), CellCoord(p.y));
        Tweens::Kill(o);
        Destroy(o);
    }
}

// A gem already listed is ignored, so RemoveListed handles it once, with one sound and one
// placeholder.
void Main::ListGem(Object* g) {
    if (!g) return;
    for (auto& r : removalList)
        if (r.get() == g) return;
    removalList.push_back(g);
}

void Main::DoShapeEffect() {
    if (isPaused || BoardGone()) return;
    for (auto& e : _currentParticleEffets) Destroy(e.get());
    _currentParticleEffets.clear();
    if (_gridWidth <= 0 || _gridHeight <= 0) return;
    for (int i = 0; i < 3; ++i) {
        int x = Random::Range(0, _gridWidth);
        int y = Random::Range(0, _gridHeight);
        float a = Random::Range(0.0f, 1000.0f);
        // A turn about z by twice the arctangent of a / 100: 0 gives none, 100 gives 90 degrees
        // and 1000 about 169, so large angles are more frequent. The fixed 100 keeps the length
        // above zero for Normalized.
        Quat turn = Quat(0, 0, a, 100).Normalized();
        if (Object* s = Instantiate(_particleEffect, Vec3(float(x), float(y), -1), turn))
            _currentParticleEffets.push_back(s);
    }
}

}  // namespace jewel

// The timed sequences of the special gems. Each holds the tiles it captured as
// weak references: after every wait a tile destroyed meanwhile reads as
// absent and is skipped, a tile's place in the grid is taken by a placeholder
// only while the grid still holds it, and a sequence whose board is being left (its scene
// was reloaded or another one loaded) stops before touching anything.
#include <array>
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "jewel/fade.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

Seq Main::Randomize() {
    // The bound is inclusive: a setting of 5 gives six attempts, and attempts skipped below count
    // too.
    for (int r = 0; r <= _theRandomizeNumberOfGems; ++r) {
        if (BoardGone()) co_return;
        const int w = BoardWidth(), h = BoardHeight();
        if (w == 0 || h == 0) break;
        int ax = Random::Range(0, w), ay = Random::Range(0, h);
        int bx = Random::Range(0, w), by = Random::Range(0, h);
        Object* a = CellObject(ax, ay);
        Object* b = CellObject(bx, by);
        // A tile still moving from an earlier swap is left alone, as are empty cells and the
        // randomize gems themselves.
        if (!a || !b || Tweens::IsTweening(b) || Tweens::IsTweening(a) || IsCloneOf(a, _theRandomizeGem) ||
            IsCloneOf(b, _theRandomizeGem) || IsEmpty(a) || IsEmpty(b))
            continue;  // a spent attempt: no swap, no wait
        DoSwapTile(a, b, _arrayOfShapes);
        DoSwapMotion(a, b);
        co_await WaitSeconds(0.035f);
    }
    if (BoardGone()) co_return;
    DoEmptyDown(_arrayOfShapes);
}

// Freezes a cross around the cell one ring at a time. r starts at 1, so the centre is not tagged,
// and each ring is released before the next begins: 3 rings of 2 seconds take 6 seconds in all.
Seq Main::FreezeGems(Vec3 position) {
    const int x = CellCoord(position.x), y = CellCoord(position.y);
    for (int r = 1; r <= _theFreezeNumberOfGems; ++r) {
        if (BoardGone()) co_return;
        std::array<Ref<Object>, 4> tiles = {CellObject(x - r, y), CellObject(x, y + r), CellObject(x, y - r),
                                            CellObject(x + r, y)};
        for (auto& t : tiles) {
            if (!t) continue;
            t->tag = "Freeze";
            Vec3 p = t->position();
            if (Object* fx = Instantiate(_theFreezeEffect, Vec3(p.x, p.y, p.z - 1), BoardRotation())) {
                TweenMaterialColour(fx, FadeOutColour(MaterialColour(fx)), _theFreezeTimeToStay)
                    ->SetEase(Ease::InQuart);
                Destroy(fx, _theFreezeTimeToStay);
            }
        }
        co_await WaitSeconds(_theFreezeTimeToStay);
        if (BoardGone()) co_return;
        // The same captured tiles are released, wherever they are by now, rather than whatever
        // currently sits in those cells.
        for (auto& t : tiles)
            if (t) t->tag = "Untagged";
    }
    if (BoardGone()) co_return;
    DoEmptyDown(_arrayOfShapes);
}

Seq Main::ShowBlindness(Vec3 position) {
    if (Object* o = CellObject(CellCoord(position.x), CellCoord(position.y))) {
        Vec3 p = o->position();
        // The cover fades and is destroyed on its own timers, so the sequence can end after one
        // frame while the cover is still on screen.
        if (Object* cover = Instantiate(_theBlindnessToAnimate, Vec3(p.x, p.y, p.z - 1), BoardRotation())) {
            TweenMaterialColour(cover, FadeOutColour(MaterialColour(cover)), _theBlindnessTimeToStay)
                ->SetEase(Ease::InQuart);
            Destroy(cover, _theBlindnessTimeToStay);
        }
    }
    co_await NextFrame();
}

// Clears a cross with no wait between the rings, so the whole blast happens in one go. With an
// increment of 10 and a reach of 2, away from the edges, 12 hits add 120 to the score and 90 to
// the level, since the three up hits are left out of the level.
Seq Main::ShowBombermanBomb(Vec3 position) {
    const int x = CellCoord(position.x), y = CellCoord(position.y);
    for (int j = 0; j <= _theBombNumberOfGemsToExplode; ++j) {
        // left, up, down, right; at j = 0 all four are the centre's object.
        std::array<Ref<Object>, 4> tiles = {CellObject(x - j, y), CellObject(x, y + j), CellObject(x, y - j),
                                            CellObject(x + j, y)};
        for (int i = 0; i < 4; ++i) {
            Object* t = tiles[i].get();
            if (!t) continue;
            Vec3 p = t->position();
            // At j = 0 the first pass puts the placeholder in; the other three find the tile no
            // longer in the grid and change nothing, but still score.
            ReplaceInGrid(t);
            SpawnEffect(_theBombExplosion, p, 2);
            _scoreTotal += _scoreIncrement;
            if (i != 1) UpdateLevel(_scoreIncrement);  // the up tile scores without level progress
        }
        // The delay keeps the tiles visible for half a second under the explosions. The grid has
        // let go of them by then, so DoEmptyDown works on the placeholders.
        for (auto& t : tiles) Destroy(t.get(), 0.5f);
    }
    DoEmptyDown(_arrayOfShapes);
    co_await NextFrame();
}

Seq Main::ShowBlackHole(Vec3 position) {
    const int x = CellCoord(position.x), y = CellCoord(position.y);
    if (Object* whirl = Instantiate(_theBlackHoleToAnimate, Vec3(position.x, position.y, -1), BoardRotation())) {
        Tweens::Rotate(whirl, Quat(0, 0, 80, 0).Normalized(), 4)->SetEase(Ease::OutQuart);
        TweenMaterialColour(whirl, FadeOutColour(MaterialColour(whirl)), 8);
        Tweens::Scale(whirl, Vec3(0, 0, 0), 14)->SetEase(Ease::OutQuart);
        Destroy(whirl, 2);
    }
    for (int r = 0; r <= _theBlackNumberOfGemsToAspire; ++r) {
        if (BoardGone()) co_return;
        // Eight directions at distance r, not the full square: at r = 2 that is 8 of the 16 cells
        // around the edge. At r = 0 all eight are the centre's object.
        std::array<Ref<Object>, 8> tiles = {CellObject(x - r, y + r), CellObject(x - r, y),    CellObject(x - r, y - r),
                                            CellObject(x, y + r),     CellObject(x, y - r),    CellObject(x + r, y + r),
                                            CellObject(x + r, y),     CellObject(x + r, y - r)};
        for (int i = 0; i < 8; ++i) {
            Object* t = tiles[i].get();
            if (!t) continue;
            // The tile leaves the grid before it starts to move, so its flight to the centre does
            // not count as board movement in BoardMoving.
            ReplaceInGrid(t);
            Tweens::Move(t, position, 0.2f)->SetEase(Ease::OutQuart);
            Tweens::Scale(t, Vec3(0, 0, 0), 0.5f)->SetEase(Ease::OutQuart);
            if (i < 7) {
                // t is not used after this wait; the next tile is read afresh from its weak
                // reference, which shows whether it still exists.
                co_await WaitSeconds(0.035f);
                if (BoardGone()) co_return;
                _scoreTotal += _scoreIncrement;
                UpdateLevel(_scoreIncrement);
            } else {
                _scoreTotal += _scoreIncrement;
                // The last tile counts three times for the level but once for the score. A full
                // ring with an increment of 10 adds 80 to the score and 70 + 30 = 100 to the
                // level.
                for (int k = 0; k < 3; ++k) UpdateLevel(_scoreIncrement);
            }
        }
        // One second leaves room for the 0.5 second shrink of the ring's last tile to finish.
        for (auto& t : tiles) Destroy(t.get(), 1);
    }
    if (BoardGone()) co_return;
    DoEmptyDown(_arrayOfShapes);
}

}  // namespace jewel

// Small helpers of the board: names, cells, placeholders, sounds.
#include <cmath>
#include "engine/audio/audio.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

// 2.9995 becomes 3.0005 and gives 3, while 2.5 still gives 2. Below zero the slack is subtracted,
// so -0.9995 gives -1.
int CellCoord(float v) {
    constexpr float kSlack = 1e-3f;
    return static_cast<int>(std::trunc(v + (v >= 0 ? kSlack : -kSlack)));
}

// Sequences ask this after a wait, since the object may be marked for destruction before it is
// really gone.
bool Main::BoardGone() const { return !gameObject() || gameObject()->destroyPending(); }

// Clones are recognised by name: "Gem(Clone)" belongs to the template "Gem", and 7 is the length
// of "(Clone)". The size test comes first, so "GemB(Clone)" fails at once and both compare calls
// stay within the string. A null object or unset template gives false.
bool Main::IsCloneOf(const Object* o, const TemplateRef& t) const {
    return o && t && o->name.size() == t->name().size() + 7 && o->name.compare(0, t->name().size(), t->name()) == 0 &&
           o->name.compare(t->name().size(), 7, "(Clone)") == 0;
}

// A cell whose object is gone counts as empty too.
bool Main::IsEmpty(const Object* o) const { return !o || IsCloneOf(o, _emptyGameobject); }
bool Main::IsJoker(const Object* o) const { return IsCloneOf(o, _theJokerGem); }

int Main::BoardWidth() const { return static_cast<int>(_arrayOfShapes.size()); }
// Reads the first column, as Start gives all columns the same height. The empty check prevents
// access to a column that does not exist.
int Main::BoardHeight() const { return _arrayOfShapes.empty() ? 0 : static_cast<int>(_arrayOfShapes[0].size()); }
bool Main::OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < BoardWidth() && y < BoardHeight(); }
Object* Main::CellObject(int x, int y) const { return OnBoard(x, y) ? _arrayOfShapes[x][y].get() : nullptr; }

// Only the cell's reference changes; the object it held before is not destroyed here. Without a
// template the cell keeps its content.
Object* Main::PutPlaceholder(int x, int y) {
    if (!OnBoard(x, y) || !_emptyGameobject) return nullptr;
    Object* p = Instantiate(_emptyGameobject, Vec3(float(x), float(y), -1), BoardRotation());
    _arrayOfShapes[x][y] = p;
    return p;
}

void Main::ReplaceInGrid(Object* tile) {
    // A null tile would otherwise equal the first cell whose object is gone and fill that one.
    if (!tile) return;
    for (int x = 0; x < BoardWidth(); ++x)
        for (int y = 0; y < BoardHeight(); ++y)
            if (_arrayOfShapes[x][y].get() == tile) {
                PutPlaceholder(x, y);
                return;
            }
}

// Silent when the clip is unset or the board has no AudioSource.
void Main::PlaySound(const ClipRef& clip) {
    if (!clip) return;
    if (auto* a = GetComponent<AudioSource>()) a->PlayOneShot(clip);
}

Quat Main::BoardRotation() const { return gameObject() ? gameObject()->rotation() : Quat{}; }

int SpecialRank(thePlayingEffect kind) {
    switch (kind) {
        case thePlayingEffect::Randomize: return 0;
        case thePlayingEffect::ChangeFate: return 1;
        case thePlayingEffect::FlappyBird: return 2;
        case thePlayingEffect::TimeReset: return 3;
        case thePlayingEffect::BLackHole: return 4;
        case thePlayingEffect::BombermanBomb: return 5;
        case thePlayingEffect::Freeze: return 6;
        case thePlayingEffect::TimeIncrease: return 7;
        case thePlayingEffect::Blindness: return 8;
        // None and unlisted kinds rank behind all real ones, so they never win a comparison by
        // lower rank.
        default: return 99;
    }
}

// Tests in the same order as SpecialRank. If two templates shared a name, the kind with the lower
// rank would be returned.
thePlayingEffect Main::SpecialKindOf(const Object* o) const {
    if (!o) return thePlayingEffect::None;
    if (IsCloneOf(o, _theRandomizeGem)) return thePlayingEffect::Randomize;
    if (IsCloneOf(o, _theChangeFateGem)) return thePlayingEffect::ChangeFate;
    if (IsCloneOf(o, _theFlappyBirdGem)) return thePlayingEffect::FlappyBird;
    if (IsCloneOf(o, _theResetimeGem)) return thePlayingEffect::TimeReset;
    if (IsCloneOf(o, _theBlackHoleGem)) return thePlayingEffect::BLackHole;
    if (IsCloneOf(o, _theBombGem)) return thePlayingEffect::BombermanBomb;
    if (IsCloneOf(o, _theFreezeGem)) return thePlayingEffect::Freeze;
    if (IsCloneOf(o, _theIncreasetimeGem)) return thePlayingEffect::TimeIncrease;
    if (IsCloneOf(o, _theBlindnessGem)) return thePlayingEffect::Blindness;
    return thePlayingEffect::None;
}

}  // namespace jewel

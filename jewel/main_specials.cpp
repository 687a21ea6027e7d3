// Tapping a special gem: its activation, the bird, the time gems and the
// growth of the spawn chances with each level.
#include "engine/core/tween.h"
#include "engine/physics/physics2d.h"
#include "jewel/fade.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

// Runs the special gem in cell (x, y). An empty cell returns before anything changes, so neither
// the recorded effect nor the indicator is touched. Otherwise the kind is stored first and its
// case does the rest: a placeholder for the cell, the kind's own effect and its sound. A kind
// without a case is still recorded, but gem and indicator stay.
void Main::Activate(thePlayingEffect kind, int x, int y) {
    using E = thePlayingEffect;
    Object* g = CellObject(x, y);
    if (!g) return;
    _thePlayingEffect = kind;
    // Copied before a case destroys the gem, because the sequences for the black hole, bomb,
    // freeze and blindness get this position and not the gem.
    const Vec3 gp = g->position();
    const Vec3 fxAt(gp.x, gp.y, -2);
    // Clears the reference as well as the object, so later code finds no indicator instead of a
    // destroyed one.
    auto marker = [this] {
        Destroy(_currentIndicator.get());
        _currentIndicator = nullptr;
    };
    switch (kind) {
        case E::Randomize:
            PutPlaceholder(x, y);
            Destroy(g);
            SpawnEffect(_randomizeGemEffectWhenMatch, fxAt, 3);
            StartSequence(Randomize());
            marker();
            PlaySound(RandomizeSound);
            break;
        case E::ChangeFate:
            PutPlaceholder(x, y);
            Destroy(g);
            SpawnEffect(_changeFateGemEffectWhenMatch, fxAt, 10);
            ListGem(g);
            marker();
            PlaySound(ChangeFateSound);
            break;
        case E::FlappyBird:
            PutPlaceholder(x, y);
            ListGem(g);  // the removal step destroys it
            CreateAFlappyBird(_theFlappyBirdStartingPosition);
            StartSequence(ShowMessage(_Message, "Tap Tap Tap..."));
            marker();
            PlaySound(FlappySound);
            break;
        case E::TimeReset:
            PutPlaceholder(x, y);
            // Runs ahead of Destroy because the flying icon starts at the gem's position.
            FreezeTime(g);
            Destroy(g);
            ListGem(g);
            marker();
            PlaySound(ResetTimeSound);
            break;
        case E::BLackHole:
            SpawnEffect(_theBlackHoleGemEffectWhenMatch, fxAt, 1);
            PutPlaceholder(x, y);
            Destroy(g);
            marker();
            StartSequence(ShowBlackHole(gp));
            PlaySound(BlackHoleSound);
            break;
        case E::BombermanBomb:
            SpawnEffect(_theBombGemEffectWhenMatch, fxAt, 3);
            PutPlaceholder(x, y);
            Destroy(g);
            marker();
            StartSequence(ShowBombermanBomb(gp));
            PlaySound(BombermanSound);
            break;
        case E::Freeze:
            PutPlaceholder(x, y);
            Destroy(g);
            ListGem(g);
            SpawnEffect(_theFreezeGemEffectWhenMatch, fxAt, 1);
            marker();
            StartSequence(FreezeGems(gp));
            PlaySound(FreezeSound);
            break;
        case E::TimeIncrease:
            PutPlaceholder(x, y);
            ListGem(g);
            IncreaseTime(g);
            Destroy(g);
            marker();
            PlaySound(IncreaseTimeSound);
            break;
        case E::Blindness:
            PutPlaceholder(x, y);
            Destroy(g);
            ListGem(g);
            marker();
            StartSequence(ShowBlindness(gp));
            PlaySound(BlindnessSound);
            break;
        default: break;
    }
}

// Keeps one bird at a time: the earlier one goes before the new one is made. The result is stored
// before the null check, so a failed Instantiate leaves null here and not the old bird.
void Main::CreateAFlappyBird(Vec3 position) {
    Destroy(_currentFlappyBirdCharacter.get());
    Object* bird = Instantiate(_theFlappyBirdCharacter, position, BoardRotation());
    _currentFlappyBirdCharacter = bird;
    if (!bird) return;
    // Only the horizontal speed is set; the vertical one stays as the new bird has it.
    if (auto* rb = bird->GetComponent<Rigidbody2D>())
        rb->velocity = {static_cast<float>(_flappyBirdCharacterXVelocity), rb->velocity.y};
}

// The icon of a time gem flies to the clock bar and fades. It is a copy of the
// gem, so its collider is switched off: taps and probes must not find it.
void Main::FlyTimeIcon(const TemplateRef& icon, Object* go) {
    // Without a gem there is no starting point, so no icon flies; the callers have changed timing
    // by then all the same.
    if (!go) return;
    Object* i = Instantiate(icon, go->position(), BoardRotation());
    if (!i) return;
    for (auto* c : i->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
    i->tag = "Untagged";
    // The move takes 1.5 seconds and the fade 2, so the icon reaches the bar while still faintly
    // visible. Destroy waits the same 2 seconds as the fade.
    if (_Time) Tweens::Move(i, _Time->position(), 1.5f)->SetEase(Ease::OutQuart);
    TweenMaterialColour(i, FadeOutColour(MaterialColour(i)), 2);
    Destroy(i, 2);
}

void Main::FreezeTime(Object* go) {
    timing -= _theResetimeAmount;
    FlyTimeIcon(_theResetimeGem, go);
}

void Main::IncreaseTime(Object* go) {
    timing += _theIncreasetimeAmount;
    FlyTimeIcon(_theIncreasetimeGem, go);
}

// Multiplies the spawn bounds in place, so calls compound: two calls with 1.2 take randomize from
// 0.72 to 0.864 and then to about 1.037.
void Main::UpdatePowers(float amount) {
    _theRandomizePurcentToAppear *= amount;
    _theJokerGemPurcentToAppear *= amount;
    _theChangeFatePurcentToAppear *= amount;
    _theFlappyBirdPurcentToAppear *= amount;
    _theBlackHolePurcentToAppear *= amount;
    _theResetimePurcentToAppear *= amount;
    _theBombPurcentToAppear *= amount;
    // These last three grow by 0.1 more than the rest. With 1.2, freeze goes from 0.43 to 0.559
    // while the bird's bound goes from 0.38 to 0.456, so the gap between them widens from 0.05 to
    // 0.103.
    _theFreezePurcentToAppear *= amount + 0.1f;
    _theIncreasetimePurcentToAppear *= amount + 0.1f;
    _theBlindnessPurcentToAppear *= amount + 0.1f;
}

}  // namespace jewel

/*
 * Spawns a ring of child sprites once, at Start, and hands their motion, shrinking and fading to
 * tweens. Nothing is updated per frame, so the fields must be set before Start runs; later changes
 * don't reach pieces already flying.
 */
#include "jewel/burst.h"
#include <cmath>
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "jewel/fade.h"

namespace jewel {

using namespace engine;

void Burst::Start() {
    // The spread turns with the position, not with the random source, so
    // effects never change the game's random sequence.
    Vec3 p = gameObject()->position();
    // Hashes the position to degrees in 0 to 360: a burst at (1, 2) gives 37 + 182 = 219.
    float phase = std::fmod(std::fabs(p.x * 37.0f + p.y * 91.0f), 360.0f);
    for (int i = 0; i < count; ++i) {
        float a = (phase + 360.0f * static_cast<float>(i) / static_cast<float>(std::max(1, count))) * kDeg2Rad;
        // Neighbouring pieces stop at 0.7, 0.8, 0.9 and 1.0 of the radius in turn, which breaks up
        // the even circle; radius 0.8 gives 0.56 to 0.8.
        float reach = radius * (0.7f + 0.1f * static_cast<float>(i % 4));
        Object* o = kit::Sprite(gameObject(), {.name = "Piece",
                                               .pos = {0, 0, -0.01f},
                                               .shape = shape,
                                               .color = color,
                                               .size = {pieceSize, pieceSize}})
                        ->gameObject();
        Tweens::MoveLocal(o, {std::cos(a) * reach, std::sin(a) * reach, -0.01f}, seconds)->SetEase(Ease::OutQuart);
        Tweens::Scale(o, 0.25f, seconds)->SetEase(Ease::InQuad);
        // The target keeps the colour and drops only alpha, without the green and blue exchange of
        // FadeOutColour.
        TweenMaterialColour(o, color.WithAlpha(0), seconds)->SetEase(Ease::InQuad);
    }
    if (shockwave) {
        Object* ring = kit::Sprite(gameObject(), {.name = "Piece",
                                                  .pos = {0, 0, -0.01f},
                                                  .shape = Shape::Ring,
                                                  .color = color,
                                                  .size = {radius * 0.5f, radius * 0.5f}})
                           ->gameObject();
        Tweens::Scale(ring, 3.0f, seconds)->SetEase(Ease::OutQuart);
        TweenMaterialColour(ring, color.WithAlpha(0), seconds);
    }
}

void Burst::Visit(Inspector& v) {
    FIELD(count);
    FIELD(color);
    FIELD(radius);
    FIELD(pieceSize);
    FIELD(seconds);
    FIELD(shockwave);
}

}  // namespace jewel

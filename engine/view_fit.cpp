/*
 * Recomputes the sibling camera's half height from its aspect on each call.
 */
#include "engine/view_fit.h"
#include <algorithm>

namespace engine {

float ViewFit::HalfHeightFor(Vec2 half, float aspect) {
    // With {3.6, 6.4} and aspect 0.5, width wins: 7.2.
    return aspect > 0 ? std::max(half.y, half.x / aspect) : half.y;
}

void ViewFit::Fit() {
    auto* cam = GetComponent<Camera>();
    if (!cam) return;
    float want = HalfHeightFor(halfExtent, cam->aspect());
    if (cam->orthographicSize != want) cam->orthographicSize = want;
}

}  // namespace engine

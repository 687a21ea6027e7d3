/*
 * Ends the run once in LateUpdate: when the figure, not in flight, drops past the margin under the
 * view, it disables the player and hands the climb and the best to the end card.
 */
#include "arcade/asteroids/fall_end.h"
#include <fmt/format.h>
#include "engine/core/camera.h"

namespace asteroids {

using namespace engine;

void FallEnd::LateUpdate() {
    PlayerAS* p = player.get();
    Camera* cam = p && p->eye ? p->eye.get() : Camera::main();
    if (over || !p || !cam || p->fly) return;  // a figure on its way to a rock is not lost yet
    float bottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
    // With the view's bottom at y -7 and a margin of 1.5, the run ends below -8.5.
    if (p->gameObject()->position().y >= bottom - fallMargin) return;
    over = true;
    p->SetEnabled(false);
    if (!endCard) return;
    int height = score ? score->height : 0;
    int best = score ? score->best : height;
    endCard->Show({.title = "LOST IN SPACE",
                   .detail = "You fell below the screen.\nHop on before your rock sinks away.",
                   .score = fmt::format("{0} m", height),
                   .best = fmt::format("{0} m", best),
                   .newBest = score && score->newBest()});
}

}  // namespace asteroids

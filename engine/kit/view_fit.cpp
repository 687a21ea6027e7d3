/*
 * Widens the camera's view for narrow screens and, for growDown, moves the object only by the
 * change since the last call, so repeated calls do not drift.
 */
#include "engine/kit/view_fit.h"
#include <algorithm>
#include "engine/core/camera.h"

namespace engine::kit {

void ViewFit::Apply() {
    auto* c = gameObject()->GetComponent<Camera>();
    if (!c || halfWidth <= 0) return;  // not set up yet: the camera keeps its size
    float aspect = c->aspect();
    float need = halfWidth > 0 && aspect > 0 ? halfWidth / aspect : 0;
    // With halfWidth 4 and aspect 0.5, need is 8: a halfHeight of 5 becomes 8 and grow is 3.
    c->orthographicSize = std::max(halfHeight, need);
    float grow = growDown ? c->orthographicSize - halfHeight : 0;
    if (grow != grown_) {
        Vec3 p = gameObject()->position();
        gameObject()->SetPosition({p.x, p.y + grown_ - grow, p.z});
        grown_ = grow;
    }
}

}  // namespace engine::kit

#include "zonemap/map_view.h"
#include <algorithm>
#include <cmath>
#include "engine/core/input.h"

namespace zonemap {

using namespace engine;

void MapView::Frame() {
    auto* cam = GetComponent<Camera>();
    if (!cam || cam->orthographic) return;
    Vec2 screen = cam->pixelSize();
    if (screen.x < 1 || screen.y < 1) return;
    float top = header ? header->screenRect().y : screen.y;
    float bottom = panel ? panel->screenRect().y + panel->screenRect().h : 0;
    float margin = 0.01f * screen.y;
    top -= margin;
    bottom += margin;
    if (top - bottom < 0.2f * screen.y) {  // no room left: use the whole screen
        top = screen.y;
        bottom = 0;
    }
    float ppu = std::min(screen.x / (2 * mapHalf.x), (top - bottom) / (2 * mapHalf.y));  // pixels per unit at z = 0
    Object* o = gameObject();
    Vec3 p = o->position();
    float dist = -p.z;  // to the regions' plane
    if (dist <= 0 || ppu <= 0) return;
    float halfH = 0.5f * screen.y / ppu;
    cam->fieldOfView = 2 * std::atan(halfH / dist) * kRad2Deg;
    // The band's middle, as a fraction of the half height from the screen's middle.
    float off = ((top + bottom) * 0.5f - screen.y * 0.5f) / (screen.y * 0.5f);
    float camY = mapCentre.y - off * halfH;
    o->SetPosition({mapCentre.x, camY, p.z});
    if (Object* f = focus.get()) {
        float fd = focusZ - p.z;
        f->SetPosition({mapCentre.x, camY + off * halfH * fd / dist, focusZ});
    }
}

}  // namespace zonemap

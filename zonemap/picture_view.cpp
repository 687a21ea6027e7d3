/*
 * Rebuilds a picture as interface objects: the previous Parts child goes, a sky panel takes its
 * place, and the picture's parts are added under it, all scaled by one factor.
 */
#include "zonemap/picture_view.h"
#include "engine/ui/ui.h"

namespace zonemap {

using namespace engine;

void DrawPicture(Object* frame, const Picture& picture) {
    if (!frame) return;
    if (Object* old = frame->Find("Parts")) {
        // Renamed and switched off first, so a later Find for Parts meets the new object even if
        // Destroy leaves this one attached for a while.
        old->name = "Parts(old)";
        old->SetActive(false);
        Destroy(old);
    }
    auto* rect = frame->GetComponent<UIRect>();
    Vec2 box = rect ? rect->size() : Vec2{kPictureWidth, kPictureHeight};
    // The smaller ratio keeps the whole frame inside: a 300 x 400 box gives min(0.5, 1) * 0.94 =
    // 0.47, so the sky is 282 x 188.
    float k = std::min(box.x / kPictureWidth, box.y / kPictureHeight) * 0.94f;

    // A little above the middle, leaving room for a caption underneath.
    Object* parts =
        ui::CreateElement("Parts", frame, {0.5f, 0.5f}, {0, box.y * 0.05f}, {kPictureWidth * k, kPictureHeight * k});
    auto* sky = parts->AddComponent<Image>();
    sky->sprite.shape = Shape::RoundedRect;
    sky->cornerRadius = 0.04f;
    sky->color = picture.sky;
    sky->raycastTarget = false;
    int n = 0;
    for (const PicturePart& p : picture.parts) {
        Object* o = ui::CreateElement("Part" + std::to_string(n++), parts, {0.5f, 0.5f}, p.pos * k, p.size * k);
        o->SetLocalRotation(Quat::AngleAxis(p.angle, {0, 0, 1}));
        auto* img = o->AddComponent<Image>();
        img->sprite.shape = p.shape;
        img->color = p.color;
        img->raycastTarget = false;
    }
}

}  // namespace zonemap

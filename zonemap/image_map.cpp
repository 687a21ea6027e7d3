/*
 * Slides the viewer's controls in and out and steps through the pictures of the current zone.
 * Start records where the controls belong, and SetZoneNow slides them between those places and the
 * same places shifted by offPos. SetZoneNow also takes over the zone's pictures and closes the
 * frame; SeeMe opens or closes it, and SetPhoto draws into it.
 */
#include "zonemap/image_map.h"
#include <fmt/format.h>
#include "zonemap/manager_map.h"
#include "zonemap/picture_view.h"
#include "zonemap/zone_map.h"
#include "zonemap/zone_tweens.h"

namespace zonemap {

using namespace engine;

void ImageMap::Start() {
    manager = FindObjectOfType<ManagerMap>(true);
    posStart.clear();
    // Positions must be read before the controls are moved below, or the parked place would become
    // home. An empty slot still gets an entry, so that both lists share their indices.
    for (auto& b : buttonPhoto) posStart.push_back(b ? b->gameObject()->localPosition() : Vec3{});
    posStartTr.clear();
    for (auto& t : trPhoto) posStartTr.push_back(t ? t->localPosition() : Vec3{});
    // The scene opens with the viewer already parked: nothing slides away
    // on the first frame.
    for (size_t i = 0; i < buttonPhoto.size(); ++i)
        if (buttonPhoto[i]) buttonPhoto[i]->gameObject()->SetLocalPosition(posStart[i] + offPos);
    for (size_t i = 0; i < trPhoto.size(); ++i)
        if (trPhoto[i]) trPhoto[i]->SetLocalPosition(posStartTr[i] + offPos);
    SetZoneNow(nullptr);
    // Nothing is open yet: the viewer waits switched off, as after the last
    // step back, so its parked controls are not left lying beside the screen.
    if (!manager || !manager->isSelect) gameObject()->SetActive(false);
}

void ImageMap::Slide(Object* o, Vec3 to, bool parked) {
    if (!o) return;
    // Unparking uses the tweening package's own default easing.
    Ease e = parked ? easeButt : Ease::OutQuad;
    ZoneTweens::MoveLocal(o, to, 1.0f, e);
}

// Null parks the controls and leaves the old pictures in `photos`; SeeMe then hides the frame
// because zoneNow is null. The size checks on the loops mean that nothing slides until Start has
// recorded the positions.
void ImageMap::SetZoneNow(ZoneMap* zm) {
    zoneNow = zm;
    bool parked = zm == nullptr;
    Vec3 off = parked ? offPos : Vec3{};
    for (size_t i = 0; i < buttonPhoto.size() && i < posStart.size(); ++i)
        if (buttonPhoto[i]) Slide(buttonPhoto[i]->gameObject(), posStart[i] + off, parked);
    for (size_t i = 0; i < trPhoto.size() && i < posStartTr.size(); ++i)
        Slide(trPhoto[i].get(), posStartTr[i] + off, parked);
    if (zm) {
        photos = zm->photos;
        for (auto& b : buttonPhoto)
            if (b) b->interactable = !photos.empty();
        nm = 0;
    }
    SeeMe(false);
}

bool ImageMap::imageShown() const { return image && image->gameObject()->activeSelf(); }

// Opening and closing both go back to the first picture, so the frame never reopens where it was
// left.
void ImageMap::SeeMe(bool see) {
    if (!image) return;
    if (!zoneNow || photos.empty()) {
        image->gameObject()->SetActive(false);
        return;
    }
    image->gameObject()->SetActive(see);
    nm = 0;
    SetPhoto(0);
}

void ImageMap::SeeMe() { SeeMe(!imageShown()); }

void ImageMap::SetPhoto(int i) {
    int n = static_cast<int>(photos.size());
    if (n == 0) return;
    // An index past either end jumps to the opposite end rather than wrapping by its distance:
    // with 3 pictures, 3 and 7 both give 0, and -1 gives 2.
    if (i >= n) i = 0;
    if (i < 0) i = n - 1;
    nm = i;
    if (image) DrawPicture(image->gameObject(), photos[i]);
    if (caption) caption->text = fmt::format("{0} / {1}   {2}", i + 1, n, photos[i].name);
}

void ImageMap::MovePhoto(int i) { SetPhoto(nm + i); }

void ImageMap::Visit(Inspector& v) {
    FIELD(manager);
    FIELD(zoneNow);
    FIELD(image);
    FIELD(buttonPhoto);
    FIELD(trPhoto);
    FIELD(offPos);
    FIELD(easeButt);
    FIELD(photos);
    FIELD(nm);
    FIELD(posStart);
    FIELD(posStartTr);
    OP(ToggleView);
    OP(Previous);
    OP(Next);
}

}  // namespace zonemap

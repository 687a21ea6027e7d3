/*
 * Turns pointer releases and the escape key into steps along a path of open zones, and starts the
 * tweens that show each step. The path, selectNow, runs from the region at the front to the
 * current zone at the back; Select appends to it and NotSelect removes its last entry. Zones may
 * disappear while they are referenced, so the path is pruned before it is used and isSelect is
 * refreshed from it. Before anything is open, a first tap only highlights a zone and a second one
 * opens it.
 */
#include "zonemap/manager_map.h"
#include <algorithm>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/physics/physics3d.h"
#include "engine/platform/home_control.h"
#include "engine/ui/ui.h"
#include "zonemap/image_map.h"
#include "zonemap/zone_map.h"
#include "zonemap/zone_tweens.h"

namespace zonemap {

using namespace engine;

void ManagerMap::Start() {
    if (!observer) observer = Camera::main();
}

void ManagerMap::Update() {
    // Runs before the early returns below, since waiting highlights must be checked on frames
    // without a tap too.
    DropLateHighlights();
    if (Input::GetKeyDown("escape")) Escape();
    if (!Input::GetMouseButtonUp(0)) return;
    // A release over the interface (the back control, the viewer) belongs to it.
    if (ui::PointerOverUI()) return;
    TapAt(Input::mousePosition());
}

void ManagerMap::TapAt(Vec2 screen) {
    // Entered from another screen, Start may have run while that screen's
    // camera was still the main one; once it is gone, the map's own is.
    if (!observer) observer = Camera::main();
    if (!observer) return;
    RaycastHit hit;
    ZoneMap* z = nullptr;
    // Hitting an object without a ZoneMap leaves z null, the same as hitting nothing.
    if (Physics::Raycast(observer->ScreenPointToRay(screen), hit)) z = hit.gameObject()->GetComponent<ZoneMap>();
    RemoveNone(selectNow);
    isSelect = !selectNow.empty();

    // A tap beside the zones only drops the highlight; an open path stays open.
    if (!z) {
        if (zmLast) zmLast->OverMe(false);
        return;
    }
    if (z != zmLast.get() && !isSelect) {
        if (zmLast) {
            zmLast->OverMe(false);
            // A zone still on its way home is noted, so that DropLateHighlights can switch its
            // highlight off again once it rests.
            if (zmLast && !zmLast->AtRest()) lateOff_.push_back(zmLast);
        }
        zmLast = z;
        z->OverMe(true);
        return;
    }
    // The level to open is one below the current zone: 0 with nothing open, 1 inside a region, 2
    // inside a place of that region. Select still checks that the answer belongs to the current
    // zone.
    int wanted = isSelect ? Current()->lvl + 1 : 0;
    if (ZoneMap* n = z->WhoZone(wanted)) Select(n);
}

void ManagerMap::DropLateHighlights() {
    for (auto& z : lateOff_) {
        // A zone that is highlighted again or has been opened meanwhile must keep its highlight,
        // so it only leaves the list. Entries are emptied here and removed after the loop, because
        // erasing inside it would upset the iteration.
        if (!z || z == zmLast || z->isSelect) {
            z = nullptr;
            continue;
        }
        if (!z->AtRest()) continue;
        z->OverMe(false);
        z = nullptr;
    }
    RemoveNone(lateOff_);
}

ZoneMap* ManagerMap::Current() const {
    // Searched from the back, passing over entries whose zone is gone.
    for (auto it = selectNow.rbegin(); it != selectNow.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

Vec3 ManagerMap::FocusPoint() const { return selectTr ? selectTr->position() : Vec3{}; }

void ManagerMap::Fade(ZoneMap* z, float alpha) {
    if (z) z->FadeTo(alpha, selectMoveD, easeNotSelect);
}

void ManagerMap::Select(ZoneMap* nzone) {
    if (!nzone) return;
    RemoveNone(selectNow);
    isSelect = !selectNow.empty();
    // An empty path accepts only a level 0 zone; after that, only a direct child of the current
    // zone. The last test matters when both are null: a parentless zone of level 1 would otherwise
    // match the missing current zone.
    if (isSelect || nzone->lvl != 0) {
        bool onPath = std::any_of(selectNow.begin(), selectNow.end(), [&](auto& r) { return r.get() == nzone; });
        if (onPath || nzone->upZone.get() != Current() || !nzone->upZone) return;
    }
    isSelect = true;
    selectNow.emplace_back(nzone);
    LogDebugf("map: {0} selected", nzone->title);

    Object* o = nzone->gameObject();
    ZoneTweens::Move(o, FocusPoint(), selectMoveD, easeSelect);
    ZoneTweens::Scale(o, nzone->sizeKof, selectScaleD, easeSelect);
    Fade(nzone, 1);
    nzone->SelectMe();
    SetTxtZone(nzone);

    ZoneMap* first = selectNow.front().get();
    size_t n = selectNow.size();
    // Only the step from the region to its first place pushes the region back; deeper steps leave
    // it there.
    if (n == 2) ZoneTweens::Move(first->gameObject(), FocusPoint() + offPosBack, selectMoveD, easeNotSelect);
    if (n >= 2) {
        // Part of the way between the resting and the open size: with 1, 3 and a kofSizeBack of
        // 0.8 this gives 1 + 2 * 0.8 = 2.6.
        float back = first->sizeKofStart + (first->sizeKof - first->sizeKofStart) * kofSizeBack;
        ZoneTweens::Scale(first->gameObject(), back, selectScaleD, easeNotSelect);
        Fade(first, alphaFon);
        UpSetAlpha(nzone, alphaFon, true);
    }
    // The zones strictly between the region and the new one go back to their places inside their
    // parents. With two on the path there are none, with three just the middle one.
    for (size_t i = 1; i + 1 < n; ++i) {
        ZoneMap* mid = selectNow[i].get();
        ZoneTweens::MoveLocal(mid->gameObject(), mid->startPos, selectMoveD, easeNotSelect);
        ZoneTweens::Scale(mid->gameObject(), mid->sizeKofStart, selectScaleD, easeNotSelect);
        Fade(mid, alphaFon);
        UpSetAlpha(mid, alphaFon, true);
    }

    if (background) ZoneTweens::SpriteColour(background.get(), colBackEnd, backColorD, easeBackIn);
    if (photo) {
        photo->gameObject()->SetActive(true);
        photo->SetZoneNow(nzone);
    }
}

void ManagerMap::Escape() {
    RemoveNone(selectNow);
    if (!selectNow.empty()) {
        LogDebugf("map: Escape closes {0}", Current()->title);
        NotSelect();
    } else if (platform::HomeControl().Visible()) {
        // With nothing open and the home control hidden, the key does nothing.
        platform::GoHome();
    }
}

void ManagerMap::NotSelect() {
    RemoveNone(selectNow);
    isSelect = !selectNow.empty();
    if (!isSelect) return;

    // All that concerns the closing zone is done before it leaves the path; after pop_back,
    // Current() is its parent.
    ZoneMap* z = Current();
    ZoneTweens::MoveLocal(z->gameObject(), z->startPos, selectMoveD, easeNotSelect);
    ZoneTweens::Scale(z->gameObject(), z->sizeKofStart, selectScaleD, easeNotSelect);
    z->NotSelectMe();
    UpSetAlpha(z, 1, true);
    selectNow.pop_back();

    if (selectNow.empty()) {
        isSelect = false;
        if (background) ZoneTweens::SpriteColour(background.get(), Color::Clear(), backColorD, easeBackOut);
        SetTxtZone(nullptr);
        if (photo) {
            photo->gameObject()->SetActive(false);
            photo->SetZoneNow(nullptr);
        }
        return;
    }

    // The parent returns to the focus point at full size, which undoes the push back or the
    // shrinking that Select gave it.
    ZoneMap* p = Current();
    ZoneTweens::Move(p->gameObject(), FocusPoint(), selectMoveD, easeSelect);
    ZoneTweens::Scale(p->gameObject(), p->sizeKof, selectScaleD, easeSelect);
    Fade(p, 1);
    // Below the region the places beside the current one stay dimmed, as they
    // were when the path first reached it.
    UpSetAlpha(p, selectNow.size() >= 2 ? alphaFon : 1.0f, true);
    p->SelectMe();
    SetTxtZone(p);
    if (photo) photo->SetZoneNow(p);
}

void ManagerMap::SetTxtZone(ZoneMap* zm) {
    TextLabel* labels[] = {titleTxt.get(), opisTxt.get()};
    for (int i = 0; i < 2; ++i) {
        TextLabel* l = labels[i];
        if (!l) continue;
        if (zm) {
            ZoneTweens::LabelColour(l, Color::White(), txtColorD, easeTxtIn);
            ZoneTweens::LabelText(l, i == 0 ? zm->title : zm->opis, txtD, easeTxt);
        } else {
            // Without a zone, the text empties while its colour fades to transparent.
            ZoneTweens::LabelColour(l, Color::Black().WithAlpha(0), txtColorD, easeTxtOut);
            ZoneTweens::LabelText(l, "", txtD, easeTxt);
        }
    }
}

// Fades the children of zm's parent, sparing zm itself when notEq is set. A zone without a parent
// has no such siblings here, so nothing happens.
void ManagerMap::UpSetAlpha(ZoneMap* zm, float alp, bool notEq) {
    if (!zm || !zm->upZone) return;
    for (auto& c : zm->upZone->downZone) {
        if (!c || (notEq && c.get() == zm)) continue;
        Fade(c.get(), alp);
    }
}

void ManagerMap::Visit(Inspector& v) {
    FIELD(isSelect);
    FIELD(selectNow);
    FIELD(selectTr);
    FIELD(selectMoveD);
    FIELD(selectScaleD);
    FIELD(easeSelect);
    FIELD(easeNotSelect);
    FIELD(backColorD);
    FIELD(alphaFon);
    FIELD(background);
    FIELD(colBackEnd);
    FIELD(easeBackIn);
    FIELD(easeBackOut);
    FIELD(kofSizeBack);
    FIELD(offPosBack);
    FIELD(photo);
    FIELD(titleTxt);
    FIELD(opisTxt);
    FIELD(easeTxtIn);
    FIELD(easeTxtOut);
    FIELD(txtColorD);
    FIELD(txtD);
    FIELD(easeTxt);
    FIELD(observer);
    FIELD(zmLast);
    OP(NotSelect);
}

}  // namespace zonemap

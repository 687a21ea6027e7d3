/*
 * Links each zone to its parent and children at start, then moves hit areas, highlight and special
 * transforms as it is hovered and selected. Start has to run first, since it fills the colliders,
 * the links and the resting position that the other methods use. Selecting a zone turns its own
 * colliders off and its children's on, and deselecting does the reverse.
 */
#include "zonemap/zone_map.h"
#include "zonemap/description_file.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_art.h"
#include "zonemap/zone_tweens.h"

namespace zonemap {

using namespace engine;

std::vector<Ref<Collider>> ZoneMap::OwnColliders() const {
    std::vector<Ref<Collider>> out;
    for (Collider* c : gameObject()->GetComponents<Collider>()) out.emplace_back(c);
    return out;
}

void ZoneMap::Start() {
    cll = OwnColliders();
    startPos = gameObject()->localPosition();
    manager = FindObjectOfType<ManagerMap>(true);
    sizeKofStart = gameObject()->localScale().x;

    // Rebuilt from the direct children, in their order, so running Start again adds no duplicates.
    // An object without a ZoneMap is passed over, and so are zones beneath it.
    downZone.clear();
    for (Object* child : gameObject()->children()) {
        if (auto* z = child->GetComponent<ZoneMap>()) {
            z->upZone = this;
            downZone.emplace_back(z);
        }
    }
    for (auto& z : downZone) {
        // A child whose own Start has not run yet has no collider list, and SetColl would then
        // switch nothing off.
        if (z->cll.empty()) z->cll = z->OwnColliders();
        z->SetColl(false);
    }

    if (HasHighlight()) sprite->gameObject()->SetActive(false);
    for (auto& s : specialTr)
        if (s) s->SpecialStart();

    // An empty path is tested before the number, so such a zone keeps the scene's text and stays
    // active even with numZone at -1.
    if (pathToOpis.empty()) return;
    if (numZone == -1) {
        gameObject()->SetActive(false);
        return;
    }
    if (!ReadDescription(pathToOpis, numZone, title, opis)) {
        opisMissing = true;
        gameObject()->SetActive(false);
    }
}

void ZoneMap::SetColl(bool bl) {
    for (auto& c : cll)
        if (c) c->SetEnabled(bl);
}

bool ZoneMap::HasHighlight() const { return sprite && sprite->gameObject() != gameObject(); }

bool ZoneMap::AtRest() const { return Vec3::Distance(gameObject()->localPosition(), startPos) < 0.1f; }

void ZoneMap::OverMe(bool bl) {
    if (bl) {
        if (HasHighlight()) sprite->gameObject()->SetActive(true);
        for (auto& s : specialTr)
            if (s) s->StartMove();
        return;
    }
    // A zone without a highlight of its own has nothing to hide, but still
    // lets go of the hover once it rests.
    if (!AtRest()) return;
    // A selected zone keeps its highlight lit and returns below, so its special transforms are not
    // ended and it stays the manager's zmLast.
    if (HasHighlight()) sprite->gameObject()->SetActive(isSelect);
    if (isSelect) return;
    for (auto& s : specialTr)
        if (s) s->EndMove();
    if (manager && manager->zmLast.get() == this) manager->zmLast = nullptr;
}

ZoneMap* ZoneMap::WhoZone(int l) {
    if (lvl == l) return this;
    // Goes up one step whatever the distance, so the result may not be at level l, and it is null
    // for a zone without a parent.
    if (lvl > l) return upZone.get();
    for (auto& z : downZone)
        if (z)
            if (ZoneMap* found = z->WhoZone(l)) return found;
    return nullptr;
}

void ZoneMap::SelectMe() {
    isSelect = true;
    SetColl(false);
    for (auto& z : downZone)
        if (z) z->SetColl(true);
    for (auto& s : specialTr)
        if (s) s->SelectMe();
}

void ZoneMap::NotSelectMe() {
    isSelect = false;
    SetColl(true);
    for (auto& z : downZone)
        if (z) z->SetColl(false);
    for (auto& s : specialTr)
        if (s) s->SpecialMove(s->sizeEnd);
}

void ZoneMap::FadeTo(float alpha, float d, Ease e) {
    if (sprite) ZoneTweens::SpriteColour(sprite.get(), Color::White().WithAlpha(alpha), d, e);
    auto* body = gameObject()->GetComponent<SpriteRenderer>();
    // When the highlight sits on the zone's own object, body and sprite are the same renderer; a
    // second tween would replace the one to white just started.
    if (body && body != sprite.get()) ZoneTweens::SpriteColour(body, body->color.WithAlpha(alpha), d, e);
    if (auto* art = GetComponent<ZoneArt>()) art->FadeTo(alpha, d, e);
}

void ZoneMap::Visit(Inspector& v) {
    FIELD(isSelect);
    FIELD(lvl);
    FIELD(sizeKof);
    FIELD(sizeKofStart);
    FIELD(upZone);
    FIELD(downZone);
    FIELD(startPos);
    FIELD(manager);
    FIELD(cll);
    FIELD(title);
    FIELD(opis);
    FIELD(pathToOpis);
    FIELD(numZone);
    FIELD(photos);
    FIELD(specialTr);
    FIELD(sprite);
    OP(SelectMe);
    OP(NotSelectMe);
}

}  // namespace zonemap

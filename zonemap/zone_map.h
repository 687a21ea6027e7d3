#pragma once
// One zone of the map: a region, or a place inside a region. It finds its
// parent and child zones in the hierarchy, switches its hit areas as the
// selection moves, shows its highlight and reads its title and description
// from a description file.
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"
#include "zonemap/picture.h"
#include "zonemap/special_tr_map.h"

namespace zonemap {

class ManagerMap;

class ZoneMap : public engine::Behaviour {
 public:
    bool isSelect = false;
    int lvl = 0;
    float sizeKof = 1;
    float sizeKofStart = 1;
    engine::Ref<ZoneMap> upZone;
    std::vector<engine::Ref<ZoneMap>> downZone;
    engine::Vec3 startPos;
    engine::Ref<ManagerMap> manager;
    std::vector<engine::Ref<engine::Collider>> cll;
    std::string title;
    std::string opis;
    std::string pathToOpis;
    int numZone = -1;
    std::vector<Picture> photos;
    std::vector<engine::Ref<SpecialTrMap>> specialTr;
    engine::Ref<engine::SpriteRenderer> sprite;
    // Set at start when the zone's description file was looked for and could
    // not be read (the zone is then switched off).
    bool opisMissing = false;

    void Start() override;

    void SetColl(bool bl);
    void OverMe(bool bl);
    ZoneMap* WhoZone(int l);
    void SelectMe();
    void NotSelectMe();

    // Tweens the highlight sprite to white at opacity `alpha`; the zone's own
    // drawing (a sprite on the zone's object, if any, and its ZoneArt) keeps
    // its colour and takes the same opacity, so dimmed zones read as dimmed.
    void FadeTo(float alpha, float d, engine::Ease e);
    // Whether the highlight sprite sits on an object of its own.
    bool HasHighlight() const;
    // Within 0.1 of the resting local position.
    bool AtRest() const;

    void Visit(engine::Inspector& v) override;

 private:
    std::vector<engine::Ref<engine::Collider>> OwnColliders() const;
};

}  // namespace zonemap

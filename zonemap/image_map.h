#pragma once
// The picture viewer: its buttons slide in while a zone is selected and park
// off-screen otherwise; the picture element shows the zone's pictures one at
// a time, wrapping around at either end.
#include <vector>
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "zonemap/picture.h"

namespace zonemap {

class ManagerMap;
class ZoneMap;

class ImageMap : public engine::Behaviour {
 public:
    engine::Ref<ManagerMap> manager;
    engine::Ref<ZoneMap> zoneNow;
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Button>> buttonPhoto;
    std::vector<engine::Ref<engine::Object>> trPhoto;
    engine::Vec3 offPos;
    engine::Ease easeButt = engine::Ease::Linear;
    std::vector<Picture> photos;
    int nm = 0;
    std::vector<engine::Vec3> posStart;
    std::vector<engine::Vec3> posStartTr;
    // Optional: a label under the picture naming it ("2 / 3  Harbour").
    engine::Ref<engine::TextLabel> caption;

    void Start() override;

    void SetZoneNow(ZoneMap* zm);
    void SeeMe(bool see);
    void SeeMe();
    void SetPhoto(int i);
    void MovePhoto(int i);
    // Buttons' handlers.
    void ToggleView() { SeeMe(); }
    void Previous() { MovePhoto(-1); }
    void Next() { MovePhoto(1); }

    bool imageShown() const;

    void Visit(engine::Inspector& v) override;

 private:
    void Slide(engine::Object* o, engine::Vec3 to, bool parked);
};

}  // namespace zonemap

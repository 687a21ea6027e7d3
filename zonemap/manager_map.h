#pragma once
// The map's director: it turns taps into highlights and selections, keeps the
// selection path (a region followed by successive places inside it) and plays
// every tween of the flow: zones flying to the focus point and back, the
// backdrop dimming, the title and description being typed, the viewer
// sliding in.
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace zonemap {

class ImageMap;
class ZoneMap;

class ManagerMap : public engine::Behaviour {
 public:
    bool isSelect = false;
    std::vector<engine::Ref<ZoneMap>> selectNow;
    engine::Ref<engine::Object> selectTr;
    float selectMoveD = 1;
    float selectScaleD = 1;
    engine::Ease easeSelect = engine::Ease::Linear;
    engine::Ease easeNotSelect = engine::Ease::Linear;
    float backColorD = 1;
    float alphaFon = 0.5f;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Color colBackEnd = engine::Color::Black().WithAlpha(0.6f);
    engine::Ease easeBackIn = engine::Ease::Linear;
    engine::Ease easeBackOut = engine::Ease::Linear;
    float kofSizeBack = 0.8f;
    engine::Vec3 offPosBack{0, 0, 1};
    engine::Ref<ImageMap> photo;
    engine::Ref<engine::TextLabel> titleTxt;
    engine::Ref<engine::TextLabel> opisTxt;
    engine::Ease easeTxtIn = engine::Ease::Linear;
    engine::Ease easeTxtOut = engine::Ease::Linear;
    float txtColorD = 1;
    float txtD = 1;
    engine::Ease easeTxt = engine::Ease::Linear;
    engine::Ref<engine::Camera> observer;
    engine::Ref<ZoneMap> zmLast;

    void Start() override;
    void Update() override;

    void Select(ZoneMap* nzone);
    // A step up the path, out of the current zone (the Back control).
    void NotSelect();
    // The way back, as the screen shows it: the Back control's step with a
    // zone open; from the map itself, to the hub as the corner control goes.
    void Escape();
    void SetTxtZone(ZoneMap* zm);
    void UpSetAlpha(ZoneMap* zm, float alp, bool notEq);

    // The current zone (the end of the path), or none.
    ZoneMap* Current() const;
    // A tap at a screen point, as Update handles a release of the pointer.
    void TapAt(engine::Vec2 screen);

    void Visit(engine::Inspector& v) override;

 private:
    void Fade(ZoneMap* z, float alpha);
    void DropLateHighlights();
    // Zones that lost the hover while still gliding home: their highlight
    // drops once they rest, so it never stays lit beside the new one.
    std::vector<engine::Ref<ZoneMap>> lateOff_;
    engine::Vec3 FocusPoint() const;
};

}  // namespace zonemap

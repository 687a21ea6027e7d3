#pragma once
// How the figure looks: its jet flame while it flies, a lean into the flight,
// a ring around the asteroid it flies to, a hop sound, the hint that goes once the player has flown, and a marker at
// the bottom edge while the figure is below the view.
#include "arcade/asteroids/player_as.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace asteroids {

class FigureLook : public engine::Behaviour {
 public:
    engine::Ref<PlayerAS> player;
    engine::Ref<engine::Object> body;    // the drawn figure, leaned while flying
    engine::Ref<engine::Object> flame;   // shown while flying
    engine::Ref<engine::Object> hint;    // its labels fade out after the first flight
    engine::Ref<engine::Object> marker;  // shown at the bottom edge while the figure is below the view
    engine::Ref<engine::Object> ring;    // circles the asteroid flown to

    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(player);
        FIELD(body);
        FIELD(flame);
        FIELD(hint);
        FIELD(marker);
        FIELD(ring);
    }

 private:
    bool wasFlying_ = false;
    float lean_ = 0;
    void Lean(bool flying);
    void PlaceMarker();
    void FadeOut(engine::Object* h);
};

}  // namespace asteroids

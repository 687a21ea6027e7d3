#pragma once
// A spawn point above a column: keeps one new figure in its trigger area and
// asks the board controller for the next as soon as that one has fallen out
// of it or has been removed.
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"

namespace puzzle {

class MatchGM;

class FigGen : public engine::Behaviour {
 public:
    // Collider of the figure it last created.
    engine::Ref<engine::Collider2D> cll;
    engine::Ref<MatchGM> GM;

    void Start() override;
    void Update() override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Visit(engine::Inspector& v) override {
        FIELD(cll);
        FIELD(GM);
    }

    // The slot is empty and its next frame creates the figure for it.
    bool Waiting() const { return !cll && !stalled_ && isActiveAndEnabled(); }
    // The figure waiting in the slot, or none.
    engine::Object* Held() const { return cll ? cll->gameObject() : nullptr; }

 private:
    // The last creation gave no figure with a collider (no templates): the
    // slot stays empty, and nobody should wait for it.
    bool stalled_ = false;
};

}  // namespace puzzle

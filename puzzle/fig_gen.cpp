#include "puzzle/fig_gen.h"
#include "engine/render/sprite.h"
#include "puzzle/figure_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

namespace {
// The probe at the slot's centre: a figure found by it stands in the slot.
constexpr engine::Vec2 kSlotProbe{0.3f, 0.3f};
}  // namespace

void FigGen::Start() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
    GM = engine::FindObjectOfType<MatchGM>();
}

void FigGen::Update() {
    if (cll) return;
    if (!GM) GM = engine::FindObjectOfType<MatchGM>();
    if (!GM) return;
    // A figure already in the slot (swapped into it, or travelling back
    // there after a swap) becomes the slot's figure: a new one created on
    // top of it would be pushed up above the board and never come down.
    engine::Vec3 at = gameObject()->position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at.xy(), kSlotProbe, 0, GM->ll, gameObject()))
        if (c->gameObject()->GetComponent<FigureM>()) {
            cll = c;
            stalled_ = false;
            return;
        }
    engine::Object* o = GM->CreateFigura(at, gameObject()->rotation());
    cll = o ? o->GetComponent<engine::Collider2D>() : nullptr;
    stalled_ = !cll;
}

void FigGen::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && cll.get() == other) cll = nullptr;
}

}  // namespace puzzle

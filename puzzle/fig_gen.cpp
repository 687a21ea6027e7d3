#include "puzzle/fig_gen.h"
#include "engine/render/sprite.h"
#include "puzzle/match_gm.h"

namespace puzzle {

void FigGen::Start() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
    GM = engine::FindObjectOfType<MatchGM>();
}

void FigGen::Update() {
    if (cll) return;
    if (!GM) GM = engine::FindObjectOfType<MatchGM>();
    if (!GM) return;
    engine::Object* o = GM->CreateFigura(obj()->position(), obj()->rotation());
    cll = o ? o->GetComponent<engine::Collider2D>() : nullptr;
    stalled_ = !cll;
}

void FigGen::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && cll.get() == other) cll = nullptr;
}

}  // namespace puzzle

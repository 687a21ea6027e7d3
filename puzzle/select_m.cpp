/*
 * Keeps the marker on the selected figure while the board has control.
 */
#include "puzzle/select_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

void SelectM::Update() {
    bool show = GM && GM->control && GM->selectFigura;
    if (visual && visual->activeSelf() != show) visual->SetActive(show);
    if (show) {
        engine::Vec3 p = GM->selectFigura->position();
        // Only x and y follow; the marker keeps its own depth.
        gameObject()->SetPosition({p.x, p.y, gameObject()->position().z});
    }
}

}  // namespace puzzle

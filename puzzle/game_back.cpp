#include "puzzle/game_back.h"
#include "levels/ad_service.h"
#include "puzzle/global_m.h"

namespace puzzle {

namespace {
bool Open(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
}  // namespace

void GameBack::Back() {
    GlobalM* g = global.get();
    if (!g || leaving_) return;
    if (AdService* ads = engine::FindObjectOfType<AdService>(); ads && ads->showing()) return;
    if (Open(g->winGO) || Open(g->loseGO)) {
        leaving_ = true;
        g->ClickMenu();
    } else if (Open(g->pauseGO) || Open(g->monetGO)) {
        g->CloseAllWindows();
    } else if (g->moves < g->movesStart) {
        // A level under way is not thrown away by one tap: the pause window
        // asks (Resume, Replay or Menu).
        g->PauseOpen();
    } else {
        leaving_ = true;
        g->ClickMenu();
    }
}

}  // namespace puzzle

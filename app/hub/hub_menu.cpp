#include "app/hub/hub_menu.h"
#include "app/hub/hub_entries.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace hub {

void HubMenu::Awake() {
    // A game left paused (time scale 0) must not freeze the hub.
    engine::Time::setTimeScale(1);
}

void HubMenu::Open(const std::string& gameId) {
    for (const HubEntry& e : HubEntries()) {
        if (e.id != gameId) continue;
        if (!e.available) return;
        opened = e.entryScene;
        engine::Logf("hub: opening {0}", e.entryScene);
        engine::Scenes::Load(e.entryScene);
        return;
    }
}

}  // namespace hub

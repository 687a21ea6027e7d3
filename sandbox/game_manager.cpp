#include "sandbox/game_manager.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
    DontDestroyOnLoad(gameObject()->root());
    if (!Instance) {
        Instance = Ref<GameManager>(this);
        return;
    }
    if (Instance.get() == this) return;
    // A reloaded scene brings a new character; the holder kept from before
    // would otherwise point at the one about to go.
    if (Player) Instance->Player = Player;
    Destroy(gameObject());
}

}  // namespace sandbox

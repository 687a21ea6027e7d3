#include "engine/run/boot.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/physics/install.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {
// Retries settings changes that could not be written at once (another
// program held the lock, the disk was full), a little every frame, never
// waiting for the disk's lock.
class SettingsUpkeep : public System {
 public:
    void AfterLateUpdate() override { Settings().Upkeep(); }
};
}  // namespace

void Boot(const BootOptions& o) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        InstallPhysics2D();
        InstallPhysics3D();
        InstallUI();
        InstallAudio(o.headless);
        InstallRendering(o.headless);
        static SettingsUpkeep upkeep;
        World::Get().AddSystem(&upkeep);
    }
    Random::Seed(o.seed);
    if (!o.memorySettings) Settings().Open(DefaultSettingsPath(o.dataDir));
}

void StepFrame(float dt) {
    Input::NewFrame();
    World::Get().Frame(dt);
}

}  // namespace engine

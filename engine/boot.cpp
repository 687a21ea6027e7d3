/*
 * Sets up the engine's systems and advances it frame by frame. StepFrame starts the new input
 * frame before the world runs.
 */
#include "engine/boot.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"

namespace engine {

void Boot(const BootOptions& o) {
    static bool installed = false;
    // Systems are installed once per process, so headless counts only on the first call; the
    // random seed is applied on every call.
    if (!installed) {
        installed = true;
        InstallPhysics2D();
        InstallPhysics3D();
        InstallUI();
        InstallAudio(o.headless);
        InstallRendering(o.headless);
    }
    Random::Seed(o.seed);
    if (!o.memorySettings) Settings().Open(DefaultSettingsPath(o.dataDir));
}

void StepFrame(float dt) {
    Input::NewFrame();
    World::Get().Frame(dt);
}

}  // namespace engine

/*
 * Installs the engine's systems once per process, then on each Boot seeds the random generator
 * and, unless settings stay in memory, opens the settings store; StepFrame updates input before
 * the world runs its frame.
 */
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

void Boot(const BootOptions& o) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        InstallPhysics2D();
        InstallPhysics3D();
        InstallUI();
        InstallAudio(o.headless);
        InstallRendering(o.headless);
    }
    // Repeat calls reach this too, so a second Boot reseeds but keeps the first call's headless
    // choice.
    Random::Seed(o.seed);
    if (!o.memorySettings) Settings().Open(DefaultSettingsPath(o.dataDir));
}

void StepFrame(float dt) {
    Input::NewFrame();
    World::Get().Frame(dt);
}

}  // namespace engine

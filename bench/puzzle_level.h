#pragma once
// Benchmarks of the puzzle: a fresh world playing level N of the shipped
// catalogue from seed S (the engine booted once, quietly, with the settings
// store in memory).
#include <cstdint>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "puzzle/register.h"

namespace puzzle::bench {

inline void OpenLevel(int level, uint64_t seed) {
    static bool booted = false;
    if (!booted) {
        booted = true;
        engine::SetLogEcho(false);
        engine::Input::SetScreenSize({720, 1280});
        engine::BootOptions o;
        o.memorySettings = true;
        engine::Boot(o);
        RegisterScenes();
    }
    engine::World::Get().Reset();  // resets the input too
    engine::Input::SetScreenSize({720, 1280});
    engine::Random::Seed(seed);
    ApplyCommandLineLevel(level);
    engine::Scenes::Load("puzzle/Game");
}

}  // namespace puzzle::bench

#pragma once
// Starting the engine: installs the systems (physics, interface, audio,
// drawing) into the frame loop, once per program. Tests call it too.
#include <cstdint>
#include <string>

namespace engine {

struct BootOptions {
    bool headless = true;
    uint64_t seed = 12345;
    std::string dataDir;          // settings store directory; empty: the user's data directory
    bool memorySettings = false;  // tests: keep the settings store in memory
};

void Boot(const BootOptions& o);
// One frame: input events become this frame's state, then the frame loop runs.
void StepFrame(float dt);

}  // namespace engine

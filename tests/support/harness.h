#pragma once
// Test harness: a fresh engine per test, frames stepped by hand, scripted
// touches and taps, fixed seeds.
#include <functional>
#include <string>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/invariants.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"

namespace harness {

// Runs test code inside the frame loop: `update` in Update, `late` in LateUpdate.
class FrameHook : public engine::Behaviour {
 public:
    std::function<void()> update, late;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (late) late();
    }
};

// Clears every object, scene, sequence, tween, input, the log and the
// in-memory settings store; seeds the random source.
void Reset(uint64_t seed = 1);
// Runs `frames` frames of `dt` seconds.
void Step(int frames = 1, float dt = 1.0f / 60.0f);
// Runs `frames` frames, checking `checks` after each: the first invariant
// that fails, or "" when all held.
std::string StepChecked(engine::InvariantSet& checks, int frames);
// Screen point of a world position through the main camera.
engine::Vec2 ScreenOf(engine::Vec3 world);
// A tap: touch (and pointer) down on one frame, up on the next.
void Tap(engine::Vec2 screen);
void TapWorld(engine::Vec3 world);
// A swipe from `a` to `b` in screen pixels over `frames` frames, then release.
void Swipe(engine::Vec2 a, engine::Vec2 b, int frames = 3);
// Pointer-only click (mouse), no touch.
void Click(engine::Vec2 screen);
// Loads a registered scene alone and runs one frame so Start has run.
engine::Scene* Load(const std::string& name);
// The first behaviour of type T in the loaded scenes.
template <class T>
T* Find() {
    return engine::FindObjectOfType<T>(true);
}

}  // namespace harness

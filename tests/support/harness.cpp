/*
 * Drives the engine for tests: it starts a clean world, advances it frame by frame and feeds it
 * scripted input. Reset comes first, then Load, then the input helpers, which step the frames
 * themselves so that the game can react to each event.
 */
#include "harness.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace harness {

void Reset(uint64_t seed) {
    engine::World::Get().Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::BootOptions o;
    o.seed = seed;
    o.memorySettings = true;
    engine::Boot(o);
    engine::Settings().Close();
    engine::Settings().DeleteAll();
    engine::SetLogEcho(false);
    engine::ClearLog();
    engine::Time::setTimeScale(1);
}

void Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::StepFrame(dt);
}

std::string StepChecked(engine::InvariantSet& checks, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Checking after each single frame makes the reported problem the earliest one.
        Step();
        if (std::string why = checks.CheckAll(); !why.empty()) return why;
    }
    return "";
}

engine::Vec2 ScreenOf(engine::Vec3 w) {
    auto* cam = engine::Camera::main();
    // Without a main camera, world x and y are taken as screen coordinates.
    if (!cam) return {w.x, w.y};
    return cam->WorldToScreenPoint(w).xy();
}

void Tap(engine::Vec2 s) {
    // Press and release fall in separate frames, so the game sees both phases.
    engine::Input::TouchBegin(0, s);
    Step();
    engine::Input::TouchEnd(0, s);
    Step();
}
void TapWorld(engine::Vec3 w) { Tap(ScreenOf(w)); }

void Swipe(engine::Vec2 a, engine::Vec2 b, int frames) {
    engine::Input::TouchBegin(0, a);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // With 5 frames each move covers a fifth of the way, and the last one lands on b before
        // the finger lifts.
        engine::Input::TouchMove(0, a + (b - a) * (static_cast<float>(i) / frames));
        Step();
    }
    engine::Input::TouchEnd(0, b);
    Step();
}

void Click(engine::Vec2 s) {
    engine::Input::PointerMove(s);
    engine::Input::ButtonDown(0);
    Step();
    engine::Input::ButtonUp(0);
    Step();
}

engine::Scene* Load(const std::string& name) {
    auto* s = engine::Scenes::Load(name);
    // Runs the scene's first frame, so callers get objects that have already been updated once.
    Step();
    return s;
}

}  // namespace harness

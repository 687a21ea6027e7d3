#include "engine/core/time.h"
#include <algorithm>

namespace engine::Time {
namespace {
struct State {
    float dt = 0, udt = 0, t = 0, rt = 0, scale = 1, fixedT = 0;
    long frames = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float deltaTime() { return S().dt; }
float unscaledDeltaTime() { return S().udt; }
float time() { return S().t; }
float realtimeSinceStartup() { return S().rt; }
float fixedDeltaTime() { return 0.02f; }
float timeScale() { return S().scale; }
void setTimeScale(float s) { S().scale = std::max(0.0f, s); }
long frameCount() { return S().frames; }
void BeginFrame(float realDt) {
    auto& s = S();
    s.udt = realDt;
    s.dt = realDt * s.scale;
    s.t += s.dt;
    s.rt += realDt;
    ++s.frames;
}
void Reset() { S() = State{}; }
float& FixedTimeRef() { return S().fixedT; }
}  // namespace engine::Time

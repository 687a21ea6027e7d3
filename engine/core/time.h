#pragma once
// Frame time. Scaled time stops when the time scale is 0; real time never does.
namespace engine::Time {

namespace detail {
struct State {
    float dt = 0, udt = 0, t = 0, rt = 0, scale = 1, fixedT = 0;
    long frames = 0;
};
extern State state;
}  // namespace detail

inline float deltaTime() { return detail::state.dt; }             // scaled seconds of this frame
inline float unscaledDeltaTime() { return detail::state.udt; }    // real seconds of this frame
inline float time() { return detail::state.t; }                   // scaled seconds since start
inline float realtimeSinceStartup() { return detail::state.rt; }  // real seconds since start
inline float fixedDeltaTime() { return 0.02f; }                   // 1/50 s of scaled time
inline float timeScale() { return detail::state.scale; }
void setTimeScale(float s);
inline long frameCount() { return detail::state.frames; }

// Used by the frame loop only.
void BeginFrame(float realDt);
void Reset();
float& FixedTimeRef();  // scaled time of the fixed steps

}  // namespace engine::Time

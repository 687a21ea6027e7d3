#pragma once
// Frame time. Scaled time stops when the time scale is 0; real time never does.
namespace engine::Time {

float deltaTime();             // scaled seconds of this frame
float unscaledDeltaTime();     // real seconds of this frame
float time();                  // scaled seconds since start
float realtimeSinceStartup();  // real seconds since start
float fixedDeltaTime();        // 1/50 s of scaled time
float timeScale();
void setTimeScale(float s);
long frameCount();

// Used by the frame loop only.
void BeginFrame(float realDt);
void Reset();
float& FixedTimeRef();  // scaled time of the fixed steps

}  // namespace engine::Time

/*
 * One shared clock state is advanced by BeginFrame, which multiplies by the scale held at that
 * moment, so a later setTimeScale first shows in the next frame.
 */
#include "engine/core/time.h"
#include <algorithm>

namespace engine::Time {
namespace detail {
State state;
}  // namespace detail
namespace {
detail::State& S() { return detail::state; }
}  // namespace

void setTimeScale(float s) { S().scale = std::max(0.0f, s); }
void BeginFrame(float realDt) {
    auto& s = S();
    s.udt = realDt;
    s.dt = realDt * s.scale;
    s.t += s.dt;
    s.rt += realDt;
    ++s.frames;
}
void Reset() { S() = detail::State{}; }
float& FixedTimeRef() { return S().fixedT; }
}  // namespace engine::Time

#pragma once
// A small scene of the engine itself ("demo/Touches"): taps move a marker and
// count, a timed sequence ticks, a tween pulses. Used by the headless demo and
// the command-line tests.
namespace app {
void RegisterDemoScenes();
}

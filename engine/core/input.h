#pragma once
// Input state for this frame, filled by a platform backend (SDL window, the
// headless script). Screen positions are in pixels with the origin at the
// lower-left corner and y growing upward.
//
// The first touch also drives the pointer: its position is the pointer
// position and its begin and end are presses and releases of button 0, so a
// tap on a phone runs both the touch and the pointer paths of a game.
#include <string>
#include <vector>
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
// ---- reading (games) ----
int touchCount();
Touch GetTouch(int i);
const std::vector<Touch>& touches();
Vec2 mousePosition();
bool GetMouseButtonDown(int b);  // pressed this frame
bool GetMouseButton(int b);      // held
bool GetMouseButtonUp(int b);    // released this frame
// "Mouse X"/"Mouse Y": pointer movement this frame in pixels divided by 10;
// "Horizontal"/"Vertical": -1..1 from the arrow keys and WASD (or set by a script).
float GetAxis(const std::string& name);
float GetAxisRaw(const std::string& name);
// "Fire1" (button 0, left ctrl), "Jump" (space).
bool GetButtonDown(const std::string& name);
bool GetButton(const std::string& name);
bool GetButtonUp(const std::string& name);
// Keys by name: "space", "escape", "return", "a".."z", "0".."9", "left", "right", "up", "down", "left shift", "f12".
bool GetKeyDown(const std::string& key);
bool GetKey(const std::string& key);
bool GetKeyUp(const std::string& key);
bool anyKeyDown();
Vec2 screenSize();

// ---- feeding (platform backends, scripts, tests) ----
void SetScreenSize(Vec2 size);
void TouchBegin(int id, Vec2 pos);
void TouchMove(int id, Vec2 pos);
void TouchEnd(int id, Vec2 pos);
void TouchCancel(int id);
void PointerMove(Vec2 pos);
void ButtonDown(int b);
void ButtonUp(int b);
void KeyDown(const std::string& key);
void KeyUp(const std::string& key);
// Overrides a named axis until cleared with ClearAxis (scripts).
void SetAxis(const std::string& name, float value);
void ClearAxis(const std::string& name);
// Watching what is fed (input recording): the listener hears every event as
// a script event type ("touch_begin", "button_up", "key_down", "axis", ...)
// with its touch id or button, position, key or axis name and axis value.
using FeedListener = void (*)(const char* type, int id, Vec2 pos, const std::string& name, float value);
void SetFeedListener(FeedListener listener);  // nullptr: nobody listens
// Call once per frame before the frame runs: turns the events fed since the
// previous frame into this frame's state.
void NewFrame();
void Reset();
// Forgets the presses under way, for a scene that replaces the screen: the
// press or release that opened it is not a tap in it. Touches and buttons
// held now are let go without an end (their later moves and ends are not
// seen); this frame's key presses and releases are dropped.
void ForgetPresses();
// Set by the interface when the pointer (or the first touch) is over an element.
void SetPointerOverUI(bool over);
bool pointerOverUI();
}  // namespace Input

}  // namespace engine

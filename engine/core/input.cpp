/*
 * Turns a stream of fed events into input state that holds still for a frame. The feeding calls
 * for touches, pointer, buttons and keys tell the listener and append to a queue; NewFrame applies
 * that queue, and the reading calls look only at the result. Events that would hide an earlier
 * change of the same frame stay queued for the next one, so a quick tap is still seen as a press
 * and then a release. Axis overrides, screen size and the over-UI flag skip the queue and take
 * effect at once.
 */
#include "engine/core/input.h"
#include <algorithm>
#include <map>
#include <set>

namespace engine::Input {
namespace {
struct Event {
    enum Kind { TBegin, TMove, TEnd, TCancel, PMove, BDown, BUp, KDown, KUp } kind;
    // The touch id for touch events, the button index for BDown and BUp, and 0 otherwise.
    int id = 0;
    Vec2 pos;
    std::string key;
};
struct State {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    std::map<int, Vec2> lastPos;
    Vec2 pointer, prevPointer, pointerDelta;
    bool held[3] = {false, false, false}, down[3] = {false, false, false}, up[3] = {false, false, false};
    std::set<std::string> keysHeld, keysDown, keysUp;
    std::map<std::string, float> axisOverride;
    Vec2 screen{720, 1280};
    // Finger id of the touch that drives the pointer, or -1 for none. When it lifts, fingers
    // already down are not promoted; the next touch to begin takes over.
    int primary = -1;
    bool overUI = false;
    FeedListener listener = nullptr;
};
// The single state behind every call, built on first use. Nothing here locks it, so feeding and
// reading belong on one thread.
State& S() {
    static State s;
    return s;
}

bool Pressed(const std::string& k) { return S().keysHeld.count(k) > 0; }

const std::string kNoName;
void Heard(const char* type, int id, Vec2 pos, const std::string& name = kNoName, float value = 0) {
    if (S().listener) S().listener(type, id, pos, name, value);
}
}  // namespace

int touchCount() { return static_cast<int>(S().touches.size()); }
Touch GetTouch(int i) {
    auto& t = S().touches;
    // An index out of range gives a default Touch, whose phase is Began, so bound the index by
    // touchCount() rather than testing the phase.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
const std::vector<Touch>& touches() { return S().touches; }
Vec2 mousePosition() { return S().pointer; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[b]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[b]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[b]; }

float GetAxisRaw(const std::string& name) {
    auto& s = S();
    // An override wins over keys and pointer for any name, including names not handled below.
    if (auto it = s.axisOverride.find(name); it != s.axisOverride.end()) return it->second;
    if (name == "Mouse X") return s.pointerDelta.x * 0.1f;
    if (name == "Mouse Y") return s.pointerDelta.y * 0.1f;
    // Opposite directions cancel: "right" and "a" held together give 1 - 1 = 0.
    if (name == "Horizontal")
        return (Pressed("right") || Pressed("d") ? 1.0f : 0.0f) - (Pressed("left") || Pressed("a") ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (Pressed("up") || Pressed("w") ? 1.0f : 0.0f) - (Pressed("down") || Pressed("s") ? 1.0f : 0.0f);
    return 0;
}
// No smoothing is applied; both calls give the same value.
float GetAxis(const std::string& name) { return GetAxisRaw(name); }

bool GetButtonDown(const std::string& n) {
    if (n == "Fire1") return S().down[0] || S().keysDown.count("left ctrl");
    if (n == "Jump") return S().keysDown.count("space") > 0;
    return false;
}
bool GetButton(const std::string& n) {
    if (n == "Fire1") return S().held[0] || Pressed("left ctrl");
    if (n == "Jump") return Pressed("space");
    return false;
}
bool GetButtonUp(const std::string& n) {
    if (n == "Fire1") return S().up[0] || S().keysUp.count("left ctrl");
    if (n == "Jump") return S().keysUp.count("space") > 0;
    return false;
}
bool GetKeyDown(const std::string& k) { return S().keysDown.count(k) > 0; }
bool GetKey(const std::string& k) { return Pressed(k); }
bool GetKeyUp(const std::string& k) { return S().keysUp.count(k) > 0; }
bool anyKeyDown() { return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }
Vec2 screenSize() { return S().screen; }
void SetScreenSize(Vec2 size) { S().screen = size; }

void TouchBegin(int id, Vec2 p) {
    // The listener hears an event when it is fed, before NewFrame decides in which frame it lands
    // or whether it is dropped.
    Heard("touch_begin", id, p);
    S().queue.push_back({Event::TBegin, id, p, {}});
}
void TouchMove(int id, Vec2 p) {
    Heard("touch_move", id, p);
    S().queue.push_back({Event::TMove, id, p, {}});
}
void TouchEnd(int id, Vec2 p) {
    Heard("touch_end", id, p);
    S().queue.push_back({Event::TEnd, id, p, {}});
}
void TouchCancel(int id) {
    Heard("touch_cancel", id, {});
    S().queue.push_back({Event::TCancel, id, {}, {}});
}
void PointerMove(Vec2 p) {
    Heard("pointer_move", 0, p);
    S().queue.push_back({Event::PMove, 0, p, {}});
}
void ButtonDown(int b) {
    Heard("button_down", b, {});
    S().queue.push_back({Event::BDown, b, {}, {}});
}
void ButtonUp(int b) {
    Heard("button_up", b, {});
    S().queue.push_back({Event::BUp, b, {}, {}});
}
void KeyDown(const std::string& k) {
    Heard("key_down", 0, {}, k);
    S().queue.push_back({Event::KDown, 0, {}, k});
}
void KeyUp(const std::string& k) {
    Heard("key_up", 0, {}, k);
    S().queue.push_back({Event::KUp, 0, {}, k});
}
void SetAxis(const std::string& n, float v) {
    Heard("axis", 0, {}, n, v);
    S().axisOverride[n] = v;
}
void SetFeedListener(FeedListener l) { S().listener = l; }
void ClearAxis(const std::string& n) { S().axisOverride.erase(n); }
void SetPointerOverUI(bool o) { S().overUI = o; }
bool pointerOverUI() { return S().overUI; }

void NewFrame() {
    auto& s = S();
    // Last frame's ends go; the rest become stationary until moved.
    s.touches.erase(
        std::remove_if(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Only the one-frame edges are cleared; held buttons and keys carry over until a release is
    // applied.
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.prevPointer = s.pointer;

    std::vector<Event> later;  // events that must wait for the next frame
    // Marks buttons that already changed this frame, since each may change once per frame by its
    // own events. Down, up, down fed together on button 1 spread over three frames: pressed,
    // released, pressed again.
    bool buttonChanged[3] = {false, false, false};
    std::set<std::string> keyChanged;
    auto find = [&](int id) -> Touch* {
        for (auto& t : s.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    auto q = std::move(s.queue);
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    s.queue.clear();
    bool deferRest = false;
    for (auto& e : q) {
        // Once one event is held back, all that follow wait too; otherwise a later event could
        // overtake it and be applied out of order.
        if (deferRest) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Event::TBegin: {
                if (find(e.id)) break;
                Touch t;
                t.fingerId = e.id;
                t.position = e.pos;
                t.phase = TouchPhase::Began;
                s.touches.push_back(t);
                s.lastPos[e.id] = e.pos;
                if (s.primary < 0) {
                    s.primary = e.id;
                    s.pointer = e.pos;
                    s.prevPointer = e.pos;  // the jump to where the finger lands is not movement
                    // If button 0 is already held by a mouse press, the touch takes over the
                    // pointer without producing a second press.
                    if (!s.held[0]) {
                        s.down[0] = s.held[0] = true;
                        buttonChanged[0] = true;
                    }
                }
                break;
            }
            case Event::TMove: {
                Touch* t = find(e.id);
                if (!t) break;
                if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                    later.push_back(e);
                    break;
                }
                // Several moves in one frame add up: from x 100, moves to 110 and then 125 give a
                // delta of 10 + 15 = 25.
                t->deltaPosition = t->deltaPosition + (e.pos - t->position);
                t->position = e.pos;
                // A touch that begins and moves in the same frame stays Began, so a reader looking
                // for new touches does not miss it.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (e.id == s.primary) s.pointer = e.pos;
                break;
            }
            case Event::TEnd:
            case Event::TCancel: {
                Touch* t = find(e.id);
                if (!t) break;
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved) {
                    // A touch that began or moved this frame ends on the next one,
                    // so every phase is seen once.
                    later.push_back(e);
                    // With begin and end fed together, this frame shows Began. The next NewFrame
                    // resets the touch to Stationary, and the queued end then passes the test
                    // above.
                    deferRest = true;
                    break;
                }
                // An end at the default position counts as carrying none, and the touch keeps its
                // last one.
                if (e.kind == Event::TEnd && !(e.pos == Vec2{})) t->position = e.pos;
                t->phase = e.kind == Event::TEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                if (e.id == s.primary) {
                    s.primary = -1;
                    // A cancel leaves the pointer at its last position but still releases button 0
                    // below.
                    if (e.kind == Event::TEnd) s.pointer = t->position;
                    if (s.held[0]) {
                        s.held[0] = false;
                        s.up[0] = true;
                        buttonChanged[0] = true;
                    }
                }
                break;
            }
            case Event::PMove: s.pointer = e.pos; break;
            case Event::BDown:
                // Indices outside the three tracked buttons are dropped here, though the listener
                // has already heard them.
                if (e.id < 0 || e.id > 2) break;
                if (buttonChanged[e.id]) {
                    later.push_back(e);
                    deferRest = true;
                    break;
                }
                // A repeated down for a held button is ignored, so it gives no second press.
                if (!s.held[e.id]) {
                    s.held[e.id] = s.down[e.id] = true;
                    buttonChanged[e.id] = true;
                }
                break;
            case Event::BUp:
                if (e.id < 0 || e.id > 2) break;
                if (buttonChanged[e.id]) {
                    later.push_back(e);
                    deferRest = true;
                    break;
                }
                if (s.held[e.id]) {
                    s.held[e.id] = false;
                    s.up[e.id] = true;
                    buttonChanged[e.id] = true;
                }
                break;
            case Event::KDown:
                // Keys follow the buttons' rule of one change per frame, tracked by key name.
                if (keyChanged.count(e.key)) {
                    later.push_back(e);
                    deferRest = true;
                    break;
                }
                // Repeated downs of a held key do not enter keysDown again, so GetKeyDown reports
                // only the first.
                if (!s.keysHeld.count(e.key)) {
                    s.keysHeld.insert(e.key);
                    s.keysDown.insert(e.key);
                    keyChanged.insert(e.key);
                }
                break;
            case Event::KUp:
                if (keyChanged.count(e.key)) {
                    later.push_back(e);
                    deferRest = true;
                    break;
                }
                // erase returns 0 for a key that was not held, so a stray release never shows up
                // in GetKeyUp.
                if (s.keysHeld.erase(e.key)) {
                    s.keysUp.insert(e.key);
                    keyChanged.insert(e.key);
                }
                break;
        }
    }
    // Held-back events go to the front of the next frame's queue, and whatever is fed from now on
    // is appended after them.
    s.queue = std::move(later);
    // Taken after all events, so it is the net movement of the frame. A touch that became primary
    // moved prevPointer to its landing point, so only movement after that counts.
    s.pointerDelta = s.pointer - s.prevPointer;
}

// The queue and keysHeld are left alone. A key still down keeps reporting through GetKey and gives
// a normal GetKeyUp later, while a queued end or button release finds nothing held and is ignored.
void ForgetPresses() {
    auto& s = S();
    s.touches.clear();
    s.primary = -1;
    for (int b = 0; b < 3; ++b) s.held[b] = s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
}

void Reset() {
    // Screen size and listener are carried across, since the fresh State would put them back to
    // 720 by 1280 and null. Queued events, held keys and axis overrides are all lost.
    Vec2 screen = S().screen;
    FeedListener listener = S().listener;
    S() = State{};
    S().screen = screen;
    S().listener = listener;
}
}  // namespace engine::Input

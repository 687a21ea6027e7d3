#pragma once
// Input scripts for headless runs: a JSON list of events, each at a frame
// number (the first frame stepped is frame 1; an event at frame f is fed just
// before frame f runs). See docs/command-line.md for the format.
#include <optional>
#include <string>
#include <vector>
#include "engine/core/inspect.h"

namespace engine {

// The largest frame number a script or a headless run may name, the longest
// swipe and the highest touch id.
constexpr long kMaxScriptFrame = 1000000000000L;
constexpr int kMaxSwipeFrames = 100000;
constexpr int kMaxTouchId = 1000;
// The longest frame the window loop lets a frame see (after the program was
// away, the next frame is this long, not the time it was away).
constexpr float kMaxFrameTime = 0.1f;

// True for the key names the input knows ("space", "escape", "a", "left", "f1", ...).
bool IsKeyName(const std::string& name);

struct ScriptEvent {
    long frame = 0;
    std::string type;                      // touch_begin, touch_move, touch_end, touch_cancel, tap, swipe,
                                           // pointer_move, click, button_down, button_up, key_down, key_up,
                                           // axis, set, call, pause
    int id = 0;                            // touch id or button index
    bool world = false;                    // position given as "world": [x, y, z]
    Vec3 pos, to;                          // screen pixels (x, y) or a world position
    int frames = 3;                        // swipe length
    int step = 0;                          // a swipe under way: the move fed next
    std::string name;                      // key or axis name
    float value = 0;                       // axis value; pause: seconds
    std::string object, component, field;  // set / call
    Json json;                             // set: the new value
    std::string where;                     // "file: event N" for messages
};

class Script {
 public:
    // Parses `text`; on error returns false with `error` naming the file and the event.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // Adds one event at the end (random play builds its script as it goes).
    bool Append(const Json& event, const std::string& where, std::string& error);
    // The frame time of `frame`: after a "pause" event (the program was away
    // that many seconds) what the window loop gives, at most kMaxFrameTime;
    // else `dt`. Ask before Apply(frame).
    float FrameTime(long frame, float dt) const;
    // Feeds the events of `frame` into the input state (and sets fields / calls
    // operations); frames must come in rising order. Returns an error message
    // for a failed set/call, else "".
    std::string Apply(long frame);
    // Adds an event made while running (the puzzle bot's swipes); it is fed
    // exactly like a loaded one when its frame comes.
    void Add(ScriptEvent e) { events_.push_back(std::move(e)); }
    const std::vector<ScriptEvent>& events() const { return events_; }
    // Drops the events already fed (the later halves of taps, swipes and
    // clicks are kept apart), so a script built as it goes stays small.
    void ForgetFed();
    long lastFrame() const;

 private:
    std::vector<ScriptEvent> events_;
    struct Pending {
        long frame;
        ScriptEvent ev;
    };
    std::vector<Pending> pending_;  // second halves of taps, swipes and clicks
    size_t next_ = 0;               // the first event not fed yet (events_ is sorted by frame)
    void Feed(const ScriptEvent& e, long frame);
};

// Input recording: every event fed to the input from now on (by a window, a
// script or a bot) is kept as a script event stamped with the frame it is fed
// before, so that `--script` of the written file feeds the same events at the
// same frames. `meta` is written beside the events (the command that replays
// them); "frames" in it is kept up to date. The file is rewritten through a
// temporary file every ten seconds of frames, and by FinishRecording.
// Starts by writing the file (no events yet): false with `error` when it cannot be written.
bool StartRecording(const std::string& path, const Json& meta, std::string& error);
bool recording();
// Writes the file a last time and stops; false with `error` when it cannot be written.
bool FinishRecording(std::string& error);

}  // namespace engine

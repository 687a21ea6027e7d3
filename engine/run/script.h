#pragma once
// Input scripts for headless runs: a JSON list of events, each at a frame
// number (the first frame stepped is frame 1; an event at frame f is fed just
// before frame f runs). See docs/command-line.md for the format.
#include <optional>
#include <string>
#include <vector>
#include "engine/core/inspect.h"

namespace engine {

struct ScriptEvent {
    long frame = 0;
    std::string type;       // touch_begin, touch_move, touch_end, touch_cancel, tap, swipe,
                            // pointer_move, click, button_down, button_up, key_down, key_up,
                            // axis, set, call
    int id = 0;             // touch id or button index
    bool world = false;     // position given as "world": [x, y, z]
    Vec3 pos, to;           // screen pixels (x, y) or a world position
    int frames = 3;         // swipe length
    std::string name;       // key or axis name
    float value = 0;        // axis value
    std::string object, component, field;  // set / call
    Json json;              // set: the new value
    std::string where;      // "file: event N" for messages
};

class Script {
 public:
    // Parses `text`; on error returns false with `error` naming the file and the event.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // Feeds the events of `frame` into the input state (and sets fields / calls
    // operations). Returns an error message for a failed set/call, else "".
    std::string Apply(long frame);
    const std::vector<ScriptEvent>& events() const { return events_; }
    long lastFrame() const;

 private:
    std::vector<ScriptEvent> events_;
    struct Pending { long frame; ScriptEvent ev; };
    std::vector<Pending> pending_;  // second halves of taps, swipes and clicks
    void Feed(const ScriptEvent& e, long frame);
};

}  // namespace engine

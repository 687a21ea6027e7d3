#pragma once
// Golden traces: a long scripted game written frame by frame as text (every
// tracked object's state when it appears or changes, every removal, a line
// of game values per frame) and compared with the checked-in copy under
// tests/golden/. Only changes are written, so a board at rest costs one line
// a frame.
//
// With GAMEBOX_RECORD_GOLDEN=1 in the environment the tests write the traces
// anew instead of comparing (after a deliberate change of a game's behaviour).
#include <map>
#include <string>
#include <vector>
#include "engine/core/object.h"

namespace golden {

class Trace {
 public:
    // Starts frame `frame`; `values` are the game's own values (score, moves...).
    void BeginFrame(int frame, const std::string& values);
    // The state of object `o` this frame (called for every tracked object).
    void State(const engine::Object* o, const std::string& state);
    // Ends the frame: objects tracked before but not this frame are removed.
    void EndFrame();
    const std::string& text() const { return text_; }

 private:
    struct Entry {
        int id;
        std::string state;
        bool seen;
    };
    std::map<const engine::Object*, Entry> live_;
    std::vector<std::pair<int, std::string>> frameLines_;
    int nextId_ = 1;
    std::string text_;
};

// "x y" of an object's position, each float written so it reads back exactly.
std::string Position(const engine::Object* o);

// True when traces are being recorded rather than compared.
bool Recording();
// Compares `t` with tests/golden/`name`, or writes it there when recording.
// Returns an empty string when they agree, else a description of the first
// differing frame and line.
std::string CheckOrRecord(const std::string& name, const Trace& t);

}  // namespace golden

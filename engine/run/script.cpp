/*
 * Turns JSON event lists into input calls, field writes and operation calls frame by frame, and
 * records heard input as a list of the same form. Parsing checks an event completely before
 * storing it and leaves the list sorted by frame. Apply walks that list with a cursor, and Feed
 * turns one event into Input calls, queueing whatever belongs to the next frame. One static
 * recorder gathers events from two sides: the listener given to Input, and Apply for sets and
 * calls. In a frame, FrameTime comes first, then Apply, then ForgetFed.
 */
#include "engine/run/script.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include "engine/core/atomic_file.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/run/dump.h"
#include "engine/run/input_limits.h"

namespace engine {
namespace {
// The "swipe_step" that Feed makes for itself is not listed, so a script naming it is refused.
const std::set<std::string> kTypes = {"touch_begin",  "touch_move", "touch_end",   "touch_cancel", "tap",      "swipe",
                                      "pointer_move", "click",      "button_down", "button_up",    "key_down", "key_up",
                                      "axis",         "set",        "call",        "pause"};
const std::set<std::string> kPositioned = {"touch_begin", "touch_move",   "touch_end", "tap",
                                           "swipe",       "pointer_move", "click"};
const std::set<std::string> kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
// Each event type's own fields; anything else in an event is a mistake.
const std::set<std::string> kCommon = {"frame", "type"};
const std::set<std::string> kPosFields = {"pos", "world"};

bool KnownField(const std::string& type, const std::string& k) {
    if (kCommon.count(k)) return true;
    if (kPositioned.count(type) && kPosFields.count(k)) return true;
    if (type.rfind("touch_", 0) == 0 || type == "tap" || type == "swipe") {
        if (k == "id") return true;
    }
    if (type == "swipe" && (k == "to" || k == "to_world" || k == "frames")) return true;
    if ((type == "click" || type == "button_down" || type == "button_up") && k == "button") return true;
    if ((type == "key_down" || type == "key_up" || type == "axis") && k == "name") return true;
    if (type == "axis" && k == "value") return true;
    if ((type == "set" || type == "call") && (k == "object" || k == "component")) return true;
    if (type == "set" && (k == "field" || k == "value")) return true;
    if (type == "call" && k == "op") return true;
    if (type == "pause" && k == "seconds") return true;
    return false;
}

// `world` reports which key was there; the world key wins when both are present. The message
// carries no event name, as ParseEvent puts that in front.
bool ReadPos(const Json& e, const char* screenKey, const char* worldKey, Vec3& out, bool& world, std::string& err) {
    if (e.contains(worldKey)) {
        world = true;
        const Json& w = e[worldKey];
        if (!w.is_array() || w.size() != 3 || !FromJson(w, out)) {
            err = std::string("\"") + worldKey + "\" must be [x, y, z]";
            return false;
        }
        return true;
    }
    if (e.contains(screenKey)) {
        world = false;
        Vec2 p;
        if (!FromJson(e[screenKey], p)) {
            err = std::string("\"") + screenKey + "\" must be [x, y]";
            return false;
        }
        out = {p.x, p.y, 0};
        return true;
    }
    err = std::string("needs \"") + screenKey + "\" or \"" + worldKey + "\"";
    return false;
}

struct Recorder {
    bool on = false;
    std::string path;
    Json meta;
    Json events = Json::array();
    long lastWrite = 0;
};
Recorder& Rec() {
    static Recorder r;
    return r;
}
// Ten seconds of frames at 60 a second between rewrites of the file.
constexpr long kRewriteFrames = 600;

// Works on a copy of `meta`, so the "{frames}" placeholder survives in the original and is filled
// with the newer count at the next write.
bool WriteRecording(std::string& error) {
    Recorder& r = Rec();
    Json doc = r.meta;
    doc["frames"] = Time::frameCount();
    if (doc.contains("replay") && doc["replay"].is_string()) {
        std::string replay = doc["replay"].get<std::string>();
        // The placeholder is 8 characters long and only its first occurrence is replaced: at frame
        // 120, "n={frames}" becomes "n=120".
        if (auto at = replay.find("{frames}"); at != std::string::npos)
            replay.replace(at, 8, std::to_string(Time::frameCount()));
        doc["replay"] = replay;
    }
    doc["events"] = r.events;
    // Set before the outcome is known, so after a failed write Record waits another 600 frames
    // instead of trying again at each event.
    r.lastWrite = Time::frameCount();
    if (WriteFileAtomic(r.path, doc.dump(1) + "\n", error)) return true;
    error = r.path + ": " + error;
    return false;
}

// The file's age is looked at only when an event arrives: with the last write at frame 0, an event
// at 599 writes nothing and one at 650 does. After a failed write the events stay in memory for
// the next one.
void Record(Json e) {
    Recorder& r = Rec();
    r.events.push_back(std::move(e));
    if (Time::frameCount() - r.lastWrite >= kRewriteFrames) {
        std::string err;
        if (!WriteRecording(err)) Logf("record: {0}", err);
    }
}

// Writes just the fields KnownField allows for the type, since ParseEvent would refuse the file
// for a stray one. `id` is a touch id or a button, depending on the type.
void Heard(const char* type, int id, Vec2 pos, const std::string& name, float value) {
    // Fed now, so seen by the frame about to run.
    Json e = {{"frame", Time::frameCount() + 1}, {"type", type}};
    std::string t = type;
    if (t.rfind("touch_", 0) == 0) e["id"] = id;
    if (t.rfind("button_", 0) == 0) e["button"] = id;
    // A cancel gets no position: ParseEvent refuses "pos" on it.
    if (t.rfind("touch_", 0) == 0 && t != "touch_cancel") e["pos"] = {pos.x, pos.y};
    if (t == "pointer_move") e["pos"] = {pos.x, pos.y};
    if (t.rfind("key_", 0) == 0 || t == "axis") e["name"] = name;
    if (t == "axis") e["value"] = value;
    Record(std::move(e));
}

const std::set<std::string> kNamedKeys = {"space",       "escape",
                                          "return",      "tab",
                                          "backspace",   "delete",
                                          "insert",      "home",
                                          "end",         "page up",
                                          "page down",   "left",
                                          "right",       "up",
                                          "down",        "left shift",
                                          "right shift", "left ctrl",
                                          "right ctrl",  "left alt",
                                          "right alt",   "keypad enter",
                                          "capslock",    "-",
                                          "=",           "[",
                                          "]",           ";",
                                          "'",           ",",
                                          ".",           "/",
                                          "\\",          "`"};
}  // namespace

bool IsKeyName(const std::string& k) {
    if (k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'))) return true;
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
        // atoi stops at the first character that is no digit, so "f1x" and "f01" both give 1.
        // Comparing with the number written out again turns them away.
        int n = std::atoi(k.c_str() + 1);
        if (n >= 1 && n <= 12 && std::to_string(n) == k.substr(1)) return true;
    }
    return kNamedKeys.count(k) > 0;
}

namespace {
// World positions are converted when the event is fed, not when it is parsed, so the camera of
// that moment counts. Without a main camera x and y are taken as they are.
Vec2 ToScreen(const ScriptEvent& e, Vec3 p) {
    if (!e.world) return p.xy();
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(p).xy() : p.xy();
}
}  // namespace

// The first failing check decides the message. The event is built in a local and moved out at the
// end, so a failure leaves `out` as it was.
static bool ParseEvent(const Json& e, const std::string& where, ScriptEvent& out, std::string& error) {
    auto fail = [&](const std::string& m) {
        error = OneLine(where + ": " + m);
        return false;
    };
    if (!e.is_object()) return fail("must be an object");
    ScriptEvent ev;
    ev.where = where;
    if (!e.contains("frame") || !JsonToInteger(e["frame"], ev.frame) || ev.frame < 1 || ev.frame > kMaxScriptFrame)
        return fail("needs \"frame\": a whole number from 1 to " + std::to_string(kMaxScriptFrame));
    if (!e.contains("type") || !e["type"].is_string()) return fail("needs \"type\"");
    ev.type = e["type"].get<std::string>();
    if (!kTypes.count(ev.type)) return fail("unknown type \"" + ev.type + "\"");
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!KnownField(ev.type, it.key())) return fail("\"" + it.key() + "\" is not a field of " + ev.type);
    if (e.contains("id")) {
        if (!JsonToInteger(e["id"], ev.id) || ev.id < 0 || ev.id > kMaxTouchId)
            return fail("\"id\" must be a whole number from 0 to " + std::to_string(kMaxTouchId));
    }
    if (e.contains("button")) {
        // Buttons share `id` with touches; no type accepts both fields, so they cannot collide.
        // Left out, it stays 0.
        if (!JsonToInteger(e["button"], ev.id) || ev.id < 0 || ev.id > 2) return fail("\"button\" must be 0, 1 or 2");
    }
    std::string perr;
    if (kPositioned.count(ev.type) && !ReadPos(e, "pos", "world", ev.pos, ev.world, perr)) return fail(perr);
    if (ev.type == "swipe") {
        bool w2 = false;
        if (!ReadPos(e, "to", "to_world", ev.to, w2, perr)) return fail(perr);
        // Feed interpolates between the two ends and has one `world` flag for both, so pixels and
        // world units cannot be mixed.
        if (w2 != ev.world) return fail("\"to\" must be given the same way as the start");
        if (e.contains("frames")) {
            // At least 1, since Feed divides by this number.
            if (!JsonToInteger(e["frames"], ev.frames) || ev.frames < 1 || ev.frames > kMaxSwipeFrames)
                return fail("\"frames\" must be a whole number from 1 to " + std::to_string(kMaxSwipeFrames));
        }
    }
    if (ev.type == "key_down" || ev.type == "key_up" || ev.type == "axis") {
        if (!e.contains("name") || !e["name"].is_string()) return fail("needs \"name\"");
        ev.name = e["name"].get<std::string>();
        if (ev.type == "axis" && !kAxes.count(ev.name))
            return fail("unknown axis \"" + ev.name + "\" (Horizontal, Vertical, Mouse X, Mouse Y)");
        if (ev.type != "axis" && !IsKeyName(ev.name)) return fail("unknown key \"" + ev.name + "\"");
    }
    if (ev.type == "pause") {
        // A missing or non-numeric value becomes -1, which the range test refuses with the same
        // message. Written as a negated range, the test refuses NaN as well.
        double d = e.contains("seconds") && e["seconds"].is_number() ? e["seconds"].get<double>() : -1.0;
        if (!(d >= 0.0 && d <= 10.0)) return fail("needs a number \"seconds\" from 0 to 10");
        ev.value = static_cast<float>(d);
    }
    if (ev.type == "axis") {
        double d = e.contains("value") && e["value"].is_number() ? e["value"].get<double>() : 2.0;
        if (!(d >= -1.0 && d <= 1.0)) return fail("needs a number \"value\" from -1 to 1");
        ev.value = static_cast<float>(d);
    }
    if (ev.type == "set" || ev.type == "call") {
        for (const char* k : {"object", "component"})
            if (!e.contains(k) || !e[k].is_string()) return fail(std::string("needs \"") + k + "\"");
        ev.object = e["object"].get<std::string>();
        ev.component = e["component"].get<std::string>();
        const char* fk = ev.type == "set" ? "field" : "op";
        if (!e.contains(fk) || !e[fk].is_string()) return fail(std::string("needs \"") + fk + "\"");
        ev.field = e[fk].get<std::string>();
        if (ev.type == "set") {
            if (!e.contains("value")) return fail("needs \"value\"");
            ev.json = e["value"];
        }
    }
    out = std::move(ev);
    return true;
}

bool Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    events_.clear();
    pending_.clear();
    next_ = 0;
    if (std::string deep = JsonNestingProblem(text); !deep.empty()) {
        error = file + ": " + deep;
        return false;
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    // A recording keeps its list under "events"; a bare list is accepted too. The assignment takes
    // its argument by value, so the child is copied before it replaces its parent.
    if (j.is_object() && j.contains("events")) j = j["events"];
    if (!j.is_array()) {
        error = file + ": expected a list of events";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        ScriptEvent ev;
        if (!ParseEvent(j[i], file + ": event " + std::to_string(i + 1), ev, error)) return false;
        events_.push_back(std::move(ev));
    }
    // Stable, so events of one frame keep the order of the file, such as a touch_begin before its
    // touch_move. Apply and FrameTime depend on the frame order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool Script::Append(const Json& event, const std::string& where, std::string& error) {
    ScriptEvent ev;
    if (!ParseEvent(event, where, ev, error)) return false;
    // Refused rather than sorted in, because the cursor may already have passed that place. An
    // equal frame is fine: after 5, another 5 goes in and 4 does not.
    if (!events_.empty() && ev.frame < events_.back().frame) {
        error = where + ": events must come in frame order";
        return false;
    }
    events_.push_back(std::move(ev));
    return true;
}

// `next_` is also the number of events already passed, so erasing that many from the front and
// going back to 0 leaves the cursor on the same event.
void Script::ForgetFed() {
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
}

// Looks ahead from the cursor without moving it; once Apply has passed the frame, its pause is no
// longer found. A pause of 3 seconds gives 0.1, one of 0.05 gives 0.05.
float Script::FrameTime(long frame, float dt) const {
    for (size_t i = next_; i < events_.size() && events_[i].frame <= frame; ++i)
        if (events_[i].frame == frame && events_[i].type == "pause") return std::min(events_[i].value, kMaxFrameTime);
    return dt;
}

bool Script::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadInputFile(path, kMaxScriptBytes, text, error)) {
        error = path + ": " + error;
        return false;
    }
    return Parse(text, path, error);
}

// 0 without events. A swipe at 2 over 2 frames moves at 3 and 4 and ends at 5, hence 2 + 2 + 1.
// The whole list is scanned, as a long swipe can outlast later events.
long Script::lastFrame() const {
    long f = 0;
    for (auto& e : events_) f = std::max(f, e.frame + (e.type == "swipe" ? e.frames + 1 : 1));
    return f;
}

// Gestures put their next part in `pending_` for frame + 1, and Apply feeds it back here. The
// parts keep the original position, so a world position is converted anew each time.
void Script::Feed(const ScriptEvent& e, long frame) {
    Vec2 p = ToScreen(e, e.pos);
    const std::string& t = e.type;
    if (t == "touch_begin") Input::TouchBegin(e.id, p);
    else if (t == "touch_move") Input::TouchMove(e.id, p);
    else if (t == "touch_end") Input::TouchEnd(e.id, p);
    else if (t == "touch_cancel") Input::TouchCancel(e.id);
    else if (t == "pointer_move") Input::PointerMove(p);
    else if (t == "button_down") Input::ButtonDown(e.id);
    else if (t == "button_up") Input::ButtonUp(e.id);
    else if (t == "key_down") Input::KeyDown(e.name);
    else if (t == "key_up") Input::KeyUp(e.name);
    else if (t == "axis") Input::SetAxis(e.name, e.value);
    else if (t == "tap") {
        Input::TouchBegin(e.id, p);
        ScriptEvent end = e;
        end.type = "touch_end";
        pending_.push_back({frame + 1, end});
    } else if (t == "click") {
        Input::PointerMove(p);
        Input::ButtonDown(e.id);
        ScriptEvent up = e;
        up.type = "button_up";
        pending_.push_back({frame + 1, up});
    } else if (t == "swipe") {
        Input::TouchBegin(e.id, p);
        ScriptEvent mv = e;
        mv.type = "swipe_step";
        mv.step = 1;
        pending_.push_back({frame + 1, mv});
    } else if (t == "swipe_step") {
        // One move a frame, then the end: a long swipe costs no more memory than a short one.
        ScriptEvent next = e;
        // From (10, 10) to (30, 10) over 2 frames: step 1 moves to x = 20, step 2 to x = 30, and
        // step 3 is past the end and lifts the touch at `to`.
        if (e.step <= e.frames) {
            Vec3 at = e.pos + (e.to - e.pos) * (static_cast<float>(e.step) / static_cast<float>(e.frames));
            Input::TouchMove(e.id, ToScreen(e, at));
            next.step = e.step + 1;
            pending_.push_back({frame + 1, next});
        } else {
            Input::TouchEnd(e.id, ToScreen(e, e.to));
        }
    }
}

// Queued parts go first, then overdue events are skipped, then this frame's are handled in order.
// A failing set or call returns at once, leaving the events after it unapplied.
std::string Script::Apply(long frame) {
    // Continuations first (they were scheduled by earlier frames).
    std::vector<Pending> now;
    // Due parts are moved out before any is fed, because Feed adds to `pending_` and that could
    // invalidate the iterator. The <= also catches parts whose frame the caller jumped over.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame <= frame) {
            now.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : now) Feed(p.ev, frame);
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // frames skipped by the caller
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const ScriptEvent& e = events_[next_];
        // Sets and calls do not pass through Input, so Heard does not get them. Recording comes
        // before running, so a failing one is in the file too.
        if ((e.type == "set" || e.type == "call") && Rec().on) {
            Json r = {{"frame", frame}, {"type", e.type}, {"object", e.object}, {"component", e.component}};
            if (e.type == "set") r["field"] = e.field, r["value"] = e.json;
            else r["op"] = e.field;
            Record(std::move(r));
        }
        if (e.type == "set") {
            std::string err = SetField(e.object, e.component, e.field, e.json);
            if (!err.empty()) return e.where + ": " + err;
        } else if (e.type == "call") {
            std::string err = CallOperation(e.object, e.component, e.field);
            if (!err.empty()) return e.where + ": " + err;
        } else if (e.type != "pause") {
            Feed(e, frame);
        }
    }
    return "";
}

// The first write tests the path before any event is heard and starts the count of frames to the
// next rewrite. If it fails, the recorder is emptied again.
bool StartRecording(const std::string& path, const Json& meta, std::string& error) {
    Recorder& r = Rec();
    r = Recorder{};
    r.path = path;
    r.meta = meta.is_object() ? meta : Json::object();
    if (!WriteRecording(error)) {
        r = Recorder{};
        return false;
    }
    r.on = true;
    Input::SetFeedListener(Heard);
    return true;
}

bool recording() { return Rec().on; }

// Without a recording this succeeds and leaves `error` alone. The listener goes before the last
// write, and the recorder is emptied even when that write fails.
bool FinishRecording(std::string& error) {
    Recorder& r = Rec();
    if (!r.on) return true;
    Input::SetFeedListener(nullptr);
    bool ok = WriteRecording(error);
    r = Recorder{};
    return ok;
}

}  // namespace engine

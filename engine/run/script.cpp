#include "engine/run/script.h"
#include <fstream>
#include <set>
#include <sstream>
#include "engine/core/camera.h"
#include "engine/run/dump.h"
#include "engine/core/input.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
const std::set<std::string> kTypes = {"touch_begin", "touch_move", "touch_end", "touch_cancel", "tap", "swipe",
                                      "pointer_move", "click", "button_down", "button_up", "key_down", "key_up",
                                      "axis", "set", "call"};
const std::set<std::string> kPositioned = {"touch_begin", "touch_move", "touch_end", "tap",
                                           "swipe", "pointer_move", "click"};

bool ReadPos(const Json& e, const char* screenKey, const char* worldKey, Vec3& out, bool& world, std::string& err) {
    if (e.contains(worldKey)) {
        world = true;
        if (!FromJson(e[worldKey], out)) { err = std::string("\"") + worldKey + "\" must be [x, y, z]"; return false; }
        return true;
    }
    if (e.contains(screenKey)) {
        world = false;
        Vec2 p;
        if (!FromJson(e[screenKey], p)) { err = std::string("\"") + screenKey + "\" must be [x, y]"; return false; }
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
Recorder& Rec() { static Recorder r; return r; }
// Ten seconds of frames at 60 a second between rewrites of the file.
constexpr long kRewriteFrames = 600;

bool WriteRecording(std::string& error) {
    Recorder& r = Rec();
    Json doc = r.meta;
    doc["frames"] = Time::frameCount();
    if (doc.contains("replay") && doc["replay"].is_string()) {
        std::string replay = doc["replay"].get<std::string>();
        if (auto at = replay.find("{frames}"); at != std::string::npos)
            replay.replace(at, 8, std::to_string(Time::frameCount()));
        doc["replay"] = replay;
    }
    doc["events"] = r.events;
    r.lastWrite = Time::frameCount();
    return WriteFileAtomically(r.path, doc.dump(1) + "\n", error);
}

void Record(Json e) {
    Recorder& r = Rec();
    r.events.push_back(std::move(e));
    if (Time::frameCount() - r.lastWrite >= kRewriteFrames) {
        std::string err;
        if (!WriteRecording(err)) Logf("record: {0}", err);
    }
}

void Heard(const char* type, int id, Vec2 pos, const std::string& name, float value) {
    // Fed now, so seen by the frame about to run.
    Json e = {{"frame", Time::frameCount() + 1}, {"type", type}};
    std::string t = type;
    if (t.rfind("touch_", 0) == 0) e["id"] = id;
    if (t.rfind("button_", 0) == 0) e["button"] = id;
    if (t.rfind("touch_", 0) == 0 && t != "touch_cancel") e["pos"] = {pos.x, pos.y};
    if (t == "pointer_move") e["pos"] = {pos.x, pos.y};
    if (t.rfind("key_", 0) == 0 || t == "axis") e["name"] = name;
    if (t == "axis") e["value"] = value;
    Record(std::move(e));
}

Vec2 ToScreen(const ScriptEvent& e, Vec3 p) {
    if (!e.world) return p.xy();
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(p).xy() : p.xy();
}
}  // namespace

bool Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    events_.clear();
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    if (j.is_object() && j.contains("events")) j = j["events"];
    if (!j.is_array()) {
        error = file + ": expected a list of events";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = file + ": event " + std::to_string(i + 1);
        auto fail = [&](const std::string& m) { error = where + ": " + m; return false; };
        if (!e.is_object()) return fail("must be an object");
        if (!e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<long>() < 1)
            return fail("needs \"frame\": a whole number from 1");
        if (!e.contains("type") || !e["type"].is_string()) return fail("needs \"type\"");
        ScriptEvent ev;
        ev.where = where;
        ev.frame = e["frame"].get<long>();
        ev.type = e["type"].get<std::string>();
        if (!kTypes.count(ev.type)) return fail("unknown type \"" + ev.type + "\"");
        if (e.contains("id")) {
            if (!e["id"].is_number_integer()) return fail("\"id\" must be a whole number");
            ev.id = e["id"].get<int>();
        }
        if (e.contains("button")) {
            if (!e["button"].is_number_integer() || e["button"].get<int>() < 0 || e["button"].get<int>() > 2)
                return fail("\"button\" must be 0, 1 or 2");
            ev.id = e["button"].get<int>();
        }
        std::string perr;
        if (kPositioned.count(ev.type) && !ReadPos(e, "pos", "world", ev.pos, ev.world, perr)) return fail(perr);
        if (ev.type == "swipe") {
            bool w2 = false;
            if (!ReadPos(e, "to", "to_world", ev.to, w2, perr)) return fail(perr);
            if (w2 != ev.world) return fail("\"to\" must be given the same way as the start");
            if (e.contains("frames")) {
                if (!e["frames"].is_number_integer() || e["frames"].get<int>() < 1) return fail("\"frames\" must be 1 or more");
                ev.frames = e["frames"].get<int>();
            }
        }
        if (ev.type == "key_down" || ev.type == "key_up" || ev.type == "axis") {
            if (!e.contains("name") || !e["name"].is_string()) return fail("needs \"name\"");
            ev.name = e["name"].get<std::string>();
        }
        if (ev.type == "axis") {
            if (!e.contains("value") || !e["value"].is_number()) return fail("needs a number \"value\"");
            ev.value = e["value"].get<float>();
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
        events_.push_back(std::move(ev));
    }
    return true;
}

bool Script::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

long Script::lastFrame() const {
    long f = 0;
    for (auto& e : events_) f = std::max(f, e.frame + (e.type == "swipe" ? e.frames + 1 : 1));
    return f;
}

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
        for (int i = 1; i <= e.frames; ++i) {
            ScriptEvent mv = e;
            mv.type = "touch_move";
            mv.pos = e.pos + (e.to - e.pos) * (static_cast<float>(i) / e.frames);
            pending_.push_back({frame + i, mv});
        }
        ScriptEvent end = e;
        end.type = "touch_end";
        end.pos = e.to;
        pending_.push_back({frame + e.frames + 1, end});
    }
}

std::string Script::Apply(long frame) {
    // Continuations first (they were scheduled by earlier frames).
    std::vector<Pending> now;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame == frame) {
            now.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : now) Feed(p.ev, frame);
    for (auto& e : events_) {
        if (e.frame != frame) continue;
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
        } else {
            Feed(e, frame);
        }
    }
    return "";
}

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

bool FinishRecording(std::string& error) {
    Recorder& r = Rec();
    if (!r.on) return true;
    Input::SetFeedListener(nullptr);
    bool ok = WriteRecording(error);
    r = Recorder{};
    return ok;
}

}  // namespace engine

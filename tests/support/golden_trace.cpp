/*
 * Builds a text record of a scripted game and compares it with a stored one. For each frame the
 * caller opens with BeginFrame, reports every tracked object through State and closes with
 * EndFrame. State notes what is new or changed, and EndFrame turns objects that were not reported
 * into removals and appends the frame's lines in id order. CheckOrRecord then either stores the
 * finished text or looks for the first line that differs.
 */
#include "golden_trace.h"
#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace golden {

namespace {
// Nine significant digits are enough to tell any two floats apart, so even the smallest change in
// a position shows up in the trace.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

std::string GoldenPath(const std::string& name) { return fmt::format("{}/tests/golden/{}", GAMEBOX_SOURCE_DIR, name); }

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}
}  // namespace

std::string Position(const engine::Object* o) {
    engine::Vec3 p = o->position();
    return Num(p.x) + " " + Num(p.y);
}

void Trace::BeginFrame(int frame, const std::string& values) {
    text_ += "F " + std::to_string(frame) + " " + values + "\n";
    for (auto& [o, e] : live_) e.seen = false;
    frameLines_.clear();
}

void Trace::State(const engine::Object* o, const std::string& state) {
    auto it = live_.find(o);
    if (it == live_.end()) {
        // Ids are handed out in order of first appearance and not reused: an object that was
        // removed and is reported again gets a new id and a new "+" line.
        int id = nextId_++;
        live_.emplace(o, Entry{id, state, true});
        frameLines_.push_back({id, "+ " + std::to_string(id) + " " + o->name + " | " + state});
        return;
    }
    it->second.seen = true;
    if (it->second.state == state) return;
    it->second.state = state;
    frameLines_.push_back({it->second.id, "~ " + std::to_string(it->second.id) + " " + state});
}

void Trace::EndFrame() {
    for (auto it = live_.begin(); it != live_.end();) {
        if (!it->second.seen) {
            frameLines_.push_back({it->second.id, "- " + std::to_string(it->second.id)});
            // erase returns the next entry, which keeps the loop valid while it removes.
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    // By object id, so the text does not depend on addresses.
    std::stable_sort(frameLines_.begin(), frameLines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, line] : frameLines_) text_ += line + "\n";
    frameLines_.clear();
}

bool Recording() {
    const char* v = std::getenv("GAMEBOX_RECORD_GOLDEN");
    // Unset, empty and "0" all mean comparing.
    return v && *v && std::string(v) != "0";
}

std::string CheckOrRecord(const std::string& name, const Trace& t) {
    const std::string path = GoldenPath(name);
    if (Recording()) {
        const std::string tmp = path + ".tmp";
        {
            // The text goes to a temporary file first, so a failed write leaves the stored trace
            // as it was. The inner block closes the stream before the rename.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << t.text();
            if (!out.flush()) return "cannot write " + tmp;
        }
        if (std::rename(tmp.c_str(), path.c_str()) != 0) return "cannot rename " + tmp + " to " + path;
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "no golden trace " + path + " (record with GAMEBOX_RECORD_GOLDEN=1)";
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> want = Lines(ss.str()), got = Lines(t.text());
    std::string frame = "(before the first frame)";
    // Running to the longer length reports a trace that merely stops early or goes on too long.
    size_t n = std::max(want.size(), got.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string w = i < want.size() ? want[i] : "(end of trace)";
        const std::string g = i < got.size() ? got[i] : "(end of trace)";
        if (w == g) {
            // Remembers the last frame line that matched. If a frame line itself differs, the
            // message therefore names the frame before it.
            if (w.rfind("F ", 0) == 0) frame = w;
            continue;
        }
        return name + ": first difference after frame line \"" + frame + "\" (line " + std::to_string(i + 1) +
               "):\n  golden: " + w + "\n  now:    " + g;
    }
    return "";
}

}  // namespace golden

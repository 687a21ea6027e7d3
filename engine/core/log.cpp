#include "engine/core/log.h"
#include <cstdio>

namespace engine {
namespace {
std::vector<std::string>& Lines() { static std::vector<std::string> l; return l; }
bool& Echo() { static bool e = true; return e; }
constexpr size_t kMaxLines = 100000;
}  // namespace

void Log(const std::string& line) {
    auto& l = Lines();
    if (l.size() >= kMaxLines) l.erase(l.begin(), l.begin() + kMaxLines / 10);
    l.push_back(line);
    if (Echo()) std::fprintf(stderr, "%s\n", line.c_str());
}
const std::vector<std::string>& LogLines() { return Lines(); }
void ClearLog() { Lines().clear(); }
void SetLogEcho(bool echo) { Echo() = echo; }
bool LogContains(const std::string& needle) {
    for (auto& s : Lines()) if (s.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace engine

/*
 * Keeps the log in one process-wide store of two parallel vectors, one for the text and one for
 * the levels. Log() trims, appends, echoes and then calls the hook, in that order. The other
 * functions read or set the same store.
 */
#include "engine/core/log.h"
#include <cstdio>

namespace engine {
namespace {
struct Store {
    std::vector<std::string> lines;
    std::vector<LogLevel> levels;
    bool echo = true;
    bool verbose = false;
    void (*hook)(LogLevel, const std::string&) = nullptr;
};
// Built on first use, so static initialisers elsewhere can log too.
Store& LogStore() {
    static Store s;
    return s;
}
constexpr size_t kMaxLines = 100000;
}  // namespace

void Log(LogLevel level, const std::string& line) {
    auto& s = LogStore();
    // At 100000 lines the oldest 10000 go in one erase, so the shifting is not paid on each call.
    // Both vectors lose the same range to stay matched by index.
    if (s.lines.size() >= kMaxLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 10);
        s.levels.erase(s.levels.begin(), s.levels.begin() + kMaxLines / 10);
    }
    s.lines.push_back(line);
    s.levels.push_back(level);
    if (s.echo && (s.verbose || level >= LogLevel::Warning)) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.hook) s.hook(level, line);
}
const std::vector<std::string>& LogLines() { return LogStore().lines; }
const std::vector<LogLevel>& LogLevels() { return LogStore().levels; }
const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
void ClearLog() {
    LogStore().lines.clear();
    LogStore().levels.clear();
}
void SetLogEcho(bool echo) { LogStore().echo = echo; }
void SetLogVerbose(bool verbose) { LogStore().verbose = verbose; }
void SetLogHook(void (*hook)(LogLevel, const std::string&)) { LogStore().hook = hook; }
bool LogContains(const std::string& needle) {
    for (auto& s : LogStore().lines)
        if (s.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace engine

#pragma once
// The engine log: plain lines with a level. Every line is kept in memory (the
// headless dump and tests read them); warnings and errors always go to
// standard error, debug and info lines only when the log is verbose.
#include <fmt/format.h>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void Log(LogLevel level, const std::string& line);
inline void Log(const std::string& line) { Log(LogLevel::Info, line); }
inline void LogDebug(const std::string& line) { Log(LogLevel::Debug, line); }
inline void LogWarning(const std::string& line) { Log(LogLevel::Warning, line); }
inline void LogError(const std::string& line) { Log(LogLevel::Error, line); }

template <typename... Args>
void Logf(fmt::format_string<Args...> f, Args&&... args) {
    Log(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogDebugf(fmt::format_string<Args...> f, Args&&... args) {
    Log(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarningf(fmt::format_string<Args...> f, Args&&... args) {
    Log(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogErrorf(fmt::format_string<Args...> f, Args&&... args) {
    Log(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

const std::vector<std::string>& LogLines();
// The level of each kept line, index for index with LogLines().
const std::vector<LogLevel>& LogLevels();
const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"
void ClearLog();
// Turn printing to standard error off altogether (lines are still kept).
void SetLogEcho(bool echo);
// Print debug and info lines too (--verbose).
void SetLogVerbose(bool verbose);
bool LogContains(const std::string& needle);
// Called with every line as it is logged (the soak watches for errors); empty: none.
void SetLogHook(void (*hook)(LogLevel, const std::string&));

}  // namespace engine

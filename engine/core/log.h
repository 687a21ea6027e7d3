#pragma once
// The engine log: plain lines, printed to standard error and kept in memory
// so tests and the headless dump can read them.
#include <string>
#include <vector>
#include <fmt/format.h>

namespace engine {

void Log(const std::string& line);

template <typename... Args>
void Logf(fmt::format_string<Args...> f, Args&&... args) {
    Log(fmt::format(f, std::forward<Args>(args)...));
}

const std::vector<std::string>& LogLines();
void ClearLog();
// Turn printing to standard error off (lines are still kept).
void SetLogEcho(bool echo);
bool LogContains(const std::string& needle);

}  // namespace engine

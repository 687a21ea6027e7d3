#pragma once
// Limits on what the program reads from outside: far above any real input,
// far below what would cost gigabytes or the stack. Checked before parsing.
#include <cstddef>
#include <string>

namespace engine {

// Arrays and objects inside one another, in a script, a --set value or a
// level catalogue.
inline constexpr int kMaxJsonDepth = 64;
// An input script (a recorded hour of play is a few MB).
inline constexpr size_t kMaxScriptBytes = 16u << 20;
// A level catalogue (the shipped 1000 levels are about 150 KB).
inline constexpr size_t kMaxCatalogueBytes = 16u << 20;

// Why `text` nests JSON arrays and objects deeper than `limit`, or "" when it
// does not. Brackets inside strings do not count.
std::string JsonNestingProblem(const std::string& text, int limit = kMaxJsonDepth);

// Reads a regular file of at most `maxBytes` into `text`; else false with
// `error` ("cannot be read (...)", "is larger than ... (the limit)", "is not
// a regular file"). Never blocks on a FIFO or reads a device.
bool ReadInputFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

}  // namespace engine

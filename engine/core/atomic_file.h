#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target, are flushed to disk, and the temporary file is renamed over the
// target. A failure leaves any existing file as it was and no temporary behind.
#include <functional>
#include <string>

namespace engine {

// Why `path` cannot be written (its folder is missing, not a folder, or not
// writable), or "" when it looks writable. Saves creating anything to find out.
std::string WhyNotWritable(const std::string& path);

// Writes `data` to `path` through a temporary file; false with `error` set
// ("cannot be written: ...") on failure.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string& error);

// The same for writers that want a file name: `write(tmpPath)` fills the
// temporary file, returning false (with its own `error`) to give up.
bool WriteViaTemp(const std::string& path, const std::function<bool(const std::string& tmp, std::string& error)>& write,
                  std::string& error);

}  // namespace engine

#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside
// the target (created exclusively, never through a link), are flushed to
// disk, and the temporary file is renamed over the target. A failure leaves
// any existing file as it was and no temporary behind. Only a regular file is
// ever replaced: a device, FIFO or socket at the target is refused.
#include <functional>
#include <string>

namespace engine {

// Why `path` cannot be written (its folder is missing, not a folder, or not
// writable; the name is too long; something other than a regular file is
// there), or "" when it looks writable. Saves creating anything to find out.
std::string WhyNotWritable(const std::string& path);

// Writes `data` to `path` through a temporary file; false with `error` set
// ("cannot be written: ...") on failure.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string& error);

// The same for writers that want a file name: `write(tmpPath)` fills the
// temporary file (already created, empty), returning false (with its own
// `error`) to give up.
bool WriteViaTemp(const std::string& path, const std::function<bool(const std::string& tmp, std::string& error)>& write,
                  std::string& error);

// True when `path` holds a whole PNG: the signature, chunks that fit the
// file, and the end chunk last. A PNG cut short (a full disk) is not whole.
bool IsWholePng(const std::string& path);

// True when `a` and `b` name one file: the same path once resolved, or the
// same file through another name (a hard link).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace engine

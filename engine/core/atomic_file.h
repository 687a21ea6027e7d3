#pragma once
// Writing a whole file so that readers see the old content or the new one,
// never half of it: the text goes to a temporary file beside the target,
// which is flushed to disk and then renamed over it.
#include <string>

namespace engine {

// False with `error` ("PATH: why") when the file cannot be written; the
// target is then left as it was and no temporary file stays behind.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine

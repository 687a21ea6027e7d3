#pragma once
// The release of the programs, as --version prints it.

namespace engine {

inline constexpr const char* kVersion = "1.0.0";

}  // namespace engine

#pragma once
// Read-only data files shipped beside the program (the repository's assets/
// folder). The root is, in order: $GAMEBOX_ASSETS when set; share/gamebox
// beside an installed program (PREFIX/bin/gamebox reads PREFIX/share/gamebox);
// the assets folder of the source tree the program was built from; the first
// "assets" folder found walking up from the executable's folder, then from the
// working directory.
#include <string>

namespace engine::Assets {
// The assets folder, without a trailing slash ("assets" when none is found).
std::string Root();
// Reads a whole file under the root. Paths are relative and may not climb out
// of the root (no "..", no absolute paths). A refused, missing or unreadable
// file gives one log line and false; `out` is left untouched then.
bool ReadText(const std::string& relativePath, std::string& out);
}  // namespace engine::Assets

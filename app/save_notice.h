#pragma once
// The notice over every scene when the settings store cannot save: a thin
// strip at the top of the screen, "Progress will not be kept".
namespace app {
// Puts the notice up (once, on an object that outlives scene loads) when the
// store was asked for a file but cannot write it; else does nothing.
void ShowSaveNoticeIfNeeded();
}  // namespace app

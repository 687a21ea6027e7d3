#pragma once
// The notice over every scene when the settings store cannot save: a thin
// strip at the top of the screen, "Progress will not be kept".
namespace app {
// Puts the notice up (once, on an object that outlives scene loads) when the
// store was asked for a file but cannot write it; else does nothing.
void ShowSaveNoticeIfNeeded();
// At exit: one last, bounded try to write settings changes that are still
// pending (another program held the store's lock, the disk was full). When
// they cannot be written, prints one line and returns a status that is not 0;
// otherwise returns `status`.
int SaveBeforeExit(int status);
}  // namespace app

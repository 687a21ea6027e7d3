#pragma once
namespace merge {
// Registers the scene "merge/Merge" and lists the game in the hub.
void RegisterScenes();
}  // namespace merge

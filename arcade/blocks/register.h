#pragma once
namespace blocks {
// Registers the scene "blocks/Blocks" and lists the game in the hub.
void RegisterScenes();
}  // namespace blocks

#pragma once
// The hub: gamebox's first screen, listing the games.
namespace hub {
void RegisterScenes();
}  // namespace hub

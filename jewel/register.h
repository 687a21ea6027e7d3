#pragma once
// The timed jewel match: registers its title ("MainMenu") and game ("Rush")
// scenes under the game "jewel" and lists the game in the hub.
namespace jewel {
void RegisterScenes();
}  // namespace jewel

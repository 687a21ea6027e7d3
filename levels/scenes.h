#pragma once
// The puzzle's screens outside the game itself: the main menu and the level
// select screen, the scene names of the scene flow, and the loader's curtain.
namespace puzzle {

inline constexpr const char* kMenuScene = "puzzle/MainMenu";
inline constexpr const char* kLevelSelectScene = "puzzle/LevelSelect";
inline constexpr const char* kGameScene = "puzzle/Game";
inline constexpr const char* kScratchScene = "Empty";
// Where the main menu's back control leads.
inline constexpr const char* kHubScene = "hub/Hub";

// Registers "MainMenu" and "LevelSelect" (the game registers "Game").
void RegisterFlowScenes();
void BuildMainMenuScene();
void BuildLevelSelectScene();

}  // namespace puzzle

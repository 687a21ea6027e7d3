#pragma once
// Scenes and scene management. Each game registers its scenes under its own
// game name; a scene name resolves within the game of the active scene first,
// so two games may both have a "MainMenu". "game/Name" names one exactly.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/object.h"

namespace engine {

class Scene {
 public:
    std::string name;
    std::string game;
    int handle = 0;
    bool isLoaded = true;
    bool keepAlive = false;  // the survivors' scene
    std::vector<Object*> GetRootGameObjects() const;
    std::string fullName() const { return game.empty() ? name : game + "/" + name; }

 private:
    friend class World;
    friend class Object;
    std::vector<Object*> roots_;
};

// A background load or unload. Loads stop at progress 0.9 while
// allowSceneActivation is false; once allowed they activate on a later frame.
class AsyncOperation {
 public:
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::function<void(AsyncOperation&)> completed;

    // Engine side.
    enum Kind { Load, Unload } kind = Load;
    bool additive = false;
    std::string target;  // resolved full name
    int framesLeft = 2;  // loads: frames until progress 0.9
};
using AsyncOp = std::shared_ptr<AsyncOperation>;

enum class LoadMode { Single, Additive };

struct SceneInfo {
    std::string game, name;
    std::function<void(Scene&)> setup;
    std::string title;       // what the hub shows; empty: not listed
    bool developer = false;  // a developer's test scene: opened by name only, never listed for players
};

// The small picture on a game's card in the hub, drawn from shapes in the game's colour.
enum class CardPicture {
    Plain,        // one circle
    Figures,      // falling figures, three in a line
    Gems,         // cut gems and sparkles
    Hexes,        // hexagon zones under a pin
    NumberTiles,  // 2, 4, 8, 16
    BlockPieces,  // pieces on a small grid
    Rocks,        // rocks among stars
    Ships,        // two ships facing off
    Walker,       // a figure on a ledge, a heart and a star
};

// A game as the hub lists it: the games appear in the order they register.
struct GameInfo {
    std::string id;          // the game name its scenes are registered under
    std::string title;       // "Jewel Rush"
    std::string entryScene;  // "jewel/MainMenu"
    std::string blurb;       // one short line under the title
    Color color = Color::White();
    CardPicture picture = CardPicture::Plain;
    bool usesEscape = false;  // the game handles Escape itself (else Escape returns to the hub)
    bool ownsBack = false;    // every screen of the game has its own way back: no home control over it
};

namespace Scenes {
void RegisterGame(const GameInfo& g);
const std::vector<GameInfo>& Games();
// Forgets game `id` and its scenes (a test that registered a game of its own).
void UnregisterGame(const std::string& id);
using Setup = std::function<void(Scene&)>;
// Registers a scene of `game`.
void Register(const std::string& game, const std::string& name, Setup setup);
// Registers a developer's test scene (see SceneInfo::developer).
void RegisterDeveloper(const std::string& game, const std::string& name, Setup setup);
const std::vector<SceneInfo>& Registered();
// Resolves `name` ("Name" or "game/Name") to "game/Name"; empty when unknown or ambiguous.
std::string Resolve(const std::string& name);

// Loads now; the new scene's objects are awake when this returns. Single mode
// destroys the objects of every open scene (except survivors) at the frame's end.
Scene* Load(const std::string& name, LoadMode mode = LoadMode::Single);
AsyncOp LoadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
AsyncOp UnloadAsync(const std::string& name);
void Unload(const std::string& name);
Scene* Create(const std::string& name);
void SetActive(Scene* s);
Scene* Active();
Scene* Find(const std::string& name);  // a loaded scene by name or full name
std::vector<Scene*> Loaded();
void ReloadActive();
// The game ("hub", ...) whose scene was active when a scene of the active
// game was loaded over it; "" when the run began in the active game.
const std::string& EnteredFrom();
void Quit();
bool QuitRequested();
}  // namespace Scenes

}  // namespace engine

#pragma once
// The puzzle's scene loader: one object that survives scene changes. It keeps
// the next screen loading in the background with its activation held back,
// so that a switch only has to release it; it covers the screen with a
// loading curtain until a load or unload has finished; and it keeps a scratch
// scene "Empty" as the active scene, where everything cloned at run time
// without a parent goes, and wipes it at every switch.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"

namespace puzzle {

class LoadManager : public engine::Behaviour {
 public:
    static engine::Ref<LoadManager> single;
    // Held-back loads of "Game" and of "LevelSelect".
    static engine::AsyncOp async;
    static engine::AsyncOp async2;
    // Handle of the scratch scene "Empty" (0: none yet).
    static int ns;
    // The loading curtain (the object's first child).
    engine::Ref<engine::Object> fon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void PreloadLevelSelect();
    static void PreloadGame();
    // Menu or game to level select: the held "LevelSelect" becomes active,
    // "Game" starts loading held back, the scratch scene is wiped.
    static void LoadLevelSelect();
    // Level select to game: the curtain stays until "Game" is in, the scratch
    // scene is wiped, "LevelSelect" starts loading held back.
    static void LoadGame();
    // The curtain covers the screen until `operation` is done.
    static void PauseStart(engine::AsyncOp operation);
    static void ReworkNS();
    static void RedelNS();
    static void ClearManager();
    engine::Seq LoadEnd(engine::AsyncOp operation);

    // The scratch scene, none when it is not loaded.
    static engine::Scene* Scratch();
    // The one loader, created with its curtain when the program has none yet
    // (the game scene opened directly).
    static LoadManager* Get();
    static void ShowCurtain(bool on);
    // Program-start values (tests).
    static void ResetStatics();
    // Builds the loader and its curtain into the active scene.
    static LoadManager* Build();

    void Visit(engine::Inspector& v) override { FIELD(fon); }

 private:
    int curtainRuns_ = 0;  // LoadEnd runs under way
};

}  // namespace puzzle

#pragma once
// The scene loader of the puzzle. Minimal for now: the loading curtain and
// the members the level manager calls when it leaves a level; the held-back
// background loads and the scratch scene come with the scene flow.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"

namespace puzzle {

class LoadManager : public engine::Behaviour {
 public:
    static engine::Ref<LoadManager> single;
    // Held-back loads of "Game" and "LevelSelect" (none until the scene flow exists).
    static engine::AsyncOp async;
    static engine::AsyncOp async2;
    // The loading curtain.
    engine::Ref<engine::Object> fon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The one loader, created with its curtain when the program has none yet
    // (the game scene opened directly).
    static LoadManager* Get();
    // The curtain covers the screen until `operation` is done.
    static void PauseStart(engine::AsyncOp operation);
    static void ClearManager();
    engine::Seq LoadEnd(engine::AsyncOp operation);
    void ShowCurtain(bool on);
    // Where the menu control leads: the puzzle's main menu once it exists, the hub until then.
    static std::string MenuScene();

    void Visit(engine::Inspector& v) override { FIELD(fon); }
};

}  // namespace puzzle

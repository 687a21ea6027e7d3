#include "levels/load_manager.h"
#include <algorithm>
#include <memory>
#include "engine/core/log.h"
#include "engine/core/resets.h"
#include "engine/core/world.h"
#include "levels/leve_selectl_manager.h"
#include "levels/scenes.h"

namespace puzzle {

engine::Ref<LoadManager> LoadManager::single;
engine::AsyncOp LoadManager::async;
engine::AsyncOp LoadManager::async2;
int LoadManager::ns = 0;

void LoadManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (!fon) fon = gameObject()->GetChild(0);
}

void LoadManager::Start() {
    // A second loader that came with a reloaded menu removes itself.
    if (single && single.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    single = this;
}

void LoadManager::OnDestroy() {
    if (single.get() == this) single = nullptr;
}

namespace {
const engine::ResetHook resetLoadStatics{[] { LoadManager::ResetStatics(); }};
}  // namespace

void LoadManager::ResetStatics() {
    single = nullptr;
    async = nullptr;
    async2 = nullptr;
    ns = 0;
}

LoadManager* LoadManager::Get() {
    if (single) return single.get();
    LoadManager* lm = Build();
    single = lm;
    return lm;
}

void LoadManager::ShowCurtain(bool on) {
    LoadManager* lm = Get();
    if (lm->fon && lm->fon->activeSelf() != on) lm->fon->SetActive(on);
}

void LoadManager::PreloadLevelSelect() {
    async2 = engine::Scenes::LoadAsync(kLevelSelectScene, engine::LoadMode::Additive);
    async2->allowSceneActivation = false;
}

void LoadManager::PreloadGame() {
    async = engine::Scenes::LoadAsync(kGameScene, engine::LoadMode::Additive);
    async->allowSceneActivation = false;
}

namespace {
// A background load still under way (one from before a reset of the world is not).
bool Pending(const engine::AsyncOp& op) {
    // A finished operation, or one the current world no longer lists, does not count as held, so
    // the callers start a fresh load.
    if (!op || op->isDone) return false;
    const auto& ops = engine::World::Get().asyncOps();
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}
}  // namespace

void LoadManager::LoadLevelSelect() {
    // Without a held load (the game opened directly) the screen is loaded now.
    if (!Pending(async2)) PreloadLevelSelect();
    async2->allowSceneActivation = true;
    PreloadGame();
    ReworkNS();
}

void LoadManager::LoadGame() {
    if (!Pending(async)) PreloadGame();
    LoadManager* lm = Get();
    // LoadEnd takes the handle by value, so the sequence keeps waiting on this load even if
    // `async` is replaced or cleared meanwhile.
    lm->StartSequence(lm->LoadEnd(async));
    async->allowSceneActivation = true;
    ReworkNS();
    PreloadLevelSelect();
}

void LoadManager::PauseStart(engine::AsyncOp operation) {
    LoadManager* lm = Get();
    lm->StartSequence(lm->LoadEnd(std::move(operation)));
}

engine::Scene* LoadManager::Scratch() {
    if (ns == 0) return nullptr;
    // `ns` can outlast the scene it names, so it is looked up among the loaded scenes each time.
    for (engine::Scene* s : engine::Scenes::Loaded())
        if (s->handle == ns) return s;
    return nullptr;
}

void LoadManager::ReworkNS() {
    engine::Scene* s = Scratch();
    if (!s || s->name != kScratchScene) {
        s = engine::Scenes::Create(kScratchScene);
        ns = s->handle;
        engine::Scenes::SetActive(s);
    }
    RedelNS();
}

void LoadManager::RedelNS() {
    if (engine::Scene* s = Scratch())
        for (engine::Object* o : s->GetRootGameObjects()) engine::Destroy(o);
}

void LoadManager::ClearManager() {
    ReworkNS();
    async = nullptr;
    async2 = nullptr;
}

engine::Seq LoadManager::LoadEnd(engine::AsyncOp operation) {
    // Counted while it runs, however it ends (a run stopped with its loader too).
    struct Running {
        int& runs;
        explicit Running(int& r) : runs(r) { ++runs; }
        ~Running() { --runs; }
    };
    auto running = std::make_unique<Running>(curtainRuns_);
    for (;;) {
        if (fon) fon->SetActive(true);
        if (!operation || operation->isDone) {
            running.reset();
            // The curtain lifts when the last switch under way is done: not
            // while another run waits for its load, nor while a level handed
            // to the level select screen is on its way (replay, next level;
            // the screen starts it, and the game's load lifts the curtain).
            if (fon && curtainRuns_ == 0 && LeveSelectlManager::loadOnStart <= 0) fon->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace puzzle

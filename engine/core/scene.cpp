/*
 * Keeps the registry of games and scenes, builds scenes from it, and carries background loads and
 * unloads forward. Register stores a setup function; Load and LoadAsync turn a name into
 * "game/Name" through Resolve, and both end in DoLoad, which adds a Scene to the World and runs
 * that setup. LoadAsync only queues an operation, which World::AdvanceSceneOps counts down before
 * loading. The World's active scene is shared state that decides in which game a bare name is
 * looked up first.
 */
#include "engine/core/scene.h"
#include <algorithm>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/resets.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"

namespace engine {

std::vector<Object*> Scene::GetRootGameObjects() const { return roots_; }

namespace {
// A function-local static is built on first use, so scenes can be registered from other static
// initialisers whatever order those run in.
std::vector<SceneInfo>& Registry() {
    static std::vector<SceneInfo> r;
    return r;
}
std::string CurrentGame() {
    Scene* a = World::Get().activeScene;
    return a ? a->game : std::string();
}
// The game that was active when the active game was entered; "" when the run began in it.
std::string& EnteredFromGame() {
    static std::string g;
    return g;
}
const ResetHook resetEnteredFrom{[] { EnteredFromGame().clear(); }};
// The pointer leads into the registry's vector, so it holds only until an entry is added or
// removed.
const SceneInfo* Info(const std::string& full) {
    for (auto& i : Registry())
        if (i.game + "/" + i.name == full) return &i;
    return nullptr;
}
}  // namespace

namespace Scenes {

static std::vector<GameInfo>& GameList() {
    static std::vector<GameInfo> g;
    return g;
}
// A known id is overwritten where it stands, so registering again keeps the game's place in the
// list.
void RegisterGame(const GameInfo& g) {
    for (auto& e : GameList())
        if (e.id == g.id) {
            e = g;
            return;
        }
    GameList().push_back(g);
}
const std::vector<GameInfo>& Games() { return GameList(); }
void UnregisterGame(const std::string& id) {
    std::erase_if(GameList(), [&](const GameInfo& g) { return g.id == id; });
    std::erase_if(Registry(), [&](const SceneInfo& i) { return i.game == id; });
}

// Registering an existing scene again swaps only its setup; its title and developer flag stay as
// they were.
void Register(const std::string& game, const std::string& name, Setup setup) {
    for (auto& i : Registry())
        if (i.game == game && i.name == name) {
            i.setup = std::move(setup);
            return;
        }
    Registry().push_back({game, name, std::move(setup), ""});
}
void RegisterDeveloper(const std::string& game, const std::string& name, Setup setup) {
    Register(game, name, std::move(setup));
    for (auto& i : Registry())
        if (i.game == game && i.name == name) i.developer = true;
}
const std::vector<SceneInfo>& Registered() { return Registry(); }

// With "jewel/Menu" and "puzzle/Menu" registered, "Menu" gives "jewel/Menu" while a jewel scene is
// active. From a third game without a "Menu" both entries match, n is 2 and the result is empty.
std::string Resolve(const std::string& name) {
    if (name.find('/') != std::string::npos) return Info(name) ? name : std::string();
    std::string game = CurrentGame();
    if (!game.empty())
        if (Info(game + "/" + name)) return game + "/" + name;
    std::string found;
    int n = 0;
    for (auto& i : Registry())
        if (i.name == name) {
            found = i.game + "/" + i.name;
            ++n;
        }
    return n == 1 ? found : std::string();
}

static Scene* DoLoad(const std::string& full, LoadMode mode) {
    const SceneInfo* info = Info(full);
    if (!info) return nullptr;
    Settings().Refresh();  // the new scene reads what other programs saved meanwhile
    World& w = World::Get();
    // Read before the active scene changes below. Going from hub to jewel stores "hub"; a later
    // load from jewel to jewel leaves it alone.
    const std::string from = CurrentGame();
    if (from != info->game) EnteredFromGame() = from;
    if (mode == LoadMode::Single) {
        Input::ForgetPresses();
        std::vector<Scene*> open;
        for (auto& s : w.scenes())
            if (!s->keepAlive && s->isLoaded) open.push_back(s.get());
        for (auto* s : open) w.DropScene(s);
    }
    auto s = std::make_unique<Scene>();
    s->name = info->name;
    s->game = info->game;
    s->handle = w.nextSceneHandle++;
    Scene* raw = s.get();
    w.scenes().push_back(std::move(s));
    Scene* prevActive = w.activeScene;
    // Made active before setup runs, so a bare name resolved inside setup is looked up in the new
    // scene's game first, even in an additive load, which gives the role back afterwards.
    w.activeScene = raw;
    {
        BuildScope scope;
        info->setup(*raw);
    }
    if (mode == LoadMode::Additive && prevActive && prevActive->isLoaded) w.activeScene = prevActive;
    return raw;
}

const std::string& EnteredFrom() { return EnteredFromGame(); }

Scene* Load(const std::string& name, LoadMode mode) {
    std::string full = Resolve(name);
    if (full.empty()) {
        LogWarning("scene not found: " + name);
        return nullptr;
    }
    return DoLoad(full, mode);
}

// The name is resolved now, so a later change of active scene does not alter the target. An
// unknown name gives an operation that is already done and never queued.
AsyncOp LoadAsync(const std::string& name, LoadMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->target = Resolve(name);
    op->additive = mode == LoadMode::Additive;
    if (op->target.empty()) {
        LogWarning("scene not found: " + name);
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    World::Get().asyncOps().push_back(op);
    return op;
}

AsyncOp UnloadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind = AsyncOperation::Unload;
    Scene* s = Find(name);
    if (!s) {
        LogWarning("scene not loaded: " + name);
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    op->target = s->fullName();
    World::Get().DropScene(s);
    World::Get().asyncOps().push_back(op);
    return op;
}

void Unload(const std::string& name) {
    Scene* s = Find(name);
    if (!s) {
        LogWarning("scene not loaded: " + name);
        return;
    }
    World::Get().DropScene(s);
}

// The new scene joins the active scene's game but does not become active, and no registry entry is
// made for it.
Scene* Create(const std::string& name) {
    World& w = World::Get();
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->game = CurrentGame();
    s->handle = w.nextSceneHandle++;
    w.scenes().push_back(std::move(s));
    return w.scenes().back().get();
}

void SetActive(Scene* s) {
    if (s && s->isLoaded) World::Get().activeScene = s;
}
Scene* Active() { return World::Get().activeScene; }

Scene* Find(const std::string& name) {
    for (auto& s : World::Get().scenes())
        if (s->isLoaded && !s->keepAlive && (s->name == name || s->fullName() == name)) return s.get();
    return nullptr;
}

std::vector<Scene*> Loaded() {
    std::vector<Scene*> out;
    for (auto& s : World::Get().scenes())
        if (s->isLoaded) out.push_back(s.get());
    return out;
}

void ReloadActive() {
    Scene* a = Active();
    if (a && Info(a->fullName())) DoLoad(a->fullName(), LoadMode::Single);
}
void Quit() { World::Get().quit = true; }
bool QuitRequested() { return World::Get().quit; }
}  // namespace Scenes

void World::AdvanceSceneOps() {
    // A copy, because a setup or a completed callback may queue another operation and grow
    // asyncOps_ during the loop; the new one is first advanced on the next call.
    auto ops = asyncOps_;
    for (auto& op : ops) {
        if (op->isDone) continue;
        // An unload's scene went at the end of the frame that started it.
        if (op->kind == AsyncOperation::Load) {
            // Starting from framesLeft 2, the first call leaves 1, the second leaves 0, and the
            // third can load.
            if (op->framesLeft > 0) {  // loading: 0.45, then held at 0.9
                --op->framesLeft;
                op->progress = op->framesLeft == 0 ? 0.9f : 0.45f;
                continue;
            }
            if (!op->allowSceneActivation) continue;
            Scenes::DoLoad(op->target, op->additive ? LoadMode::Additive : LoadMode::Single);
        }
        op->progress = 1;
        // Set before the callback, which therefore sees a finished operation. The erase below goes
        // by this flag, so unfinished operations queued by a callback stay.
        op->isDone = true;
        if (op->completed) op->completed(*op);
    }
    asyncOps_.erase(std::remove_if(asyncOps_.begin(), asyncOps_.end(), [](const AsyncOp& o) { return o->isDone; }),
                    asyncOps_.end());
}

}  // namespace engine

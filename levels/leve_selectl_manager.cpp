/*
 * Runs the level select screen: taps become world or level clicks, drags scroll the camera, and a
 * level requested from elsewhere is started. Such a request travels in the static loadOnStart,
 * which LoadLevelNow sets before loading the screen; Update passes it to StartPending, which
 * builds the level's world group and clicks its button. LoadLevel clears the request, hands the
 * record over and swaps scenes. Drags move only goalCam; Update then moves the eye towards it at a
 * fixed speed, between ymin and the start height.
 */
#include "levels/leve_selectl_manager.h"
#include <algorithm>
#include <string>
#include "engine/core/log.h"
#include "engine/core/resets.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/ui.h"
#include "levels/level_handoff.h"
#include "levels/level_start.h"
#include "levels/load_manager.h"
#include "levels/load_ob_m3.h"
#include "levels/menu_m3.h"
#include "levels/scenes.h"
#include "levels/world_select_m3.h"

namespace puzzle {

using engine::Vec3;

// Above 0 it is the number of a level waiting to start; -1 means none. Being static, it outlives
// the scene change between LoadLevelNow and the next Update.
int LeveSelectlManager::loadOnStart = -1;
namespace {
const engine::ResetHook resetLoadOnStart{[] { LeveSelectlManager::loadOnStart = -1; }};
}  // namespace

namespace {
// Pixels a held mouse may travel and still tap.
constexpr float kMouseSlop = 7;
}  // namespace

void LeveSelectlManager::SaveLevel(int lvl, bool win, int stars, int score) {
    auto& s = engine::Settings();
    const std::string n = std::to_string(lvl);
    // Bests only ever rise, also in the file another program may share.
    if (win) s.RaiseInt("Win" + n, 1);
    // Zero stars write nothing, while the score below is offered on a loss too.
    if (stars > 0) s.RaiseInt("Stars" + n, stars);
    s.RaiseInt("Score" + n, score);
}

int LeveSelectlManager::StoredStars(int lvl) {
    // The clamp keeps the result within 0 to 3 whatever number the store holds.
    return std::clamp(engine::Settings().GetInt("Stars" + std::to_string(lvl)), 0, 3);
}

LeveSelectlManager* LeveSelectlManager::Find() {
    // Only components on root objects are looked at, so a manager placed on a child would not be
    // found.
    for (engine::Scene* s : engine::Scenes::Loaded())
        for (engine::Object* o : s->GetRootGameObjects())
            if (auto* m = o->GetComponent<LeveSelectlManager>(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void LeveSelectlManager::LoadLevelNow(int ln) {
    loadOnStart = ln;
    LoadManager::LoadLevelSelect();
}

void LeveSelectlManager::LoadLevel(const LevelM3& level) {
    // The curtain goes up first to cover the scene swap, and the record is handed over before the
    // game scene is asked for.
    LoadManager::ShowCurtain(true);
    loadOnStart = -1;
    HandOverLevel(level);
    engine::Scenes::UnloadAsync(kLevelSelectScene);
    LoadManager::LoadGame();
}

void LeveSelectlManager::Start() {
    if (!eye) eye = engine::Camera::main();
    Vec3 p = eye ? eye->gameObject()->position() : Vec3{};
    pointCamStart = p;
    goalCam = p;
    ymin = p.y - oneWorldY;
    worldNow = nullptr;
}

void LeveSelectlManager::StartPending() {
    const int n = loadOnStart;
    // Each world holds 100 levels, counted from 1: level 100 gives world 0, button 99, and level
    // 101 gives world 1, button 0. The caller's check that n is above 0 keeps both indices from
    // going negative.
    const int w = (n - 1) / 100, i = (n - 1) % 100;
    LoadObM3* loader = w < static_cast<int>(loads.size()) ? loads[static_cast<size_t>(w)].get() : nullptr;
    WorldSelectM3* world = nullptr;
    if (loader) {
        loader->CreNow();
        engine::Logf("{0}", n - 1);
        if (loader->ngo) world = loader->ngo->GetComponent<WorldSelectM3>();
    }
    LevelStart* button = nullptr;
    if (world && i < static_cast<int>(world->levels.size())) button = world->levels[static_cast<size_t>(i)].get();
    if (!button) {
        // Past the last level (or a world without it): stay on the screen.
        engine::Logf("LeveSelectlManager: level {0} is not in the catalogue", n);
        // Without this reset Update would retry the same level every frame and LateUpdate would
        // raise the curtain again.
        loadOnStart = -1;
        if (loader && loader->ngo) engine::Destroy(loader->ngo.get());
        LoadManager::ShowCurtain(false);
        return;
    }
    button->ClickMe(true);
}

bool LeveSelectlManager::TapEnded() const {
    if (engine::Input::touchCount() == 0) return engine::Input::GetMouseButtonUp(0) && mouseTravel_ <= kMouseSlop;
    return engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended && !movi;
}

void LeveSelectlManager::Update() {
    using engine::Input::GetTouch;
    using engine::Input::touchCount;
    if (loadOnStart > 0) StartPending();

    // Set before the tap test and cleared after it, so the release that ends a drag is not taken
    // for a tap.
    if (!movi && touchCount() > 0 && GetTouch(0).phase == engine::TouchPhase::Moved) movi = true;

    // This must run before the mouse block below, which zeroes mouseTravel_ on release; otherwise
    // every mouse drag would end as a tap.
    if (TapEnded() && !engine::ui::PointerOverUI()) {
        engine::Camera* cam = engine::Camera::main();
        engine::Vec2 screen = touchCount() > 0 ? GetTouch(0).position : engine::Input::mousePosition();
        if (cam) {
            Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            if (engine::Collider2D* c = engine::Physics2D::OverlapCircle({w.x, w.y}, 0.01f)) {
                if (auto* b = c->gameObject()->GetComponent<LevelStart>()) {
                    b->ClickMe(false);
                } else if (auto* g = c->gameObject()->GetComponent<WorldSelectM3>()) {
                    g->Click();
                }
            }
        }
    }

    if (touchCount() > 0 && GetTouch(0).phase == engine::TouchPhase::Ended) movi = false;

    if (eye) {
        goalCam.y = std::clamp(goalCam.y, ymin, pointCamStart.y);
        if (ymin > pointCamStart.y) goalCam.y = ymin;  // clamp's lower bound wins
        Vec3 at = eye->gameObject()->position();
        Vec3 d = goalCam - at;
        float dist = d.Length();
        float step = speedLine * engine::Time::deltaTime();
        // A goal within one step is reached exactly, with no overshoot and no division by a zero
        // distance. With 5 units to go and a step of 2, the eye covers 2/5 of the gap.
        eye->gameObject()->SetPosition(dist <= step || dist <= 0 ? goalCam : at + d * (step / dist));
    }

    if (touchCount() > 0) {
        touch = GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved)
            goalCam.y -= touch.deltaPosition.y * sensLine * 0.3f * engine::Time::deltaTime();
    } else {
        const engine::Vec2 at = engine::Input::mousePosition();
        if (engine::Input::GetMouseButtonDown(0)) mouseTravel_ = 0;
        // The frame of the press is left out, so movement made before the button went down does
        // not count as travel.
        if (engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0)) {
            const engine::Vec2 d = at - mouseLast_;
            mouseTravel_ += d.Length();
            // Scrolling starts only past the slop, so a press that still counts as a tap leaves
            // the goal alone. The new goal is clamped in the next Update.
            if (mouseTravel_ > kMouseSlop) goalCam.y -= d.y * sensLine * 0.3f * engine::Time::deltaTime();
        }
        if (engine::Input::GetMouseButtonUp(0)) mouseTravel_ = 0;
        mouseLast_ = at;
    }
}

void LeveSelectlManager::LateUpdate() {
    // Tested after Update, so a request that StartPending has just dropped does not bring the
    // curtain back.
    if (loadOnStart > 0) LoadManager::ShowCurtain(true);
    const bool chosen = static_cast<bool>(worldNow);
    if (backGO && backGO->activeSelf() != chosen) backGO->SetActive(chosen);
    if (titleTxt) {
        std::string t = "Levels";
        if (chosen) {
            std::string name = worldNow->gameObject()->name;  // "World3(Clone)"
            // "World3(Clone)" becomes "World3" and then the title "World 3". A name without a
            // bracket is kept whole, as find then returns npos.
            name = name.substr(0, name.find('('));
            t = name.rfind("World", 0) == 0 && name.size() > 5 ? "World " + name.substr(5) : name;
        }
        if (titleTxt->text != t) titleTxt->text = t;
    }
}

void LeveSelectlManager::SetNewWorld(WorldSelectM3* world) {
    if (!world) return;
    world->MovePosition(pointStart);
    const int n = static_cast<int>(world->levels.size());
    // The scroll range grows by one oneLine for every three levels, plus one: 100 levels give 34.
    // The min keeps the lower limit from rising above the start height.
    ymin = std::min(pointCamStart.y, offCamY + pointCamStart.y - oneLine * static_cast<float>(n / 3 + 1));
}

void LeveSelectlManager::SetNewWorldNot() {
    worldNow = nullptr;
    // The goal returns to the start too, so the eye travels back from wherever the closed world
    // had been scrolled.
    goalCam = pointCamStart;
    ymin = pointCamStart.y - oneWorldY;
}

void LeveSelectlManager::CamReboot() { goalCam = pointCamStart; }

void LeveSelectlManager::ClickBack() {
    if (worldNow) worldNow->OpenOrCloseReal(false);
}

void LeveSelectlManager::PlayClip() {
    if (MenuM3::sound && source) source->Play();
}

void LeveSelectlManager::ClickMenu() {
    PlayClip();
    LoadManager::ClearManager();
    LoadManager::async = engine::Scenes::LoadAsync(kMenuScene, engine::LoadMode::Single);
    LoadManager::PauseStart(LoadManager::async);
}

void LeveSelectlManager::Visit(engine::Inspector& v) {
    FIELD(loadOnStart);
    FIELD(pointStart);
    FIELD(ymin);
    FIELD(oneLine);
    FIELD(speedLine);
    FIELD(sensLine);
    FIELD(eye);
    FIELD(goalCam);
    FIELD(pointCamStart);
    FIELD(offCamY);
    FIELD(oneWorldY);
    FIELD(worldNow);
    FIELD(movi);
    OP(ClickBack);
    OP(PlayClip);
    OP(ClickMenu);
    OP(CamReboot);
    OP(SetNewWorldNot);
}

}  // namespace puzzle

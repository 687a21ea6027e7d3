#include "levels/load_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace puzzle {

engine::Ref<LoadManager> LoadManager::single;
engine::AsyncOp LoadManager::async;
engine::AsyncOp LoadManager::async2;

void LoadManager::Awake() {
    engine::DontDestroyOnLoad(obj());
    if (!fon) fon = obj()->GetChild(0);
}

void LoadManager::Start() {
    if (single && single.get() != this) {
        engine::Destroy(obj());
        return;
    }
    single = this;
}

void LoadManager::OnDestroy() {
    if (single.get() == this) single = nullptr;
}

LoadManager* LoadManager::Get() {
    if (single) return single.get();
    engine::Object* root = engine::CreateObject("LoadManager");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;
    engine::Object* curtain = engine::ui::CreateElement("Curtain", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    curtain->GetComponent<engine::UIRect>()->Stretch();
    auto* img = curtain->AddComponent<engine::Image>();
    img->sprite = engine::Sprite{engine::Shape::Rect};
    img->color = engine::Color::Hex(0x141b2d);
    curtain->SetActive(false);
    auto* lm = root->AddComponent<LoadManager>();
    lm->fon = curtain;
    single = lm;
    return lm;
}

void LoadManager::ShowCurtain(bool on) {
    if (fon) fon->SetActive(on);
}

void LoadManager::PauseStart(engine::AsyncOp operation) {
    LoadManager* lm = Get();
    lm->StartSequence(lm->LoadEnd(std::move(operation)));
}

void LoadManager::ClearManager() {
    async = nullptr;
    async2 = nullptr;
}

engine::Seq LoadManager::LoadEnd(engine::AsyncOp operation) {
    ShowCurtain(true);
    while (operation && !operation->isDone) co_await engine::NextFrame();
    ShowCurtain(false);
}

std::string LoadManager::MenuScene() {
    if (!engine::Scenes::Resolve("puzzle/MainMenu").empty()) return "puzzle/MainMenu";
    return "hub/Hub";
}

}  // namespace puzzle

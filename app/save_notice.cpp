/*
 * Deals with a settings store that cannot write, in two places: a strip laid over the game while
 * it runs, and a last bounded save whose failure turns a good exit status into a bad one.
 */
#include "app/save_notice.h"
#include <cstdio>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace app {
using namespace engine;

namespace {
// How long the last try at exit may wait for another program's lock.
constexpr int kExitSaveWaitMs = 10000;
}  // namespace

int SaveBeforeExit(int status) {
    std::string why;
    if (Settings().Finish(kExitSaveWaitMs, &why)) return status;
    std::fprintf(stderr, "gamebox: %s\n", OneLine("settings: progress was not saved (" + why + ")").c_str());
    // Only 0 becomes 1. A run that already failed keeps its own status, so the caller still sees
    // the first reason.
    return status == 0 ? 1 : status;
}

void ShowSaveNoticeIfNeeded() {
    // The root outlives scene loads, so a later call finds it by name and adds no second strip.
    if (!Settings().notSaving() || FindObjectByName("SaveNotice")) return;
    Object* root = CreateObject("SaveNotice");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10000;  // over every game's interface
    DontDestroyOnLoad(root);
    Object* strip = ui::CreateElement("Strip", root, {0.5f, 1}, {0, -2}, {330, 26});
    strip->GetComponent<UIRect>()->pivot = {0.5f, 1};
    auto* bg = strip->AddComponent<Image>();
    bg->sprite = Sprite{Shape::Capsule};
    bg->color = Color{0.08f, 0.09f, 0.14f, 0.82f};
    bg->raycastTarget = false;  // taps go through to the game
    Object* text = ui::CreateElement("Text", strip, {0.5f, 0.5f}, {0, 0}, {320, 26});
    auto* label = text->AddComponent<TextLabel>();
    label->text = "Progress will not be kept";
    label->fontSize = 17;
    label->color = Color::Hex(0xffd27a);
    label->rich = false;
}

}  // namespace app

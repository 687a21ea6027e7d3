// Scene "hub/Hub": gamebox's first screen, a scrolling list of game cards.
#include "app/hub/hub_entries.h"
#include "app/hub/hub_menu.h"
#include "app/hub/hub_pictures.h"
#include "app/hub/register.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/render/text.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace hub {
using namespace engine;

namespace {
constexpr float kCardW = 660, kCardH = 150, kGap = 22, kHeader = 250;

TextLabel* Label(Object* parent, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color c,
                 bool bold, TextAlign align = TextAlign::Center) {
    Object* o = ui::CreateElement("Label", parent, anchor, pos, size);
    auto* l = o->AddComponent<TextLabel>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = c;
    l->bold = bold;
    l->align = align;
    return l;
}

Image* Panel(Object* o, Shape s, Color c, bool raycast) {
    auto* img = o->AddComponent<Image>();
    img->sprite = Sprite{s};
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

void Card(Object* content, HubMenu* menu, const HubEntry& e, int i) {
    Object* card = ui::CreateElement("Card " + e.id, content, {0.5f, 1}, {0, -(kGap + i * (kCardH + kGap))},
                                     {kCardW, kCardH});
    card->GetComponent<UIRect>()->pivot = {0.5f, 1};
    auto* bg = Panel(card, Shape::RoundedRect, e.available ? Color::Hex(0x243150) : Color::Hex(0x1c2438), true);
    bg->cornerRadius = 0.16f;
    bg->outlineColor = e.available ? Color{e.color.r, e.color.g, e.color.b, 0.45f} : Color{1, 1, 1, 0.06f};
    // A strip of the game's colour along the left edge.
    Object* strip = ui::CreateElement("Accent", card, {0, 0.5f}, {7, 0}, {8, kCardH - 36});
    Panel(strip, Shape::Capsule, e.available ? e.color : Color{1, 1, 1, 0.12f}, false);

    Object* pic = ui::CreateElement("Picture", card, {0, 0.5f}, {88, 0}, {118, 118});
    BuildPicture(pic, e.id, e.color, e.available);

    Color titleC = e.available ? Color::Hex(0xf4f6fb) : Color::Hex(0x7d8699);
    auto* title = Label(card, e.title, {0, 0.5f}, {382, 24}, {420, 56}, 40, titleC, true, TextAlign::Left);
    title->valign = TextVAlign::Middle;
    if (e.available) {
        Label(card, e.blurb, {0, 0.5f}, {382, -28}, {420, 60}, 24, Color::Hex(0xa9b4cc), false, TextAlign::Left);
        Object* chev = ui::CreateElement("Chevron", card, {1, 0.5f}, {-38, 0}, {30, 34});
        Panel(chev, Shape::Arrow, Color{e.color.r, e.color.g, e.color.b, 0.9f}, false);
    } else {
        Object* pill = ui::CreateElement("Soon", card, {0, 0.5f}, {264, -30}, {184, 40});
        Panel(pill, Shape::Capsule, Color{1, 1, 1, 0.08f}, false);
        Label(pill, "Coming soon", {0.5f, 0.5f}, {0, 0}, {184, 40}, 22, Color::Hex(0x8c95a8), true);
    }
    auto* btn = card->AddComponent<Button>();
    btn->interactable = e.available;
    Ref<HubMenu> ref(menu);
    std::string id = e.id;
    btn->AddListener([ref, id] {
        if (ref) ref->Open(id);
    });
}

void Setup(Scene&) {
    Object* camObj = CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x121a2b);

    Object* canvasObj = CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* menu = canvasObj->AddComponent<HubMenu>();

    // Soft glows behind everything: a few faint circles inside one another.
    for (int i = 0; i < 4; ++i) {
        float r = 560 - 110 * i;
        Object* a = ui::CreateElement("Glow", canvasObj, {1, 1}, {-70, -130}, {r, r});
        Panel(a, Shape::Circle, Color{0.36f, 0.45f, 0.95f, 0.035f}, false);
        Object* b = ui::CreateElement("Glow", canvasObj, {0, 0}, {30, 170}, {r * 1.1f, r * 1.1f});
        Panel(b, Shape::Circle, Color{0.95f, 0.45f, 0.36f, 0.025f}, false);
    }
    Label(canvasObj, "gamebox", {0.5f, 1}, {0, -105}, {640, 96}, 76, Color::Hex(0xf4f6fb), true);
    Label(canvasObj, "Pick a game to play", {0.5f, 1}, {0, -178}, {640, 44}, 28, Color::Hex(0x8f9bb8), false);
    const unsigned dots[] = {0xff7a45, 0xc15cf2, 0x3fb6a8, 0xf2b84b, 0x4f8ef7, 0x8b93a7, 0xe8505b, 0x6cc24a};
    for (int i = 0; i < 8; ++i) {
        Object* d = ui::CreateElement("Dot", canvasObj, {0.5f, 1}, {-91.0f + 26 * i, -222}, {12, 12});
        Panel(d, Shape::Circle, Color::Hex(dots[i]), false);
    }

    Object* list = ui::CreateElement("List", canvasObj, {0.5f, 0.5f}, {0, 0}, {0, -kHeader});
    auto* lr = list->GetComponent<UIRect>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->pivot = {0.5f, 0};
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->vertical = true;
    scroll->horizontal = false;

    std::vector<HubEntry> entries = HubEntries();
    float contentH = kGap + entries.size() * (kCardH + kGap) + 30;
    Object* content = ui::CreateElement("Content", list, {0.5f, 1}, {0, 0}, {kCardW + 40, contentH});
    content->GetComponent<UIRect>()->pivot = {0.5f, 1};
    scroll->content = content;
    std::string open;
    for (size_t i = 0; i < entries.size(); ++i) {
        Card(content, menu, entries[i], static_cast<int>(i));
        if (entries[i].available) open += (open.empty() ? "" : ", ") + entries[i].id;
    }
    Logf("hub: listing {0} games (open: {1})", entries.size(), open.empty() ? "none" : open);
}
}  // namespace

void RegisterScenes() {
    Scenes::Register("hub", "Hub", Setup);
}

}  // namespace hub

// Scene "hub/Hub": gamebox's first screen, a scrolling list of game cards.
#include <cmath>
#include "app/hub/hub_entries.h"
#include "app/hub/hub_menu.h"
#include "app/hub/hub_pictures.h"
#include "app/hub/hub_scroll_hint.h"
#include "app/hub/hub_text_fit.h"
#include "app/hub/invariants.h"
#include "app/hub/register.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/kit/kit.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace hub {
using namespace engine;

namespace {
// kHeader and kFooter are the strips kept free above and below the list; kFade is the height of
// the fade over the list's lower end. Several positions below are worked out from these, so change
// them here only.
constexpr float kCardW = 660, kCardH = 150, kGap = 22, kHeader = 250, kFooter = 84, kFade = 110;
const Color kBackground = Color::Hex(0x121a2b);

// Builds card number i, counted from 0, as one direct child of content. The "cards match the
// games" check relies on this: it compares the child count with the number of games and expects
// child i to be named "Card " plus the id. Tops lie kCardH + kGap = 172 apart, so cards 0, 1 and 2
// start 22, 194 and 366 below the content's top.
void Card(Object* content, HubMenu* menu, const HubEntry& e, int i) {
    const Color tint = e.color;
    Image* bg = kit::Panel(content, {.name = "Card " + e.id,
                                     .anchor = {0.5f, 1},
                                     .pivot = {0.5f, 1},
                                     .pos = {0, -(kGap + i * (kCardH + kGap))},
                                     .size = {kCardW, kCardH},
                                     .color = e.available ? Color::Hex(0x243150) : Color::Hex(0x1c2438),
                                     .cornerRadius = 0.16f,
                                     .outlineColor = e.available ? tint.WithAlpha(0.45f) : Color{1, 1, 1, 0.06f}});
    Object* card = bg->gameObject();
    // A strip of the game's colour along the left edge.
    kit::Panel(card, {.name = "Accent",
                      .anchor = {0, 0.5f},
                      .pos = {7, 0},
                      .size = {8, kCardH - 36},
                      .shape = Shape::Capsule,
                      .color = e.available ? tint : Color{1, 1, 1, 0.12f},
                      .raycastTarget = false});

    // The picture spans x 29 to 147 from the card's left edge, which leaves room for the accent
    // strip before it and the text column, starting at 172, after it.
    Object* pic = kit::Element(card, {.name = "Picture", .anchor = {0, 0.5f}, .pos = {88, 0}, .size = {118, 118}});
    BuildPicture(pic, e.picture, e.color, e.available);

    kit::Label(card, {.name = "Label",
                      .anchor = {0, 0.5f},
                      .pos = {382, 24},
                      .size = {420, 56},
                      .text = e.title,
                      .fontSize = 40,
                      .color = e.available ? Color::Hex(0xf4f6fb) : Color::Hex(0x7d8699),
                      .align = TextAlign::Left,
                      .bold = true});
    if (e.available) {
        // The size and width given to BalanceLines must equal this label's own fontSize and box
        // width, or the break is chosen for a different box. The box ends at 592, short of the
        // chevron, which starts at 607.
        kit::Label(card, {.name = "Label",
                          .anchor = {0, 0.5f},
                          .pos = {382, -28},
                          .size = {420, 60},
                          .text = BalanceLines(e.blurb, 24, 420),
                          .fontSize = 24,
                          .color = Color::Hex(0xa9b4cc),
                          .align = TextAlign::Left});
        kit::Panel(card, {.name = "Chevron",
                          .anchor = {1, 0.5f},
                          .pos = {-38, 0},
                          .size = {30, 34},
                          .shape = Shape::Arrow,
                          .color = tint.WithAlpha(0.9f),
                          .raycastTarget = false});
    } else {
        // Centred at 264 with a width of 184, the pill starts at 172, in line with the title above
        // it.
        Image* pill = kit::Panel(card, {.name = "Soon",
                                        .anchor = {0, 0.5f},
                                        .pos = {264, -30},
                                        .size = {184, 40},
                                        .shape = Shape::Capsule,
                                        .color = Color{1, 1, 1, 0.08f},
                                        .raycastTarget = false});
        kit::Label(pill->gameObject(), {.name = "Label",
                                        .size = {184, 40},
                                        .text = "Coming soon",
                                        .fontSize = 22,
                                        .color = Color::Hex(0x8c95a8),
                                        .bold = true});
    }
    // Cards of unavailable games get a button too, only not an interactable one: the check wants a
    // Button on each card, with interactable equal to the entry's available flag.
    auto* btn = card->AddComponent<Button>();
    btn->interactable = e.available;
    // The listener outlives this call, while e belongs to a vector local to Setup. It therefore
    // holds its own copy of the id, and a Ref that is tested before use in case the menu is gone
    // by the time of the tap.
    Ref<HubMenu> ref(menu);
    std::string id = e.id;
    btn->AddListener([ref, id] {
        if (ref) ref->Open(id);
    });
}

// Over the list's bottom edge: a fade into the background and a "More games"
// tab, while more cards lie below.
void BuildScrollHint(Object* canvas, Object* list, Object* content) {
    Object* hint = kit::Element(
        canvas,
        {.name = "ScrollHint", .anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .pos = {0, kFooter}, .size = {0, kFade}});
    // Spreading the anchors over the parent's whole width makes the size's x an amount added to
    // that width, so 0 means exactly as wide as the canvas. The bands and the foot below do the
    // same.
    auto* hr = hint->GetComponent<UIRect>();
    hr->anchorMin = {0, 0};
    hr->anchorMax = {1, 0};
    const int steps = 12;
    // The bands all start at the bottom edge and grow in height from 110/12, about 9, to the full
    // 110. The top of the fade is thus covered once and the bottom twelve times, which builds a
    // gradient from equal layers of alpha 0.16.
    for (int i = 0; i < steps; ++i) {
        float t = (i + 1) / static_cast<float>(steps);
        Image* band = kit::Panel(hint, {.name = "Fade",
                                        .anchor = {0.5f, 0},
                                        .pivot = {0.5f, 0},
                                        .size = {0, kFade * t},
                                        .shape = Shape::Rect,
                                        .color = kBackground.WithAlpha(0.16f),
                                        .raycastTarget = false});
        band->GetComponent<UIRect>()->anchorMin = {0, 0};
        band->GetComponent<UIRect>()->anchorMax = {1, 0};
    }
    // Under the tab the fade's last step goes on to the screen's bottom edge.
    Image* foot = kit::Panel(hint, {.name = "Footer",
                                    .anchor = {0.5f, 0},
                                    .pivot = {0.5f, 1},
                                    .size = {0, kFooter},
                                    .shape = Shape::Rect,
                                    .color = kBackground.WithAlpha(1 - std::pow(0.84f, steps)),
                                    .raycastTarget = false});
    // Twelve layers let 0.84^12, about 0.12, of the background through, so the foot's alpha of
    // about 0.88 meets the fade without a seam. Its pivot is at its top, so it hangs from the
    // hint's lower edge down to the canvas's bottom.
    foot->GetComponent<UIRect>()->anchorMin = {0, 0};
    foot->GetComponent<UIRect>()->anchorMax = {1, 0};
    // The hint's lower edge is kFooter above the canvas's bottom, so 42 - kFooter centres the tab
    // in the 84 high footer. It is the one part of the hint that takes taps; the fade lets them
    // through to the cards.
    Image* tab = kit::Panel(hint, {.name = "More",
                                   .anchor = {0.5f, 0},
                                   .pos = {0, 42 - kFooter},
                                   .size = {230, 50},
                                   .shape = Shape::Capsule,
                                   .color = Color::Hex(0x2c3a5e, 0.96f),
                                   .outlineColor = Color{1, 1, 1, 0.18f},
                                   .raycastTarget = true});
    kit::Label(tab->gameObject(), {.name = "Text",
                                   .pos = {-14, 0},
                                   .size = {170, 50},
                                   .text = "More games",
                                   .fontSize = 24,
                                   .color = Color::Hex(0xc9d2e8),
                                   .bold = true});
    kit::Panel(tab->gameObject(), {.name = "Arrow",
                                   .anchor = {1, 0.5f},
                                   .pos = {-30, 0},
                                   .size = {22, 24},
                                   .shape = Shape::Arrow,
                                   .color = Color::Hex(0xc9d2e8),
                                   .raycastTarget = false})
        ->gameObject()
        ->SetLocalRotation(Quat::Euler(0, 0, -90));
    // The component sits on the canvas and not on the hint, because Refresh switches the hint off
    // and must still run to switch it on again. All three references have to be set before
    // Refresh, which returns early if one is missing.
    auto* sh = canvas->AddComponent<ScrollHint>();
    sh->view = list;
    sh->content = content;
    sh->hint = hint;
    // The method is bound by name, so the string must match the OP(ScrollOn) entry in
    // ScrollHint::Visit.
    tab->gameObject()->AddComponent<Button>()->Bind(sh, "ScrollOn");
    sh->Refresh();
}

// Builds the whole screen each time the scene loads. Siblings made later are drawn over earlier
// ones, so the order is glows, header, list, then the scroll hint.
void Setup(Scene&) {
    kit::OrthoCamera({.orthographicSize = 5, .backgroundColor = kBackground});

    // The reference layout fits on every screen: the cards keep within its width.
    Object* canvasObj = kit::Canvas({});
    // The check looks for "List/Content" starting from the menu's own object, so HubMenu has to
    // stay on the canvas that is the list's parent, and those two names must not change.
    auto* menu = canvasObj->AddComponent<HubMenu>();

    // Soft glows behind everything: a few faint circles inside one another.
    for (int i = 0; i < 4; ++i) {
        // Diameters 560, 450, 340 and 230: the centre lies under all four circles and the rim
        // under one, so the glow softens outwards.
        float r = 560 - 110 * i;
        kit::Panel(canvasObj, {.name = "Glow",
                               .anchor = {1, 1},
                               .pos = {-70, -130},
                               .size = {r, r},
                               .shape = Shape::Circle,
                               .color = Color{0.36f, 0.45f, 0.95f, 0.035f},
                               .raycastTarget = false});
        kit::Panel(canvasObj, {.name = "Glow",
                               .anchor = {0, 0},
                               .pos = {30, 170},
                               .size = {r * 1.1f, r * 1.1f},
                               .shape = Shape::Circle,
                               .color = Color{0.95f, 0.45f, 0.36f, 0.025f},
                               .raycastTarget = false});
    }
    kit::Label(canvasObj, {.anchor = {0.5f, 1},
                           .pos = {0, -105},
                           .size = {640, 96},
                           .text = "gamebox",
                           .fontSize = 76,
                           .color = Color::Hex(0xf4f6fb),
                           .bold = true});
    kit::Label(canvasObj, {.anchor = {0.5f, 1},
                           .pos = {0, -178},
                           .size = {640, 44},
                           .text = "Pick a game to play",
                           .fontSize = 28,
                           .color = Color::Hex(0x8f9bb8)});
    // A row of dots under the title, one in each listed game's colour.
    std::vector<HubEntry> entries = HubEntries();
    // Centres the row with dots 26 apart: three games start at -26 and give -26, 0, 26. The size
    // is cast before 1 is taken off, since an unsigned 0 - 1 would wrap round.
    const float dotsLeft = -13.0f * (static_cast<float>(entries.size()) - 1);
    for (size_t i = 0; i < entries.size(); ++i)
        kit::Panel(canvasObj, {.name = "Dot",
                               .anchor = {0.5f, 1},
                               .pos = {dotsLeft + 26.0f * static_cast<float>(i), -222},
                               .size = {12, 12},
                               .shape = Shape::Circle,
                               .color = entries[i].color,
                               .raycastTarget = false});

    // The list between the header and a footer that holds the scroll hint.
    Object* list = ui::CreateElement("List", canvasObj, {0.5f, 0.5f}, {0, kFooter}, {0, -kHeader - kFooter});
    // Stretched over the canvas, the list's size of -kHeader - kFooter makes it 334 shorter than
    // the canvas. With the pivot at the bottom, its position puts the lower edge kFooter up, which
    // leaves kHeader free at the top.
    auto* lr = list->GetComponent<UIRect>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->pivot = {0.5f, 0};
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->vertical = true;
    // The check reports content that has moved more than half a pixel sideways.
    scroll->horizontal = false;

    // Room for a gap above the first card, each card with its gap, and 30 spare at the end. Eight
    // games give 22 + 8 * 172 + 30 = 1428, with the last card ending at 1376.
    float contentH = kGap + entries.size() * (kCardH + kGap) + 30;
    Object* content = ui::CreateElement("Content", list, {0.5f, 1}, {0, 0}, {kCardW + 40, contentH});
    // Pinned by its top edge, the content starts at its first card and extends downwards, however
    // many games there are.
    content->GetComponent<UIRect>()->pivot = {0.5f, 1};
    scroll->content = content;
    std::string open;
    for (size_t i = 0; i < entries.size(); ++i) {
        Card(content, menu, entries[i], static_cast<int>(i));
        // Collects the ids of the games that can be opened, as "a, b", for the log line below.
        if (entries[i].available) open += (open.empty() ? "" : ", ") + entries[i].id;
    }
    BuildScrollHint(canvasObj, list, content);
    Logf("hub: listing {0} games (open: {1})", entries.size(), open.empty() ? "none" : open);
}
}  // namespace

// Only registers: Setup runs when "hub/Hub" is loaded, and the check is in place before that.
void RegisterScenes() {
    RegisterInvariants();
    Scenes::Register("hub", "Hub", Setup);
}

}  // namespace hub

/*
 * Builds the card for a finished round once, hidden, and later fills it in and reveals it.
 * BuildEndCard lays out a canvas, a curtain and the card inside it, and leaves references to the
 * changing parts in the EndCard component on the canvas. Show writes a result into those parts and
 * switches the curtain on. The two buttons are bound by operation name to Restart and Home, which
 * leave the round.
 */
#include "engine/kit/end_card.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "engine/platform/home_control.h"

namespace engine::kit {

namespace {
// Rows are placed by offsets from the card's centre, so the face reaches 340 up and down. The Home
// button, centred at -272 and 80 tall, ends at -312, which leaves 28 below it.
constexpr float kCardW = 600, kCardH = 680;

// A caption over a value, in one half of the card's score row.
TextLabel* Figure(Object* card, const std::string& name, float x, const std::string& caption, Color value) {
    Label(card, {.name = name + "Caption",
                 .anchor = {0.5f, 0.5f},
                 .pos = {x, 62},
                 .size = {250, 36},
                 .text = caption,
                 .fontSize = 24,
                 .color = Color::Hex(0x8d96b8),
                 .bold = true});
    // Only the value label is returned, since the caption never changes; the value stays empty
    // until Show writes it. With x at -135 and 135 the 260-wide boxes span -265 to -5 and 5 to
    // 265, so the two halves do not meet.
    return Label(card, {.name = name,
                        .anchor = {0.5f, 0.5f},
                        .pos = {x, 8},
                        .size = {260, 64},
                        .fontSize = 54,
                        .color = value,
                        .bold = true});
}
}  // namespace

EndCard* BuildEndCard(const EndCardDef& d) {
    Object* canvas = Canvas({.name = d.name, .sortingOrder = d.sortingOrder});
    auto* end = canvas->AddComponent<EndCard>();

    // The zero size is a placeholder that Stretch replaces. The curtain keeps the default
    // raycastTarget, which is how it takes the pointer from the game beneath.
    Image* curtain =
        Panel(canvas, {.name = "Curtain", .size = {0, 0}, .color = Color::Hex(0x05070f, 0.72f), .cornerRadius = 0});
    curtain->GetComponent<UIRect>()->Stretch();
    Object* root = curtain->gameObject();
    root->AddComponent<platform::HidesHomeControl>();  // the card's own way to the hub, the one on screen

    // The face has to stay the curtain's first child: Show finds it with GetChild(0) for the
    // opening animation.
    Image* face = Panel(root, {.name = "Card",
                               .size = {kCardW, kCardH},
                               .color = d.card,
                               .cornerRadius = 0.08f,
                               .outlineColor = d.accent.WithAlpha(0.5f)});
    Object* card = face->gameObject();
    end->titleTxt = Label(
        card, {.name = "Title", .pos = {0, 262}, .size = {560, 70}, .fontSize = 50, .color = d.accent, .bold = true});
    end->detailTxt = Label(
        card, {.name = "Detail", .pos = {0, 184}, .size = {560, 76}, .fontSize = 26, .color = Color::Hex(0xc9d1ec)});
    Panel(card, {.name = "Scores",
                 .pos = {0, 40},
                 .size = {540, 150},
                 .color = Color::Hex(0x121731),
                 .cornerRadius = 0.18f,
                 .raycastTarget = false});
    end->scoreTxt = Figure(card, "Score", -135, d.scoreCaption, d.accent);
    end->bestTxt = Figure(card, "Best", 135, d.bestCaption, Color::Hex(0x90e0ef));
    Image* mark = Panel(card, {.name = "NewBest",
                               .pos = {0, -82},
                               .size = {220, 50},
                               .color = Color::Hex(0xff5d8f),
                               .cornerRadius = 0.5f,
                               .raycastTarget = false});
    Label(mark->gameObject(), {.name = "Text",
                               .size = {220, 50},
                               .text = "NEW BEST!",
                               .fontSize = 28,
                               .color = Color::White(),
                               .bold = true});
    end->newBestMark = mark->gameObject();

    Button(card, {.name = "Restart",
                  .pos = {0, -172},
                  .size = {460, 96},
                  .text = "PLAY AGAIN",
                  .fontSize = 36,
                  .color = d.accent,
                  .textColor = Color::Hex(0x111527)})
        ->Bind(end, "Restart");
    Button(card, {.name = "Home",
                  .pos = {0, -272},
                  .size = {460, 80},
                  .text = "ALL GAMES",
                  .fontSize = 30,
                  .color = Color::Hex(0x2b3358),
                  .textColor = Color::Hex(0xeef1ff)})
        ->Bind(end, "Home");

    end->root = root;
    // Only the curtain is switched off. The canvas holding the EndCard stays active.
    root->SetActive(false);
    return end;
}

void EndCard::Show(const EndResult& r) {
    if (titleTxt) titleTxt->text = r.title;
    if (detailTxt) detailTxt->text = r.detail;
    if (scoreTxt) scoreTxt->text = r.score;
    if (bestTxt) bestTxt->text = r.best;
    if (newBestMark) newBestMark->SetActive(r.newBest);
    // Without a root the labels are still filled, but `shown` stays false.
    if (!root) return;
    bool first = !shown;
    shown = true;
    root->SetActive(true);
    // A repeated Show refreshes the texts and the mark, but is neither logged nor animated again.
    if (!first) return;
    Log("end card: " + r.title + ", " + r.score);
    if (Object* card = root->GetChild(0)) {
        // The smaller scale is set first so the tween has somewhere to grow from; OutBack runs a
        // little past 1 before settling.
        card->SetLocalScale({0.86f, 0.86f, 1});
        Tweens::Scale(card, 1.0f, 0.22f)->SetEase(Ease::OutBack);
    }
}

void EndCard::Restart() { Scenes::ReloadActive(); }

void EndCard::Home() { platform::GoHome(); }

}  // namespace engine::kit

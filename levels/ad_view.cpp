// The placeholder advert the service shows: an opaque full-screen
// card over everything, a countdown ring and a skip control.
#include "engine/kit/kit.h"
#include "levels/ad_service.h"
#include "levels/ui_parts.h"

namespace puzzle {

using engine::Color;
using engine::Object;
using engine::Shape;

// Builds the whole card once, switched on and off afterwards by ShowView. The canvas hangs under
// the service's own object, so it belongs to the service and not to the scene being played. The
// view_, countTxt_ and ring_ references are the parts kept for later changes; the rest is fixed
// decoration that nothing here touches again. Sorting order 2000 lifts it above canvases with
// lower orders.
void AdService::BuildView() {
    Object* canvas = engine::CreateObject("AdvertView", gameObject());
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 2000;
    view_ = canvas;
    const Color deep = Color::Hex(0x12183a);

    // Opaque: the game does not show through, and every tap lands here.
    engine::kit::Panel(
        canvas, {.name = "Backdrop", .shape = Shape::Rect, .color = deep, .raycastTarget = true, .stretch = true});
    engine::kit::Label(canvas, {.name = "Tag",
                                .anchor = {0.5f, 1},
                                .pos = {0, -60},
                                .size = {360, 40},
                                .text = "ADVERTISEMENT",
                                .fontSize = 26,
                                .color = parts::colour::kDim,
                                .bold = true});
    // Anchored to the top right corner, so the offsets are measured inwards from there whatever
    // the screen size. The op is looked up by name on the target: "Skip" has to stay in step with
    // AdService::Skip, or the button does nothing useful. It needs to take taps itself, since the
    // backdrop swallows those that land elsewhere.
    engine::kit::Button(canvas, {.name = "Skip",
                                 .anchor = {1, 1},
                                 .pos = {-110, -60},
                                 .size = {170, 70},
                                 .text = "Skip",
                                 .fontSize = 32,
                                 .color = Color::Hex(0x2b345e),
                                 .textColor = parts::colour::kText,
                                 .cornerRadius = 0.3f,
                                 .outlineColor = parts::colour::kRim,
                                 .target = this,
                                 .op = "Skip"});

    // The advert itself: a bright card with a few big shapes.
    engine::Image* card = engine::kit::Panel(canvas, {.name = "Card",
                                                      .pos = {0, 150},
                                                      .size = {600, 640},
                                                      .color = Color::Hex(0x3c6df0),
                                                      .cornerRadius = 0.08f,
                                                      .outlineColor = Color::Hex(0xffffff, 0.25f),
                                                      .raycastTarget = false});
    // Shapes and texts below are children of the card, so their positions count from its centre
    // and they move with it. The headline at y -170, for example, lies at 150 - 170 = -20 on the
    // canvas.
    Object* c = card->gameObject();
    engine::kit::Panel(c, {.name = "Glow",
                           .pos = {0, 80},
                           .size = {460, 460},
                           .shape = Shape::Circle,
                           .color = Color::Hex(0x6d93ff, 0.55f),
                           .raycastTarget = false});
    // One row for each decoration: shape, colour, centre within the card and side length. Width
    // and height both take the one size, so a new shape needs just a new row.
    const struct {
        Shape shape;
        unsigned colour;
        float x, y, size;
    } shapes[] = {{Shape::Gem, 0xFFC83D, 0, 110, 230},
                  {Shape::Circle, 0xFF6B4A, -170, -40, 120},
                  {Shape::Diamond, 0x4FD1FF, 175, -30, 130},
                  {Shape::Triangle, 0x3DDC97, -150, 220, 90},
                  {Shape::Hexagon, 0xB07CFF, 160, 230, 96}};
    // None of these take raycasts, so a tap on a shape goes through to the backdrop and is still
    // kept from the game.
    for (const auto& s : shapes)
        engine::kit::Panel(c, {.name = "Shape",
                               .pos = {s.x, s.y},
                               .size = {s.size, s.size},
                               .shape = s.shape,
                               .color = Color::Hex(s.colour),
                               .outlineColor = Color::Hex(0xffffff, 0.5f),
                               .raycastTarget = false});
    engine::kit::Label(c, {.name = "Headline",
                           .pos = {0, -170},
                           .size = {560, 70},
                           .text = "Your advert here",
                           .fontSize = 54,
                           .color = parts::colour::kText,
                           .bold = true});
    engine::kit::Label(c, {.name = "Line",
                           .pos = {0, -240},
                           .size = {560, 50},
                           .text = "A placeholder: this build shows no real adverts",
                           .fontSize = 26,
                           .color = Color::Hex(0xdfe6ff)});

    // Countdown: a ring that empties, the seconds left in its middle.
    engine::kit::Panel(canvas, {.name = "RingBack",
                                .pos = {0, -330},
                                .size = {170, 170},
                                .shape = Shape::Circle,
                                .color = Color::Hex(0x2b345e),
                                .raycastTarget = false});
    // Same centre and size as RingBack, so the disc behind shows through where the ring has
    // emptied. Keep the two and the Count label in line when moving any of them.
    ring_ = engine::kit::Panel(canvas, {.name = "Ring",
                                        .pos = {0, -330},
                                        .size = {170, 170},
                                        .shape = Shape::Ring,
                                        .color = parts::colour::kGold,
                                        .raycastTarget = false});
    // With the radial fill, fillAmount is the share of a full turn that is drawn: 1 is the closed
    // ring, 0.5 half of it.
    ring_->fillMethod = engine::FillMethod::Radial360;
    countTxt_ = engine::kit::Label(canvas, {.name = "Count",
                                            .pos = {0, -330},
                                            .size = {170, 170},
                                            .text = "5",
                                            .fontSize = 72,
                                            .color = parts::colour::kText,
                                            .bold = true});
    engine::kit::Label(canvas, {.name = "Reward",
                                .pos = {0, -460},
                                .size = {600, 50},
                                .text = "Watch to the end for your reward",
                                .fontSize = 32,
                                .color = parts::colour::kDim});
}

// Shows or hides the card. It is built on the first show; hiding one that was never built does
// nothing. Should the view have been destroyed, its reference reads as null and the next show
// builds a new one.
void AdService::ShowView(bool on) {
    if (on && !view_) BuildView();
    if (!view_) return;
    if (on) {
        // Rounds up to whole seconds, so a started second counts in full: 5.0 gives 5.999 and
        // shows 5, while 4.2 gives 5.199 and also shows 5.
        if (countTxt_) countTxt_->text = std::to_string(static_cast<int>(duration + 0.999f));
        // The view is reused, so the ring must be closed again here, or it would open with the
        // fill the previous advert left.
        if (ring_) ring_->fillAmount = 1;
    }
    // Activated last, once the number and the ring are reset, so that no stale countdown is seen.
    view_->SetActive(on);
}

}  // namespace puzzle

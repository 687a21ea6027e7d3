// The scene loader's object: a canvas over every screen holding the curtain.
#include "levels/curtain.h"
#include <cmath>
#include "engine/core/time.h"
#include "engine/kit/kit.h"
#include "levels/figure_kinds.h"
#include "levels/load_manager.h"
#include "levels/ui_parts.h"

namespace puzzle {

using engine::Color;
using engine::Object;

// One sine wave drives the three dots, sampled later for each: dot i lags dot 0 by 0.7 / 3, about
// 0.23 seconds, in a cycle of about 2.1 seconds.
void CurtainDots::Update() {
    // Unscaled time keeps the dots moving even when the game's time scale is zero.
    t_ += engine::Time::unscaledDeltaTime();
    for (int i = 0; i < 3; ++i) {
        if (!dots[static_cast<size_t>(i)]) continue;
        float phase = t_ * 3.0f - static_cast<float>(i) * 0.7f;
        // The sine's range of -1 to 1 becomes an alpha of 0.35 to 1, so a dot dims but never
        // vanishes. At phase 0 the alpha is 0.675.
        float a = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(phase));
        dots[static_cast<size_t>(i)]->color = dots[static_cast<size_t>(i)]->color.WithAlpha(a);
    }
}

LoadManager* LoadManager::Build() {
    Object* root = engine::kit::Canvas({.name = "LoadManager", .sortingOrder = 1000});
    // The curtain is the first child: opaque, and it takes every tap while shown.
    engine::Image* curtain = engine::kit::Panel(root, {.name = "Curtain",
                                                       .shape = engine::Shape::Rect,
                                                       .color = parts::colour::kNight,
                                                       .raycastTarget = true,
                                                       .stretch = true});
    Object* c = curtain->gameObject();
    engine::kit::Label(c, {.name = "Text",
                           .pos = {0, 40},
                           .size = {500, 70},
                           .text = "Loading",
                           .fontSize = 48,
                           .color = parts::colour::kText,
                           .bold = true});
    auto* spin = c->AddComponent<CurtainDots>();
    for (int i = 0; i < 3; ++i) {
        // Kinds 0 to 2 lend the dots their looks: circle, diamond and triangle, at x = -70, 0 and
        // 70.
        const KindLook& look = KindOf(i).look;
        spin->dots[static_cast<size_t>(i)] =
            engine::kit::Panel(c, {.name = "Dot",
                                   .pos = {-70.0f + 70.0f * static_cast<float>(i), -50},
                                   .size = {44, 44},
                                   .shape = look.shape,
                                   .color = look.color,
                                   .raycastTarget = false});
    }
    // Only the curtain child is switched off. The LoadManager sits on the root, which stays active
    // while the curtain is hidden.
    c->SetActive(false);
    auto* lm = root->AddComponent<LoadManager>();
    lm->fon = c;
    return lm;
}

}  // namespace puzzle

#pragma once
// The templates of the game scene: figures by kind, ring, bomb, overlays,
// effects, score popup and sound requests.
#include <vector>
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "levels/figure_kinds.h"

namespace puzzle {

struct GameTemplates {
    // One template a figure kind, by kind number (levels/figure_kinds.h).
    std::vector<engine::TemplateRef> kinds;
    engine::TemplateRef chain, vert, hor, super;
    engine::TemplateRef destroy, popup;
    engine::TemplateRef settleSound, fallSound, blastSound, chainSound, gridSound;

    // Kind k's template, none for a kind without one.
    const engine::TemplateRef& of(FigureKind k) const;
    // The colours, which new figures and the random fill are drawn from.
    std::vector<engine::TemplateRef> colours() const;
    // The level manager's start figures, by kind number: the kinds a level
    // can place before play and ask for.
    std::vector<engine::TemplateRef> byKind() const;
};

GameTemplates MakeGameTemplates();

// Probe geometry shared by every figure template.
constexpr float kCellPitch = 1.0f;
constexpr float kFigureCollider = 0.9f;
constexpr float kProbeSize = 0.3f;
constexpr float kFallSpeed = 10.0f;  // a fall step takes a tenth of a second
// Score weight `kof` of every figure template: a removed figure scores 10
// points (a grid cell 40, a broken chain 20, a blasted figure 20). Chosen so
// that greedy play scores what the level derivation asks of a move (about 130
// points); the measurement is in docs/puzzle.md.
constexpr float kScoreWeight = 10.0f;

}  // namespace puzzle

#pragma once
// Templates of the jewel effects and pop-ups: removal bursts, the selection
// marker, sparkles, the whirl, the blindness cover, the freeze tiles, the
// explosions, the bird, the message and the countdown number.
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace jewel {

engine::TemplateRef MakeBurstTemplate(const std::string& name, engine::Color c, engine::Shape shape, int count,
                                      float radius, float pieceSize, float seconds, bool shockwave = false);
engine::TemplateRef MakeEmptyTemplate();
engine::TemplateRef MakeIndicatorTemplate();
engine::TemplateRef MakeSparkleTemplate();
engine::TemplateRef MakeWhirlTemplate();
engine::TemplateRef MakeBlindnessCoverTemplate();
engine::TemplateRef MakeFreezeTileTemplate();
engine::TemplateRef MakeExplosionTemplate();
engine::TemplateRef MakeBirdTemplate();
// The message pop-up: its own position gives the height and depth of every message.
engine::TemplateRef MakeMessageTemplate();
engine::TemplateRef MakeCountDownTemplate();

}  // namespace jewel

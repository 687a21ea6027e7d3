#pragma once
// Physics layers of the jewel scenes. A tap asks buttons and gems first and
// falls back to empty placeholders, so a leftover placeholder under a gem never
// hides the gem; the bird is only asked for by the bird probe.
#include "engine/physics/physics2d.h"

namespace jewel {

constexpr int kGemLayer = 8;
constexpr int kEmptyLayer = 9;
constexpr int kButtonLayer = 10;
constexpr int kBirdLayer = 11;

constexpr engine::LayerMask kTapMask = engine::LayerBit(kGemLayer) | engine::LayerBit(kButtonLayer);
constexpr engine::LayerMask kEmptyMask = engine::LayerBit(kEmptyLayer);
constexpr engine::LayerMask kBirdMask = engine::LayerBit(kBirdLayer);

}  // namespace jewel

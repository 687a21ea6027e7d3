#pragma once
// Building blocks of the world scene's setup.
#include <string>
#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "sandbox/hud.h"
#include "sandbox/inventory.h"
#include "sandbox/player_controller.h"

namespace sandbox::scene {

// A mesh on a new child object.
engine::MeshRenderer* Mesh(engine::Object* parent, const std::string& name, engine::Mesh kind, engine::Vec3 at,
                           engine::Vec3 size, engine::Color c);
// A solid block: a box mesh with a matching collider.
engine::Object* Block(const std::string& name, engine::Vec3 centre, engine::Vec3 size, engine::Color c);

// The ground, the hedges, the blocks, the trees, and the meadows, hills
// and sky round them.
void BuildScenery();
// The character's model under `model`: body, limbs and face; returns the
// hand that holds items (at the end of the right arm).
engine::Object* BuildCharacterModel(engine::Object* model);

// The heads-up display with bars, message panel, inventory slots, the
// touch controls and the death panel, wired to the character.
HUD* BuildHud(PlayerController* player, Inventory* inventory);

}  // namespace sandbox::scene

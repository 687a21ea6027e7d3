#pragma once
// A damage zone: a character standing in its trigger area loses
// DamageAmount health at once and then every DamageRepeatRate seconds
// (or only once per entry when not repeating).
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/physics/physics3d.h"

namespace sandbox {

class PlayerController;

class DamageSource : public engine::Behaviour {
 public:
    bool _isCausingDamage = false;
    float DamageRepeatRate = 0.1f;
    int DamageAmount = 1;
    bool Repeating = true;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Visit(engine::Inspector& v) override;

 private:
    engine::Seq TakeDamage(engine::Ref<PlayerController> player, float interval, int entry);
    int entries_ = 0;
};

}  // namespace sandbox

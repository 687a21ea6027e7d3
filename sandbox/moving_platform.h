#pragma once
// A platform that travels along its waypoints for ever and carries the
// character standing on it.
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/physics3d.h"

namespace sandbox {

class PlayerController;

class MovingPlatform : public engine::Behaviour {
 public:
    float Speed = 1.5f;
    int mCurrentIndex = 0;
    std::vector<engine::Ref<engine::Object>> Positions;
    engine::Ref<PlayerController> mPlayer;

    engine::Vec3 GetCurrentTarget() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Visit(engine::Inspector& v) override;
};

}  // namespace sandbox

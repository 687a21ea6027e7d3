#pragma once
// The asteroid source: keeps cloning asteroids at random sideways offsets,
// one whenever the newest is farther away than the drawn spacing.
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace asteroids {

class GeneratorAS : public engine::Behaviour {
 public:
    float offGen = 2;                    // largest sideways offset of a new asteroid
    engine::Vec2 distGen{1, 2};          // range (min, max) of the spacing between asteroids
    engine::TemplateRef asterPref;       // asteroid template (AsteroidAS + collider)
    engine::Ref<engine::Object> lastTr;  // the newest asteroid
    float nextDist = 0;                  // spacing to wait for before the next spawn

    void Start() override;
    void Update() override;
    // Spawns one asteroid and draws the next spacing.
    void Generate();
    void Visit(engine::Inspector& v) override {
        FIELD(offGen);
        FIELD(distGen);
        FIELD(asterPref);
        FIELD(lastTr);
        FIELD(nextDist);
        OP(Generate);
    }

 private:
    bool warned_ = false;
};

}  // namespace asteroids

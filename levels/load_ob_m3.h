#pragma once
// A delayed cloner: clones its template at its own position and rotation
// after `wait` seconds (or at once when asked). The level select screen
// spawns each world group through one.
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace puzzle {

class LoadObM3 : public engine::Behaviour {
 public:
    float wait = 0;
    engine::TemplateRef pref;
    engine::Ref<engine::Object> ngo;
    bool genNow = false;

    void Start() override;
    void Update() override;
    void CreNow();
    engine::Seq Cre();

    void Visit(engine::Inspector& v) override {
        FIELD(wait);
        FIELD(pref);
        FIELD(ngo);
        FIELD(genNow);
        OP(CreNow);
    }
};

}  // namespace puzzle

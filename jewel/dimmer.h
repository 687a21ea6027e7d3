#pragma once
// A veil over the board that follows a menu piece: fully clear while the
// piece waits at `awayY`, at `alpha` once it has arrived at `shownY`, and in
// between as it slides. Purely a look: it reads the piece's position only.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class Dimmer : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> watched;
    float awayY = 16, shownY = 4;
    float alpha = 0.6f;

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;

 private:
    void Follow();
};

}  // namespace jewel

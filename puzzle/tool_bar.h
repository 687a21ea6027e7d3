#pragma once
// Keeps the tool buttons' extras in step with the board controller: the
// resource window's counts repeat the button badges, and an armed mover or
// delete tool lights its button until it is used.
#include <vector>
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace puzzle {

class MatchGM;
class AdService;

class ToolBar : public engine::Behaviour {
 public:
    engine::Ref<MatchGM> match;
    // Resource window counts, in tool order (bomb, randomize, mover, delete).
    std::vector<engine::Ref<engine::TextLabel>> windowCounts;
    // Shown while the mover, the delete tool is armed.
    engine::Ref<engine::Object> moverGlow, deliteGlow;
    // Shown while a rewarded advert plays.
    engine::Ref<engine::Object> advertGO;

    void LateUpdate() override;

 private:
    engine::Ref<AdService> ads_;
    void Visit(engine::Inspector& v) override {
        FIELD(match);
        FIELD(windowCounts);
        FIELD(moverGlow);
        FIELD(deliteGlow);
        FIELD(advertGO);
    }
};

}  // namespace puzzle

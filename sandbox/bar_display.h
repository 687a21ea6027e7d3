#pragma once
// A bar with a minimum, a maximum and a value: its fill image and caption
// are redrawn whenever the value is set.
#include <string>
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace sandbox {

class BarDisplay : public engine::Behaviour {
 public:
    float Min = 0, Max = 100;
    std::string Caption;
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::TextLabel> Label;

    void SetMinimum(float v) {
        Min = v;
        Redraw();
    }
    void SetMaximum(float v) {
        Max = v;
        Redraw();
    }
    void SetValue(float v) {
        value_ = v;
        Redraw();
    }
    float Value() const { return value_; }

    void Visit(engine::Inspector& v) override {
        FIELD(Min);
        FIELD(Max);
        FIELD(value_);
        FIELD(Caption);
    }

 private:
    void Redraw();
    float value_ = 0;
};

}  // namespace sandbox

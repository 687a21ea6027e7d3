#pragma once
// Shares out the extra height of a view taller than the one a screen was laid
// out for (a tall phone under a ViewFit): each listed object moves from its
// laid-out height by its share of the extra half height, 1 to keep to the
// top edge, -1 to keep to the bottom edge, 0.5 half as far up, 0 not at all.
// Spreads a title, rows of cards and a footer over the view instead of
// leaving two empty bands above and below them.
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine::kit {

class ViewSpread : public Behaviour {
 public:
    struct Item {
        Ref<Object> object;
        float y = 0;      // laid-out height above the view's middle
        float share = 0;  // of the extra half height
    };
    Ref<Camera> view;
    float baseHalfHeight = 6.4f;  // the view's half height the screen was laid out for
    std::vector<Item> items;

    void Add(Object* o, float share);  // at its height now
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Visit(Inspector& v) override {
        FIELD(view);
        FIELD(baseHalfHeight);
    }
    void Apply();
};

}  // namespace engine::kit

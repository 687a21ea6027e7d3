#pragma once
// One numbered tile of the merge board. Its value is 2 to the power `num`;
// it glides toward `goalMove` every frame.
#include <cstdint>
#include "arcade/merge/cell.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"

namespace merge {

class ChisloTwo : public engine::Behaviour {
 public:
    Cell pos;
    int num = 1;
    engine::Ref<engine::TextLabel> textTx;
    engine::Vec3 goalMove;
    float speedMove = 1;

    void Visit(engine::Inspector& v) override {
        FIELD(pos);
        FIELD(num);
        FIELD(textTx);
        FIELD(goalMove);
        FIELD(speedMove);
        OP(PlusNum);
    }
    void Start() override;
    void Update() override;

    // 2 to the power `num`; 0 for a negative exponent, and the largest 32-bit
    // value for exponents past 30 (none of these happen in play).
    int32_t GetNumber() const;
    // Doubles the value and shows it at once.
    void PlusNum();

 private:
    void ShowNumber();
};

}  // namespace merge

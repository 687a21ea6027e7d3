#pragma once
// The end of a duel, watched from outside the ships' rules: a ship that has
// taken `hitsToLose` hits is out and the other wins; when `timeLimit`
// seconds of duel pass first, the ship that took fewer hits wins, and equal
// hits are a draw. Then both ships stop, the shots in the air go, and the
// end card names the winner. The quickest win (whole seconds) is kept in the
// settings store under "ShipsQuickestWin".
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/object.h"
#include "engine/kit/best_value.h"
#include "engine/kit/end_card.h"
#include "engine/render/text.h"

namespace ships {

inline constexpr const char* kQuickestWinKey = "ShipsQuickestWin";

class DuelEnd : public engine::Behaviour {
 public:
    engine::Ref<ShipsBody> ship1, ship2;
    engine::Ref<engine::TextLabel> clockTxt;  // time left, in the top bar
    engine::Ref<engine::kit::EndCard> endCard;
    int hitsToLose = 5;
    float timeLimit = 90;  // seconds of duel
    float elapsed = 0;
    bool over = false;
    int winner = 0;  // 1 or 2; 0 a draw (or not over)

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(ship1);
        FIELD(ship2);
        FIELD(clockTxt);
        FIELD(endCard);
        FIELD(hitsToLose);
        FIELD(timeLimit);
        FIELD(elapsed);
        FIELD(over);
        FIELD(winner);
    }

 private:
    engine::kit::BestValue best_{kQuickestWinKey, true};
    void End(int who, bool knockout);
    void ShowClock();
};

}  // namespace ships

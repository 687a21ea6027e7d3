#pragma once
// The end of a game of blocks, watched from outside the rules: the game is
// over when none of the pieces waiting in the tray fits anywhere on the board
// (every cell it would need, at every place, is taken). One piece that does
// not fit is no end while another does: placing that one may clear a line.
// The board then takes no more drags and the end card shows the lines
// cleared and the best ("BlocksBest").
#include <vector>
#include "arcade/blocks/cell.h"
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/lines_record.h"
#include "engine/core/object.h"
#include "engine/kit/end_card.h"

namespace blocks {

class NoRoomEnd : public engine::Behaviour {
 public:
    engine::Ref<GMTet> gm;
    engine::Ref<LinesRecord> record;
    engine::Ref<engine::kit::EndCard> endCard;
    float endDelay = 0.6f;  // seconds between the end and the card
    bool over = false;

    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(record);
        FIELD(endCard);
        FIELD(endDelay);
        FIELD(over);
    }

    // The cells of a piece, as board offsets from its first square.
    static std::vector<Cell> Footprint(const FigureTet& f, engine::Vec2 pitch);
    // Whether `cells` fit somewhere on the board of `gm` (no cells always fit).
    static bool FitsSomewhere(const GMTet& gm, const std::vector<Cell>& cells);

 private:
    float overFor_ = 0;
    bool cardShown_ = false;
    bool AnyPieceFits() const;
};

}  // namespace blocks

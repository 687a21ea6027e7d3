#pragma once
// The block board: 10 × 10 cells, a set of pieces dealt to the spawn points,
// drag and drop by ray cast, and removal of every full row and column.
#include <vector>
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/figure_tet.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace blocks {

class GMTet : public engine::Behaviour {
 public:
    static constexpr int kSize = 10;

    // boxes[x][y]: the placed square on cell (x, y), or none.
    std::vector<std::vector<engine::Ref<BoxTet>>> boxes;
    engine::Vec2 sizeGrid{1, 1};  // cell pitch along +x and along -y
    engine::Vec3 pointStart;      // centre of the top-left cell
    int figureNowK = 0;           // pieces of this set not yet placed
    std::vector<engine::Ref<engine::Object>> figureSpawn;
    std::vector<engine::TemplateRef> figuresPref;
    engine::TemplateRef cellPref;  // background square under each cell
    engine::Ref<engine::Object> gridTr;
    engine::Ref<FigureTet> movFigNow;  // the piece being dragged

    GMTet();

    void Visit(engine::Inspector& v) override {
        FIELD(boxes);
        FIELD(sizeGrid);
        FIELD(pointStart);
        FIELD(figureNowK);
        FIELD(figureSpawn);
        FIELD(figuresPref);
        FIELD(cellPref);
        FIELD(gridTr);
        FIELD(movFigNow);
        OP(FigureDes);
        v.Op("TestLine", [this] { TestLine(); });
    }
    void Start() override;
    void Update() override;

    engine::Vec3 PosInPosition(int x, int y) const;
    engine::Vec3 PosInPosition(Cell c) const { return PosInPosition(c.x, c.y); }
    // The board cell under a world point; a point on a border goes to the lower index.
    Cell CellAt(engine::Vec3 p) const;
    bool TestBoxForPlace(BoxTet* box, bool setNewPos);
    void BoxInBoxes(BoxTet* box);
    void FigureDes();
    bool TestLine();
    void DesBox(int x, int y);

    // The placed square on a cell, none when empty or off the board.
    BoxTet* At(int x, int y) const;
    static bool OnBoard(Cell c) { return c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize; }

 private:
    void DealSet();
};

}  // namespace blocks

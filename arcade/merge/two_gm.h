#pragma once
// The merge board: a 5 × 5 grid of tiles swept by a drag. Each sweep pushes
// every tile one way, merging equal neighbours, then adds a tile of 2 or 4 on
// a random free cell unless no sweep could change the board any more.
#include <vector>
#include "arcade/merge/cell.h"
#include "arcade/merge/chislo_two.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace merge {

class TwoGM : public engine::Behaviour {
 public:
    static constexpr int kSize = 5;

    // chislos[x][y]: the tile on cell (x, y), or none.
    std::vector<std::vector<engine::Ref<ChisloTwo>>> chislos;
    engine::Vec3 pointStart;      // centre of the top-left cell
    engine::Vec2 sizeGrid{1, 1};  // cell pitch along +x and along -y
    engine::TemplateRef chisloPref;
    float sensitivity = 0.5f;  // drag threshold on "Mouse X" / "Mouse Y"
    bool move = false;         // a sweep was made during this press

    TwoGM();

    void Visit(engine::Inspector& v) override {
        FIELD(chislos);
        FIELD(pointStart);
        FIELD(sizeGrid);
        FIELD(chisloPref);
        FIELD(sensitivity);
        FIELD(move);
        OP(CreateRandomChislo);
        OP(Lose);
        v.Op("SpendRight", [this] { Spend(0); });
        v.Op("SpendDown", [this] { Spend(1); });
        v.Op("SpendLeft", [this] { Spend(2); });
        v.Op("SpendUp", [this] { Spend(3); });
    }
    void Start() override;
    void Update() override;

    engine::Vec3 PosInPosition(int x, int y) const;
    engine::Vec3 PosInPosition(Cell c) const { return PosInPosition(c.x, c.y); }
    ChisloTwo* CreateChislo(int x, int y, int num);
    void AddChislo(ChisloTwo* ch);
    void CreateRandomChislo();
    void DeliteChislo(ChisloTwo* ch);
    void SetPosChislo(int x, int y);
    void SetPosChislo(ChisloTwo* ch);
    void MoveChislo(Cell pos1, Cell pos2);
    // One sweep: 0 right, 1 down, 2 left, 3 up; then the lose test and the spawn.
    void Spend(int nap);
    bool TestLose() const;
    void Lose();

    // The tile on a cell, none when empty or off the board.
    ChisloTwo* At(int x, int y) const;

 private:
    static bool OnBoard(Cell c) { return c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize; }
};

}  // namespace merge

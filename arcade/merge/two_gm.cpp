/*
 * Holds the board and its rules. A drag picks a direction, Spend carries the tiles along through
 * MoveChislo, one cell per step, and then either reports the loss or adds a tile. The grid,
 * indexed [x][y] with y counting downward, says which tile is where, and each tile's pos and
 * goalMove must be kept in step with it. The move flag allows one sweep per press: Spend sets it
 * and the release clears it.
 */
#include "arcade/merge/two_gm.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace merge {

using namespace engine;

TwoGM::TwoGM() : chislos(kSize, std::vector<Ref<ChisloTwo>>(kSize)) {}

void TwoGM::Start() {
    CreateRandomChislo();
    CreateRandomChislo();
}

void TwoGM::Update() {
    // The movement of the frame a press begins (a mouse still travelling to
    // where it clicks) is not a drag, so the axes count from the next frame.
    if (Input::GetMouseButton(0) && !move && !Input::GetMouseButtonDown(0)) {
        float mx = Input::GetAxis("Mouse X");
        float my = Input::GetAxis("Mouse Y");
        // At most one sweep, horizontal first: with sensitivity 1, axes of 1.5 and -3 sweep right
        // although the vertical movement is larger.
        if (mx >= sensitivity) Spend(0);
        else if (mx <= -sensitivity) Spend(2);
        else if (my <= -sensitivity) Spend(1);
        else if (my >= sensitivity) Spend(3);
    }
    if (Input::GetMouseButtonUp(0)) move = false;
}

Vec3 TwoGM::PosInPosition(int x, int y) const {
    // With the scene's start (-2.6, 2.3) and pitch 1.3, cell (4, 1) lies at (2.6, 1.0).
    return pointStart + Vec3{1, 0, 0} * sizeGrid.x * static_cast<float>(x) +
           Vec3{0, -1, 0} * sizeGrid.y * static_cast<float>(y);
}

ChisloTwo* TwoGM::At(int x, int y) const {
    // Null off the board lets TestLose ask for neighbours past the edge.
    if (!OnBoard({x, y})) return nullptr;
    return chislos[x][y].get();
}

ChisloTwo* TwoGM::CreateChislo(int x, int y, int num) {
    if (!OnBoard({x, y})) {
        LogWarningf("CreateChislo: cell {0}, {1} is off the board", x, y);
        return nullptr;
    }
    if (!chisloPref) {
        LogWarning("CreateChislo: no tile template");
        return nullptr;
    }
    Object* o = Instantiate(chisloPref, gameObject()->position(), gameObject()->rotation());
    auto* ch = o ? o->GetComponent<ChisloTwo>() : nullptr;
    if (!ch) {
        LogWarning("CreateChislo: the tile template has no ChisloTwo");
        if (o) Destroy(o);
        return nullptr;
    }
    // AddChislo uses pos as the grid index, so it is set first. The object is put straight on its
    // cell, so a new tile does not glide in from the manager's position.
    ch->pos = {x, y};
    o->SetPosition(PosInPosition(x, y));
    ch->num = num;
    AddChislo(ch);
    return ch;
}

void TwoGM::AddChislo(ChisloTwo* ch) {
    if (!ch || !OnBoard(ch->pos)) return;
    // Replaces the cell's reference without destroying a tile already there, so the cell should be
    // free.
    chislos[ch->pos.x][ch->pos.y] = ch;
    ch->goalMove = PosInPosition(ch->pos);
}

void TwoGM::CreateRandomChislo() {
    // Up to 25 random draws, no scan: a nearly full board can miss its free cells.
    for (int draw = 0; draw < kSize * kSize; ++draw) {
        int x = Random::Range(0, kSize);
        int y = Random::Range(0, kSize);
        if (chislos[x][y]) continue;
        // The upper bound is excluded: num is 1 or 2, a tile of 2 or 4.
        CreateChislo(x, y, Random::Range(1, 3));
        return;
    }
    LogDebug("NoCreate");
}

void TwoGM::DeliteChislo(ChisloTwo* ch) {
    if (!ch) return;
    // The cell is emptied here because the object lives on until the end of the frame, and the
    // rest of the sweep must not meet it. A cell that holds another tile is left alone.
    if (OnBoard(ch->pos) && chislos[ch->pos.x][ch->pos.y].get() == ch) chislos[ch->pos.x][ch->pos.y] = nullptr;
    Destroy(ch->gameObject());
}

void TwoGM::SetPosChislo(int x, int y) {
    if (ChisloTwo* ch = At(x, y)) {
        ch->pos = {x, y};
        ch->goalMove = PosInPosition(x, y);
    }
}

void TwoGM::SetPosChislo(ChisloTwo* ch) {
    if (ch) ch->goalMove = PosInPosition(ch->pos);
}

// Takes one step: into an empty cell the tile moves, into an equal one it merges, and otherwise it
// stays. In a merge the tile at pos2 survives with its num raised.
void TwoGM::MoveChislo(Cell pos1, Cell pos2) {
    if (!OnBoard(pos1) || !OnBoard(pos2)) return;
    ChisloTwo* from = chislos[pos1.x][pos1.y].get();
    if (!from) return;
    ChisloTwo* to = chislos[pos2.x][pos2.y].get();
    if (!to) {
        chislos[pos1.x][pos1.y] = nullptr;
        chislos[pos2.x][pos2.y] = from;
        SetPosChislo(pos2.x, pos2.y);
    } else if (from->num == to->num) {
        DeliteChislo(from);
        to->PlusNum();
    }
}

// Sweeping 2 2 4 . . right gives 4 at cell 1, 8 at cell 2, then two steps to the edge. The single
// pass can leave gaps: 2 2 2 2 . ends as . 4 . . 4. The last outer step aims off the board and
// does nothing.
void TwoGM::Spend(int nap) {
    // The outer loop starts on the side away from the movement, so a tile that
    // moved or merged into the next cell is met again and can go on.
    for (int o = 0; o < kSize; ++o) {
        for (int i = 0; i < kSize; ++i) {
            switch (nap) {
                case 0: MoveChislo({o, i}, {o + 1, i}); break;
                case 1: MoveChislo({i, o}, {i, o + 1}); break;
                case 2: MoveChislo({kSize - 1 - o, i}, {kSize - 2 - o, i}); break;
                case 3: MoveChislo({i, kSize - 1 - o}, {i, kSize - 2 - o}); break;
                default: break;
            }
        }
    }
    // A new tile is tried for even when the sweep changed nothing.
    if (TestLose()) Lose();
    else CreateRandomChislo();
    move = true;
}

// Lost means full with no equal neighbours. Looking right and down from each cell covers every
// pair once.
bool TwoGM::TestLose() const {
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            ChisloTwo* c = At(x, y);
            if (!c) return false;
            ChisloTwo* r = At(x + 1, y);
            ChisloTwo* d = At(x, y + 1);
            if ((r && r->num == c->num) || (d && d->num == c->num)) return false;
        }
    return true;
}

void TwoGM::Lose() { Log("Lose"); }

}  // namespace merge

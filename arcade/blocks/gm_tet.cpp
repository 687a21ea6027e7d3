/*
 * Runs the block board: deals pieces, drags them, records placed squares and removes full lines.
 * Update turns a press into movFigNow by ray cast and hands the release to FigureTet::Drop, which
 * calls back into TestBoxForPlace, BoxInBoxes and finally FigureDes. FigureDes counts the piece
 * off, clears lines and deals again once the set is used up. CellAt and PosInPosition convert
 * between world points and cells from the same pointStart and sizeGrid.
 */
#include "arcade/blocks/gm_tet.h"
#include <cmath>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics3d.h"

namespace blocks {

using namespace engine;

GMTet::GMTet() : boxes(kSize, std::vector<Ref<BoxTet>>(kSize)) {}

void GMTet::Start() {
    FigureDes();  // 0 -> -1 on the empty board: deals the first set
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (cellPref)
                Instantiate(cellPref, PosInPosition(x, y) + Vec3{0, 0, 0.1f}, gameObject()->rotation(), gridTr.get());
}

void GMTet::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (Input::GetMouseButtonDown(0)) {
        RaycastHit hit;
        if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit)) {
            Object* o = hit.gameObject();
            if (auto* fig = o ? o->GetComponent<FigureTet>() : nullptr) {
                fig->Grap();
                movFigNow = fig;
            }
        }
    }
    // Handled before the move below, so Drop judges the piece where the previous frame left it. A
    // press and release within one frame picks up and drops at once.
    if (Input::GetMouseButtonUp(0) && movFigNow) {
        movFigNow->Drop();
        movFigNow = nullptr;
    }
    if (movFigNow) {
        Vec2 m = Input::mousePosition();
        movFigNow->gameObject()->SetPosition(cam->ScreenToWorldPoint({m.x, m.y, 0}) + Vec3{0, 0, 10});
    }
}

Vec3 GMTet::PosInPosition(int x, int y) const {
    return pointStart + Vec3{1, 0, 0} * sizeGrid.x * static_cast<float>(x) +
           Vec3{0, -1, 0} * sizeGrid.y * static_cast<float>(y);
}

Cell GMTet::CellAt(Vec3 p) const {
    const float w = sizeGrid.x, h = sizeGrid.y;
    // A zero pitch would divide by zero; the answer is an off-board cell instead, which callers
    // reject through OnBoard.
    if (w == 0 || h == 0) return {-1, -1};
    // Rounds up, so a point on the border between two cells goes to the lower
    // index; the small allowance keeps float noise on a border from tipping it.
    auto index = [](float q) {
        if (!std::isfinite(q)) return -1;
        // Converting a float beyond the range of int is undefined, so far points are clamped
        // first. They still end up well off the board.
        q = std::clamp(q, -1.0e6f, 1.0e6f);
        return static_cast<int>(std::ceil(q - 1e-4f));
    };
    // With pitch 1 and pointStart at 0, x 0.4 gives -0.1 and rounds up to 0, x 0.5 gives 0 and
    // stays in cell 0, and x 0.6 gives 0.1 and becomes 1. Dividing by -h makes y count downwards.
    return {index((p.x - (pointStart.x + w / 2)) / w), index((p.y - (pointStart.y - h / 2)) / (-h))};
}

BoxTet* GMTet::At(int x, int y) const {
    if (!OnBoard({x, y})) return nullptr;
    return boxes[x][y].get();
}

bool GMTet::TestBoxForPlace(BoxTet* box, bool setNewPos) {
    if (!box) return false;
    Cell c = CellAt(box->gameObject()->position());
    // Stored even when the cell is off the board or taken, so pos alone does not show that a
    // square was placed; inside does.
    if (setNewPos) box->pos = c;
    if (!OnBoard(c)) return false;
    return boxes[c.x][c.y] == nullptr;
}

void GMTet::BoxInBoxes(BoxTet* box) {
    // Expects pos to be set already by TestBoxForPlace. It does not check whether the cell is
    // free, so callers must have done so.
    if (!box || !OnBoard(box->pos)) return;
    boxes[box->pos.x][box->pos.y] = box;
    box->gameObject()->SetPosition(PosInPosition(box->pos));
    box->inside = true;
}

void GMTet::FigureDes() {
    --figureNowK;
    // Runs after each placed piece, not just the last of a set, and before the deal.
    TestLine();
    if (figureNowK > 0) return;
    DealSet();
}

void GMTet::DealSet() {
    if (figuresPref.empty()) LogWarning("GMTet: no piece templates to deal");
    int dealt = 0;
    for (auto& spawn : figureSpawn) {
        if (!spawn || figuresPref.empty()) continue;
        const TemplateRef& t = figuresPref[Random::Range(0, static_cast<int>(figuresPref.size()))];
        Object* o = Instantiate(t, spawn->position(), spawn->rotation());
        auto* fig = o ? o->GetComponent<FigureTet>() : nullptr;
        if (!fig) {
            LogWarning("GMTet: a piece template has no FigureTet");
            if (o) Destroy(o);
            continue;
        }
        fig->startTr = spawn.get();
        ++dealt;
    }
    // Counts what was dealt, so a missing spawn point or template cannot leave
    // the set waiting for a piece that never came.
    figureNowK = dealt;
}

bool GMTet::TestLine() {
    // Full lines are marked first and emptied afterwards. If column 3 and row 5 are both full,
    // emptying the column at once would make the row look incomplete; with marks both go, 19
    // squares in all.
    bool mark[kSize][kSize] = {};
    bool any = false;
    for (int x = 0; x < kSize; ++x) {
        bool full = true;
        for (int y = 0; y < kSize && full; ++y) full = boxes[x][y] != nullptr;
        if (!full) continue;
        any = true;
        for (int y = 0; y < kSize; ++y) mark[x][y] = true;
    }
    for (int y = 0; y < kSize; ++y) {
        bool full = true;
        for (int x = 0; x < kSize && full; ++x) full = boxes[x][y] != nullptr;
        if (!full) continue;
        any = true;
        for (int x = 0; x < kSize; ++x) mark[x][y] = true;
    }
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (mark[x][y]) DesBox(x, y);
    return any;
}

void GMTet::DesBox(int x, int y) {
    if (!OnBoard({x, y})) return;
    if (BoxTet* b = boxes[x][y].get()) Destroy(b->gameObject());
    boxes[x][y] = nullptr;  // empty at once, not only once the destruction took effect
}

}  // namespace blocks

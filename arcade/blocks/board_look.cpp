/*
 * Recolours the background squares of the board and flashes cells whose placed square has gone.
 * Each LateUpdate resets the cells to their base colour, tints those the dragged piece would take,
 * then compares the board with the occupancy kept in had_ from the frame before. It reads the
 * board through GMTet and changes only the look.
 */
#include "arcade/blocks/board_look.h"
#include <algorithm>
#include <vector>
#include "engine/core/tween.h"

namespace blocks {

using namespace engine;

void BoardLook::CollectCells() {
    // Tried again each frame until the grid has children, because GMTet::Start creates them.
    // Squares are matched to cells by position, not by child order.
    if (collected_ || !gm || !gm->gridTr) return;
    for (Object* c : gm->gridTr->children()) {
        Cell cell = gm->CellAt(c->position());
        auto* sr = c->GetComponent<SpriteRenderer>();
        if (sr && GMTet::OnBoard(cell)) cells_[cell.x][cell.y] = sr;
    }
    collected_ = gm->gridTr->childCount() > 0;
}

void BoardLook::LateUpdate() {
    if (!gm) return;
    CollectCells();
    for (auto& col : cells_)
        for (auto& c : col)
            if (c) c->color = cellColour;

    if (FigureTet* fig = gm->movFigNow.get()) {
        std::vector<Cell> take;
        Color colour = cellColour;
        bool fits = true;
        for (auto& b : fig->boxes) {
            if (!b) continue;
            Cell c = gm->CellAt(b->gameObject()->position());
            // The same conditions as in FigureTet::Drop: on the board, free, and no two squares on
            // one cell. One failure leaves the whole preview dark.
            fits = GMTet::OnBoard(c) && !gm->At(c.x, c.y) && std::find(take.begin(), take.end(), c) == take.end();
            if (!fits) break;
            take.push_back(c);
            if (auto* sr = b->GetComponent<SpriteRenderer>()) colour = sr->color;
        }
        if (fits)
            for (Cell c : take)
                if (cells_[c.x][c.y]) cells_[c.x][c.y]->color = Color::Lerp(cellColour, colour, previewStrength);
    }

    for (int x = 0; x < GMTet::kSize; ++x)
        for (int y = 0; y < GMTet::kSize; ++y) {
            bool has = gm->At(x, y) != nullptr;
            // had_ starts out all false, so squares present on the first frame cause no flash.
            if (had_[x][y] && !has) Flash(x, y);
            had_[x][y] = has;
        }
}

void BoardLook::Flash(int x, int y) {
    Object* o = CreateObject("Flash");
    o->SetPosition(gm->PosInPosition(x, y));
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite.shape = Shape::RoundedRect;
    sr->size = {gm->sizeGrid.x * 0.9f, gm->sizeGrid.y * 0.9f};
    sr->color = Color::White().WithAlpha(0.85f);
    sr->sortingOrder = 40;
    // The colour tween holds a Ref and tests it on each call, so it does not depend on the sprite
    // still being there.
    Ref<SpriteRenderer> r = sr;
    Tweens::Scale(o, 1.25f, 0.3f);
    Tweens::Colour(
        o, [r] { return r ? r->color : Color::Clear(); },
        [r](Color c) {
            if (r) r->color = c;
        },
        Color::White().WithAlpha(0), 0.3f);
    // Slightly longer than the 0.3 of both tweens, so they can finish first.
    Destroy(o, 0.35f);
}

}  // namespace blocks

/*
 * Ends the game when no waiting piece has room, and shows the end card after a delay. LateUpdate
 * asks AnyPieceFits, which turns each piece into cell offsets with Footprint and tries them across
 * the board with FitsSomewhere. Once over is set the search stops and overFor_ runs up to
 * endDelay; cardShown_ keeps the card from being shown again.
 */
#include "arcade/blocks/no_room_end.h"
#include <cmath>
#include "engine/core/time.h"

namespace blocks {

using namespace engine;

std::vector<Cell> NoRoomEnd::Footprint(const FigureTet& f, Vec2 pitch) {
    std::vector<Cell> cells;
    if (pitch.x == 0 || pitch.y == 0) return cells;
    Vec3 first;
    bool haveFirst = false;
    for (const Ref<BoxTet>& b : f.boxes) {
        if (!b) continue;
        // Local positions make the offsets independent of where the piece stands. With pitch 1, a
        // first square at (-0.5, 2) and another at (0.5, 1) give offsets {0, 0} and {1, 1}, y
        // counting downwards.
        Vec3 at = b->gameObject()->localPosition();
        if (!haveFirst) {
            first = at;
            haveFirst = true;
        }
        cells.push_back({static_cast<int>(std::lround((at.x - first.x) / pitch.x)),
                         static_cast<int>(std::lround((first.y - at.y) / pitch.y))});
    }
    return cells;
}

bool NoRoomEnd::FitsSomewhere(const GMTet& gm, const std::vector<Cell>& cells) {
    if (cells.empty()) return true;  // as the rules have it: a piece without squares is placed anywhere
    // Origins run from -10 to 19, so a list of cells that lacks the offset {0, 0} can still find
    // its place.
    for (int x = -GMTet::kSize; x < 2 * GMTet::kSize; ++x)
        for (int y = -GMTet::kSize; y < 2 * GMTet::kSize; ++y) {
            bool fits = true;
            for (Cell c : cells) {
                Cell at{x + c.x, y + c.y};
                if (!GMTet::OnBoard(at) || gm.At(at.x, at.y)) {
                    fits = false;
                    break;
                }
            }
            if (fits) return true;
        }
    return false;
}

bool NoRoomEnd::AnyPieceFits() const {
    int waiting = 0;
    for (FigureTet* f : FindObjectsOfType<FigureTet>()) {
        bool placed = false;
        for (const Ref<BoxTet>& b : f->boxes) placed = placed || (b && b->inside);
        if (placed) continue;  // used up this frame
        ++waiting;
        if (FitsSomewhere(*gm, Footprint(*f, gm->sizeGrid))) return true;
    }
    return waiting == 0;  // no piece waiting (a set being dealt) is no end
}

void NoRoomEnd::LateUpdate() {
    if (!gm) return;
    // No verdict while a piece is in hand, because dropping it may clear a line and make room.
    if (!over && !gm->movFigNow && !AnyPieceFits()) {
        over = true;
        gm->SetEnabled(false);  // no more drags
    }
    if (!over || cardShown_) return;
    overFor_ += Time::deltaTime();
    // Without an end card this returns before cardShown_ is set, so a card assigned later is still
    // shown.
    if (overFor_ < endDelay || !endCard) return;
    cardShown_ = true;
    int lines = record ? record->lines : 0;
    int best = record ? record->best : lines;
    endCard->Show({.title = "NO ROOM LEFT",
                   .detail = "None of the pieces in the tray\nfits anywhere on the board.",
                   .score = std::to_string(lines),
                   .best = std::to_string(best),
                   .newBest = record && record->newBest()});
}

}  // namespace blocks

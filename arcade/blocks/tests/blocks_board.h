#pragma once
// Test helpers: the block scene, squares put straight onto the board, pieces
// of a chosen shape dropped with a chosen square on a chosen cell.
#include <gtest/gtest.h>
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/piece_shapes.h"
#include "arcade/blocks/register.h"
#include "support/harness.h"

namespace blocks::testing {

class BlocksBoard : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(3);
        RegisterScenes();
        harness::Load("blocks/Blocks");
        gm = harness::Find<GMTet>();
        ASSERT_NE(gm, nullptr);
    }

    BoxTet* Fill(int x, int y) {
        auto* b = engine::CreateObject("Box")->AddComponent<BoxTet>();
        b->pos = {x, y};
        gm->BoxInBoxes(b);
        return b;
    }

    // A piece of `cells` waiting at the first spawn point.
    FigureTet* Piece(std::vector<Cell> cells) {
        engine::Object* sp = gm->figureSpawn.at(0).get();
        auto t = MakePieceTemplate({"Test", std::move(cells), 0xffffff}, gm->sizeGrid.x);
        auto* f = engine::Instantiate(t, sp->position())->GetComponent<FigureTet>();
        f->startTr = sp;
        f->GM = gm;
        return f;
    }

    // Moves the piece so that its square `i` lies on the centre of `cell` (which may be off the board).
    void Over(FigureTet* f, Cell cell, int i = 0) {
        engine::Vec3 offset = f->boxes[i]->gameObject()->position() - f->gameObject()->position();
        f->gameObject()->SetPosition(gm->PosInPosition(cell) - offset);
    }

    int Placed() const {
        int n = 0;
        for (int x = 0; x < GMTet::kSize; ++x)
            for (int y = 0; y < GMTet::kSize; ++y) n += gm->At(x, y) != nullptr;
        return n;
    }
    static int Squares() { return static_cast<int>(engine::FindObjectsOfType<BoxTet>(true).size()); }
    static std::vector<FigureTet*> Pieces() { return engine::FindObjectsOfType<FigureTet>(true); }

    GMTet* gm = nullptr;
};

}  // namespace blocks::testing

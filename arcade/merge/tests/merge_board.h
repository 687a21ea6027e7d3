/*
 * Gives the merge tests a loaded scene with an empty board and a quiet log. Tests place tiles by
 * face value, drive the manager through gm, and compare tile sets taken before and after a sweep
 * to find what was spawned or merged.
 */
#pragma once
// Test helpers: the merge scene with its board emptied, tiles placed by value,
// lines read back as text ("2 . 4 . .").
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "arcade/merge/register.h"
#include "arcade/merge/two_gm.h"
#include "support/harness.h"

namespace merge::testing {

class MergeBoard : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(7);
        RegisterScenes();
        harness::Load("merge/Merge");
        gm = harness::Find<TwoGM>();
        ASSERT_NE(gm, nullptr);
        Clear();
    }

    void Clear() {
        for (int x = 0; x < TwoGM::kSize; ++x)
            for (int y = 0; y < TwoGM::kSize; ++y)
                if (ChisloTwo* c = gm->At(x, y)) gm->DeliteChislo(c);
        // The step lets the destroyed tiles go before a test places its own.
        harness::Step();
        engine::ClearLog();
    }

    // Smallest n with 2^n at least the value: 8 gives 3, and 6 would also give 3.
    static int Exponent(int value) {
        int n = 0;
        while ((1 << n) < value) ++n;
        return n;
    }
    // Use an empty cell: AddChislo overwrites the cell's entry without destroying a tile already
    // there.
    ChisloTwo* Put(int x, int y, int value) { return gm->CreateChislo(x, y, Exponent(value)); }

    std::set<ChisloTwo*> Tiles() const {
        std::set<ChisloTwo*> s;
        for (int x = 0; x < TwoGM::kSize; ++x)
            for (int y = 0; y < TwoGM::kSize; ++y)
                if (ChisloTwo* c = gm->At(x, y)) s.insert(c);
        return s;
    }

    TwoGM* gm = nullptr;
};

}  // namespace merge::testing

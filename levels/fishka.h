#pragma once
// The features a level is made of, applied in order by LevelM3::DoFishkas.
#include <cstdint>
#include <string>

namespace puzzle {

enum class Fishka : int32_t {
    Figur1 = 0,   // target for colour 0
    Figur2 = 1,   // targets for colours 1 and 2
    Figur3 = 2,   // targets for colours 2, 3 and 4
    Fon = 3,      // grid cells
    Box = 4,      // boxes
    Fon_Box = 5,  // grid cells with boxes on them
    Rings = 6,
    Rings_Box = 7,
    Chain = 8,  // chained figures
    Chain_Box = 9,
    Zoner = 10,  // no effect
    Ops = 11,    // may force the score condition
};

const char* FishkaName(Fishka f);
// The feature named `name` ("Figur1", ...); false when there is none.
bool FishkaFromName(const std::string& name, Fishka& out);

}  // namespace puzzle

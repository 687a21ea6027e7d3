/*
 * Translates level features to their text names and back; FishkaFromName searches the names
 * FishkaName gives, so the two directions cannot drift apart.
 */
#include "levels/fishka.h"

namespace puzzle {

const char* FishkaName(Fishka f) {
    switch (f) {
        case Fishka::Figur1: return "Figur1";
        case Fishka::Figur2: return "Figur2";
        case Fishka::Figur3: return "Figur3";
        case Fishka::Fon: return "Fon";
        case Fishka::Box: return "Box";
        case Fishka::Fon_Box: return "Fon_Box";
        case Fishka::Rings: return "Rings";
        case Fishka::Rings_Box: return "Rings_Box";
        case Fishka::Chain: return "Chain";
        case Fishka::Chain_Box: return "Chain_Box";
        case Fishka::Zoner: return "Zoner";
        case Fishka::Ops: return "Ops";
    }
    return "unknown";
}

bool FishkaFromName(const std::string& name, Fishka& out) {
    // Relies on the values running from 0 without gaps and on Ops being last: a feature numbered
    // after it would not be found.
    for (int i = 0; i <= static_cast<int>(Fishka::Ops); ++i)
        if (name == FishkaName(static_cast<Fishka>(i))) {
            out = static_cast<Fishka>(i);
            return true;
        }
    return false;
}

}  // namespace puzzle

#pragma once
// What the advert glue grants a watched advert to: the board controller's
// booster counts (0 bomb, 1 randomize, 2 mover, 3 delete).
namespace puzzle {

class BoosterStore {
 public:
    virtual ~BoosterStore() = default;
    // Adds one charge of booster n (any other n does nothing).
    virtual void AddResurce(int n) = 0;
};

}  // namespace puzzle

#pragma once
// A best kept in the settings store under a key of the game's own: read when
// a round starts, raised (or, for times, lowered) when the round beats it, and
// never made worse. Tells whether this round set it.
#include <string>

namespace engine::kit {

class BestValue {
 public:
    // `lowerWins`: a smaller value is better (a quickest time); a missing key is then no best at all.
    explicit BestValue(std::string key = "", bool lowerWins = false);
    // Reads the stored best; the round's mark starts anew.
    void Load();
    // A result of this round: stored when it beats the best. True when it did.
    bool Offer(int value);

    const std::string& key() const { return key_; }
    bool has() const { return has_; }        // a best exists (always after an Offer)
    int value() const { return value_; }     // the best (0 when none)
    bool beaten() const { return beaten_; }  // this round set the best

 private:
    std::string key_;
    bool lowerWins_ = false;
    bool has_ = false;
    bool beaten_ = false;
    int value_ = 0;
};

}  // namespace engine::kit

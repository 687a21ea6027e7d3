#include "engine/kit/best_value.h"
#include <algorithm>
#include <utility>
#include "engine/core/settings.h"

namespace engine::kit {

BestValue::BestValue(std::string key, bool lowerWins) : key_(std::move(key)), lowerWins_(lowerWins) {}

void BestValue::Load() {
    beaten_ = false;
    has_ = !key_.empty() && Settings().HasKey(key_);
    value_ = has_ ? Settings().GetInt(key_) : 0;
    // A damaged or hand-edited store may hold a negative best; no result is below 0.
    if (value_ < 0) {
        if (lowerWins_) has_ = false;
        value_ = 0;
    }
    if (!lowerWins_) has_ = true;
}

bool BestValue::Offer(int value) {
    value = std::max(0, value);
    bool better = lowerWins_ ? (!has_ || value < value_) : value > value_;
    if (!better) return false;
    value_ = value;
    has_ = true;
    beaten_ = true;
    if (!key_.empty()) {
        if (lowerWins_) Settings().SetInt(key_, value_);
        else Settings().RaiseInt(key_, value_);  // another program's higher best stays
    }
    return true;
}

}  // namespace engine::kit

/*
 * Keeps a round's rising value, the stored best and their two labels in step: Start loads the
 * best, and Reach offers each higher value to the store.
 */
#include "engine/kit/round_best.h"
#include <fmt/format.h>
#include <utility>

namespace engine::kit {

// def_ is declared before store_, so the key is read after the move into def_.
RoundBest::RoundBest(RoundBestDef d) : def_(std::move(d)), store_(def_.key) {}

void RoundBest::Start() {
    store_.Load();
    best = store_.value();
    Show();
}

void RoundBest::Reach(int value) {
    // `round` begins at 0, so a result of 0 is never offered.
    if (value <= round) return;
    round = value;
    store_.Offer(round);  // another program's higher best stays in the store
    best = store_.value();
    Show();
}

void RoundBest::Show() {
    if (roundTxt) roundTxt->text = fmt::format(fmt::runtime(def_.roundText), round);
    if (bestTxt) bestTxt->text = fmt::format(fmt::runtime(def_.bestText), best);
}

}  // namespace engine::kit

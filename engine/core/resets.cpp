/*
 * Keeps reset hooks in a function-local static, so hooks added during static initialisation find
 * the vector already built.
 */
#include "engine/core/resets.h"
#include <vector>

namespace engine::Resets {
namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Add(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void RunAll() {
    for (auto& h : Hooks()) h();
}

}  // namespace engine::Resets

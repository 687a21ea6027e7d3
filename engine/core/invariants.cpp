/*
 * Keeps the table of registered invariants, builds a run's instances from it and checks them.
 * Registration stores a factory, MakeInvariants() calls each one, and CheckAll() asks the
 * instances in registration order and stops at the first failure, so those after it are not asked
 * in that call.
 */
#include "engine/core/invariants.h"
#include <map>
#include "engine/core/settings.h"

namespace engine {
namespace {
struct Registered {
    std::string game, name;
    InvariantFactory make;
};
std::vector<Registered>& InvariantRegistry() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // order.
    static std::vector<Registered> r;
    return r;
}
}  // namespace

void RegisterInvariant(const std::string& game, const std::string& name, InvariantFactory make) {
    for (auto& r : InvariantRegistry())
        if (r.game == game && r.name == name) {
            // Registering the same game and name again replaces the factory and keeps its place.
            r.make = std::move(make);
            return;
        }
    InvariantRegistry().push_back({game, name, std::move(make)});
}

void RegisterCheck(const std::string& game, const std::string& name, std::function<std::string()> check) {
    RegisterInvariant(game, name, [check] { return std::make_unique<CheckInvariant>(check); });
}

std::string InvariantSet::CheckAll() {
    for (auto& e : entries) {
        std::string why = e.inv->Check();
        if (!why.empty()) return e.game + ": " + e.name + ": " + why;
    }
    return "";
}

std::string StoredBestsNeverFall::Check() {
    std::vector<std::pair<std::string, int>> now;
    for (auto& [k, v] : Settings().All())
        for (auto& p : prefixes_)
            if (k.rfind(p, 0) == 0) {
                now.emplace_back(k, v);
                break;
            }
    std::map<std::string, int> current(now.begin(), now.end());
    for (auto& [k, v] : last_) {
        auto it = current.find(k);
        if (it == current.end()) return "stored " + k + " vanished";
        if (it->second < v)
            return "stored " + k + " fell from " + std::to_string(v) + " to " + std::to_string(it->second);
    }
    // Reached only when nothing fell or vanished, so a fall from 3 to 2 is reported on every check
    // until the value is back at 3 or higher.
    last_ = std::move(now);
    return "";
}

InvariantSet MakeInvariants() {
    InvariantSet s;
    for (auto& r : InvariantRegistry()) s.entries.push_back({r.game, r.name, r.make()});
    return s;
}

size_t RegisteredInvariantCount() { return InvariantRegistry().size(); }

}  // namespace engine

#pragma once
// Invariants: what must hold after every frame of a game, whatever the input.
// Each game writes its own (a small file beside the game) and registers them
// under its game name; random play (gamebox --soak) checks every registered
// invariant after every frame. An invariant that sees none of its game's
// objects holds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Invariant {
 public:
    virtual ~Invariant() = default;
    // "" while the invariant holds, else what is wrong (one line).
    virtual std::string Check() = 0;
};

// A plain check without memory between frames.
class CheckInvariant : public Invariant {
 public:
    explicit CheckInvariant(std::function<std::string()> f) : f_(std::move(f)) {}
    std::string Check() override { return f_(); }

 private:
    std::function<std::string()> f_;
};

using InvariantFactory = std::function<std::unique_ptr<Invariant>()>;

// Registers invariant `name` of `game`; a fresh one is made for every run.
void RegisterInvariant(const std::string& game, const std::string& name, InvariantFactory make);
// Convenience for checks without memory.
void RegisterCheck(const std::string& game, const std::string& name, std::function<std::string()> check);

// The settings whose key starts with one of `prefixes` (stored bests: stars,
// high scores) never fall while the game runs, and never vanish.
class StoredBestsNeverFall : public Invariant {
 public:
    explicit StoredBestsNeverFall(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}
    std::string Check() override;

 private:
    std::vector<std::string> prefixes_;
    std::vector<std::pair<std::string, int>> last_;
};

struct InvariantSet {
    struct Entry {
        std::string game, name;
        std::unique_ptr<Invariant> inv;
    };
    std::vector<Entry> entries;
    // "game: name: what" of the first invariant that fails, or "".
    std::string CheckAll();
};
// Fresh instances of every registered invariant.
InvariantSet MakeInvariants();
size_t RegisteredInvariantCount();

}  // namespace engine

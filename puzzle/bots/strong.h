#pragma once
// The strong bot. At each move it values every swap as the greedy bot does,
// then plays the best few for real: each in a forked copy of the whole game
// (the engine is single-threaded and deterministic by seed, so a copy plays
// exactly what this process would, future spawns included) until the board
// takes input again or the level ends, and then three more swaps, each the
// greedy pick of the board it finds; it also weighs what the last board
// promises for the swap after. It keeps the candidate whose end state is
// worth most toward the level's win condition: points on a score level; on a
// target level the open targets, the rings still to bring down and how far
// each ring still has to fall. A level has a budget of trials (20 a step of
// strength), shared out over the moves left. A target level ends the moment
// its targets are met and its stars come from the score, so once a trial
// finds a win within reach the bot spends its spare moves on the swaps that
// score most, each kept only while its trial still ends in a win (a budget
// of its own, 20 trials a step of strength). With boosters it also tries the
// tools it has charges of, tapping the tool bar like a player (near the end
// of the level, or when no swap makes a line).
#include <cstdint>
#include <string>
#include <vector>
#include "puzzle/bots/bot.h"

namespace puzzle::bots {

constexpr int kMaxStrength = 32;
constexpr int kDefaultStrength = 4;

// "strong" (kDefaultStrength) or "strong:N" with N from 1 to kMaxStrength.
bool ParseStrong(const std::string& name, int& strength);

// Where a trial left the game, read in the forked copy. A plain value: it
// comes back through shared memory.
struct Outcome {
    int played = 0;  // 1: the trial ran (a copy that failed to start leaves 0)
    int acted = 0;   // 1: its action used a move or a tool charge (it did something)
    int won = 0, lost = 0;
    int score = 0, moves = 0;
    int need[kKinds] = {};  // open targets by kind
    int rings = 0;          // rings still to collect
    int ringDrop = 0;       // rows the rings still have to fall, summed
    int specials = 0;       // special figures on the board
    int bestNext = 0;       // greedy worth of the best swap on the settled board
    int lines = 0;          // swaps that make a line there
    int charges = 0;        // tool charges left, all tools
    int pointsPerFigure = 1;
    long frame = 0;    // the frame the bot would look at next
    double value = 0;  // what the trial is worth (the best of its own trials, deeper)
};

class StrongBot : public PuzzleBot {
 public:
    StrongBot(uint64_t seed, int strength);
    ~StrongBot() override;
    StrongBot(const StrongBot&) = delete;
    StrongBot& operator=(const StrongBot&) = delete;
    // Lets the bot use the booster tools it has charges of.
    void UseBoosters(bool on) { boosters_ = on; }
    int strength() const { return strength_; }
    // Trials played so far (forked copies, at every depth in this process).
    long trials() const { return trials_; }

 protected:
    bool Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) override;
    bool ChooseAction(const BoardView& board, const std::vector<Swap>& legal, long frame, Action& out) override;

 private:
    Outcome Observe(long frame);
    double Value(const Outcome& o) const;
    // The swaps worth trying on `b`, best first, at most `width`.
    void SwapCandidates(const BoardView& b, const std::vector<Swap>& legal, int width, std::vector<Action>& out);
    // With a win within reach on a target level and moves to spare: the
    // scoring swap whose trial still wins, into `out`; false when none does.
    bool Hold(const std::vector<Swap>& legal, const Outcome& now, long frame, Action& out);
    // The swaps that score most, as on a score level, less for the open
    // targets they meet, leaving out those whose own lines meet the last of
    // them; best first, at most `width`.
    void ScoringCandidates(const BoardView& b, const std::vector<Swap>& legal, int width, std::vector<Action>& out);
    void ToolCandidates(const BoardView& b, const Outcome& now, std::vector<Action>& out);
    // Plays each action in a forked copy of the game from `frame`; `depth`
    // plies in all (1: the action alone).
    void Trials(const std::vector<Action>& acts, long frame, std::vector<Outcome>& out);
    Outcome Trial(const Action& a, long frame);

    int strength_;
    int rollout_;  // swaps a trial plays after its candidate
    bool boosters_ = false;
    int devNull_ = -1;  // a trial's log goes here
    long trials_ = 0;
    long budget_ = -1;  // trials this level may use (set at the first move)
    long holdTrials_ = 0;   // trials spent on spare moves
    bool holding_ = false;  // the last move kept a win within reach
    // What a move is worth on this level so far (the tools are weighed against it).
    int startScore_ = -1, startMoves_ = 0;
    double moveWorth_ = 0;
    // A target level's pace: the open targets at the last move, whether that
    // move was played for them, and what such moves met so far.
    double lastOpen_ = -1, targetWork_ = 0;
    int targetMoves_ = 0;
    bool lastForTargets_ = true;
    BoardPlan plan_;
    std::vector<Swap> legal_;
};

}  // namespace puzzle::bots

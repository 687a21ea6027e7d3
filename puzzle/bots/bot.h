#pragma once
// Puzzle bots: players that play a level through the same input a person
// gives. Before every frame a bot looks whether the board takes input; when it
// does, it reads the board from the scene, picks a swap and swipes it on the
// screen through an input script of its own, fed exactly like a loaded
// `--script`. It never calls into the board.
//
//   greedy  the swap worth most: level targets, special figures, cascades
//   random  any swap of two neighbouring movable figures
//   strong  plays its best candidates for real in forked copies of the game
//           and keeps the one that leads furthest toward the win (strong.h)
//
// Both are deterministic: the same seed and the same board give the same swipes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/ref.h"
#include "engine/run/script.h"
#include "puzzle/bots/board_view.h"
#include "puzzle/bots/swaps.h"

namespace puzzle {
class MatchGM;
class GlobalM;
}  // namespace puzzle

namespace puzzle::bots {

// How a played level ended.
struct BotResult {
    bool ended = false;  // won or lost (an end window shows); false: the frame cap came first
    bool won = false;
    int stars = 0;
    int movesLeft = 0;
    int score = 0;
    long frames = 0;  // frames stepped
    int swipes = 0;   // swipes the bot made
};

// A small random source of the bot's own: its draws never disturb the game's.
class BotRandom {
 public:
    explicit BotRandom(uint64_t seed) : s_(seed ^ 0x9e3779b97f4a7c15ull) {}
    uint64_t Next();
    int Below(int n);  // uniform in [0, n), n >= 1
 private:
    uint64_t s_;
};

// What a bot does on an idle board: a swipe, or a tap on a tool of the tool
// bar (bomb 0, shuffle 1, mover 2, delete 3), the mover followed by a swipe,
// the delete tool followed by a tap on a figure.
struct Action {
    int tool = -1;             // -1: a swipe alone
    Swap swap;                 // the swipe (no tool, the mover)
    int tapX = -1, tapY = -1;  // the cell tapped after the delete tool
    bool operator==(const Action&) const = default;
};

class PuzzleBot {
 public:
    PuzzleBot(std::string name, uint64_t seed) : random_(seed), name_(std::move(name)) {}
    virtual ~PuzzleBot() = default;

    // Runs before frame `frame` is stepped (frames count from 1): swipes when
    // the board takes input. False once the level has ended.
    bool BeforeFrame(long frame);
    // The level's state as the scene shows it now, after `framesStepped` frames.
    BotResult Result(long framesStepped) const;
    const std::string& name() const { return name_; }
    // The swipes made so far (screen pixels), for tests and logs.
    struct Swipe {
        long frame;
        engine::Vec2 from, to;
    };
    const std::vector<Swipe>& swipes() const { return swipes_; }

    // Screen pixels of a swipe: how far the finger travels and in how many frames.
    static constexpr float kSwipeLength = 40;
    static constexpr int kSwipeFrames = 3;
    // The frame time the game is stepped with (PlayToEnd sets it).
    void SetFrameTime(float dt) { dt_ = dt; }

 protected:
    // Picks the swap to make on an idle board; false when there is none.
    virtual bool Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) = 0;
    // Picks what to do on an idle board before frame `frame`: by default the
    // swipe of Choose.
    virtual bool ChooseAction(const BoardView& board, const std::vector<Swap>& legal, long frame, Action& out);
    // Feeds the action's taps and swipes into the bot's input from `frame` on.
    void Perform(const Action& a, long frame);
    // Steps the game from `frame` (the action just performed) until the board
    // takes input again (as BeforeFrame sees it), the level ends or `maxFrames`
    // frames have run; returns the frame the bot would next look at. What a
    // forked copy of the game does to see where an action leads.
    long Settle(long frame, long maxFrames);
    // The tool bar's buttons' centres on the screen; false when not found.
    bool ToolCentre(int tool, engine::Vec2& at);
    bool LevelEnded() const;
    // The board as last read; Refresh reads it again from the scene.
    const BoardView& board() const { return board_; }
    const BoardView& Refresh();
    MatchGM* match() const { return match_.get(); }
    GlobalM* global() const { return global_.get(); }
    float dt() const { return dt_; }
    BotRandom random_;

 private:
    bool Found();
    bool BoardIdle() const;
    void SwipeOn(const Swap& s, long frame);
    void TapOn(engine::Vec2 at, long frame);

    std::string name_;
    engine::Ref<MatchGM> match_;
    engine::Ref<GlobalM> global_;
    engine::Script input_;
    BoardView board_;
    std::vector<Swap> legal_;
    std::vector<Swap> failed_;  // swipes that moved nothing since the last move
    std::vector<Swipe> swipes_;
    long busyUntil_ = 0;  // the last swipe's finger is still down
    long feedUntil_ = 0;  // the last frame the input script feeds an event in
    int idleFrames_ = 0;
    int movesAtSwipe_ = -1;
    Swap last_;
    float dt_ = 1.0f / 60.0f;
};

// Prefers level targets, special figures and cascades; among equals, a random one.
class GreedyBot : public PuzzleBot {
 public:
    explicit GreedyBot(uint64_t seed) : PuzzleBot("greedy", seed) {}

 protected:
    bool Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) override;

 private:
    std::vector<Swap> best_;
    BoardPlan plan_;
};

class RandomBot : public PuzzleBot {
 public:
    explicit RandomBot(uint64_t seed) : PuzzleBot("random", seed) {}

 protected:
    bool Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) override;
};

// "greedy", "random", "strong" or "strong:N" (N from 1 to kMaxStrength, the
// candidates it plays for real at each move); none for another name.
std::unique_ptr<PuzzleBot> MakeBot(const std::string& name, uint64_t seed);
const std::vector<std::string>& BotNames();

// Once the level has ended, its cascade may still score (the end window and
// the stored best follow it): the score is final once it has stood still
// this many frames.
constexpr int kScoreSettleFrames = 180;
// Ten minutes of play: where a run whose level never ends stops.
constexpr long kFrameCap = 60L * 60 * 10;

// A level played frame by frame: before each frame the bot's move, and once
// the level has ended, the frames its score takes to settle.
class BotRun {
 public:
    explicit BotRun(PuzzleBot& bot) : bot_(bot) {}
    // Before frame `frame` is stepped; false once the ended level's score has
    // stood still kScoreSettleFrames frames.
    bool BeforeFrame(long frame);
    // After `framesStepped` frames: how the level ended (as it was when its
    // end window showed) with the score it settled at and the stars that
    // score earns; a level that has not ended, as it is now.
    BotResult AtEnd(long framesStepped) const;

 private:
    PuzzleBot& bot_;
    BotResult ended_;
    bool hasEnded_ = false;
    int lastScore_ = -1;
    int still_ = 0;
};

// Steps frames with `bot` playing the loaded game scene until the level ends
// or `maxFrames` frames have run, and on while the ended level's score
// settles (BotRun): `score` is the final one, `frames` every frame stepped.
BotResult PlayToEnd(PuzzleBot& bot, long maxFrames, float dt);

}  // namespace puzzle::bots

/*
 * Plays a level by watching the scene each frame and feeding scripted taps and swipes into the
 * input, then waiting for the board to settle. PlayToEnd drives the loop: BotRun asks
 * PuzzleBot::BeforeFrame ahead of each StepFrame, and that reads the board, filters the legal
 * swaps and hands them to the bot's choice. The frame counters busyUntil_, feedUntil_ and
 * idleFrames_ are shared by the methods that queue input and those that wait for it. The greedy
 * and random choices are here too, with the factory that builds a bot from its name.
 */
#include "puzzle/bots/bot.h"
#include <algorithm>
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/run/boot.h"
#include "engine/ui/ui.h"
#include "puzzle/bots/strong.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle::bots {

uint64_t BotRandom::Next() {
    // splitmix64
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// For n of 1 or less nothing is drawn, so a choice with one option leaves the sequence where it
// was.
int BotRandom::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// The pair's name with the swipe toward the right or up.
static Swap Canonical(Swap s) {
    // Swap {3, 2, -1, 0} becomes {2, 2, 1, 0}: the same two cells named from the other end, so
    // both directions of a failed pair compare equal.
    if (s.dx < 0 || s.dy < 0) return {s.x + s.dx, s.y + s.dy, -s.dx, -s.dy};
    return s;
}

bool PuzzleBot::Found() {
    if (!match_) match_ = engine::FindObjectOfType<MatchGM>();
    if (!global_) global_ = engine::FindObjectOfType<GlobalM>();
    return match_ && global_;
}

// Reads both references unchecked, so Found must have succeeded before.
bool PuzzleBot::BoardIdle() const {
    return match_->control && MatchGM::figuresMove.empty() && MatchGM::act == 0 && !global_->pause;
}

static bool Showing(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

BotResult PuzzleBot::Result(long framesStepped) const {
    BotResult r;
    r.frames = framesStepped;
    r.swipes = static_cast<int>(swipes_.size());
    GlobalM* g = global_.get();
    if (!g) return r;
    r.won = Showing(g->winGO);
    r.ended = r.won || Showing(g->loseGO);
    r.stars = g->kstars;
    r.movesLeft = g->moves;
    r.score = g->score;
    return r;
}

bool PuzzleBot::BeforeFrame(long frame) {
    if (Found()) {
        if (Showing(global_->winGO) || Showing(global_->loseGO)) return false;
        // A board in motion proves the last swipe worked only once the finger is up; until then
        // the frame just restarts the idle count.
        if (frame <= busyUntil_ || !BoardIdle()) {
            if (frame > busyUntil_) {
                // The last swipe set the board going: it counted.
                failed_.clear();
                movesAtSwipe_ = -1;
            }
            idleFrames_ = 0;
        } else if (++idleFrames_ >= 2) {
            // Two idle frames in a row with the move count unchanged mean the swipe did nothing.
            // It is left out of the next choices, or a bot that picks the same best swap would
            // repeat it forever.
            if (movesAtSwipe_ >= 0 && global_->moves == movesAtSwipe_) failed_.push_back(last_);
            movesAtSwipe_ = -1;
            ReadBoard(board_);
            LegalSwaps(board_, legal_);
            legal_.erase(std::remove_if(legal_.begin(), legal_.end(),
                                        [&](const Swap& s) {
                                            return std::find(failed_.begin(), failed_.end(), s) != failed_.end();
                                        }),
                         legal_.end());
            // With every swap ruled out the list is forgotten; idleFrames_ stays at two or more,
            // so the next idle frame tries them all again.
            if (legal_.empty()) failed_.clear();
            Action a;
            if (!legal_.empty() && ChooseAction(board_, legal_, frame, a)) Perform(a, frame);
        }
    }
    // Swipes only: nothing that can fail. Past a swipe's last event there is
    // nothing to feed.
    if (frame <= feedUntil_) (void)input_.Apply(frame);
    return true;
}

bool PuzzleBot::ChooseAction(const BoardView& board, const std::vector<Swap>& legal, long, Action& out) {
    out = Action{};
    return Choose(board, legal, out.swap);
}

// ChooseAction receives this same board_ by reference, so a refresh inside it also changes the
// view it was given.
const BoardView& PuzzleBot::Refresh() {
    ReadBoard(board_);
    return board_;
}

bool PuzzleBot::LevelEnded() const { return global_ && (Showing(global_->winGO) || Showing(global_->loseGO)); }

// The tool bar's buttons, by the names they show.
bool PuzzleBot::ToolCentre(int tool, engine::Vec2& at) {
    // The order is the tool number in Action, so the two must change together.
    static const char* const names[] = {"Bomb", "Shuffle", "Mover", "Delete"};
    if (tool < 0 || tool > 3) return false;
    for (engine::UIRect* r : engine::FindObjectsOfType<engine::UIRect>()) {
        engine::Object* o = r->gameObject();
        if (!o || o->name != names[tool] || !o->activeInHierarchy()) continue;
        engine::Rect rect = r->screenRect();
        at = {rect.x + rect.w / 2, rect.y + rect.h / 2};
        return true;
    }
    return false;
}

void PuzzleBot::TapOn(engine::Vec2 at, long frame) {
    engine::ScriptEvent e;
    e.frame = frame;
    e.type = "tap";
    e.pos = {at.x, at.y, 0};
    e.where = name_;
    // The maximum keeps a later end already set by other queued input.
    feedUntil_ = std::max(feedUntil_, frame + 1);
    input_.Add(std::move(e));
    busyUntil_ = std::max(busyUntil_, frame + 1);
    idleFrames_ = 0;
}

void PuzzleBot::Perform(const Action& a, long frame) {
    if (a.tool < 0) {
        SwipeOn(a.swap, frame);
        return;
    }
    engine::Vec2 at;
    if (!ToolCentre(a.tool, at)) return;
    TapOn(at, frame);
    // The tool is armed on the tap's frame; what it works on comes two frames on.
    if (a.tool == 2) {
        SwipeOn(a.swap, frame + 2);
    } else if (a.tool == 3) {
        engine::Camera* cam = engine::Camera::main();
        if (cam && BoardView::Inside(a.tapX, a.tapY))
            TapOn(cam->WorldToScreenPoint(board_.at(a.tapX, a.tapY).world).xy(), frame + 2);
    }
    // A tool uses no move: a tap that changed nothing is not remembered as a
    // swipe that moved nothing.
    if (a.tool != 2) movesAtSwipe_ = -1;
}

// The first pass skips the checks, since the action's input has yet to be fed and stepped. For a
// swipe at frame 10 busyUntil_ is 14, so a board idle at 15 and 16 returns 16, a frame not yet
// stepped.
long PuzzleBot::Settle(long frame, long maxFrames) {
    for (long f = frame; f < frame + maxFrames; ++f) {
        if (f > frame) {
            if (LevelEnded()) return f;
            if (f <= busyUntil_ || !BoardIdle()) idleFrames_ = 0;
            else if (++idleFrames_ >= 2) return f;
        }
        if (f <= feedUntil_) (void)input_.Apply(f);
        engine::StepFrame(dt_);
    }
    return frame + maxFrames;
}

void PuzzleBot::SwipeOn(const Swap& s, long frame) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec2 from = cam->WorldToScreenPoint(board_.at(s.x, s.y).world).xy();
    engine::Vec2 to = from + engine::Vec2{static_cast<float>(s.dx), static_cast<float>(s.dy)} * kSwipeLength;
    engine::ScriptEvent e;
    e.frame = frame;
    e.type = "swipe";
    e.pos = {from.x, from.y, 0};
    e.to = {to.x, to.y, 0};
    e.frames = kSwipeFrames;
    e.where = name_;
    // A swipe feeds its touch's begin, a move a frame, then its end.
    feedUntil_ = std::max(feedUntil_, e.frame + e.frames + 1);
    // The event is moved away here, so feedUntil_ has to be worked out from its fields first.
    input_.Add(std::move(e));
    swipes_.push_back({frame, from, to});
    busyUntil_ = std::max(busyUntil_, frame + kSwipeFrames + 1);
    movesAtSwipe_ = global_->moves;
    last_ = Canonical(s);
    idleFrames_ = 0;
}

// Keeps all swaps tied for the highest value: worths 3, 7, 7, 5 leave the two sevens to draw from.
// The list must not be empty, which BeforeFrame checks before asking.
bool GreedyBot::Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) {
    best_.clear();
    int bestValue = 0;
    Plan(board, plan_);
    for (const Swap& s : legal) {
        SwapWorth w = Evaluate(board, plan_, s);
        if (w.matched == 0) continue;
        // The empty test lets the first matching swap set the mark even if its value is below
        // zero.
        if (best_.empty() || w.value > bestValue) {
            best_.clear();
            bestValue = w.value;
        }
        if (w.value == bestValue) best_.push_back(s);
    }
    // No swap makes a line: any swap (it is swapped back and costs a move).
    const std::vector<Swap>& from = best_.empty() ? legal : best_;
    out = from[static_cast<size_t>(random_.Below(static_cast<int>(from.size())))];
    return true;
}

bool RandomBot::Choose(const BoardView&, const std::vector<Swap>& legal, Swap& out) {
    Swap s = legal[static_cast<size_t>(random_.Below(static_cast<int>(legal.size())))];
    // Either figure of the pair may be the one swiped.
    if (random_.Below(2) == 1) s = {s.x + s.dx, s.y + s.dy, -s.dx, -s.dy};
    out = s;
    return true;
}

std::unique_ptr<PuzzleBot> MakeBot(const std::string& name, uint64_t seed) {
    if (name == "greedy") return std::make_unique<GreedyBot>(seed);
    if (name == "random") return std::make_unique<RandomBot>(seed);
    int strength = 0;
    if (ParseStrong(name, strength)) return std::make_unique<StrongBot>(seed, strength);
    return nullptr;
}

const std::vector<std::string>& BotNames() {
    static const std::vector<std::string> names{"greedy", "random", "strong"};
    return names;
}

bool BotRun::BeforeFrame(long frame) {
    if (!hasEnded_) {
        if (bot_.BeforeFrame(frame)) return true;
        hasEnded_ = true;
        // The end is noticed before this frame is stepped, hence one frame less.
        ended_ = bot_.Result(frame - 1);
    }
    int score = bot_.Result(frame).score;
    if (score != lastScore_) {
        lastScore_ = score;
        still_ = 0;
    } else {
        ++still_;
    }
    // The bot is no longer asked, so no new swipes start. Each score change restarts the count,
    // and the run stops at the 180th frame in a row without one.
    return still_ < kScoreSettleFrames;
}

BotResult BotRun::AtEnd(long framesStepped) const {
    BotResult now = bot_.Result(framesStepped);
    if (!hasEnded_) return now;
    BotResult r = ended_;
    // Points still in flight land after the end, and the stars follow them,
    // as the end window shows them.
    r.score = now.score;
    r.stars = now.stars;
    r.frames = framesStepped;
    return r;
}

BotResult PlayToEnd(PuzzleBot& bot, long maxFrames, float dt) {
    // Settle steps the game itself, so it needs the same frame time as this loop.
    bot.SetFrameTime(dt);
    BotRun run(bot);
    long stepped = 0;
    for (long f = 1; f <= maxFrames && run.BeforeFrame(f); ++f) {
        engine::StepFrame(dt);
        // Set only after the step: a stop before frame 501 reports 500.
        stepped = f;
    }
    return run.AtEnd(stepped);
}

}  // namespace puzzle::bots

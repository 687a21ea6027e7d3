#include "puzzle/bots/bot.h"
#include <algorithm>
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/run/boot.h"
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

int BotRandom::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// The pair's name with the swipe toward the right or up.
static Swap Canonical(Swap s) {
    if (s.dx < 0 || s.dy < 0) return {s.x + s.dx, s.y + s.dy, -s.dx, -s.dy};
    return s;
}

bool PuzzleBot::Found() {
    if (!match_) match_ = engine::FindObjectOfType<MatchGM>();
    if (!global_) global_ = engine::FindObjectOfType<GlobalM>();
    return match_ && global_;
}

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
        if (frame <= busyUntil_ || !BoardIdle()) {
            if (frame > busyUntil_) {
                // The last swipe set the board going: it counted.
                failed_.clear();
                movesAtSwipe_ = -1;
            }
            idleFrames_ = 0;
        } else if (++idleFrames_ >= 2) {
            if (movesAtSwipe_ >= 0 && global_->moves == movesAtSwipe_) failed_.push_back(last_);
            movesAtSwipe_ = -1;
            ReadBoard(board_);
            LegalSwaps(board_, legal_);
            legal_.erase(std::remove_if(legal_.begin(), legal_.end(),
                                        [&](const Swap& s) {
                                            return std::find(failed_.begin(), failed_.end(), s) != failed_.end();
                                        }),
                         legal_.end());
            if (legal_.empty()) failed_.clear();
            Swap s;
            if (!legal_.empty() && Choose(board_, legal_, s)) SwipeOn(s, frame);
        }
    }
    // Swipes only: nothing that can fail. Past a swipe's last event there is
    // nothing to feed.
    if (frame <= feedUntil_) (void)input_.Apply(frame);
    return true;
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
    input_.Add(std::move(e));
    swipes_.push_back({frame, from, to});
    busyUntil_ = frame + kSwipeFrames + 1;
    movesAtSwipe_ = global_->moves;
    last_ = Canonical(s);
    idleFrames_ = 0;
}

bool GreedyBot::Choose(const BoardView& board, const std::vector<Swap>& legal, Swap& out) {
    best_.clear();
    int bestValue = 0;
    Plan(board, plan_);
    for (const Swap& s : legal) {
        SwapWorth w = Evaluate(board, plan_, s);
        if (w.matched == 0) continue;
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
    return nullptr;
}

const std::vector<std::string>& BotNames() {
    static const std::vector<std::string> names{"greedy", "random"};
    return names;
}

BotResult PlayToEnd(PuzzleBot& bot, long maxFrames, float dt) {
    for (long f = 1; f <= maxFrames; ++f) {
        if (!bot.BeforeFrame(f)) {
            BotResult r = bot.Result(f - 1);
            for (int still = 0; still < kScoreSettleFrames && f <= maxFrames; ++f) {
                engine::StepFrame(dt);
                int score = bot.Result(f).score;
                still = score == r.score ? still + 1 : 0;
                r.score = score;
                r.frames = f;
            }
            return r;
        }
        engine::StepFrame(dt);
    }
    return bot.Result(maxFrames);
}

}  // namespace puzzle::bots

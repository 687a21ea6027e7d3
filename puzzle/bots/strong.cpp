#include "puzzle/bots/strong.h"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle::bots {
namespace {

// The longest a trial plays on after its action: a cascade seldom takes more
// than a few hundred frames.
constexpr long kTrialFrames = 1200;
// The swaps a trial plays after its candidate, each the best by the greedy
// valuation of the board it finds.
constexpr int kRollout = 3;
// Trials a level may use for each step of strength.
constexpr long kTrialsPerStrength = 20;
// Spare moves on a target level: the swaps a move tries for points once a
// win is within reach, and the trials a level may use for them for each step
// of strength.
constexpr int kHoldWidth = 2;
constexpr long kHoldTrialsPerStrength = 20;
// Open targets (figures, grid cells, boxes and rings, summed) at or below
// which the bot looks for a win within reach even before a trial found one.
constexpr int kHoldOpen = 6;
// Moves to spare on a target level: more than kSpareFactor times the moves
// the open targets take at the pace of the level so far, plus kSpareMoves;
// the pace is known after kPaceMoves moves.
constexpr double kSpareFactor = 1.5;
constexpr int kSpareMoves = 3;
constexpr int kPaceMoves = 3;
// What a swap's worth in points loses, on spare moves, for each open target
// its lines meet: they are kept for the moves played for the targets.
constexpr int kCreditCost = 30;
constexpr double kNone = -std::numeric_limits<double>::infinity();
constexpr double kWin = 1e9;

bool OnScreen(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

// What a target level still asks for, in figures: a grid cell or a box
// counts two, a ring twelve and every row it still has to fall one and a half.
double OpenWork(const Outcome& o) {
    double open = 0;
    for (int k = 0; k < kColourKinds; ++k) open += o.need[k];
    return open + 2.0 * o.need[KindNumber(FigureKind::Grid)] + 2.0 * o.need[KindNumber(FigureKind::Box)] +
           12.0 * o.rings + 1.5 * o.ringDrop;
}

// Progress toward the win, in points on a score level and in target figures
// on a target level, with what the settled board promises for the next swap.
double Progress(const Outcome& o, bool scoreLevel) {
    const double ppf = o.pointsPerFigure;
    if (scoreLevel)
        return o.score + 0.6 * o.bestNext / 10.0 * ppf + 6.0 * ppf * o.specials - (o.lines == 0 ? 3.0 * ppf : 0);
    const double open = OpenWork(o);
    return -open + 0.6 * o.bestNext / 40.0 + 1.5 * o.specials + 0.001 * o.score / ppf - (o.lines == 0 ? 1.0 : 0);
}

}  // namespace

bool ParseStrong(const std::string& name, int& strength) {
    if (name == "strong") {
        strength = kDefaultStrength;
        return true;
    }
    if (name.rfind("strong:", 0) != 0 || name.size() < 8 || name.size() > 9) return false;
    int n = 0;
    for (size_t i = 7; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        n = n * 10 + (name[i] - '0');
    }
    if (name[7] == '0' || n < 1 || n > kMaxStrength) return false;
    strength = n;
    return true;
}

StrongBot::StrongBot(uint64_t seed, int strength)
    : PuzzleBot(strength == kDefaultStrength ? "strong" : "strong:" + std::to_string(strength), seed),
      strength_(strength) {
    rollout_ = kRollout;
    devNull_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
}

StrongBot::~StrongBot() {
    if (devNull_ >= 0) close(devNull_);
}

Outcome StrongBot::Observe(long frame) {
    Outcome o;
    o.played = 1;
    o.frame = frame;
    GlobalM* g = global();
    if (!g) return o;
    o.won = OnScreen(g->winGO);
    o.lost = !o.won && OnScreen(g->loseGO);
    o.score = g->score;
    o.moves = g->moves;
    const BoardView& b = Refresh();
    for (int k = 0; k < kKinds; ++k) o.need[k] = b.need[static_cast<size_t>(k)];
    o.rings = b.rings;
    o.pointsPerFigure = b.pointsPerFigure;
    Plan(b, plan_);
    for (int r = 0; r < plan_.ringCount; ++r) {
        const int x = plan_.rings[static_cast<size_t>(r)] % kColumns,
                  y = plan_.rings[static_cast<size_t>(r)] / kColumns;
        o.ringDrop += std::max(0, y - plan_.floor[static_cast<size_t>(x)]);
    }
    for (const Cell& c : b.cells) o.specials += c.special ? 1 : 0;
    LegalSwaps(b, legal_);
    for (const Swap& s : legal_) {
        SwapWorth w = Evaluate(b, plan_, s);
        if (w.matched == 0) continue;
        ++o.lines;
        o.bestNext = std::max(o.bestNext, w.value);
    }
    if (MatchGM* m = match()) o.charges = m->kbomb + m->krandom + m->kmover + m->kdelite;
    return o;
}

double StrongBot::Value(const Outcome& o) const {
    if (!o.played) return kNone;
    const bool scoreLevel = board().scoreToWin;
    if (o.won) return kWin + o.score;
    if (o.lost) return -kWin + Progress(o, scoreLevel);
    // Moves and tool charges left are worth what a move brings on this level.
    return Progress(o, scoreLevel) + moveWorth_ * (o.moves + (boosters_ ? 0.5 * o.charges : 0));
}

namespace {

// A legal swap's worth for ranking: the higher, the sooner it is tried.
struct Ranked {
    int value;
    size_t index;  // in the legal swaps
};

// The `width` best ranked swaps onto `out`, best first; equal worths keep
// the legal swaps' order.
void PushBest(std::vector<Ranked>& ranked, const std::vector<Swap>& legal, int width,
              std::vector<Action>& out) {
    const size_t n = std::min(ranked.size(), static_cast<size_t>(width));
    std::partial_sort(
        ranked.begin(), ranked.begin() + static_cast<long>(n), ranked.end(),
        [](const Ranked& a, const Ranked& c) { return a.value != c.value ? a.value > c.value : a.index < c.index; });
    for (size_t i = 0; i < n; ++i) {
        Action a;
        a.swap = legal[ranked[i].index];
        out.push_back(a);
    }
}

}  // namespace

void StrongBot::SwapCandidates(const BoardView& b, const std::vector<Swap>& legal, int width,
                               std::vector<Action>& out) {
    Plan(b, plan_);
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < legal.size(); ++i) {
        SwapWorth w = Evaluate(b, plan_, legal[i]);
        if (w.matched > 0) ranked.push_back({w.value, i});
    }
    PushBest(ranked, legal, width, out);
}

void StrongBot::ToolCandidates(const BoardView& b, const Outcome& now, std::vector<Action>& out) {
    MatchGM* m = match();
    if (!m || now.charges <= 0) return;
    // The tools are kept for the end of the level and for a board with no line.
    if (now.moves > now.charges + 1 && now.lines > 0) return;
    if (m->kbomb > 0) out.push_back({0, {}, -1, -1});
    if (m->krandom > 0) out.push_back({1, {}, -1, -1});
    if (b.scoreToWin) return;
    // The lowest ring: the delete tool collects it at once; the mover brings it
    // a row down.
    int rx = -1, ry = kRows;
    for (int y = 0; y < kRows && rx < 0; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (b.at(x, y).ring && b.at(x, y).movable) {
                rx = x, ry = y;
                break;
            }
    if (rx >= 0 && b.rings > 0) {
        if (m->kdelite > 0) out.push_back({3, {}, rx, ry});
        if (m->kmover > 0 && ry > 0 && b.at(rx, ry - 1).movable) out.push_back({2, {rx, ry, 0, -1}, -1, -1});
    }
    // A grid cell or a box the level asks for: the delete tool clears the
    // lowest figure on a grid cell, or beside a box.
    if (m->kdelite > 0 && (b.need[KindNumber(FigureKind::Grid)] > 0 || b.need[KindNumber(FigureKind::Box)] > 0)) {
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                const Cell& c = b.at(x, y);
                if (!c.movable || c.kind < 0) continue;
                bool box = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    box = box || (BoardView::Inside(x + dx, y + dy) && b.at(x + dx, y + dy).box);
                if ((b.need[KindNumber(FigureKind::Grid)] > 0 && c.grid) ||
                    (b.need[KindNumber(FigureKind::Box)] > 0 && box)) {
                    out.push_back({3, {}, x, y});
                    return;
                }
            }
    }
}

Outcome StrongBot::Trial(const Action& a, long frame) {
    const int moves = global() ? global()->moves : 0;
    MatchGM* m = match();
    const int charges = m ? m->kbomb + m->krandom + m->kmover + m->kdelite : 0;
    Perform(a, frame);
    long next = Settle(frame, kTrialFrames);
    Outcome o = Observe(next);
    o.acted = o.won || o.moves < moves || o.charges < charges;
    // Further ahead: the best swaps after it, played for real in this copy.
    for (int r = 0; r < rollout_ && !o.won && !o.lost && o.moves > 0; ++r) {
        std::vector<Action> follow;
        SwapCandidates(board(), legal_, 1, follow);
        if (follow.empty()) break;
        Perform(follow[0], next);
        next = Settle(next, kTrialFrames);
        const int acted = o.acted;
        o = Observe(next);
        o.acted = acted;
    }
    o.value = Value(o);
    return o;
}

void StrongBot::Trials(const std::vector<Action>& acts, long frame, std::vector<Outcome>& out) {
    out.assign(acts.size(), Outcome{});
    if (acts.empty()) return;
    const size_t bytes = acts.size() * sizeof(Outcome);
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return;
    auto* slots = static_cast<Outcome*>(mem);
    for (size_t i = 0; i < acts.size(); ++i) new (&slots[i]) Outcome{};
    const pid_t parent = getpid();
    std::vector<pid_t> children;
    for (size_t i = 0; i < acts.size(); ++i) {
        const pid_t p = fork();
        if (p == 0) {
            // A copy of the game that plays one candidate and reports where it
            // led. It dies with its parent, writes no log, and leaves by
            // _exit: nothing of the parent's (buffers, files) is touched.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
            if (devNull_ >= 0) dup2(devNull_, 2);
            Outcome o = Trial(acts[i], frame);
            o.played = 1;
            slots[i] = o;
            _exit(0);
        }
        if (p > 0) children.push_back(p);
    }
    trials_ += static_cast<long>(children.size());
    for (pid_t c : children)
        while (waitpid(c, nullptr, 0) < 0 && errno == EINTR) {}
    for (size_t i = 0; i < acts.size(); ++i) out[i] = slots[i];
    munmap(mem, bytes);
}

bool StrongBot::Choose(const BoardView& b, const std::vector<Swap>& legal, Swap& out) {
    std::vector<Action> best;
    SwapCandidates(b, legal, 1, best);
    out = best.empty() ? legal[static_cast<size_t>(random_.Below(static_cast<int>(legal.size())))] : best[0].swap;
    return true;
}

void StrongBot::ScoringCandidates(const BoardView& b, const std::vector<Swap>& legal, int width,
                                  std::vector<Action>& out) {
    Plan(b, plan_);
    BoardView scoring = b;
    scoring.scoreToWin = true;
    int open = 0;
    for (int k = 0; k < kKinds; ++k) open += b.need[static_cast<size_t>(k)];
    std::vector<Ranked> ranked;
    for (size_t i = 0; i < legal.size(); ++i) {
        const SwapWorth t = Evaluate(b, plan_, legal[i]);
        if (t.matched == 0) continue;
        // A swap whose own lines meet the last targets ends the level now.
        if (b.rings <= 0 && open > 0 && t.credits >= open) continue;
        ranked.push_back({Evaluate(scoring, plan_, legal[i]).value - kCreditCost * t.credits, i});
    }
    PushBest(ranked, legal, width, out);
}

bool StrongBot::Hold(const std::vector<Swap>& legal, const Outcome& now, long frame, Action& out) {
    const BoardView& view = board();
    if (view.scoreToWin || now.moves < 2 || holdTrials_ >= strength_ * kHoldTrialsPerStrength) return false;
    int open = now.rings;
    for (int k = 0; k < kKinds; ++k) open += now.need[k];
    if (!holding_ && open > kHoldOpen) return false;
    // The swaps that score most, as on a score level; each is kept only when
    // its trial still ends in a win (the game is deterministic, so the line
    // the trial found stays open to the next move).
    std::vector<Action> cands;
    ScoringCandidates(view, legal, kHoldWidth, cands);
    std::vector<Outcome> results;
    Trials(cands, frame, results);
    holdTrials_ += static_cast<long>(cands.size());
    double best = kNone;
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i].played && results[i].acted && results[i].won && results[i].value > best)
            best = results[i].value, out = cands[i];
    return best > kNone;
}

bool StrongBot::ChooseAction(const BoardView& b, const std::vector<Swap>& legal, long frame, Action& out) {
    const std::vector<Swap> legalHere = legal;  // Observe reads the board again
    const Outcome now = Observe(frame);
    const BoardView& view = board();
    // A target level ends the moment its targets are met, and its stars come
    // from the score: with a win within reach and moves to spare, the moves
    // go on points first.
    if (Hold(legalHere, now, frame, out)) {
        holding_ = true;
        return true;
    }
    holding_ = false;
    if (startScore_ < 0) startScore_ = now.score, startMoves_ = now.moves;
    const int used = startMoves_ - now.moves;
    if (!view.scoreToWin) {
        // Moves to spare go on points first (the level ends the moment its
        // targets are met): the swap that scores most, as on a score level.
        // The pace is that of the moves played for the targets; a ring not
        // yet on the board still has the whole board to fall.
        const double open = OpenWork(now) + 1.5 * 8 * std::max(0, now.rings - plan_.ringCount);
        if (lastOpen_ >= 0 && lastForTargets_) targetWork_ += lastOpen_ - open, ++targetMoves_;
        lastOpen_ = open;
        const double pace = targetMoves_ >= kPaceMoves ? targetWork_ / targetMoves_ : 0;
        lastForTargets_ = !(pace > 0 && now.moves > kSpareFactor * open / pace + kSpareMoves);
        if (!lastForTargets_) {
            std::vector<Action> best;
            ScoringCandidates(view, legalHere, 1, best);
            if (!best.empty()) {
                out = best[0];
                return true;
            }
        }
    }
    if (view.scoreToWin)
        moveWorth_ = std::max(4.0 * now.pointsPerFigure, used > 0 ? double(now.score - startScore_) / used : 0.0);
    else moveWorth_ = 2.0;
    // Trials are what the bot's time goes on: a level gets a budget of them,
    // shared out over the moves left, so the last moves get the most.
    if (budget_ < 0) budget_ = strength_ * kTrialsPerStrength;
    const long left = budget_ - (trials_ - holdTrials_);
    const int width = static_cast<int>(std::min<long>(strength_, now.moves > 0 ? left / now.moves : left));
    std::vector<Action> cands;
    SwapCandidates(view, legalHere, std::max(1, width), cands);
    const bool lines = !cands.empty();
    if (boosters_ && (left > 0 || !lines)) ToolCandidates(view, now, cands);
    if (cands.empty() || (cands.size() == 1 && lines)) {
        out = Action{};
        return Choose(b, legalHere, out.swap);
    }
    if (!lines) {
        // Against the tools, a swap that makes no line (it is swapped back).
        Action wasted;
        wasted.swap = legalHere[static_cast<size_t>(random_.Below(static_cast<int>(legalHere.size())))];
        cands.push_back(wasted);
    }
    std::vector<Outcome> results;
    Trials(cands, frame, results);
    size_t pick = 0;
    double best = kNone;
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i].played && results[i].acted && results[i].value > best) best = results[i].value, pick = i;
    out = cands[pick];
    holding_ = results[pick].won != 0;
    return true;
}

}  // namespace puzzle::bots

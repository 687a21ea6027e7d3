// The board controller's booster tools (the table in puzzle/booster_tools.h):
// bomb, randomize (a shuffle of the board), mover and delete. Counts live in
// the settings store; a tool with no charge left asks the advert glue for a
// rewarded advert instead.
#include <algorithm>
#include <string>
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "levels/monet_match.h"
#include "puzzle/booster_tools.h"
#include "puzzle/figure_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

using engine::Object;
using engine::Ref;
using engine::Vec3;

namespace {
// No player earns more charges than this; a stored count beyond it is damage.
constexpr int kMaxToolCount = 999999;
// Each tool operation's own row.
constexpr int kBomb = ToolNumber("bomb"), kRandom = ToolNumber("random"), kMover = ToolNumber("mover"),
              kDelite = ToolNumber("delite");
static_assert(kBomb >= 0 && kRandom >= 0 && kMover >= 0 && kDelite >= 0, "a tool operation without its row");
}  // namespace

int* MatchGM::ToolCount(int n) {
    const BoosterTool* tool = ToolRow(n);
    return tool ? &(this->*tool->count) : nullptr;
}

void MatchGM::LoadToolCounts() {
    auto& s = engine::Settings();
    for (const BoosterTool& tool : kBoosterTools) {
        int v = s.GetInt(tool.key);
        if (v < 0) {
            engine::LogWarningf("MatchGM: stored count {0} of \"{1}\" is negative, using 0", v, tool.key);
            v = 0;
        }
        if (v > kMaxToolCount) {
            engine::LogWarningf("MatchGM: stored count {0} of \"{1}\" is too large, using {2}", v, tool.key,
                                kMaxToolCount);
            v = kMaxToolCount;
        }
        this->*tool.count = v;
    }
}

bool MatchGM::ToolReady(int n) {
    if (!control) return false;
    int* count = ToolCount(n);
    if (*count <= 0) {
        ResurceForAds(n);
        // A watched advert's charge arrives later, through AddResurce.
        if (*count <= 0) return false;
    }
    return true;
}

void MatchGM::SpendTool(int n) {
    int* count = ToolCount(n);
    *count = std::max(0, *count - 1);
    engine::Settings().SetInt(kBoosterTools[n].key, *count);
    ResurceTextRewrite();
}

void MatchGM::ResurceForAds(int n) {
    if (!monetization) monetization = GetComponent<MonetMatch>();
    if (!monetization) {
        engine::LogWarning("MatchGM: no advert glue on the board controller");
        return;
    }
    monetization->nres = n;
    monetization->ShowRewardedVideo();
}

void MatchGM::AddResurce(int n) {
    int* count = ToolCount(n);
    if (!count) return;
    *count = std::clamp(*count, 0, kMaxToolCount - 1) + 1;
    ResurceTextRewrite();
    engine::Settings().SetInt(kBoosterTools[n].key, *count);
}

void MatchGM::ClickCreateBoomb() {
    engine::RemoveNone(figursList);
    // The bomb goes onto a figure on the board: every board-list entry but
    // the last (the only one when it is alone), never a figure still waiting
    // in a spawn slot: its slot would be filled again under the bomb and
    // push it up above the board, where nothing ever brings it down.
    std::vector<Ref<Object>> targets;
    size_t considered = figursList.size() > 1 ? figursList.size() - 1 : figursList.size();
    for (size_t i = 0; i < considered; ++i)
        if (!InSpawnSlot(figursList[i].get())) targets.push_back(figursList[i]);
    // With nothing on the board there is nothing to blast; keep the charge.
    if (control && targets.empty()) return;
    if (!ToolReady(kBomb)) return;
    Ref<Object> target =
        targets[static_cast<size_t>(engine::Random::RangeInclusive(0, static_cast<int>(targets.size()) - 1))];
    Vec3 at = target->position();
    engine::Quat rot = target->rotation();
    // The figure goes first, with all the effects of a removal. One that
    // survives it (a chained figure loses its chain, a special one stays)
    // keeps its cell, and no bomb is put on top of it.
    FigureM* f = target->GetComponent<FigureM>();
    if (f) f->RemoveFigura();
    // Like any new figure the bomb starts with one fall step; landing on
    // the figure below, it settles back into the cell. The removed figure
    // is destroyed only after this frame: its collider goes now, or the
    // bomb's landing would lift it on top of it and of the whole column
    // above, up past the spawn slot.
    if (!f || f->see) {
        if (auto* c = target->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
        CreateFigura(bombPref, at, rot, true, false);
    }
    SpendTool(kBomb);
}

void MatchGM::ClickRandomaze() {
    // Boxed and chained figures never travel, so they keep their places; each
    // other figure takes part once, however often the board list holds it.
    // The figures waiting in the spawn slots stay too: a slot left by its
    // figure gets a new one at once, and a figure arriving there would be
    // pushed above the board.
    std::vector<FigureM*> figures;
    for (auto& o : figursList) {
        if (!o || !Movable(o.get()) || InSpawnSlot(o.get())) continue;
        FigureM* f = o->GetComponent<FigureM>();
        if (std::find(figures.begin(), figures.end(), f) == figures.end()) figures.push_back(f);
    }
    // Only a board at rest is shuffled, as every tool waits for one: figures
    // still falling would be sent to places between the cells. Fewer than two
    // figures: nothing could move and the board would wait for the end of a
    // shuffle that never comes; keep the charge.
    if (!control || figures.size() < 2) return;
    if (!ToolReady(kRandom)) return;
    control = false;
    size_t n = figures.size();
    for (size_t j = 0; j < n / 2; ++j) {
        FigureM* a = figures[j];
        FigureM* b = figures[n - 1 - j];
        Vec3 pa = a->gameObject()->position(), pb = b->gameObject()->position();
        a->SetGoal(pb);
        b->SetGoal(pa);
        figuresMove.push_back(a);
        figuresMove.push_back(b);
        a->moveRight = true;
        b->moveRight = true;
    }
    act = 3;
    SpendTool(kRandom);
}

void MatchGM::ClickMover() {
    if (moverAct || !control) return;
    if (!ToolReady(kMover)) return;
    moverAct = true;
    SpendTool(kMover);
}

void MatchGM::ClickDelite() {
    if (deliteAct || !control) return;
    if (!ToolReady(kDelite)) return;
    deliteAct = true;
    SpendTool(kDelite);
}

}  // namespace puzzle

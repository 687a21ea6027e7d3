/*
 * Turns the chosen level's static parameters into a playable board and keeps the running counts
 * until the level ends. SetNextLevel fills the statics before the scene starts; Start makes sure
 * there is a level, and CreateLevel copies the limits into the instance and places the figures
 * through the match manager. Score, figure and ring changes then all pass through TestWin, while
 * Update alone decides a loss. Both outcomes meet in EndLevel, which stops play, stores the result
 * and shows it.
 */
#include "puzzle/global_m.h"
#include <fmt/format.h>
#include <array>
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resets.h"
#include "engine/core/settings.h"
#include "levels/catalogue.h"
#include "levels/figure_kinds.h"
#include "levels/leve_selectl_manager.h"
#include "puzzle/booster_tools.h"
#include "puzzle/match_gm.h"

namespace puzzle {

using engine::Object;
using engine::Vec3;

// Every World::Reset starts the level set-up afresh.
const engine::ResetHook resetGlobalStatics{[] { GlobalM::ResetStatics(); }};

// The statics are assigned in place, never rebuilt: movesStart and its neighbours are references
// into params and stay bound to the same fields.
void GlobalM::ResetStatics() {
    lvl = 0;
    levelNow = LevelM3();
    params = LevelParams();
}

void GlobalM::SetNextLevel(const LevelM3& level) {
    params = level;  // the arrays and lists shared, not copied
    lvl = level.levelGame;
    levelNow = level;
}

// The reference is looked up when first needed and kept, on this object first and then in the
// whole scene. The result can still be null, so callers test it.
MatchGM* GlobalM::Match() {
    if (!match) match = GetComponent<MatchGM>();
    if (!match) match = engine::FindObjectOfType<MatchGM>();
    return match.get();
}

void GlobalM::Start() {
    // With startStat set, the board comes from this object's own lists, which overwrite the static
    // ones, and the booster counts from its own start fields. Otherwise the statics left by
    // SetNextLevel are used.
    if (startStat) {
        creUpsStart = SharedList<int>(_creUpsStart);
        solidDownsStart = SharedList<int>(_solidDownsStart);
        startFigure = SharedList<V3Int>(_startFigure);
        startFigureChain = SharedList<V3Int>(_startFigureChain);
        if (MatchGM* m = Match())
            for (const BoosterTool& tool : kBoosterTools) m->*tool.count = this->*tool.start;
    } else {
        if (creUpsStart.none() && solidDownsStart.none()) {
            // The scene was opened without a chosen level: play the first one.
            engine::Log("GlobalM: no level chosen, playing level 1");
            LevelM3 first;
            if (!CatalogueLevel(1, first)) {
                // No catalogue: the screen says why, over a plain score level.
                std::string why;
                // CatalogueLevel can also fail with the catalogue present; the message is shown
                // only when the catalogue itself could not be had. Either way a plain level 1 is
                // built, so CreateLevel has something to work from.
                if (!ShippedCatalogue(&why)) {
                    engine::LogErrorf("GlobalM: no levels ({0})", why);
                    ShowCatalogueProblem(why, this, "ClickMenu");
                }
                first = LevelM3(1);
                first.DoFishkas({Fishka::Zoner}, {}, {}, {}, {});
            }
            SetNextLevel(first);
        }
        // Copies the chosen level's cells into the instance fields, so that these show what is
        // being played.
        _startFigure = startFigure.view();
        _startFigureChain = startFigureChain.view();
    }
    CreateLevel();
    // One move is added because DoMove takes it off again while writing the label: 25 becomes 26,
    // then 25.
    moves += 1;
    DoMove();
    AddScore(0);
    if (levelTxt) levelTxt->text = fmt::format("Level {0}", lvl);
    match = GetComponent<MatchGM>();
    kstars = LeveSelectlManager::StoredStars(lvl);
    kStarsAct();
    WinTextRewrite();
    ShowSoundIcon();
}

bool GlobalM::CellPosition(int x, int y, Vec3& out) const {
    if (x < 0 || y < 0 || y > 7 || x >= static_cast<int>(solidDowns.size()) || !solidDowns[static_cast<size_t>(x)])
        return false;
    // Row 0 is the top and row 7 the bottom, measured up from the column's floor anchor: y = 7
    // lies one step of offectYUp above it, y = 0 eight steps.
    out = solidDowns[static_cast<size_t>(x)]->position() + Vec3{0, 1, 0} * (offectYUp * static_cast<float>(8 - y));
    return true;
}

void GlobalM::CreateLevel() {
    MatchGM* m = Match();
    moves = movesStart;
    scoreToWin = scoreToWinStart;
    winScore = winScoreStart;
    // A copy: the duplicate-cell corrections below must not reach the level record.
    needFigure = needFigureStart.Clone();
    // A need below 1 counts as met in TestWin, so a list of -1 asks for no figures.
    if (needFigure.none()) needFigure = SharedList<int>::Filled(kTargetKinds, -1);
    rings = ringsStart;
    if (m) {
        m->ringGen = ringsStart > 0;
        m->ringoff = engine::Random::RangeInclusive(9, 31);
    }

    // The anchors must move before any figure is placed, as CellPosition reads solidDowns.
    // Translate is relative, so a second run would shift them again. With offectYUp 1 and a start
    // value of 2, a column's floor rises by 2.
    for (size_t i = 0; i < creUps.size() && i < creUpsStart.size(); ++i)
        if (creUps[i]) creUps[i]->Translate(Vec3{0, -1, 0} * (offectY * static_cast<float>(creUpsStart[i])));
    for (size_t i = 0; i < solidDowns.size() && i < solidDownsStart.size(); ++i)
        if (solidDowns[i])
            solidDowns[i]->Translate(Vec3{0, 1, 0} * (offectYUp * static_cast<float>(solidDownsStart[i])));

    using Cells = std::array<std::array<bool, 8>, 8>;
    Cells occupied{};
    // A kind counted by what is removed over it or beside it (grid cells,
    // boxes) may share a cell with a figure, but not with another of its kind.
    std::array<Cells, kKindCount> placed{};
    // The kind number comes from level data, so its range is checked before KindOf is asked.
    auto sharesCell = [](int k) {
        return k >= 0 && k < kKindCount && (KindOf(k).credit == Credit::Under || KindOf(k).credit == Credit::Beside);
    };
    // Only a kind that lies under the figures goes chained onto a taken cell.
    auto liesUnder = [](int k) { return k >= 0 && k < kKindCount && KindOf(k).credit == Credit::Under; };
    const engine::Quat rot = engine::Quat::LookRotation(gameObject()->forward());
    auto create = [&](const V3Int& e, bool chained) {
        Vec3 pos;
        if (!CellPosition(e.x, e.y, pos)) return;
        if (e.z < 0 || e.z >= static_cast<int>(startFigurePref.size())) return;
        if (m) m->CreateFigura(startFigurePref[static_cast<size_t>(e.z)], pos, rot, false, chained);
    };
    auto onBoard = [](const V3Int& e) { return e.x >= 0 && e.x < 8 && e.y >= 0 && e.y < 8; };

    // A grid cell or a box that is not placed is not asked for either: a
    // level never waits for a target that is not on its board.
    auto unplaced = [&](const V3Int& e) {
        // Only a positive need is lowered: 3 wanted with one cell off the board leaves 2, while 0
        // and -1 stay as they are.
        if (sharesCell(e.z) && needFigure.size() > static_cast<size_t>(e.z) && needFigure[static_cast<size_t>(e.z)] > 0)
            needFigure[static_cast<size_t>(e.z)] -= 1;
    };
    int skipped = 0;
    for (const V3Int& e : startFigure) {
        if (!onBoard(e)) {
            ++skipped;
            unplaced(e);
            continue;
        }
        bool& occ = occupied[static_cast<size_t>(e.x)][static_cast<size_t>(e.y)];
        // The first entry keeps the cell and a later ordinary figure is dropped. List order
        // matters: a sharing kind also marks the cell taken, so a figure meant to share it has to
        // be listed first.
        if (occ && !sharesCell(e.z)) continue;
        occ = true;
        if (sharesCell(e.z)) {
            const auto k = static_cast<size_t>(e.z);
            bool& here = placed[k][static_cast<size_t>(e.x)][static_cast<size_t>(e.y)];
            // Two entries of one sharing kind on one cell give a single object, so a need of 2
            // drops to 1 and can still be reached.
            if (here) {
                if (needFigure.size() > k) needFigure[k] -= 1;
                continue;
            }
            here = true;
        }
        create(e, false);
    }
    // Runs after the plain list on the same occupied table, so a plain figure wins a cell that
    // both lists name.
    for (const V3Int& e : startFigureChain) {
        if (!onBoard(e)) {
            ++skipped;
            unplaced(e);
            continue;
        }
        bool& occ = occupied[static_cast<size_t>(e.x)][static_cast<size_t>(e.y)];
        if (occ && !liesUnder(e.z)) {
            unplaced(e);  // a chained box on a cell already taken
            continue;
        }
        occ = true;
        create(e, true);
    }
    if (skipped > 0) engine::LogWarningf("GlobalM: {0} start figures outside the board skipped", skipped);

    if (!startFigurePref.empty()) {
        // Capped by the number of templates, so that a short template list is not read past its
        // end.
        int kinds = std::min(kColourKinds, static_cast<int>(startFigurePref.size()));
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                if (occupied[static_cast<size_t>(x)][static_cast<size_t>(y)]) continue;
                Vec3 pos;
                if (!CellPosition(x, y, pos)) continue;
                int k = engine::Random::Range(0, kinds);
                if (m) m->CreateFigura(startFigurePref[static_cast<size_t>(k)], pos, rot, false, false);
            }
    }

    if (m) m->ResurceTextRewrite();
    if (movesTxt) movesTxt->text = std::to_string(moves);
    if (levelTxt) levelTxt->text = fmt::format("level {0}", lvl);
    if (m) m->TestAllM3(true);
}

// Reaching zero moves does not end the level here; Update decides that.
void GlobalM::DoMove() {
    moves -= 1;
    if (movesTxt) movesTxt->text = std::to_string(moves);
}

void GlobalM::AddScore(int add) {
    score += add;
    if (scoreTxt) scoreTxt->text = "Score: " + std::to_string(score);
    // For example, with winScore 4000, k1 0.5 and k2 0.75, a score of 3000 gives r = 0.75 and two
    // stars. The tests are nested, so k1 <= k2 <= 1 must hold for the stars to come in order.
    float r = static_cast<float>(score) / static_cast<float>(winScore);
    // Zero score over a zero winScore is NaN, which is not equal to itself; the bar is then empty,
    // and the star tests below fail too.
    if (scoreBar) scoreBar->fillAmount = r == r ? engine::Clamp01(r) : 0.0f;
    if (r >= k1) {
        if (start1) start1->SetActive(true);
        kstars = 1;
        if (r >= k2) {
            if (start2) start2->SetActive(true);
            kstars = 2;
            if (r >= 1.0f) {
                if (start3) start3->SetActive(true);
                kstars = 3;
            }
        }
    }
    TestWin();
}

bool GlobalM::TestWin() {
    bool won;
    if (scoreToWin) {
        won = score >= winScore;
    } else {
        won = rings <= 0;
        // Kinds beyond the end of nowFigure count as none collected. The loop stops at the first
        // kind still short, such as 4 of 5.
        for (int i = 0; i < needFigure.count() && won; ++i) {
            int need = needFigure[static_cast<size_t>(i)];
            int now = i < static_cast<int>(nowFigure.size()) ? nowFigure[static_cast<size_t>(i)] : 0;
            if (!(need < 1 || now >= need)) won = false;
        }
    }
    if (won) Win();
    WinTextRewrite();
    return won;
}

void GlobalM::WinTextRewrite() {
    if (!targetTxt) return;
    if (scoreToWin) {
        targetTxt->text = std::to_string(winScore);
        return;
    }
    // The text hangs on these numbers alone: while they and the label stand
    // as last written, writing it again would change nothing.
    targetKey_.clear();
    for (int i = 0; i < needFigure.count(); ++i) {
        int need = needFigure[static_cast<size_t>(i)];
        int now = i < static_cast<int>(nowFigure.size()) ? nowFigure[static_cast<size_t>(i)] : 0;
        // What is still wanted: need 5 with 3 collected gives 2. Met and unasked kinds give 0 but
        // keep their place, because the index is the icon number.
        targetKey_.push_back(need >= 1 && need - now >= 1 ? need - now : 0);
    }
    targetKey_.push_back(rings >= 1 ? rings : 0);
    // The label's own text is compared as well, so a change made to it elsewhere is written over.
    if (targetKey_ == targetShown_ && targetTxt->text == targetText_) return;
    // " <sprite=K>N " for each kind K still wanted, then " <sprite=R>N" for
    // the rings, R the ring's kind: a kind's icon is its number.
    std::string t;
    for (size_t i = 0; i + 1 < targetKey_.size(); ++i) {
        if (targetKey_[i] < 1) continue;
        t += fmt::format(" <sprite={0}>{1} ", i, targetKey_[i]);
    }
    if (targetKey_.back() >= 1) t += fmt::format(" <sprite={0}>{1}", KindNumber(FigureKind::Ring), targetKey_.back());
    targetTxt->text = t;
    targetText_ = std::move(t);
    // Swapping keeps both buffers' storage for the next comparison.
    targetShown_.swap(targetKey_);
}

void GlobalM::AddFigure(int n) {
    if (n >= 0 && n < static_cast<int>(nowFigure.size())) nowFigure[static_cast<size_t>(n)] += 1;
    TestWin();
}

void GlobalM::RingMinus() {
    // The count may pass below zero; TestWin takes that as done and the label shows no rings.
    rings -= 1;
    if (MatchGM* m = Match()) {
        m->ringGen = rings >= 0;
        m->ringoff = engine::Random::RangeInclusive(9, 31);
    }
    TestWin();
}

void GlobalM::Update() {
    MatchGM* m = Match();
    // A loss waits until the match manager has control set. The win test comes first, so a last
    // move that reaches the target wins.
    if (m && m->control && moves <= 0)
        if (!TestWin()) Lose();
}

void GlobalM::kStarsAct() {
    auto show = [](std::vector<engine::Ref<Object>>& v) {
        for (auto& o : v)
            if (o) o->SetActive(true);
    };
    if (kstars >= 1) show(start1End);
    if (kstars >= 2) show(start2End);
    if (kstars >= 3) show(start3End);
}

void GlobalM::EndLevel(bool won) {
    // A level ends one way: once lost it is not won afterwards, nor lost
    // once won. Ending again the same way repeats the same effects.
    if (ended_ != 0 && (ended_ > 0) != won) return;
    ended_ = won ? 1 : -1;
    if (backGO) backGO->SetActive(true);
    if (won) {
        if (winGO) winGO->SetActive(true);
    } else {
        if (loseGO) loseGO->SetActive(true);
    }
    pause = true;
    kStarsAct();
    // Saved before the record is read below, so the label sees whatever this call stored.
    LeveSelectlManager::SaveLevel(lvl, won, kstars, score);
    if (hiscoreTxt)
        hiscoreTxt->text =
            fmt::format("<color=yellow>Score:</color> {0} \n", score) +
            fmt::format("<color=yellow>Record:</color> {0}", engine::Settings().GetInt(fmt::format("Score{0}", lvl)));
    // The list is static and would otherwise carry its entries into the next level.
    MatchGM::figuresMove.clear();
}

void GlobalM::Win() { EndLevel(true); }
void GlobalM::Lose() { EndLevel(false); }

void GlobalM::Visit(engine::Inspector& v) {
    FIELD(moves);
    FIELD(score);
    FIELD(scoreToWin);
    FIELD(winScore);
    FIELD(needFigure);
    FIELD(nowFigure);
    FIELD(rings);
    FIELD(scoreTxt);
    FIELD(movesTxt);
    FIELD(targetTxt);
    FIELD(levelTxt);
    FIELD(hiscoreTxt);
    FIELD(scoreBar);
    FIELD(soundButt);
    FIELD(soundOn);
    FIELD(soundOff);
    FIELD(start1);
    FIELD(start2);
    FIELD(start3);
    FIELD(start1End);
    FIELD(start2End);
    FIELD(start3End);
    FIELD(k1);
    FIELD(k2);
    FIELD(backGO);
    FIELD(loseGO);
    FIELD(winGO);
    FIELD(pauseGO);
    FIELD(monetGO);
    FIELD(pause);
    FIELD(kstars);
    FIELD(chainPref);
    FIELD(match);
    FIELD(startStat);
    FIELD(offectY);
    FIELD(offectYUp);
    FIELD(creUps);
    FIELD(solidDowns);
    FIELD(startFigurePref);
    FIELD(_creUpsStart);
    FIELD(_solidDownsStart);
    FIELD(_startFigure);
    FIELD(_startFigureChain);
    // Goes through the same table as Start, so a new booster row is covered in both places.
    for (const BoosterTool& tool : kBoosterTools) v.Field(tool.startName, this->*tool.start);
    OP(PauseOpen);
    OP(MonetizationOpen);
    OP(CloseAllWindows);
    OP(ClickReplay);
    OP(ClickNextLevel);
    // Start also passes this name as a string, so a rename must change both.
    OP(ClickMenu);
    OP(SoundOffOn);
    OP(Win);
    OP(Lose);
}

}  // namespace puzzle

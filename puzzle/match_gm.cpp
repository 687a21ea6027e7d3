#include "puzzle/match_gm.h"
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/checked_caches.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/resets.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "levels/monet_match.h"
#include "levels/remove_repeats.h"
#include "puzzle/booster_tools.h"
#include "puzzle/fig_gen.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"

namespace puzzle {

using engine::Object;
using engine::Ref;
using engine::Vec3;

std::vector<Ref<FigureM>> MatchGM::figuresMove;
int MatchGM::act = 0;

// Every World::Reset empties the moving figures.
const engine::ResetHook resetMatchStatics{[] { MatchGM::ResetStatics(); }};

void MatchGM::ResetStatics() {
    figuresMove.clear();
    act = 0;
}

namespace {
bool Moving(const Ref<FigureM>& f) { return f && (f->moveDown || f->moveRight); }
}  // namespace

void MatchGM::Start() {
    ringoff = engine::Random::RangeInclusive(9, 31);
    global = GetComponent<GlobalM>();
    monetization = GetComponent<MonetMatch>();
    LoadToolCounts();
    ResurceTextRewrite();
}

void MatchGM::Update() {
    _figuresMove = figuresMove;
    _act = act;
    engine::Vec2 pointer = engine::Input::mousePosition();
    pointerDelta_ = pointer - lastPointer_;
    lastPointer_ = pointer;
    if (engine::Time::time() < 0.1f) return;

    RemoveRepeats(figuresMove);
    const bool moved = BoardMoved();

    if (act == 2) {
        engine::RemoveNone(figuresMoveBack);
        if (figuresMoveBack.size() >= 2 && !figuresMoveBack[0]->strong && !figuresMoveBack[1]->strong) {
            FigureM* a = figuresMoveBack[0].get();
            FigureM* b = figuresMoveBack[1].get();
            Vec3 pa = a->gameObject()->position(), pb = b->gameObject()->position();
            a->SetGoal(pb);
            b->SetGoal(pa);
            a->moveRight = true;
            b->moveRight = true;
            for (auto& f : figuresMoveBack) figuresMove.push_back(f);
        }
        figuresMoveBack.clear();
        act = 1;
    }

    if (control) {
        if (!figuresMove.empty() && figuresMoveBack.empty()) control = false;
        if (!(global && global->pause)) {
            if (TouchPath()) return;
            if (PointerPath()) return;
        }
        stillFrames_ = 0;
    } else if (!figuresMove.empty() || restDue_) {
        stillFrames_ = 0;
        std::erase_if(figuresMove, [](const Ref<FigureM>& f) { return !Moving(f); });
        // Everything in the moving list has landed. The board is at rest once
        // the figures riding down on them have stopped as well and every spawn
        // slot the cascade emptied has its new figure (which may fall further
        // or complete a line).
        restDue_ = figuresMove.empty();
        if (restDue_ && AtRest(moved)) CameToRest();
    } else if (StandsStill(moved)) {
        // Lines were removed but nothing fell into their place (boxes or
        // chained figures above them, or nothing at all): without this the
        // board would wait for a landing that never comes. Two still frames
        // give the figures above a gap their chance to start falling.
        if (++stillFrames_ >= 2) {
            stillFrames_ = 0;
            CameToRest();
        }
    } else {
        stillFrames_ = 0;
    }

    if (figuresMove.empty() && act == 1) act = 0;

    // The space key runs the match test by hand (a desktop aid), on a board at
    // rest only: run while figures travel or fall, it took the phase from
    // under them and stranded them between the cells and above the board.
    static const std::string kSpace = "space";
    if (engine::Input::GetKeyUp(kSpace) && control && figuresMove.empty()) {
        TestAllM3(true);
        act = 0;
    }
}

void MatchGM::CameToRest() {
    restDue_ = false;
    TestAllM3(true);
    selectFigura = nullptr;
    engine::RemoveNone(figuresMoveBack);
    if (figuresMoveBack.size() >= 2) {
        if (moverAct) {
            act = 0;
            figuresMoveBack.clear();
            moverAct = false;
        } else {
            act = 2;
        }
    } else {
        act = 0;
    }
}

bool MatchGM::BoardMoved() {
    const size_t n = figursList.size();
    bool moved = lastPositions_.size() != n;
    if (moved) lastPositions_.resize(n);
    // Plain pointers into both lists: nothing the loop writes can move them.
    const Ref<Object>* list = figursList.data();
    Seen* last = lastPositions_.data();
    for (size_t i = 0; i < n; ++i) {
        const Object* o = list[i].get();
        Seen& s = last[i];
        // Every transform change gives the object a new version: while its
        // version stands still, so does the object.
        const uint64_t v = o ? o->transformVersion() : 0;
        if (s.object == o && v != 0 && s.version == v) [[likely]] {
            if (engine::CheckedCaches::On()) [[unlikely]]
                if (!(o->position() == s.position))
                    engine::CheckedCaches::Stale("board positions",
                                                 fmt::format("{0} moved with its transform version unchanged", o->name));
            continue;
        }
        const Vec3 p = o ? o->position() : Vec3{};
        if (s.object != o || !(s.position == p)) {
            moved = true;
            s.object = o;
            s.position = p;
        }
        s.version = v;
    }
    return moved;
}

bool MatchGM::AtRest(bool moved) const {
    if (moved || SpawnWaiting()) return false;
    for (const auto& o : figursList) {
        if (!o) continue;
        if (FigureM* f = o->GetComponent<FigureM>(); f && (f->moveDown || f->moveRight)) return false;
    }
    return true;
}

bool MatchGM::StandsStill(bool moved) const { return act == 0 && figuresMoveBack.empty() && AtRest(moved); }

bool MatchGM::SpawnWaiting() const {
    if (!global) return false;
    for (const auto& o : global->creUps)
        if (FigGen* gen = o ? o->GetComponent<FigGen>() : nullptr; gen && gen->Waiting()) return true;
    return false;
}

bool MatchGM::InSpawnSlot(const Object* o) const {
    if (!global || !o) return false;
    for (const auto& s : global->creUps)
        if (FigGen* gen = s ? s->GetComponent<FigGen>() : nullptr; gen && gen->Held() == o) return true;
    return false;
}

void MatchGM::DoMove(Object* fg, bool tst) {
    if (!fg || !selectFigura) return;
    FigureM* a = selectFigura->GetComponent<FigureM>();
    FigureM* b = fg->GetComponent<FigureM>();
    if (!a || !b) return;
    if (a->almaze != b->almaze) {
        if (a->almaze) DoAlmaze(a, b);
        else DoAlmaze(b, a);
        return;
    }
    a->SetGoal(fg->position());
    b->SetGoal(selectFigura->position());
    a->moveRight = true;
    b->moveRight = true;
    figuresMove.push_back(a);
    figuresMove.push_back(b);
    if (tst) {
        figuresMoveBack.push_back(a);
        figuresMoveBack.push_back(b);
    }
    act = 1;
    control = false;
    if (global) global->DoMove();
}

void MatchGM::DoAlmaze(FigureM* almazeFig, FigureM* delFig) {
    almazeFig->RemoveFigura();
    int k = delFig->tipe;
    delFig->RemoveFigura();
    std::vector<Ref<Object>> list = figursList;
    for (auto& o : list) {
        if (!o) continue;
        FigureM* f = o->GetComponent<FigureM>();
        if (f && f->tipe == k) f->RemoveFigura();
    }
    control = false;
    act = 0;
}

void MatchGM::TestAllM3(bool change) {
    std::vector<Ref<Object>> result, line;
    // The list holds a new figure twice, one entry after the other. Nothing
    // changes between two line checks of this loop, so the second check of a
    // figure would find just what the first found (and change nothing).
    const FigureM* checked = nullptr;
    for (size_t i = 0; i < figursList.size();) {
        if (!figursList[i]) {
            figursList.erase(figursList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        FigureM* f = figursList[i]->GetComponent<FigureM>();
        if (f) {
            if (f != checked) f->CheckLines(line);
            if (line.size() >= 3) result.insert(result.end(), line.begin(), line.end());
        }
        checked = f;
        ++i;
    }

    if (change) control = result.empty();

    // A figure stands in the result once for every line end that reports it.
    // One that survives its removal (a chain breaks, or it is promoted) has
    // `see` clear again; it is credited and removed once per match test.
    std::vector<Object*> done;
    for (auto& o : result) {
        if (!o) continue;
        FigureM* f = o->GetComponent<FigureM>();
        if (!f || f->see) continue;
        if (std::find(done.begin(), done.end(), o.get()) != done.end()) continue;
        done.push_back(o.get());
        if (global) global->AddFigure(f->tipe);
        f->RemoveFigura();
    }

    if (control) {
        std::erase_if(figuresMove, [](const Ref<FigureM>& f) { return !Moving(f); });
        act = 0;
        if (moveAudio) engine::Instantiate(moveAudio, gameObject()->position(), gameObject()->rotation());
        return;
    }

    for (auto& f : figuresMoveBack)
        if (f) {
            f->goalMove = f->gameObject()->position();
            f->moveRight = false;
        }
    for (auto& f : figuresMove)
        if (f) {
            f->goalMove = f->gameObject()->position();
            f->moveRight = false;
        }
}

engine::TemplateRef MatchGM::GetFiguraPref() {
    if (figursPref.empty()) return nullptr;
    return figursPref[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(figursPref.size())))];
}

Object* MatchGM::CreateFigura(Vec3 pos, engine::Quat rot) {
    engine::TemplateRef t;
    if (ringGen && ringoff <= 0) {
        t = ringPref;
        ringGen = false;
    } else {
        --ringoff;
        t = GetFiguraPref();
    }
    return CreateFigura(t, pos, rot, true, false);
}

Object* MatchGM::CreateFigura(const engine::TemplateRef& fg, Vec3 pos, engine::Quat rot, bool add, bool chain) {
    Object* clone = engine::Instantiate(fg, pos, rot);
    if (!clone) return nullptr;
    if (add) figursList.push_back(clone);
    FigureM* f = clone->GetComponent<FigureM>();
    if (!f) return clone;
    if (chain) f->SetChain();
    f->moveDown = true;
    f->SetGoalDown();
    figursList.push_back(clone);
    figuresMove.push_back(f);
    return clone;
}

void MatchGM::AddFigura(Object* fg) { figursList.push_back(fg); }

void MatchGM::RemoveFigura(Object* fg) {
    for (auto it = figursList.begin(); it != figursList.end(); ++it)
        if (it->get() == fg) {
            figursList.erase(it);
            return;
        }
}

void MatchGM::ScoreFig(Object* fig, float kof) {
    int n = static_cast<int>(std::ceil(kof));
    if (n == 0 || !fig) return;
    engine::Vec2 r = engine::Random::InsideUnitCircle();
    CreTxt(fig->position() + Vec3{r.x * 0.35f, r.y * 0.35f, 0}, static_cast<float>(n));
    if (global) global->AddScore(n);
}

void MatchGM::CreTxt(Vec3 pos, float add) {
    Object* pop = engine::Instantiate(tmpPref, pos, gameObject()->rotation());
    if (!pop) return;
    Object* child = pop->GetChild(0);
    auto* label = child ? child->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) return;
    label->text = fmt::format("{}", add);
    label->fontSize = 10 * curveTxtSize.Evaluate(add / 10);
}

void MatchGM::RingMinus() {
    if (global) global->RingMinus();
}

void MatchGM::ResurceTextRewrite() {
    for (const BoosterTool& tool : kBoosterTools)
        if (const auto& badge = this->*tool.badge) badge->text = std::to_string(this->*tool.count);
}

void MatchGM::Visit(engine::Inspector& v) {
    FIELD(figursPref);
    FIELD(figursList);
    FIELD(ringGen);
    FIELD(ringPref);
    FIELD(ringoff);
    FIELD(eye);
    FIELD(ll);
    FIELD(control);
    FIELD(selectFigura);
    FIELD(tmpPref);
    FIELD(moveAudio);
    FIELD(curveTxtSize);
    FIELD(vertPref);
    FIELD(horPref);
    FIELD(superPref);
    FIELD(monetization);
    FIELD(_figuresMove);
    FIELD(_act);
    FIELD(figuresMoveBack);
    FIELD(global);
    for (const BoosterTool& tool : kBoosterTools) v.Field(tool.countName, this->*tool.count);
    for (const BoosterTool& tool : kBoosterTools) v.Field(tool.badgeName, this->*tool.badge);
    FIELD(bombPref);
    OP(ResurceTextRewrite);
    for (const BoosterTool& tool : kBoosterTools) v.Op(tool.op, [this, click = tool.click] { (this->*click)(); });
}

}  // namespace puzzle

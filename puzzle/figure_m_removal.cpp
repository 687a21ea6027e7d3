// Removing a figure: effect, promotion, grid cell, boxes, chain, blast, score.
#include "engine/core/log.h"
#include "levels/figure_kinds.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

using engine::Object;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// One call need not end the figure: it may promote it or only break its chain, and step 8 then
// returns early. The effect, the grid cell and the neighbouring boxes are dealt with before that
// point, so they happen for a surviving figure too.
void FigureM::RemoveFigura() {
    // 1. A figure that has fired its blast ignores every later request; so
    // does one already removed this frame (it still answers probes until the
    // frame ends, but its cell, its boxes and its ring count only once).
    if (boom || removed_) return;

    // 2.
    see = true;
    Object* self = gameObject();
    if (desPref) engine::Instantiate(desPref, self->position(), self->rotation());
    MatchGM* m = Match();

    // 3. Promotion to a special figure.
    if (!notSpecial && !strong) {
        if (vert4) {
            std::vector<Ref<Object>> list = vertList;
            // The other figures of the line lose their mark, so one line does not promote several
            // of them.
            for (auto& o : list)
                if (o && o.get() != self)
                    if (auto* f = o->GetComponent<FigureM>()) {
                        f->vert4 = false;
                        f->vertList.clear();
                    }
            superVert = true;
        }
        if (hor4) {
            std::vector<Ref<Object>> list = horList;
            for (auto& o : list)
                if (o && o.get() != self)
                    if (auto* f = o->GetComponent<FigureM>()) {
                        f->hor4 = false;
                        f->horList.clear();
                    }
            superHor = true;
        }
        if ((superVert && superHor) || vertList.size() > 4 || horList.size() >= 5) {
            if (!superGO && m) superGO = AddOverlay(m->superPref);
            superVert = superHor = true;
            // strong carries the figure through this removal at step 8 and lapses once it rests.
            // notSpecial stays set and bars a second promotion, so a later removal goes on to the
            // blast.
            strong = notSpecial = true;
            see = false;
        } else if (superVert) {
            if (!vertGO && m) vertGO = AddOverlay(m->vertPref);
            strong = notSpecial = true;
            see = false;
        } else if (superHor) {
            if (!horGO && m) horGO = AddOverlay(m->horPref);
            strong = notSpecial = true;
            see = false;
        }
    }

    // 4.
    vertList.clear();
    horList.clear();

    // 5. The grid cell under the figure.
    Vec3 p = self->position();
    // A chained figure leaves its grid cell alone: this call takes off the chain, and the next one
    // can clear the cell.
    engine::Collider2D* cell = engine::Physics2D::OverlapBox(p.xy(), {0.1f, 0.1f}, 0, ll2, self);
    GlobalM* g = Global();
    bool skipBoxes = false;
    if (cell && box) {
        skipBoxes = true;  // a box leaves the grid cell under it and breaks no boxes
    } else if (cell && !chain && cell->gameObject()->tag == "Grid") {
        if (g) {
            constexpr auto grid = static_cast<size_t>(KindNumber(FigureKind::Grid));
            g->AddFigure(static_cast<int>(grid));
            if (m) m->ScoreFig(self, kof * 4);
            engine::LogDebugf("{0}", g->nowFigure.size() > grid ? g->nowFigure[grid] : 0);
        } else if (m) {
            m->ScoreFig(self, kof * 4);
        }
        PlaySound(fonPlay);
        engine::Destroy(cell->gameObject());
    }

    // 6. Boxes beside the figure.
    if (!skipBoxes && !box && !almaze) {
        // Boxes do not come this far, so a breaking box does not set off the boxes next to it.
        DelBox({0, 1});
        DelBox({0, -1});
        DelBox({1, 0});
        DelBox({-1, 0});
    }

    // 7. The chain breaks instead of the figure.
    bool broken = false;
    if (chainGO) {
        chain = false;
        if (m) m->ScoreFig(self, kof * 2);
        PlaySound(chainPlay);
        engine::Destroy(chainGO.get());
        broken = true;
    }

    // 8. Survival.
    if (strong || chain || broken) {
        see = false;
        // With the goal at its own place and both movement flags clear, the survivor starts no
        // leftover travel and gets a normal fall check in Update.
        goalMove = self->position();
        moveDown = false;
        moveRight = false;
        return;
    }

    // 9. Line blast of a special figure.
    std::vector<Ref<FigureM>> hits;
    // The blast runs across the line that made it: superVert, which comes from a column, clears
    // along the row, and superHor clears along the column.
    if (superVert) {
        BlastWalk({checkOffLine.x, 0}, hits);
        BlastWalk({-checkOffLine.x, 0}, hits);
    }
    if (superHor) {
        BlastWalk({0, checkOffLine.y}, hits);
        BlastWalk({0, -checkOffLine.y}, hits);
    }

    // 10.
    if (!hits.empty()) {
        PlaySound(boomPlay);
        // Set before the loop, because a special figure that is hit may blast back at this one.
        // Its request then returns at the top, which ends the recursion.
        boom = true;
        // From kof 1, this figure and an ordinary one it hits both score with 2. A special figure
        // it hits starts at 2 and doubles to 4 if its own blast hits something.
        kof *= 2;
        for (auto& h : hits) {
            if (!h || h->boom) continue;
            h->kof *= 2;
            Object* ho = h->gameObject();
            h->RemoveFigura();
            if (m) m->RemoveFigura(ho);
        }
    }

    // 11.
    removed_ = true;
    if (m) {
        m->ScoreFig(self, kof);
        m->RemoveFigura(self);
        if (ring) m->RingMinus();
    }
    engine::Destroy(self);
}

// The box is counted under its tipe before it is removed. `hit` can still be handed to the board
// afterwards, as a removed object lasts until the frame ends.
void FigureM::DelBox(Vec2 offset) {
    Object* hit = OffCollCheckRet(offset, ll3, false);
    if (!hit) return;
    FigureM* f = hit->GetComponent<FigureM>();
    if (!f || !f->box) return;
    if (GlobalM* g = Global()) g->AddFigure(f->tipe);
    f->RemoveFigura();
    if (MatchGM* m = Match()) m->RemoveFigura(hit);
}

// Unlike the line check, this passes over figures of every tipe and stops at the first step with
// no figure on either mask. Each step adds at most one figure, and one found on ll goes before one
// on ll3.
void FigureM::BlastWalk(Vec2 step, std::vector<Ref<FigureM>>& hits) {
    Vec2 p = step;
    for (int n = 0; n < kMaxWalkSteps; ++n) {
        Object* a = OffCollCheckRet(p, ll, false);
        Object* b = OffCollCheckRet(p, ll3, false);
        if (!a && !b) break;
        Object* take = a ? a : b;
        if (auto* f = take->GetComponent<FigureM>()) hits.push_back(f);
        p = p + step;
    }
}

}  // namespace puzzle

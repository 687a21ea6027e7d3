// The line check: walks from the figure along one axis over like figures.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/core/checked_caches.h"
#include "engine/core/world.h"
#include "puzzle/figure_m.h"

namespace puzzle {

using engine::Object;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// Raw pointers while the walks run: nothing is destroyed during them.
void FigureM::Walk(Vec2 step, std::vector<Object*>& result, LineWalk& walk) {
    // The first probe is one step out and the caller adds the figure itself. With a step of 1.2
    // and kOffCollDist 1, the probes lie at 1.2, 2.4, 3.6 and so on.
    Vec2 p = step;
    for (int n = 0; n < kMaxWalkSteps; ++n) {
        Object* o = OffCollCheckRet(p, ll, true);
        // Only the first 4 probes are stored, but count goes on, so a larger count shows that the
        // record is incomplete.
        if (walk.count < walk.found.size()) walk.found[walk.count] = o;
        ++walk.count;
        FigureM* f = o ? o->GetComponent<FigureM>() : nullptr;
        if (!f || f->tipe != tipe) break;
        result.push_back(f->gameObject());
        p = p + step;
    }
    // Both walks of an axis share result, and this clears all of it. The middle figure of three
    // loses its right neighbour here before the left walk starts, then loses the left one too, and
    // so reports no line; a figure at the end finds the other two.
    if (result.size() <= 1) result.clear();
}

void FigureM::Work(Vec2 step, std::vector<Object*>& result, LineWalk& walk) {
    Walk(step, result, walk);
    if (result.empty()) return;
    // The figure itself is not in result, so more than 3 means at least four others. Once the
    // first walk has set hor4, the opposite walk does not append the same figures a second time.
    if (step.x != 0 && !superHor && !hor4 && result.size() > 3) {
        hor4 = true;
        horList.insert(horList.end(), result.begin(), result.end());
    }
    if (step.y != 0 && !superVert && !vert4 && result.size() > 3) {
        vert4 = true;
        vertList.insert(vertList.end(), result.begin(), result.end());
    }
}

bool FigureM::LineSetupAsBefore() const {
    const LineMemo& m = lines_;
    return m.valid && Setup() == m.setup && tipe == m.tipe && checkOffLine == m.checkOffLine &&
           engine::World::Get().hierarchyVersion() == m.hierarchy;
}

bool FigureM::AxisAsBefore(size_t first, const engine::Physics2D::AreaWatch& w, uint64_t& seen) {
    // Nothing where the walks probed has changed: each probe would find the
    // object it found. What those objects are (a figure, and of which kind)
    // is asked again, as the walk asks it.
    if (engine::Physics2D::AreaChanged(w, seen)) return false;
    for (size_t k = first; k < first + 2; ++k) {
        const LineWalk& walk = lines_.walks[k];
        for (uint32_t i = 0; i < walk.count; ++i) {
            Object* o = walk.found[i];
            FigureM* f = o ? o->GetComponent<FigureM>() : nullptr;
            const bool goesOn = f && f->tipe == tipe;
            // A walk goes on past each like figure and stops at the first thing that is not one.
            // With count 2, the first object must still be a like figure and the second must not.
            // The index stays within found because CheckLines keeps no walk of more than 4 probes.
            if (goesOn != (i + 1 < walk.count)) return false;
        }
    }
    return true;
}

void FigureM::KeepLines(bool rowWalked, bool columnWalked) {
    LineMemo& m = lines_;
    // The memo stays invalid until every part is written, so returning early for a position that
    // is not finite leaves nothing to reuse.
    m.valid = false;
    const Vec3 p = gameObject()->position();
    const bool placed = std::isfinite(p.x) && std::isfinite(p.y);
    if (rowWalked || !placed) engine::Physics2D::Unwatch(m.row);
    if (columnWalked || !placed) engine::Physics2D::Unwatch(m.column);
    if (!placed) return;
    // The boxes every probe of the walks covered, along each axis.
    auto span = [&](const LineWalk& a, const LineWalk& b, Vec2 step) {
        // count times the step reaches the farthest probe. At x 0 with steps of 1.2, 2 probes to
        // the right and 1 to the left span -1.2 to 2.4, and half a probe box is added at each end.
        const float fa = static_cast<float>(a.count) * kOffCollDist, fb = static_cast<float>(b.count) * kOffCollDist;
        const Vec2 ea{p.x + step.x * fa, p.y + step.y * fa}, eb{p.x - step.x * fb, p.y - step.y * fb};
        const Vec2 lo{std::min(ea.x, eb.x), std::min(ea.y, eb.y)}, hi{std::max(ea.x, eb.x), std::max(ea.y, eb.y)};
        const Vec2 half{std::fabs(sizeOffColl.x) * 0.5f + 1e-3f, std::fabs(sizeOffColl.y) * 0.5f + 1e-3f};
        return engine::Physics2D::WatchArea({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f},
                                            {hi.x - lo.x + half.x * 2, hi.y - lo.y + half.y * 2});
    };
    // An axis that was not walked keeps its old watch and its seen version, which still match its
    // stored walks.
    if (rowWalked) {
        m.row = span(m.walks[0], m.walks[1], {checkOffLine.x, 0});
        m.rowSeen = engine::Physics2D::StateVersion();
    }
    if (columnWalked) {
        m.column = span(m.walks[2], m.walks[3], {0, checkOffLine.y});
        m.columnSeen = engine::Physics2D::StateVersion();
    }
    m.setup = Setup();
    m.hierarchy = engine::World::Get().hierarchyVersion();
    m.tipe = tipe;
    m.checkOffLine = checkOffLine;
    m.valid = true;
}

// Uses Walk rather than Work, so checking cannot set hor4 or vert4 or fill their lists. The walks
// run in the same order as in CheckLines, because the clearing at the end of Walk depends on it.
void FigureM::CheckKeptAxis(size_t first, Vec2 step) {
    std::vector<Object*> result;
    std::array<LineWalk, 2> fresh;
    Walk(step, result, fresh[0]);
    Walk({-step.x, -step.y}, result, fresh[1]);
    for (size_t k = 0; k < 2; ++k) {
        const LineWalk& kept = lines_.walks[first + k];
        bool same = kept.count == fresh[k].count;
        for (uint32_t i = 0; same && i < kept.count && i < kept.found.size(); ++i)
            same = kept.found[i] == fresh[k].found[i];
        if (same && result.empty()) continue;
        const Vec3 p = gameObject()->position();
        engine::CheckedCaches::Stale(
            "figure line check",
            fmt::format("{0} at ({1}, {2}) keeps the walks of its {3}, but walking them again finds {4}",
                        gameObject()->name, p.x, p.y, first == 0 ? "row" : "column",
                        result.empty() ? "other objects" : "a line"));
        return;
    }
}

void FigureM::CheckLines(std::vector<Ref<Object>>& out) {
    out.clear();
    // A box gets an empty list, without even itself, whereas any other figure finds at least
    // itself in `out`.
    if (box) return;
    // The memo holds walks that found no line. Those of an axis with
    // everything they looked at as it was find no line again (and such walks
    // change nothing): only the other axis is walked afresh.
    LineMemo& m = lines_;
    const bool setupKept = LineSetupAsBefore();
    const bool rowKept = setupKept && AxisAsBefore(0, m.row, m.rowSeen);
    if (rowKept && engine::CheckedCaches::On()) [[unlikely]]
        CheckKeptAxis(0, {checkOffLine.x, 0});
    // Shared by all figures and reused between calls to save allocations. It has to be cleared
    // first, and no CheckLines may start while another is still using it.
    static std::vector<Object*> result;
    result.clear();
    if (!rowKept) {
        // Walk only counts upwards, so the old counts must go before an axis is walked again.
        m.walks[0].count = m.walks[1].count = 0;
        Work({checkOffLine.x, 0}, result, m.walks[0]);
        Work({-checkOffLine.x, 0}, result, m.walks[1]);
    }
    // A row line wins: the column is then not looked at, and a figure standing in both reports its
    // row alone.
    const bool rowLine = result.size() > 1;
    bool columnKept = false;
    if (!rowLine) {
        result.clear();
        columnKept = setupKept && AxisAsBefore(2, m.column, m.columnSeen);
        if (columnKept && engine::CheckedCaches::On()) [[unlikely]]
            CheckKeptAxis(2, {0, checkOffLine.y});
        if (!columnKept) {
            m.walks[2].count = m.walks[3].count = 0;
            Work({0, checkOffLine.y}, result, m.walks[2]);
            Work({0, -checkOffLine.y}, result, m.walks[3]);
        }
    }
    if (rowKept && columnKept) {
        out.push_back(gameObject());
        return;
    }
    // Only a check that found no line on either axis may be kept. Work changes hor4, vert4 and
    // their lists when it finds one, and skipping such a walk later would lose that.
    bool keep = !rowLine && result.empty();
    for (const LineWalk& w : m.walks) keep = keep && w.count >= 1 && w.count <= w.found.size();
    if (keep) KeepLines(!rowKept, !columnKept);
    else m.valid = false;
    out.assign(result.begin(), result.end());
    out.push_back(gameObject());
}

std::vector<Ref<Object>> FigureM::CheckLines() {
    std::vector<Ref<Object>> out;
    CheckLines(out);
    return out;
}

}  // namespace puzzle

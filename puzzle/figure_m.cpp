/*
 * Decides frame by frame whether a figure falls, travels or rests, and carries it there. Update
 * sends a free figure to Downli, which probes one step below: with nothing there it sets moveDown
 * and a goal that later frames approach through MoveToward, otherwise the landing walk of
 * SetPosOff fixes its height. If that walk leaves the figure unmoved, RestNow records in rest_
 * what the answer depended on, and later frames ask StillAtRest instead of probing again. RestNow
 * has to follow its walk directly, as it reads the probe count and hits the walk left in
 * posOffProbes_ and posOffHits_.
 */
#include "puzzle/figure_m.h"
#include <bit>
#include <cmath>
#include <fmt/format.h>
#include "engine/core/checked_caches.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "levels/sound_master_m3.h"
#include "levels/sound_play_m3.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// A figure whose chain flag is already set gets its chain overlay here. Only a figure with neither
// box nor chain makes its first fall check at once, since the other two stay where they are.
void FigureM::Start() {
    match = engine::FindObjectOfType<MatchGM>();
    global = engine::FindObjectOfType<GlobalM>();
    soundMaster = engine::FindObjectOfType<SoundMasterM3>();
    if (box) {
        if (chain) SetChain();
        return;
    }
    if (chain) SetChain();
    else Downli();
}

// Covers at most speedDown * deltaTime and does not overshoot: speed 5 and a frame of 0.02 give a
// step of 0.1. When the step changes nothing, as with a delta time of 0, the position is not
// written.
void FigureM::MoveToward(Vec3 goal) {
    Vec3 p = gameObject()->position();
    Vec3 next = Vec3::MoveTowards(p, goal, speedDown * engine::Time::deltaTime());
    if (!(next == p)) gameObject()->SetPosition(next);
}

// Packs two floats into each 64-bit word, kOffCollDist in the low half and kOffCollDistStop in the
// high half, so one comparison covers both. Values that differ only in bits, such as 0 and -0,
// count as a change, which costs no more than one extra fall check.
FigureM::RestFields FigureM::RestFieldsNow() const {
    return {std::bit_cast<uint64_t>(sizeOffColl),
            std::bit_cast<uint32_t>(kOffCollDist) | uint64_t{std::bit_cast<uint32_t>(kOffCollDistStop)} << 32, ll,
            ring};
}

[[gnu::always_inline]] inline bool FigureM::StillAtRest() {
    const Rest& r = rest_;
    // Its own move first: the likeliest change, and the cheapest to see.
    if (gameObject()->transformVersion() != r.transform) return false;
    if (!(RestFieldsNow() == r.fields)) return false;
    if (ring) [[unlikely]]
        return RingStillAtRest();
    return !engine::Physics2D::AreaChanged(r.watch, rest_.state);
}

bool FigureM::RingStillAtRest() {
    const Rest& r = rest_;
    // With more hits than the rest can store, both world versions must match exactly, so a physics
    // change anywhere on the board ends this rest.
    if (r.byStructure)
        return engine::Physics2D::StateVersion() == r.state && engine::World::Get().structureVersion() == r.structure;
    if (engine::Physics2D::AreaChanged(r.watch, rest_.state)) return false;
    // The watch tells of changes in the area, but not of an object there losing its FigureM. An
    // emptied reference or a lost component therefore ends the rest too.
    for (uint32_t i = 0; i < r.figureCount; ++i)
        if (!r.figures[i] || !r.figures[i]->GetComponent<FigureM>()) return false;
    return true;
}

void FigureM::Update() {
    // The common case first: a figure that neither moves nor is held.
    if (!(box | chain | moveDown | moveRight)) [[likely]] {
        // While act is not 0, idle figures start no fall. Figures already moving are not held up,
        // because their flags lead past this branch.
        if (MatchGM::act != 0) return;
        // moveDown is clear already: the check at rest clears strong alone.
        if (rest_.valid && StillAtRest()) {
            if (engine::CheckedCaches::On()) [[unlikely]]
                CheckRest();
            // strong shields a figure that RemoveFigura has just promoted. The shield ends with
            // the first frame at rest, just as Downli would end it.
            strong = false;
        } else {
            Downli();
        }
        return;
    }
    if (box || chain) {
        // Such a figure never moves; it also drops a travel goal it was
        // given, or the board would wait for its arrival for ever.
        moveDown = false;
        if (moveRight) {
            moveRight = false;
            goalMove = gameObject()->position();
        }
        return;
    }
    if (moveDown) {
        MoveToward(goalMove);
        // The figure is not snapped to the goal. A remainder of up to 0.01 goes into the next fall
        // step, which starts from the actual position, or disappears when the landing walk sets
        // the height.
        if (Vec3::Distance(gameObject()->position(), goalMove) <= 0.01f) Downli();
    } else {
        // The distance is tested before the move, so arrival is noticed in the first frame that
        // starts within 0.01 of the goal, not in the frame that makes the last step.
        if (Vec3::Distance(gameObject()->position(), goalMove) > 0.01f) {
            MoveToward(goalMove);
        } else {
            moveRight = false;
            strong = false;
        }
    }
}

void FigureM::CheckRest() {
    if (WouldRest()) return;
    const Vec3 p = gameObject()->position();
    engine::CheckedCaches::Stale("figure at rest",
                                 fmt::format("{0} at ({1}, {2}) is kept at rest, but its fall check would move it",
                                             gameObject()->name, p.x, p.y));
}

void FigureM::RestNow(int probes) {
    Rest& r = rest_;
    // The old watch is given up before the early return below, so a figure that keeps no rest
    // holds no watch either.
    engine::Physics2D::Unwatch(r.watch);
    r.valid = std::isfinite(sizeOffColl.x) && std::isfinite(sizeOffColl.y) && std::isfinite(kOffCollDist) &&
              std::isfinite(kOffCollDistStop);
    if (!r.valid) return;
    r.state = engine::Physics2D::StateVersion();
    r.structure = 0;
    r.byStructure = false;
    for (uint32_t i = 0; i < r.figureCount; ++i) r.figures[i] = nullptr;
    r.figureCount = 0;
    // A ring goes when it lands on something that is no figure: that hangs
    // on components, which physics versions do not count. Every object its
    // walk found was a figure (or the ring went), and must stay one.
    const int hits = std::max(probes, 1) - 1;
    // The walk's last probe is normally the one that found nothing, so 2 probes mean 1 hit. A ring
    // with more than 4 hits falls back to the world versions.
    if (ring && hits > static_cast<int>(r.figures.size())) {
        r.byStructure = true;
        r.structure = engine::World::Get().structureVersion();
    } else {
        if (ring) {
            for (int i = 0; i < hits; ++i) r.figures[static_cast<size_t>(i)] = posOffHits_[static_cast<size_t>(i)];
            r.figureCount = static_cast<uint32_t>(hits);
        }
        // Everything the fall check probes: one below, then the landing walk
        // upwards (a little wider, so rounding never leaves a probe out).
        const Vec3 p = gameObject()->position();
        // The first probe is one step below and each later one a step higher. With 2 probes and a
        // step of 1, lo is -1 and hi is 0; a probe size of 0.3 then gives a watch 0.302 wide and
        // 1.302 high.
        const float lo = -kOffCollDist, hi = static_cast<float>(std::max(probes, 1) - 2) * kOffCollDist;
        const float y0 = p.y + std::min(lo, hi), y1 = p.y + std::max(lo, hi);
        const Vec2 half{std::fabs(sizeOffColl.x) * 0.5f + 1e-3f, std::fabs(sizeOffColl.y) * 0.5f + 1e-3f};
        r.watch = engine::Physics2D::WatchArea({p.x, (y0 + y1) * 0.5f}, {half.x * 2, y1 - y0 + half.y * 2});
    }
    r.transform = gameObject()->transformVersion();
    r.fields = RestFieldsNow();
}

// The figure holds up to three watches, one for its rest and two for its line memo, and gives them
// back here.
void FigureM::OnDestroy() {
    engine::Physics2D::Unwatch(rest_.watch);
    engine::Physics2D::Unwatch(lines_.row);
    engine::Physics2D::Unwatch(lines_.column);
}

// An offset of {0, -1} with kOffCollDist 1.2 probes from (2, 5) at (2, 3.8). OverlapBox yields one
// collider: without `alawas`, a hit that is no figure gives null, and no second look is taken for
// a figure overlapping the same box.
Object* FigureM::OffCollCheckRet(Vec2 offset, engine::LayerMask mask, bool alawas) {
    Vec3 p = gameObject()->position();
    Vec2 centre{p.x + offset.x * kOffCollDist, p.y + offset.y * kOffCollDist};
    engine::Collider2D* hit = engine::Physics2D::OverlapBox(centre, sizeOffColl, 0, mask, gameObject());
    if (!hit) return nullptr;
    Object* o = hit->gameObject();
    if (alawas) return o;
    return o && o->GetComponent<FigureM>() ? o : nullptr;
}

bool FigureM::OffCollCheck(Vec2 offset) { return OffCollCheckRet(offset, ll, true) != nullptr; }

bool FigureM::OffCollChekDown() { return OffCollCheck({0, -1}); }

// The direction comes from posOffColl, while the fall check probes at {0, -1}, so the two have to
// agree. With {0, -1} and a step of 1, a figure at (2, 5) gets the goal (2, 4).
void FigureM::SetGoalDown() {
    Vec3 p = gameObject()->position();
    goalMove = {p.x + posOffColl.x * kOffCollDist, p.y + posOffColl.y * kOffCollDist, p.z};
}

std::vector<engine::Ref<Object>> FigureM::GetFigRound() {
    return {OffCollCheckRet({0, 1}, ll, false), OffCollCheckRet({0, -1}, ll, false), OffCollCheckRet({1, 0}, ll, false),
            OffCollCheckRet({-1, 0}, ll, false)};
}

void FigureM::Downli() {
    // Dropped first, because a falling, moved or removed figure must not keep its earlier rest.
    // Only an unmoved landing below sets a new one.
    rest_.valid = false;
    // The probe below, once: the landing walk starts with the same probe.
    if (Object* below = OffCollCheckRet({0, -1}, ll, true)) {
        moveDown = false;
        strong = false;
        const uint64_t before = gameObject()->transformVersion();
        SetPosOff({0, -1}, gameObject()->position(), below);
        // Unmoved and still here: the next check would see just the same.
        if (!removed_ && !gameObject()->destroyPending() && gameObject()->transformVersion() == before)
            RestNow(posOffProbes_);
        return;
    }
    moveDown = true;
    SetGoalDown();
    PlaySound(movePlay);
    // Each fall step adds an entry, not each figure. A box or chained figure is left out, since
    // its next Update clears moveDown without any travel.
    if (!box && !chain) MatchGM::figuresMove.push_back(this);
}

// Each hit sets the result to kOffCollDistStop above that object and lifts the probe by one step,
// until a probe finds nothing. With a stop distance of 1, an object at y 2 gives y 3; if another
// stands at y 3, the result becomes 4. The figure does not move during the walk, so the offsets
// stay relative to where it started.
template <class Found>
Vec3 FigureM::LandingWalk(Vec2 offset, Vec3 position, Object* first, Found&& found) {
    Object* self = gameObject();
    posOffProbes_ = 0;
    for (int guard = 0; guard < kMaxWalkSteps; ++guard) {
        ++posOffProbes_;
        Object* hit = guard == 0 && first ? first : OffCollCheckRet(offset, ll, true);
        if (!hit || hit == self) break;
        found(hit, guard);
        Vec3 me = self->position();
        position = {me.x, hit->position().y + kOffCollDistStop, me.z};
        offset = offset + Vec2{0, 1};
    }
    return position;
}

// A ring that meets something other than a figure is removed from inside the walk, which still
// runs to its end; Downli looks at removed_ afterwards.
void FigureM::SetPosOff(Vec2 offset, Vec3 position, Object* first) {
    position = LandingWalk(offset, position, first, [&](Object* hit, int guard) {
        if (ring && static_cast<size_t>(guard) < posOffHits_.size()) posOffHits_[static_cast<size_t>(guard)] = hit;
        if (ring && !hit->GetComponent<FigureM>()) RemoveFigura();
    });
    // An unchanged position is not written, so the transform version stays as it was and Downli
    // can recognise an unmoved figure.
    if (!(gameObject()->position() == position)) gameObject()->SetPosition(position);
}

bool FigureM::WouldRest() {
    // The fall check with nothing done: something below, a landing walk that
    // leaves the figure where it stands, and (a ring) only figures under it.
    Object* below = OffCollCheckRet({0, -1}, ll, true);
    if (!below) return false;
    // LandingWalk overwrites posOffProbes_, so the count is put back afterwards and the check
    // leaves no trace in the figure.
    const int probes = posOffProbes_;
    bool goes = false;
    const Vec3 here = gameObject()->position();
    const Vec3 landed = LandingWalk({0, -1}, here, below, [&](Object* hit, int) {
        if (ring && !hit->GetComponent<FigureM>()) goes = true;
    });
    posOffProbes_ = probes;
    return !goes && landed == here;
}

// The flag is set before the overlay is tried, so the figure is held even if no overlay can be
// made. A second call keeps the existing overlay.
void FigureM::SetChain() {
    chain = true;
    if (chainGO) return;
    GlobalM* g = Global();
    if (!g || !g->chainPref) return;
    Object* c = engine::Instantiate(g->chainPref, gameObject()->position(), gameObject()->rotation());
    if (!c) return;
    c->SetParent(gameObject(), true);
    chainGO = c;
}

bool FigureM::isDelBox(Vec2 offset) {
    Object* hit = OffCollCheckRet(offset, ll3, false);
    if (!hit) return false;
    FigureM* f = hit->GetComponent<FigureM>();
    return f && f->box;
}

// An empty reference is looked up again on each call, so the result may still be null and callers
// test it.
MatchGM* FigureM::Match() {
    if (!match) match = engine::FindObjectOfType<MatchGM>();
    return match.get();
}
GlobalM* FigureM::Global() {
    if (!global) global = engine::FindObjectOfType<GlobalM>();
    return global.get();
}
SoundMasterM3* FigureM::Sound() {
    if (!soundMaster) soundMaster = engine::FindObjectOfType<SoundMasterM3>();
    return soundMaster.get();
}

void FigureM::PlaySound(const engine::TemplateRef& sound) {
    if (!sound) return;
    Object* o = engine::Instantiate(sound, gameObject()->position(), gameObject()->rotation());
    if (!o) return;
    SoundMasterM3* master = Sound();
    auto* req = o->GetComponent<SoundPlayM3>();
    if (master && req) master->PlayOrNot(req);
}

Object* FigureM::AddOverlay(const engine::TemplateRef& t) {
    if (!t) return nullptr;
    return engine::Instantiate(t, gameObject());
}

void FigureM::Visit(engine::Inspector& v) {
    FIELD(tipe);
    FIELD(moveDown);
    FIELD(moveRight);
    FIELD(goalMove);
    FIELD(posOffColl);
    FIELD(sizeOffColl);
    FIELD(checkOffLine);
    FIELD(speedDown);
    FIELD(kOffCollDist);
    FIELD(kOffCollDistStop);
    FIELD(ll);
    FIELD(ll2);
    FIELD(ll3);
    FIELD(desPref);
    FIELD(almaze);
    FIELD(box);
    FIELD(chain);
    FIELD(chainGO);
    FIELD(vertGO);
    FIELD(horGO);
    FIELD(superGO);
    FIELD(ring);
    FIELD(superVert);
    FIELD(superHor);
    FIELD(boom);
    FIELD(kof);
    FIELD(movePlay);
    FIELD(boomPlay);
    FIELD(chainPlay);
    FIELD(fonPlay);
    FIELD(notSpecial);
    FIELD(see);
    FIELD(vert4);
    FIELD(vertList);
    FIELD(hor4);
    FIELD(horList);
    FIELD(strong);
    FIELD(match);
    FIELD(global);
    FIELD(soundMaster);
    OP(RemoveFigura);
    OP(Downli);
    OP(SetChain);
}

}  // namespace puzzle

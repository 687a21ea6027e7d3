#pragma once
// One playing piece of the board: a coloured figure, a box, a ring, the bomb.
// A figure has no grid coordinates: it finds its neighbours, the floor under
// it and its lines with small overlap-box probes at offsets from its own
// position. It moves itself toward `goalMove`, falls one step at a time while
// nothing is below it, and removes itself with every side effect of a
// removal (effect, promotion to a special figure, line blast, grid cell,
// boxes, chain, score, ring).
#include <array>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/physics/physics2d.h"

namespace puzzle {

class MatchGM;
class GlobalM;
class SoundMasterM3;

class FigureM : public engine::Behaviour {
    // Members lie in memory in the order written: what the frame of a
    // figure at rest reads (the flags and probe fields first among the
    // public ones, then its kept rest) comes first, in two cache lines.

    // The fall check of a figure at rest gives the same answer, with no side
    // effect but clearing moveDown and strong, while nothing it probes or
    // probes with has changed: what it saw last time.
    // Its own fields the fall check hangs on (besides where it stands), as
    // bits: equal bits are equal values, as no rest is kept while one of
    // them is not a number.
    struct RestFields {
        uint64_t size = 0;   // sizeOffColl
        uint64_t steps = 0;  // kOffCollDist, kOffCollDistStop
        engine::LayerMask ll = 0;
        bool ring = false;
        bool operator==(const RestFields&) const = default;
    };
    RestFields RestFieldsNow() const;
    struct alignas(64) Rest {
        bool valid = false;
        uint64_t transform = 0;
        RestFields fields;
        engine::Physics2D::AreaWatch watch;  // where the fall check probes
        // The whole physics world's version at the last look: while it
        // stands still, so does every area.
        uint64_t state = 0;
        // A ring also hangs on whether what the landing walk found are
        // figures: those objects, which must still be. With more of them
        // than it keeps, the world's components (`structure`) and `state`
        // must stay the same instead.
        std::array<engine::Ref<engine::Object>, 4> figures;
        uint32_t figureCount = 0;
        bool byStructure = false;
        uint64_t structure = 0;
    };

 public:
    int tipe = 0;
    bool moveDown = false;
    bool moveRight = false;
    bool box = false;
    bool chain = false;
    bool ring = false;
    bool strong = false;
    engine::Vec2 sizeOffColl;
    float kOffCollDist = 1.0f;
    float kOffCollDistStop = 1.0f;
    engine::LayerMask ll = 0;

 private:
    Rest rest_;

 public:
    engine::Vec3 goalMove;
    engine::Vec2 posOffColl;
    engine::Vec2 checkOffLine{1.2f, 1.2f};
    float speedDown = 1.0f;
    engine::LayerMask ll2 = 0;
    engine::LayerMask ll3 = 0;
    engine::TemplateRef desPref;
    bool almaze = false;
    engine::Ref<engine::Object> chainGO;
    engine::Ref<engine::Object> vertGO, horGO, superGO;
    bool superVert = false;
    bool superHor = false;
    bool boom = false;
    float kof = 1.0f;
    engine::TemplateRef movePlay, boomPlay, chainPlay, fonPlay;
    bool notSpecial = false;
    bool see = false;
    bool vert4 = false;
    std::vector<engine::Ref<engine::Object>> vertList;
    bool hor4 = false;
    std::vector<engine::Ref<engine::Object>> horList;
    engine::Ref<MatchGM> match;
    engine::Ref<GlobalM> global;
    engine::Ref<SoundMasterM3> soundMaster;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Probe at `offset` (in steps of kOffCollDist) on `mask`. With `alawas`
    // any hit's object comes back; otherwise only a figure's.
    engine::Object* OffCollCheckRet(engine::Vec2 offset, engine::LayerMask mask, bool alawas);
    bool OffCollCheck(engine::Vec2 offset);
    bool OffCollChekDown();
    void SetGoal(engine::Vec3 pos) { goalMove = pos; }
    void SetGoalDown();
    // Neighbours up, down, right, left (none where there is no figure).
    std::vector<engine::Ref<engine::Object>> GetFigRound();
    // The fall check: rest on what is below, or start one fall step.
    void Downli();
    // The like figures of this figure's line along one axis, plus itself.
    std::vector<engine::Ref<engine::Object>> CheckLines();
    void CheckLines(std::vector<engine::Ref<engine::Object>>& out);  // the same, into `out`
    void RemoveFigura();
    void SetChain();
    bool isDelBox(engine::Vec2 offset);

    void Visit(engine::Inspector& v) override;

 private:
    friend struct FigureMTestAccess;  // tests: makes the kept answers stale on purpose
    // The landing walk from `offset`; `first`: what its first probe finds,
    // when the caller has just probed there.
    void SetPosOff(engine::Vec2 offset, engine::Vec3 position, engine::Object* first = nullptr);
    // The walk itself: where it ends; `found(hit, i)` hears of the i-th object it finds.
    template <class Found>
    engine::Vec3 LandingWalk(engine::Vec2 offset, engine::Vec3 position, engine::Object* first, Found&& found);
    // Whether the fall check would leave the figure at rest now, doing nothing.
    bool WouldRest();
    // The checked mode of the kept rest: a rest the fall check would not keep is stale.
    void CheckRest();
    void DelBox(engine::Vec2 offset);
    // Where and how the figure probes: what every answer it keeps hangs on.
    struct ProbeSetup {
        uint64_t transform = 0;
        engine::Vec2 sizeOffColl;
        float kOffCollDist = 0;
        engine::LayerMask ll = 0;
        bool operator==(const ProbeSetup&) const = default;
    };
    ProbeSetup Setup() const { return {gameObject()->transformVersion(), sizeOffColl, kOffCollDist, ll}; }
    // What one walk of the line check found, probe by probe (none: null).
    struct LineWalk {
        std::array<engine::Object*, 4> found{};
        uint32_t count = 0;  // probes made
    };
    void Work(engine::Vec2 step, std::vector<engine::Object*>& result, LineWalk& walk);
    // The walk of Work alone, with nothing kept of a line it finds.
    void Walk(engine::Vec2 step, std::vector<engine::Object*>& result, LineWalk& walk);
    // The last line check, when it found no line: its four walks and what
    // they depended on.
    struct LineMemo {
        bool valid = false;
        ProbeSetup setup;
        std::array<LineWalk, 4> walks;  // right, left, up, down
        engine::Physics2D::AreaWatch row, column;
        uint64_t rowSeen = 0, columnSeen = 0;
        uint64_t hierarchy = 0;
        int tipe = 0;
        engine::Vec2 checkOffLine;
    };
    LineMemo lines_;
    // What the memo hangs on besides the areas: where and how the figure
    // probes, its kind, its step and the hierarchy.
    bool LineSetupAsBefore() const;
    // The two walks of one axis (walks[first], walks[first + 1], watched by
    // `w`) would find just what they found, and go just as far.
    bool AxisAsBefore(size_t first, const engine::Physics2D::AreaWatch& w, uint64_t& seen);
    // Keeps the walks as the memo; only the axes walked afresh get a new watch.
    void KeepLines(bool rowWalked, bool columnWalked);
    // The checked mode of a kept axis (walks[first], along `step` and back):
    // walked afresh, it must find the same objects and no line.
    void CheckKeptAxis(size_t first, engine::Vec2 step);
    void BlastWalk(engine::Vec2 step, std::vector<engine::Ref<FigureM>>& hits);
    void PlaySound(const engine::TemplateRef& sound);
    // Children made from overlay templates.
    engine::Object* AddOverlay(const engine::TemplateRef& t);
    MatchGM* Match();
    GlobalM* Global();
    SoundMasterM3* Sound();
    void MoveToward(engine::Vec3 goal);
    bool removed_ = false;
    // Takes the figure's present rest as the one to keep; `probes`: the
    // landing walk's probes, from one below upwards.
    void RestNow(int probes);
    bool StillAtRest();
    [[gnu::noinline]] bool RingStillAtRest();
    int posOffProbes_ = 0;  // probes of the last SetPosOff
    // What the last SetPosOff of a ring found, probe by probe (up to the
    // rest's room).
    std::array<engine::Object*, 4> posOffHits_{};
};

// Longest line walk and blast walk, in probe steps: a guard, no board comes near it.
constexpr int kMaxWalkSteps = 64;

}  // namespace puzzle

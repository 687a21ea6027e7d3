#include "arcade/ships/invariants.h"
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>
#include "arcade/ships/arena_bounds.h"
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/game_start.h"
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/camera.h"
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace ships {
namespace {
using engine::Vec3;

constexpr float kSlack = 1e-3f;  // rounding of world positions

// The steps the setup panels offer: speed 0..2, shoot -1..3, forward and
// right -1..1 (a slider holds its value to its own range).
struct Range {
    const char* what;
    int lo, hi;
};
std::string OutOfRange(const Range& r, int v, const std::string& where) {
    if (v >= r.lo && v <= r.hi) return "";
    return fmt::format("{0} {1} {2}, outside {3}..{4}", where, r.what, v, r.lo, r.hi);
}
constexpr Range kSpeedSteps{"speed", 0, 2}, kShootSteps{"shoot", -1, 3}, kFwdSteps{"forward", -1, 1},
    kRightSteps{"right", -1, 1};

// A record is either the untouched first one (all zero, not shooting: the
// second ship's, until its player is programming) or one the setup can build.
std::string RecordWrong(const ShipBeh& b, const std::string& where) {
    if (b == ShipBeh{}) return "";
    for (const std::string& why :
         {OutOfRange(kSpeedSteps, b.speedMove, where), OutOfRange(kShootSteps, b.shootDist, where),
          OutOfRange(kFwdSteps, b.napMove.y, where), OutOfRange(kRightSteps, b.napMove.x, where)})
        if (!why.empty()) return why;
    if (b.shooting != (b.shootDist != -1))
        return fmt::format("{0} shoots {1} with a shoot value of {2}", where, b.shooting ? "on" : "off", b.shootDist);
    return "";
}

bool Active(const engine::Object* o) { return o && o->activeSelf(); }

// The setup screen walks its steps forward only (a new duel is a new screen):
// step 0 shows panel 1, step 1 panel 2, from step 2 on only the field; the
// values edited stay within the sliders' steps.
class SetupSteps : public engine::Invariant {
 public:
    std::string Check() override {
        GameStart* gs = engine::FindObjectOfType<GameStart>(true);
        if (!gs || !gs->started()) {
            screen_ = nullptr;
            return "";
        }
        bool same = gs == screen_.get();
        int before = act_;
        screen_ = gs;
        act_ = gs->act;
        if (gs->act < 0) return fmt::format("setup step {0}", gs->act);
        if (same && gs->act < before) return fmt::format("the setup step went back from {0} to {1}", before, gs->act);
        if (gs->playerNow != 1 && gs->playerNow != 2) return fmt::format("programming player {0}", gs->playerNow);
        int step = std::min(gs->act, 2);
        bool want[3] = {step == 0, step == 1, step == 2};
        const engine::Ref<engine::Object>* shown[3] = {&gs->plUI1, &gs->plUI2, &gs->field};
        const char* names[3] = {"panel 1", "panel 2", "the field"};
        for (int i = 0; i < 3; ++i)
            if (shown[i]->get() && Active(shown[i]->get()) != want[i])
                return fmt::format("at setup step {0} {1} is {2}", gs->act, names[i], want[i] ? "hidden" : "shown");
        const int bands[3][4] = {{gs->speedLow, gs->shootLow, gs->fwdLow, gs->rightLow},
                                 {gs->speedMiddle, gs->shootMiddle, gs->fwdMiddle, gs->rightMiddle},
                                 {gs->speedHigh, gs->shootHigh, gs->fwdHigh, gs->rightHigh}};
        const char* bandNames[3] = {"close band", "middle band", "far band"};
        const Range ranges[4] = {kSpeedSteps, kShootSteps, kFwdSteps, kRightSteps};
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 4; ++k)
                if (std::string why = OutOfRange(ranges[k], bands[b][k], bandNames[b]); !why.empty()) return why;
        return "";
    }

 private:
    engine::Ref<GameStart> screen_;  // a Ref: a new object may take a destroyed one's address
    int act_ = 0;
};

// Each controller's records are ones the setup can make; the last record
// handed over is one of them (or the untouched first one), and the body
// carries exactly that record: its shooting, shoot distance, speed step and
// direction, the step's speed as its target and a speed between 0 and its
// fastest step.
std::string ShipsFollowTheirRecords() {
    for (ShipsAI* ai : engine::FindObjectsOfType<ShipsAI>(true)) {
        std::string who = ai->gameObject()->name;
        const std::pair<const ShipBeh*, const char*> recs[] = {
            {&ai->behClose, "close record"}, {&ai->behMid, "middle record"}, {&ai->behFar, "far record"}};
        for (auto [rec, name] : recs)
            if (std::string why = RecordWrong(*rec, who + " " + name); !why.empty()) return why;
        const ShipBeh& last = ai->lastBeh;
        if (!(last == ShipBeh{}) && !(last == ai->behClose) && !(last == ai->behMid) && !(last == ai->behFar))
            return who + " drives by a record it does not hold";
        ShipsBody* b = ai->ships.get();
        // A duel over has switched the controllers off and the shooting with them.
        if (!b || !ai->isActiveAndEnabled()) continue;
        if (b->shooting != last.shooting || b->shootDist != last.shootDist || b->speedAct != last.speedMove ||
            !(b->napMove == last.napMove))
            return who + " does not carry the record its controller handed over";
        if (!b->started()) continue;
        float step = b->GetSpeedToInt(b->speedAct);
        if (b->speedAct >= 0 && b->speedAct <= 2 && b->speedNow != step)
            return fmt::format("{0} at speed step {1} aims for {2:g}, not {3:g}", who, b->speedAct, b->speedNow, step);
        float top = std::max({b->speedLow, b->speedMiddle, b->speedHigh, b->speedNow});
        if (!(b->realSpeed >= 0) || b->realSpeed > top + kSlack)
            return fmt::format("{0} moves at {1:g}, its fastest step is {2:g}", who, b->realSpeed, top);
    }
    return "";
}

// The ships stay inside the arena's walls, on the field.
std::string ShipsInTheArena() {
    for (ArenaBounds* a : engine::FindObjectsOfType<ArenaBounds>()) {
        if (!a->started()) continue;
        Vec3 p = a->gameObject()->position();
        const engine::Rect& r = a->area;
        if (p.x < r.x - kSlack || p.x > r.x + r.w + kSlack || p.y < r.y - kSlack || p.y > r.y + r.h + kSlack)
            return fmt::format("{0} at {1:.3f}, {2:.3f} is outside the arena", a->gameObject()->name, p.x, p.y);
        if (a->GetComponent<ShipsBody>() && std::fabs(p.z) > kSlack)
            return fmt::format("{0} is {1:.3f} off the field", a->gameObject()->name, p.z);
    }
    return "";
}

// The hits a ship has taken never fall; nor does the damage summed.
class HitsNeverFall : public engine::Invariant {
 public:
    std::string Check() override {
        std::map<const ShipsBody*, Seen> now;
        std::string why;
        for (ShipsBody* b : engine::FindObjectsOfType<ShipsBody>(true)) {
            auto it = seen_.find(b);
            if (why.empty() && (b->hits < 0 || b->damageTaken < 0))
                why =
                    fmt::format("{0} has taken {1} hits, {2:g} damage", b->gameObject()->name, b->hits, b->damageTaken);
            if (why.empty() && it != seen_.end() && it->second.ref.get() == b &&
                (b->hits < it->second.hits || b->damageTaken < it->second.damage))
                why = fmt::format("{0}'s hits fell from {1} to {2}", b->gameObject()->name, it->second.hits, b->hits);
            now[b] = {engine::Ref<ShipsBody>(b), b->hits, b->damageTaken};
        }
        seen_ = std::move(now);
        return why;
    }

 private:
    struct Seen {
        engine::Ref<ShipsBody> ref;  // a Ref: a new ship may take a destroyed one's address
        int hits = 0;
        float damage = 0;
    };
    std::map<const ShipsBody*, Seen> seen_;
};

// Every bullet was fired by one of the ships, at its bullet speed, and
// flies on the field inside the view (it is removed once it leaves). A ship
// fires at most once every `waitShoot` seconds, so it has no more bullets in
// the air than fit in the time one takes to cross the view (a few).
std::string BulletsFromTheShips() {
    std::vector<ShipsBody*> ships = engine::FindObjectsOfType<ShipsBody>(true);
    engine::Camera* cam = engine::Camera::main();
    std::map<int, int> flying;
    for (BulletShip* bl : engine::FindObjectsOfType<BulletShip>()) {
        ++flying[bl->playerNumber];
        auto from =
            std::find_if(ships.begin(), ships.end(), [&](ShipsBody* s) { return s->number == bl->playerNumber; });
        if (from == ships.end()) return fmt::format("a bullet of player {0}, who has no ship", bl->playerNumber);
        if (bl->speed != (*from)->speedBullet)
            return fmt::format("a bullet of player {0} at speed {1:g}, its ship fires at {2:g}", bl->playerNumber,
                               bl->speed, (*from)->speedBullet);
        if (!cam || !bl->removeOutsideView || !bl->started()) continue;
        Vec3 v = cam->WorldToViewportPoint(bl->gameObject()->position());
        const float m = 0.05f + kSlack;
        if (v.x < -m || v.x > 1 + m || v.y < -m || v.y > 1 + m)
            return fmt::format("a bullet of player {0} is out of the view and still there", bl->playerNumber);
    }
    if (!cam) return "";
    float across = (cam->ViewportToWorldPoint({1.1f, 1.1f, 0}) - cam->ViewportToWorldPoint({-0.1f, -0.1f, 0})).Length();
    for (ShipsBody* s : ships) {
        if (!(s->speedBullet > 0) || !(s->waitShoot > 0)) continue;
        int most = static_cast<int>(std::ceil(across / s->speedBullet / s->waitShoot)) + 2;
        if (flying[s->number] > most)
            return fmt::format("{0} bullets of player {1} in the air, at most {2} fit", flying[s->number], s->number,
                               most);
    }
    return "";
}

// The aiming cross shows only while its ship shoots; the ship may stop
// shooting after it placed the cross in a frame, so it hides the cross one
// frame later.
class CrossOnlyWhileShooting : public engine::Invariant {
 public:
    std::string Check() override {
        std::map<const ShipsBody*, Late> now;
        std::string why;
        for (ShipsBody* b : engine::FindObjectsOfType<ShipsBody>()) {
            engine::Object* c = b->crossVis.get();
            if (!c || !c->activeSelf() || b->shooting) continue;
            auto it = late_.find(b);
            int frames = it != late_.end() && it->second.ref.get() == b ? it->second.frames + 1 : 1;
            now[b] = {engine::Ref<ShipsBody>(b), frames};
            if (why.empty() && frames > 1) why = b->gameObject()->name + " shows its aiming cross while it holds fire";
        }
        late_ = std::move(now);
        return why;
    }

 private:
    struct Late {
        engine::Ref<ShipsBody> ref;  // a Ref: a new ship may take a destroyed one's address
        int frames = 0;
    };
    std::map<const ShipsBody*, Late> late_;
};
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("ships", "setup steps", [] { return std::make_unique<SetupSteps>(); });
    engine::RegisterCheck("ships", "ships follow their records", ShipsFollowTheirRecords);
    engine::RegisterCheck("ships", "ships in the arena", ShipsInTheArena);
    engine::RegisterInvariant("ships", "hits never fall", [] { return std::make_unique<HitsNeverFall>(); });
    engine::RegisterCheck("ships", "bullets from the ships", BulletsFromTheShips);
    engine::RegisterInvariant("ships", "cross only while shooting",
                              [] { return std::make_unique<CrossOnlyWhileShooting>(); });
}

}  // namespace ships

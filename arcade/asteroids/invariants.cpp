#include "arcade/asteroids/invariants.h"
#include <fmt/format.h>
#include <cmath>
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/generator_as.h"
#include "arcade/asteroids/height_score.h"
#include "arcade/asteroids/player_as.h"
#include "engine/core/camera.h"
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/settings.h"

namespace asteroids {
namespace {
using engine::Vec3;

constexpr float kSlack = 1e-3f;  // rounding of world positions
// How far the camera may rise in one frame after an asteroid has looked at
// the view: one flight step (5 units a second over the longest frame, 0.1 s).
constexpr float kBelowMargin = 1;
// Spawned asteroids are at least 1.3 units apart in height (a spacing of 2.4
// or more with a sideways offset of at most 2), and they live over about 18
// units (from the generator above the view to 1.5 below it): some 15, with the
// handful placed at the start. Far more means asteroids are made and not removed.
constexpr int kMaxAsteroids = 40;

// The camera never comes down, and once the figure has moved it is at least
// as high as the figure (the figure raises it after every move of its own).
class CameraClimbs : public engine::Invariant {
 public:
    std::string Check() override {
        PlayerAS* p = engine::FindObjectOfType<PlayerAS>(true);
        engine::Camera* eye = p ? p->eye.get() : nullptr;
        if (!p || !eye || !p->started() || !p->isActiveAndEnabled()) {
            player_ = nullptr;
            return "";
        }
        float cam = eye->gameObject()->position().y, fig = p->gameObject()->position().y;
        bool same = p == player_.get() && eye == eye_.get();
        float before = camY_;
        player_ = p;
        eye_ = eye;
        camY_ = cam;
        if (!same) return "";
        if (cam < before - kSlack) return fmt::format("the camera came down from {0:.3f} to {1:.3f}", before, cam);
        if (fig > cam + kSlack) return fmt::format("the figure at {0:.3f} is above the camera at {1:.3f}", fig, cam);
        return "";
    }

 private:
    engine::Ref<PlayerAS> player_;  // Refs: a new object may take a destroyed one's address
    engine::Ref<engine::Camera> eye_;
    float camY_ = 0;
};

// The climb shown never goes down and never below 0; the best is at least the
// climb, never falls, and is what the settings store holds once there is one.
class ClimbNeverFalls : public engine::Invariant {
 public:
    std::string Check() override {
        HeightScore* h = engine::FindObjectOfType<HeightScore>(true);
        if (!h || !h->started()) {
            score_ = nullptr;
            return "";
        }
        bool same = h == score_.get();
        int height = height_, best = best_;
        score_ = h;
        height_ = h->height;
        best_ = h->best;
        if (h->height < 0) return fmt::format("a climb of {0} m", h->height);
        if (h->best < h->height) return fmt::format("the best {0} m is below the climb {1} m", h->best, h->height);
        if (same && h->height < height) return fmt::format("the climb fell from {0} m to {1} m", height, h->height);
        if (same && h->best < best) return fmt::format("the best fell from {0} m to {1} m", best, h->best);
        int stored = engine::Settings().GetInt(kBestKey);
        if (h->best > 0 && stored != h->best)
            return fmt::format("the best shown is {0} m, the store holds {1}", h->best, stored);
        return "";
    }

 private:
    engine::Ref<HeightScore> score_;
    int height_ = 0, best_ = 0;
};

// Every asteroid (and the figure, which only flies to asteroids and sinks
// straight down) keeps within the generator's sideways offset; no asteroid
// is above the generator, which spawns them and never comes down; and none
// lingers far below the view, where it is removed. The camera may rise after
// an asteroid has looked (at most a flight step), hence the margin below.
std::string AsteroidsInTheField() {
    GeneratorAS* g = engine::FindObjectOfType<GeneratorAS>(true);
    if (!g || !g->started() || !g->isActiveAndEnabled()) return "";
    Vec3 gen = g->gameObject()->position();
    float half = g->offGen + kSlack;
    engine::Camera* cam = engine::Camera::main();
    float bottom = cam ? cam->ViewportToWorldPoint({0.5f, 0, 0}).y : 0;
    int count = 0;
    for (AsteroidAS* a : engine::FindObjectsOfType<AsteroidAS>()) {
        Vec3 at = a->gameObject()->position();
        ++count;
        if (std::fabs(at.x - gen.x) > half)
            return fmt::format("an asteroid at x {0:.3f}, more than {1:g} beside the generator at {2:.3f}", at.x,
                               g->offGen, gen.x);
        if (at.y > gen.y + kSlack)
            return fmt::format("an asteroid at y {0:.3f}, above the generator at {1:.3f}", at.y, gen.y);
        if (cam && a->removeBelowView > 0 && a->started() && at.y < bottom - a->removeBelowView - kBelowMargin)
            return fmt::format("an asteroid {0:.2f} below the view is still there", bottom - at.y);
    }
    if (count > kMaxAsteroids) return fmt::format("{0} asteroids in the field", count);
    for (PlayerAS* p : engine::FindObjectsOfType<PlayerAS>()) {
        float x = p->gameObject()->position().x;
        if (std::fabs(x - gen.x) > half)
            return fmt::format("the figure at x {0:.3f}, more than {1:g} beside the generator at {2:.3f}", x, g->offGen,
                               gen.x);
        if (engine::Object* t = p->goalTr.get(); t && !t->GetComponent<AsteroidAS>())
            return "the figure flies to \"" + t->name + "\", which is no asteroid";
    }
    if (engine::Object* last = g->lastTr.get(); last && !last->GetComponent<AsteroidAS>())
        return "the newest asteroid \"" + last->name + "\" is no asteroid";
    return "";
}
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("asteroids", "stored best never falls", [] {
        return std::make_unique<engine::StoredBestsNeverFall>(std::vector<std::string>{kBestKey});
    });
    engine::RegisterInvariant("asteroids", "the camera climbs", [] { return std::make_unique<CameraClimbs>(); });
    engine::RegisterInvariant("asteroids", "the climb never falls", [] { return std::make_unique<ClimbNeverFalls>(); });
    engine::RegisterCheck("asteroids", "asteroids in the field", AsteroidsInTheField);
}

}  // namespace asteroids

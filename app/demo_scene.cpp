/*
 * Builds a small developer scene that exercises input, timed sequences, tweens and text.
 * BuildTouches creates the camera, a star, a label and a counter object, then hands the star and
 * label to TapCounter. From then on Update turns taps into marker moves and refreshes the label,
 * while the Tick sequence counts time on its own.
 */
#include "app/demo_scene.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace app {
namespace {

using namespace engine;

// Counts taps, moves the marker to the last tap and logs a tick every half second.
class TapCounter : public Behaviour {
 public:
    int taps = 0;
    int ticks = 0;
    int keys = 0;
    Vec3 lastTap;
    Ref<Object> marker;
    Ref<TextLabel> label;

    void Visit(Inspector& v) override {
        FIELD(taps);
        FIELD(ticks);
        FIELD(keys);
        FIELD(lastTap);
        FIELD(marker);
        OP(Reset);
    }
    void Reset() { taps = ticks = keys = 0; }
    void Start() override {
        StartSequence(Tick());
        if (marker) Tweens::Scale(marker.get(), 1.3f, 0.5f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
    }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            Camera* cam = Camera::main();
            Vec2 p = Input::mousePosition();
            // The camera stands at z -10, so a depth of 10 aims at the z 0 plane of the marker.
            // Without a camera the raw screen position is used.
            lastTap = cam ? cam->ScreenToWorldPoint({p.x, p.y, 10}) : Vec3{p.x, p.y, 0};
            lastTap.z = 0;
            ++taps;
            if (marker) marker->SetPosition(lastTap);
            Logf("tap {0} at {1:.2f}, {2:.2f}", taps, lastTap.x, lastTap.y);
        }
        // A frame with a tap adds no key, even if a key went down in the same frame.
        if (Input::anyKeyDown() && !Input::GetMouseButtonDown(0)) ++keys;
        if (label) label->text = fmt::format("taps {0}   ticks {1}", taps, ticks);
    }

 private:
    Seq Tick() {
        for (;;) {
            // The wait comes first, so the count is still 0 during the first half second.
            co_await WaitSeconds(0.5f);
            ++ticks;
        }
    }
};

void BuildTouches(Scene&) {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 6.4f;

    Object* marker = CreateObject("Marker");
    auto* sr = marker->AddComponent<SpriteRenderer>();
    sr->sprite.shape = Shape::Star;
    sr->color = Color::Hex(0xffc83d);

    Object* text = CreateObject("Label");
    text->SetPosition({0, 5, 0});
    auto* tl = text->AddComponent<TextLabel>();
    tl->fontSize = 60;

    Object* mgr = CreateObject("Counter");
    auto* t = mgr->AddComponent<TapCounter>();
    // Has to be set before Start runs, which looks at marker once to begin the pulse.
    t->marker = marker;
    t->label = tl;
}

}  // namespace

// Registered as a developer scene, so --list-scenes leaves it out.
void RegisterDemoScenes() { Scenes::RegisterDeveloper("demo", "Touches", BuildTouches); }

}  // namespace app

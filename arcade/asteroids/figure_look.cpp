/*
 * Dresses the figure after what PlayerAS reports and does not steer it. Update compares the fly
 * flag with the last frame's to catch a take-off, switches flame and ring, then leans the body and
 * places the edge marker; references left unset are skipped.
 */
#include "arcade/asteroids/figure_look.h"
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/text.h"

namespace asteroids {

using namespace engine;

void FigureLook::Update() {
    PlayerAS* p = player.get();
    if (!p) return;
    bool flying = p->fly;
    // Only the change from not flying to flying is a take-off, so a new tap in mid-flight gives no
    // second hop sound.
    if (flying && !wasFlying_) {
        if (auto* src = gameObject()->GetComponent<AudioSource>()) src->PlayOneShot(Audio::Clip("jump"), 0.5f);
        if (Object* h = hint.get(); h && h->activeSelf() && !Tweens::IsTweening(h)) FadeOut(h);
    }
    wasFlying_ = flying;
    if (Object* f = flame.get()) f->SetActive(flying);
    if (Object* r = ring.get()) {
        Object* goal = p->goalTr.get();
        r->SetActive(flying && goal);
        if (flying && goal) r->SetPosition(goal->position());
    }
    Lean(flying);
    PlaceMarker();
}

void FigureLook::FadeOut(Object* h) {
    for (TextLabel* t : h->GetComponentsInChildren<TextLabel>()) {
        Ref<TextLabel> label(t);
        Tweens::Colour(
            h, [label] { return label ? label->color : Color::Clear(); },
            [label](Color c) {
                if (label) label->color = c;
            },
            t->color.WithAlpha(0), 0.6f);
    }
    // Waits as long as the labels take to fade, so nothing vanishes abruptly.
    Tweens::Delay(h, 0.6f, [r = Ref<Object>(h)] {
        if (r) r->SetActive(false);
    });
}

void FigureLook::Lean(bool flying) {
    Object* b = body.get();
    PlayerAS* p = player.get();
    if (!b || !p) return;
    float want = 0;
    if (flying) {
        Vec3 d = p->goalMove - p->gameObject()->position();
        // Zero is straight up and right is negative: a goal at (1, 1) from the figure gives -45,
        // one at (1, 0) gives -90, held to -70.
        if (d.xy().Length() > 0.05f) want = std::clamp(-std::atan2(d.x, d.y) * kRad2Deg, -70.0f, 70.0f);
    }
    // Eases independently of the frame rate; at 1/60 s it closes about 18% of the gap.
    float k = 1 - std::exp(-12 * Time::deltaTime());
    lean_ += (want - lean_) * k;
    b->SetLocalRotation(Quat::AngleAxis(lean_, {0, 0, 1}));
}

void FigureLook::PlaceMarker() {
    Object* m = marker.get();
    PlayerAS* p = player.get();
    Camera* cam = Camera::main();
    if (!m || !p || !cam) return;
    Vec3 pos = p->gameObject()->position();
    float bottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
    bool below = pos.y < bottom - 0.3f;
    m->SetActive(below);
    if (below) m->SetPosition({pos.x, bottom + 0.45f, pos.z});
}

}  // namespace asteroids

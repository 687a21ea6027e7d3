#include "arcade/ships/ship_look.h"
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/core/time.h"

namespace ships {

using namespace engine;

namespace {
constexpr float kFlashTime = 0.3f;
}

Quat FlatLookRotation() { return Quat::AngleAxis(90, {1, 0, 0}); }

void ShipLook::Update() {
    ShipsBody* b = body.get();
    if (!b) return;
    if (b->hits != seenHits_) {
        if (b->hits > seenHits_) {
            flash_ = kFlashTime;
            if (auto* src = gameObject()->GetComponent<AudioSource>()) src->PlayOneShot(Audio::Clip("hurt"), 0.6f);
        }
        seenHits_ = b->hits;
    }
    flash_ = std::max(0.0f, flash_ - Time::deltaTime());
    if (SpriteRenderer* h = hull.get()) h->color = Color::Lerp(hullColor, Color::White(), flash_ / kFlashTime);

    float top = std::max({b->speedLow, b->speedMiddle, b->speedHigh, 1e-3f});
    float share = std::clamp(b->realSpeed / top, 0.0f, 1.0f);
    if (Object* f = flame.get()) {
        f->SetActive(share > 0.02f && !b->revers);
        float flicker = 0.9f + 0.1f * std::sin(Time::time() * 40 + b->number);
        f->SetLocalScale({0.7f + 0.3f * share, (0.35f + 0.65f * share) * flicker, 1});
    }
    if (Object* t = thrusters.get()) t->SetActive(b->revers);
}

void ShipLook::LateUpdate() {
    ShipsBody* b = body.get();
    Object* l = look.get();
    if (!b || !l) return;
    // A ship backing off with no sideways part turns toward its unturned
    // orientation, whose facing points out of the field: seen from above its
    // drawing would shrink to a line. It stays flat on the field instead,
    // along the part of the facing in the field (the last such heading while
    // there is none).
    Vec3 f = b->facing();
    Vec3 flat{f.x, f.y, 0};
    if (flat.SqrLength() > 1e-6f) heading_ = flat.Normalized();
    if (heading_.SqrLength() == 0) return;
    l->SetRotation(FacingRotation(heading_) * FlatLookRotation());
}

}  // namespace ships

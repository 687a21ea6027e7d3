#include "arcade/ships/ship_look.h"
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/core/time.h"

namespace ships {

using namespace engine;

namespace {
constexpr float kFlashTime = 0.3f;
}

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

}  // namespace ships

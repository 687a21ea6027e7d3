/*
 * Runs the title screen: stored bests are shown once at the start, the logo is animated by tweens,
 * and each frame polls Escape and the pointer. A press is matched to a button by the name of the
 * object hit. It then either leaves the game or loads the scene named in _NextScene.
 */
#include "jewel/main_menu.h"
#include "jewel/leave.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics2d.h"
#include "jewel/fade.h"

namespace jewel {

using namespace engine;

// A game left from its pause menu stops time; the title runs normally all the same.
void MainMenu::Awake() { Time::setTimeScale(1); }

void MainMenu::Start() {
    AnimateLogo();
    SetText(_BestScore.get(), std::to_string(Settings().GetInt("HighScore")));
    SetText(_BestLevel.get(), std::to_string(Settings().GetInt("HighLevel")));
}

// Growing takes 6 seconds and shrinking 5, so one round of the sequence lasts 11. Without a logo
// nothing is started.
void MainMenu::AnimateLogo() {
    Object* logo = _Logo.get();
    if (!logo) return;
    TweenRef grow = Tweens::Scale(logo, Vec3(1.1f, 1.1f, -2), 6);
    TweenRef shrink = Tweens::Scale(logo, Vec3(0.9f, 0.9f, -2), 5);
    grow->SetEase(Ease::OutElastic);
    shrink->SetEase(Ease::OutElastic);
    auto pulse = Tweens::Sequence(logo);
    pulse->Append(grow)->Append(shrink);
    pulse->SetLoops(-1);
}

void MainMenu::Update() {
    if (Input::GetKeyDown("escape")) LeaveGame();
    if (!Input::GetButtonDown("Fire1")) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 m = Input::mousePosition();
    // A zero-length ray tests the point under the pointer. No layer mask is passed, so the name
    // checks below decide what was pressed.
    auto hit = Physics2D::Raycast(cam->ScreenToWorldPoint({m.x, m.y, 0}).xy(), {0, 0}, 0);
    if (hit && _BackButton && hit.gameObject()->name == _BackButton->name) {
        LeaveGame();
        return;
    }
    if (!hit || !_PlayButton || hit.gameObject()->name != _PlayButton->name) return;
    if (MenuSound)
        if (auto* a = GetComponent<AudioSource>()) a->PlayOneShot(MenuSound);
    // Shrinks the button as a sign of the press before the scene is loaded.
    hit.gameObject()->SetLocalScale({0.7f, 0.7f, 0});
    Scenes::Load(_NextScene);
    Time::setTimeScale(1);
}

void MainMenu::Visit(Inspector& v) {
    FIELD(_Logo);
    FIELD(_PlayButton);
    FIELD(_BackButton);
    FIELD(_BestScore);
    FIELD(_BestLevel);
    FIELD(_NextScene);
    FIELD(MenuSound);
}

}  // namespace jewel

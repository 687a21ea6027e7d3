// Game flow: tutorial card and countdown, the buttons, the pause menu.
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

namespace {
const Vec3 kCardAway{100, 0, -10};

// Slides an object to a new y and z and keeps its x. A null object gives a null tween, which is
// why callers test the result before they wait on it.
TweenRef MoveTo(Object* o, float y, float z, float seconds) {
    if (!o) return nullptr;
    TweenRef t = Tweens::Move(o, {o->position().x, y, z}, seconds);
    t->SetEase(Ease::OutQuart);
    return t;
}

// Compares names, not identity, so any object with the button's name counts as that button. An
// unset button matches nothing; hit must not be null, which HandlePress checks before it calls
// HandleButtons.
bool Named(const Object* hit, const Ref<Object>& button) { return button && hit->name == button->name; }
}  // namespace

// Holds isPaused through the tutorial card and the countdown, so Update runs neither matches nor
// the clock until "Go!" is over. The Tutorial setting is 1 once the card was dismissed, and the
// card is then moved away at once.
Seq Main::Init() {
    isPaused = true;
    if (Settings().GetInt("Tutorial") == 1) {
        if (_Tutorial) _Tutorial->SetLocalPosition(kCardAway);
    } else if (_Tutorial) {
        for (bool dismissed = false; !dismissed;) {
            if (Input::GetButtonDown("Fire1")) {
                if (_Tutorial) Tweens::MoveLocal(_Tutorial.get(), kCardAway, 3)->SetEase(Ease::OutQuart);
                Settings().SetInt("Tutorial", 1);
                dismissed = true;
            }
            co_await NextFrame();
            if (BoardGone()) co_return;
        }
    }
    // Integer division picks the middle cell: a board of 7 by 8 gives x = 3 - 0.25 = 2.75 and y =
    // 4 + 0.5 = 4.5.
    const Vec3 at(static_cast<float>(_gridWidth / 2) - 0.25f, static_cast<float>(_gridHeight / 2) + 0.5f, -5);
    const std::pair<const char*, float> steps[] = {{"3", 0.7f}, {"2", 0.7f}, {"1", 0.7f}, {"Go!", 0.5f}};
    for (auto& [text, wait] : steps) {
        AnimateBigSmall(_CountDown, at, text);
        PlaySound(MatchSound);
        co_await WaitSeconds(wait);
        if (BoardGone()) co_return;
    }
    // isPaused is also true during the countdown, so isCountingDown is what keeps a tap on the
    // pause button from taking the resume branch in HandleButtons and starting play early.
    isPaused = false;
    isCountingDown = false;
}

// Returns true just for the buttons that load a scene. Pause and play return false; HandlePress
// then looks for the button among the cells, does not find it and ends the frame there.
bool Main::HandleButtons(Object* hit) {
    auto press = [this](Object* button, float scale) {
        PlaySound(MenuSound);
        button->SetLocalScale({scale, scale, 0});
    };
    // Both buttons are watched because the menu button's slide is the longer one when the menu
    // opens and the play button's when it closes. Without this, a resume during the opening slide
    // would be undone when ShowMenu sets the time scale to 0.
    auto menuMoving = [this] {
        return (_PlayButton && Tweens::IsTweening(_PlayButton.get())) ||
               (_MenuButton && Tweens::IsTweening(_MenuButton.get()));
    };
    if (Named(hit, _MenuButton)) {
        press(hit, 1.1f);
        Scenes::Load("MainMenu");
        return true;
    }
    if (Named(hit, _ReloadButton)) {
        PlaySound(MenuSound);
        // A reload can come from the pause menu, so the time scale, the pause flag and the paused
        // tweens are put back before the scene starts over.
        Time::setTimeScale(1);
        isPaused = false;
        Tweens::PlayAll();
        hit->SetLocalScale({1.1f, 1.1f, 0});
        Scenes::ReloadActive();
        return true;
    }
    if (Named(hit, _PauseButton) && !isPaused && !isCountingDown && !isEnded && !menuMoving()) {
        press(hit, 1.1f);
        StartSequence(ShowMenu());
    } else if ((Named(hit, _PauseButton) || Named(hit, _PlayButton)) && !isEnded && !isCountingDown && isPaused &&
               !menuMoving()) {
        press(hit, 1.0f);
        StartSequence(HideMenu());
    }
    return false;
}

Seq Main::ShowMenu() {
    isPaused = true;
    // Pausing comes before the menu's own slides are created, so it holds the board's tweens and
    // not these.
    Tweens::PauseAll();
    if (auto* a = GetComponent<AudioSource>()) a->Pause();
    MoveTo(_PausedBackground.get(), 4, -5, 0.2f);
    MoveTo(_PlayButton.get(), 3.5f, -6, 0.4f);
    MoveTo(_ReloadButton.get(), 3.5f, -6, 0.5f);
    TweenRef last = MoveTo(_MenuButton.get(), 3.5f, -6, 0.6f);
    if (last) co_await WaitTween(last);
    if (BoardGone()) co_return;
    // Time stops only after the menu button's slide, the longest at 0.6 seconds, so all four
    // slides run at normal speed.
    Time::setTimeScale(0);
}

Seq Main::HideMenu() {
    // The time scale must be back at 1 before the closing slides start, as ShowMenu left it at 0.
    Time::setTimeScale(1);
    isPaused = false;
    Tweens::PlayAll();
    MoveTo(_PausedBackground.get(), 16, -5, 0.6f);
    MoveTo(_PlayButton.get(), 16, -6, 0.4f);
    if (auto* a = GetComponent<AudioSource>()) {
        if (a->paused) a->UnPause();
        else a->Play();
    }
    MoveTo(_ReloadButton.get(), 16, -6, 0.5f);
    TweenRef last = MoveTo(_MenuButton.get(), 16, -6, 0.2f);
    if (last) co_await WaitTween(last);
}

}  // namespace jewel

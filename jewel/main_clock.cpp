// The clock, the score and its bests, levels, and the end of the game.
#include <charconv>
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/tween.h"
#include "engine/kit/kit.h"
#include "engine/render/text.h"
#include "jewel/fade.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

namespace {
// With a _timerCoef of 1 the time bar fills after about 1000 unpaused frames; a coefficient of 2
// halves that.
constexpr float kTick = 0.001f;  // clock ticks per frame, whatever the frame's length

// Only y survives from the old scale; z is written as 0. A missing bar is skipped.
void SetScaleX(Object* o, float x) {
    if (!o) return;
    Vec3 s = o->localScale();
    o->SetLocalScale({x, s.y, 0});
}

}  // namespace

// Runs after MatchStep in the same frame, because its last line counts the gems that MatchStep
// left in removalList.
void Main::ClockStep() {
    if (!isPaused) {
        timing += kTick;
        progress = timing * _timerCoef;
        SetScaleX(_Time.get(), Clamp01(progress));
    }
    // isEnded lets the end sequence start once. Setting isPaused makes Update return before the
    // match step and the clock from the next frame on.
    if (Clamp01(progress) >= 1 && !isEnded) {
        isPaused = true;
        isEnded = true;
        if (_TimeIsUp) {
            Vec3 p = _TimeIsUp->position();
            Tweens::Move(_TimeIsUp.get(), {p.x, -0.85f, -6}, 0.5f)->SetEase(Ease::OutQuart);
        }
        StartSequence(ShowBoardScore());
    }
    SetText(gameObject(), std::to_string(_scoreTotal));
    // The flag keeps the message from starting again every frame while the stored best is still
    // below the running score.
    if (Settings().GetInt("HighScore") < _scoreTotal && !_BestScoreReached) {
        StartSequence(ShowMessage(_Message, "Best score"));
        _BestScoreReached = true;
    }
    if (Settings().GetInt("HighLevel") < level && !_BestLevelReached) {
        StartSequence(ShowMessage(_Message, "Best Level"));
        _BestLevelReached = true;
    }
    // The list is emptied at the start of each frame, so a gem counts toward the level once. Four
    // gems at an increment of 10 add 40; a frame without a match adds 0 and just refreshes the bar
    // and label.
    UpdateLevel(static_cast<int32_t>(removalList.size()) * _scoreIncrement);
}

// Start calls this with 0 to set up the bar and the number. The threshold grows by 250 a level:
// 250 points at level 0, 500 at level 1, 750 at level 2.
void Main::UpdateLevel(int32_t score) {
    ScoreByLevel += static_cast<float>(score);
    maxProgress = static_cast<float>(level) * 250 + 250;
    const float fill = ScoreByLevel / maxProgress;
    SetScaleX(_Level.get(), fill);
    if (Clamp01(fill) < 1) {
        SetText(_LevelTextValue.get(), std::to_string(level));
        return;
    }
    // Level up: the points beyond the threshold are dropped, the clock is full again.
    ScoreByLevel = 0;
    // maxProgress still holds the old level's threshold here; the next call computes the new one.
    ++level;
    timing = 0;
    UpdatePowers(_Amount);
    StartSequence(ShowMessage(_Message, "Level UP"));
    for (Object* bar : {_Level.get(), _Time.get()})
        if (bar) Tweens::Scale(bar, Vec3(0, bar->localScale().y, -6), 0.5f)->SetEase(Ease::OutQuart);
    SetText(_LevelTextValue.get(), std::to_string(level));
    if (Object* src = _LevelTextValue.get()) {
        // A copy of the level's number (without its children) grows and fades over it.
        Object* copy = CreateObject(src->name);
        Vec3 p = src->position();
        copy->SetPosition({p.x, p.y, p.z - 1});
        copy->SetRotation(src->rotation());
        copy->SetLocalScale(src->lossyScale());
        if (const auto* l = src->GetComponent<TextLabel>()) kit::AddLabel(copy, kit::LabelOf(*l));
        TweenMaterialColour(copy, FadeOutColour(MaterialColour(copy)), 4);
        TweenFontSize(copy, 150, 2);
        // The delay of 5 outlasts the fade of 4 and the growth of 2, so the copy is gone only
        // after both have ended.
        Destroy(copy, 5);
    }
}

// LastScore is written for every game, while the best score and its sound need a strictly higher
// score.
void Main::SetScore(int32_t score) {
    Settings().SetInt("LastScore", score);
    if (Settings().GetInt("HighScore") < score) {
        Settings().RaiseInt("HighScore", score);
        PlaySound(BestScoreSound);
    }
    const std::string shown = TextOf(_LevelTextValue.get());
    int reached = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), reached);
    // The whole text must be a number: "12" is taken, "12a" stops early at the letter, and an
    // empty text gives an error code.
    if (ec != std::errc() || end != shown.data() + shown.size()) {
        LogWarningf("Main: the level label shows \"{}\", not a level number; the best level is kept", shown);
        return;
    }
    Settings().RaiseInt("HighLevel", reached);
}

// A timed sequence: after each wait the board may be gone, so BoardGone is asked again before the
// scene is touched.
Seq Main::ShowBoardScore() {
    if (auto* a = GetComponent<AudioSource>()) a->Stop();
    PlaySound(TimeUpSound);
    co_await WaitSeconds(0.5f);
    if (BoardGone()) co_return;

    PlaySound(EndSound);
    // Must be read before SetScore, which raises HighScore to this score and would make the
    // comparison false.
    const bool newBest = Settings().GetInt("HighScore") < _scoreTotal;
    SetText(_CurrentScore.get(), std::to_string(_scoreTotal));
    SetText(_CurrentLevel.get(), TextOf(_LevelTextValue.get()));
    SetScore(_scoreTotal);
    // The bests count the game just played.
    SetText(_BestScore.get(), std::to_string(Settings().GetInt("HighScore")));
    SetText(_BestLevel.get(), std::to_string(Settings().GetInt("HighLevel")));
    for (Object* o : Hierarchy(_ScoreBoard.get()))
        if (o->name == "NewBest") o->SetActive(newBest);
    co_await WaitSeconds(1);
    if (BoardGone()) co_return;

    // Keeps each object's x and skips a missing one. The three moves start together and last 0.5,
    // 0.7 and 0.9, so the score board arrives first and the reload button last.
    auto move = [](Object* o, float y, float z, float seconds) {
        if (o) Tweens::Move(o, {o->position().x, y, z}, seconds)->SetEase(Ease::OutQuart);
    };
    if (_ScoreBoard) move(_ScoreBoard.get(), 5, _ScoreBoard->position().z, 0.5f);
    move(_MenuButton.get(), 1.7f, -8, 0.7f);
    move(_ReloadButton.get(), 1.7f, -8, 0.9f);
}

}  // namespace jewel

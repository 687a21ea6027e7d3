/*
 * Puts together the playable scene by building the camera, backdrop and HUD, then a board object
 * whose Main behaviour gets its settings through public fields. The setters write into that one
 * Main: templates and odds for gems, effects with the numbers that tune them, sound clips, and
 * pointers to the HUD's objects. The game's rules are not here; this is where its balance and
 * looks are chosen. The HUD has to exist before its pointers are handed over, and the move hint is
 * attached last, to the object that already carries Main.
 */
#include "jewel/scene_game.h"
#include "engine/audio/audio.h"
#include "engine/render/text.h"
#include "jewel/burst.h"
#include "jewel/effect_templates.h"
#include "jewel/gem_looks.h"
#include "jewel/main.h"
#include "jewel/move_hint.h"
#include "jewel/scene_game_hud.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

namespace {
// The backdrop and Main both take this size, but the HUD and camera are laid out for it with plain
// numbers: the clock bar runs from x -0.5 to 6.5, exactly seven cells. Another size here means
// moving those too.
constexpr int kWidth = 7, kHeight = 9;

void SetGems(Main& m) {
    m._emptyGameobject = MakeEmptyTemplate();
    for (const auto& look : OrdinaryGemLooks()) m._listOfGems.push_back(MakeGemTemplate(look));
    m._theJokerGem = MakeGemTemplate(JokerLook());
    // The fields are tied to the looks by position alone, so reordering SpecialGemLooks gives a
    // field another gem's look without any error, and a list shorter than nine would be read past
    // its end.
    const auto& s = SpecialGemLooks();
    m._theRandomizeGem = MakeGemTemplate(s[0]);
    m._theChangeFateGem = MakeGemTemplate(s[1]);
    m._theFlappyBirdGem = MakeGemTemplate(s[2]);
    m._theResetimeGem = MakeGemTemplate(s[3]);
    m._theBlackHoleGem = MakeGemTemplate(s[4]);
    m._theBombGem = MakeGemTemplate(s[5]);
    m._theFreezeGem = MakeGemTemplate(s[6]);
    m._theIncreasetimeGem = MakeGemTemplate(s[7]);
    m._theBlindnessGem = MakeGemTemplate(s[8]);

    // Spawn thresholds are rising bounds in this order: change fate, blindness,
    // black hole, bomb, flappy bird, freeze, randomize, increase time, reset
    // time, Joker. About 1.2 % of new gems are special at level 0, so one
    // move in twenty or so brings one; each level multiplies the bounds.
    m._theChangeFatePurcentToAppear = 0.03f;
    m._theBlindnessPurcentToAppear = 0.08f;
    m._theBlackHolePurcentToAppear = 0.19f;
    // A gem's own share is its bound less the one before: the bomb gets 0.31 - 0.19 = 0.12.
    // Raising one bound therefore also shrinks the share of the next gem, and a bound below its
    // predecessor breaks the order.
    m._theBombPurcentToAppear = 0.31f;
    m._theFlappyBirdPurcentToAppear = 0.38f;
    m._theFreezePurcentToAppear = 0.43f;
    m._theRandomizePurcentToAppear = 0.72f;
    m._theIncreasetimePurcentToAppear = 0.78f;
    m._theResetimePurcentToAppear = 1.2f;
    m._theJokerGemPurcentToAppear = 1.5f;
    m._Amount = 1.2f;
}

void SetEffects(Main& m) {
    m._indicator = MakeIndicatorTemplate();
    m._particleEffect = MakeSparkleTemplate();
    m._particleEffectWhenMatch =
        MakeBurstTemplate("MatchBurst", Color::Hex(0xfff3c4), Shape::Circle, 7, 0.75f, 0.2f, 0.45f);
    m._particleEffectWhenMatchTheJoker =
        MakeBurstTemplate("JokerBurst", Color::Hex(0xe0aaff), Shape::Star, 10, 1.2f, 0.3f, 0.7f, true);
    m._randomizeGemEffectWhenMatch =
        MakeBurstTemplate("RandomizeBurst", Color::Hex(0xf72585), Shape::Diamond, 10, 1.3f, 0.28f, 0.7f, true);
    m._changeFateGemEffectWhenMatch =
        MakeBurstTemplate("ChangeFateBurst", Color::Hex(0xffd60a), Shape::Star, 18, 4.0f, 0.45f, 1.2f, true);
    m._flappyBirdGemEffectWhenMatch =
        MakeBurstTemplate("FeatherBurst", Color::Hex(0x4cc9f0), Shape::Drop, 8, 0.9f, 0.24f, 0.6f);
    m._theResetimeGemEffectWhenMatch =
        MakeBurstTemplate("ResetTimeBurst", Color::Hex(0x06d6a0), Shape::Ring, 8, 1.0f, 0.3f, 0.7f, true);
    m._theBlackHoleGemEffectWhenMatch =
        MakeBurstTemplate("BlackHoleBurst", Color::Hex(0xc77dff), Shape::Circle, 10, 1.2f, 0.26f, 0.6f, true);
    m._theBombGemEffectWhenMatch =
        MakeBurstTemplate("BombBurst", Color::Hex(0xff9f1c), Shape::Star, 12, 1.6f, 0.34f, 0.7f, true);
    m._theFreezeGemEffectWhenMatch =
        MakeBurstTemplate("FreezeBurst", Color::Hex(0xcaf0f8), Shape::Plus, 8, 1.1f, 0.3f, 0.7f, true);
    m._theIncreasetimeGemEffectWhenMatch =
        MakeBurstTemplate("IncreaseTimeBurst", Color::Hex(0xef476f), Shape::Triangle, 8, 1.0f, 0.28f, 0.6f, true);
    m._theBlindnessGemEffectWhenMatch =
        MakeBurstTemplate("BlindnessBurst", Color::Hex(0xadb5bd), Shape::Circle, 8, 1.0f, 0.3f, 0.6f);

    m._theRandomizeNumberOfGems = 14;
    // Just left of the first column, whose edge is at x -0.5, yet inside the camera's left limit
    // of -1.5. At z -4 it is nearer than the header and farther than the pause veil at -4.9.
    m._theFlappyBirdStartingPosition = {-1.2f, 6.5f, -4};
    m._theFlappyBirdCharacter = MakeBirdTemplate();
    m._flappyBirdCharacterXVelocity = 2;
    // In the clock's own units, at 0.001 a frame: 0.6 is 600 frames, ten seconds at 60 frames per
    // second. The 0.4 of the increase-time gem is 400 frames by the same sum.
    m._theResetimeAmount = 0.6f;  // about ten seconds back
    m._theBlackHoleToAnimate = MakeWhirlTemplate();
    m._theBlackNumberOfGemsToAspire = 1;
    m._theBombExplosion = MakeExplosionTemplate();
    m._theBombNumberOfGemsToExplode = 3;
    m._theFreezeEffect = MakeFreezeTileTemplate();
    m._theFreezeTimeToStay = 2;
    m._theFreezeNumberOfGems = 2;
    m._theIncreasetimeAmount = 0.4f;  // about seven seconds lost
    m._theBlindnessToAnimate = MakeBlindnessCoverTemplate();
    m._theBlindnessTimeToStay = 4;

    m._Message = MakeMessageTemplate();
    m._MessageEffectWhenShown =
        MakeBurstTemplate("MessageSparkles", Color::Hex(0xffd166), Shape::Star, 14, 2.8f, 0.3f, 0.9f);
    m._CountDown = MakeCountDownTemplate();
}

void SetSounds(Main& m) {
    m.MatchSound = Audio::Clip("match");
    m.JokerMatchSound = Audio::Clip("chime");
    m.RandomizeSound = Audio::Clip("whoosh");
    m.ChangeFateSound = Audio::Clip("win");
    m.FlappySound = Audio::Clip("jump");
    m.ResetTimeSound = Audio::Clip("coin");
    m.BlackHoleSound = Audio::Clip("laser");
    m.BombermanSound = Audio::Clip("boom");
    m.FreezeSound = Audio::Clip("pop");
    m.IncreaseTimeSound = Audio::Clip("hurt");
    m.BlindnessSound = Audio::Clip("swap");
    m.MenuSound = Audio::Clip("click");
    m.TimeUpSound = Audio::Clip("lose");
    m.EndSound = Audio::Clip("tick");
    // The change fate gem uses this clip too, so another sound for one of them needs a clip name
    // of its own.
    m.BestScoreSound = Audio::Clip("win");
}

void SetHud(Main& m, const GameHud& hud) {
    m._Time = hud.time;
    m._Level = hud.level;
    m._LevelTextValue = hud.levelText;
    m._Tutorial = hud.tutorial;
    m._PauseButton = hud.pause;
    m._PlayButton = hud.play;
    m._ReloadButton = hud.reload;
    m._MenuButton = hud.menu;
    m._PausedBackground = hud.pausedBackground;
    m._TimeIsUp = hud.timeIsUp;
    m._ScoreBoard = hud.scoreBoard;
    m._CurrentScore = hud.currentScore;
    m._BestScore = hud.bestScore;
    m._CurrentLevel = hud.currentLevel;
    m._BestLevel = hud.bestLevel;
}
}  // namespace

void BuildGameScene(Scene&) {
    kit::CameraDef camera = kCamera;
    // Works on a copy because kCamera is shared and const. The pause panel waits with its lower
    // edge at y 13, right at the top of the view, so a narrow screen that grew upwards would show
    // it.
    camera.growDown = true;
    kit::OrthoCamera(camera);
    BuildBoardBackdrop(kWidth, kHeight);
    GameHud hud = BuildGameHud();

    // The board's own object shows the score and plays the music and sounds.
    Object* board = CreateObject("Main");
    // Under the SCORE caption that the HUD places at x 3.3, and level with the level number at y
    // 11.6; move them together.
    board->SetPosition({3.3f, 11.6f, -3.1f});
    auto* score = board->AddComponent<TextLabel>();
    score->SetText(std::to_string(0));
    score->fontSize = 84;
    score->bold = true;
    score->color = Color::Hex(0xffffff);
    score->rich = false;
    auto* audio = board->AddComponent<AudioSource>();
    audio->clip = Audio::Clip("music");
    audio->loop = true;
    audio->volume = 0.5f;
    audio->playOnAwake = true;

    auto* m = board->AddComponent<Main>();
    m->_gridWidth = kWidth;
    m->_gridHeight = kHeight;
    m->_scoreIncrement = 10;
    m->_canTransitDiagonally = false;
    // The clock ticks 0.001 a frame and runs out at timing x coef = 1:
    // 3600 frames, a minute at 60 frames per second.
    m->_timerCoef = 1.0f / 3.6f;
    SetGems(*m);
    SetEffects(*m);
    SetSounds(*m);
    SetHud(*m, hud);

    AddMoveHint(board);
}

}  // namespace jewel

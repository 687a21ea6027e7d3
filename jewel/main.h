#pragma once
// The timed jewel match: one behaviour runs the board, the special gems, the
// clock, the score and levels, the messages, the countdown, the pause menu and
// the end of the game. Its member functions live in several files:
//   main_frame.cpp     Start and the frame update (input, match step)
//   main_board.cpp     fall and refill, run finding, swaps, removal, sparkles
//   main_specials.cpp  activation of the special gems, bird, time gems, powers
//   main_sequences.cpp the timed sequences of the special gems
//   main_clock.cpp     clock, score, bests, levels, end of the game
//   main_flow.cpp      countdown, tutorial card, buttons, pause menu
//   main_messages.cpp  praise messages and growing texts
//   main_visit.cpp     the field list
#include <string>
#include <vector>
#include "engine/audio/audio.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/template.h"
#include "jewel/the_playing_effect.h"

namespace jewel {

using Grid = std::vector<std::vector<engine::Ref<engine::Object>>>;

class Main : public engine::Behaviour {
 public:
    // ---- board configuration -------------------------------------------------
    int32_t _gridWidth = 7;
    int32_t _gridHeight = 9;
    engine::TemplateRef _emptyGameobject;
    std::vector<engine::TemplateRef> _listOfGems;
    engine::TemplateRef _theJokerGem;
    float _theJokerGemPurcentToAppear = 0;
    engine::TemplateRef _indicator;
    engine::TemplateRef _particleEffect;
    engine::TemplateRef _particleEffectWhenMatch;
    engine::TemplateRef _particleEffectWhenMatchTheJoker;
    bool _canTransitDiagonally = false;
    int32_t _scoreIncrement = 10;
    engine::ClipRef MatchSound, JokerMatchSound;
    engine::TemplateRef _randomizeGemEffectWhenMatch, _flappyBirdGemEffectWhenMatch, _theResetimeGemEffectWhenMatch,
        _theBlackHoleGemEffectWhenMatch, _theBombGemEffectWhenMatch, _theFreezeGemEffectWhenMatch,
        _theIncreasetimeGemEffectWhenMatch, _theBlindnessGemEffectWhenMatch;

    // ---- special gems ----------------------------------------------------------
    engine::TemplateRef _theRandomizeGem;
    float _theRandomizePurcentToAppear = 0;
    int32_t _theRandomizeNumberOfGems = 0;
    engine::ClipRef RandomizeSound;

    engine::TemplateRef _theChangeFateGem;
    float _theChangeFatePurcentToAppear = 0;
    engine::TemplateRef _changeFateGemEffectWhenMatch;
    engine::ClipRef ChangeFateSound;

    engine::TemplateRef _theFlappyBirdGem;
    float _theFlappyBirdPurcentToAppear = 0;
    engine::Vec3 _theFlappyBirdStartingPosition;
    engine::TemplateRef _theFlappyBirdCharacter;
    int32_t _flappyBirdCharacterXVelocity = 2;
    engine::ClipRef FlappySound;

    engine::TemplateRef _theResetimeGem;
    float _theResetimePurcentToAppear = 0;
    float _theResetimeAmount = 0;
    engine::ClipRef ResetTimeSound;

    engine::TemplateRef _theBlackHoleGem;
    float _theBlackHolePurcentToAppear = 0;
    engine::TemplateRef _theBlackHoleToAnimate;
    int32_t _theBlackNumberOfGemsToAspire = 0;
    engine::ClipRef BlackHoleSound;

    engine::TemplateRef _theBombGem;
    float _theBombPurcentToAppear = 0;
    engine::TemplateRef _theBombExplosion;
    int32_t _theBombNumberOfGemsToExplode = 0;
    engine::ClipRef BombermanSound;

    engine::TemplateRef _theFreezeGem;
    float _theFreezePurcentToAppear = 0;
    engine::TemplateRef _theFreezeEffect;
    float _theFreezeTimeToStay = 0;
    int32_t _theFreezeNumberOfGems = 0;
    engine::ClipRef FreezeSound;

    engine::TemplateRef _theIncreasetimeGem;
    float _theIncreasetimePurcentToAppear = 0;
    float _theIncreasetimeAmount = 0;
    engine::ClipRef IncreaseTimeSound;

    engine::TemplateRef _theBlindnessGem;
    float _theBlindnessPurcentToAppear = 0;
    engine::TemplateRef _theBlindnessToAnimate;
    float _theBlindnessTimeToStay = 0;
    engine::ClipRef BlindnessSound;

    // ---- clock, levels, menus --------------------------------------------------
    float _timerCoef = 1;
    engine::Ref<engine::Object> _Time;
    engine::Ref<engine::Object> _Level;
    engine::Ref<engine::Object> _LevelTextValue;
    float _Amount = 1;
    engine::TemplateRef _Message;
    engine::TemplateRef _MessageEffectWhenShown;
    engine::TemplateRef _CountDown;
    engine::Ref<engine::Object> _Tutorial;
    engine::Ref<engine::Object> _PauseButton, _PlayButton, _ReloadButton, _MenuButton;
    engine::Ref<engine::Object> _PausedBackground;
    engine::Ref<engine::Object> _TimeIsUp;
    engine::Ref<engine::Object> _ScoreBoard;
    engine::Ref<engine::Object> _CurrentScore, _BestScore, _CurrentLevel, _BestLevel;
    engine::ClipRef MenuSound, TimeUpSound, EndSound, BestScoreSound;

    // ---- state -------------------------------------------------------------------
    Grid _arrayOfShapes;
    engine::Ref<engine::Object> _FirstObject;
    engine::Ref<engine::Object> _SecondObject;
    engine::Ref<engine::Object> _currentIndicator;
    std::vector<engine::Ref<engine::Object>> _currentParticleEffets;
    thePlayingEffect _thePlayingEffect = thePlayingEffect::None;
    int32_t _scoreTotal = 0;
    engine::Ref<engine::Object> _currentFlappyBirdCharacter;

    float timing = 0;
    float progress = 0;
    int32_t level = 0;
    float ScoreByLevel = 0;
    float maxProgress = 0;
    bool isPaused = false;
    bool isEnded = false;
    bool isCountingDown = true;
    bool _BestScoreReached = false;
    bool _BestLevelReached = false;
    std::vector<std::string> ListOfMessages;

    // The frame's removal list: cleared at the start of every frame.
    std::vector<engine::Ref<engine::Object>> removalList;

    // ---- engine calls --------------------------------------------------------------
    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;

    // ---- board ---------------------------------------------------------------------
    void DoEmptyDown(Grid& cells);
    std::vector<engine::Ref<engine::Object>> FindMatch(Grid& cells);
    void DoSwapMotion(engine::Object* a, engine::Object* b);
    void DoSwapTile(engine::Object* a, engine::Object* b, Grid& cells);
    void DoShapeEffect();

    // ---- special gems ----------------------------------------------------------------
    void Activate(thePlayingEffect kind, int x, int y);
    engine::Seq Randomize();
    void CreateAFlappyBird(engine::Vec3 position);
    void FreezeTime(engine::Object* go);
    void IncreaseTime(engine::Object* go);
    engine::Seq ShowBlackHole(engine::Vec3 position);
    engine::Seq ShowBombermanBomb(engine::Vec3 position);
    engine::Seq FreezeGems(engine::Vec3 position);
    engine::Seq ShowBlindness(engine::Vec3 position);
    void UpdatePowers(float amount);

    // ---- clock, score, levels, flow ------------------------------------------------------
    void UpdateLevel(int32_t score);
    void SetScore(int32_t score);
    engine::Seq ShowMessage(engine::TemplateRef go, std::string s);
    void AnimateBigSmall(const engine::TemplateRef& go, engine::Vec3 position, const std::string& s);
    engine::Seq Init();
    engine::Seq ShowMenu();
    engine::Seq HideMenu();
    engine::Seq ShowBoardScore();

    // ---- helpers shared by the files above ---------------------------------------------
    // True once the board's object is being destroyed (its scene was left or
    // reloaded): sequences and timers then stop touching the scene.
    bool BoardGone() const;
    bool IsCloneOf(const engine::Object* o, const engine::TemplateRef& t) const;
    bool IsEmpty(const engine::Object* o) const;
    bool IsJoker(const engine::Object* o) const;
    int BoardWidth() const;
    int BoardHeight() const;
    bool OnBoard(int x, int y) const;
    // The object in cell (x, y), or none off the board.
    engine::Object* CellObject(int x, int y) const;
    // A fresh placeholder at (x, y, -1) stored in cell (x, y); none off the board.
    engine::Object* PutPlaceholder(int x, int y);
    // A captured tile leaves the grid: a fresh placeholder takes the cell that
    // holds it, found by identity (a falling tile is not yet where its cell
    // is). A tile the grid no longer holds (another effect took it out, or it
    // is a placeholder already replaced) leaves the grid as it is, so no gem
    // is ever pushed out of its cell.
    void ReplaceInGrid(engine::Object* tile);
    // The special kind a gem is a clone of, or None.
    thePlayingEffect SpecialKindOf(const engine::Object* o) const;
    void PlaySound(const engine::ClipRef& clip);
    engine::Quat BoardRotation() const;

 private:
    bool HandlePress();                       // false: the rest of the frame is skipped
    bool HandleButtons(engine::Object* hit);  // true when the scene is being left
    bool BoardMoving() const;
    void MatchStep();
    void ClockStep();
    void RemoveListed();
    void ListGem(engine::Object* g);
    void SpawnEffect(const engine::TemplateRef& t, engine::Vec3 at, float life);
    engine::Object* ObjectUnderPointer() const;
    engine::TemplateRef PickSpawnTemplate(float roll) const;
    void FlyTimeIcon(const engine::TemplateRef& icon, engine::Object* go);
};

// Position of a special kind in the order in which a tap tests the kinds:
// randomize, change fate, flappy bird, reset time, black hole, bomb, freeze,
// increase time, blindness.
int SpecialRank(thePlayingEffect kind);

// Truncation toward zero of a board coordinate, tolerant of the rounding left
// by a tween that ended on an integer.
int CellCoord(float v);

}  // namespace jewel

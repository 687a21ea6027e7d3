// The board's field list (dump, setting fields by name) and its operations.
#include "jewel/main.h"

namespace jewel {

void Main::Visit(engine::Inspector& v) {
    // Board setup. BuildGameScene sets the grid size, the diagonal rule and the score step;
    // SetGems, SetEffects and SetSounds fill in the rest. The match bursts of the special gems are
    // here too, except the one for change fate, which stands with its gem below.
    FIELD(_gridWidth);
    FIELD(_gridHeight);
    FIELD(_emptyGameobject);
    FIELD(_listOfGems);
    FIELD(_theJokerGem);
    FIELD(_theJokerGemPurcentToAppear);
    FIELD(_indicator);
    FIELD(_particleEffect);
    FIELD(_particleEffectWhenMatch);
    FIELD(_particleEffectWhenMatchTheJoker);
    FIELD(_canTransitDiagonally);
    FIELD(_scoreIncrement);
    FIELD(MatchSound);
    FIELD(JokerMatchSound);
    FIELD(_randomizeGemEffectWhenMatch);
    FIELD(_flappyBirdGemEffectWhenMatch);
    FIELD(_theResetimeGemEffectWhenMatch);
    FIELD(_theBlackHoleGemEffectWhenMatch);
    FIELD(_theBombGemEffectWhenMatch);
    FIELD(_theFreezeGemEffectWhenMatch);
    FIELD(_theIncreasetimeGemEffectWhenMatch);
    FIELD(_theBlindnessGemEffectWhenMatch);

    // Settings of the special gems, gem by gem. UpdatePowers multiplies the PurcentToAppear values
    // in place, so a dump taken after it shows other numbers than the scene set.
    FIELD(_theRandomizeGem);
    FIELD(_theRandomizePurcentToAppear);
    FIELD(_theRandomizeNumberOfGems);
    FIELD(RandomizeSound);
    FIELD(_theChangeFateGem);
    FIELD(_theChangeFatePurcentToAppear);
    FIELD(_changeFateGemEffectWhenMatch);
    FIELD(ChangeFateSound);
    FIELD(_theFlappyBirdGem);
    FIELD(_theFlappyBirdPurcentToAppear);
    FIELD(_theFlappyBirdStartingPosition);
    FIELD(_theFlappyBirdCharacter);
    FIELD(_flappyBirdCharacterXVelocity);
    FIELD(FlappySound);
    FIELD(_theResetimeGem);
    FIELD(_theResetimePurcentToAppear);
    FIELD(_theResetimeAmount);
    FIELD(ResetTimeSound);
    FIELD(_theBlackHoleGem);
    FIELD(_theBlackHolePurcentToAppear);
    FIELD(_theBlackHoleToAnimate);
    FIELD(_theBlackNumberOfGemsToAspire);
    FIELD(BlackHoleSound);
    FIELD(_theBombGem);
    FIELD(_theBombPurcentToAppear);
    FIELD(_theBombExplosion);
    FIELD(_theBombNumberOfGemsToExplode);
    FIELD(BombermanSound);
    FIELD(_theFreezeGem);
    FIELD(_theFreezePurcentToAppear);
    FIELD(_theFreezeEffect);
    FIELD(_theFreezeTimeToStay);
    FIELD(_theFreezeNumberOfGems);
    FIELD(FreezeSound);
    FIELD(_theIncreasetimeGem);
    FIELD(_theIncreasetimePurcentToAppear);
    FIELD(_theIncreasetimeAmount);
    FIELD(IncreaseTimeSound);
    FIELD(_theBlindnessGem);
    FIELD(_theBlindnessPurcentToAppear);
    FIELD(_theBlindnessToAnimate);
    FIELD(_theBlindnessTimeToStay);
    FIELD(BlindnessSound);

    // Clock and frame. SetHud copies most of these objects out of GameHud, but _Message,
    // _MessageEffectWhenShown and _CountDown are templates from SetEffects, and _Amount comes from
    // SetGems.
    FIELD(_timerCoef);
    FIELD(_Time);
    FIELD(_Level);
    FIELD(_LevelTextValue);
    FIELD(_Amount);
    FIELD(_Message);
    FIELD(_MessageEffectWhenShown);
    FIELD(_CountDown);
    FIELD(_Tutorial);
    FIELD(_PauseButton);
    FIELD(_PlayButton);
    FIELD(_ReloadButton);
    FIELD(_MenuButton);
    FIELD(_PausedBackground);
    FIELD(_TimeIsUp);
    FIELD(_ScoreBoard);
    FIELD(_CurrentScore);
    FIELD(_BestScore);
    FIELD(_CurrentLevel);
    FIELD(_BestLevel);
    FIELD(MenuSound);
    FIELD(TimeUpSound);
    FIELD(EndSound);
    FIELD(BestScoreSound);

    // State of the running game; the scene builder sets none of it. Activate and its helpers
    // change _thePlayingEffect, _currentIndicator, _currentFlappyBirdCharacter and timing. A new
    // value for timing moves the clock: with _timerCoef at 1 / 3.6 the time is up at 3.6, so 1.8
    // is half way.
    FIELD(_arrayOfShapes);
    FIELD(_FirstObject);
    FIELD(_SecondObject);
    FIELD(_currentIndicator);
    FIELD(_thePlayingEffect);
    FIELD(_scoreTotal);
    FIELD(_currentFlappyBirdCharacter);
    FIELD(timing);
    FIELD(progress);
    FIELD(level);
    FIELD(ScoreByLevel);
    FIELD(maxProgress);
    FIELD(isPaused);
    FIELD(isEnded);
    FIELD(isCountingDown);
    FIELD(_BestScoreReached);
    FIELD(_BestLevelReached);
    FIELD(ListOfMessages);

    // The one entry that is an operation and not a field.
    OP(DoShapeEffect);
}

}  // namespace jewel

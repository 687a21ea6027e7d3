#pragma once
// The level manager: holds the parameters of the level being played, builds
// the board from them, counts moves, score, collected figures and rings,
// shows them, awards up to three stars, decides when the level is won or
// lost, stores the result, runs the pause and end windows and leaves the
// game scene to replay, go on or return to the menu.
#include <string>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "levels/int_cells.h"
#include "levels/level_m3.h"
#include "levels/level_params.h"
#include "levels/shared_list.h"

namespace puzzle {

class MatchGM;

class GlobalM : public engine::Behaviour {
 public:
    // The level to play, kept across scene loads: its number, its record and
    // its play parameters. The rules read the parameters under their own
    // names, each of which is the field of `params` of the same name.
    static inline int lvl = 0;
    static inline LevelM3 levelNow;
    static inline LevelParams params;
    static inline int& movesStart = params.movesStart;
    static inline bool& scoreToWinStart = params.scoreToWinStart;
    static inline int& winScoreStart = params.winScoreStart;
    static inline SharedList<int>& needFigureStart = params.needFigureStart;
    static inline int& ringsStart = params.ringsStart;
    static inline SharedList<int>& creUpsStart = params.creUpsStart;
    static inline SharedList<int>& solidDownsStart = params.solidDownsStart;
    static inline SharedList<V3Int>& startFigure = params.startFigure;
    static inline SharedList<V3Int>& startFigureChain = params.startFigureChain;

    int moves = 25;
    int score = 0;
    bool scoreToWin = true;
    int winScore = 4000;
    SharedList<int> needFigure = SharedList<int>::Filled(5, -1);
    std::vector<int> nowFigure = std::vector<int>(6, 0);
    int rings = 3;
    engine::Ref<engine::TextLabel> scoreTxt, movesTxt, targetTxt, levelTxt, hiscoreTxt;
    engine::Ref<engine::Image> scoreBar;
    engine::Ref<engine::Image> soundButt;
    engine::Sprite soundOn, soundOff;
    engine::Ref<engine::Object> start1, start2, start3;
    std::vector<engine::Ref<engine::Object>> start1End, start2End, start3End;
    float k1 = 0, k2 = 0;
    engine::Ref<engine::Object> backGO;
    engine::Ref<engine::Object> loseGO, winGO, pauseGO;
    engine::Ref<engine::Object> monetGO;
    bool pause = false;
    int kstars = 0;
    engine::TemplateRef chainPref;
    engine::Ref<MatchGM> match;
    bool startStat = false;
    float offectY = 1;
    float offectYUp = 1;
    std::vector<engine::Ref<engine::Object>> creUps;
    std::vector<engine::Ref<engine::Object>> solidDowns;
    std::vector<engine::TemplateRef> startFigurePref;
    std::vector<int> _creUpsStart, _solidDownsStart;
    std::vector<V3Int> _startFigure, _startFigureChain;
    int _kbombStart = 2, _krandomStart = 2, _kmoverStart = 2, _kdeliteStart = 2;
    engine::AsyncOp asyncLoad;

    static void SetNextLevel(const LevelM3& level);
    // Back to the program-start values (a fresh program, and tests).
    static void ResetStatics();

    void Start() override;
    void Update() override;

    void CreateLevel();
    void DoMove();
    void AddScore(int add);
    void AddFigure(int n);
    void RingMinus();
    void Win();
    void Lose();

    void PauseOpen();
    void MonetizationOpen();
    void CloseAllWindows();
    void ClickReplay();
    void ClickNextLevel();
    void ClickMenu();
    void SoundOffOn();

    // The world position of board cell (x, y), false when the column has no floor anchor.
    bool CellPosition(int x, int y, engine::Vec3& out) const;

    void Visit(engine::Inspector& v) override;

 private:
    bool TestWin();
    void kStarsAct();
    void WinTextRewrite();
    void EndLevel(bool won);
    void ShowSoundIcon();
    engine::Seq MenuSequence();
    MatchGM* Match();

    // How the level ended: 0 not yet, 1 won, -1 lost.
    int ended_ = 0;
    // The target label's last text for a figure level and what it was made
    // from: the count still wanted of each kind (0 where none shows) and the
    // rings shown. `targetKey_` is scratch space for the next comparison.
    std::vector<int> targetShown_, targetKey_;
    std::string targetText_;
};

}  // namespace puzzle

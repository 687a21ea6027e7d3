#pragma once
// The board controller: the list of every figure on the board, the list of
// moving figures and the board phase; turns touches and taps into swaps of
// two neighbouring figures, runs the match test when everything has come to
// rest, reverts a swap that made no line, creates new figures (and the rings
// a level asks for) and turns removed figures into score and score popups.
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/physics/physics2d.h"
#include "engine/render/text.h"
#include "levels/booster_store.h"
#include "puzzle/curve.h"

namespace puzzle {

class FigureM;
class GlobalM;
class MonetMatch;

class MatchGM : public engine::Behaviour, public BoosterStore {
 public:
    // Shared by every controller and kept across game scenes.
    // The moving list: figures that are falling or travelling.
    static std::vector<engine::Ref<FigureM>> figuresMove;
    // The board phase: 0 free, 1 swap or swap-back under way, 2 swap-back
    // decision due, 3 shuffle under way.
    static int act;

    std::vector<engine::TemplateRef> figursPref;
    std::vector<engine::Ref<engine::Object>> figursList;
    bool ringGen = false;
    engine::TemplateRef ringPref;
    int ringoff = 9;
    engine::Ref<engine::Camera> eye;
    engine::LayerMask ll = 0;
    bool control = true;
    engine::Ref<engine::Object> selectFigura;
    engine::TemplateRef tmpPref;
    engine::TemplateRef moveAudio;
    Curve curveTxtSize;
    engine::TemplateRef vertPref, horPref, superPref;
    engine::Ref<MonetMatch> monetization;
    std::vector<engine::Ref<FigureM>> _figuresMove;
    int _act = 0;
    std::vector<engine::Ref<FigureM>> figuresMoveBack;
    engine::Ref<GlobalM> global;

    // Booster tools.
    int kbomb = 2, krandom = 2, kmover = 2, kdelite = 2;
    engine::Ref<engine::TextLabel> bombTxt, randomTxt, moverTxt, deliteTxt;
    engine::TemplateRef bombPref;

    void Start() override;
    void Update() override;

    void DoMove(engine::Object* fg, bool tst);
    void TestAllM3(bool change);
    engine::TemplateRef GetFiguraPref();
    engine::Object* CreateFigura(engine::Vec3 pos, engine::Quat rot);
    engine::Object* CreateFigura(const engine::TemplateRef& fg, engine::Vec3 pos, engine::Quat rot, bool add,
                                 bool chain);
    void AddFigura(engine::Object* fg);
    void RemoveFigura(engine::Object* fg);
    void ScoreFig(engine::Object* fig, float kof);
    void CreTxt(engine::Vec3 pos, float add);
    void RingMinus();
    // Shows every booster count on its label.
    void ResurceTextRewrite();
    // The booster tools' buttons (match_gm_tools.cpp).
    void ClickCreateBoomb();
    void ClickRandomaze();
    void ClickMover();
    void ClickDelite();
    // One more charge of tool n (its row in puzzle/booster_tools.h: 0 bomb,
    // 1 randomize, 2 mover, 3 delete).
    void AddResurce(int n) override;

    bool moverArmed() const { return moverAct; }
    bool deliteArmed() const { return deliteAct; }
    engine::Object* heldFigure() const { return selectFiguraOur.get(); }

    // Back to the program-start values (a fresh program, and tests).
    static void ResetStatics();

    void Visit(engine::Inspector& v) override;

 private:
    engine::Ref<engine::Object> selectFiguraOur;
    bool deliteAct = false;
    bool moverAct = false;
    int stillFrames_ = 0;
    // The moving list has emptied; the match test waits until the board is at rest.
    bool restDue_ = false;
    engine::Vec2 lastPointer_, pointerDelta_;
    // Where each board-list entry stood at the previous frame, and its
    // transform version then (0: not known).
    struct Seen {
        const engine::Object* object = nullptr;
        uint64_t version = 0;
        engine::Vec3 position;
    };
    std::vector<Seen> lastPositions_;

    // Everything has landed: the match test, then the swap-back decision.
    void CameToRest();
    // True when a board-list entry moved (or the list changed) since the
    // previous frame; remembers the positions for the next frame. Figures
    // resting on a falling one follow it down without being in the moving list.
    bool BoardMoved();
    // No figure moves (`moved` from BoardMoved) and no spawn slot waits.
    bool AtRest(bool moved) const;
    // Input is held back, yet nothing is moving or pending.
    bool StandsStill(bool moved) const;
    // A spawn point's slot is empty and gets its figure on its next frame:
    // until then the board is not at rest.
    bool SpawnWaiting() const;
    // The figure is still waiting in a spawn slot above its column.
    bool InSpawnSlot(const engine::Object* o) const;

    void DoAlmaze(FigureM* almazeFig, FigureM* delFig);
    // Input paths; true when the frame's work ends there.
    bool TouchPath();
    bool MouseAsTouch(engine::Touch& t);
    bool PointerPath();
    engine::Object* FigureAtScreen(engine::Vec2 screen);
    // The delete tool's removal of a tapped figure.
    void DeleteTapped(FigureM* f);
    static bool Movable(engine::Object* o);

    // Booster tools: the count of tool n, none for another n.
    int* ToolCount(int n);
    // The common start of a tool button: true when the tool may be used now.
    bool ToolReady(int n);
    // Uses one charge of tool n and stores the count.
    void SpendTool(int n);
    void ResurceForAds(int n);
    // Reads every tool's count from the settings store.
    void LoadToolCounts();
};

}  // namespace puzzle

#pragma once
// A world group on the level select screen: a tappable card with up to three
// star marks for the player's progress in it, owning the buttons of its
// levels. Opening it moves it to the screen's open-world point, moves the
// other worlds aside and reveals the buttons one after another; closing
// hides them one after another and brings every world home.
#include <array>
#include <vector>
#include "engine/core/object.h"

namespace puzzle {

class LevelStart;
class LeveSelectlManager;

class WorldSelectM3 : public engine::Behaviour {
 public:
    std::array<engine::Ref<engine::Object>, 3> stars;
    int kstars = 0;
    std::vector<engine::Ref<LevelStart>> levels;
    float openWait = 1;
    float closeWait = 1;
    bool act = false;
    bool op = false;
    engine::Vec3 startPos;
    float offectPos = 0;
    engine::Vec3 goalMove;
    bool move = false;
    float speedMove = 2;
    std::vector<engine::Ref<WorldSelectM3>> worlds;
    engine::Ref<LeveSelectlManager> manager;

    void Start() override;
    void Update() override;

    void Click();
    void OpenOrCloseReal(bool bl);
    void OpenOrClose(bool bl);
    void MovePosition(bool bl);
    void MovePosition(engine::Vec3 ng);
    void kStarsAct();

    engine::Seq CloseAll();
    engine::Seq OpenCloseStart(bool bl, float wait, int i);
    engine::Seq OpenClose(bool bl, float wait, int i);

    // Where a close starts stepping, for a world of n buttons.
    static int CloseStart(int n);
    // Busy: a run is under way, from its start (before its first button step sets `act`).
    bool busy() const { return act || starting_; }
    void Visit(engine::Inspector& v) override;

 private:
    bool starting_ = false;
    void ShowButton(int i, bool on);
};

}  // namespace puzzle

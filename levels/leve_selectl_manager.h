#pragma once
// The level select screen's manager: scrolls the screen by dragging, taps
// level buttons and world groups, keeps the player's progress in the
// settings store ("Win", "Stars", "Score" + level number) and starts a level
// handed to it before the screen loads (replay and next level).
#include <vector>
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "levels/level_m3.h"

namespace puzzle {

class LevelStart;
class WorldSelectM3;
class LoadObM3;

class LeveSelectlManager : public engine::Behaviour {
 public:
    // Level to start as soon as the screen runs; <= 0 for none. Survives scene changes.
    static int loadOnStart;

    std::vector<engine::Ref<LevelStart>> levels;
    engine::Vec3 pointStart;
    float ymin = 0;
    float oneLine = 1;
    float speedLine = 1;
    float sensLine = 1;
    engine::Ref<engine::Camera> eye;
    engine::Vec3 goalCam;
    engine::Vec3 pointCamStart;
    float offCamY = 0;
    float oneWorldY = 2;
    engine::Ref<WorldSelectM3> worldNow;
    std::vector<engine::Ref<LoadObM3>> loads;
    engine::Ref<engine::AudioSource> source;
    engine::Touch touch;
    bool movi = false;
    // Shown while a world is chosen: the control bound to ClickBack.
    engine::Ref<engine::Object> backGO;
    // The top band's title: the chosen world's name, or "Levels".
    engine::Ref<engine::TextLabel> titleTxt;

    // The screen's manager: found among the root objects of the loaded scenes
    // (quicker than a search of every component, which walks the level buttons too).
    static LeveSelectlManager* Find();
    // Starts level `ln` at once: the level select screen comes up and starts it.
    static void LoadLevelNow(int ln);
    // Stores progress by best-of rules: nothing is ever lowered.
    static void SaveLevel(int lvl, bool win, int stars, int score);
    // The stored best stars of level `lvl`, as a star count: 0 to 3 whatever the store holds.
    static int StoredStars(int lvl);
    // Starts a level from its record.
    static void LoadLevel(const LevelM3& level);

    void SetNewWorld(WorldSelectM3* world);
    void SetNewWorldNot();
    void CamReboot();
    void ClickBack();
    void PlayClip();
    // Leaves the screen for the main menu.
    void ClickMenu();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override;

 private:
    // A mouse (no touches) scrolls by dragging too; a release after a drag is no tap.
    engine::Vec2 mouseLast_;
    float mouseTravel_ = 0;
    void StartPending();
    bool TapEnded() const;
};

}  // namespace puzzle

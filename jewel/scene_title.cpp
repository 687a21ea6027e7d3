#include "jewel/scene_title.h"
#include "engine/audio/audio.h"
#include "jewel/gem_looks.h"
#include "jewel/main_menu.h"
#include "jewel/scene_parts.h"

namespace jewel {

using namespace engine;

namespace {
const Color kTitleMuted = Color::Hex(0x8d95b8);

Object* BuildLogo() {
    Object* logo = CreateObject("Logo");
    logo->SetPosition({3, 8.3f, -1});
    const auto& looks = OrdinaryGemLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        float x = -2.5f + static_cast<float>(i);
        float y = 1.55f + 0.25f * (1.0f - std::abs(x) / 2.5f);
        MakeGemIcon(looks[i], logo, {x, y, 0}, 0.8f);
    }
    MakeLabel("Jewel", logo, {0, 0.3f, -0.01f}, "JEWEL", 150, Color::Hex(0xffd166), true);
    MakeLabel("Rush", logo, {0, -1.05f, -0.01f}, "RUSH", 120, Color::Hex(0xf72585), true);
    return logo;
}
}  // namespace

void BuildTitleScene(Scene&) {
    MakeCamera();
    MakeSprite("Glow", nullptr, {3, 8, 2}, Shape::Circle, Color::Hex(0x1d2250), {8.5f, 8.5f});
    Object* logo = BuildLogo();

    MakeLabel("BestScoreCaption", nullptr, {3, 4.55f, 0}, "BEST SCORE", 34, kTitleMuted, true);
    Object* bestScore = MakeLabel("BestScore", nullptr, {3, 3.85f, 0}, "0", 80, Color::White(), true);
    MakeLabel("BestLevelCaption", nullptr, {3, 2.95f, 0}, "BEST LEVEL", 34, kTitleMuted, true);
    Object* bestLevel = MakeLabel("BestLevel", nullptr, {3, 2.25f, 0}, "0", 80, Color::White(), true);

    Object* play = MakeButton("PlayButton", {3, 0.3f, -1}, Shape::Capsule, {3.8f, 1.4f}, Color::Hex(0x2dc653), "");
    MakeLabel("PlayText", play, {0, 0, -0.01f}, "PLAY", 70, Color::White(), true);

    MakeLabel("Footer", nullptr, {3, -1.7f, 0}, "Swap gems, chain specials,", 30, kTitleMuted);
    MakeLabel("Footer2", nullptr, {3, -2.2f, 0}, "beat the clock.", 30, kTitleMuted);

    Object* menu = CreateObject("MainMenu");
    menu->AddComponent<AudioSource>();
    auto* m = menu->AddComponent<MainMenu>();
    m->_Logo = logo;
    m->_PlayButton = play;
    m->_BestScore = bestScore;
    m->_BestLevel = bestLevel;
    m->_NextScene = "Rush";
    m->MenuSound = Audio::Clip("click");
}

}  // namespace jewel

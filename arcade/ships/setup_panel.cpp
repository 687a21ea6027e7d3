// A player's setup panel: first the preset cards, and behind "CUSTOM" one
// card per distance band, each with sliders for speed, shoot, forward and
// right; at the bottom a random program and the accept control. Every slider
// is bound to its band: moving it selects the band (SetDist) and stores its
// value (SetSpeed, SetShoot, SetFwd, SetRight). A preset moves the sliders.
#include <fmt/format.h>
#include <vector>
#include "arcade/ships/game_start.h"
#include "arcade/ships/scene_ships.h"
#include "arcade/ships/setup_mode.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/kit/kit.h"
#include "engine/kit/stepped_slider.h"

namespace ships {

using namespace engine;

namespace {

// Tells a slider's listener, by way of Store, which GameStart setter its value belongs to.
enum class Kind { Speed, Shoot, Fwd, Right };

struct Row {
    Kind kind;
    const char* title;
    // `start` has to lie within lo..hi, as `start - lo` picks the first readout from `names`.
    int lo, hi, start;               // the start is the reset value
    std::vector<const char*> names;  // one per step, lo first
};

// The order must stay that of the steps in SetupMode::Pick (speed, shoot, forward, circle), which
// finds a slider by its position. Each range needs hi - lo + 1 names. The slider listeners keep
// references to these rows, so the table has to outlive them, as it does at namespace scope.
const Row kRows[] = {
    {Kind::Speed, "Speed", 0, 2, 0, {"Low", "Middle", "High"}},
    {Kind::Shoot, "Shoot", -1, 3, -1, {"Hold fire", "Lead slow", "Lead mid", "Lead fast", "Lead now"}},
    {Kind::Fwd, "Forward", -1, 1, 0, {"Retreat", "Hold", "Advance"}},
    {Kind::Right, "Circle", -1, 1, 0, {"Anticlockwise", "None", "Clockwise"}},
};

// Hands over the slider itself, not its value. The setters take no band, so SetDist has to come
// first.
void Store(GameStart& gs, Kind k, const Slider* s) {
    switch (k) {
        case Kind::Speed: gs.SetSpeed(s); break;
        case Kind::Shoot: gs.SetShoot(s); break;
        case Kind::Fwd: gs.SetFwd(s); break;
        case Kind::Right: gs.SetRight(s); break;
    }
}

// The distances come from the ship's own controller, so the titles follow its settings; {:g}
// prints 5.0 as 5. `grey` opens two tags, color and then size, and each text closes them in
// reverse order.
std::string BandTitle(int band, const ShipsAI& ai) {
    const char* grey = "<color=#8f9bc4><size=22>";
    switch (band) {
        case 0: return fmt::format("ENEMY CLOSE  {0}nearer than {1:g}</size></color>", grey, ai.distClose);
        case 1: return fmt::format("MIDDLE  {0}{1:g} to {2:g}</size></color>", grey, ai.distClose, ai.distFar);
        default: return fmt::format("ENEMY FAR  {0}farther than {1:g}</size></color>", grey, ai.distFar);
    }
}

// Builds one band's card and appends its four sliders to `all` in the order of kRows. Calling it
// for bands 0, 1 and 2 in turn gives the list of twelve that SetupMode::Pick indexes.
Object* BuildCard(Object* panel, GameStart* gs, int band, const ShipsAI& ai, Color accent,
                  std::vector<Ref<Slider>>& all) {
    // With 14 between cards, the three centres come out at y = 326, 20 and -286 from the middle.
    // The last card ends 1072 below the top of the 1280 layout, clear of the buttons at the
    // bottom.
    const float cardH = 292, top = 168;
    // Laid out on 720 x 1280 from the top; anchored at the middle, so that a
    // taller screen shares its extra height above and below the cards.
    Image* card = kit::Panel(panel, {.name = fmt::format("Band{0}", band),
                                     .anchor = {0.5f, 0.5f},
                                     .pos = {0, 640 - (top + cardH / 2 + band * (cardH + 14))},
                                     .size = {664, cardH},
                                     .color = Color::Hex(0x18213d),
                                     .cornerRadius = 0.08f,
                                     .outlineColor = accent.WithAlpha(0.35f),
                                     .raycastTarget = false});
    Object* c = card->gameObject();
    kit::Label(c, {.name = "Title",
                   .anchor = {0.5f, 1},
                   .pos = {0, -34},
                   .size = {616, 44},
                   .text = BandTitle(band, ai),
                   .fontSize = 28,
                   .color = accent,
                   .align = TextAlign::Left,
                   .bold = true});

    Ref<GameStart> screen(gs);
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const Row& row = kRows[r];
        // Rows sit at -86, -140, -194 and -248 from the card's top. The last one, 44 high, ends at
        // -270 on a card of 292, so a fifth row would not fit without a taller card.
        float y = -(86 + 54.0f * r);
        kit::Label(c, {.name = row.title,
                       .anchor = {0, 1},
                       .pos = {24 + 70, y},
                       .size = {140, 44},
                       .text = row.title,
                       .fontSize = 26,
                       .color = Color::Hex(0xdfe6ff),
                       .align = TextAlign::Left});
        // Positions are centres, hence the left edge plus half the width: the slider covers 190 to
        // 470 of the card's 664. The readout, 24 in from the right edge and 170 wide, begins at
        // 470, so widening either makes them overlap.
        Slider* s = kit::SteppedSlider(c, {.name = std::string(row.title) + "Slider",
                                           .anchor = {0, 1},
                                           .pos = {190 + 140, y},
                                           .size = {280, 44},
                                           .lo = row.lo,
                                           .hi = row.hi,
                                           .value = row.start,
                                           .accent = accent});
        TextLabel* value = kit::Label(c, {.name = std::string(row.title) + "Value",
                                          .anchor = {1, 1},
                                          .pos = {-(24 + 85), y},
                                          .size = {170, 44},
                                          .text = row.names[row.start - row.lo],
                                          .fontSize = 24,
                                          .color = Color::Lerp(accent, Color::White(), 0.45f),
                                          .align = TextAlign::Right,
                                          .bold = true});
        Ref<Slider> slider(s);
        Ref<TextLabel> readout(value);
        Kind kind = row.kind;
        // Everything but `row` is captured by value, since the locals are gone by the time a
        // slider moves; `row` refers into kRows, which stays.
        s->AddListener([screen, slider, readout, band, kind, &row](float v) {
            if (screen && slider) {
                // The band has to be selected before the value is stored, or the value would go to
                // whichever band was touched last.
                screen->SetDist(band);
                Store(*screen, kind, slider.get());
            }
            // Turns a step into an index into the names: shoot 2 gives 2 - (-1) = 3, "Lead fast".
            // A value outside the names leaves the old text standing.
            int i = static_cast<int>(v) - row.lo;
            if (readout && i >= 0 && i < static_cast<int>(row.names.size())) readout->text = row.names[i];
        });
        all.push_back(slider);
    }
    return c;
}

}  // namespace

// Builds both faces of one player's panel and ties them to a SetupMode on the panel itself. That
// component has to exist before the preset cards, whose buttons call it. `ai` is read for the band
// titles while building and is not kept.
Object* BuildSetupPanel(Object* canvas, GameStart* gs, int player, const ShipsAI& ai) {
    Color accent = player == 1 ? Color::Hex(0x4cc9f0) : Color::Hex(0xf8961e);
    Image* bg = kit::Panel(
        canvas,
        {.name = fmt::format("Setup{0}", player), .size = {0, 0}, .color = Color::Hex(0x0b1124), .cornerRadius = 0});
    bg->GetComponent<UIRect>()->Stretch();
    Object* panel = bg->gameObject();

    kit::Label(panel, {.name = "Title",
                       .anchor = {0.5f, 1},
                       .pos = {0, -62},
                       .size = {640, 72},
                       .text = fmt::format("SHIP {0}", player),
                       .fontSize = 58,
                       .color = accent,
                       .bold = true});
    kit::Label(panel, {.name = "Hint",
                       .anchor = {0.5f, 1},
                       .pos = {0, -120},
                       .size = {660, 40},
                       .text = player == 1 ? "Pick how your ship fights, or set it up yourself" : "Now the other ship",
                       .fontSize = 26,
                       .color = Color::Hex(0x9aa6c8)});

    auto* mode = panel->AddComponent<SetupMode>();
    // Pick outlines the chosen card in this colour; without it the outline would turn white.
    mode->accent = accent;
    std::vector<Ref<Slider>> sliders;
    for (int band = 0; band < 3; ++band) mode->customView.push_back(BuildCard(panel, gs, band, ai, accent, sliders));
    // The mode gets its own copy of the finished list, so this must follow the loop that fills it.
    mode->sliders = sliders;
    // The last argument is the other player's accent, so the enemy in each picture has the colour
    // of the opposing panel.
    mode->presetsView =
        BuildPresetCards(panel, mode, accent, player == 1 ? Color::Hex(0xf8961e) : Color::Hex(0x4cc9f0));
    engine::Button* back = kit::Button(panel, {.name = "ShowPresets",
                                               .anchor = {1, 1},
                                               .pos = {-112, -62},
                                               .size = {180, 56},
                                               .text = "PRESETS",
                                               .fontSize = 24,
                                               .color = Color::Hex(0x2b3766),
                                               .textColor = Color::Hex(0xeef1ff)});
    back->Bind(mode, "ShowPresets");
    // The way back belongs to the slider face, so it is shown and hidden together with the band
    // cards.
    mode->customView.push_back(back->gameObject());
    // Hides the slider face at once, in line with `custom` being false, so that the two faces do
    // not overlap before SetupMode::Start applies the same state.
    for (const Ref<Object>& o : mode->customView) o->SetActive(false);

    Ref<GameStart> screen(gs);
    auto click = [screen] {
        if (screen)
            if (auto* src = screen->gameObject()->GetComponent<AudioSource>()) src->PlayOneShot(Audio::Clip("click"));
    };
    engine::Button* random = kit::Button(panel, {.name = "Random",
                                                 .anchor = {0.5f, 0},
                                                 .pos = {-190, 86},
                                                 .size = {250, 96},
                                                 .text = "RANDOM",
                                                 .color = Color::Hex(0x2b3766),
                                                 .textColor = Color::Hex(0xeef1ff)});
    random->AddListener(click);
    // Draws a step for each slider from its own limits, both ends included, so shoot can come out
    // as any of -1 to 3. Going through SetValue, as Pick does, leaves storing and readouts to the
    // sliders' listeners. The list is a copy and each Ref is tested, since the button may be
    // pressed long after this function has returned.
    random->AddListener([sliders] {
        for (const Ref<Slider>& s : sliders)
            if (Slider* x = s.get())
                x->SetValue(static_cast<float>(
                    Random::RangeInclusive(static_cast<int>(x->minValue), static_cast<int>(x->maxValue))));
    });
    engine::Button* accept = kit::Button(panel, {.name = "Accept",
                                                 .anchor = {0.5f, 0},
                                                 .pos = {140, 86},
                                                 .size = {380, 96},
                                                 .text = player == 1 ? "ACCEPT" : "START DUEL",
                                                 .color = accent,
                                                 .textColor = Color::Hex(0x0b1124)});
    accept->AddListener(click);
    // No slider is passed along: the listeners hand their values to `gs` as the sliders move.
    accept->Bind(gs, "Accept");
    return panel;
}

}  // namespace ships

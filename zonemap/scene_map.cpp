#include "zonemap/scene_map.h"
#include <algorithm>
#include <vector>
#include "engine/core/camera.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "zonemap/image_map.h"
#include "zonemap/island_art.h"
#include "zonemap/manager_map.h"
#include "zonemap/map_hint.h"
#include "zonemap/map_view.h"
#include "zonemap/panel_fit.h"
#include "zonemap/pictures.h"
#include "zonemap/zone_art.h"
#include "zonemap/zone_map.h"
#include "zonemap/zone_name_tag.h"

namespace zonemap {

using namespace engine;

namespace {
// The camera looks along +z from z = -14; the regions rest on z = 0, the
// backdrop hangs just in front of them, and the open zone flies up to the
// focus point at z = -2, in the middle of the map area above the panel.
constexpr float kCameraZ = -14;
constexpr float kBackdropZ = -0.6f;
const Vec3 kFocus{0, 1.72f, -2};  // moved by MapView to the middle of the free band
// The middle of the four regions: with centres at y = 4.1 and -0.1 and sides of 3.9 they cover y
// from -2.05 to 6.05, and x from -4.05 to 4.05.
const Vec2 kMapCentre{0, 2};
// How wide an open zone looks at the focus point, by depth (world units).
constexpr float kOpenWidth[] = {6.8f, 5.6f, 4.6f};
// Used twice, for the manager's kofSizeBack and for the child sizes worked out in MakeZone. Both
// must use the same value, or places inside a region open at the wrong width.
constexpr float kKofSizeBack = 0.8f;

// One zone and, by value, the places inside it. The title and text come last and have defaults, so
// entries with a description file can leave them out.
struct ZoneDef {
    std::string name;
    Shape shape;
    Vec2 pos;  // inside the parent zone
    Vec2 size;
    unsigned colour;
    int file;  // description file number, -1: title and text given here
    std::vector<Picture> pictures;
    std::vector<ZoneDef> inside;
    std::string title = {}, opis = {};
};

// The regions are 3.9 wide with centres 4.2 apart, which leaves a gap of 0.3 for their highlights.
// File numbers 0 to 15 are used once each. The name is also handed to DrawZoneArt, so look there
// before renaming a zone.
std::vector<ZoneDef> Island() {
    using namespace Pictures;
    return {
        {"PineHollow",
         Shape::RoundedRect,
         {-2.1f, 4.1f},
         {3.9f, 3.9f},
         0x5fae6e,
         0,
         {Forest(), Meadow()},
         {{"OldMill", Shape::RoundedRect, {-0.85f, 0.3f}, {1.15f, 1.05f}, 0xe9c46a, 4, {Mill()}, {}},
          {"LumberCamp", Shape::Circle, {0.85f, 0.3f}, {1.1f, 1.1f}, 0xc8a97e, 5, {Forest()}, {}},
          {"FoxGlade", Shape::Capsule, {0, -1.0f}, {1.7f, 0.95f}, 0xa7dca5, 6, {Meadow()}, {}}}},
        {"SunreachCoast",
         Shape::RoundedRect,
         {2.1f, 4.1f},
         {3.9f, 3.9f},
         0xf3d48a,
         1,
         {Beach(), Lighthouse()},
         {{"Lighthouse", Shape::Circle, {0.95f, 0.25f}, {1.05f, 1.05f}, 0x8d99ae, 7, {Lighthouse(), Night()}, {}},
          {"ShellBeach", Shape::Capsule, {-0.5f, -0.95f}, {1.9f, 0.85f}, 0xffe8b8, 8, {Beach()}, {}}}},
        {"HarbourTown",
         Shape::RoundedRect,
         {-2.1f, -0.1f},
         {3.9f, 3.9f},
         0xd4a373,
         2,
         {Harbour(), Night()},
         {{"MarketSquare",
           Shape::RoundedRect,
           {-0.6f, 0.3f},
           {1.5f, 1.35f},
           0xf2cc8f,
           9,
           {Market()},
           {{"FishStall", Shape::Circle, {-0.35f, 0.22f}, {0.42f, 0.42f}, 0x48cae4, 12, {}, {}},
            {"SpiceStall", Shape::Circle, {0.35f, 0.22f}, {0.42f, 0.42f}, 0xff9f1c, 13, {Market()}, {}},
            {"ClockTower", Shape::Pentagon, {0, -0.3f}, {0.46f, 0.46f}, 0x6d597a, 14, {Tower()}, {}}}},
          {"Docks", Shape::Rect, {0.95f, -0.4f}, {0.7f, 1.7f}, 0x8d6e63, 10, {Harbour()}, {}},
          {"HarbourInn", Shape::RoundedRect, {-0.6f, -1.1f}, {1.2f, 0.9f}, 0xe9d8a6, 11, {Night()}, {}}}},
        {"EmberPeaks",
         Shape::RoundedRect,
         {2.1f, -0.1f},
         {3.9f, 3.9f},
         0x9c8f8a,
         3,
         {Peaks(), Lake()},
         {{"CraterLake", Shape::Circle, {-0.55f, 0.3f}, {1.2f, 1.2f}, 0x48cae4, 15, {Lake()}, {}},
          {"Watchtower",
           Shape::RoundedRect,
           {0.8f, -0.8f},
           {0.95f, 1.1f},
           0x7a9e7e,
           -1,
           {Peaks()},
           {},
           "Watchtower",
           "A lonely stone tower on the ridge.\nFrom the top you can see every roof of Harbour Town "
           "and, on clear days, the smoke of the peaks."}}},
    };
}

// A zone's name on the map: bold and outlined, to read on any ground.
const kit::LabelDef kZoneName{
    .name = "Name", .color = Color::Hex(0xfffdf5), .bold = true, .outlineColor = Color::Hex(0x1b1b2f, 0.85f)};

// A map pin that drops onto a highlighted region.
SpecialTrMap* MakePin(Object* highlight, Vec2 zoneSize) {
    // The pin is a child of the highlight and is placed as a share of the zone's size: for a 3.9 x
    // 3.9 region it sits at (1.48, 0.78), towards the upper right.
    SpriteRenderer* drop = kit::Sprite(highlight, {.name = "Pin",
                                                   .pos = {zoneSize.x * 0.38f, zoneSize.y * 0.2f, -0.25f},
                                                   .shape = Shape::Drop,
                                                   .color = Color::Hex(0xef233c),
                                                   .size = {0.42f, 0.6f}});
    // Flipping the sprite instead of turning the object leaves the object's own axes alone, so the
    // dot's offset of 0.08 still points up.
    drop->flipY = true;
    Object* pin = drop->gameObject();
    kit::Sprite(pin, {.name = "Dot", .pos = {0, 0.08f, -0.01f}, .shape = Shape::Circle, .size = {0.16f, 0.16f}});
    auto* s = pin->AddComponent<SpecialTrMap>();
    s->posOff = {0, 1.1f, 0};
    s->sizeStart = 0.2f;
    s->selectSize = 0.85f;
    s->moveD = 0.45f;
    s->ease = Ease::OutBack;
    return s;
}

// `backScale` is the world scale of the region (while a place inside it is
// open) times that of the zones between it and this one, at rest.
ZoneMap* MakeZone(Object* parent, const ZoneDef& d, int lvl, float backScale) {
    SpriteRenderer* body = kit::Sprite(parent, {.name = d.name,
                                                .pos = {d.pos.x, d.pos.y, lvl == 0 ? 0.0f : -0.05f},
                                                .shape = d.shape,
                                                .color = Color::Hex(d.colour),
                                                .size = d.size,
                                                .outlineColor = Color::Hex(0x3d2c1e, 0.8f)});
    Object* o = body->gameObject();
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {d.size.x, d.size.y, 0.05f};

    float grow = lvl == 0 ? 0.28f : 0.12f;
    SpriteRenderer* glow = kit::Sprite(
        o, {.name = "Highlight", .pos = {0, 0, 0.02f}, .shape = d.shape, .size = {d.size.x + grow, d.size.y + grow}});
    Object* hl = glow->gameObject();

    // The zone's picture lies on its body, under the places inside it.
    ArtPen pen(o, o->AddComponent<ZoneArt>());
    DrawZoneArt(pen, d.name);

    auto* z = o->AddComponent<ZoneMap>();
    z->lvl = lvl;
    z->sprite = glow;
    z->photos = d.pictures;
    float width = std::max(d.size.x, d.size.y);
    z->sizeKof = kOpenWidth[std::min(lvl, 2)] / (width * backScale);
    // The outline grows with the zone: about 0.09 units wide once it is open.
    body->outline = std::min(0.05f, 0.09f / (backScale * z->sizeKof));
    if (d.file >= 0) {
        z->pathToOpis = kDescriptionFolder;
        z->numZone = d.file;
    } else {
        z->title = d.title;
        z->opis = d.opis;
    }
    if (lvl == 0) z->specialTr.emplace_back(MakePin(hl, d.size));

    // The name sits inside a region along its top, and just under a smaller place.
    Vec3 at = lvl == 0 ? Vec3{0, d.size.y * 0.5f - 0.36f, -0.15f} : Vec3{0, -d.size.y * 0.5f - 0.1f, -0.15f};
    kit::LabelDef nameDef = kZoneName;
    nameDef.pos = at;
    nameDef.fontSize = lvl == 0 ? 34.0f : (lvl == 1 ? 16.0f : 6.5f);
    TextLabel* name = kit::Label(o, nameDef);
    auto* tag = name->gameObject()->AddComponent<ZoneNameTag>();
    tag->zone = z;
    tag->label = name;

    float childBack = lvl == 0 ? 1 + (z->sizeKof - 1) * kKofSizeBack : backScale;
    for (const ZoneDef& c : d.inside) MakeZone(o, c, lvl + 1, childBack);
    return z;
}

Camera* BuildWorld(ManagerMap* m) {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Only z is lasting: MapView keeps it as the viewing distance and replaces x, y and the field
    // of view below when it frames the map.
    cam->SetPosition({0, 0, kCameraZ});
    auto* c = cam->AddComponent<Camera>();
    // MapView::Frame returns at once for an orthographic camera, so the framing depends on this
    // being false.
    c->orthographic = false;
    c->fieldOfView = 60;
    c->backgroundColor = Color::Hex(0x2a7fae);

    // The sea, the shallows and the coast the regions lie on.
    Object* sea = CreateObject("Sea");
    Object* coast = CreateObject("Coast", sea);
    coast->SetLocalPosition({0, 0, 0.3f});
    DrawCoast(coast, kMapCentre, 4.3f);

    Object* regions = CreateObject("Zones");
    // Regions start at level 0 with a back scale of 1, as nothing around them is enlarged.
    for (const ZoneDef& d : Island()) MakeZone(regions, d, 0, 1);

    Object* focus = CreateObject("Focus");
    focus->SetPosition(kFocus);
    // Must be set before BuildInterface runs, which passes this object on to MapView as its focus.
    m->selectTr = focus;

    m->background = kit::Sprite(
        nullptr, {.name = "Backdrop", .pos = {0, 2, kBackdropZ}, .color = Color::Clear(), .size = {40, 40}});
    m->colBackEnd = Color::Hex(0x0b132b, 0.72f);
    return c;
}

// The interface's buttons: blue, rounded, ringed in light blue, the caption 0.42 of their height.
const kit::ButtonDef kMapButton{
    .color = Color::Hex(0x3a86ff), .cornerRadius = 0.4f, .outlineColor = Color::Hex(0xcfe1ff)};
constexpr float kButtonFont = 0.42f;

// Stretches an element across its parent's width, `inset` reference pixels in from either side.
UIRect* Across(Object* o, float inset) {
    // The element must already have a UIRect. With the anchors on both sides, sizeDelta is
    // relative to the parent's width: an inset of 20 under a parent 1000 wide gives 960. Callers
    // therefore pass a width of 0, and a position with x other than 0 still shifts the result.
    auto* r = o->GetComponent<UIRect>();
    r->anchorMin.x = 0;
    r->anchorMax.x = 1;
    r->sizeDelta.x = -2 * inset;
    return r;
}

void BuildInterface(ManagerMap* m, Camera* cam) {
    // The whole reference area stays on screen: a tablet gets a wider canvas,
    // not a taller copy of the phone's.
    Object* canvas = kit::Canvas({.shrinkToFit = true});

    // The header: the map is framed under it.
    Object* header = kit::Element(canvas, {.name = "Header", .anchor = {0.5f, 1}, .pos = {0, -70}, .size = {0, 140}});
    Across(header, 0);
    kit::Label(canvas, {.name = "Title",
                        .anchor = {0.5f, 1},
                        .pos = {0, -52, 0},
                        .size = {420, 70},
                        .text = "EMBER ISLE",
                        .fontSize = 50,
                        .color = Color::Hex(0xffe8a3),
                        .bold = true,
                        .outlineColor = Color::Hex(0x1b1b2f, 0.8f)});
    TextLabel* hint = kit::Label(canvas, {.name = "Hint",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, -110, 0},
                                          .size = {0, 44},
                                          .fontSize = 26,
                                          .color = Color::Hex(0xe8f1ff),
                                          .outlineColor = Color::Hex(0x1b1b2f, 0.7f)});
    Across(hint->gameObject(), 20);

    // The description panel along the bottom, the width of the screen; PanelFit
    // sizes it to its texts (kPanelH is its height until then).
    constexpr float kPanelH = 330, kPanelFoot = 10, kPad = 24, kBackW = 150;
    Image* panel = kit::Panel(canvas, {.name = "Panel",
                                       .anchor = {0.5f, 0},
                                       .pos = {0, kPanelFoot + kPanelH / 2},
                                       .size = {0, kPanelH},
                                       .color = Color::Hex(0x0b132b, 0.9f),
                                       .cornerRadius = 0.08f,
                                       .outlineColor = Color::Hex(0xffe8a3, 0.6f)});
    Across(panel->gameObject(), 10);
    Object* p = panel->gameObject();
    // The title shares its row with the Back control at the right.
    m->titleTxt = kit::Label(p, {.name = "ZoneTitle",
                                 .anchor = {0.5f, 1},
                                 .pos = {-(kBackW + 12) / 2, -44, 0},
                                 .size = {0, 60},
                                 .fontSize = 42,
                                 .color = Color::Clear(),
                                 .align = TextAlign::Left,
                                 .bold = true});
    Across(m->titleTxt->gameObject(), 0)->sizeDelta.x = -(2 * kPad + kBackW + 12);
    TextLabel* opis = kit::Label(p, {.name = "ZoneText",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -178, 0},
                                     .size = {0, 200},
                                     .fontSize = 27,
                                     .color = Color::Clear(),
                                     .align = TextAlign::Left,
                                     .valign = TextVAlign::Top});
    Across(opis->gameObject(), kPad);
    m->opisTxt = opis;
    TextLabel* idle = kit::Label(p, {.name = "Idle",
                                     .pos = {0, 20, 0},
                                     .size = {0, 220},
                                     .text = "Every region of the island has a story.\nTap one twice to read it.",
                                     .fontSize = 30,
                                     .color = Color::Hex(0xc9d6ff)});
    Across(idle->gameObject(), 30);

    auto* hints = canvas->AddComponent<MapHint>();
    hints->manager = m;
    hints->hint = hint;
    hints->idle = idle;

    // The picture viewer: its buttons along the panel's foot, the back control
    // beside the zone's title, and the picture frame over the map.
    Object* viewer = CreateObject("Viewer", canvas);
    auto* im = viewer->AddComponent<ImageMap>();
    m->photo = im;
    kit::ButtonDef foot = kMapButton;  // the three along the panel's foot
    foot.anchor = {0.5f, 0};
    foot.size = {130, 80};
    foot.fontSize = foot.size.y * kButtonFont;
    foot.name = "Previous";
    foot.pos = {-230, 62};
    foot.text = "<";
    Button* prev = kit::Button(viewer, foot);
    foot.name = "Pictures";
    foot.text = "Pictures";
    foot.pos = {0, 62};
    foot.size.x = 260;
    Button* open = kit::Button(viewer, foot);
    foot.name = "Next";
    foot.pos = {230, 62};
    foot.size.x = 130;
    foot.text = ">";
    Button* next = kit::Button(viewer, foot);
    prev->Bind(im, "Previous");
    open->Bind(im, "ToggleView");
    next->Bind(im, "Next");
    im->buttonPhoto = {open, prev, next};
    Object* backRow = kit::Element(viewer, {.name = "BackRow",
                                            .anchor = {1, 0},
                                            .pos = {-(10 + kPad + kBackW / 2), kPanelFoot + kPanelH - 44},
                                            .size = {kBackW, 64}});
    kit::ButtonDef back = kMapButton;
    back.name = "Back";
    back.text = "Back";
    back.size = {kBackW, 64};
    back.fontSize = back.size.y * kButtonFont;
    back.color = Color::Hex(0xef476f);
    Button* backBtn = kit::Button(backRow, back);
    backBtn->Bind(m, "NotSelect");
    im->trPhoto = {backBtn->gameObject()};
    im->offPos = {900, 0, 0};
    im->easeButt = Ease::InBack;

    Image* frame = kit::Panel(viewer, {.name = "Picture",
                                       .pos = {0, 150},
                                       .size = {0, 560},
                                       .color = Color::Hex(0x0b132b, 0.96f),
                                       .cornerRadius = 0.05f,
                                       .outlineColor = Color::Hex(0xffe8a3)});
    Across(frame->gameObject(), 20);
    frame->gameObject()->AddComponent<Button>()->Bind(im, "ToggleView");  // a tap on the picture closes it
    im->image = frame;
    im->caption = kit::Label(frame->gameObject(), {.name = "Caption",
                                                   .anchor = {0.5f, 0},
                                                   .pos = {0, 34, 0},
                                                   .size = {0, 44},
                                                   .fontSize = 28,
                                                   .color = Color::Hex(0xffe8a3)});
    Across(im->caption->gameObject(), 20);

    // The map is framed above the tallest the panel gets.
    Object* band = kit::Element(canvas, {.name = "PanelBand",
                                         .anchor = {0.5f, 0},
                                         .pos = {0, kPanelFoot + kPanelH / 2},
                                         .size = {0, kPanelH}});
    Across(band, 10);
    auto* fit = canvas->AddComponent<PanelFit>();
    fit->panel = panel->gameObject()->GetComponent<UIRect>();
    fit->band = band->GetComponent<UIRect>();
    fit->manager = m;
    fit->text = opis;
    fit->idle = idle;
    fit->backRow = backRow->GetComponent<UIRect>();
    fit->foot = kPanelFoot;
    fit->textInset = kPad;

    auto* view = cam->gameObject()->AddComponent<MapView>();
    view->mapCentre = kMapCentre;
    view->mapHalf = {4.75f, 4.75f};
    view->header = header->GetComponent<UIRect>();
    view->panel = band->GetComponent<UIRect>();
    view->focus = m->selectTr;
    view->focusZ = kFocus.z;
}
}  // namespace

void BuildMapScene(Scene&) {
    Object* mo = CreateObject("ManagerMap");
    auto* m = mo->AddComponent<ManagerMap>();
    m->selectMoveD = 0.7f;
    m->selectScaleD = 0.7f;
    m->easeSelect = Ease::OutBack;
    m->easeNotSelect = Ease::InOutQuad;
    m->backColorD = 0.5f;
    m->alphaFon = 0.5f;
    m->kofSizeBack = kKofSizeBack;
    m->offPosBack = {0, 0, 1};
    m->easeBackIn = Ease::OutQuad;
    m->easeBackOut = Ease::InQuad;
    m->easeTxtIn = Ease::OutQuad;
    m->easeTxtOut = Ease::InQuad;
    m->txtColorD = 0.4f;
    m->txtD = 0.8f;
    m->easeTxt = Ease::Linear;
    // The order is fixed: BuildInterface needs the camera returned here and the focus object
    // stored in the manager.
    Camera* cam = BuildWorld(m);
    BuildInterface(m, cam);
}

}  // namespace zonemap

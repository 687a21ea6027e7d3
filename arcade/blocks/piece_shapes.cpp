/*
 * Holds the table of piece shapes and builds a template from a shape. The builder creates one
 * sprite per cell, gathers the squares in FigureTet::boxes and adds a collider for the ray cast in
 * GMTet. If a tray fit is given, AddTrayView also makes a smaller drawing of the same cells, and a
 * TrayView receives both the piece and the drawing. Table cells count y downwards, while local
 * positions have y upwards, so each conversion flips it.
 */
#include "arcade/blocks/piece_shapes.h"
#include <algorithm>
#include <optional>
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/figure_tet.h"
#include "arcade/blocks/square_look.h"
#include "arcade/blocks/tray_view.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"

namespace blocks {

using namespace engine;

const std::vector<PieceShape>& PieceShapes() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The cells of a shape must start at 0 in both directions, because its width and
    // height are taken as the largest index plus one. "S", for example, has columns 1 and 2 in its
    // top row and 0 and 1 in the one below.
    static const std::vector<PieceShape> shapes = {
        {"Dot", {{0, 0}}, 0xef476f},
        {"Bar2", {{0, 0}, {1, 0}}, 0xf3722c},
        {"Bar2Up", {{0, 0}, {0, 1}}, 0xffb703},
        {"Bar3", {{0, 0}, {1, 0}, {2, 0}}, 0xfee440},
        {"Bar3Up", {{0, 0}, {0, 1}, {0, 2}}, 0x90be6d},
        {"Bar4Up", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0x2ec4b6},
        {"Square2", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0x00bbf9},
        {"Square3", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 0x3a86ff},
        {"Corner", {{0, 0}, {0, 1}, {1, 1}}, 0x8338ec},
        {"L", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 0xc77dff},
        {"T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 0xf15bb5},
        {"S", {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, 0x06d6a0},
        {"BigCorner", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, 0xff6b6b},
    };
    return shapes;
}

namespace {
// The small drawing of a waiting piece, centred on its tray slot.
void AddTrayView(Object& root, FigureTet& fig, const PieceShape& shape, float pitch, const TrayFit& tray, int w,
                 int h) {
    Object* view = CreateObject("TrayView", &root);
    const float s = tray.scale * pitch;
    for (auto c : shape.cells) {
        Color face = Color::Hex(shape.colour);
        // Centred on the slot in both directions, unlike the full-size squares. For "Bar3" with s
        // 0.5 the x values are -0.5, 0 and 0.5, and y is tray.up.
        Vec3 at{(c.x - (w - 1) / 2.0f) * s, ((h - 1) / 2.0f - c.y) * s + tray.up, 0};
        Object* sq = kit::Sprite(view, {.name = "Square",
                                        .pos = at,
                                        .shape = Shape::RoundedRect,
                                        .color = face,
                                        .size = {s * 0.9f, s * 0.9f},
                                        .sortingOrder = SquareLook::kWaiting,
                                        .outline = s * 0.04f,
                                        .outlineColor = Color::Lerp(face, Color::Black(), 0.35f)})
                         ->gameObject();
        // A child of the square, so its offset is relative to it, towards the upper left. The
        // higher sorting order draws it over the face.
        kit::Sprite(sq, {.name = "Shine",
                         .pos = {-s * 0.1f, s * 0.1f, 0},
                         .shape = Shape::RoundedRect,
                         .color = Color::White().WithAlpha(0.22f),
                         .size = {s * 0.5f, s * 0.5f},
                         .sortingOrder = SquareLook::kWaiting + 1});
    }
    auto* tv = root.AddComponent<TrayView>();
    tv->figure = &fig;
    tv->view = view;
}
}  // namespace

TemplateRef MakePieceTemplate(const PieceShape& shape, float pitch, const TrayFit* trayFit) {
    // Copied into a value the lambda can own, so the builder does not hold on to the caller's
    // pointer.
    std::optional<TrayFit> tray;
    if (trayFit) tray = *trayFit;
    return MakeTemplate("Piece" + shape.name, [shape, pitch, tray](Object& root) {
        // Extent of the shape in cells: "L" comes out 2 wide and 3 high.
        int w = 1, h = 1;
        for (auto c : shape.cells) {
            w = std::max(w, c.x + 1);
            h = std::max(h, c.y + 1);
        }
        const float lift = pitch;  // bottom row centre above the origin
        auto* fig = root.AddComponent<FigureTet>();
        for (auto c : shape.cells) {
            Color face = Color::Hex(shape.colour);
            // Centred sideways, with the bottom row one pitch above the origin. For "L" at pitch
            // 1, cell {0, 0} lands at (-0.5, 3) and cell {1, 2} at (0.5, 1).
            SpriteRenderer* sr =
                kit::Sprite(&root, {.name = "Box",
                                    .pos = {(c.x - (w - 1) / 2.0f) * pitch, (h - 1 - c.y) * pitch + lift, 0},
                                    .shape = Shape::RoundedRect,
                                    .color = face,
                                    .size = {pitch * 0.9f, pitch * 0.9f},
                                    .outline = pitch * 0.04f,
                                    .outlineColor = Color::Lerp(face, Color::Black(), 0.35f)});
            Object* sq = sr->gameObject();
            SpriteRenderer* ss = kit::Sprite(sq, {.name = "Shine",
                                                  .pos = {-pitch * 0.1f, pitch * 0.1f, 0},
                                                  .shape = Shape::RoundedRect,
                                                  .color = Color::White().WithAlpha(0.22f),
                                                  .size = {pitch * 0.5f, pitch * 0.5f}});
            auto* look = sq->AddComponent<SquareLook>();
            look->face = sr;
            look->shine = ss;
            // Boxes keep the order of the table, so the first one belongs to the first cell, from
            // which NoRoomEnd::Footprint measures its offsets.
            fig->boxes.push_back(sq->AddComponent<BoxTet>());
        }
        // Halfway between the bottom row at lift and the top row. The size adds a margin of 0.15
        // on each side: "L" at pitch 1 gets centre y 2 and a box of 2.3 by 3.3.
        Vec3 centre{0, (h - 1) * pitch / 2 + lift, 0};
        Vec3 size{w * pitch + 0.3f, h * pitch + 0.3f, 0.4f};
        if (tray) {
            AddTrayView(root, *fig, shape, pitch, *tray, w, h);
            // One box around both the squares and the slot: a press anywhere on the slot takes the piece.
            float lo = std::min(centre.y - size.y / 2, tray->up - tray->slot.y / 2);
            float hi = std::max(centre.y + size.y / 2, tray->up + tray->slot.y / 2);
            // Say the squares' box spans y 0.35 to 3.65 and the slot -1 to 1: the joint box runs
            // from -1 to 3.65, with centre 1.325 and height 4.65.
            centre = {0, (lo + hi) / 2, 0};
            size = {std::max(size.x, tray->slot.x), hi - lo, 0.4f};
        }
        // Sits on the root beside FigureTet, because GMTet::Update looks for that component on the
        // very object the ray hits.
        auto* col = root.AddComponent<BoxCollider>();
        col->center = centre;
        col->size = size;
    });
}

}  // namespace blocks

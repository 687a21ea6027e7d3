/*
 * Holds the table of piece shapes and turns a shape into a template that builds the playable
 * piece. The builder measures the shape, adds a sprite, a SquareLook and a BoxTet for each cell,
 * and lists the squares in the FigureTet. A single collider on the root then covers them all.
 */
#include "arcade/blocks/piece_shapes.h"
#include <algorithm>
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/figure_tet.h"
#include "arcade/blocks/square_look.h"
#include "engine/kit/kit.h"
#include "engine/physics/physics3d.h"
#include "engine/render/sprite.h"

namespace blocks {

using namespace engine;

const std::vector<PieceShape>& PieceShapes() {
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

TemplateRef MakePieceTemplate(const PieceShape& shape, float pitch) {
    // Shape and pitch are captured by value, so the builder does not depend on the caller's
    // objects staying alive.
    return MakeTemplate("Piece" + shape.name, [shape, pitch](Object& root) {
        // Width and height are the largest column and row plus one, which assumes that cells count
        // from zero. L gives w = 2 and h = 3.
        int w = 1, h = 1;
        for (auto c : shape.cells) {
            w = std::max(w, c.x + 1);
            h = std::max(h, c.y + 1);
        }
        const float lift = pitch;  // bottom row centre above the origin
        auto* fig = root.AddComponent<FigureTet>();
        // Columns are centred on the origin and rows are flipped, since row 0 is the top. For L,
        // cell (0,0) lies at (-0.5, 3) pitches and cell (1,2) at (0.5, 1).
        for (auto c : shape.cells) {
            Color face = Color::Hex(shape.colour);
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
            fig->boxes.push_back(sq->AddComponent<BoxTet>());
        }
        // The collider sits on the root because GMTet looks for FigureTet on the very object the
        // ray hit. For three rows its centre is 2 pitches up, midway between row centres at 1 and
        // 3.
        auto* col = root.AddComponent<BoxCollider>();
        col->center = {0, (h - 1) * pitch / 2 + lift, 0};
        col->size = {w * pitch + 0.3f, h * pitch + 0.3f, 0.4f};
    });
}

}  // namespace blocks

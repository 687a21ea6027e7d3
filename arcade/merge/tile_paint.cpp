#include "arcade/merge/tile_paint.h"
#include <array>
#include <string>
#include "engine/core/tween.h"

namespace merge {

using namespace engine;

namespace {
// From cool to warm as the value grows; past the end the last colour stays.
constexpr std::array<unsigned, 14> kFaces = {
    0xa8dadc,  // 2
    0x4895ef,  // 4
    0x4cc9a6,  // 8
    0x90be6d,  // 16
    0xf9c74f,  // 32
    0xf8961e,  // 64
    0xf3722c,  // 128
    0xf94144,  // 256
    0xe05780,  // 512
    0xb5179e,  // 1024
    0x7209b7,  // 2048
    0x560bad,  // 4096
    0x3a0ca3,  // 8192
    0x22223b,  // beyond
};
}  // namespace

Color TileColour(int num) {
    int i = std::clamp(num - 1, 0, static_cast<int>(kFaces.size()) - 1);
    return Color::Hex(kFaces[i]);
}

Color TileTextColour(int num) {
    // Dark numbers on the light faces, white on the rest.
    bool light = num == 1 || num == 5;
    return light ? Color::Hex(0x1b263b) : Color::White();
}

float TileFontSize(int digits) {
    if (digits <= 2) return 62;
    if (digits == 3) return 50;
    if (digits == 4) return 40;
    return 32;
}

void TilePaint::Start() {
    Paint();
    // Pop in from small.
    gameObject()->SetLocalScale({0.3f, 0.3f, 1});
    Tweens::Scale(gameObject(), Vec3{1, 1, 1}, 0.14f)->SetEase(Ease::OutBack);
}

void TilePaint::LateUpdate() {
    if (!tile || tile->num == shownNum_) return;
    Paint();
    // A merge: a short pulse.
    Tweens::Kill(gameObject(), true);
    auto seq = Tweens::Sequence(gameObject());
    auto grow = Tweens::Scale(gameObject(), Vec3{1.18f, 1.18f, 1}, 0.07f);
    auto shrink = Tweens::Scale(gameObject(), Vec3{1, 1, 1}, 0.09f);
    shrink->SetEase(Ease::InQuad);
    seq->Append(grow)->Append(shrink);
}

void TilePaint::Paint() {
    if (!tile) return;
    shownNum_ = tile->num;
    if (face) face->color = TileColour(tile->num);
    if (tile->textTx) {
        tile->textTx->color = TileTextColour(tile->num);
        tile->textTx->fontSize = TileFontSize(static_cast<int>(std::to_string(tile->GetNumber()).size()));
    }
}

}  // namespace merge

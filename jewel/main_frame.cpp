// The board's start and its frame update: input, selection, swap check,
// match step, then the clock.
#include <cmath>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/physics/physics2d.h"
#include "jewel/fade.h"
#include "jewel/layers.h"
#include "jewel/main.h"

namespace jewel {

using namespace engine;

namespace {
// Slack for comparing positions, which may be slightly off whole numbers after a tween.
constexpr float kNear = 1e-3f;
}

// The grid has to be sized and filled with placeholders before DoEmptyDown gets it at the end.
void Main::Start() {
    UpdateLevel(0);
    if (_Time) {
        Vec3 s = _Time->localScale();
        _Time->SetLocalScale({0, s.y, 0});
    }
    SetText(gameObject(), std::to_string(_scoreTotal));

    // A size of zero or less leaves the grid empty, so BoardWidth gives 0 and the loops over cells
    // do nothing. It also keeps a negative size from reaching assign, where it would turn into a
    // huge unsigned count.
    if (_gridWidth <= 0 || _gridHeight <= 0) {
        LogWarningf("Main: a board of {}x{} cells cannot be played", _gridWidth, _gridHeight);
        _arrayOfShapes.clear();
    } else {
        if (!_emptyGameobject) LogWarning("Main: no empty placeholder template; taps on empty cells do nothing");
        // The outer vector holds columns and the inner one rows, so a cell is addressed as [x][y].
        _arrayOfShapes.assign(_gridWidth, std::vector<Ref<Object>>(_gridHeight));
        for (int x = 0; x < _gridWidth; ++x)
            for (int y = 0; y < _gridHeight; ++y)
                _arrayOfShapes[x][y] = Instantiate(_emptyGameobject, Vec3(float(x), float(y), 0), BoardRotation());
    }
    if (_listOfGems.empty()) LogWarning("Main: no gem templates; the board stays empty");

    InvokeRepeating("DoShapeEffect", 1.0f, 0.21f);
    StartSequence(Init());
    DoEmptyDown(_arrayOfShapes);
}

// The order matters: the press comes first, then matches, then the clock that counts the removed
// gems. Escape, a press that returns false and a pause each end the frame early, before the clock
// ticks.
void Main::Update() {
    // Escape is the way back: to the title, as the pause menu's Title goes.
    if (Input::GetKeyDown("escape")) {
        Scenes::Load("MainMenu");
        return;
    }
    // Cleared before the press is handled, so gems listed during the press are still there for
    // MatchStep.
    removalList.clear();
    if (Input::GetButtonDown("Fire1") && !HandlePress()) return;
    if (isPaused) return;
    MatchStep();
    ClockStep();
    _thePlayingEffect = thePlayingEffect::None;
}

Object* Main::ObjectUnderPointer() const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 m = Input::mousePosition();
    Vec2 p = cam->ScreenToWorldPoint({m.x, m.y, 0}).xy();
    // A ray of zero length tests the single point under the pointer.
    if (auto hit = Physics2D::Raycast(p, {0, 0}, 0, kTapMask)) return hit.gameObject();
    if (auto hit = Physics2D::Raycast(p, {0, 0}, 0, kEmptyMask)) return hit.gameObject();
    return nullptr;
}

bool Main::BoardMoving() const {
    for (auto& col : _arrayOfShapes)
        for (auto& c : col)
            if (c && Tweens::IsTweening(c.get())) return true;
    return false;
}

// Handles one press in stages: placeholder, buttons, selection, special gem, swap. The first tap
// stores _FirstObject and the second _SecondObject.
bool Main::HandlePress() {
    Destroy(_currentIndicator.get());
    _currentIndicator = nullptr;

    Object* hit = ObjectUnderPointer();
    if (!hit) return true;
    if (_emptyGameobject && hit->name == _emptyGameobject->name() + "(Clone)") {
        DoEmptyDown(_arrayOfShapes);
        return false;
    }
    // Asked before the isPaused test below, so that the buttons still respond during a pause.
    if (HandleButtons(hit)) return false;

    int tx = -1, ty = -1;
    bool moving = false;
    for (int x = 0; x < BoardWidth(); ++x)
        for (int y = 0; y < BoardHeight(); ++y) {
            Object* c = _arrayOfShapes[x][y].get();
            if (c == hit) tx = x, ty = y;
            if (c && Tweens::IsTweening(c)) moving = true;
        }
    // A hit that no cell holds is not a gem of the board, and a gem in motion would give a
    // position between cells.
    if (tx < 0 || isPaused || moving) return false;

    const bool secondTap = _FirstObject != nullptr;
    if (!secondTap) _FirstObject = hit;
    else _SecondObject = hit;

    Vec3 hp = hit->position();
    _currentIndicator = Instantiate(_indicator, Vec3(hp.x, hp.y, -1), BoardRotation());

    // The first kind, in the order of the kinds, that the tapped gem or the
    // second selection is a clone of.
    thePlayingEffect kind = SpecialKindOf(hit);
    if (_SecondObject) {
        thePlayingEffect other = SpecialKindOf(_SecondObject.get());
        if (other != thePlayingEffect::None &&
            (kind == thePlayingEffect::None || SpecialRank(other) < SpecialRank(kind)))
            kind = other;
    }
    if (kind != thePlayingEffect::None) {
        Activate(kind, tx, ty);
        // Every other special kind ends the press here; the black hole goes on to the swap check
        // with its selection.
        if (kind != thePlayingEffect::BLackHole) return true;
    }
    // A first tap on a plain gem stops here and stays selected for the next press.
    if (!secondTap || !_FirstObject || !_SecondObject) return true;

    // Swap check.
    Vec3 a = _FirstObject->position(), b = _SecondObject->position();
    float dx = a.x - b.x, dy = a.y - b.y;
    // Gems at (2,3) and (4,3) give dx = -2, so the selection is dropped. Gems at (2,3) and (3,3)
    // give -1 and pass.
    if (std::fabs(dx) > 1 + kNear || std::fabs(dy) > 1 + kNear) {
        _FirstObject = nullptr;
        _SecondObject = nullptr;
        Destroy(_currentIndicator.get());
        return true;
    }
    // Gems at (2,3) and (3,4) differ on both axes, which is a diagonal. Unlike the distance check
    // above, a refusal here also skips this frame's match step and clock.
    if (std::fabs(dx) > kNear && std::fabs(dy) > kNear && !_canTransitDiagonally) {
        Destroy(_currentIndicator.get());
        _FirstObject = nullptr;
        _SecondObject = nullptr;
        return false;
    }
    // The selection is kept after the swap, because MatchStep needs both gems to undo it if
    // nothing matches.
    DoSwapMotion(_FirstObject.get(), _SecondObject.get());
    DoSwapTile(_FirstObject.get(), _SecondObject.get(), _arrayOfShapes);
    Destroy(_currentIndicator.get());
    return true;
}

// Waits until no cell's object is tweening, so that matches are judged on a settled board.
void Main::MatchStep() {
    if (BoardMoving()) return;
    for (auto& m : FindMatch(_arrayOfShapes)) {
        bool listed = false;
        // A gem already listed is not added again; a duplicate would raise both the score and the
        // praise.
        for (auto& r : removalList) listed = listed || r == m;
        if (!listed) removalList.push_back(m);
    }
    const size_t n = removalList.size();
    // Swapping the same two gems again puts them back. Clearing the selection afterwards stops the
    // swap from repeating on the next settled frame.
    if (n == 0) {
        if (_FirstObject && _SecondObject) {
            DoSwapMotion(_FirstObject.get(), _SecondObject.get());
            DoSwapTile(_FirstObject.get(), _SecondObject.get(), _arrayOfShapes);
            _FirstObject = nullptr;
            _SecondObject = nullptr;
        }
        return;
    }
    // ClockStep shows a negative clock as an empty bar; a match ends that credit by raising the
    // clock to 0.
    if (timing < 0) timing = 0;
    if (n == 4) StartSequence(ShowMessage(_Message, "Superb"));
    else if (n == 5) StartSequence(ShowMessage(_Message, "Outstanding"));
    else if (n >= 6) StartSequence(ShowMessage(_Message, "Marvelous"));
    // Five gems at an increment of 10 give 50 points. Three gems score too but bring no message.
    _scoreTotal += static_cast<int32_t>(n) * _scoreIncrement;
    RemoveListed();
    _FirstObject = nullptr;
    _SecondObject = nullptr;
    DoEmptyDown(_arrayOfShapes);
}

}  // namespace jewel

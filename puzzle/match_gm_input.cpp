// The board controller's input: swipes and taps on figures.
#include <algorithm>
#include <cmath>
#include "engine/core/input.h"
#include "engine/ui/ui.h"
#include "puzzle/figure_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

using engine::Object;
using engine::TouchPhase;
using engine::Vec2;
using engine::Input::GetTouch;

// Smallest movement of a finger in one frame, in pixels, that counts as a swipe.
constexpr float kSwipePixels = 7.0f;

// Accepts null and objects without a FigureM, answering false for both, so callers may pass it any
// hit; a box or a chained figure refuses to move.
bool MatchGM::Movable(Object* o) {
    if (!o) return false;
    FigureM* f = o->GetComponent<FigureM>();
    return f && !f->box && !f->chain;
}

Object* MatchGM::FigureAtScreen(Vec2 screen) {
    // A tap on a button or a window is not a tap on the board below it.
    if (engine::ui::PointerOverUI()) return nullptr;
    // An unset eye falls back to the main camera; with neither there is no way to map the pixel,
    // and the tap hits nothing.
    engine::Camera* cam = eye ? eye.get() : engine::Camera::main();
    if (!cam) return nullptr;
    engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Collider2D* hit = engine::Physics2D::OverlapCircle(w.xy(), 0.01f, ll);
    return hit ? hit->gameObject() : nullptr;
}

// Needs a non-null figure; both callers pass one that Movable has just accepted. Clearing
// deliteAct makes one activation of the tool remove one figure, and control goes off with it.
void MatchGM::DeleteTapped(FigureM* f) {
    f->RemoveFigura();
    act = 0;
    control = false;
    deliteAct = false;
}

bool MatchGM::MouseAsTouch(engine::Touch& t) {
    // A mouse has no touches: with no finger on the screen the left button
    // stands in for the first touch, so a mouse drag swipes like a finger.
    t.fingerId = 0;
    t.position = engine::Input::mousePosition();
    t.deltaPosition = pointerDelta_;
    // The press is tested before the held state, so its frame counts as Began. Its delta is zeroed
    // because that movement happened before the button went down.
    if (engine::Input::GetMouseButtonDown(0)) {
        t.phase = TouchPhase::Began;
        t.deltaPosition = {};
    } else if (engine::Input::GetMouseButtonUp(0)) {
        t.phase = TouchPhase::Ended;
    } else if (engine::Input::GetMouseButton(0)) {
        t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        return false;
    }
    return true;
}

// Returns true only when a tap in delete mode removed a figure; a swipe that makes a move still
// returns false.
bool MatchGM::TouchPath() {
    const auto& real = engine::Input::touches();
    std::vector<engine::Touch> mouse(1);
    bool fromMouse = real.empty() && MouseAsTouch(mouse.front());
    if (real.empty() && !fromMouse) return false;
    const auto& touches = fromMouse ? mouse : real;
    const engine::Touch t = touches.front();
    bool anyMoved = std::any_of(touches.begin(), touches.end(),
                                [](const engine::Touch& x) { return x.phase == TouchPhase::Moved; });
    // A frame with any moving finger is treated as a swipe frame and never reaches the press and
    // release code below. Only the first touch steers, so a second finger moving while the first
    // rests does nothing.
    if (anyMoved) {
        if (t.phase != TouchPhase::Moved) return false;
        Vec2 d = t.deltaPosition;
        Vec2 dir;
        bool has = false;
        // The longer axis wins and a tie goes to the horizontal. A delta of (5, -9) gives (0, -1),
        // (9, 9) gives (1, 0), and (3, 7) gives nothing, since 7 is not above the threshold.
        if (std::fabs(d.y) > std::fabs(d.x)) {
            if (d.y > kSwipePixels) dir = {0, 1}, has = true;
            else if (d.y < -kSwipePixels) dir = {0, -1}, has = true;
        } else {
            if (d.x > kSwipePixels) dir = {1, 0}, has = true;
            else if (d.x < -kSwipePixels) dir = {-1, 0}, has = true;
        }
        if (has && selectFiguraOur) {
            selectFigura = selectFiguraOur;
            FigureM* f = selectFigura->GetComponent<FigureM>();
            Object* neighbour = f ? f->OffCollCheckRet(dir, f->ll, false) : nullptr;
            // Forgotten whether or not a neighbour is found, so one press yields at most one
            // swipe.
            selectFiguraOur = nullptr;
            if (neighbour && Movable(neighbour)) DoMove(neighbour, true);
        }
        return false;
    }
    if (t.phase == TouchPhase::Began) {
        Object* hit = FigureAtScreen(t.position);
        if (hit && Movable(hit)) {
            if (deliteAct) {
                DeleteTapped(hit->GetComponent<FigureM>());
                return true;
            }
            selectFiguraOur = hit;
        }
    }
    // Without this, a later swipe beginning on empty space would still move the figure of the
    // previous press.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) selectFiguraOur = nullptr;
    return false;
}

bool MatchGM::PointerPath() {
    Object* hit = FigureAtScreen(engine::Input::mousePosition());
    bool released = engine::Input::GetMouseButtonUp(0);
    if (!hit) {
        if (released) TestAllM3(true);
        return false;
    }
    if (!released || !Movable(hit)) return false;
    if (deliteAct) {
        DeleteTapped(hit->GetComponent<FigureM>());
        return true;
    }
    if (selectFigura) {
        FigureM* sel = selectFigura->GetComponent<FigureM>();
        std::vector<engine::Ref<Object>> round;
        // If the selected object has no FigureM the list stays empty, so a tap on another figure
        // just clears the selection.
        if (sel) round = sel->GetFigRound();
        if (hit == selectFigura.get()) {
            selectFigura = nullptr;
        } else if (std::any_of(round.begin(), round.end(),
                               [&](const engine::Ref<Object>& r) { return r.get() == hit; })) {
            DoMove(hit, true);
        } else {
            // A tap on a distant figure only deselects; selecting that one takes another tap.
            selectFigura = nullptr;
        }
    } else {
        selectFigura = hit;
    }
    return false;
}

}  // namespace puzzle

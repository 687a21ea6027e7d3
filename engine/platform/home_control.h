#pragma once
// The program-level way back to the hub: a small control in the window's
// top-left corner while another game's scene is active, and the Escape key
// (unless the active game uses Escape itself). A game whose screens each carry
// their own way back (GameInfo::ownsBack) shows no control. The corner is the control's
// own: games keep labels and buttons out of it (the layout test checks).
// While a screen shows its own way to the hub (an end card's "ALL GAMES"),
// the control hides and Escape does what that way does.
#include <SDL.h>
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::platform {

// On an object, hides the control while the object is active: the object
// shows a way to the hub of its own.
class HidesHomeControl : public Component {};

class HomeControl {
 public:
    // True while the control is shown (another game's scene is active, the game
    // has no back control of its own, the hub exists and no active object
    // hides it).
    bool Visible() const;
    // Its rectangle in engine screen pixels (origin lower left).
    Rect Bounds(Vec2 screen) const;
    void Draw(SDL_Renderer* r, Vec2 screen) const;
    // Pointer presses: true when the press is the control's (not for the engine).
    bool Press(Vec2 p, Vec2 screen);
    // The matching release; true when it was the control's.
    bool Release(Vec2 p, Vec2 screen);
    // Escape: true when it is taken to mean "home".
    bool Escape();
    // Goes home if asked since the last call (between frames).
    void Apply();

 private:
    // The way home is the program's (the control's, or shown by the screen).
    bool Ours() const;
    bool pressed_ = false;
    bool pending_ = false;
};

// Opens the hub: drops the other game's survivors and loads "hub/Hub".
void GoHome();

}  // namespace engine::platform

#pragma once
// An on-screen button that answers any finger (so it works while another
// finger steers): it acts the moment it is pressed and counts as held until
// that finger lifts. kit::TouchButton builds one with its face and caption.
#include <functional>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

class TouchButton : public Behaviour {
 public:
    std::vector<std::function<void()>> OnPress;
    bool Held() const { return finger_ >= 0 || mouse_; }

    void Update() override;
    void Visit(Inspector& v) override { FIELD(finger_); }

 private:
    void Press();
    int finger_ = -1;
    bool mouse_ = false;
};

}  // namespace engine

#pragma once
// The hub's behaviour: opens the game of a tapped card.
#include <string>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace hub {

class HubMenu : public engine::Behaviour {
 public:
    std::string opened;  // the last scene opened from here (for tests and the dump)
    void Awake() override;
    // Opens the game with this id; a game that is not there does nothing.
    void Open(const std::string& gameId);
    void Visit(engine::Inspector& v) override { FIELD(opened); }
};

}  // namespace hub

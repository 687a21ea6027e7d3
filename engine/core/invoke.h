#pragma once
// Delayed and repeating calls of behaviours' operations by name (see Behaviour::Invoke).
#include <string>
#include "engine/core/object.h"

namespace engine::Invokes {
void Add(Behaviour* owner, const std::string& op, float delay, float rate);
void Cancel(const Behaviour* owner, const std::string& op);
bool Has(const Behaviour* owner, const std::string& op);
void Pass();
void Clear();
}  // namespace engine::Invokes

#pragma once
// Animation state machines: named bool, integer, float and trigger
// parameters; named states (with a hash of their full path "Base Layer.Name");
// transitions that fire on conditions. A state can drive the object through
// enter callbacks and a simple pose (scale, alpha) reached over its duration.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {

int AnimatorStringToHash(const std::string& s);

struct AnimatorCondition {
    enum Op { If, IfNot, Equals, NotEqual, Greater, Less } op = If;
    std::string param;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    float length = 0.25f;  // seconds
    bool loop = false;
    std::function<void(Object&)> onEnter;
    std::function<void(Object&, float normalizedTime)> onUpdate;
};

struct AnimatorTransition {
    std::string from;  // "" or "Any" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // wait until the state's length has passed
};

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;
    std::string name;
    bool IsName(const std::string& n) const { return n == name || n == "Base Layer." + name; }
};

class Animator : public Behaviour {
 public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;

    void SetBool(const std::string& n, bool v);
    void SetInteger(const std::string& n, int v);
    void SetFloat(const std::string& n, float v);
    void SetTrigger(const std::string& n);
    void ResetTrigger(const std::string& n);
    bool GetBool(const std::string& n) const;
    int GetInteger(const std::string& n) const;
    float GetFloat(const std::string& n) const;
    void Play(const std::string& state);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::string& currentState() const { return current_; }

    void Start() override;
    void Update() override;
    void Visit(Inspector& v) override;

 private:
    void Enter(const std::string& s);
    bool Holds(const AnimatorCondition& c) const;
    std::map<std::string, float> params_;
    std::map<std::string, bool> triggers_;
    std::string current_;
    float stateTime_ = 0;
};

}  // namespace engine

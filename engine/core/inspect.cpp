/*
 * Finds a component's operation by name, by running its Visit() with an inspector that keeps the
 * first matching callback.
 */
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace engine {
namespace {
class OpFinder : public Inspector {
 public:
    explicit OpFinder(const std::string& n) : name(n) {}
    // A reference, so the string must outlive the finder.
    const std::string& name;
    std::function<void()> found;

 protected:
    void OnOp(const char* n, std::function<void()> fn) override {
        if (!found && name == n) found = std::move(fn);
    }
};
}  // namespace

std::function<void()> FindOperation(Component& c, const std::string& name) {
    OpFinder f(name);
    c.Visit(f);
    return f.found;
}

}  // namespace engine

#pragma once
// Pieces shared by the headless runs: tearing the world down on every way
// out, the command line's --set fields, and the checks that refuse a bad
// command before the settings store is opened (so a refused command changes
// no file).
#include <string>
#include <vector>
#include "engine/core/world.h"

namespace app {
struct Options;

// Destroys every object when it goes out of scope (every behaviour's
// OnDestroy runs, sequences are freed), however the run ends.
struct WorldTeardown {
    WorldTeardown() = default;
    WorldTeardown(const WorldTeardown&) = delete;
    WorldTeardown& operator=(const WorldTeardown&) = delete;
    ~WorldTeardown() { engine::World::Get().Reset(); }
};

// The --set fields. They are set once the scene is loaded (for what Awake
// built) and again after the first frame's Start() calls, before anything
// updates, so a value that Start() would overwrite holds from the first frame.
class CommandLineSets : public engine::System {
 public:
    explicit CommandLineSets(std::vector<std::string> sets);
    ~CommandLineSets() override;
    CommandLineSets(const CommandLineSets&) = delete;
    CommandLineSets& operator=(const CommandLineSets&) = delete;
    // Sets what exists now; an object made by a Start() is looked for later.
    // Returns a malformed value's message, else "".
    std::string BeforeFirstFrame();
    // The message of a set that failed after the first Start() calls, or "".
    const std::string& error() const { return error_; }
    void AfterStarts() override;

 private:
    std::string Apply(bool final);
    std::vector<std::string> sets_;
    std::string error_;
    bool done_ = false;
    bool installed_ = false;
};

// Checks every output (--dump, --shot, --record, and --fault-script with
// --soak): each must be writable and a regular file (or not there yet), no two
// may name one file, and none may name the settings store or the input
// script. Returns the one-line message of the first problem, else "".
std::string CheckOutputs(const Options& o);

// Checks that every --set value is JSON of a bounded depth (or a bare word).
std::string CheckSetValues(const Options& o);

// Loads scene `full` with the settings in memory, sets the --set fields and
// steps one frame, to find a --set the scene refuses before the store is
// opened; then tears that world down again. Returns the refusal, else "".
std::string CheckSetsOnScene(const Options& o, const std::string& full);

}  // namespace app

#pragma once
// The command line's --record FILE: the run's input written as an input script.
#include <string>
#include "app/cli.h"

namespace app {

// Starts recording the input of a run of `scene`; "" or the reason the file
// cannot be written.
std::string StartRecordOption(const Options& o, const std::string& scene);
// Writes the recording; "" or the reason it failed.
std::string FinishRecordOption(const Options& o);

}  // namespace app

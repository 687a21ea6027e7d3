#pragma once
// What the levelgen verbs share: the one-line failure, the seed option, the
// catalogue written through a temporary file, the progress bar.
#include <cstdint>
#include <string>
#include <vector>
#include "levels/catalogue.h"

namespace levelgen {

// Prints "levelgen: what: why" to standard error; returns the exit status 2.
int Fail(const std::string& what, const std::string& why);

// Splits `args` into the file, a --seed S and an optional --data DIR; false
// (after Fail) on anything else.
struct FileAndSeed {
    std::string file;
    uint64_t seed = 0;
    std::string data;  // --data DIR: where the generator's data files are ("" when not given)
};
bool ParseFileAndSeed(const std::string& verb, const std::vector<std::string>& args, FileAndSeed& out, int& status);
// The single FILE argument of a verb.
bool ParseFile(const std::string& verb, const std::vector<std::string>& args, std::string& file, int& status);

// The folder a file sits in ("." for a bare name).
std::string FolderOf(const std::string& file);

// The folder of the generator's data for a catalogue `a.file`: --data DIR
// when given, else the catalogue's folder when it holds generator.json, else
// the data shipped with the game (found as the game finds its assets), which
// standard error names.
std::string GeneratorDataFolder(const FileAndSeed& a);

// A bar on standard error while it is a terminal; silent otherwise.
class Progress {
 public:
    explicit Progress(std::string label);
    ~Progress();
    void operator()(int done, int total);

 private:
    std::string label_;
    bool tty_;
    int shown_ = -1;
};

}  // namespace levelgen

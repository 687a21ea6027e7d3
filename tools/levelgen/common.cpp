/*
 * Turns the command line of the verbs into a file, a seed and a data folder, and gives them one
 * way to report failure and progress. A parser that returns false has already printed the reason
 * through Fail and put exit status 2 in status, so the caller just returns status; on success
 * status is left as it was. GeneratorDataFolder works on the parsed result. All that is printed
 * here goes to standard error, which leaves standard output to the verbs.
 */
#include "tools/levelgen/common.h"
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "engine/core/assets.h"

namespace levelgen {

int Fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "levelgen: %s: %s\n", what.c_str(), why.c_str());
    return 2;
}

bool ParseFileAndSeed(const std::string& verb, const std::vector<std::string>& args, FileAndSeed& out, int& status) {
    bool haveSeed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                status = Fail(verb, "--data needs a folder");
                return false;
            }
            out.data = args[++i];
        } else if (a == "--seed") {
            if (i + 1 >= args.size()) {
                status = Fail(verb, "--seed needs a value");
                return false;
            }
            const std::string& v = args[++i];
            char* end = nullptr;
            errno = 0;
            // strtoull would take a minus sign and wrap the value, -1 becoming
            // 18446744073709551615, so a leading '-' is turned away before the call. errno catches
            // a number past that limit, *end trailing text as in 12x.
            unsigned long long s = v.empty() || v[0] == '-' ? 0 : std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v[0] == '-' || errno != 0 || !end || *end != '\0') {
                status = Fail(verb, "--seed " + v + ": expected a whole number from 0 to 18446744073709551615");
                return false;
            }
            out.seed = s;
            haveSeed = true;
        } else if (!a.empty() && a[0] == '-') {
            status = Fail(verb, "unknown option " + a);
            return false;
        } else if (out.file.empty()) {
            out.file = a;
        } else {
            status = Fail(verb, "one FILE expected, also got " + a);
            return false;
        }
    }
    if (out.file.empty() || !haveSeed) {
        status = Fail(verb, "usage: levelgen " + verb + " FILE --seed S");
        return false;
    }
    return true;
}

bool ParseFile(const std::string& verb, const std::vector<std::string>& args, std::string& file, int& status) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        status = Fail(verb, "usage: levelgen " + verb + " FILE");
        return false;
    }
    file = args[0];
    return true;
}

std::string FolderOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

std::string GeneratorDataFolder(const FileAndSeed& a) {
    if (!a.data.empty()) return a.data;
    std::string beside = FolderOf(a.file);
    std::error_code ec;
    // With an error_code a folder that can't be looked at gives false instead of an exception, and
    // the shipped data is used.
    if (std::filesystem::exists(std::filesystem::path(beside) / "generator.json", ec)) return beside;
    std::string shipped = engine::Assets::Root() + "/puzzle";
    std::fprintf(stderr, "levelgen: no generator.json in %s: using the shipped generator data in %s\n", beside.c_str(),
                 shipped.c_str());
    return shipped;
}

Progress::Progress(std::string label) : label_(std::move(label)), tty_(::isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
    if (tty_ && shown_ >= 0) std::fputc('\n', stderr);
}

void Progress::operator()(int done, int total) {
    if (!tty_ || total <= 0) return;
    const int width = 30;
    // Multiplied in 64 bits, as done * 100 can overflow an int. 3 of 8 fills 11 of the 30 places
    // and makes 37 percent. done must not pass total, or width - filled goes negative and becomes
    // a huge length.
    int filled = static_cast<int>(static_cast<long long>(done) * width / total);
    int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
    // Draws again when the whole percent changes; shown_ starts at -1, so 0 percent is drawn too.
    if (percent == shown_) return;
    shown_ = percent;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(width - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %d/%d", label_.c_str(), bar.c_str(), done, total);
    std::fflush(stderr);
}

}  // namespace levelgen

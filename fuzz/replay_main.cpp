// Without libFuzzer (a GCC build): runs a fuzz target once on every file
// named on the command line or found in the folders named, so the seed
// corpus and every input that once crashed are checked by plain tests too.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

static int RunFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    return 1;
}

int main(int argc, char** argv) {
    int n = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) n += RunFile(e.path());
        } else if (fs::is_regular_file(p)) {
            n += RunFile(p);
        }
    }
    std::printf("%d inputs ran clean\n", n);
    return 0;
}

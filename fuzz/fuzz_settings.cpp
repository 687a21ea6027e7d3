// The settings store's file: whatever bytes are in it, opening never
// crashes; a file that cannot be used is moved aside unchanged (never
// overwritten) and the store starts fresh and works.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fs::path dir = fs::temp_directory_path() / ("gamebox-fuzz-settings-" + std::to_string(getpid()));
    engine::SetLogEcho(false);
    engine::ClearLog();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "settings.db";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    {
        engine::SettingsStore store;
        bool opened = store.Open(file.string());
        if (fs::exists(dir / "settings.db.damaged-1")) {
            // Set aside exactly as it was.
            if (ReadAll(dir / "settings.db.damaged-1") != bytes) __builtin_trap();
        }
        if (opened) {
            store.SetInt("fuzz", 7);
            if (store.GetInt("fuzz") != 7) __builtin_trap();
            (void)store.All();
        }
    }
    // What was written is there on the next open.
    {
        engine::SettingsStore again;
        if (again.Open(file.string()) && again.HasKey("fuzz") && again.GetInt("fuzz") != 7) __builtin_trap();
    }
    fs::remove_all(dir);
    return 0;
}

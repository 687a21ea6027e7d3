/*
 * Finds the folder of data files and reads whole files from it. ReadText rejects paths that are
 * absolute or climb upwards, joins the rest to Root and loads the bytes. Root keeps no state: it
 * works out the folder again on each call, so a changed environment variable takes effect at once.
 */
#include "engine/core/assets.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include "engine/core/log.h"

namespace engine::Assets {
namespace fs = std::filesystem;

namespace {
// The first "assets" folder at `start` or above it.
std::string FindUpwards(fs::path start) {
    // Passing an error code makes the check return false on failure where it would otherwise
    // throw.
    std::error_code ec;
    for (fs::path p = start; !p.empty(); p = p.parent_path()) {
        fs::path candidate = p / "assets";
        if (fs::is_directory(candidate, ec)) return candidate.string();
        // The parent of the top folder is itself, so the walk would never end without this.
        if (p == p.parent_path()) break;
    }
    return "";
}

bool Refused(const std::string& rel) {
    if (rel.empty()) return true;
    fs::path p(rel);
    // A leading backslash is tested by hand because POSIX paths treat it as an ordinary character.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || rel[0] == '/' || rel[0] == '\\') return true;
    // Compares whole path parts, so "a/../b" is refused while "a..b/c" is allowed.
    for (const auto& part : p)
        if (part == "..") return true;
    // Backslash-separated climbs ("a\..\b") are refused as well.
    return rel.find("..\\") != std::string::npos || rel.find("\\..") != std::string::npos;
}
}  // namespace

#ifndef GAMEBOX_INSTALLED_ASSETS
// A relative value is joined to the install prefix; an absolute one is used as it stands.
#define GAMEBOX_INSTALLED_ASSETS "share/gamebox"
#endif
#ifndef GAMEBOX_SOURCE_ASSETS
#define GAMEBOX_SOURCE_ASSETS ""
#endif

std::string Root() {
    // A set variable wins without a check that the folder exists; an empty one counts as unset.
    if (const char* env = std::getenv("GAMEBOX_ASSETS"); env && *env) {
        std::string r = env;
        while (r.size() > 1 && (r.back() == '/' || r.back() == '\\')) r.pop_back();
        return r;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: PREFIX/bin/gamebox reads PREFIX/share/gamebox.
        fs::path installed = fs::path(GAMEBOX_INSTALLED_ASSETS);
        // Going up two levels from the executable gives the prefix: /usr/bin/gamebox leads to
        // /usr/share/gamebox.
        if (installed.is_relative()) installed = (exe.parent_path().parent_path() / installed).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    // Built: the source tree the program was built from.
    if (fs::path source = GAMEBOX_SOURCE_ASSETS; !source.empty() && fs::is_directory(source, ec))
        return source.string();
    if (!ec) {
        std::string found = FindUpwards(exe.parent_path());
        if (!found.empty()) return found;
    }
    fs::path cwd = fs::current_path(ec);
    if (!ec) {
        std::string found = FindUpwards(cwd);
        if (!found.empty()) return found;
    }
    return "assets";
}

bool ReadText(const std::string& relativePath, std::string& out) {
    if (Refused(relativePath)) {
        LogWarningf("assets: refused path \"{0}\"", relativePath);
        return false;
    }
    std::string full = Root() + "/" + relativePath;
    std::error_code ec;
    // Refuses folders too, which a stream may open without an error on Linux.
    if (!fs::is_regular_file(full, ec)) {
        LogWarningf("assets: cannot open {0}", full);
        return false;
    }
    // Binary mode keeps the bytes as stored, with no line-ending changes.
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        LogWarningf("assets: cannot open {0}", full);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the input stream because copying an empty file sets the fail flag on ss; an empty file
    // still succeeds with empty text.
    if (in.bad()) {
        LogWarningf("assets: cannot read {0}", full);
        return false;
    }
    out = ss.str();
    return true;
}

}  // namespace engine::Assets

// Bad input of every kind, as a user gives it: each case exits with status 2,
// prints exactly one line "gamebox: ..." on standard error, nothing on
// standard output, and leaves every file in the folder as it was (no output
// half written, no temporary file left behind).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "support/program.h"

namespace fs = std::filesystem;

namespace {
// Every file under `dir` with its contents (a large file by its size and time).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> s;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        // Folders, sockets, FIFOs and devices are passed over, and a link counts as what it points
        // to. Reading the FIFO made below would block, as nothing writes to it.
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), dir).string();
        // The limit is 1048576 bytes. Of the inputs made here only big.json, at 52428800 bytes, is
        // above it, so it is not read again after each case; a rewrite would show in its size or
        // write time.
        if (e.file_size() > (1u << 20))
            s[name] = std::to_string(e.file_size()) + " bytes, written " +
                      std::to_string(e.last_write_time().time_since_epoch().count());
        else s[name] = harness::ReadAll(e.path());
    }
    return s;
}

// Gives each test a fresh folder with an empty `data` inside. Tests in one process use the same
// folder name, so SetUp clears it first and no test can count on another's files.
class BadInput : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gamebox-bad-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    // GoogleTest calls this after a failed ASSERT as well, so a test that stops halfway still
    // removes its folder.
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before a program starts. It makes no folders: `hurt` has to exist before its
        // settings.db is written.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

// Fills one folder with bad inputs, takes one snapshot, then runs each command there and compares
// again. The folder is not rebuilt between cases, so a file that one case damages or leaves behind
// also fails those after it: look at the first failure. A new input has to be written before the
// snapshot.
TEST_F(BadInput, EachCaseExitsTwoWithOneLineAndTouchesNoFile) {
    Write("old.json", "the dump of an earlier run\n");
    Write("old.png", "the shot of an earlier run\n");
    Write("fly.json", R"([{"frame": 1, "type": "fly"}])");
    Write("broken.json", "[{\"frame\": 1, \"type\": \"tap\", \"pos\": [1,");
    Write("empty.json", "");
    Write("notlist.json", R"({"frame": 1})");
    Write("frame0.json", R"([{"frame": 0, "type": "tap", "pos": [1, 1]}])");
    // 10 to the 20th is well-formed JSON but above the largest 64-bit integer, about 1.8 times 10
    // to the 19th, so it has to be refused as a number and not as syntax.
    Write("framebig.json", R"([{"frame": 100000000000000000000, "type": "tap", "pos": [1, 1]}])");
    Write("longswipe.json", R"([{"frame":1,"type":"swipe","pos":[1,1],"to":[5,5],"frames":2000000000}])");
    Write("swipe0.json", R"([{"frame":1,"type":"swipe","pos":[1,1],"to":[5,5],"frames":0}])");
    // 4294967296 is 2 to the 32nd. Cut to 32 bits it would turn into 0, an ordinary finger number,
    // so the range has to be checked before the value is narrowed.
    Write("bigid.json", R"([{"frame": 1, "type": "touch_begin", "id": 4294967296, "pos": [1, 1]}])");
    Write("key.json", R"([{"frame": 1, "type": "key_down", "name": "nosuchkey"}])");
    Write("axis.json", R"([{"frame": 1, "type": "axis", "name": "Sideways", "value": 1}])");
    Write("world2.json", R"([{"frame": 1, "type": "tap", "world": [1, 2]}])");
    Write("pos3.json", R"([{"frame": 1, "type": "tap", "pos": "middle"}])");
    Write("extra.json", R"([{"frame": 1, "type": "tap", "pos": [1, 1], "speed": 3}])");
    Write("button.json", R"([{"frame": 1, "type": "click", "pos": [1, 1], "button": 7}])");
    // The file is well formed; only the type of the field in the scene makes "many" wrong. Its
    // case also names old.json as the dump, and the earlier contents must survive the refusal.
    Write(
        "setbad.json",
        R"([{"frame": 3, "type": "set", "object": "Counter", "component": "TapCounter", "field": "taps", "value": "many"}])");
    Write(
        "setnone.json",
        R"([{"frame": 3, "type": "set", "object": "Nobody", "component": "TapCounter", "field": "taps", "value": 1}])");
    Write("callnone.json",
          R"([{"frame": 2, "type": "call", "object": "Counter", "component": "TapCounter", "op": "Explode"}])");
    fs::create_directories(dir / "sealed");
    Write("afile", "x");
    Write("ok.json", R"([{"frame": 1, "type": "tap", "pos": [1, 1]}])");
    // The brackets balance, 60000 opened and 60000 closed, so depth is the only thing wrong. A
    // reader that calls itself once per level could run out of stack here.
    Write("deep.json", R"([{"frame": 1, "type": "set", "object": "Counter", "component": "TapCounter", "field": "taps",
                            "value": )" +
                           std::string(60000, '[') + std::string(60000, ']') + "}]");
    Write("big.json", "[");
    // Growing the file fills it with zero bytes after the "[", 50 times 1048576 in all, the number
    // the expected message quotes. That is not valid JSON either, so the size has to be judged
    // before the text is parsed.
    fs::resize_file(dir / "big.json", 50u << 20);  // a 50 MB script
    // A damaged store: a command refused must not move it aside.
    fs::create_directories(dir / "hurt");
    // Only new files under data/ are forgiven below, so in `hurt` a changed byte, a renamed store
    // or an extra file beside it fails the case.
    Write("hurt/settings.db", "not a database, and not to be touched by a refused command");
    // Outputs that are not regular files: a FIFO, a device (a link to one
    // when not root), a socket.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Making a device node takes root; 1, 3 is the null device's number on Linux. In the other
    // branch the name is a link, so the program has to follow it to see a device.
    if (geteuid() == 0) ASSERT_EQ(mknod((dir / "devnull").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    else fs::create_symlink("/dev/null", dir / "devnull");
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (dir / "sock").c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // `base` leaves out --frames so a case can give a bad one, and `run` adds a good one. Cases
    // that append another --scene to `run` count on the later one being used: their messages name
    // jewel/Rush, not demo/Touches.
    const std::string base = "--headless --scene demo/Touches --data-dir data ";
    const std::string run = base + "--frames 5 ";
    const std::string hurt = "--headless --scene demo/Touches --frames 5 --data-dir hurt ";
    struct Case {
        // `args` is quoted as for a shell, so '' gives an empty value. `expect` may appear
        // anywhere in the error, and some stop just before a limit ("must be from 0 to"), so the
        // limit can change without touching the test.
        std::string args, expect;
    };
    // Some values sit just past an edge. For taps, 4294967296 is one above the largest unsigned
    // 32-bit number; in lastTap, 1e39 fits a double but not a float, whose largest is about
    // 3.4e38. out.json and ./out.json are spelled differently, so outputs have to be compared as
    // files, not as text. 300 n's and ".json" make 305 characters, over the usual limit of 255.
    // The deep --set value closes none of its 60000 brackets, so depth has to be reported ahead of
    // the missing ends.
    const std::vector<Case> cases = {
        // the command line
        {"--headless --bogus", "--bogus"},
        {"--headless --frames", "--frames"},
        {base + "--frames -5", "gamebox: --frames -5: must not be negative"},
        {base + "--frames abc", "gamebox: --frames abc: not a whole number"},
        {base + "--frames 100000000000000000000", "gamebox: --frames 100000000000000000000: must be from 0 to"},
        {run + "--seed -1", "gamebox: --seed -1: must not be negative"},
        {run + "--dt 0", "gamebox: --dt 0: must be above 0"},
        {run + "--dt fast", "gamebox: --dt fast: not a number"},
        {run + "--size 720x1280junk", "gamebox: --size 720x1280junk: expected WxH"},
        {run + "--size 12", "gamebox: --size 12: expected WxH"},
        {run + "--scene ''", "gamebox: --scene: needs a scene name"},
        {run + "--scene nowhere", "gamebox: unknown scene \"nowhere\""},
        {run + "--scene puzzle/Game --level 0", "gamebox: --level 0: levels are numbered from 1"},
        {run + "--scene puzzle/Game --level -1", "gamebox: --level -1: levels are numbered from 1"},
        {run + "--scene puzzle/Game --level 99999", "gamebox: --level 99999: levels are numbered 1 to"},
        {run + "--scene puzzle/Game --level two", "gamebox: --level two: not a whole number"},
        {run + "--scene jewel/Rush --level 3", "gamebox: --level: scene jewel/Rush does not take it"},
        // --set
        {run + "--set Counter", "gamebox: --set Counter: expected Path:Type.field=JSON"},
        {run + "--set Nobody:TapCounter.taps=1", "gamebox: --set Nobody:TapCounter.taps=1: no object Nobody"},
        {run + "--set Counter:Nothing.taps=1", "no component Nothing on Counter"},
        {run + "--set Counter:TapCounter.nope=1", "unknown field TapCounter.nope"},
        {run + "--set Counter:TapCounter.taps=4294967296", "4294967296 is out of range"},
        {run + "--set Counter:TapCounter.taps=-1e400", "TapCounter.taps"},
        {run + "--set Counter:TapCounter.taps=2.5", "2.5 is out of range or not a whole number"},
        {run + "--set Counter:TapCounter.taps=true", "cannot take true (expects a number)"},
        {run + "--set Counter:TapCounter.lastTap=[1]", "cannot take [1]"},
        {run + "--set Counter:TapCounter.lastTap=[1,1e39]", "cannot take"},
        // input scripts
        {run + "--script missing.json", "gamebox: missing.json: cannot be read"},
        {run + "--script sealed", "gamebox: sealed: cannot be read"},
        {run + "--script fly.json", "gamebox: fly.json: event 1: unknown type \"fly\""},
        {run + "--script broken.json", "gamebox: broken.json: not valid JSON"},
        {run + "--script empty.json", "gamebox: empty.json: not valid JSON"},
        {run + "--script notlist.json", "gamebox: notlist.json: expected a list of events"},
        {run + "--script frame0.json", "gamebox: frame0.json: event 1: needs \"frame\""},
        {run + "--script framebig.json", "gamebox: framebig.json: event 1: needs \"frame\""},
        {run + "--script longswipe.json",
         "gamebox: longswipe.json: event 1: \"frames\" must be a whole number from 1 to"},
        {run + "--script swipe0.json", "gamebox: swipe0.json: event 1: \"frames\" must be"},
        {run + "--script bigid.json", "gamebox: bigid.json: event 1: \"id\" must be"},
        {run + "--script key.json", "gamebox: key.json: event 1: unknown key \"nosuchkey\""},
        {run + "--script axis.json", "gamebox: axis.json: event 1: unknown axis \"Sideways\""},
        {run + "--script world2.json", "gamebox: world2.json: event 1: \"world\" must be [x, y, z]"},
        {run + "--script pos3.json", "gamebox: pos3.json: event 1: \"pos\" must be [x, y]"},
        {run + "--script extra.json", "gamebox: extra.json: event 1: \"speed\" is not a field of tap"},
        {run + "--script button.json", "gamebox: button.json: event 1: \"button\" must be 0, 1 or 2"},
        {run + "--script setbad.json --dump old.json",
         "gamebox: setbad.json: event 1: field TapCounter.taps cannot take"},
        {run + "--script setnone.json --shot old.png", "gamebox: setnone.json: event 1: no object Nobody"},
        {run + "--script callnone.json", "gamebox: callnone.json: event 1: unknown operation TapCounter.Explode"},
        // outputs
        {run + "--dump nowhere/d.json", "gamebox: nowhere/d.json: cannot be written (folder nowhere does not exist)"},
        {run + "--dump afile/d.json", "gamebox: afile/d.json: cannot be written (afile is not a folder)"},
        {run + "--dump sealed", "gamebox: sealed: cannot be written (it is a folder)"},
        {run + "--shot nowhere/s.png", "gamebox: nowhere/s.png: cannot be written (folder nowhere does not exist)"},
        {"--data-dir data --soak --scene demo/Touches", "gamebox: --soak: runs headless only"},
        // empty values are refused like any other bad value
        {"--headless --scene demo/Touches --frames 5 --data-dir ''", "gamebox: --data-dir: needs a folder name"},
        {run + "--record ''", "gamebox: --record: needs a file name"},
        {run + "--scene puzzle/Game --bot ''", "gamebox: --bot: needs a bot name"},
        {run + "--dump ''", "gamebox: --dump: needs a file name"},
        // what only a headless run does is refused in the window, before any display or sound device
        {"--data-dir data --script fly.json", "gamebox: --script: takes effect in headless runs only; add --headless"},
        {"--data-dir data --dump old.json", "gamebox: --dump: takes effect in headless runs only"},
        {"--data-dir data --shot old.png", "gamebox: --shot: takes effect in headless runs only"},
        {"--data-dir data --frames 5", "gamebox: --frames: takes effect in headless runs only"},
        {"--data-dir data --dt 0.02", "gamebox: --dt: takes effect in headless runs and recording windows only"},
        {run + "--fault-script f.json", "gamebox: --fault-script: goes with --soak"},
        {"--data-dir data --scene jewel/Rush --level 3", "gamebox: --level: scene jewel/Rush does not take it"},
        {"--data-dir data --ads sometimes", "gamebox: --ads"},
        {run + "--dump fifo", "gamebox: fifo: cannot be written (it is a FIFO, not a regular file)"},
        {base + "--soak --frames 5 --fault-script fifo", "gamebox: fifo: cannot be written (it is a FIFO"},
        {run + "--shot devnull", "gamebox: devnull: cannot be written (it is a device, not a regular file)"},
        {run + "--record sock", "gamebox: --record: sock: cannot be written (it is a socket, not a regular file)"},
        {run + "--dump out.json --record ./out.json",
         "gamebox: --record: ./out.json: --record and --dump name the same file"},
        {run + "--dump old.json --shot old.json", "gamebox: old.json: --shot and --dump name the same file"},
        {run + "--dump data/settings.db", "gamebox: data/settings.db: --dump names the settings store"},
        {run + "--script ok.json --record ok.json", "gamebox: --record: ok.json: --record names the input script"},
        {run + "--dump " + std::string(300, 'n') + ".json", "cannot be written (the name is too long)"},
        // nesting and size
        {run + "--script deep.json", "gamebox: deep.json: nested deeper than 64 levels"},
        {run + "--set 'Counter:TapCounter.lastTap=" + std::string(60000, '[') + "'", "nested deeper than 64 levels"},
        {run + "--script big.json", "gamebox: big.json: is too large (52428800 bytes; the limit is 16777216)"},
        // a refused command leaves the store alone, even a damaged one
        {"--headless --scene puzzle/Game --frames 5 --data-dir hurt --level 0",
         "gamebox: --level 0: levels are numbered from 1"},
        {"--headless --scene jewel/Rush --frames 5 --data-dir hurt --level 3", "gamebox: --level: scene jewel/Rush"},
        {hurt + "--set Counter:TapCounter.taps=2.5", "2.5 is out of range or not a whole number"},
        {hurt + "--set Nobody:TapCounter.taps=1", "gamebox: --set Nobody:TapCounter.taps=1: no object"},
        {hurt + "--record nowhere/r.json", "gamebox: --record: nowhere/r.json: cannot be written"},
    };
    auto before = Snapshot(dir);
    for (const Case& c : cases) {
        harness::ProgramResult r = harness::RunGamebox(dir, c.args);
        // Adds the command to each failure reported until the end of this pass; the checks alone
        // would not say which case they belong to.
        SCOPED_TRACE(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // rfind from position 0 can match only at the very start. This is needed beside the check
        // above, because some expected pieces, such as "--bogus", carry no prefix.
        EXPECT_EQ(r.err.rfind("gamebox: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        auto after = Snapshot(dir);
        // The data folder may gain its store; nothing else changes.
        for (auto it = after.begin(); it != after.end();)
            it = it->first.rfind("data/", 0) == 0 && !before.count(it->first) ? after.erase(it) : std::next(it);
        // The loop above drops a file only if its name starts with "data/" and it was not there
        // before, so data/settings.db may appear. Anywhere else, a file added, removed or altered
        // makes the maps differ.
        EXPECT_EQ(after, before);
    }
    close(sock);
}

// A data folder that cannot be written is no reason to stop: one warning, the
// game plays on without saving and says so on the screen.
TEST_F(BadInput, UnwritableDataFolderPlaysOnWithOneWarning) {
    // A file in the place of the parent folder stops afile/data from being made whoever runs the
    // test; permission bits would not stop root.
    Write("afile", "x");
    harness::ProgramResult r =
        harness::RunGamebox(dir, "--headless --scene demo/Touches --frames 3 --data-dir afile/data --dump -");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("settings will not be saved"), std::string::npos) << r.err;
    // This is the label text that ShowSaveNoticeIfNeeded sets, so the two have to change together.
    // The dump goes to standard output, which is why the notice is looked for in `out` and the
    // warning in `err`.
    EXPECT_NE(r.out.find("Progress will not be kept"), std::string::npos);
}

}  // namespace

// The levelgen tool as a shell runs it: its verbs, and bad input refused with
// one line and status 2, leaving the catalogue file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/core/inspect.h"
#include "levels/catalogue.h"
#include "support/program.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

// Gives a test a folder of its own with copies of the generator's five data files. A catalogue
// generated straight into that folder finds its data beside it, one in a subfolder does not, and a
// test can damage a copy without touching the assets.
class LevelgenTest : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. A folder left by an
        // earlier process with the same id is cleared first, since create_directories would accept
        // it with its old files.
        dir = fs::temp_directory_path() / ("levelgen-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path assets = fs::path(GAMEBOX_SOURCE_DIR) / "assets" / "puzzle";
        for (const char* f :
             {"generator.json", "grid_presets.json", "box_presets.json", "chain_presets.json", "updown_presets.json"})
            fs::copy_file(assets / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool through the shell, with both output streams sent to files that are read back
    // and then deleted. The arguments are pasted in unquoted, so one string can carry several and
    // the shell splits them at spaces.
    Outcome Levelgen(const std::string& args) {
        const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
        std::string cmd = std::string(LEVELGEN_BIN) + " " + args + " >" + out.string() + " 2>" + err.string();
        int rc = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. Exit
        // codes lie in 0 to 255, so the -1 for a shell that did not exit normally cannot be
        // mistaken for one.
        Outcome r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, harness::ReadAll(out), harness::ReadAll(err)};
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    std::string File(const char* name) { return (dir / name).string(); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the tool can open the file. A file already there is overwritten.
    void Write(const char* name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
};

TEST_F(LevelgenTest, GenerateTopUpListAndDump) {
    const std::string cat = File("catalogue.json");
    ASSERT_EQ(Levelgen("generate " + cat + " --seed 5").status, 0);
    const std::string once = harness::ReadAll(cat);
    ASSERT_EQ(Levelgen("generate " + cat + " --seed 5").status, 0);
    EXPECT_EQ(harness::ReadAll(cat), once);  // the same seed gives the same bytes
    ASSERT_EQ(Levelgen("top-up " + cat + " --seed 6").status, 0);

    Outcome dump = Levelgen("dump " + cat);
    ASSERT_EQ(dump.status, 0) << dump.err;
    engine::Json j = engine::Json::parse(dump.out);
    const engine::Json& levels = j["levels"];
    ASSERT_EQ(levels.size(), 1000u);  // the ten worlds of the data files hold a thousand
    for (size_t i = 0; i < levels.size(); ++i) {
        ASSERT_EQ(levels[i]["number"], i + 1);
        // Integer division puts a hundred levels in a world: level 100 is entry 99 and lies in
        // world 0, level 101 is entry 100 and lies in world 1.
        ASSERT_EQ(levels[i]["world"], i / 100);
        ASSERT_EQ(levels[i]["record"]["levelGame"], i + 1);
        ASSERT_EQ(levels[i]["features"], levels[i]["record"]["fishkas"]);
    }
    EXPECT_TRUE(levels[0]["record"].contains("scoreToWinOnlyStart"));

    Outcome list = Levelgen("list " + cat);
    ASSERT_EQ(list.status, 0);
    EXPECT_EQ(list.out.rfind("listTest: ", 0), 0u);
    EXPECT_NE(list.out.find("\nlevels: 1000\n1 "), std::string::npos);
    EXPECT_TRUE(list.err.empty());
}

TEST_F(LevelgenTest, VersionIsOneLineOnStandardOutput) {
    Outcome r = Levelgen("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("levelgen ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_TRUE(r.err.empty());
}

// The generator's data: --data DIR first, then the catalogue's folder, then
// the shipped data, which is named on standard error.
TEST_F(LevelgenTest, GeneratorDataComesFromDataThenBesideTheFileThenTheShippedData) {
    ASSERT_EQ(Levelgen("generate " + File("beside.json") + " --seed 7").status, 0);
    const std::string beside = harness::ReadAll(dir / "beside.json");
    fs::create_directories(dir / "empty");
    // The parent folder holds the data files but the catalogue's own folder does not, so the
    // notice on standard error also shows that the search does not climb upwards.
    Outcome alone = Levelgen("generate " + File("empty/c.json") + " --seed 7");
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(alone.err.find("using the shipped generator data in "), std::string::npos) << alone.err;
    EXPECT_EQ(std::count(alone.err.begin(), alone.err.end(), '\n'), 1) << alone.err;
    EXPECT_EQ(harness::ReadAll(dir / "empty/c.json"), beside) << "the shipped data is the data copied beside";
    // --data names the folder: a changed batch size there changes the levels.
    fs::create_directories(dir / "mine");
    // Picks out the four preset files; beside.json and generator.json fail the name test, and the
    // latter is written below with a change. The copies land in a subfolder, which this iterator
    // does not enter.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().filename().string().find("presets") != std::string::npos)
            fs::copy_file(e.path(), dir / "mine" / e.path().filename());
    engine::Json g = engine::Json::parse(harness::ReadAll(dir / "generator.json"));
    g["itset1"] = g["itset1"].get<int>() + 1;
    Write("mine/generator.json", g.dump());
    // The catalogue again goes into the folder without data. Had --data been passed over, the tool
    // would fall back on the shipped data, print its notice and write the same levels as
    // beside.json, so both checks below would fail.
    Outcome mine = Levelgen("generate " + File("empty/d.json") + " --seed 7 --data " + File("mine"));
    ASSERT_EQ(mine.status, 0) << mine.err;
    EXPECT_TRUE(mine.err.empty()) << mine.err;
    EXPECT_NE(harness::ReadAll(dir / "empty/d.json"), beside);
}

TEST_F(LevelgenTest, BadInputIsRefusedAndLeavesTheFileAlone) {
    struct Case {
        const char* name;
        std::string args;
        const char* why;
    };
    const std::string cat = File("catalogue.json");
    const std::vector<Case> cases{
        {"unknown verb", "frobnicate " + cat, "unknown verb"},
        {"no verb", "", "usage"},
        {"missing file", "list " + File("missing.json"), "cannot be read"},
        {"missing file to top up", "top-up " + File("missing.json") + " --seed 1", "cannot be read"},
        {"truncated catalogue", "top-up " + cat + " --seed 1", "truncated"},
        {"truncated catalogue to dump", "dump " + cat, "truncated"},
        {"seed not a number", "generate " + cat + " --seed abc", "--seed abc"},
        {"negative seed", "generate " + cat + " --seed -3", "--seed -3"},
        {"seed too large", "generate " + cat + " --seed 99999999999999999999999", "--seed"},
        {"no seed", "generate " + cat, "usage"},
        {"seed without value", "generate " + cat + " --seed", "needs a value"},
        {"two files", "list " + cat + " " + cat, "usage"},
        {"unknown option", "generate " + cat + " --seed 1 --fast", "unknown option"},
        {"no data in the --data folder", "generate " + File("sub/catalogue.json") + " --seed 1 --data " + File("sub"),
         "generator.json"},
        {"--data without a folder", "generate " + File("sub/catalogue.json") + " --seed 1 --data", "--data needs"},
        {"a FIFO to dump", "dump " + File("fifo"), "not a regular file"},
        {"a FIFO to generate into", "generate " + File("fifo") + " --seed 1", "it is a FIFO, not a regular file"},
        {"a catalogue nested too deep", "list " + File("deep.json"), "nested deeper than 64 levels"},
        {"a catalogue too large", "dump " + File("big.json"), "is too large"},
        {"a catalogue of too many levels", "list " + File("many.json"), "holds 100001 levels (at most 100000)"},
    };
    // Opening a FIFO for reading waits until some process opens it for writing, and none does
    // here. A tool that opened the path before looking at its type would hang instead of failing.
    ASSERT_EQ(mkfifo(File("fifo").c_str(), 0644), 0);
    // The brackets balance, so this is well-formed JSON and its depth is the one ground for
    // refusing it.
    Write("deep.json", std::string(60000, '[') + std::string(60000, ']'));
    Write("big.json", "{");
    fs::resize_file(dir / "big.json", 17u << 20);
    // Takes the text of an empty catalogue and inserts 100001 entries just behind the opening
    // bracket of its levels, 11 being the length of the searched text. The entries are plain
    // zeros, not level records, yet the expected message names the count.
    std::string many = puzzle::CatalogueText(puzzle::Catalogue{}), zeros;
    for (int i = 0; i < 100001; ++i) zeros += i ? ",0" : "0";
    many.insert(many.find("\"levels\": [") + 11, zeros);
    Write("many.json", many);
    const std::string truncated = "{\n\"format\": \"gamebox level catalogue 1\",\n\"seed\": 1,\n\"levels\": [\n{\"le";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written afresh before the run, so a case that damages one cannot affect
        // the next and the comparisons afterwards have known contents to check against.
        Write("catalogue.json", truncated);
        fs::create_directories(dir / "sub");
        Write("sub/catalogue.json", "keep me");
        Outcome r = Levelgen(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("levelgen: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(harness::ReadAll(cat), truncated);
        EXPECT_EQ(harness::ReadAll(dir / "sub/catalogue.json"), "keep me");
        EXPECT_FALSE(fs::exists(dir / "missing.json"));
    }
    // A bad preset is refused too, naming the file.
    Write("box_presets.json", "{\"presets\": [{\"name\": \"x\", \"rows\": [\"..#\"]}]}");
    Write("catalogue.json", "keep");
    // The catalogue lies in the fixture's folder, so the damaged preset file beside it is the one
    // read. Its preset has one row where 8 are expected, and the refusal must come before the
    // existing catalogue is replaced.
    Outcome r = Levelgen("generate " + cat + " --seed 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("box_presets.json: preset 1: expected 8 rows"), std::string::npos) << r.err;
    EXPECT_EQ(harness::ReadAll(cat), "keep");
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace

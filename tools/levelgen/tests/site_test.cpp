// levelgen site and compare as a designer runs them: the real tool on a small
// report, the pages checked link by link, a saved run replayed by gamebox,
// and bad input refused with one line and nothing written.
#include <fmt/format.h>
#include <map>
#include <regex>
#include <set>
#include "levels/catalogue.h"
#include "puzzle/bots/tests/run_tools.h"
#include "tools/levelgen/targets.h"

namespace bots_testing {
namespace {

// Both paths are build macros, so the tests run the binaries of this build and not ones found on
// PATH.
const std::string kTool = LEVELGEN_BIN;
const std::string kGamebox = GAMEBOX_BIN;

// One report of levels 1-3 (4 runs per level and bot), made once for all the tests here.
class SiteTest : public ::testing::Test {
 protected:
    // Shared by the whole suite, and the process id in its name keeps two test processes apart.
    // Tests may add files of their own here, but "rep" and the other reports must stay unchanged,
    // and "out" must never be created, since the bad-input test takes its presence as a failure.
    static fs::path root;
    // Runs once, before the first test of the suite. It makes four reports that differ from "rep"
    // in one respect each: "eased" in the moves of level 2, "seed6" in the seed, "greedy" in the
    // list of bots. The compare cases below rely on that, because each refusal must have a single
    // cause.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("gamebox-site-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would mix old files into these
        // reports.
        fs::remove_all(root);
        fs::create_directories(root);
        const puzzle::Catalogue* shipped = puzzle::ShippedCatalogue();
        ASSERT_NE(shipped, nullptr);
        puzzle::Catalogue c = *shipped;
        c.levels.resize(3);
        // Written before the record is changed, so cat.json keeps the moves of level 2 as shipped.
        Write(root / "cat.json", puzzle::CatalogueText(c));
        // The same levels with more moves on level 2: what a tuning run changes.
        c.levels[1].movesStart += 6;
        Write(root / "eased.json", puzzle::CatalogueText(c));
        const std::string common = " --runs 4 --bots greedy,random --jobs 4 --frames 6000";
        // The same seed and bots for both, as compare refuses reports that differ in either. The
        // first pair spells out its type so that the braces of the second can convert to it.
        for (auto [cat, out] : {std::pair{"cat.json", "rep"}, {"eased.json", "eased"}}) {
            Ran r = RunCmd(kTool + " report " + (root / cat).string() + common + " --seed 5 --out " + (root / out).string(), true);
            ASSERT_EQ(r.status, 0) << r.out;
        }
        Ran r = RunCmd(kTool + " report " + (root / "cat.json").string() + common + " --seed 6 --out " + (root / "seed6").string(), true);
        ASSERT_EQ(r.status, 0) << r.out;
        r = RunCmd(kTool + " report " + (root / "cat.json").string() +
                       " --runs 4 --bots greedy --jobs 4 --frames 6000 --seed 5 --out " + (root / "greedy").string(),
                   true);
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    // Paths as text for command lines; the code that touches files itself uses root / name.
    static std::string At(const std::string& name) { return (root / name).string(); }
};
fs::path SiteTest::root;

std::vector<std::string> LinksOf(const std::string& html) {
    // The raw string needs its own delimiter "re" because the pattern contains )" and a plain raw
    // string would end there.
    static const std::regex kLink(R"re((?:href|src)="([^"]*)")re");
    std::vector<std::string> v;
    // A default-constructed iterator marks the end; group 1 is the text between the quotes,
    // without the attribute's name.
    for (std::sregex_iterator it(html.begin(), html.end(), kLink), end; it != end; ++it) v.push_back((*it)[1]);
    return v;
}

TEST_F(SiteTest, EveryPageLinksOnlyToFilesThatAreThereAndASavedRunReplays) {
    // One target for each of the three levels; the 0.95 of level 1 is looked for in index.html
    // further down.
    Write(root / "targets.csv", "level,target\n1,0.95\n2,0.8\n3,0.6\n");
    Ran r = RunCmd(kTool + " site " + At("rep") + " " + At("cat.json") + " --out " + At("site") + " --target " +
                       At("targets.csv") + " --jobs 4",
                   true);
    ASSERT_EQ(r.status, 0) << r.out;
    const fs::path site = root / "site";
    for (const char* f : {"index.html", "style.css", "difficulty.png", "levels/1.html", "levels/3.html",
                          "levels/1/board.png", "levels/1/histograms.png"})
        EXPECT_TRUE(fs::exists(site / f)) << f;
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(Read(site / "levels/1/board.png").substr(1, 3), "PNG");
    // Every link and picture of every page resolves to a file of the site.
    int pages = 0, links = 0;
    for (auto& e : fs::recursive_directory_iterator(site)) {
        if (e.path().extension() != ".html") continue;
        ++pages;
        for (const std::string& l : LinksOf(Read(e.path()))) {
            ++links;
            // A browser resolves a relative link against the folder of the page that holds it, so
            // levels/1.html and index.html are checked from different folders.
            EXPECT_TRUE(fs::exists(e.path().parent_path() / l)) << e.path() << " links to " << l;
        }
    }
    // The index and one page for each of the three levels.
    EXPECT_EQ(pages, 4);
    // Guards the loop above: if the pattern stopped matching the pages' markup, no link would be
    // checked and the loop would pass.
    EXPECT_GT(links, 20);
    const std::string index = Read(site / "index.html");
    for (const char* text : {"World 1", "levels/2.html", "attempts per win", "0.95"})
        EXPECT_NE(index.find(text), std::string::npos) << text;

    // Level 1: the greedy bot wins it and the random one loses it, so both runs are saved.
    const std::string page = Read(site / "levels/1.html");
    for (const char* text : {"1/won.json", "1/lost.json", "Left unmet in lost runs", "Star lines"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Level 1 asks for 41 figures of colour 0: what a lost run left is that colour, counted in runs.csv.
    EXPECT_NE(page.find("<td>colour0</td>"), std::string::npos);
    std::smatch unmet;
    const std::string runsCsv = Read(root / "rep/runs.csv");
    // The leading newline ties the match to the start of a row, and the closing one demands that
    // colour0 is the only thing left unmet. Group 1 is the count that the run left.
    ASSERT_TRUE(std::regex_search(runsCsv, unmet, std::regex(R"(\n1,random,0,[0-9]+,lost,[0-9]+,[0-9]+,[0-9]+,[0-9]+,colour0:([0-9]+)\n)")))
        << runsCsv.substr(0, 600);
    // A lost run must leave at least one figure, and it cannot leave more than the 41 asked for.
    EXPECT_GT(std::stoi(unmet[1]), 0);
    EXPECT_LE(std::stoi(unmet[1]), 41);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, std::regex(R"(A won run of the greedy bot \(seed ([0-9]+)\): score ([0-9]+))")))
        << page;
    // Copied out now, because the next search writes its own groups into m.
    const std::string seed = m[1], score = m[2];
    std::string won = Read(site / "levels/1/won.json");
    ASSERT_NE(won.find("\"events\""), std::string::npos);
    // The page's command, run from the page's folder, plays the run again without the bot.
    ASSERT_TRUE(std::regex_search(page, m, std::regex("<pre>(gamebox [^<]*won.json)[^<]*</pre>")));
    // The command stands in HTML, where its quotes are written as entities; the shell needs the
    // real character.
    std::string cmd = std::regex_replace(std::string(m[1]), std::regex("&quot;"), "\"");
    // The first 7 characters are the word gamebox, which the path of the built binary replaces;
    // the space after it stays. The cd matters because the command's file path is relative to the
    // levels folder.
    cmd = "cd " + (site / "levels").string() + " && " + kGamebox + cmd.substr(7) + " --dump -";
    Ran replay = RunCmd(cmd);
    ASSERT_EQ(replay.status, 0) << cmd;
    // The comma after the number is part of the search, so a score of 120 cannot match 1200.
    EXPECT_NE(replay.out.find("\"score\": " + score + ","), std::string::npos) << "seed " << seed;

    // A second site over the first replaces it whole.
    Ran again = RunCmd(kTool + " site " + At("rep") + " " + At("cat.json") + " --out " + At("site") + " --jobs 4", true);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(Read(site / "index.html").find("Target curve"), std::string::npos) << "no target curve this time";
}

// Both reports were played with seed 5 and the same bots, so the one difference compare can find
// in the records is the moves of level 2.
TEST_F(SiteTest, CompareShowsTheChangedRecordAndEveryLevelOnce) {
    Ran r = RunCmd(kTool + " compare " + At("rep") + " " + At("eased") + " --out " + At("cmp"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("World 1"), std::string::npos) << r.out;
    auto csv = Read(root / "cmp/compare.csv");
    std::stringstream in(csv);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // A header, then 3 levels times 2 bots: 7 lines.
    ASSERT_EQ(lines.size(), 1u + 3 * 2) << csv;
    // A prefix test, so columns after p_value may be added without breaking it.
    EXPECT_EQ(lines[0].rfind("level,world,bot,runs_a,wins_a,rate_a,runs_b,wins_b,rate_b,change,p_value", 0), 0u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool level2 = lines[i].rfind("2,", 0) == 0;
        // Checked both ways: the two rows of level 2 must name the changed field and the four
        // others must not.
        EXPECT_EQ(lines[i].find("movesStart") != std::string::npos, level2) << lines[i];
    }
    EXPECT_TRUE(fs::exists(root / "cmp/worlds.csv"));
    EXPECT_EQ(Read(root / "cmp/compare.png").substr(1, 3), "PNG");
}

// Each case breaks one thing in otherwise good input, so its message can be tied to that fault.
// The folders are built from the good report, which itself is only read.
TEST_F(SiteTest, BadInputIsOneLineAndWritesNothing) {
    // Half-written folders made from the good one.
    fs::create_directories(root / "shards-only");
    // The content is that of a complete totals file; the name alone presents it as the first of
    // two shards.
    Write(root / "shards-only/totals-1-of-2.csv", Read(root / "rep/totals.csv"));
    fs::create_directories(root / "no-runs");
    for (const char* f : {"totals.csv", "report.csv"}) fs::copy_file(root / "rep" / f, root / "no-runs" / f);
    fs::create_directories(root / "cut-runs");
    for (const char* f : {"totals.csv", "report.csv"}) fs::copy_file(root / "rep" / f, root / "cut-runs" / f);
    std::string runs = Read(root / "rep/runs.csv");
    // Cuts after the first newline at or past the middle. The file then ends on a whole row, so
    // the loss must be noticed from missing rows and not from a torn line.
    Write(root / "cut-runs/runs.csv", runs.substr(0, runs.find('\n', runs.size() / 2) + 1));  // whole lines, half of them
    Write(root / "bad-targets.csv", "level,target\n1,1.5\n");
    const puzzle::Catalogue* shipped = puzzle::ShippedCatalogue();
    puzzle::Catalogue one = *shipped;
    one.levels.resize(1);
    // The report covers levels 1 to 3, so level 2 is the first that this catalogue lacks.
    Write(root / "one.json", puzzle::CatalogueText(one));
    fs::create_directories(root / "not-a-site");
    Write(root / "not-a-site/notes.txt", "mine");

    const std::string rep = At("rep"), cat = At("cat.json");
    // In args the word OUT stands for a path that does not exist yet; says is a piece of the
    // message expected back.
    struct Case {
        std::string args, says;
    } cases[] = {
        {"site " + At("nowhere") + " " + cat + " --out OUT", "no such report folder"},
        {"site " + At("shards-only") + " " + cat + " --out OUT", "join them with levelgen merge"},
        {"site " + At("no-runs") + " " + cat + " --out OUT", "has no runs.csv"},
        {"site " + At("cut-runs") + " " + cat + " --out OUT", "half written"},
        {"site " + rep + " " + At("eased.json") + " --out OUT", "is not the catalogue the report"},
        {"site " + rep + " " + At("one.json") + " --out OUT", "has no level 2"},
        {"site " + rep + " " + At("missing.json") + " --out OUT", "missing.json"},
        {"site " + rep + " " + cat + " --out OUT --target " + At("bad-targets.csv"), "not from 0 to 1"},
        {"site " + rep + " " + cat + " --out " + At("not-a-site"), "is not a site levelgen wrote"},
        {"site " + rep + " " + cat, "usage"},
        {"site " + rep + " " + cat + " --out OUT --colour red", "unknown option"},
        {"compare " + rep + " " + At("seed6") + " --out OUT", "different seeds"},
        {"compare " + rep + " " + At("greedy") + " --out OUT", "different bots"},
        {"compare " + rep + " " + At("nowhere") + " --out OUT", "no such report folder"},
        {"compare " + rep + " " + At("eased") + " --out OUT --catalogues " + cat + "," + cat,
         "is not the catalogue the report"},
        {"compare " + rep + " " + At("cut-runs") + " --out OUT", "half written"},
        {"compare " + rep + " --out OUT", "usage"},
    };
    for (const Case& c : cases) {
        const std::string args = std::regex_replace(c.args, std::regex("OUT"), At("out"));
        SCOPED_TRACE(args);
        Ran r = RunCmd(kTool + " " + args, true);
        EXPECT_EQ(r.status, 2) << r.out;
        // Exactly one newline means exactly one line, so a usage text or a second error after the
        // first would fail here.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(r.out.rfind("levelgen: ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // Looked at after each case, so the trace names the case that wrote. The case that aims at
        // not-a-site never uses this path, and the check on notes.txt covers it.
        EXPECT_FALSE(fs::exists(At("out"))) << "wrote something";
        EXPECT_EQ(Read(root / "not-a-site/notes.txt"), "mine");
    }
    // Looks for temporary names directly under root, including any left by tests that ran before
    // this one.
    for (auto& e : fs::directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(Targets, ReadAsCsvOrJsonAndRefusedWhenOutOfRange) {
    const fs::path d = fs::temp_directory_path() / ("gamebox-targets-" + std::to_string(::getpid()));
    fs::create_directories(d);
    // want lists the whole result, so a level without a target must be missing from the map and
    // not be there as 0. A level given twice in the table form is refused, while in the curve form
    // the later rule wins.
    struct Case {
        std::string text;
        bool ok;
        std::map<int, double> want;
    } cases[] = {
        {"level,target\n1,0.95\n# a peak\n2,0.4\n", true, {{1, 0.95}, {2, 0.4}}},
        {"1,0.9,note\r\n3,0.5\n", true, {{1, 0.9}, {3, 0.5}}},
        {"{\"targets\": {\"1\": 0.9, \"10\": 0.3}}", true, {{1, 0.9}, {10, 0.3}}},
        {"{\"2\": 0.7}", true, {{2, 0.7}}},
        // The curve of levelgen tune, asked for each level given: later rules win.
        {"# curve\nall 0.75\nworld 100 0.35\nlevel 1-2 0.95\n", true,
         {{1, 0.95}, {2, 0.95}, {3, 0.75}, {10, 0.75}, {100, 0.35}, {101, 0.75}}},
        {"level 500-600 0.5\n", false, {}},
        {"all 1.5\n", false, {}},
        {"1,0.9\n1,0.8\n", false, {}},
        {"0,0.5\n", false, {}},
        {"1,-0.1\n", false, {}},
        {"1;0.5\n", false, {}},
        {"{\"x\": 0.5}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(d / "t", c.text);
        std::map<int, double> got;
        std::string err;
        // The level list is what a curve is spread over: "all 0.75" reaches 3, 10 and 101, "world
        // 100" takes 100, and "level 500-600" names none of the six and is refused.
        EXPECT_EQ(levelgen::ReadTargets((d / "t").string(), {1, 2, 3, 10, 100, 101}, got, err), c.ok) << err;
        // On failure the map is not looked at; the message must begin with the file's path.
        if (c.ok) EXPECT_EQ(got, c.want);
        else EXPECT_EQ(err.rfind((d / "t").string() + ": ", 0), 0u) << err;
    }
    fs::remove_all(d);
}

}  // namespace
}  // namespace bots_testing

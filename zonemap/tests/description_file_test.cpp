// Description files: splitting title and text, encodings, and reading them
// through the assets folder.
#include "zonemap/description_file.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "engine/core/assets.h"
#include "support/harness.h"

namespace zonemap::testing {
namespace {

// Covers the line breaks that can end a title and the empty parts that can result from the split.
TEST(DescriptionSplit, FirstLineIsTheTitleAndTheRestStaysAsItIs) {
    struct Case {
        std::string text, title, opis;
    };
    // CRLF counts as one break, and a lone CR ends the title too. Breaks after the first stay in
    // the text byte for byte.
    const Case cases[] = {
        {"Only a title", "Only a title", ""},
        {"Title\n", "Title", ""},
        {"Title\r\nFirst line\nSecond line", "Title", "First line\nSecond line"},
        {"Title\rBody\r\n\r\nMore\n", "Title", "Body\r\n\r\nMore\n"},
        {"\nBody without a title", "", "Body without a title"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from "old" shows that both outputs are overwritten, even when a part comes out
        // empty.
        std::string title = "old", opis = "old";
        SplitDescription(c.text, title, opis);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(opis, c.opis);
    }
}

TEST(DescriptionSplit, ByteOrderMarksNameTheEncoding) {
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFK\xC3\xB6ln"), "K\xC3\xB6ln");
    // "Kö\n" in UTF-16, both byte orders, and a character beyond the basic plane.
    EXPECT_EQ(DecodeText(std::string("\xFF\xFEK\0\xF6\0\n\0", 8)), "K\xC3\xB6\n");
    // The explicit length keeps the embedded zero bytes, where a conversion from a plain literal
    // would stop.
    EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0K\0\xF6\0\n", 8)), "K\xC3\xB6\n");
    // The little-endian units D83D and DE00 are a surrogate pair: 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeText("plain"), "plain");
}

// A private assets folder for one test.
class AssetsFolder : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("zonemap-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "isle");
        ::setenv("GAMEBOX_ASSETS", root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("GAMEBOX_ASSETS");
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path root;
};

TEST_F(AssetsFolder, ReadsFilesUnderTheRootAndRefusesToLeaveIt) {
    EXPECT_EQ(engine::Assets::Root(), root.string());
    Write("isle/3.txt", "\xEF\xBB\xBFHarbour\r\nBoats.\nNets.");
    std::string title, opis;
    ASSERT_TRUE(ReadDescription("isle", 3, title, opis));
    EXPECT_EQ(title, "Harbour");
    EXPECT_EQ(opis, "Boats.\nNets.");

    // The second path goes down one folder and up two, so it ends above the root. Each refusal
    // must log exactly one line and leave the output string as it was.
    for (const std::string bad : {"../secret.txt", "isle/../../x.txt", "/etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        engine::ClearLog();
        std::string out = "kept";
        EXPECT_FALSE(engine::Assets::ReadText(bad, out));
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(engine::LogLines().size(), 1u);
    }
    engine::ClearLog();
    // No 9.txt was written, so title and opis must still hold what the read of 3.txt put there.
    EXPECT_FALSE(ReadDescription("isle", 9, title, opis));
    EXPECT_TRUE(engine::LogContains("assets: cannot open"));
    EXPECT_EQ(title, "Harbour") << "a failed read changes nothing";
}

// With the variable unset the root has to be found another way, so this test needs the real
// zonemap/0.txt to be reachable from where it runs.
TEST(AssetsRoot, FindsTheRepositoryFolderWithoutTheVariable) {
    ::unsetenv("GAMEBOX_ASSETS");
    std::string text;
    ASSERT_TRUE(engine::Assets::ReadText("zonemap/0.txt", text)) << engine::Assets::Root();
    EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace zonemap::testing

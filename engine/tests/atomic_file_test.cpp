// Writing files whole: the temporary file is the program's own, and a
// picture cut short is told from a whole one.
#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh directory, removed with its contents afterwards, so tests cannot see each
// other's files.
class AtomicFileTest : public ::testing::Test {
 protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "atomic_file_test.XXXXXX").string();
        // mkdtemp writes the real name over the XXXXXX, so it needs a writable buffer; `tmpl` is
        // the directory's path afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    fs::path dir_;
};

// Someone left a link where the temporary file would go: it is not followed
// (the file it points at stays as it was) and the target is written anyway.
TEST_F(AtomicFileTest, ALinkAtTheTemporaryNameIsNeverFollowed) {
    const fs::path target = dir_ / "dump.json", victim = dir_ / "victim";
    Write(victim, "not to be touched");
    // Has to equal the first temporary name the writer would choose for this process, otherwise
    // the link is in nobody's way and the test proves nothing.
    const std::string planted = target.string() + ".tmp-" + std::to_string(getpid()) + "-0";
    fs::create_symlink(victim, planted);
    std::string err;
    ASSERT_TRUE(engine::WriteFileAtomic(target.string(), "new", err)) << err;
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Read(victim), "not to be touched");
    // The second way of writing: the callback opens the temporary file by name itself, so a link
    // left there would be followed by the stream.
    ASSERT_TRUE(engine::WriteViaTemp(
        target.string(),
        [](const std::string& tmp, std::string&) {
            std::ofstream(tmp) << "by name";
            return true;
        },
        err))
        << err;
    EXPECT_EQ(Read(target), "by name");
    EXPECT_EQ(Read(victim), "not to be touched");
}

TEST_F(AtomicFileTest, APngCutShortIsNotWhole) {
    const std::string sig = "\x89PNG\r\n\x1a\n";
    // Lays a chunk out as big-endian length, type, data and four bytes in place of the checksum.
    // "CRC!" is not a real one, so the whole picture passes only while checksums are not verified.
    auto chunk = [](const std::string& type, const std::string& data) {
        const size_t n = data.size();
        std::string c = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                         static_cast<char>(n)};
        return c + type + data + "CRC!";
    };
    const std::string whole = sig + chunk("IHDR", std::string(13, '\0')) + chunk("IDAT", "pixels") + chunk("IEND", "");
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    // The picture is 8 + 25 + 18 + 12 = 63 bytes. Dropping 12 removes exactly the end chunk;
    // keeping 8 + 25 + 9 stops one byte into the pixel data.
    const Case cases[] = {
        {"whole", whole, true},
        {"cut in the end chunk", whole.substr(0, whole.size() - 3), false},
        {"cut before the end chunk", whole.substr(0, whole.size() - 12), false},
        {"cut inside a chunk", whole.substr(0, 8 + 25 + 9), false},
        {"no signature", "GIF89a" + whole.substr(6), false},
        {"bytes after the end", whole + "x", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir_ / "p.png", c.bytes);
        EXPECT_EQ(engine::IsWholePng((dir_ / "p.png").string()), c.whole);
    }
}

}  // namespace

// Reading a whole file within a limit: the bytes as they are, a file past
// the limit refused, and the text held in no more room than it needs
// (--merge holds one for each of thousands of shards).
#include "platform/text_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace stickworth {
namespace {

namespace fs = std::filesystem;

class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stickworth-text-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string written(const std::string& bytes) {
    const fs::path path = dir_ / "file.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir_;
};

TEST_F(TextFilesTest, AFileWithinTheLimitIsReadWholeInTheRoomItNeeds) {
  constexpr std::size_t kLimit = std::size_t{4} << 20;
  for (const std::string& bytes : {std::string(), std::string("x"), std::string(4758, 'a'),
                                   std::string("a\0b\n", 4), std::string(kLimit, 'z')}) {
    const FileText file = read_text_file(written(bytes), kLimit);
    ASSERT_TRUE(file.text.has_value()) << file.problem;
    EXPECT_EQ(*file.text, bytes);
    // Not the limit's room for every file, which took 4 GB for 1,000 shards.
    EXPECT_LE(file.text->capacity(), bytes.size() + 64);
  }
}

TEST_F(TextFilesTest, AFileOneBytePastTheLimitIsRefused) {
  const FileText file = read_text_file(written(std::string(1001, 'a')), 1000);
  EXPECT_FALSE(file.text.has_value());
  EXPECT_NE(file.problem.find("larger than"), std::string::npos) << file.problem;
}

// A file whose size says less than it holds, as one that grew after its
// size was looked at: /proc's files say 0 and hold their text.
TEST(TextFiles, AFileLongerThanItsSizeIsReadOnUpToTheLimit) {
  const FileText whole = read_text_file("/proc/self/status", std::size_t{1} << 20);
  ASSERT_TRUE(whole.text.has_value()) << whole.problem;
  EXPECT_NE(whole.text->find("Name:"), std::string::npos);
  const FileText cut = read_text_file("/proc/self/status", 16);
  EXPECT_FALSE(cut.text.has_value());
  EXPECT_NE(cut.problem.find("larger than"), std::string::npos) << cut.problem;
}

}  // namespace
}  // namespace stickworth

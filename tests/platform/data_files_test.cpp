#include "platform/data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace stickworth {
namespace {

namespace fs = std::filesystem;

// The test program lives in the build directory, beside the four files the
// build wrote; the tests move into an empty directory of their own.
class DataFilesTest : public ::testing::Test {
 protected:
  fs::path home = fs::current_path();
  fs::path scratch =
      fs::temp_directory_path() / ("stickworth_data_files_" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(scratch);
    fs::create_directories(scratch / "sub");
    fs::current_path(scratch);
  }
  void TearDown() override {
    fs::current_path(home);
    fs::remove_all(scratch);
  }
  static void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string beside_the_program(const std::string& name) {
    std::ifstream in(fs::read_symlink("/proc/self/exe").parent_path() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DataFilesTest, TheCurrentDirectoryComesFirst) {
  write("stikwrth.hlp", std::string("local\r\n\0copy", 12));
  EXPECT_EQ(read_game_data_file("stikwrth.hlp"), std::string("local\r\n\0copy", 12));
}

TEST_F(DataFilesTest, ThenTheProgramsDirectory) {
  const std::string expected = beside_the_program("stikwrth.ind");
  ASSERT_FALSE(expected.empty()) << "the build writes stikwrth.ind beside the tests";
  EXPECT_EQ(read_game_data_file("stikwrth.ind"), expected);
}

TEST_F(DataFilesTest, ADirectoryOfTheSameNameDoesNotHideTheFile) {
  fs::create_directory("stikwrth.eix");
  EXPECT_EQ(read_game_data_file("stikwrth.eix"), beside_the_program("stikwrth.eix"));
}

TEST_F(DataFilesTest, NamesWithADirectoryPartAreRefused) {
  write("sub/stikwrth.hlp", "in a subdirectory");
  for (const char* name :
       {"sub/stikwrth.hlp", "./stikwrth.hlp", "../stikwrth.hlp", "/etc/passwd", "", ".", ".."}) {
    EXPECT_EQ(read_game_data_file(name), std::nullopt) << '"' << name << '"';
  }
}

TEST_F(DataFilesTest, AFileThatIsNowhereGivesNothing) {
  EXPECT_EQ(read_game_data_file("no_such_file.dat"), std::nullopt);
}

}  // namespace
}  // namespace stickworth

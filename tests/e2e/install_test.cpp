// What an install leaves: a manual page that names the configured data
// directory, and a make uninstall that removes exactly what is there, tried
// with the right DESTDIR, a wrong one, a file already gone and a read-only
// directory, and the game's own directories with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace stickworth::e2e {
namespace {

namespace fs = std::filesystem;

// The six paths an install of PREFIX /usr/x writes, as CMake lists them.
const std::vector<std::string> kInstalled{
    "/usr/x/bin/stickworth",
    "/usr/x/share/stickworth/stikwrth.hlp",
    "/usr/x/share/stickworth/stikwrth.ind",
    "/usr/x/share/stickworth/stikwrth.eix",
    "/usr/x/share/stickworth/stikwrth.enc",
    "/usr/x/share/man/man6/stickworth.6",
};
constexpr const char* kDataDir = "/usr/x/share/stickworth";
constexpr uid_t kNobody = 65534;

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void make_read_only(const fs::path& directory) {
  fs::permissions(directory,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

struct UninstallCase {
  const char* name;
  // Spoils the installed tree under dest before the uninstall; returns the
  // DESTDIR the uninstall is given (relative to the scratch directory).
  std::string (*before)(const fs::path& dest);
  int status;
  // Lines the uninstall writes, with <dest> for the DESTDIR it was given and
  // <installed> for the one the install was made with.
  std::vector<const char*> said;
  std::vector<std::string> left;  // installed paths still there afterwards
  bool manifest_kept;
};

void PrintTo(const UninstallCase& c, std::ostream* os) { *os << c.name; }

// An installed tree under dest and its manifest in build.
class InstalledTree : public ::testing::Test {
 protected:
  // The case's name as one file name: a parameterised case's has a slash,
  // which would leave the folder above the scratch behind.
  static std::string case_name() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
  }
  fs::path scratch = fs::temp_directory_path() /
                     ("stickworth-uninstall-" + std::to_string(::getpid()) + "-" + case_name());
  fs::path build = scratch / "build";
  fs::path dest = scratch / "dest";
  fs::path manifest = build / "install_manifest.txt";
  fs::path destdir_record = build / "install_destdir.txt";

  void SetUp() override {
    fs::remove_all(scratch);
    fs::create_directories(build);
    std::ofstream list(manifest, std::ios::binary);
    for (std::size_t i = 0; i < kInstalled.size(); ++i) {
      fs::create_directories(fs::path(dest.string() + kInstalled[i]).parent_path());
      std::ofstream(dest.string() + kInstalled[i]) << "installed\n";
      list << kInstalled[i] << (i + 1 < kInstalled.size() ? "\n" : "");  // no final line end
    }
    std::ofstream(destdir_record) << dest.string() << "\n";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dest.string() + kDataDir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(scratch, ignored);
  }

  // Runs make uninstall; as root, as nobody, so that permissions count.
  int uninstall(const std::string& destdir, std::string& said) {
    std::string as_user;
    if (::geteuid() == 0) {
      std::system(("chown -R " + std::to_string(kNobody) + ":" + std::to_string(kNobody) + " '" +
                   scratch.string() + "'")
                      .c_str());
      as_user = "setpriv --reuid=" + std::to_string(kNobody) +
                " --regid=" + std::to_string(kNobody) + " --clear-groups ";
    }
    const fs::path output = scratch / "said";
    const std::string command =
        as_user + "make -s -C '" STICKWORTH_SOURCE_DIR "' uninstall INSTALL_BUILD='" +
        build.string() + "' DESTDIR='" + destdir + "' >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    said = read_whole(output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

class UninstallTest : public InstalledTree, public ::testing::WithParamInterface<UninstallCase> {};

TEST_P(UninstallTest, RemovesOnlyWhatIsThereAndSaysWhatItCouldNot) {
  const std::string destdir = (scratch / GetParam().before(dest)).string();
  std::string said;
  const int status = uninstall(destdir, said);
  EXPECT_EQ(status == 0, GetParam().status == 0) << said;
  for (std::string line : GetParam().said) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"<dest>", destdir}, {"<installed>", dest.string()}}) {
      const std::size_t at = line.find(mark);
      if (at != std::string::npos) line.replace(at, mark.size(), value);
    }
    EXPECT_NE(said.find(line), std::string::npos) << "missing: " << line << "\nsaid:\n" << said;
  }
  for (const std::string& path : kInstalled) {
    const bool expected =
        std::find(GetParam().left.begin(), GetParam().left.end(), path) != GetParam().left.end();
    EXPECT_EQ(fs::exists(dest.string() + path), expected) << path;
  }
  EXPECT_EQ(fs::exists(manifest), GetParam().manifest_kept);
  EXPECT_EQ(fs::exists(destdir_record), GetParam().manifest_kept);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, UninstallTest,
    ::testing::Values(
        UninstallCase{"TheRightDestdir",
                      [](const fs::path&) { return std::string("dest"); },
                      0,
                      {"Removed <dest>/usr/x/bin/stickworth",
                       "Removed <dest>/usr/x/share/man/man6/stickworth.6"},
                      {},
                      false},
        UninstallCase{"AWrongDestdir",
                      [](const fs::path&) { return std::string("elsewhere"); },
                      1,
                      {"None of the 6 files in", "is under DESTDIR='<dest>'",
                       "The install was made with DESTDIR='<installed>'.", "nothing was removed"},
                      kInstalled,
                      true},
        UninstallCase{"AFileAlreadyGone",
                      [](const fs::path& d) {
                        fs::remove(d.string() + "/usr/x/share/stickworth/stikwrth.eix");
                        return std::string("dest");
                      },
                      1,
                      {"Not there: <dest>/usr/x/share/stickworth/stikwrth.eix",
                       "Removed <dest>/usr/x/bin/stickworth", "1 of the 6 files were not removed"},
                      {},
                      true},
        UninstallCase{
            "AReadOnlyDirectory",
            [](const fs::path& d) {
              make_read_only(d.string() + kDataDir);
              return std::string("dest");
            },
            1,
            {"Could not remove <dest>/usr/x/share/stickworth/stikwrth.hlp",
             "Removed <dest>/usr/x/bin/stickworth", "4 of the 6 files were not removed"},
            {"/usr/x/share/stickworth/stikwrth.hlp", "/usr/x/share/stickworth/stikwrth.ind",
             "/usr/x/share/stickworth/stikwrth.eix", "/usr/x/share/stickworth/stikwrth.enc"},
            true}),
    stickworth::testing::CaseName());

// The four data files could not go; once they can, running it again
// removes them and the manifest, and says nothing of the two already gone.
TEST_F(InstalledTree, ARetryAfterAFailureRemovesWhatWasLeft) {
  const fs::path data = dest.string() + kDataDir;
  make_read_only(data);
  std::string said;
  ASSERT_NE(uninstall(dest.string(), said), 0) << said;
  EXPECT_EQ(read_whole(manifest),
            "/usr/x/share/stickworth/stikwrth.hlp\n/usr/x/share/stickworth/stikwrth.ind\n"
            "/usr/x/share/stickworth/stikwrth.eix\n/usr/x/share/stickworth/stikwrth.enc\n");
  fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(uninstall(dest.string(), said), 0) << said;
  EXPECT_EQ(said.find("Not there"), std::string::npos) << said;
  EXPECT_NE(said.find("Removed " + dest.string() + "/usr/x/share/stickworth/stikwrth.enc"),
            std::string::npos)
      << said;
  for (const std::string& path : kInstalled) EXPECT_FALSE(fs::exists(dest.string() + path)) << path;
  EXPECT_FALSE(fs::exists(manifest));
  EXPECT_FALSE(fs::exists(build / "install_manifest.txt.left"));
  EXPECT_FALSE(fs::exists(destdir_record));
}

// The game's own directories go once empty, those below them too (the
// example strategies in its data directory); directories it shares with
// other programs stay, even when it left them empty.
TEST_F(InstalledTree, TheGamesOwnDirectoriesGoAndSharedOnesStay) {
  const std::vector<std::string> more{"/usr/x/share/stickworth/strategies/a.lua",
                                      "/usr/x/share/applications/stickworth.desktop"};
  std::ofstream list(manifest, std::ios::binary | std::ios::app);
  for (const std::string& path : more) {
    fs::create_directories(fs::path(dest.string() + path).parent_path());
    std::ofstream(dest.string() + path) << "installed\n";
    list << "\n" << path;
  }
  list.close();
  std::string said;
  ASSERT_EQ(uninstall(dest.string(), said), 0) << said;
  EXPECT_FALSE(fs::exists(dest.string() + kDataDir));
  for (const char* kept : {"/usr/x/share/applications", "/usr/x/bin"}) {
    EXPECT_TRUE(fs::is_directory(dest.string() + kept)) << kept;
  }
}

TEST(ManualPage, NamesTheDataDirectoryTheBuildWasConfiguredWith) {
  const std::string page = read_whole(STICKWORTH_BINARY_DIR "/stickworth.6");
  EXPECT_NE(page.find("\n.IR " STICKWORTH_DATA_DIR " ,\n"), std::string::npos) << page;
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder was left in the page";
}

}  // namespace
}  // namespace stickworth::e2e

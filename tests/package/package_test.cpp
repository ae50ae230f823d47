// The Debian package as a player gets it: built by the test run (the
// PackageBuilds test, from a copy of the tree), passed by lintian, unpacked
// into a root of its own and run from there, and installed into a dpkg root
// of its own and purged again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"
#include "e2e/temporary_directory.h"
#include "support/case_names.h"

namespace stickworth::package {
namespace {

namespace fs = std::filesystem;
using e2e::kFastClock;
using e2e::PtyScreen;

struct CommandRun {
  int status = -1;
  std::string output;  // standard output and error together
};

CommandRun run(const std::string& command) {
  CommandRun result;
  std::FILE* pipe = ::popen(("{ " + command + "\n} 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The version of the newest entry of debian/changelog, which everything
// else takes its number from: "stickworth (1.0.0) unstable; ...".
std::string changelog_version() {
  std::ifstream in(STICKWORTH_SOURCE_DIR "/debian/changelog");
  std::string line;
  std::getline(in, line);
  const std::size_t open = line.find('(');
  const std::size_t close = line.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return line.substr(open + 1, close - open - 1);
}

// A file the package's build left: the package (stickworth_VERSION_ARCH.deb,
// not its debug symbols) or the build's .changes.
fs::path built(const std::string& ending) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(STICKWORTH_PACKAGE_DIR, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("stickworth_") && name.ends_with(ending)) return entry.path();
  }
  return {};
}

// The example strategies of the tree (examples/strategies), if it has any.
std::vector<fs::path> example_strategies() {
  std::vector<fs::path> examples;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(STICKWORTH_SOURCE_DIR "/examples/strategies", error)) {
    if (entry.is_regular_file()) examples.push_back(entry.path());
  }
  return examples;
}

// The package unpacked (dpkg-deb -x) into a root of its own, and an empty
// directory to start the game from, where no data file lies.
class UnpackedPackage : public ::testing::Test {
 protected:
  e2e::TemporaryDirectory scratch_directory{"stickworth-package-"};
  fs::path scratch = scratch_directory.path;
  fs::path root = scratch / "root";
  fs::path elsewhere = scratch / "elsewhere";
  fs::path game = root / "usr/games/stickworth";
  fs::path deb = built(".deb");

  void SetUp() override {
    ASSERT_FALSE(deb.empty()) << "no package in " STICKWORTH_PACKAGE_DIR
                                 " (the PackageBuilds test makes it)";
    fs::create_directories(elsewhere);
    const CommandRun unpacked = run("dpkg-deb -x " + quoted(deb) + " " + quoted(root));
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  }
  CommandRun play(const std::string& arguments) {
    return run("cd " + quoted(elsewhere) + " && " + quoted(game) + " " + arguments);
  }
};

TEST(Package, PassesLintianWithNoErrorAndNoWarning) {
  const fs::path changes = built(".changes");
  ASSERT_FALSE(changes.empty()) << "no .changes in " STICKWORTH_PACKAGE_DIR;
  // The .changes names the package and its debug symbols: both are checked.
  const CommandRun lint =
      run("lintian --fail-on error,warning --display-info --pedantic " + quoted(changes));
  std::cout << "lintian, informational and pedantic tags included:\n" << lint.output;
  EXPECT_EQ(lint.status, 0) << lint.output;
}

TEST_F(UnpackedPackage, HoldsTheGameWhereDebianKeepsGames) {
  for (const char* path : {
           "usr/games/stickworth",
           "usr/share/games/stickworth/stikwrth.hlp",
           "usr/share/games/stickworth/stikwrth.ind",
           "usr/share/games/stickworth/stikwrth.eix",
           "usr/share/games/stickworth/stikwrth.enc",
           "usr/share/games/stickworth/stiktday.hlp",
           "usr/share/games/stickworth/stiktday.ind",
           "usr/share/games/stickworth/stikschl.hlp",
           "usr/share/games/stickworth/stikschl.ind",
           "usr/share/man/man6/stickworth.6.gz",
           "usr/share/applications/stickworth.desktop",
           "usr/share/icons/hicolor/scalable/apps/stickworth.svg",
           "usr/share/metainfo/example.stickworth.stickworth.metainfo.xml",
           "usr/share/bash-completion/completions/stickworth",
           "usr/share/doc/stickworth/copyright",
           "usr/share/doc/stickworth/changelog.gz",
           "usr/share/doc/stickworth/README.md.gz",
       }) {
    EXPECT_TRUE(fs::is_regular_file(root / path)) << path;
  }
  // Whatever example strategies the tree holds, each is shipped as it stands,
  // where the game looks for them and among the documentation's examples.
  for (const fs::path& example : example_strategies()) {
    for (const char* place :
         {"usr/share/games/stickworth/strategies", "usr/share/doc/stickworth/examples"}) {
      const fs::path shipped = root / place / example.filename();
      EXPECT_EQ(read_whole(shipped), read_whole(example)) << shipped;
    }
  }
  // Nothing outside /usr: no configuration, no state of its own.
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    EXPECT_EQ(entry.path().filename(), "usr");
  }
}

// What the linker sees is declared from the libraries' shlibs; SDL2, opened
// at run time for sound, is recommended, as the game plays without it.
TEST_F(UnpackedPackage, DeclaresWhatTheGameNeeds) {
  const CommandRun depends = run("dpkg-deb -f " + quoted(deb) + " Depends");
  const CommandRun recommends = run("dpkg-deb -f " + quoted(deb) + " Recommends");
  ASSERT_EQ(depends.status, 0) << depends.output;
  EXPECT_EQ(recommends.output.rfind("libsdl2-2.0-0 (>= 2.", 0), 0u) << recommends.output;
  EXPECT_EQ(depends.output.find("sdl"), std::string::npos) << depends.output;
  // Each library the program is linked with comes from a package it depends on.
  const CommandRun owners =
      run("for library in $(readelf -d " + quoted(game) +
          " | sed -n 's/.*Shared library: \\[\\(.*\\)\\]/\\1/p'); do"
          "  path=$(ldconfig -p | awk -v l=\"$library\" '$1 == l { print $NF; exit }');"
          // With /lib merged into /usr, dpkg knows a library by one of its two paths.
          "  owner=;"
          "  for known in \"$path\" \"/usr$path\" \"${path#/usr}\"; do"
          "    owner=$(dpkg-query -S \"$known\" 2>/dev/null) && break;"
          "  done;"
          "  echo \"${owner:-no package has $library}\" | sed 's/[:,].*//';"
          " done | sort -u");
  ASSERT_EQ(owners.status, 0) << owners.output;
  std::istringstream lines(owners.output);
  int checked = 0;
  for (std::string owner; std::getline(lines, owner); ++checked) {
    EXPECT_NE((", " + depends.output).find(", " + owner + " "), std::string::npos)
        << owner << " is not in Depends: " << depends.output;
  }
  EXPECT_GE(checked, 2) << owners.output;  // libc6 and the curses libraries at least
}

struct VersionSource {
  const char* name;
  // A shell command, with {root} for the unpacked root and {deb} for the
  // package, whose output holds the version...
  const char* command;
  // ...as this text, {version} standing for the changelog's.
  const char* shows;
};

void PrintTo(const VersionSource& c, std::ostream* os) { *os << c.name; }

class OneVersion : public UnpackedPackage, public ::testing::WithParamInterface<VersionSource> {};

TEST_P(OneVersion, IsTheChangelogs) {
  const std::string version = changelog_version();
  ASSERT_FALSE(version.empty());
  std::string command = GetParam().command;
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{root}", quoted(root)},
                                    {"{deb}", quoted(deb)},
                                    {"{elsewhere}", quoted(elsewhere)}}) {
    for (std::size_t at; (at = command.find(mark)) != std::string::npos;) {
      command.replace(at, mark.size(), value);
    }
  }
  std::string shows = GetParam().shows;
  shows.replace(shows.find("{version}"), 9, version);
  const CommandRun said = run(command);
  EXPECT_EQ(said.status, 0) << said.output;
  EXPECT_NE(said.output.find(shows), std::string::npos) << said.output;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OneVersion,
    ::testing::Values(
        VersionSource{"the program", "cd {elsewhere} && {root}/usr/games/stickworth --version",
                      "stickworth {version}\n"},
        VersionSource{"the package", "dpkg-deb -f {deb} Version", "{version}\n"},
        VersionSource{"the manual page", "zcat {root}/usr/share/man/man6/stickworth.6.gz",
                      "\" \"stickworth {version}\" \"Games\"\n"},
        VersionSource{"the AppStream entry", "cat {root}/usr/share/metainfo/*.metainfo.xml",
                      "<release version=\"{version}\" "}),
    stickworth::testing::CaseName());

TEST_F(UnpackedPackage, SimulatesFromAnyDirectory) {
  const CommandRun simulated = play("--simulate=iron-cross --visits=200 --seed=7");
  EXPECT_EQ(simulated.status, 0) << simulated.output;
  EXPECT_NE(
      simulated.output.find("Strategy: iron-cross\n  that is field 5; place 5 10; place 6 12; "
                            "place 8 12\n200 visits, "),
      std::string::npos)
      << simulated.output;
  EXPECT_NE(simulated.output.find("\nfield "), std::string::npos) << simulated.output;
  // A script is found by its name alone among the shipped examples, each
  // played at the table its header names (--table=NAME), or the classic one.
  for (const fs::path& example : example_strategies()) {
    if (example.extension() != ".lua") continue;
    const std::string text = read_whole(example);
    const std::size_t at = text.find("--table=");
    const std::string table =
        at == std::string::npos ? "" : " " + text.substr(at, text.find_first_of(" \n", at) - at);
    const CommandRun scripted =
        play("--simulate=" + quoted(example.filename()) + table + " --visits=50 --seed=7");
    EXPECT_EQ(scripted.status, 0) << example.filename() << ": " << scripted.output;
  }
}

TEST_F(UnpackedPackage, AVisitReachesTheTableWithItsHelpFiles) {
  PtyScreen visit(
      {.faketime = kFastClock, .working_dir = elsewhere.string(), .executable = game.string()});
  e2e::sit_down(visit);
  e2e::read_help_at_the_start(visit);
  e2e::walk_away(visit);
}

TEST_F(UnpackedPackage, TheDesktopAndAppStreamEntriesAreValid) {
  const CommandRun desktop =
      run("desktop-file-validate " + quoted(root / "usr/share/applications/stickworth.desktop"));
  EXPECT_EQ(desktop.status, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "");
  const CommandRun appstream =
      run("appstreamcli validate --no-net " + quoted(root) + "/usr/share/metainfo/*.xml");
  EXPECT_EQ(appstream.status, 0) << appstream.output;
}

// A bash of its own in the terminal, with the package's completion loaded
// and the unpacked game first on its PATH.
class Completion : public UnpackedPackage {
 protected:
  std::unique_ptr<PtyScreen> shell;

  void SetUp() override {
    UnpackedPackage::SetUp();
    if (HasFatalFailure()) return;
    const char* path = std::getenv("PATH");
    shell = std::make_unique<PtyScreen>(e2e::PtyOptions{
        .args = {"--norc", "--noprofile", "-i"},
        .faketime = "",
        .working_dir = elsewhere.string(),
        .executable = "/bin/bash",
        .env = {{"PS1", "$ "},
                {"HOME", scratch.string()},
                {"INPUTRC", "/dev/null"},
                {"PATH", (root / "usr/games").string() + ":" + (path ? path : "")}}});
    shell->send("source " + quoted(root / "usr/share/bash-completion/completions/stickworth") +
                "; clear\n");
    ASSERT_TRUE(shell->wait_for_text(1, 1, "$ ")) << shell->screen_text();
  }
};

std::set<std::string> words_on(const PtyScreen& screen) {
  std::set<std::string> words;
  for (int row = 1; row <= screen.rows(); ++row) {
    std::istringstream in(screen.row_text(row));
    for (std::string word; in >> word;) words.insert(word);
  }
  return words;
}

TEST_F(Completion, OffersEveryOptionOfTheHelp) {
  // "--pace=slow|normal|fast|N" is offered as "--pace=", "--ledger" as itself,
  // "--plain[=brief|full]" as itself (and as "--plain=").
  const CommandRun help = play("--help");
  std::vector<std::string> options;
  std::istringstream lines(help.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  --")) continue;
    const std::string option = line.substr(2, line.find_first_of(" =[", 2) - 2);
    options.push_back(option + (line.find('=') == option.size() + 2 ? "=" : ""));
  }
  ASSERT_GE(options.size(), 16u) << help.output;
  shell->send("stickworth --\t\t");
  const auto all_offered = [&] {
    const std::set<std::string> words = words_on(*shell);
    for (const std::string& option : options) {
      if (!words.contains(option)) return false;
    }
    return true;
  };
  EXPECT_TRUE(shell->wait_for(all_offered)) << shell->screen_text();
}

TEST_F(Completion, OffersTheExampleScriptsThatComeWithTheGame) {
  const std::vector<fs::path> examples = example_strategies();
  if (examples.empty()) GTEST_SKIP() << "the tree has no example strategies";
  shell->send("stickworth --simulate=\t\t");
  const auto all_offered = [&] {
    const std::set<std::string> words = words_on(*shell);
    for (const fs::path& example : examples) {
      if (example.extension() == ".lua" && !words.contains(example.filename().string()))
        return false;
    }
    return true;
  };
  EXPECT_TRUE(shell->wait_for(all_offered)) << shell->screen_text();
}

// A list of files follows --merge: with nothing typed yet, the files of the
// directory are what a tab offers, not the options.
TEST_F(Completion, OffersTheShardFilesAfterMergeWithNothingTyped) {
  for (const char* name : {"one.json", "two.json"}) std::ofstream(elsewhere / name).flush();
  shell->send("stickworth --merge \t\t");
  const auto offered = [&] {
    const std::set<std::string> words = words_on(*shell);
    return words.contains("one.json") && words.contains("two.json");
  };
  EXPECT_TRUE(shell->wait_for(offered)) << shell->screen_text();
  EXPECT_FALSE(words_on(*shell).contains("--version")) << shell->screen_text();
}

struct CompletionCase {
  const char* name;
  const char* typed;  // after the prompt, tabs included
  std::vector<const char*> offered;
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class CompletionOf : public Completion, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionOf, OffersWhatTheValueCanBe) {
  shell->send(GetParam().typed);
  const auto shown = [&] {
    const std::set<std::string> words = words_on(*shell);
    for (const char* word : GetParam().offered) {
      if (!words.contains(word)) return false;
    }
    return true;
  };
  EXPECT_TRUE(shell->wait_for(shown)) << shell->screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Values, CompletionOf,
    ::testing::Values(
        CompletionCase{
            "an option and its equals sign", "stickworth --bl\t", {"stickworth", "--blink="}},
        CompletionCase{
            "the choices after the equals sign", "stickworth --blink=\t\t", {"auto", "on", "off"}},
        CompletionCase{"a choice after a space", "stickworth --format c\t", {"csv"}},
        CompletionCase{"the pace's names", "stickworth --pace=\t\t", {"slow", "normal", "fast"}},
        CompletionCase{
            "the plain mode's verbosities", "stickworth --plain=\t\t", {"brief", "full"}},
        CompletionCase{"the presets of the simulator",
                       "stickworth --simulate=\t\t",
                       {"help", "pass-odds", "iron-cross", "three-point-molly", "field-only"}},
        CompletionCase{
            "a preset", "stickworth --simulate=three\t", {"--simulate=three-point-molly"}}),
    stickworth::testing::CaseName());

// dpkg itself installs the package into a root of its own, the game plays a
// visit there that keeps the ledger, and a purge takes away every file of the
// package and leaves the ledger in the player's home.
TEST(Package, APurgeLeavesNothingButThePlayersLedger) {
  if (::geteuid() != 0) GTEST_SKIP() << "dpkg installs as root only";
  const fs::path deb = built(".deb");
  ASSERT_FALSE(deb.empty());
  const e2e::TemporaryDirectory scratch{"stickworth-package-"};
  const fs::path root = scratch.path / "root";
  const fs::path home = scratch.path / "home";
  for (const char* directory :
       {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"}) {
    fs::create_directories(root / directory);
  }
  std::ofstream(root / "var/lib/dpkg/status").flush();
  fs::create_directories(home);
  const std::string dpkg =
      "dpkg --root=" + quoted(root) + " --log=/dev/null --force-depends --force-script-chrootless ";

  const CommandRun installed = run(dpkg + "--install " + quoted(deb));
  ASSERT_EQ(installed.status, 0) << installed.output;
  {
    PtyScreen visit({.args = {"--ledger"},
                     .faketime = kFastClock,
                     .working_dir = home.string(),
                     .executable = (root / "usr/games/stickworth").string(),
                     .env = {{"HOME", home.string()}}});
    e2e::sit_down(visit);
    e2e::walk_away(visit);
  }
  const fs::path ledger = home / ".local/state/stickworth/visits.tsv";
  ASSERT_TRUE(fs::exists(ledger));

  const CommandRun purged = run(dpkg + "--purge stickworth");
  ASSERT_EQ(purged.status, 0) << purged.output;
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = fs::relative(entry.path(), root).string();
    if (path != "var" && path != "var/lib" && !path.starts_with("var/lib/dpkg"))
      left.push_back(path);
  }
  EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
  EXPECT_TRUE(fs::exists(ledger));
}

}  // namespace
}  // namespace stickworth::package

// The files the simulator writes and reads, tried as another user sharing
// the directory and a careless user would: --output never writes through
// anything already standing where it writes, nor replaces anything but a
// plain file, and --merge never waits on a pipe nor reads without end.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/temporary_directory.h"

namespace stickworth::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The seed is fixed so that separate runs give the same text; one test below compares the file
// from one run with what another printed.
const std::vector<std::string> kRun = {"--simulate", "pass 10; field 5", "--visits=200",
                                       "--seed=11", "--rolls=50"};

std::vector<std::string> with_output(const std::string& file) {
  std::vector<std::string> args = kRun;
  args.push_back("--output=" + file);
  return args;
}

// Holds bare names, without the directory. A set makes comparisons independent of the order in
// which the directory is read, which is unspecified.
std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// lstat looks at a link itself and not at its target, so S_IFREG here also rules out a link to a
// plain file. The result is 0 when nothing stands at the path.
mode_t kind_at(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Another user who can write the directory plants links, at every name the
// run could write before its rename, to a file of the runner's.
TEST(OutputFile, IsNeverWrittenThroughLinksPlantedBesideIt) {
  TemporaryDirectory dir;
  const fs::path victim = dir.path / "victim";
  std::ofstream(victim) << "the runner's own\n";
  const fs::path out = dir.path / "out.txt";
  // The planted names end in a process id, which has to be guessed before the run starts. Linux
  // gives the last id handed out here; if it can't be read, the 0 stays and the test stops at the
  // assertion.
  long last_pid = 0;
  std::ifstream("/proc/sys/kernel/ns_last_pid") >> last_pid;
  ASSERT_GT(last_pid, 0);
  // Process ids are normally handed out upwards, so after 1000 the links cover 1001 to 1400, which
  // leaves room for other processes started meanwhile.
  for (long pid = last_pid + 1; pid <= last_pid + 400; ++pid) {
    fs::create_symlink(victim, out.string() + ".part-" + std::to_string(pid));
  }
  // Taken after the planting, so the last check notices a planted link that has gone as well as a
  // new file.
  const std::set<std::string> planted = names_in(dir.path);
  const PlainRun run = run_without_terminal(with_output(out));
  ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  EXPECT_EQ(content(victim), "the runner's own\n");
  EXPECT_EQ(kind_at(out), S_IFREG);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(content(out).rfind("Strategy: pass 10; field 5\n", 0), 0u) << content(out);
  std::set<std::string> left = names_in(dir.path);
  left.erase("out.txt");
  EXPECT_EQ(left, planted) << "a file of the run's own was left behind";
}

// What stands at FILE when it is not a plain file, made in dir, and its kind.
struct Unfit {
  // Also serves as the case's name in googletest, so it must be unique and free of spaces and
  // punctuation.
  const char* what;
  // Carries its own article, as it is put straight after "is" in the expected message.
  const char* said;
  // Returns false when the system won't allow such a thing to be made, and the case is then
  // skipped.
  std::function<bool(const fs::path& at, const fs::path& victim)> make;
};

void PrintTo(const Unfit& unfit, std::ostream* out) { *out << unfit.what; }

class UnfitOutput : public ::testing::TestWithParam<Unfit> {};

TEST_P(UnfitOutput, IsRefusedInOneLineAndLeftAsItIs) {
  TemporaryDirectory dir;
  const fs::path victim = dir.path / "victim";
  std::ofstream(victim) << "the runner's own\n";
  const fs::path out = dir.path / "out.txt";
  if (!GetParam().make(out, victim)) GTEST_SKIP() << "cannot make " << GetParam().what << " here";
  const mode_t kind = kind_at(out);
  const std::set<std::string> before = names_in(dir.path);
  // Both modes that write a file are tried. The victim is no result file, yet the exact message
  // expected speaks only of the output, so that has to be refused before any complaint about the
  // input.
  for (const std::vector<std::string>& args :
       {with_output(out),
        std::vector<std::string>{"--merge", victim, "--output=" + out.string()}}) {
    const PlainRun run = run_without_terminal(args, 5s);
    EXPECT_EQ(run.status, ExitStatus::code_of(2)) << run.err;
    // For a pipe in the first round this reads "stickworth: --simulate: ", the path, then " is a
    // pipe, not a plain file: it is left as it is".
    EXPECT_EQ(run.err, "stickworth: " + args.front() + ": " + out.string() + " is " +
                           GetParam().said + ", not a plain file: it is left as it is\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(kind_at(out), kind);
    EXPECT_EQ(content(victim), "the runner's own\n");
    EXPECT_EQ(names_in(dir.path), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnfitOutput,
    ::testing::Values(
        Unfit{"Link", "a symbolic link",
              [](const fs::path& at, const fs::path& victim) {
                fs::create_symlink(victim, at);
                return true;
              }},
        Unfit{"DanglingLink", "a symbolic link",
              [](const fs::path& at, const fs::path& victim) {
                // The target doesn't exist, so a check that follows links would find nothing here.
                // Writing through the link would create victim-not-yet, which the comparison of
                // names would show.
                fs::create_symlink(victim.string() + "-not-yet", at);
                return true;
              }},
        Unfit{"Pipe", "a pipe",
              [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0600) == 0; }},
        Unfit{"Directory", "a directory",
              [](const fs::path& at, const fs::path&) { return fs::create_directory(at); }},
        Unfit{"Socket", "a socket",
              [](const fs::path& at, const fs::path&) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // The address starts zeroed and the last byte is never copied to, so the path
                // stays terminated.
                std::strncpy(address.sun_path, at.c_str(), sizeof address.sun_path - 1);
                const bool bound =
                    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                ::close(fd);
                // Binding creates the name in the directory, and it stays there after the
                // descriptor is closed.
                return bound;
              }},
        // As /dev/null or /dev/full would be; only root can make one.
        Unfit{"Device", "a device",
              [](const fs::path& at, const fs::path&) {
                return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
              }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OutputFile, ReplacesAPlainFileKeepingItsModeAndDashIsStandardOutput) {
  TemporaryDirectory dir;
  const PlainRun printed = run_without_terminal(kRun);
  ASSERT_EQ(printed.status, ExitStatus::code_of(0)) << printed.err;
  // Under the common umask of 022 a newly created file would get 0644, which is none of these, so
  // a mode that was not carried over shows up.
  for (const mode_t mode : {0600, 0640, 0664}) {
    const fs::path out = dir.path / "out.txt";
    std::ofstream(out) << "last week's figures\n";
    ::chmod(out.c_str(), mode);
    const PlainRun run = run_without_terminal(with_output(out));
    ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
    struct stat status {};
    ASSERT_EQ(::stat(out.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(content(out), printed.out);
    EXPECT_EQ(names_in(dir.path), std::set<std::string>{"out.txt"});
  }
  const PlainRun dash = run_without_terminal(with_output("-"));
  EXPECT_EQ(dash.status, ExitStatus::code_of(0)) << dash.err;
  EXPECT_EQ(dash.out, printed.out);
  EXPECT_FALSE(fs::exists("-"));
}

// A pipe would hold --merge for ever, /dev/zero would fill the memory, and
// so would a file far larger than any shard.
TEST(MergeInput, ThatIsNotAPlainFileOrFarTooLargeIsRefusedAtOnce) {
  TemporaryDirectory dir;
  const fs::path pipe = dir.path / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = dir.path / "huge.json";
  std::ofstream(huge) << "{";
  // Growing the file fills it with zero bytes: 5 << 20 is 5242880, above the limit of 4 MB even
  // when that is counted as 4194304.
  fs::resize_file(huge, 5 << 20);
  const std::pair<std::string, std::string> cases[] = {
      {pipe, ": not a plain file"},
      {"/dev/zero", ": not a plain file"},
      {huge, ": larger than 4 MB, which no file of the program's comes near"}};
  for (const auto& [file, said] : cases) {
    const PlainRun run = run_without_terminal({"--merge", file}, 5s);
    EXPECT_EQ(run.status, ExitStatus::code_of(2)) << file;
    EXPECT_EQ(run.err, "stickworth: --merge: " + file + said + "\n");
    EXPECT_EQ(run.out, "");
    // The peak is in kilobytes, so the bound is 64 MB; a run that kept reading /dev/zero into
    // memory would pass it.
    EXPECT_LT(run.peak_kilobytes, 64 * 1024) << file;
  }
}

}  // namespace
}  // namespace stickworth::e2e

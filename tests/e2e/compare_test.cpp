// Strategies compared through the real program: the pictures of --plot as
// a real browser draws them, the terminal's charts, the trace and chosen
// dice, and the shards of a comparison merged into the run done at once.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/temporary_directory.h"

namespace stickworth::e2e {
namespace {

namespace fs = std::filesystem;

// The tests below lean on these values: A and B follow the order given here, the legend and axis
// texts repeat the strategies, the 120 rolls and the $250, and the refusals quote the 900 visits
// and A's $12 bet.
const std::vector<std::string> kCompared = {"--simulate",   "place 6 12; place 8 12",
                                            "--simulate",   "iron-cross.lua",
                                            "--visits=900", "--seed=21",
                                            "--rolls=120",  "--bankroll=100,250,600"};

// The additions go last, which the refusal cases need: --rolls=600 follows --rolls=120, and the
// message expected there speaks of 600. args is a copy, so kCompared stays as it is.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The exit status of a shell command, its output left in the log file.
int shell(const std::string& command, const fs::path& log) {
  // Gives the wait status from std::system, which is 0 only when the command ran and exited with
  // 0.
  return std::system((command + " >" + log.string() + " 2>&1").c_str());
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // The share of its pixels within 60 of colour in every channel.
  double share_near(unsigned red, unsigned green, unsigned blue) const {
    long near = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      // The smaller value is taken from the larger because unsigned subtraction would wrap below
      // zero. For 0x1f, which is 31, the channel values 0 to 90 count as close.
      auto close = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) < 60; };
      near += close(rgba[i], red) && close(rgba[i + 1], green) && close(rgba[i + 2], blue);
    }
    // Four bytes make a pixel, and alpha is not compared. An empty picture would divide zero by
    // zero, so check its size first.
    return static_cast<double>(near) / (static_cast<double>(rgba.size()) / 4);
  }
};

// Any failure gives a picture of width 0 without pixels, which the caller's check on the width
// catches.
Picture read_png(const fs::path& file) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return picture;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE reckons with the chosen format, so the format has to be set before the buffer
  // is sized.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    picture.rgba.clear();
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

class Plot : public ::testing::Test {
 protected:
  // Runs anew for each test, with its own directory. A fatal failure here keeps GoogleTest from
  // running the test body, so the tests can count on the SVG's run having succeeded.
  void SetUp() override {
    const PlainRun run = run_without_terminal(with(kCompared, {"--plot=" + svg.string()}));
    ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
    ASSERT_NE(run.out.find("Compared visit by visit"), std::string::npos) << run.out;
  }
  TemporaryDirectory dir;
  // Initialised from dir, so it must stay declared after it.
  fs::path svg = dir.path / "bankrolls.svg";
};

TEST_F(Plot, IsXmlWithEveryStrategyInItsLegendAndEveryChart) {
  ASSERT_EQ(shell("xmllint --noout " + svg.string(), dir.path / "xmllint.txt"), 0)
      << content(dir.path / "xmllint.txt");
  // The angle brackets in \">rolls<\" and \">$250<\" ask for an element's entire text; a bare
  // \"rolls\" would already be met by the title that ends in \"120 rolls\".
  const std::string text = content(svg);
  for (const char* words :
       {"A: place 6 12; place 8 12", "B: iron-cross.lua", "The bankroll through a visit",
        "Final bankrolls", "Risk of ruin within 120 rolls", ">rolls<", ">$250<",
        "starting bankroll (dollars)"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
  for (const char* series : {"data-strategy=\"A\"", "data-strategy=\"B\""}) {
    std::size_t count = 0;
    // Searching on from at + 1 finds each occurrence once. There are three charts, so a strategy
    // missing from one, or drawn twice in it, changes the count.
    for (std::size_t at = text.find(series); at != std::string::npos;
         at = text.find(series, at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, 3u) << series << ": one series in each chart";
  }
}

TEST_F(Plot, IsDrawnByARealBrowser) {
  const fs::path png = dir.path / "shot.png";
  std::string command =
      "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --user-data-dir=" +
      (dir.path / "profile").string() + " --window-size=900,1100 --screenshot=" + png.string();
  // The browser's sandbox refuses to start as root.
  if (::geteuid() == 0) command += " --no-sandbox";
  command += " file://" + svg.string();
  // timeout ends a browser that hangs and gives a status other than 0, so the test fails instead
  // of waiting for ever.
  ASSERT_EQ(shell("timeout 120 " + command, dir.path / "chromium.txt"), 0)
      << content(dir.path / "chromium.txt");
  const Picture picture = read_png(png);
  ASSERT_EQ(picture.width, 900);
  // White here means every channel at 196 or more. At the 900 by 1100 asked for, more than 29,700
  // pixels must be something else.
  EXPECT_LT(picture.share_near(255, 255, 255), 0.97) << "more than a blank page";
  // Each strategy's own colour is drawn: A's blue, B's orange.
  EXPECT_GT(picture.share_near(0x1f, 0x4e, 0x99), 0.001);
  // A thousandth of that window is 990 pixels, enough for a drawn line but not for a few stray
  // dots.
  EXPECT_GT(picture.share_near(0xd9, 0x73, 0x0d), 0.001);
}

// On a terminal, the bars are blocks in a UTF-8 locale and '#' in ASCII;
// the median path follows in the same characters.
TEST(TerminalCharts, AreBlocksInUtf8AndAsciiOtherwise) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    PtyScreen run({.args = with(kCompared, {"--checkpoint=10"}),
                   .faketime = "",
                   .env = {{"LC_ALL", locale}}});
    // Waiting for the exit comes first, so that the output examined is that of a finished run.
    EXPECT_EQ(run.wait_exit(), ExitStatus::code_of(0));
    const std::string& out = run.output();
    const bool utf8 = std::string(locale) == "C.UTF-8";
    EXPECT_NE(out.find("The median bankroll through the visit"), std::string::npos) << out;
    // Comparing with utf8 tests both ways at once: blocks must appear in the UTF-8 locale and must
    // be absent in the other. The next check does the reverse for '#'.
    EXPECT_EQ(out.find("\u2588") != std::string::npos, utf8) << locale;
    EXPECT_EQ(out.find(" ###") != std::string::npos, !utf8) << locale;
    if (!utf8) {
      // char may be signed, so without the cast bytes from 0x80 up could be negative and escape
      // the count.
      EXPECT_EQ(std::count_if(out.begin(), out.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                0)
          << "ASCII alone";
    }
  }
  const PlainRun piped = run_without_terminal(with(kCompared, {"--checkpoint=10"}));
  EXPECT_EQ(piped.out.find("The median bankroll"), std::string::npos) << "no chart to a pipe";
  EXPECT_EQ(piped.out.find("\u2588"), std::string::npos);
}

TEST(Trace, TellsTheChosenDiceRollByRollWithWhatTheScriptPrinted) {
  TemporaryDirectory dir;
  const fs::path dice = dir.path / "dice.txt";
  // The unnamed stream is closed at the end of the statement, so the dice are on disk before the
  // program starts. The script below is written the same way.
  std::ofstream(dice) << "# a seven, then six made the hard way\n3 4\n2 4\n1 1\n3 3\n";
  const fs::path script = dir.path / "talk.lua";
  std::ofstream(script) << "function play(t)\n  print('rolls', t.rolls)\n"
                           "  if t.comeout then t:bet('pass', 10) end\nend\n";
  const PlainRun run =
      run_without_terminal({"--simulate", script.string(), "--dice=" + dice.string(), "--trace",
                            "--seed=2", "--bankroll=100"});
  ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  // The sums follow the four rolls: $100 less the $10 bet plus $20 back is $110; the next bet
  // leaves $100 in hand with $10 on the table while 6 is the point; 3+3 brings $20 back for $120,
  // a net of $20. The script bets only on a come-out, so rolls 3 and 4 show no new bet. The visit
  // ends because the file holds no fifth roll.
  const std::string expected =
      "Visit 1, seed 2: " + script.string() +
      ", from $100\n"
      "  | rolls\t0\n"
      "  roll 1: 3+4=7; bet pass $10; pass $10 won $10; in hand $110, on the table $0\n"
      "  | rolls\t1\n"
      "  roll 2: 2+4=6; bet pass $10; point 6 on; in hand $100, on the table $10\n"
      "  | rolls\t2\n"
      "  roll 3: 1+1=2; in hand $100, on the table $10\n"
      "  | rolls\t3\n"
      "  roll 4: 3+3=6; pass $10 won $10, point 6 made; in hand $120, on the table $0\n"
      "  ended out of rolls after 4 rolls with $120, bets on the table at their face (net $20)\n"
      "\n";
  EXPECT_EQ(run.out, expected);
  // The same script and dice without --trace: what the script prints must reach neither the
  // figures nor the error output.
  const PlainRun figures = run_without_terminal(
      {"--simulate", script.string(), "--dice=" + dice.string(), "--visits=5", "--seed=2"});
  EXPECT_EQ(figures.status, ExitStatus::code_of(0)) << figures.err;
  EXPECT_EQ(figures.out.find("rolls\t"), std::string::npos) << "print goes to the trace alone";
  EXPECT_EQ(figures.err, "");
}

TEST(Refusals, OfAComparisonAreToldInOneLine) {
  TemporaryDirectory dir;
  const fs::path dice = dir.path / "dice.txt";
  // Three dice in all, so the last one has no partner.
  std::ofstream(dice) << "3 4\n6\n";
  // Each case breaks one limit: 600 rolls with a checkpoint at every one make 600, above 500; 121
  // is one past the visit's 120 rolls; 900 visits make 128 trips of 7 with 4 left over; $11 is a
  // dollar short of A's $12.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--rolls=600", "--checkpoint=1"},
       "--simulate: a checkpoint every 1 rolls makes more than 500 checkpoints in a visit of 600 "
       "rolls"},
      {{"--checkpoint=121"},
       "--simulate: a checkpoint every 121 rolls is beyond a visit's 120 rolls"},
      {{"--trip=7"}, "--simulate: the visits (900) are not whole trips of 7"},
      {{"--dice=" + dice.string()},
       "--dice: " + dice.string() + ": it lists an odd number of dice: every roll is a pair"},
      {{"--bankroll=100,11"},
       "--simulate: a bankroll of $11 is below strategy A's smallest bet, $12: no visit could bet"},
  };
  for (const auto& [more, line] : cases) {
    const PlainRun run = run_without_terminal(with(kCompared, more));
    EXPECT_EQ(run.status, ExitStatus::code_of(2)) << line;
    // The whole error output is compared, so a second line or a usage text after the message would
    // fail.
    EXPECT_EQ(run.err, "stickworth: " + line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(MergedShards, OfAComparisonAreItsRunInOneCommand) {
  TemporaryDirectory dir;
  // 900 visits are 300 whole trips of 3, and four shards would take 75 trips each.
  const std::vector<std::string> run = with(kCompared, {"--checkpoint=30", "--trip=3"});
  std::vector<std::string> files;
  for (const char* k : {"1", "2", "3", "4"}) {
    files.push_back((dir.path / (std::string(k) + ".json")).string());
    const PlainRun shard = run_without_terminal(
        with(run, {"--shard=" + std::string(k) + "/4", "--output=" + files.back()}));
    ASSERT_EQ(shard.status, ExitStatus::code_of(0)) << shard.err;
  }
  for (const char* format : {"--format=table", "--format=csv", "--format=json"}) {
    // Two threads here, while the shards leave the number unset: the figures must not depend on
    // how the work was divided.
    const PlainRun single = run_without_terminal(with(run, {format, "--threads=2"}));
    // The shards are handed over as 3, 1, 4, 2, so the merge cannot rely on their order.
    const PlainRun merged =
        run_without_terminal({"--merge", files[2], files[0], files[3], files[1], format});
    EXPECT_EQ(merged.status, ExitStatus::code_of(0)) << merged.err;
    EXPECT_EQ(merged.out, single.out) << format;
  }
  // A fourth shard that differs from the missing one only in leaving out strategy B. All other
  // settings agree, so the refusal has to come from the number of strategies.
  const PlainRun other =
      run_without_terminal({"--simulate", "place 6 12; place 8 12", "--visits=900", "--seed=21",
                            "--rolls=120", "--bankroll=100,250,600", "--checkpoint=30", "--trip=3",
                            "--shard=4/4", "--output=" + (dir.path / "other.json").string()});
  ASSERT_EQ(other.status, ExitStatus::code_of(0)) << other.err;
  const PlainRun refused = run_without_terminal(
      {"--merge", files[0], files[1], files[2], (dir.path / "other.json").string()});
  EXPECT_EQ(refused.status, ExitStatus::code_of(2));
  EXPECT_NE(refused.err.find("the number of strategies is 2 in"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace stickworth::e2e

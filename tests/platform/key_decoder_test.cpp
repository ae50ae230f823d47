/*
 * Checks how bytes from a terminal, arriving in separate reads at given times, become the game's
 * keys and clicks, and how PC characters are turned into Unicode and ASCII. A table of byte
 * sequences goes through decode(), once whole and then split at each byte with several pauses. The
 * tests after it drive a KeyDecoder directly, because they look at its deadlines, its limited
 * queue and its arrival times. Time is passed in with each call, so nothing sleeps and the waits
 * can be tested to the millisecond. The last two tests cover the character tables alone.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "support/scripted_platform.h"

namespace stickworth {

// Kept out of the unnamed namespace below, because argument-dependent lookup for Click would not
// search there.
void PrintTo(const Click& click, std::ostream* out) {
  *out << "click at row " << click.row << ", column " << click.col;
}

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Keys without a character are known by their PC scan codes. In the table below 59 to 68 are F1 to
// F10, and 72, 80, 77 and 75 are Up, Down, Right and Left.
Input ext(int scan_code) { return Key::extended(scan_code); }
Input key(const char* character) { return Key(character[0]); }  // one character

using Inputs = std::vector<Input>;

// Everything the decoder gives for these reads, the second arriving `delay`
// after the first, once every wait is over.
Inputs decode(std::string_view first, std::string_view second = "", Millis delay = 0ms) {
  KeyDecoder decoder;
  // Not zero, so that the first loop below still asks at a positive time, 999 ms, when there is no
  // delay.
  const Millis start{1000};
  decoder.feed(first, start);
  Inputs inputs;
  // What is complete before the second read arrives comes out then.
  while (auto input = decoder.next(start + delay - 1ms)) inputs.push_back(*input);
  decoder.feed(second, start + delay);
  // The time asked for is a full sequence wait after the second read, so even something begun by
  // its last byte has run out by now.
  while (auto input = decoder.next(start + delay + KeyDecoder::kSequenceWait)) {
    inputs.push_back(*input);
  }
  // Makes every use of decode() also prove that no byte or key is left behind.
  EXPECT_TRUE(decoder.empty());
  return inputs;
}

struct SequenceCase {
  const char* terminal;
  // A std::string, so that a case can hold a zero byte. A plain literal would end there, which is
  // why the case with \x00 in it carries the s suffix.
  std::string bytes;
  Inputs inputs;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.terminal; }

class TerminalSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequences, DecodeToTheGamesKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().inputs);
}

// However the bytes are split into two reads, and whatever the pause
// between them: within the lone-Esc time nothing changes; beyond it only
// an Esc that ends the first read can become a key of its own.
TEST_P(TerminalSequences, DecodeTheSameSplitAnywhere) {
  const std::string& bytes = GetParam().bytes;
  // Starts at 1 and stops before the size, so neither read is empty.
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    const std::string_view first = std::string_view(bytes).substr(0, at);
    const std::string_view second = std::string_view(bytes).substr(at);
    // No pause, the last moment within the Esc wait and the first beyond it. The longest must stay
    // below kSequenceWait, or half a sequence would be dropped before its rest came.
    for (const Millis delay : {0ms, KeyDecoder::kEscapeWait - 1ms, KeyDecoder::kEscapeWait + 1ms}) {
      // Here the Esc rightly becomes a key. F1 sent as Esc O P and split after its first byte
      // would give Esc, then O and P as letters.
      if (delay >= KeyDecoder::kEscapeWait && first.back() == '\x1b') continue;
      EXPECT_EQ(decode(first, second, delay), GetParam().inputs)
          << "split after byte " << at << ", " << delay.count() << " ms apart";
    }
  }
}

// What the terminals really send (xterm with and without application cursor
// mode, rxvt, the Linux console), one case per family of keys; and what they
// send that is no key.
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, TerminalSequences,
    ::testing::Values(
        SequenceCase{"ordinary keys",
                     "y N5$ ",
                     {key("y"), key(" "), key("N"), key("5"), key("$"), key(" ")}},
        SequenceCase{"Enter as CR and as LF", "\r\n", {key("\r"), key("\r")}},
        SequenceCase{"Backspace as DEL and as BS", "\x7f\b", {key("\b"), key("\b")}},
        SequenceCase{
            "xterm F1-F4 (SS3)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
        SequenceCase{"xterm F5-F10",
                     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
        SequenceCase{"xterm arrows, normal cursor mode",
                     "\x1b[A\x1b[B\x1b[C\x1b[D",
                     {ext(72), ext(80), ext(77), ext(75)}},
        SequenceCase{"xterm arrows, application cursor mode",
                     "\x1bOA\x1bOB\x1bOC\x1bOD",
                     {ext(72), ext(80), ext(77), ext(75)}},
        SequenceCase{"xterm keys with Shift or Ctrl held",
                     "\x1b[1;5D\x1b[1;2P\x1b[15;5~\x1bO5P",
                     {ext(75), ext(59), ext(63), ext(59)}},
        SequenceCase{"xterm Home End (both modes), Insert Delete PgUp PgDn",
                     "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                     {ext(71), ext(79), ext(71), ext(79), ext(82), ext(83), ext(73), ext(81)}},
        SequenceCase{"Linux console F1-F5",
                     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
        SequenceCase{"Linux console F6-F10, Home, End",
                     "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[1~\x1b[4~",
                     {ext(64), ext(65), ext(66), ext(67), ext(68), ext(71), ext(79)}},
        SequenceCase{
            "rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
        SequenceCase{"rxvt keys with Shift, Ctrl and both, then a digit",
                     "\x1b[7^\x1b[6@\x1b[3$1",
                     {ext(71), ext(81), ext(83), key("1")}},
        SequenceCase{
            "keypad in application mode", "\x1bOM\x1bOq\x1bOk", {key("\r"), key("1"), key("+")}},
        SequenceCase{"Alt with a letter, with Esc and with an arrow",
                     "a\x1by\x1bY\x1b\x1b\x1b\x1b[Ab",
                     {key("a"), key("b")}},
        SequenceCase{"OSC colour replies, ended by BEL and by ST",
                     "a\x1b]11;rgb:ffff/ffff/ffff\a\x1b]10;rgb:0000/0000/0000\x1b\\b",
                     {key("a"), key("b")}},
        SequenceCase{"DCS and APC replies", "\x1bP1$r0;1m\x1b\\x\x1b_Gi=1;OK\x1b\\", {key("x")}},
        SequenceCase{
            "a string cut short by a new sequence", "\x1b]11;rgb:ff\x1b[Ac", {ext(72), key("c")}},
        SequenceCase{"cursor position and device attribute replies",
                     "\x1b[5;10R\x1b[1;1R\x1b[?1;2c\x1b[>41;354;0cz",
                     {key("z")}},
        SequenceCase{
            "a CSI of a thousand bytes", "\x1b[" + std::string(1000, '1') + "Aq", {key("q")}},
        SequenceCase{"focus reports and keys the PC never had",
                     "a\x1b[I\x1b[O\x1b[99~\x1b[[Z\x1b[1;5Xc",
                     {key("a"), key("c")}},
        SequenceCase{"bracketed paste: the markers go, the text stays",
                     "\x1b[200~ab\x1b[201~",
                     {key("a"), key("b")}},
        SequenceCase{"SGR mouse: a left press is a click, all else is dropped",
                     "\x1b[<0;12;22M\x1b[<0;12;22m\x1b[<32;13;22M\x1b[<64;5;5M\x1b[<65;5;5M"
                     "\x1b[<2;5;5M\x1b[<35;40;10M\x1b[<4;200;100M",
                     {Click{22, 12}, Click{100, 200}}},
        SequenceCase{"old mouse reports: three bytes each, a left press is a click",
                     "\x1b[M +6\x1b[M#+6\x1b[M`!!\x1b[Ma!!\x1b[M@!!x",
                     {Click{22, 11}, key("x")}},
        SequenceCase{"UTF-8 letters of the PC set become their PC codes",
                     "\xc2\xa3\xc3\xa9\xc3\x91",
                     {key("\x9c"), key("\x82"), key("\xa5")}},
        SequenceCase{"characters the PC set lacks, and broken UTF-8, are dropped",
                     "\xe2\x82\xac"
                     "a\xc3"
                     "b\xff"
                     "c\x00"
                     "d\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80\x80"
                     "e"s,
                     {key("a"), key("b"), key("c"), key("d"), key("e")}}),
    [](const auto& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ from each other. "rxvt F1-F4" becomes rxvt_F1_F4, so two descriptions that differ
      // only in punctuation would clash.
      for (char c : std::string(info.param.terminal)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(KeyDecoder, LoneEscIsGivenOnlyOnceTheWaitHasPassed) {
  KeyDecoder decoder;
  decoder.feed("\x1b", Millis{500});
  // At this moment the Esc may still be the start of a sequence, so nothing can be given yet.
  EXPECT_EQ(decoder.next(Millis{500}), std::nullopt);
  // The deadline tells the caller when to ask again even if no more bytes come.
  EXPECT_EQ(decoder.deadline(), Millis{500} + KeyDecoder::kEscapeWait);
  EXPECT_EQ(decoder.next(Millis{500} + KeyDecoder::kEscapeWait - 1ms), std::nullopt);
  // The wait includes its end: one millisecond earlier gives nothing, the deadline itself gives
  // the key.
  EXPECT_EQ(decoder.next(Millis{500} + KeyDecoder::kEscapeWait), key("\x1b"));
  EXPECT_EQ(decoder.deadline(), std::nullopt);

  // A key typed after the wait is a key of its own, not Alt with it.
  EXPECT_EQ(decode("\x1b", "y", KeyDecoder::kEscapeWait), (Inputs{key("\x1b"), key("y")}));
  // One millisecond sooner the y joins the Esc as Alt with a letter, which the game does not have,
  // so both vanish.
  EXPECT_EQ(decode("\x1b", "y", KeyDecoder::kEscapeWait - 1ms), Inputs{});
}

TEST(KeyDecoder, UnfinishedSequencesAreDroppedAfterTheirWait) {
  // One of each kind that can break off: a CSI bare and with parameters, an SS3, an OSC string, an
  // old mouse report with one of its three bytes, and the first byte of a two-byte UTF-8 letter.
  for (const std::string_view unfinished :
       {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b]11;rgb:", "\x1b[M!", "\xc3"}) {
    KeyDecoder decoder;
    decoder.feed(unfinished, Millis{0});
    EXPECT_EQ(decoder.next(KeyDecoder::kSequenceWait - 1ms), std::nullopt) << unfinished;
    EXPECT_EQ(decoder.deadline(), KeyDecoder::kSequenceWait) << unfinished;
    // Unlike a lone Esc, the remains give no key. This call must come before the check of empty(),
    // which is told no time and so cannot know by itself that the wait is over.
    EXPECT_EQ(decoder.next(KeyDecoder::kSequenceWait), std::nullopt) << unfinished;
    EXPECT_TRUE(decoder.empty()) << unfinished;
    // What comes after the wait is decoded afresh.
    EXPECT_EQ(decode(unfinished, "x", KeyDecoder::kSequenceWait), Inputs{key("x")}) << unfinished;
  }
}

TEST(KeyDecoder, AtMostFifteenKeysWaitAndTheRestAreLost) {
  KeyDecoder decoder;
  // Twenty x and an Up make 21 keys for fifteen places. The later ones are lost and do not push
  // out the earlier, so five x and the Up are gone.
  decoder.feed(std::string(20, 'x') + "\x1b[A", Millis{0});
  for (int i = 0; i < 14; ++i) EXPECT_EQ(decoder.next(Millis{0}), key("x"));
  // One x still waits; of what comes now, fourteen keys find a place.
  decoder.feed("a" + std::string(20, 'b'), Millis{1});
  EXPECT_EQ(decoder.next(Millis{1}), key("x"));
  EXPECT_EQ(decoder.next(Millis{1}), key("a"));
  // The x left over, the a and these thirteen b make up the fifteen places; the other seven b are
  // lost. Reading a key therefore frees its place for the next read.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(decoder.next(Millis{1}), key("b"));
  EXPECT_EQ(decoder.next(Millis{1}), std::nullopt);
}

TEST(KeyDecoder, KeysComeOutInTheOrderTypedAndClearDropsThem) {
  KeyDecoder decoder;
  decoder.feed("1\x1bOP2", Millis{0});
  // Leaves two different things for clear() to drop: a finished Down, and a sequence that has only
  // begun.
  decoder.feed("\x1b[B\x1b[", Millis{3});
  EXPECT_EQ(decoder.next(Millis{3}), key("1"));
  EXPECT_EQ(decoder.next(Millis{3}), ext(59));
  EXPECT_EQ(decoder.next(Millis{3}), key("2"));
  decoder.clear();
  EXPECT_EQ(decoder.next(Millis{3}), std::nullopt);
  // A remaining deadline would mean that the begun sequence had outlived clear().
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_TRUE(decoder.empty());
}

// Each key keeps the moment its last byte came, however late it is read:
// the menu tells keys typed ahead of it by this.
TEST(KeyDecoder, EachKeyArrivedWithItsLastByte) {
  KeyDecoder decoder;
  decoder.feed("6", Millis{10});
  decoder.feed("\x1b[", Millis{20});
  // One read that both ends the Up begun at 20 ms and brings a new Esc, so two inputs share the
  // arrival time of 30 ms.
  decoder.feed("A\x1b", Millis{30});
  // The earliest moment at which the Esc is given. All three keys are read at this one time, so
  // their arrival times cannot come from the time of asking.
  const Millis late = Millis{30} + KeyDecoder::kEscapeWait;
  EXPECT_EQ(decoder.next(late), key("6"));
  // arrived() speaks of the key that next() gave last, so it has to be asked before the following
  // next().
  EXPECT_EQ(decoder.arrived(), Millis{10});
  EXPECT_EQ(decoder.next(late), ext(72));  // Up, split across two reads
  EXPECT_EQ(decoder.arrived(), Millis{30});
  EXPECT_EQ(decoder.next(late), key("\x1b"));  // an Esc alone, known only once its wait passed
  EXPECT_EQ(decoder.arrived(), Millis{30});
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  KeyDecoder decoder(false);
  // In Latin-1 these are é, £ and a control code. The first two get their PC codes, 0x82 and 0x9c,
  // and the third gives no key.
  decoder.feed("\xe9\xa3\x80", Millis{0});
  EXPECT_EQ(decoder.next(Millis{0}), key("\x82"));
  EXPECT_EQ(decoder.next(Millis{0}), key("\x9c"));
  EXPECT_EQ(decoder.next(Millis{0}), std::nullopt);
}

TEST(CodePage437, GameCharactersMapToTheirGlyphsBothWays) {
  // The PC has glyphs where ASCII has control codes, such as 4 for the diamond and 127 for the
  // house, while 0 shows as a blank.
  const std::pair<int, char32_t> glyphs[] = {{179, U'│'}, {180, U'┤'}, {193, U'┴'}, {194, U'┬'},
                                             {195, U'├'}, {196, U'─'}, {197, U'┼'}, {205, U'═'},
                                             {207, U'╧'}, {216, U'╪'}, {236, U'∞'}, {4, U'♦'},
                                             {0, U' '},   {'A', U'A'}, {127, U'⌂'}, {156, U'£'}};
  for (auto [pc, unicode] : glyphs) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(pc)), unicode) << pc;
  }
  // Every character of 128-254 is distinct and comes back from its glyph.
  for (int pc = 128; pc < 255; ++pc) {
    // If two codes shared a glyph, one of them would come back as the other, so the round trip
    // also proves that they are distinct.
    EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(static_cast<std::uint8_t>(pc))), pc) << pc;
  }
}

TEST(CodePage437, AsciiStandInsKeepTheLayoutReadable) {
  // Each glyph is replaced by exactly one character, so columns stay where they were. Corners and
  // crossings turn into a plus, and an accented letter such as 130 loses its accent.
  const std::pair<int, char> stand_ins[] = {{179, '|'}, {196, '-'}, {205, '='}, {216, '+'},
                                            {207, '+'}, {197, '+'}, {236, 'o'}, {4, '*'},
                                            {130, 'e'}, {'x', 'x'}, {219, '#'}};
  for (auto [pc, ascii] : stand_ins) {
    EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(pc)), ascii) << pc;
  }
  // Takes in the codes below 32 and 127 as well: each must give a printable character, since a
  // control code sent to the terminal could move the cursor or start a sequence.
  for (int pc = 0; pc < 256; ++pc) {
    const char c = cp437_to_ascii(static_cast<std::uint8_t>(pc));
    EXPECT_TRUE(c >= 32 && c < 127) << pc;
  }
}

}  // namespace
}  // namespace stickworth

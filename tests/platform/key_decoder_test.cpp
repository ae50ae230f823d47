#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/code_page_437.h"

namespace stickworth {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

std::string ext(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// Everything the decoder gives for these bytes once the Esc wait is over.
std::vector<std::string> decode_all(KeyDecoder& decoder, std::string_view bytes) {
  decoder.feed(bytes, Millis{1000});
  std::vector<std::string> keys;
  while (auto key = decoder.next_key(Millis{1000} + KeyDecoder::kEscapeWait)) keys.push_back(*key);
  return keys;
}

struct SequenceCase {
  const char* terminal;
  std::string bytes;
  std::vector<std::string> keys;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.terminal; }

class TerminalSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequences, DecodeToTheGamesKeys) {
  KeyDecoder decoder;
  EXPECT_EQ(decode_all(decoder, GetParam().bytes), GetParam().keys);
  EXPECT_TRUE(decoder.empty());
}

// What the terminals really send (xterm with and without application cursor
// mode, rxvt, the Linux console), one case per family of keys.
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, TerminalSequences,
    ::testing::Values(
        SequenceCase{"ordinary keys", "y N5$ ", {"y", " ", "N", "5", "$", " "}},
        SequenceCase{"Enter as CR and as LF", "\r\n", {"\r", "\r"}},
        SequenceCase{"Backspace as DEL and as BS", "\x7f\b", {"\b", "\b"}},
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
                     "\x1b[1;5D\x1b[1;2P\x1b[15;5~",
                     {ext(75), ext(59), ext(63)}},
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
        SequenceCase{"keypad in application mode", "\x1bOM\x1bOq\x1bOk", {"\r", "1", "+"}},
        SequenceCase{"focus reports, paste brackets and unknown keys are dropped",
                     "a\x1b[I\x1b[O\x1b[200~b\x1b[201~\x1b[?1;2c\x1b[99~\x1b[[Zc",
                     {"a", "b", "c"}},
        SequenceCase{
            "a key typed right after Esc", "\x1by\x1b\x1b[A", {"\x1b", "y", "\x1b", ext(72)}},
        SequenceCase{"UTF-8 letters of the PC set become their PC codes",
                     "\xc2\xa3\xc3\xa9\xc3\x91",
                     {std::string(1, '\x9c'), std::string(1, '\x82'), std::string(1, '\xa5')}},
        SequenceCase{"characters the PC set lacks, and broken UTF-8, are dropped",
                     "\xe2\x82\xac"
                     "a\xc3"
                     "b\xff"
                     "c\x00"s,
                     {"a", "b", "c"}}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.terminal)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(KeyDecoder, LoneEscIsGivenOnlyOnceTheWaitHasPassed) {
  KeyDecoder decoder;
  decoder.feed("\x1b", Millis{500});
  EXPECT_EQ(decoder.next_key(Millis{500}), std::nullopt);
  EXPECT_EQ(decoder.deadline(), Millis{500} + KeyDecoder::kEscapeWait);
  EXPECT_EQ(decoder.next_key(Millis{500} + KeyDecoder::kEscapeWait - 1ms), std::nullopt);
  EXPECT_EQ(decoder.next_key(Millis{500} + KeyDecoder::kEscapeWait), "\x1b");
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_LE(KeyDecoder::kEscapeWait, 50ms);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder;
  decoder.feed("\x1b", Millis{0});
  EXPECT_EQ(decoder.next_key(Millis{5}), std::nullopt);
  decoder.feed("[1", Millis{10});
  EXPECT_EQ(decoder.next_key(Millis{10}), std::nullopt);
  decoder.feed("7~x", Millis{20});
  EXPECT_EQ(decoder.next_key(Millis{20}), ext(64));
  EXPECT_EQ(decoder.next_key(Millis{20}), "x");
}

TEST(KeyDecoder, UnfinishedSequenceGivesEscThenItsBytesAsKeys) {
  KeyDecoder decoder;
  decoder.feed("\x1b[", Millis{0});
  EXPECT_EQ(decoder.next_key(Millis{39}), std::nullopt);
  EXPECT_EQ(decoder.next_key(Millis{40}), "\x1b");
  EXPECT_EQ(decoder.next_key(Millis{40}), "[");
}

TEST(KeyDecoder, UnfinishedUtf8CharacterIsDroppedAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("\xc3", Millis{0});
  EXPECT_EQ(decoder.next_key(Millis{10}), std::nullopt);
  decoder.feed("\xa9", Millis{15});
  EXPECT_EQ(decoder.next_key(Millis{15}), std::string(1, '\x82'));  // é

  decoder.feed("\xc3", Millis{100});
  EXPECT_EQ(decoder.next_key(Millis{140}), std::nullopt);
  EXPECT_TRUE(decoder.empty());
}

TEST(KeyDecoder, KeysComeOutInTheOrderTypedAndClearDropsThem) {
  KeyDecoder decoder;
  decoder.feed("1\x1bOP2", Millis{0});
  decoder.feed("\x1b[B", Millis{3});
  EXPECT_EQ(decoder.next_key(Millis{3}), "1");
  EXPECT_EQ(decoder.next_key(Millis{3}), ext(59));
  EXPECT_EQ(decoder.next_key(Millis{3}), "2");
  decoder.clear();
  EXPECT_EQ(decoder.next_key(Millis{3}), std::nullopt);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  KeyDecoder decoder(false);
  EXPECT_EQ(decode_all(decoder, "\xe9\xa3\x80"), (std::vector<std::string>{"\x82", "\x9c"}));
}

TEST(CodePage437, GameCharactersMapToTheirGlyphsBothWays) {
  const std::pair<int, char32_t> glyphs[] = {{179, U'│'}, {180, U'┤'}, {193, U'┴'}, {194, U'┬'},
                                             {195, U'├'}, {196, U'─'}, {197, U'┼'}, {205, U'═'},
                                             {207, U'╧'}, {216, U'╪'}, {236, U'∞'}, {4, U'♦'},
                                             {0, U' '},   {'A', U'A'}, {127, U'⌂'}, {156, U'£'}};
  for (auto [pc, unicode] : glyphs) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(pc)), unicode) << pc;
  }
  // Every character of 128-254 is distinct and comes back from its glyph.
  for (int pc = 128; pc < 255; ++pc) {
    EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(static_cast<std::uint8_t>(pc))), pc) << pc;
  }
}

TEST(CodePage437, AsciiStandInsKeepTheLayoutReadable) {
  const std::pair<int, char> stand_ins[] = {{179, '|'}, {196, '-'}, {205, '='}, {216, '+'},
                                            {207, '+'}, {197, '+'}, {236, 'o'}, {4, '*'},
                                            {130, 'e'}, {'x', 'x'}, {219, '#'}};
  for (auto [pc, ascii] : stand_ins) {
    EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(pc)), ascii) << pc;
  }
  for (int pc = 0; pc < 256; ++pc) {
    const char c = cp437_to_ascii(static_cast<std::uint8_t>(pc));
    EXPECT_TRUE(c >= 32 && c < 127) << pc;
  }
}

}  // namespace
}  // namespace stickworth

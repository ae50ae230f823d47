/*
 * Builds the help text, the stored messages and their index records in memory, throwing
 * SourceError at the first rule a source breaks. The builders at the bottom hand each source to a
 * writer, which has parse_sections cut it into numbered sections, checks their size and appends
 * bytes to its output strings. Text and index grow together: a section's first and last byte
 * numbers come from the length of the text before and after it is appended. In build_help_files
 * the instructions must therefore go in before the topics, whose byte numbers count them.
 */
#include "help_file_writer.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "extras/help_file_format.h"

namespace stickworth::help_tool {
namespace {

namespace fmt = stickworth::help_format;

constexpr std::string_view kCrLf = "\r\n";

// The source line stays with the text because comments and section headers are dropped, so a
// position within a section no longer tells where the line stood.
struct Line {
  std::string text;
  int source_line = 0;
};

struct Section {
  int number = 0;
  int header_line = 0;
  std::vector<Line> lines;
};

[[noreturn]] void refuse(const SourceText& source, int line, const std::string& what) {
  std::string where = source.name;
  if (line > 0) where += ":" + std::to_string(line);
  throw SourceError(where + ": " + what);
}

// An empty line counts as blank too. Only spaces are blank, so a tab after a section number is
// refused.
bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Reads "=== <kind> N" or "=== <kind> N: anything" and returns N.
int section_number(const SourceText& source, int line, std::string_view text,
                   std::string_view kind) {
  // The caller has already matched the four characters "=== ". For "=== topic 3: Odds" this leaves
  // "topic 3: Odds", then "3: Odds" once the kind is removed; 3 is returned and the title is
  // dropped.
  std::string_view rest = text.substr(4);
  // The size test must come before rest[kind.size()] is read, since a line may end right after the
  // kind.
  if (rest.substr(0, kind.size()) != kind || rest.size() <= kind.size() ||
      rest[kind.size()] != ' ') {
    refuse(source, line, "expected a \"=== " + std::string(kind) + " N\" line");
  }
  rest.remove_prefix(kind.size() + 1);
  int number = 0;
  // from_chars skips no leading spaces, so a second blank before the number is refused, as is a
  // number too large for an int.
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc{} || end == rest.data()) {
    refuse(source, line, "the " + std::string(kind) + " line has no number");
  }
  std::string_view after(end, rest.data() + rest.size() - end);
  if (!after.empty() && after[0] != ':' && !is_blank(after)) {
    refuse(source, line, "only \": title\" may follow the " + std::string(kind) + " number");
  }
  return number;
}

// Splits a source into its numbered sections, checking that they run 1, 2,
// 3... and that every character is one the screen shows as it is.
std::vector<Section> parse_sections(const SourceText& source, std::string_view kind) {
  std::vector<Section> sections;
  std::string_view text = source.text;
  int line_number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // At the last line without a line feed everything is consumed, which ends the loop. A final
    // line feed adds no empty line of its own.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    // Sources with CR LF line ends are accepted. A carriage return elsewhere in a text line is
    // refused below as a control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // Comments are skipped after the line is counted, so reported line numbers match the editor's,
    // and before the character checks, so they may hold any bytes.
    if (!line.empty() && line[0] == '#') continue;
    if (line.substr(0, 4) == "=== ") {
      int number = section_number(source, line_number, line, kind);
      // The next number is one more than the sections so far, so a gap, a repeat or a start other
      // than 1 is refused: after topics 1 and 2 only 3 is accepted.
      int expected = static_cast<int>(sections.size()) + 1;
      if (number != expected) {
        refuse(source, line_number,
               std::string(kind) + " " + std::to_string(number) + " where " + std::string(kind) +
                   " " + std::to_string(expected) + " should come");
      }
      sections.push_back(Section{number, line_number, {}});
      continue;
    }
    // Unsigned, so that bytes from 128 up compare as large codes and are not taken for negative
    // ones.
    for (unsigned char c : line) {
      if (c < 32 || c == 127) {
        refuse(source, line_number,
               "control character (code " + std::to_string(c) + "); write blanks instead");
      }
      // The screen would show such a byte as a character of its own code
      // page, never as the character the source's editor meant.
      if (c > 126) {
        refuse(source, line_number,
               "byte " + std::to_string(c) +
                   " is not plain ASCII; only codes 32 to 126 are shown "
                   "as written");
      }
    }
    if (sections.empty()) {
      if (is_blank(line)) continue;
      refuse(source, line_number, "text before the first \"=== " + std::string(kind) + " 1\" line");
    }
    sections.back().lines.push_back(Line{std::string(line), line_number});
  }
  // Trimming waits until all lines are in, because a blank line inside a section is kept.
  // Afterwards a section of blank lines alone is empty, which the topic and message writers
  // refuse.
  for (Section& section : sections) {
    while (!section.lines.empty() && is_blank(section.lines.back().text)) {
      section.lines.pop_back();
    }
  }
  return sections;
}

void check_count(const SourceText& source, const std::vector<Section>& sections,
                 std::string_view kind, int wanted) {
  if (static_cast<int>(sections.size()) != wanted) {
    refuse(source, 0,
           std::to_string(sections.size()) + " " + std::string(kind) +
               "s; the game reads exactly " + std::to_string(wanted));
  }
}

void check_width(const SourceText& source, const Line& line, int columns, std::string_view room) {
  if (static_cast<int>(line.text.size()) > columns) {
    refuse(source, line.source_line,
           "line is " + std::to_string(line.text.size()) + " columns long; " + std::string(room) +
               " takes at most " + std::to_string(columns));
  }
}

// Must run before append_record, which keeps just the low 16 bits of a value: 70000 would be
// stored as 4464.
void check_byte_number(const SourceText& source, const Section& section, std::string_view kind,
                       std::size_t byte_number) {
  if (byte_number > static_cast<std::size_t>(fmt::kLargestByteNumber)) {
    refuse(source, section.header_line,
           std::string(kind) + " " + std::to_string(section.number) + " would reach byte " +
               std::to_string(byte_number) + "; an index record holds at most " +
               std::to_string(fmt::kLargestByteNumber));
  }
}

// One record is four bytes: first, then last, each with its low byte leading. A value of 300 is
// stored as 2C 01 in hexadecimal.
void append_record(std::string& index, int first, int last) {
  for (int value : {first, last}) {
    index.push_back(static_cast<char>(value & 0xFF));
    index.push_back(static_cast<char>((value >> 8) & 0xFF));
  }
}

// Line ends pass through here as well as text, so the range check covers them: with a shift above
// 10 the line feed, code 10, would be refused.
void append_shifted(std::string& out, const SourceText& source, const Line& line, int code) {
  const int stored = code - fmt::kCharacterShift;
  if (stored < 0 || stored > 255) {
    refuse(source, line.source_line,
           "character code " + std::to_string(code) + " cannot be stored: lowered by " +
               std::to_string(fmt::kCharacterShift) + " it leaves the byte range 0 to 255");
  }
  out.push_back(static_cast<char>(static_cast<unsigned char>(stored)));
}

void write_instructions(const SourceText& source, std::string& help_text) {
  std::vector<Section> pages = parse_sections(source, "page");
  if (pages.empty()) refuse(source, 0, "no \"=== page 1\" line");
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Section& page = pages[p];
    if (static_cast<int>(page.lines.size()) > kInstructionPageLines) {
      refuse(source, page.header_line,
             "page " + std::to_string(page.number) + " has " + std::to_string(page.lines.size()) +
                 " lines; a page holds " + std::to_string(kInstructionPageLines));
    }
    for (const Line& line : page.lines) {
      check_width(source, line, kScreenColumns, "the screen");
      if (!line.text.empty() && line.text[0] == fmt::kEndMark) {
        refuse(source, line.source_line, "a line starting with \"~\" would end the instructions");
      }
      help_text += line.text;
      help_text += kCrLf;
    }
    // Every page but the last is filled out, so that each source page is
    // exactly one screen page.
    if (p + 1 < pages.size()) {
      // A page of 20 lines gets two empty ones here. The last page needs none, as the end mark
      // follows it.
      for (std::size_t n = page.lines.size(); n < kInstructionPageLines; ++n) help_text += kCrLf;
    }
  }
  help_text += fmt::kEndMark;
  help_text += kCrLf;
}

// Appends to whatever help_text already holds, and byte numbers count from the start of that
// string.
void write_topics(const SourceText& source, int count, std::string& help_text,
                  std::string& help_index) {
  std::vector<Section> topics = parse_sections(source, "topic");
  check_count(source, topics, "topic", count);
  append_record(help_index, 0, 0);  // record 1 belongs to no topic
  for (const Section& topic : topics) {
    if (topic.lines.empty()) {
      refuse(source, topic.header_line, "topic " + std::to_string(topic.number) + " has no text");
    }
    if (static_cast<int>(topic.lines.size()) > kTopicLines) {
      refuse(source, topic.header_line,
             "topic " + std::to_string(topic.number) + " has " +
                 std::to_string(topic.lines.size()) + " lines; the screen holds " +
                 std::to_string(kTopicLines) + " above the key prompt");
    }
    // Byte numbers start at 1. With 100 bytes present, a topic of the lines "AB" and "CD" takes
    // bytes 101 to 106; its closing line end fills 107 and 108, and the next topic starts at 109.
    std::size_t first = help_text.size() + 1;
    for (std::size_t i = 0; i < topic.lines.size(); ++i) {
      check_width(source, topic.lines[i], kTopicColumns, "a topic line");
      if (i > 0) help_text += kCrLf;
      help_text += topic.lines[i].text;
    }
    // The range stops before the last line's end, so that a full 24-line
    // topic does not scroll its first line away.
    std::size_t last = help_text.size();
    help_text += kCrLf;
    check_byte_number(source, topic, "topic", first);
    check_byte_number(source, topic, "topic", last);
    append_record(help_index, static_cast<int>(first), static_cast<int>(last));
  }
}

// Unlike a topic's, a message's range includes its last line end, so messages follow one another
// without a gap: "Hi" as the first message takes bytes 1 to 4, and the second starts at 5.
void write_messages(const SourceText& source, std::string& message_text,
                    std::string& message_index) {
  std::vector<Section> messages = parse_sections(source, "message");
  check_count(source, messages, "message", fmt::kMessageCount);
  for (const Section& message : messages) {
    if (message.lines.empty()) {
      refuse(source, message.header_line,
             "message " + std::to_string(message.number) + " has no text");
    }
    if (static_cast<int>(message.lines.size()) > fmt::kMostMessageLines) {
      refuse(source, message.header_line,
             "message " + std::to_string(message.number) + " has " +
                 std::to_string(message.lines.size()) + " lines; the waitress shows at most " +
                 std::to_string(fmt::kMostMessageLines));
    }
    std::size_t first = message_text.size() + 1;
    for (const Line& line : message.lines) {
      check_width(source, line, kMessageColumns, "the message line");
      // The unsigned loop variable hands append_shifted a code from 0 to 255, never a negative
      // one.
      for (unsigned char c : line.text) append_shifted(message_text, source, line, c);
      append_shifted(message_text, source, line, '\r');
      append_shifted(message_text, source, line, '\n');
    }
    std::size_t last = message_text.size();
    check_byte_number(source, message, "message", first);
    check_byte_number(source, message, "message", last);
    append_record(message_index, static_cast<int>(first), static_cast<int>(last));
  }
}

}  // namespace

HelpFiles build_help_files(const HelpSources& sources) {
  HelpFiles files;
  write_instructions(sources.instructions, files.help_text);
  write_topics(sources.topics, fmt::kTopicCount, files.help_text, files.help_index);
  write_messages(sources.messages, files.message_text, files.message_index);
  return files;
}

// Starts with an empty text, so the first topic begins at byte 1, with no instructions ahead of
// it.
TopicFiles build_today_topics(const SourceText& topics) {
  TopicFiles files;
  write_topics(topics, fmt::kTodayTopicCount, files.help_text, files.help_index);
  return files;
}

TopicFiles build_school_topics(const SourceText& topics) {
  TopicFiles files;
  write_topics(topics, fmt::kSchoolTopicCount, files.help_text, files.help_index);
  return files;
}

}  // namespace stickworth::help_tool

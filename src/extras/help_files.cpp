#include "extras/help_files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extras/help_file_format.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"

namespace stickworth {
namespace {

namespace fmt = help_format;
using Problem = DataFileSet::Problem;

constexpr int kInstructionPageLines = 22;

// Bytes are counted from 1 and both ends belong to the range, so 1 to 5 is five bytes. An entry
// with first above last is empty; 0 to 0 is not empty and fails the check.
struct ByteRange {
  int first = 0;
  int last = 0;
};

// What sets the help files and the message files apart; everything else
// about a text and its index is read and checked alike.
struct PairFormat {
  const char* text_file;
  const char* index_file;
  int index_bytes;
  int first_record;   // the record of entry 1; those before it belong to nothing
  const char* entry;  // what a record locates, in the player's words
  int shift;          // added to each stored byte to give its character
  bool range_holds_last_line_end;
  bool needs_end_mark;
};

constexpr PairFormat kHelpFormat{.text_file = fmt::kHelpTextFile,
                                 .index_file = fmt::kHelpIndexFile,
                                 .index_bytes = fmt::kHelpIndexBytes,
                                 .first_record = 2,
                                 .entry = "topic",
                                 .shift = 0,
                                 .range_holds_last_line_end = false,
                                 .needs_end_mark = true};
// Today's topics: the classic topics' layout, without the instructions
// before them.
constexpr PairFormat kTodayHelpFormat{.text_file = fmt::kTodayHelpTextFile,
                                      .index_file = fmt::kTodayHelpIndexFile,
                                      .index_bytes = fmt::kTodayHelpIndexBytes,
                                      .first_record = 2,
                                      .entry = "topic",
                                      .shift = 0,
                                      .range_holds_last_line_end = false,
                                      .needs_end_mark = false};
// The school's topics: laid out as today's are.
constexpr PairFormat kSchoolHelpFormat{.text_file = fmt::kSchoolHelpTextFile,
                                       .index_file = fmt::kSchoolHelpIndexFile,
                                       .index_bytes = fmt::kSchoolHelpIndexBytes,
                                       .first_record = 2,
                                       .entry = "topic",
                                       .shift = 0,
                                       .range_holds_last_line_end = false,
                                       .needs_end_mark = false};
constexpr PairFormat kMessageFormat{.text_file = fmt::kMessageTextFile,
                                    .index_file = fmt::kMessageIndexFile,
                                    .index_bytes = fmt::kMessageIndexBytes,
                                    .first_record = 1,
                                    .entry = "message",
                                    .shift = fmt::kCharacterShift,
                                    .range_holds_last_line_end = true,
                                    .needs_end_mark = false};

// Record r (from 1) of an index whose length has been checked.
ByteRange read_record(const std::string& index, int record) {
  const std::size_t at = static_cast<std::size_t>(record - 1) * fmt::kRecordBytes;
  // Two bytes, low one first: 16 then 1 gives 16 + 256 = 272. Each goes through an unsigned type
  // so that a byte above 127 does not spread its sign into the other, and the sum is then read as
  // signed, so 255 and 255 give -1.
  auto number = [&](std::size_t i) {
    const auto low = static_cast<std::uint8_t>(index[i]);
    const auto high = static_cast<std::uint8_t>(index[i + 1]);
    return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8)));
  };
  return ByteRange{number(at), number(at + 2)};
}

// The reason is set between a colon and a full stop, so it is passed without its own.
std::string damaged(const char* file, const std::string& why) {
  return std::string("The file ") + file + " is damaged: " + why + ".";
}

std::string describe(const DataFileSet& set, const PairFormat& format) {
  // When the set names no file, the text file stands in for it.
  const std::string file = set.files.empty() ? format.text_file : set.files.front();
  switch (set.problem) {
    case Problem::missing:
      if (set.files.size() > 1) {
        return "The files " + set.files[0] + " and " + set.files[1] + " are missing.";
      }
      // One missing name means its partner was found, so the message names both to show the player
      // where the lost file belongs.
      return "The file " + file + " is missing beside " +
             (file == format.text_file ? format.index_file : format.text_file) + ".";
    case Problem::not_a_file:
      return "The file " + file + " cannot be read: it is not a plain file.";
    case Problem::too_large:
      return damaged(file.c_str(),
                     "it is larger than the " +
                         std::to_string(file == format.text_file ? fmt::kLargestTextFileBytes
                                                                 : format.index_bytes) +
                         " bytes it may hold");
    case Problem::unreadable:
    case Problem::none:
      break;
  }
  return "The file " + file + " cannot be read.";
}

// The byte number must already lie within the text. The unsigned cast keeps bytes above 127
// positive; with the message shift the result can go as high as 265, which read_checked rejects.
int character_at(const std::string& text, int byte_number, int shift) {
  return static_cast<unsigned char>(text[static_cast<std::size_t>(byte_number - 1)]) + shift;
}

// The test for byte 1 comes first, because there is no byte before it to look at.
bool starts_a_line(const std::string& text, int byte_number, int shift) {
  return byte_number == 1 || character_at(text, byte_number - 1, shift) == fmt::kLineFeed;
}

// Hands out the lines of the help text one by one. A line ends at a
// carriage return, a line feed or the pair of them.
class LineReader {
 public:
  // Holds a view, not a copy, so the text must outlive the reader and the lines it hands out.
  explicit LineReader(std::string_view text) : rest_(text) {}
  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find_first_of("\r\n");
    std::string_view line = rest_.substr(0, end);
    // A last line without a line end is still handed out. A text that does end with one gives no
    // extra empty line after it.
    if (end == std::string_view::npos) {
      rest_ = {};
      return line;
    }
    // For "a", carriage return, line feed, "b", the end is found at 1 and three bytes are dropped,
    // leaving "b". Dropping only one would make an empty line out of the line feed.
    const bool pair = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (pair ? 2 : 1));
    return line;
  }

 private:
  std::string_view rest_;
};

bool has_end_mark(std::string_view text) {
  LineReader lines(text);
  while (const std::optional<std::string_view> line = lines.next()) {
    if (!line->empty() && line->front() == fmt::kEndMark) return true;
  }
  return false;
}

// Whether the range lies inside the text on the line boundaries the tool
// writes. A range whose first byte comes after its last is an empty entry.
bool fits(const std::string& text, ByteRange r, const PairFormat& format) {
  // An empty entry passes whatever its numbers are, as no byte of it is ever read.
  if (r.first > r.last) return true;
  const int size = static_cast<int>(text.size());
  // The bounds come before starts_a_line, which reads the text.
  if (r.first < 1 || r.last > size || !starts_a_line(text, r.first, format.shift)) return false;
  if (format.range_holds_last_line_end) {
    // For a message "Hi" at the start of the file the range is 1 to 4, line end included. At least
    // two bytes are needed before the one ahead of the last can be read.
    return r.last >= 2 && character_at(text, r.last - 1, format.shift) == fmt::kCarriageReturn &&
           character_at(text, r.last, format.shift) == fmt::kLineFeed;
  }
  // For a help line "Hi" at the start of the file the range is 1 to 2 and byte 3 must be the
  // carriage return, so the range has to stop short of the file's last byte.
  return r.last < size && character_at(text, r.last + 1, format.shift) == fmt::kCarriageReturn;
}

// The text and its index, taken together and checked before any of it is
// shown; or the one line that tells the player why not.
struct CheckedPair {
  std::string text;
  std::string index;
  std::string problem;
};

CheckedPair read_checked(Game& g, const PairFormat& format) {
  // Both files are asked for in one call, text first; the contents are taken in that same order
  // below.
  const DataFileSet set = g.io.read_data_files(
      {{format.text_file, static_cast<std::size_t>(fmt::kLargestTextFileBytes)},
       {format.index_file, static_cast<std::size_t>(format.index_bytes)}});
  if (set.problem != Problem::none) return {"", "", describe(set, format)};
  CheckedPair pair{set.contents[0], set.contents[1], ""};
  // The size limit in the request stops an index that is too long, while this also catches one
  // that is too short. It must pass before read_record is used.
  if (static_cast<int>(pair.index.size()) != format.index_bytes) {
    pair.problem =
        damaged(format.index_file, std::to_string(pair.index.size()) + " bytes long, not " +
                                       std::to_string(format.index_bytes));
    return pair;
  }
  if (format.needs_end_mark && !has_end_mark(pair.text)) {
    pair.problem = damaged(format.text_file, "the instructions have no end mark");
    return pair;
  }
  const int records = format.index_bytes / fmt::kRecordBytes;
  // All entries are checked, not just the one wanted, so a fault in one topic or message keeps the
  // whole pair from being shown.
  for (int record = format.first_record; record <= records; ++record) {
    const ByteRange range = read_record(pair.index, record);
    const std::string entry =
        std::string(format.entry) + " " + std::to_string(record - format.first_record + 1);
    if (!fits(pair.text, range, format)) {
      pair.problem = damaged(format.index_file,
                             "its " + entry + " does not fit " + std::string(format.text_file));
      return pair;
    }
    // Runs after fits, which guarantees that these bytes exist. A stored 246 in a message would
    // become 256 and is refused; help text has no shift and cannot fail here.
    for (int n = range.first; n <= range.last; ++n) {
      if (character_at(pair.text, n, format.shift) > 255) {
        pair.problem = damaged(format.text_file, entry + " holds a byte that is no character");
        return pair;
      }
    }
  }
  return pair;
}

// The line that says why a file cannot be shown, at the top of a cleared
// page; a long one runs on to the row below.
void report_problem(Game& g, const std::string& problem) {
  show_text(g, 1, 1, problem, colour::kFileProblem, Said::kRows);
  set_colour(g, colour::kPlain);
}

}  // namespace

void show_instructions(Game& g) {
  set_colour(g, colour::kPlain);
  int help_line = 1;  // the row of the next line of the instructions
  const CheckedPair pair = read_checked(g, kHelpFormat);
  if (!pair.problem.empty()) {
    clear_page(g);
    report_problem(g, pair.problem);
  } else {
    LineReader lines(pair.text);
    for (;;) {
      if (help_line == 1) clear_page(g);
      // The end mark was found when the file was checked.
      const std::string_view line = lines.next().value_or("~");
      // The plain mode says each page whole, as running text.
      if (!line.empty() && line.front() == fmt::kEndMark) {
        say_page_as_prose(g, 1, help_line - 1);
        break;
      }
      show_text(g, help_line, 1, line.substr(0, kScreenCols), colour::kPlain, Said::kUnsaid);
      if (help_line < kInstructionPageLines) {
        ++help_line;
        continue;
      }
      say_page_as_prose(g, 1, kInstructionPageLines);
      const bool more =
          ask_to_go_on(g, screen_row::kFoot, 5, "--- More (y/n)? --- ", colour::kPagePrompt);
      set_colour(g, colour::kPlain);
      if (!more) {
        clear_page(g);
        return;
      }
      help_line = 1;
    }
  }
  show_text(g, screen_row::kFoot, 1, "Hit any key to continue...", colour::kPlain, Said::kLine);
  wait_for_key(g);
}

namespace {

// A topic's page: opened clear on the second page, then closed by its
// foot's prompt and a key, which brings the table back.
void open_help_page(Game& g) {
  set_pages(g, 1, 1);
  set_colour(g, colour::kPlain);
  clear_page(g);
}

void close_help_page(Game& g) {
  show_text(g, screen_row::kFoot, 1, "Hit any key to continue ...", colour::kPagePrompt,
            Said::kLine);
  set_colour(g, colour::kPlain);
  wait_for_key(g);
  set_pages(g, 0, 0);
}

void show_topic_of(Game& g, const PairFormat& format, int topic) {
  open_help_page(g);

  const CheckedPair pair = read_checked(g, format);
  if (!pair.problem.empty()) {
    report_problem(g, pair.problem);
  } else {
    const ByteRange range = read_record(pair.index, topic + 1);
    std::string page;  // the topic as it is written, from the top of the page
    int column = 0;    // characters written on the line so far
    for (int n = range.first; n <= range.last; ++n) {
      const char c = pair.text[static_cast<std::size_t>(n - 1)];
      if (c == fmt::kCarriageReturn) continue;
      if (c == fmt::kLineFeed) {
        column = 0;
      } else if (++column > kScreenCols) {
        continue;  // a line too wide for the screen is cut, not wrapped
      }
      page += c;
    }
    show_text(g, 1, 1, page, colour::kPlain, Said::kProse);
  }
  close_help_page(g);
}

}  // namespace

void show_help_topic(Game& g, int topic) { show_topic_of(g, kHelpFormat, topic); }

void show_today_topic(Game& g, int topic) { show_topic_of(g, kTodayHelpFormat, topic); }

void show_school_topic(Game& g, int topic) { show_topic_of(g, kSchoolHelpFormat, topic); }

std::string show_stored_message(Game& g, int message_number) {
  const CheckedPair pair = read_checked(g, kMessageFormat);
  if (!pair.problem.empty()) return pair.problem;
  const ByteRange range = read_record(pair.index, message_number);

  std::string line;  // the message's line being read
  int lines_shown = 0;
  for (int n = range.first; n <= range.last && lines_shown < fmt::kMostMessageLines; ++n) {
    const int c = character_at(pair.text, n, fmt::kCharacterShift);
    if (c == fmt::kCarriageReturn) {
      show_message(g, line);
      half_polling_pause(g);
      half_polling_pause(g);
      line.clear();
      ++lines_shown;
    } else if (c != fmt::kLineFeed && static_cast<int>(line.size()) < kScreenCols) {
      line += static_cast<char>(c);
    }
  }
  return "";
}

}  // namespace stickworth

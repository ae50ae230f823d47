#include "extras/help_files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extras/help_file_format.h"
#include "game/console.h"
#include "game/messages.h"

namespace stickworth {
namespace {

namespace fmt = help_format;

constexpr int kInstructionPageLines = 22;

struct ByteRange {
  int first = 0;
  int last = 0;
};

// Record r (from 1) of an index file; nothing when the file ends first.
std::optional<ByteRange> read_record(const std::string& index, int record) {
  if (record < 1) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(record - 1) * fmt::kRecordBytes;
  if (at + fmt::kRecordBytes > index.size()) return std::nullopt;
  auto number = [&](std::size_t i) {
    const auto low = static_cast<std::uint8_t>(index[i]);
    const auto high = static_cast<std::uint8_t>(index[i + 1]);
    return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8)));
  };
  return ByteRange{number(at), number(at + 2)};
}

bool inside(const std::string& file, int byte_number) {
  return byte_number >= 1 && static_cast<std::size_t>(byte_number) <= file.size();
}

std::string missing(const char* file) {
  return std::string("The file ") + file + " is missing or cannot be read.";
}

// Hands out the lines of the help text one by one. A line ends at a
// carriage return, a line feed or the pair of them.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find_first_of("\r\n");
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
      return line;
    }
    const bool pair = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (pair ? 2 : 1));
    return line;
  }

 private:
  std::string_view rest_;
};

void put_byte(Game& g, char c) { print_text(g, std::string_view(&c, 1)); }

// The one line that tells the player why a help page is short.
void report_problem(Game& g, const std::string& problem) {
  const Page& page = g.screen.written();
  if (page.cursor_col != 1) print_text(g, "\n");
  set_colour(g, 14, 1);
  print_text(g, problem);
  set_colour(g, 7, 1);
}

}  // namespace

void show_instructions(Game& g) {
  set_colour(g, 7, 1);
  g.s.help_line = 1;
  const std::optional<std::string> text = g.io.read_data_file(fmt::kHelpTextFile);
  if (!text) {
    clear_page(g);
    locate(g, 1, 1);
    print_text(g, missing(fmt::kHelpTextFile) + " No instructions today.");
  } else {
    LineReader lines(*text);
    for (;;) {
      if (g.s.help_line == 1) clear_page(g);
      const std::optional<std::string_view> line = lines.next();
      if (!line) {
        locate(g, g.s.help_line, 1);
        print_text(g, std::string("The file ") + fmt::kHelpTextFile +
                          " is damaged: the instructions have no end mark.");
        break;
      }
      if (!line->empty() && line->front() == '~') break;
      locate(g, g.s.help_line, 1);
      print_text(g, *line);
      if (g.s.help_line < kInstructionPageLines) {
        ++g.s.help_line;
        continue;
      }
      set_colour(g, 11, 1);
      g.s.question_row = 25;
      g.s.question_col = 5;
      g.s.question_text = "--- More (y/n)? --- ";
      ask_yes_no(g);
      set_colour(g, 7, 1);
      if (g.s.answer == "n") {
        clear_page(g);
        return;
      }
      g.s.help_line = 1;
    }
  }
  locate(g, 25, 1);
  print_text(g, "Hit any key to continue...");
  wait_for_key(g);
}

void show_help_topic(Game& g) {
  set_pages(g, 1, 1);
  set_colour(g, 7, 1);
  clear_page(g);

  const std::optional<std::string> index = g.io.read_data_file(fmt::kHelpIndexFile);
  const std::optional<std::string> text = g.io.read_data_file(fmt::kHelpTextFile);
  std::string problem;
  std::optional<ByteRange> range;
  if (!index) {
    problem = missing(fmt::kHelpIndexFile);
  } else if (!text) {
    problem = missing(fmt::kHelpTextFile);
  } else if (!(range = read_record(*index, g.s.help_topic + 1))) {
    problem = std::string("The file ") + fmt::kHelpIndexFile +
              " is damaged: it has no entry for topic " + std::to_string(g.s.help_topic) + ".";
  } else {
    g.s.topic_last_byte = range->last;
    bool outside = false;
    for (int n = range->first; n <= range->last; ++n) {
      if (!inside(*text, n)) {
        outside = true;
        continue;
      }
      const char c = (*text)[static_cast<std::size_t>(n - 1)];
      if (c != '\r') put_byte(g, c);
    }
    if (outside) {
      problem = std::string("The file ") + fmt::kHelpTextFile + " is damaged: topic " +
                std::to_string(g.s.help_topic) + " runs past its end.";
    }
  }
  if (!problem.empty()) report_problem(g, problem);

  locate(g, 25, 1);
  set_colour(g, 11, 1);
  print_text(g, "Hit any key to continue ...");
  set_colour(g, 7, 1);
  wait_for_key(g);
  set_pages(g, 0, 0);
}

bool show_stored_message(Game& g, int message_number) {
  g.s.message_text = "";
  const std::optional<std::string> index = g.io.read_data_file(fmt::kMessageIndexFile);
  const std::optional<std::string> text = g.io.read_data_file(fmt::kMessageTextFile);
  if (!index || !text) return false;
  const std::optional<ByteRange> range = read_record(*index, message_number);
  if (!range) return false;

  // Everything is checked before the first line is shown, so that a damaged
  // message is never shown in part.
  std::string characters;
  for (int n = range->first; n <= range->last; ++n) {
    if (!inside(*text, n)) return false;
    const auto stored = static_cast<unsigned char>((*text)[static_cast<std::size_t>(n - 1)]);
    const int code = stored + fmt::kCharacterShift;
    if (code > 255) return false;
    characters.push_back(static_cast<char>(code));
  }

  g.s.message_last_byte = range->last;
  for (const char c : characters) {
    if (c == '\r') {
      show_message(g);
      half_polling_pause(g);
      half_polling_pause(g);
      g.s.message_text = "";
    } else if (c != '\n') {
      g.s.message_text += c;
    }
  }
  return true;
}

}  // namespace stickworth

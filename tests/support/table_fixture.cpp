/*
 * Sets up tables and data files for tests and reads back what reached the screen. The frame
 * searches, any_frame_shows and warned, look through the copies that record_frames collects, so it
 * has to be called before the action under test; shows looks at the page being written instead.
 * Rows and columns count from 1.
 */
#include "support/table_fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "display/felt.h"
#include "extras/help_file_format.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "support/help_file_bytes.h"

namespace stickworth::testing {

void TableTest::open_table() {
  set_initial_state(g);
  set_pages(g, 0, 0);
  draw_felt(g);
  g.ui.dice_col = 34;
  set_colour(g, 7, 1);
  for (int r = 22; r <= 25; ++r) {
    locate(g, r, 1);
    print_text(g, std::string(79, ' '));
  }
}

void TableTest::record_frames() {
  // Takes over the platform's one on_show hook, replacing a handler set earlier. Frames are stored
  // as copies, so later drawing does not alter them.
  io.on_show = [this](const Page& frame) { frames.push_back(frame); };
}

void show_bet_amount(Game& g, int row, int col, int fg, int bg, float amount) {
  set_colour(g, fg, bg);
  locate(g, row, col);
  print_number(g, amount);
}

void install_named_help_topics(ScriptedPlatform& io) {
  std::string text = "~\r\n";              // the instructions end at once
  std::string index = index_record(1, 1);  // record 1 belongs to no topic
  for (int topic = 1; topic <= help_format::kTopicCount; ++topic) {
    const std::string line = "Topic " + std::to_string(topic);
    // Byte numbers count from 1 and leave out the line end. The opening "~" line takes 3 bytes, so
    // "Topic 1" spans 4 to 10 and, after its CR LF, "Topic 2" spans 13 to 19.
    const int first = static_cast<int>(text.size()) + 1;
    index += index_record(first, first + static_cast<int>(line.size()) - 1);
    text += line + "\r\n";
  }
  io.set_data_file(help_format::kHelpIndexFile, index);
  io.set_data_file(help_format::kHelpTextFile, text);
}

void install_built_data_files(ScriptedPlatform& io, bool todays_help) {
  for (const char* name : {help_format::kHelpTextFile, help_format::kHelpIndexFile,
                           help_format::kMessageIndexFile, help_format::kMessageTextFile,
                           help_format::kTodayHelpTextFile, help_format::kTodayHelpIndexFile}) {
    // The names are C strings; string_view compares their characters rather than their addresses.
    const bool todays = std::string_view(name) == help_format::kTodayHelpTextFile ||
                        std::string_view(name) == help_format::kTodayHelpIndexFile;
    if (todays && !todays_help) continue;
    // Binary mode keeps CR LF pairs as they are, since the index files refer to text by byte
    // number.
    std::ifstream in(std::string(STICKWORTH_BINARY_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    io.set_data_file(name, bytes.str());
  }
}

int help_topic_on(const Page& page) {
  const std::string row = page.row_text(1);
  const std::string words = "Topic ";
  if (row.compare(0, words.size(), words) != 0) return 0;
  // stoi stops at the first character after the digits, so "Topic 12" followed by blanks gives 12.
  // It throws if no number follows the word.
  return std::stoi(row.substr(words.size()));
}

bool TableTest::any_frame_shows(int r, int c, const std::string& text) const {
  for (const Page& frame : frames) {
    // Near the right edge substr returns fewer characters, so a text that would run off the row
    // does not match.
    if (frame.row_text(r).substr(c - 1, text.size()) == text) return true;
  }
  return false;
}

bool TableTest::warned(int r, int c, const std::string& text) const {
  for (const Page& frame : frames) {
    // The colours are checked at the text's first cell alone.
    if (frame.row_text(r).substr(c - 1, text.size()) == text && frame.at(r, c).fg == 15 &&
        frame.at(r, c).bg == 4) {
      return true;
    }
  }
  return false;
}

int TableTest::tones_of(double frequency_hz) const {
  int n = 0;
  // Frequencies must match exactly. The count covers all tones since the platform was made, not
  // just those after record_frames.
  for (const ToneCall& t : io.tones) n += t.frequency_hz == frequency_hz;
  return n;
}

::testing::AssertionResult TableTest::shows(int r, int c, const std::string& text, int fg,
                                            int bg) const {
  // The text is compared first, so a failure about colour means the words were right.
  const std::string actual = text_at(r, c, static_cast<int>(text.size()));
  if (actual != text) {
    return ::testing::AssertionFailure()
           << "row " << r << " col " << c << " reads \"" << actual << "\", expected \"" << text
           << "\"\n  whole row: \"" << row(r) << "\"";
  }
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const Cell& k = cell(r, c + i);
    // A negative colour is not checked. Unlike warned, this tests every cell of the text and names
    // the first one that differs.
    if ((fg >= 0 && k.fg != fg) || (bg >= 0 && k.bg != bg)) {
      return ::testing::AssertionFailure()
             << "row " << r << " col " << c + i << " is colour " << int(k.fg) << " on " << int(k.bg)
             << ", expected " << fg << " on " << bg;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace stickworth::testing

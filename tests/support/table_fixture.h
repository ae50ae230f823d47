// A table on a scripted platform, and the screen assertions the tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "support/case_names.h"
#include "support/scripted_platform.h"

namespace stickworth::testing {

// A figure printed as the game prints one, at a place the test chooses.
void show_bet_amount(Game& g, int row, int col, int fg, int bg, float amount);

// Help files in which topic t reads "Topic t" and nothing else, so that a
// help page says which topic was asked for.
void install_named_help_topics(ScriptedPlatform& io);
// The help and message files the build wrote, as the game ships them;
// today's tables' help file too when asked.
void install_built_data_files(ScriptedPlatform& io, bool todays_help = false);
// The topic such a help page shows; 0 when the page is no help topic.
int help_topic_on(const Page& page);

class TableTest : public ::testing::Test {
 protected:
  explicit TableTest(VisitSettings settings = {}) : g{io, rng, settings} {}

  ScriptedPlatform io;
  ScriptedRandom rng;
  Game g;

  // The table as the first turn finds it: every field at its starting value,
  // the felt drawn on the table page, which is written and shown, and the
  // rows below the layout painted blue. Nothing is asked.
  void open_table();

  // Screen of the page being written (the table page during play).
  const Page& page() const { return g.screen.pages[g.screen.write_page]; }
  std::string row(int r) const { return page().row_text(r); }
  std::string text_at(int r, int c, int length) const { return row(r).substr(c - 1, length); }
  const Cell& cell(int r, int c) const { return page().at(r, c); }

  // Every frame the terminal would have shown, from record_frames() on.
  std::vector<Page> frames;
  void record_frames();
  bool any_frame_shows(int r, int c, const std::string& text) const;
  // A positioned warning: some frame showed text at (r, c) in 15 on 4.
  bool warned(int r, int c, const std::string& text) const;
  int tones_of(double frequency_hz) const;
  int warnings() const { return tones_of(600); }  // the warning's tone

  // Checks that text stands at (r, c) and, when given, in these colours.
  ::testing::AssertionResult shows(int r, int c, const std::string& text, int fg = -1,
                                   int bg = -1) const;
};

}  // namespace stickworth::testing

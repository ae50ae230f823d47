// The game on a real terminal: the renderer sends the page on display and
// every other byte the terminal gets (or, in the plain mode, the lines the
// game says are written as they come), the keyboard is read byte by byte
// and decoded here, the clock is the steady clock, sound goes to a backend
// if one is given and takes it (else the terminal bell).
//
// While it exists the terminal is the game's: alternate screen (not in the
// plain mode), no echo, no cursor, signal handlers installed. Destroying it gives everything back,
// and so does every other way out of the program (a crash signal, an
// uncaught exception, a signal that ends the game), through one guard.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/line_output.h"
#include "game/platform.h"
#include "platform/sound_backend.h"
#include "platform/terminal_capabilities.h"

namespace stickworth {

// The terminal cannot show the game (unknown type, no colours, no cursor
// addressing). what() is one line naming the problem; nothing has been
// written to the terminal.
struct TerminalUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How the terminal is used, as the command line chose.
struct TerminalSettings {
  // Clicks are reported to the game; off, the terminal keeps the mouse for
  // its own selection.
  bool mouse = true;
  BlinkMode blink = BlinkMode::kAuto;
  // Lines only: the game is said through write_text, and no page is ever
  // drawn. Nothing is asked of terminfo, nothing is sent but printable
  // text, line ends and the bell, and the screen is not taken over; the
  // modes, the keys, the signals and the suspend are as on the table.
  bool plain = false;
};

// Ends the program by this signal, as its default action would, once the
// terminal has been given back: whoever started the game (a shell loop, a
// script) then sees that it was stopped by that signal.
[[noreturn]] void end_by_signal(int signal_number);

class TerminalPlatform final : public Platform, public LineOutput {
 public:
  // Takes over the terminal on standard input and output, which must both
  // be terminals. sound may be null; it must outlive the platform.
  explicit TerminalPlatform(SoundBackend* sound = nullptr, const TerminalSettings& settings = {});
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // While the terminal is too small for the page shown (80x25, or 80x24
  // where the page has a blank row 25 or 24, which is then left out) a
  // message asks for a larger window. Below 80x24 the game is held inside
  // these calls, keys typed meanwhile are dropped, and play goes on,
  // repainted, once it is large enough; at 80x24 keys still reach the
  // game, so the key that leaves a page too tall for the window brings
  // back one that fits.
  // A signal that would end the program (SIGINT, SIGTERM, SIGHUP and every
  // other but the faults) and a hung-up terminal make the next wait throw
  // QuitRequested; if none is reached within a second, the terminal is
  // given back from the signal handler and the program ends there.
  void show_page(const Page& page) override;
  Key read_key(std::optional<Millis> timeout) override;
  Millis key_arrived() override;
  void flush_keyboard() override;
  Millis now() override;
  void idle_for(Millis duration) override;
  LocalTime local_time() override;
  void tone(double frequency_hz, double seconds) override;
  void play_tune(const Tune& tune) override;
  DataFileSet read_data_files(const std::vector<DataFileWanted>& files) override;
  // The lines of the plain mode, in the locale's characters, each line
  // ended with a carriage return and a line feed.
  void write_text(std::string_view text) override;

  // Where a position of the terminal (1-based, as mouse reports count)
  // lies on the page shown: the page's row and column, or 0 outside it.
  // The identity while the page fills the terminal from its top left
  // corner and no row is left out.
  int page_row_for_screen_row(int screen_row) const;
  int page_col_for_screen_col(int screen_col) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stickworth

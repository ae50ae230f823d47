#include "game/console.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "game/tune.h"
#include "game/words.h"

namespace stickworth {

void set_pages(Game& g, int write_page, int shown_page) {
  g.screen.write_page = write_page;
  g.screen.shown_page = shown_page;
}

void clear_page(Game& g) {
  Page& page = g.screen.written();
  const Cell blank{' ', static_cast<std::uint8_t>(g.screen.fg),
                   static_cast<std::uint8_t>(g.screen.bg)};
  page.cells.fill(blank);
  page.cursor_row = 1;
  page.cursor_col = 1;
}

namespace {

// Rows 1 to 24 scroll as one; row 25 stays where it is, so the line below
// the layout can never be pushed away by text flowing past it.
void next_row(Game& g) {
  Page& page = g.screen.written();
  page.cursor_col = 1;
  if (page.cursor_row < kScreenRows - 1) {
    ++page.cursor_row;
    return;
  }
  for (int row = 1; row < kScreenRows - 1; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) page.at(row, col) = page.at(row + 1, col);
  }
  const Cell blank{' ', static_cast<std::uint8_t>(g.screen.fg),
                   static_cast<std::uint8_t>(g.screen.bg)};
  for (int col = 1; col <= kScreenCols; ++col) page.at(kScreenRows - 1, col) = blank;
  page.cursor_row = kScreenRows - 1;
}

}  // namespace

void print_text(Game& g, std::string_view text) {
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      next_row(g);
      continue;
    }
    Page& page = g.screen.written();
    page.at(page.cursor_row, page.cursor_col) =
        Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(g.screen.fg),
             static_cast<std::uint8_t>(g.screen.bg)};
    if (++page.cursor_col > kScreenCols) next_row(g);
  }
}

void print_repeated(Game& g, char character, int count) {
  print_text(g, std::string(static_cast<std::size_t>(count), character));
}

void print_line(Game& g, std::string_view text) {
  print_text(g, text);
  next_row(g);
}

void print_number(Game& g, float value) { print_text(g, number_text(value) + " "); }

std::string formatted_text(std::string_view pattern, float value) {
  const std::string_view field = "#####";
  const auto at = pattern.find(field);
  if (at == std::string_view::npos) return std::string(pattern);
  const std::string digits = std::to_string(cint(value));
  std::string out{pattern.substr(0, at)};
  if (digits.size() <= field.size()) {
    out.append(field.size() - digits.size(), ' ');
  } else {
    out += '%';  // the figure no longer fits its field
  }
  out += digits;
  out += pattern.substr(at + field.size());
  return out;
}

void present(Game& g) { g.io.show_page(g.screen.shown()); }

namespace {
// Blocks until a key comes or the timeout passes (no key then).
Key wait_key(Game& g, std::optional<Millis> timeout = std::nullopt) {
  present(g);
  return g.io.read_key(timeout);
}
}  // namespace

Key next_key(Game& g) {
  Key key;
  while (!key || key.is_click()) key = wait_key(g);
  return key;
}

Key next_key_or_click(Game& g) {
  Key key;
  while (!key) key = wait_key(g);
  return key;
}

Key next_key_within(Game& g, Millis timeout) {
  const Millis until = g.io.now() + timeout;
  for (;;) {
    const Millis left = until - g.io.now();
    if (left <= Millis{0}) return Key{};
    const Key key = wait_key(g, left);
    if (key && !key.is_click()) return key;
    if (!key) return Key{};
  }
}

void flush_keyboard(Game& g) { g.io.flush_keyboard(); }

Millis count_time(const Game& g, int counts) {
  return Millis{std::lround(counts * g.settings.count_length.count())};
}

void idle_for(Game& g, Millis duration) {
  present(g);
  // The line mode waits for the player, not for a timer: its speech sets
  // the pace, and the keys typed meanwhile wait for their reader.
  if (duration.count() > 0 && !plain_mode(g)) g.io.idle_for(duration);
}

namespace {
// A clock tick of the PC timer, the unit of tone lengths.
constexpr double kSecondsPerTick = 1.0 / 18.2;

Millis to_millis(double seconds) {
  return Millis{static_cast<long>(std::lround(seconds * 1000.0))};
}
}  // namespace

void tone(Game& g, double frequency_hz, double ticks) {
  const double seconds = ticks * kSecondsPerTick;
  g.io.tone(frequency_hz, seconds);
  // A tone is heard whole in the line mode too, or the dice's rattle
  // would be one sound; the keys typed meanwhile wait.
  present(g);
  if (const Millis length = to_millis(seconds); length.count() > 0) g.io.idle_for(length);
}

void play_tune(Game& g, std::string_view text) {
  const Tune tune = parse_tune(text);
  g.io.play_tune(tune);
  if (!tune.background) idle_for(g, to_millis(tune.total_seconds()));
}

void seed_random(Game& g, int seed) { g.rng.seed_random(seed); }
float random_unit(Game& g) { return g.rng.random_unit(); }

}  // namespace stickworth

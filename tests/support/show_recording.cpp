/*
 * Plays seeded random visits and folds what they show and sound into one digest. A
 * RecordingPlatform sits between the game and a ScriptedPlatform, noting calls as timed entries
 * and passing them on, while RecordedLines puts the plain mode's lines into the same stream. One
 * generator is shared by all visits and is also drawn from as frames are shown, so an extra frame
 * or draw changes the keys that follow it.
 */
#include "support/show_recording.h"

#include <cstdio>
#include <random>
#include <string_view>

#include "game/narration.h"
#include "play/game_flow.h"
#include "support/random_keys.h"
#include "support/scripted_platform.h"
#include "support/table_fixture.h"
#include "table/table_state.h"

namespace stickworth::testing {
namespace {

// FNV-1a, 64 bits: enough to tell two long recordings apart.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  // The state runs on from call to call, so adding "ab" equals adding "a" and then "b". Where one
  // piece ends has to be marked by the caller.
  void add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      value ^= c;
      value *= 1099511628211ull;
    }
  }
};

std::uint64_t page_digest(const Page& page) {
  Digest d;
  for (const Cell& cell : page.cells) {
    const char bytes[3] = {static_cast<char>(cell.ch), static_cast<char>(cell.fg),
                           static_cast<char>(cell.bg)};
    d.add({bytes, 3});
  }
  // The comma keeps cursor 1,23 apart from 12,3.
  d.add(std::to_string(page.cursor_row) + "," + std::to_string(page.cursor_col));
  return d.value;
}

// The scripted platform, with every call that shows or sounds written down
// at its moment, and keys typed now and then into the time that follows a
// frame, so that some arrive while the table pauses or throws.
class RecordingPlatform final : public Platform {
 public:
  RecordingPlatform(ScriptedPlatform& io, std::mt19937& gen, ShowRecording& out, std::ostream* log)
      : io_(io), gen_(gen), out_(out), log_(log) {}

  // Stamps the text with the virtual time and ends it with a newline, which keeps neighbouring
  // entries from running together in the digest. The log gets the same text and has no effect on
  // the digest.
  void entry(const std::string& text) {
    char at[24];
    std::snprintf(at, sizeof at, "%lld ", static_cast<long long>(io_.now().count()));
    digest_.add(at);
    digest_.add(text);
    digest_.add("\n");
    ++out_.entries;
    if (log_) *log_ << at << text << '\n';
  }
  std::uint64_t digest() const { return digest_.value; }

  void show_page(const Page& page) override {
    ++out_.pages;
    entry("page " + std::to_string(page_digest(page)));
    io_.show_page(page);
    // About one frame in 40 schedules a key 0 to 2999 Millis ahead. The draw is made for every
    // frame, so the number of frames shown is part of what fixes the rest of the run.
    if (gen_() % 40 == 0) {
      io_.type_at(io_.now() + Millis(gen_() % 3000), random_key(gen_));
    }
  }
  Key read_key(std::optional<Millis> timeout) override { return io_.read_key(timeout); }
  Millis key_arrived() override { return io_.key_arrived(); }
  void flush_keyboard() override {
    entry("flush");
    io_.flush_keyboard();
  }
  Millis now() override { return io_.now(); }
  void idle_for(Millis duration) override {
    // Noted before the wait is passed on, since the wait moves the clock: the entry carries the
    // moment the wait began.
    entry("idle " + std::to_string(duration.count()));
    io_.idle_for(duration);
  }
  LocalTime local_time() override { return io_.local_time(); }
  void tone(double frequency_hz, double seconds) override {
    ++out_.sounds;
    char text[64];
    // Fixed decimals make the text repeatable; a difference too small to change them leaves the
    // digest alone.
    std::snprintf(text, sizeof text, "tone %.3f %.6f", frequency_hz, seconds);
    entry(text);
    io_.tone(frequency_hz, seconds);
  }
  void play_tune(const Tune& tune) override {
    ++out_.sounds;
    std::string text = tune.background ? "tune background" : "tune";
    // The whole tune becomes one entry and counts as one sound, however many notes it has.
    for (const Note& note : tune.notes) {
      char n[80];
      std::snprintf(n, sizeof n, " %.3f/%.6f/%.6f", note.frequency_hz, note.seconds,
                    note.sounding_seconds);
      text += n;
    }
    entry(text);
    io_.play_tune(tune);
  }
  DataFileSet read_data_files(const std::vector<DataFileWanted>& files) override {
    return io_.read_data_files(files);
  }

 private:
  ScriptedPlatform& io_;
  std::mt19937& gen_;
  ShowRecording& out_;
  std::ostream* log_;
  Digest digest_;
};

class RecordedLines final : public LineOutput {
 public:
  RecordedLines(RecordingPlatform& io, ShowRecording& out) : io_(io), out_(out) {}
  // Text may come in pieces; it is held until its newline, and the entry takes the time at which
  // the line ended.
  void write_text(std::string_view text) override {
    for (char c : text) {
      if (c != '\n') {
        line_ += c;
        continue;
      }
      ++out_.lines;
      io_.entry("line " + line_);
      line_.clear();
    }
  }
  // Records a last line that never got its newline, marked "open" and left out of the line count.
  // The text is not cleared, so this is meant to be called once, at the end of a visit.
  void flush() {
    if (!line_.empty()) io_.entry("open " + line_);
  }

 private:
  RecordingPlatform& io_;
  ShowRecording& out_;
  std::string line_;
};

void note_bets(const TableState& s, std::set<std::string>& seen) {
  int field = 0;
  for_each_money_field(s, [&](const float& bet) {
    if (bet != 0) seen.insert(std::to_string(field));
    // Counts empty fields too, so the number is the field's place and not its rank among the bets
    // that are up.
    ++field;
  });
  if (s.coming_out && s.pass_line_bet != 0) seen.insert("pass on the come-out");
  if (s.coming_out && s.dont_pass_bet != 0) seen.insert("don't pass on the come-out");
}

}  // namespace

ShowRecording record_visits(int visits, std::uint32_t seed, std::ostream* log) {
  ShowRecording out;
  std::mt19937 gen(seed);
  Digest whole;
  for (int visit = 0; visit < visits; ++visit) {
    ScriptedPlatform script;
    ScriptedRandom rng;
    RecordingPlatform io(script, gen, out, log);
    RecordedLines lines(io, out);
    Narration narration(lines);
    VisitSettings settings;
    // The game's own seed is the visit number; the seed argument governs the generator behind the
    // keys and the local time.
    settings.seed = visit;
    // The two variations overlap: visits 3 and 7 are plain, 4 and 9 quicker, and 19 is both.
    if (visit % 5 == 4) settings.count_length = kNormalCountLength / 4;
    Game g{io, rng, settings, visit % 4 == 3 ? &narration : nullptr};
    // Braces evaluate their values left to right, which fixes the order of these draws.
    script.set_local_time(LocalTime{1 + static_cast<int>(gen() % 31), static_cast<int>(gen() % 24),
                                    static_cast<int>(gen() % 60), static_cast<int>(gen() % 60)});
    install_built_data_files(script);
    const long keys = 300 + static_cast<long>(gen() % 1200);
    // Between 300 and 1499 answers. Esc is mixed in here, about one in 500, because random_key
    // does not produce it.
    for (long i = 0; i < keys; ++i) script.answer(gen() % 500 == 0 ? key::kEsc : random_key(gen));
    script.on_key_wait = [&] { note_bets(g.s, out.bets_seen); };
    io.entry("visit " + std::to_string(visit));
    try {
      start_up(g);
    } catch (const ScriptExhausted&) {
      io.entry("out of keys");
    }
    lines.flush();
    out.rolls += g.s.total_rolls;
    ++out.visits;
    // Visit digests are added in turn, so the order of the visits counts as well.
    whole.add(std::to_string(io.digest()));
  }
  out.digest = whole.value;
  return out;
}

}  // namespace stickworth::testing

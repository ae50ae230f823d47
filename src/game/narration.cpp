#include "game/narration.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/console.h"
#include "game/words.h"

namespace stickworth {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool between_words(std::string_view text, std::size_t i) {
  const auto word = [](char c) { return is_letter(c) || is_digit(c); };
  return i > 0 && i + 1 < text.size() && word(text[i - 1]) && word(text[i + 1]);
}

// The symbols a synthesizer reads out by name, or stumbles on.
std::string without_symbols(std::string_view text, bool& starred) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '*' &&
        ((i + 1 < text.size() && text[i + 1] == '*') || (i > 0 && text[i - 1] == '*'))) {
      starred = true;
      continue;
    }
    if (c == '_' && between_words(text, i)) {
      out += ' ';
      continue;
    }
    if (c == '/' && between_words(text, i)) {
      out += " or ";
      continue;
    }
    // "2+2" is the pair of dice, 2 and 2.
    if (c == '+' && i > 0 && i + 1 < text.size() && is_digit(text[i - 1]) &&
        is_digit(text[i + 1])) {
      out += " and ";
      continue;
    }
    if (c == '$') {
      std::size_t figure = i + 1;
      while (figure < text.size() && text[figure] == ' ') ++figure;
      if (figure + 1 < text.size() && text[figure] == '-' && is_digit(text[figure + 1])) {
        out += "down $";
        i = figure;
        continue;
      }
      if (figure < text.size() && is_digit(text[figure])) {
        out += '$';
        i = figure - 1;
        continue;
      }
    }
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '$' && (i == 0 || text[i - 1] == ' ')) {
      out += "down ";
      continue;
    }
    out += c;
  }
  return out;
}

// One blank between words, none at either end or before a stop.
std::string with_single_blanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    const bool stop = c == ',' || c == '.' || c == ':' || c == ';' || c == '?' || c == '!';
    if (stop && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A word in capitals is shouted, or spelt out letter by letter: it is said
// in small letters, its first a capital where it starts a sentence.
std::string without_capitals(std::string text) {
  bool sentence_start = true;
  for (std::size_t i = 0; i < text.size();) {
    if (!is_letter(text[i])) {
      if (text[i] == '.' || text[i] == '!' || text[i] == '?' || text[i] == ':') {
        sentence_start = true;
      } else if (is_digit(text[i])) {
        sentence_start = false;
      }
      ++i;
      continue;
    }
    std::size_t end = i;
    bool capitals = true;
    while (end < text.size() && (is_letter(text[end]) || text[end] == '\'')) {
      if (is_letter(text[end]) && !is_upper(text[end])) capitals = false;
      ++end;
    }
    if (capitals && end - i >= 2) {
      for (std::size_t k = i; k < end; ++k) text[k] = lower(text[k]);
      if (sentence_start) text[i] = upper(text[i]);
    }
    sentence_start = false;
    i = end;
  }
  return text;
}

bool ends_a_sentence(const std::string& text) {
  return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

// Where a line longer than a line is best broken: after its last sentence
// that fits, else its last word that fits, else at the width.
std::size_t break_at(std::string_view text) {
  const std::string_view fits = text.substr(0, kLongestSpokenLine + 1);
  for (const char* stop : {". ", "! ", "? ", ", ", " "}) {
    const std::size_t at = fits.rfind(stop);
    if (at != std::string_view::npos && at > 0) return at + 1;
  }
  return kLongestSpokenLine;
}

// The menu's labels run their words together, and the help names them so;
// "ANY_SEVEN" and the like come out whole from the rules that follow.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRunTogether{{
    {"RollDice", "Roll dice"},
    {"DontPass", "Don't pass"},
    {"DontCome", "Don't come"},
    {"Big6/8", "Big 6 or 8"},
}};

// Each label run together, in any case, as its words.
std::string with_labels_apart(std::string_view text) {
  std::string out(text);
  for (const auto& [shown, said] : kRunTogether) {
    for (std::size_t at = 0; at + shown.size() <= out.size(); ++at) {
      bool same = true;
      for (std::size_t k = 0; k < shown.size() && same; ++k)
        same = lower(out[at + k]) == lower(shown[k]);
      const bool word_ends = at + shown.size() == out.size() || !is_letter(out[at + shown.size()]);
      if (!same || !word_ends || (at > 0 && is_letter(out[at - 1]))) continue;
      out.replace(at, shown.size(), said);
      at += said.size();
    }
  }
  return out;
}

}  // namespace

std::string spoken(std::string_view text) {
  bool starred = false;
  std::string out =
      without_capitals(with_single_blanks(without_symbols(with_labels_apart(text), starred)));
  // "*** NO BET ***" was a sentence of its own.
  if (starred && !out.empty() && !ends_a_sentence(out)) out += '.';
  return out;
}

std::string spoken_label(std::string_view label) {
  // The hardways, "2+2" to "5+5", are said by their totals.
  if (label.size() == 3 && label[1] == '+' && label[0] == label[2] && is_digit(label[0])) {
    return "Hard " + std::to_string(2 * (label[0] - '0'));
  }
  return spoken(label);
}

std::string change_words(float net) {
  if (net > 0) return "up " + dollars(net);
  if (net < 0) return "down " + dollars(-net);
  return "even";
}

std::string money_words(const TableState& s) {
  return "In hand " + dollars(s.bankroll) + ", on the table " + dollars(s.bets_on_table) +
         ", total " + dollars(s.bankroll + s.bets_on_table) + ", " + change_words(net_position(s)) +
         ".";
}

std::string point_words(const TableState& s) {
  return s.coming_out ? "Coming out." : "The point is " + std::to_string(s.point) + ".";
}

void Narration::write_line(const std::string& text) {
  end_line();
  if (!pending_bet_.empty()) {
    const std::string bet = std::exchange(pending_bet_, {});
    write_line(bet);
  }
  std::string_view rest = text;
  while (rest.size() > kLongestSpokenLine) {
    const std::size_t at = break_at(rest);
    std::string_view part = rest.substr(0, at);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    out_.write_text(std::string(part) + "\n");
    rest.remove_prefix(at);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  if (!rest.empty()) out_.write_text(std::string(rest) + "\n");
}

void Narration::say(std::string_view line) {
  std::string text = spoken(line);
  if (text.empty()) return;
  if (holding_) {
    held_.push_back(std::move(text));
    return;
  }
  if (patter_ && verbosity_ == Verbosity::kBrief) return;
  write_line(text);
}

void Narration::ask(std::string_view question) {
  end_line();
  if (!pending_bet_.empty()) write_line(std::exchange(pending_bet_, {}));
  // One blank between the question and the answer, however many end it.
  out_.write_text(spoken(question) + " ");
  open_ = true;
}

void Narration::echo(std::string_view typed) {
  if (typed.empty()) return;
  // What the player types is said as typed; the game's own words, such as
  // "*** NO BET ***", in their spoken form.
  const bool words = typed.size() > 1;
  const bool blank_first = typed.front() == ' ';
  out_.write_text(words ? (blank_first ? " " : "") + spoken(typed) : std::string(typed));
  open_ = true;
}

void Narration::end_line() {
  if (!open_) return;
  open_ = false;
  out_.write_text("\n");
}

void Narration::status(const std::string& money, const std::string& point, float in_hand) {
  if (holding_) return;  // the roll's report carries the standing
  if (!pending_bet_.empty()) {
    const std::string bet = std::exchange(pending_bet_, {});
    write_line(bet + " In hand " + dollars(in_hand) + ".");
    money_said_ = money;
    point_said_ = point;
    return;
  }
  const bool money_moved = money != money_said_;
  const bool point_moved = point != point_said_;
  money_said_ = money;
  point_said_ = point;
  if (money_moved && point_moved) {
    write_line(money + " " + point);
  } else if (money_moved) {
    write_line(money);
  } else if (point_moved) {
    write_line(point);
  }
}

void Narration::repeat_status() {
  if (!money_said_.empty()) write_line(money_said_ + " " + point_said_);
}

void Narration::bet_placed(std::string line) {
  if (!pending_bet_.empty()) write_line(std::exchange(pending_bet_, {}));
  pending_bet_ = std::move(line);
}

void Narration::menu(std::string_view line) {
  const std::string text = spoken(line);
  if (text == menu_said_) return;
  menu_said_ = text;
  write_line(text);
  if (!hint_said_) {
    hint_said_ = true;
    write_line("Keys: l items, b bets, m money, r last roll, v brief or full, k all keys.");
  }
}

void Narration::begin_roll(Millis at) {
  rolled_at_ = at;
  end_line();
  if (!pending_bet_.empty()) write_line(std::exchange(pending_bet_, {}));
  holding_ = true;
  held_.clear();
  // In brief the menu that follows every roll goes without saying.
  if (verbosity_ == Verbosity::kFull) menu_said_.clear();
}

std::vector<std::string> Narration::end_roll() {
  holding_ = false;
  return std::exchange(held_, {});
}

void Narration::tell_roll(const std::vector<ReportLine>& report, const TableState& s) {
  last_roll_.clear();
  for (const ReportLine& line : report) {
    if (line.again) last_roll_.push_back(line.text);
    write_line(line.text);
  }
  money_said_ = money_words(s);
  point_said_ = point_words(s);
}

void Narration::repeat_roll() {
  if (last_roll_.empty()) {
    write_line("No roll yet.");
    return;
  }
  for (const std::string& line : last_roll_) write_line(line);
}

void narrate(Game& g, std::string_view line) {
  if (g.narration) g.narration->say(line);
}

namespace {

// A row laid out as a table or a heading (its words set apart by runs of
// blanks) is a line of its own; a row of running text goes on the one
// before it.
bool stands_alone(std::string_view row) {
  const std::size_t first = row.find_first_not_of(' ');
  const std::size_t last = row.find_last_not_of(' ');
  bool quoted = false;  // the blanks of a quoted label are its own
  for (std::size_t at = first; at + 1 < last; ++at) {
    if (row[at] == '"') quoted = !quoted;
    if (quoted || row[at] != ' ' || row[at + 1] != ' ') continue;
    const char before = row[at - 1];
    const bool after_a_sentence = before == '.' || before == '!' || before == '?' || before == ':';
    if (!after_a_sentence || row[at + 2] == ' ') return true;
    ++at;
  }
  return false;
}

// A sentence about the picture (the rows of the screen, the highlight, the
// mouse, where a figure stands on the felt) means nothing to the ear.
bool about_the_picture(std::string_view sentence) {
  std::string lower_case(sentence);
  for (char& c : lower_case) c = lower(c);
  for (const char* word : {"highlight", "click", "blink", "stands above", "screen", "row 2"}) {
    if (lower_case.find(word) != std::string::npos) return true;
  }
  return false;
}

// The sentences of a paragraph that are not about the picture.
std::string for_the_ear(const std::string& paragraph) {
  std::string kept;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = start;
    for (;;) {
      end = paragraph.find_first_of(".!?", end);
      if (end == std::string::npos || end + 1 == paragraph.size() || paragraph[end + 1] == ' ') {
        break;
      }
      ++end;
    }
    end = end == std::string::npos ? paragraph.size() : end + 1;
    const std::string sentence = paragraph.substr(start, end - start);
    if (!about_the_picture(sentence)) kept += sentence;
    start = end;
  }
  return kept;
}

}  // namespace

void narrate_prose(Game& g, int first, int last) {
  if (!g.narration) return;
  const Page& page = g.screen.written();
  std::string paragraph;
  const auto say_paragraph = [&] {
    g.narration->say(for_the_ear(paragraph));
    paragraph.clear();
  };
  for (int row = first; row <= last; ++row) {
    const std::string text = page.row_text(row);
    if (text.find_first_not_of(' ') == std::string::npos) {
      say_paragraph();
    } else if (stands_alone(text)) {
      say_paragraph();
      paragraph = text;
      say_paragraph();
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + text;
    }
  }
  say_paragraph();
}

}  // namespace stickworth

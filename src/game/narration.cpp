#include "game/narration.h"

namespace stickworth {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void Narration::say(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.empty()) return;
  end_line();
  out_.write_text(std::string(text) + "\n");
}

void Narration::ask(std::string_view question) {
  end_line();
  out_.write_text(std::string(trimmed(question)) + " ");
  open_ = true;
}

void Narration::echo(std::string_view typed) {
  if (typed.empty()) return;
  out_.write_text(typed);
  open_ = true;
}

void Narration::end_line() {
  if (!open_) return;
  open_ = false;
  out_.write_text("\n");
}

void Narration::status(const std::string& money, const std::string& point) {
  const bool money_moved = money != money_said_;
  const bool point_moved = point != point_said_;
  money_said_ = money;
  point_said_ = point;
  if (money_moved && point_moved) {
    say(money + " " + point);
  } else if (money_moved) {
    say(money);
  } else if (point_moved) {
    say(point);
  }
}

void Narration::repeat_status() {
  if (!money_said_.empty()) say(money_said_ + " " + point_said_);
}

void narrate(Game& g, std::string_view line) {
  if (g.narration) g.narration->say(line);
}

}  // namespace stickworth

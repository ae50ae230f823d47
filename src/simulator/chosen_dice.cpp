/*
 * Reads dice faces from a text in one pass, refusing the first character that fits nowhere, then
 * pairs them into rolls and takes a digest of the text.
 */
#include "simulator/chosen_dice.h"

#include "simulator/sha256.h"

namespace stickworth {

std::optional<ChosenDice> parse_dice(const std::string& text, std::string& problem) {
  constexpr std::size_t kMostRolls = 1'000'000;
  ChosenDice dice;
  std::vector<int> faces;
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Stops short of the newline, so the next pass still counts the line.
    if (c == '#') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '\n') {
      ++line;
    } else if (c >= '1' && c <= '6' &&
               (i + 1 == text.size() || text[i + 1] < '0' || text[i + 1] > '9')) {
      if (faces.size() == 2 * kMostRolls) {
        problem = "more than " + std::to_string(kMostRolls) + " rolls";
        return std::nullopt;
      }
      faces.push_back(c - '0');
    } else if (c != ' ' && c != '\t' && c != ',' && c != '\r') {
      // A face must stand alone: in 12 the 1 is followed by a digit and ends up here.
      problem =
          "line " + std::to_string(line) + " is not pairs of faces 1 to 6 (a '#' begins a comment)";
      return std::nullopt;
    }
  }
  if (faces.empty()) {
    problem = "it lists no dice";
    return std::nullopt;
  }
  if (faces.size() % 2 != 0) {
    problem = "it lists an odd number of dice: every roll is a pair";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < faces.size(); i += 2) dice.rolls.push_back({faces[i], faces[i + 1]});
  // Taken over the raw text, so a changed comment or space gives the same dice another digest.
  dice.digest = sha256_hex(text);
  return dice;
}

}  // namespace stickworth

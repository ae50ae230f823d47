/*
 * Copies one row's 80 cells into a string, blanks included, without their colours.
 */
#include "game/text_screen.h"

namespace stickworth {

std::string Page::row_text(int row) const {
  std::string text;
  text.reserve(kScreenCols);
  for (int col = 1; col <= kScreenCols; ++col) text.push_back(static_cast<char>(at(row, col).ch));
  return text;
}

}  // namespace stickworth

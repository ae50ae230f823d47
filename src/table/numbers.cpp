#include "table/numbers.h"

#include <cmath>
#include <cstdio>

namespace stickworth {

std::string number_text(float value) {
  std::string text = value < 0 ? "-" : " ";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", std::fabs(static_cast<double>(value)));
  std::string body = digits;
  // No zero before the point for values below one: .5, not 0.5.
  if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  // The exponent keeps a sign and two digits; %G already writes it that way.
  return text + body;
}

}  // namespace stickworth

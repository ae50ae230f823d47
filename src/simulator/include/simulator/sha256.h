// SHA-256 (FIPS 180-4), for what must be recognised again exactly: a
// strategy's text (a script's included), and the contents of a shard file.
// A strategy that comes from elsewhere than a text (a script) sets its
// Strategy::digest to sha256_hex of the text that defines it, so shards of
// one run can tell it from any other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stickworth {

std::array<std::uint8_t, 32> sha256(std::string_view data);

// The digest as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view data);

}  // namespace stickworth

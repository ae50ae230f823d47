// The layout of the four data files, shared by the game and by the tool that
// writes them.
#pragma once

namespace stickworth::help_format {

inline constexpr const char* kHelpTextFile = "stikwrth.hlp";
inline constexpr const char* kHelpIndexFile = "stikwrth.ind";
inline constexpr const char* kMessageIndexFile = "stikwrth.eix";
inline constexpr const char* kMessageTextFile = "stikwrth.enc";

// Each stored message byte is its character's code lowered by this much. No
// more than the line feed's code, so that every character a message holds,
// its line ends included, still fits a byte from 0 to 255.
inline constexpr int kCharacterShift = 10;
static_assert(kCharacterShift > 0 && kCharacterShift <= '\n');

inline constexpr int kTopicCount = 20;
inline constexpr int kMessageCount = 48;
inline constexpr int kRecordBytes = 4;
inline constexpr int kLargestByteNumber = 32767;

}  // namespace stickworth::help_format

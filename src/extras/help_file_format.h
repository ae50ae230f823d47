// The layout of the four data files, shared by the game and by the tool that
// writes them.
#pragma once

namespace stickworth::help_format {

inline constexpr const char* kHelpTextFile = "stikwrth.hlp";
inline constexpr const char* kHelpIndexFile = "stikwrth.ind";
inline constexpr const char* kMessageIndexFile = "stikwrth.eix";
inline constexpr const char* kMessageTextFile = "stikwrth.enc";

// Each stored message byte is its character's code lowered by this much.
inline constexpr int kCharacterShift = 37;
// The stored byte is a signed 8-bit value (two's complement), so that the
// shift can take a carriage return or a blank below zero and still fit.
inline constexpr int kLowestStoredByte = -128;
inline constexpr int kHighestStoredByte = 127;

inline constexpr int kTopicCount = 20;
inline constexpr int kMessageCount = 48;
inline constexpr int kRecordBytes = 4;
inline constexpr int kLargestByteNumber = 32767;

}  // namespace stickworth::help_format

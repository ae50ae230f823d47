// The layout of the data files, shared by the game and by the tool that
// writes them.
#pragma once

namespace stickworth::help_format {

inline constexpr const char* kHelpTextFile = "stikwrth.hlp";
inline constexpr const char* kHelpIndexFile = "stikwrth.ind";
inline constexpr const char* kMessageIndexFile = "stikwrth.eix";
inline constexpr const char* kMessageTextFile = "stikwrth.enc";
// Today's tables' bets and actions have a help file of their own, so the
// classic file keeps one topic for each menu item and nothing more. It holds
// topics only, laid out and indexed as the classic topics are.
inline constexpr const char* kTodayHelpTextFile = "stiktday.hlp";
inline constexpr const char* kTodayHelpIndexFile = "stiktday.ind";
// The dealer's school's topics, laid out the same way in a file of their own.
inline constexpr const char* kSchoolHelpTextFile = "stikschl.hlp";
inline constexpr const char* kSchoolHelpIndexFile = "stikschl.ind";

// Each stored message byte is its character's code lowered by this much. No
// more than the line feed's code, so that every character a message holds,
// its line ends included, still fits a byte from 0 to 255.
inline constexpr int kCharacterShift = 10;
static_assert(kCharacterShift > 0 && kCharacterShift <= '\n');

inline constexpr int kTopicCount = 20;
inline constexpr int kMessageCount = 48;
inline constexpr int kTodayTopicCount = 14;
inline constexpr int kSchoolTopicCount = 2;
inline constexpr int kRecordBytes = 4;
inline constexpr int kLargestByteNumber = 32767;

// Record 1 of the help index belongs to no topic; topic t is record t + 1.
inline constexpr int kHelpIndexBytes = (kTopicCount + 1) * kRecordBytes;
inline constexpr int kMessageIndexBytes = kMessageCount * kRecordBytes;
inline constexpr int kTodayHelpIndexBytes = (kTodayTopicCount + 1) * kRecordBytes;
inline constexpr int kSchoolHelpIndexBytes = (kSchoolTopicCount + 1) * kRecordBytes;
// The furthest byte a record can name, and the line end that follows the
// last topic's last line.
inline constexpr int kLargestTextFileBytes = kLargestByteNumber + 2;

// A topic's range runs from the first byte of its first line to the last
// byte of its last line, so the byte after it is a carriage return; a
// message's range takes in the carriage return and line feed of its last
// line. Either starts at the file's start or just after a line feed.
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kEndMark = '~';  // first character of the line ending the instructions

inline constexpr int kMostMessageLines = 3;

}  // namespace stickworth::help_format

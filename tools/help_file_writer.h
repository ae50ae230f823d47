// Turns the readable sources in data/ into the four files the game reads:
// the help text with its index, and the stored messages with theirs.
//
// The sources are plain text, one screen line per source line. A line that
// starts with "#" is a comment. A line that starts with "=== " opens a
// section: "=== page N" in the instructions, "=== topic N: title" in the
// topics, "=== message N" in the messages, numbered from 1 in order. Blank
// lines at the end of a section are dropped; everything else is kept as
// written.
#pragma once

#include <stdexcept>
#include <string>

namespace stickworth::help_tool {

inline constexpr const char* kInstructionsSource = "instructions.txt";
inline constexpr const char* kTopicsSource = "topics.txt";
inline constexpr const char* kMessagesSource = "messages.txt";
inline constexpr const char* kTodayTopicsSource = "today_topics.txt";
inline constexpr const char* kSchoolTopicsSource = "school_topics.txt";

// Pages of the instructions and help topics share the 80-column screen; an
// instruction page holds 22 lines, a topic fills at most the 24 rows above
// the key prompt. A topic's lines are written one after the other, and a
// character in column 80 already moves the cursor to the next row, so a
// topic line followed by its line feed has one column less.
inline constexpr int kScreenColumns = 80;
inline constexpr int kTopicColumns = 79;
inline constexpr int kInstructionPageLines = 22;
inline constexpr int kTopicLines = 24;
inline constexpr int kMessageColumns = 80;

struct SourceText {
  std::string name;  // used in error messages only
  std::string text;
};

struct HelpSources {
  SourceText instructions;
  SourceText topics;
  SourceText messages;
};

// The four files, byte for byte.
struct HelpFiles {
  std::string help_text;      // stikwrth.hlp
  std::string help_index;     // stikwrth.ind
  std::string message_index;  // stikwrth.eix
  std::string message_text;   // stikwrth.enc
};

// A source that cannot be made into files the game reads correctly. The
// message names the source file and, where there is one, the line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

HelpFiles build_help_files(const HelpSources& sources);

// Today's tables' topics alone, in a text and index laid out as the classic
// topics are: record 1 belongs to no topic, topic t is record t + 1.
struct TopicFiles {
  std::string help_text;   // stiktday.hlp, stikschl.hlp
  std::string help_index;  // stiktday.ind, stikschl.ind
};
TopicFiles build_today_topics(const SourceText& topics);
// The dealer's school's topics, laid out the same way.
TopicFiles build_school_topics(const SourceText& topics);

}  // namespace stickworth::help_tool

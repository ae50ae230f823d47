// make_help_files <data-dir> <out-dir>
//
// Reads instructions.txt, topics.txt, messages.txt, today_topics.txt and
// school_topics.txt from data-dir and writes the game's eight data files into
// out-dir. Every check runs before
// the first file is written, so a refused source leaves out-dir untouched.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "extras/help_file_format.h"
#include "help_file_writer.h"

namespace {

namespace fs = std::filesystem;
namespace tool = stickworth::help_tool;
namespace fmt = stickworth::help_format;

// Binary mode hands over the bytes as they are; parse_sections deals with both kinds of line end.
// An empty file gives an empty string, not a failure, and is left for the builders to judge.
std::optional<std::string> read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Binary mode matters here: the bytes already hold CR LF, and text mode on Windows would add
// another carriage return, shifting every byte number in the index.
bool write_whole(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the state is read only afterwards; a disk that
  // fills up at the flush is then reported as a failure too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for a wrong command line, 1 when a source cannot be read or is refused or a file
// cannot be written, and 0 once all eight files are out.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help_files <data-dir> <out-dir>\n";
    return 2;
  }
  const fs::path data_dir = argv[1];
  const fs::path out_dir = argv[2];

  tool::HelpSources sources;
  tool::SourceText today_topics;
  tool::SourceText school_topics;
  // Each name is paired with the variable its text goes into, so one loop fills them all. The full
  // path becomes the source's name and so appears in error messages.
  std::pair<const char*, tool::SourceText*> inputs[] = {
      {tool::kInstructionsSource, &sources.instructions}, {tool::kTopicsSource, &sources.topics},
      {tool::kMessagesSource, &sources.messages},         {tool::kTodayTopicsSource, &today_topics},
      {tool::kSchoolTopicsSource, &school_topics},
  };
  for (auto& [name, source] : inputs) {
    fs::path path = data_dir / name;
    std::optional<std::string> text = read_whole(path);
    if (!text) {
      std::cerr << "make_help_files: cannot read " << path.string() << "\n";
      return 1;
    }
    *source = tool::SourceText{path.string(), std::move(*text)};
  }

  tool::HelpFiles files;
  tool::TopicFiles today;
  tool::TopicFiles school;
  // All three builds stay ahead of the first write, so a fault in the last source still leaves the
  // old files alone.
  try {
    files = tool::build_help_files(sources);
    today = tool::build_today_topics(today_topics);
    school = tool::build_school_topics(school_topics);
  } catch (const tool::SourceError& error) {
    std::cerr << "make_help_files: " << error.what() << "\nNo files were written.\n";
    return 1;
  }

  std::error_code made;
  // The error code form does not throw, and an existing directory is no error. If the directory
  // cannot be made, the first write fails and reports it.
  fs::create_directories(out_dir, made);
  const std::pair<const char*, const std::string*> outputs[] = {
      {fmt::kHelpTextFile, &files.help_text},
      {fmt::kHelpIndexFile, &files.help_index},
      {fmt::kMessageIndexFile, &files.message_index},
      {fmt::kMessageTextFile, &files.message_text},
      {fmt::kTodayHelpTextFile, &today.help_text},
      {fmt::kTodayHelpIndexFile, &today.help_index},
      {fmt::kSchoolHelpTextFile, &school.help_text},
      {fmt::kSchoolHelpIndexFile, &school.help_index},
  };
  for (const auto& [name, bytes] : outputs) {
    if (!write_whole(out_dir / name, *bytes)) {
      std::cerr << "make_help_files: cannot write " << (out_dir / name).string() << "\n";
      // Half a set of files would pair a new index with an old text.
      for (const auto& [written, unused] : outputs) {
        // The loop goes over all eight names, written yet or not, and so also removes files left
        // by an earlier run. A name that does not exist is no error, and a failed removal does not
        // stop the others.
        std::error_code ignored;
        fs::remove(out_dir / written, ignored);
      }
      return 1;
    }
  }
  return 0;
}

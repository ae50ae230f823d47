/*
 * Reads and writes whole files through C stdio, turning a failed call into one line built from
 * errno while it still holds that call's reason.
 */
#include "platform/text_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stickworth {

namespace {

std::string problem_with(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

FileText read_text_file(const std::string& path) {
  FileText file;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    file.problem = problem_with(path);
    return file;
  }
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  // fread returns 0 at the end of the file and on an error alike; after an error the part already
  // read is dropped.
  const bool failed = std::ferror(in) != 0;
  if (failed) file.problem = problem_with(path);
  std::fclose(in);
  if (!failed) file.text = std::move(text);
  return file;
}

std::optional<std::string> write_text_file(const std::string& path, const std::string& text) {
  // Process 412 writes a.json as a.json.part-412, so two processes never share a part file.
  const std::string part = path + ".part-" + std::to_string(::getpid());
  std::FILE* out = std::fopen(part.c_str(), "wb");
  if (out == nullptr) return problem_with(path);
  // fflush must come before fsync, which cannot reach bytes still in stdio's buffer.
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                       std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
  // Built before fclose, which may change errno.
  const std::string problem = written ? "" : problem_with(path);
  if (std::fclose(out) != 0 && written) {
    std::remove(part.c_str());
    return problem_with(path);
  }
  if (!written) {
    std::remove(part.c_str());
    return problem;
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    const std::string failure = problem_with(path);
    std::remove(part.c_str());
    return failure;
  }
  return std::nullopt;
}

}  // namespace stickworth

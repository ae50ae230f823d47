#include "platform/visit_ledger.h"

#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/environment.h"

namespace stickworth {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::string failure(const fs::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

std::string not_a_plain_file(const fs::path& path) {
  return path.string() + " is not a plain file";
}

// What opening the directory or the file found: an open descriptor, or
// the reason there is none and whether that is only that nothing is there.
struct Opened {
  int fd = -1;
  std::string problem;
  bool missing = false;
};

// Makes every missing directory down to dir, each with mode 0700.
std::optional<std::string> make_directories(const fs::path& dir) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return failure(partial, errno);
  }
  return std::nullopt;
}

// The directory the ledger lies in, taken only when it is the player's own
// and nobody else can write in it: otherwise another user could put a link
// or a pipe in the ledger's place, or take the file away between two looks.
// The file is then opened relative to this very directory, so the one
// checked is the one used. A link in the directory's place is not
// followed either: it could lead to another directory of the player's,
// where the game has no business writing.
Opened open_directory(const fs::path& dir) {
  Opened opened;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    opened.missing = error == ENOENT;
    struct stat link {};
    const bool is_link = (error == ENOTDIR || error == ELOOP) && ::lstat(dir.c_str(), &link) == 0 &&
                         S_ISLNK(link.st_mode);
    opened.problem =
        is_link ? dir.string() + " is a symbolic link, not a directory" : failure(dir, error);
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.problem = failure(dir, errno);
  } else if (status.st_uid != ::geteuid()) {
    opened.problem = dir.string() + " belongs to another user";
  } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    opened.problem = dir.string() + " can be written by others";
  } else {
    opened.fd = fd;
    return opened;
  }
  ::close(fd);
  return opened;
}

// Opens the ledger as a plain file only: never through a symbolic link,
// never waiting for a pipe's other end.
Opened open_plain_file(int dir_fd, const fs::path& file, int flags) {
  Opened opened;
  const int fd = ::openat(dir_fd, file.filename().c_str(),
                          flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    opened.missing = errno == ENOENT;
    // A link (ELOOP), a directory (EISDIR), a pipe or socket with nobody
    // at the other end (ENXIO).
    const bool other_kind = errno == ELOOP || errno == EISDIR || errno == ENXIO;
    opened.problem = other_kind ? not_a_plain_file(file) : failure(file, errno);
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.problem = failure(file, errno);
  } else if (!S_ISREG(status.st_mode)) {
    opened.problem = not_a_plain_file(file);
  } else {
    opened.fd = fd;
    return opened;
  }
  ::close(fd);
  return opened;
}

// A game holds the ledger's lock for one look at the last byte and one
// write, so a short wait is plenty; the kernel has no lock wait with a
// timeout, so the wait is a few sleeps, growing, up to this long.
constexpr milliseconds kLockWait{2000};

// True once the lock is held, or when the file system keeps no locks (the
// append then goes ahead as it would have before there was one).
bool take_lock(int fd, int operation) {
  milliseconds slept{0};
  milliseconds step{1};
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (slept >= kLockWait) return false;
    std::this_thread::sleep_for(step);
    slept += step;
    step = std::min(step * 2, milliseconds{100});
  }
}

// Hands the lines of a buffer on, keeping the unfinished last one for the
// next buffer, and never more of it than the longest line the reader wants.
class LineSplitter {
 public:
  LineSplitter(std::size_t longest_line,
               const std::function<void(std::optional<std::string_view>)>& line)
      : longest_(longest_line), line_(line) {}

  void take(const char* bytes, std::size_t count) {
    const char* const end = bytes + count;
    while (bytes < end) {
      const auto* line_end =
          static_cast<const char*>(std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes)));
      const char* piece_end = line_end != nullptr ? line_end : end;
      const auto length = static_cast<std::size_t>(piece_end - bytes);
      if (!too_long_ && partial_.empty() && line_end != nullptr) {
        hand_on(std::string_view(bytes, length));  // the common case: no copy
      } else if (!too_long_ && partial_.size() + length <= longest_) {
        partial_.append(bytes, length);
        if (line_end != nullptr) hand_on(partial_);
      } else {
        too_long_ = true;
        partial_.clear();
        if (line_end != nullptr) hand_on(std::string_view());
      }
      bytes = line_end != nullptr ? line_end + 1 : end;
    }
  }

  // The end of the file: a last line without its line end is a line too.
  void finish() {
    if (too_long_ || !partial_.empty()) hand_on(partial_);
  }

 private:
  void hand_on(std::string_view text) {
    if (too_long_ || text.size() > longest_) {
      line_(std::nullopt);
    } else {
      line_(text);
    }
    too_long_ = false;
    partial_.clear();
  }

  std::size_t longest_;
  const std::function<void(std::optional<std::string_view>)>& line_;
  std::string partial_;    // the line begun in an earlier buffer
  bool too_long_ = false;  // the line under way is longer than the longest: dropped
};

}  // namespace

std::optional<fs::path> ledger_path(const std::optional<std::string>& xdg_state_home,
                                    const std::optional<std::string>& home) {
  fs::path state;
  if (xdg_state_home && !xdg_state_home->empty() && xdg_state_home->front() == '/') {
    state = *xdg_state_home;
  } else if (home && !home->empty()) {
    state = fs::path(*home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  return state / "stickworth" / "visits.tsv";
}

std::optional<fs::path> ledger_path() {
  return ledger_path(environment_variable("XDG_STATE_HOME"), environment_variable("HOME"));
}

std::optional<std::string> append_to_ledger(const fs::path& file, const std::string& line) {
  if (auto problem = make_directories(file.parent_path())) return problem;
  const Opened dir = open_directory(file.parent_path());
  if (dir.fd < 0) return dir.problem;
  const Descriptor dir_fd(dir.fd);
  const Opened opened = open_plain_file(dir_fd.get(), file, O_RDWR | O_APPEND | O_CREAT);
  if (opened.fd < 0) return opened.problem;
  Descriptor fd(opened.fd);
  // The look at the last byte and the write are one step under the lock:
  // otherwise a game finishing at the same moment could append between
  // them, and its whole line would be taken for one cut short.
  if (!take_lock(fd.get(), LOCK_EX)) return file.string() + " is held by another game";
  // A last line left without its end (a write cut short, an editor) gets
  // one, so the new line stays whole; it goes out in the same single write.
  std::string text = line;
  struct stat status {};
  const bool sized = ::fstat(fd.get(), &status) == 0;
  char last = '\n';
  if (sized && status.st_size > 0 && ::pread(fd.get(), &last, 1, status.st_size - 1) == 1 &&
      last != '\n') {
    text.insert(text.begin(), '\n');
  }
  const ssize_t written = ::write(fd.get(), text.data(), text.size());
  const int write_error = errno;
  // A write cut short (a full disk) is taken back off while the lock is
  // held, so the ledger never keeps the stub of a line.
  if (written > 0 && static_cast<std::size_t>(written) != text.size() && sized) {
    [[maybe_unused]] const int cut = ::ftruncate(fd.get(), status.st_size);
  }
  const bool closed = fd.close() == 0;  // lets go of the lock too
  if (written < 0) return failure(file, write_error);
  if (static_cast<std::size_t>(written) != text.size()) return failure(file, ENOSPC);
  if (!closed) return failure(file, errno);
  return std::nullopt;
}

LedgerReading read_ledger(const fs::path& file, std::size_t longest_line,
                          const std::function<void(std::optional<std::string_view>)>& line) {
  LedgerReading reading;
  const auto refused = [&](const Opened& opened) {
    reading.state =
        opened.missing ? LedgerReading::State::missing : LedgerReading::State::unreadable;
    reading.problem = opened.problem;
    return reading;
  };
  const Opened dir = open_directory(file.parent_path());
  if (dir.fd < 0) return refused(dir);
  const Descriptor dir_fd(dir.fd);
  const Opened opened = open_plain_file(dir_fd.get(), file, O_RDONLY);
  if (opened.fd < 0) return refused(opened);
  const Descriptor fd(opened.fd);

  // The size is taken while no game is appending, so the read ends on a
  // line end, never in a line still being written; a ledger growing while
  // it is read cannot keep the reading going either.
  const bool locked = take_lock(fd.get(), LOCK_SH);
  struct stat status {};
  const int stat_result = ::fstat(fd.get(), &status);
  if (locked) ::flock(fd.get(), LOCK_UN);
  if (stat_result != 0) {
    reading.state = LedgerReading::State::unreadable;
    reading.problem = failure(file, errno);
    return reading;
  }
  ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  constexpr std::size_t kBufferBytes = 1 << 20;
  const auto buffer = std::make_unique<char[]>(kBufferBytes);
  LineSplitter splitter(longest_line, line);
  auto left = static_cast<std::uintmax_t>(status.st_size);
  while (left > 0) {
    const ssize_t got =
        ::read(fd.get(), buffer.get(),
               static_cast<std::size_t>(std::min<std::uintmax_t>(kBufferBytes, left)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reading.state = LedgerReading::State::unreadable;
      reading.problem = failure(file, errno);
      return reading;
    }
    if (got == 0) break;  // cut shorter meanwhile
    left -= static_cast<std::uintmax_t>(got);
    splitter.take(buffer.get(), static_cast<std::size_t>(got));
  }
  splitter.finish();
  reading.state = LedgerReading::State::read;
  return reading;
}

std::string local_date_and_time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace stickworth

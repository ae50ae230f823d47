#include "platform/visit_ledger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/environment.h"

namespace stickworth {

namespace {

std::string failure(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

// Makes every missing directory down to dir, each with mode 0700.
std::optional<std::string> make_directories(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return failure(partial, errno);
  }
  struct stat status {};
  if (::stat(dir.c_str(), &status) != 0) return failure(dir, errno);
  if (!S_ISDIR(status.st_mode)) return failure(dir, ENOTDIR);
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ledger_path(const std::optional<std::string>& xdg_state_home,
                                                 const std::optional<std::string>& home) {
  std::filesystem::path state;
  if (xdg_state_home && !xdg_state_home->empty() && xdg_state_home->front() == '/') {
    state = *xdg_state_home;
  } else if (home && !home->empty()) {
    state = std::filesystem::path(*home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  return state / "stickworth" / "visits.tsv";
}

std::optional<std::filesystem::path> ledger_path() {
  return ledger_path(environment_variable("XDG_STATE_HOME"), environment_variable("HOME"));
}

std::optional<std::string> append_to_ledger(const std::filesystem::path& file,
                                            const std::string& line) {
  if (auto problem = make_directories(file.parent_path())) return problem;
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return failure(file, errno);
  // A last line left without its end (a write cut short) gets one, so the
  // new line stays whole; it goes out in the same single write.
  std::string text = line;
  struct stat status {};
  char last = '\n';
  if (::fstat(fd, &status) == 0 && status.st_size > 0 &&
      ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n') {
    text.insert(text.begin(), '\n');
  }
  const ssize_t written = ::write(fd, text.data(), text.size());
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (written < 0) return failure(file, write_error);
  if (static_cast<std::size_t>(written) != text.size()) return failure(file, ENOSPC);
  if (!closed) return failure(file, errno);
  return std::nullopt;
}

LedgerText read_ledger(const std::filesystem::path& file) {
  LedgerText ledger;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ledger.state = errno == ENOENT ? LedgerText::State::missing : LedgerText::State::unreadable;
    ledger.problem = failure(file, errno);
    return ledger;
  }
  char buffer[8192];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    ledger.text.append(buffer, static_cast<std::size_t>(got));
  }
  const int error = errno;
  ::close(fd);
  if (got < 0) {
    ledger.state = LedgerText::State::unreadable;
    ledger.problem = failure(file, error);
    ledger.text.clear();
    return ledger;
  }
  ledger.state = LedgerText::State::read;
  return ledger;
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

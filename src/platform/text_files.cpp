#include "platform/text_files.h"

#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace stickworth {

namespace {

namespace fs = std::filesystem;

std::string problem_with(const std::string& path, int error = errno) {
  return path + ": " + std::strerror(error);
}

const char* kind_of(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a directory";
  return "not a plain file";
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A name beside the file that nothing else is likely to hold; the link
// made to it fails rather than replace anything that does.
std::string fresh_name(const fs::path& dir, const fs::path& file) {
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto clock = static_cast<unsigned long>(std::clock());
    std::memcpy(random, &clock, std::min(sizeof random, sizeof clock));
  }
  std::string name = "." + file.filename().string() + ".";
  for (unsigned char byte : random) name += "0123456789abcdefghijklmnopqrstuv"[byte % 32];
  return (dir / name).string();
}

// The new file, not yet named where it is to be found: either a file with
// no name at all (unnamed), so that a run killed while writing leaves
// nothing behind, or, where the file system cannot make one, a fresh file
// that mkstemp made under a name no one could have planted a link at.
struct NewFile {
  int fd = -1;
  std::string name;  // what mkstemp made, or nothing for an unnamed file
};

fs::path directory_of(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

NewFile new_file_beside(const fs::path& file) {
  const fs::path dir = directory_of(file);
  NewFile made;
  // The unnamed file is named through /proc, so it is made only where that is there.
  if (::access("/proc/self/fd", X_OK) == 0) {
    made.fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (made.fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return made;
  }
  std::string pattern = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  made.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (made.fd >= 0) made.name = pattern;
  return made;
}

// Gives the unnamed file a name of its own beside the file, from which it
// is renamed into place.
std::optional<std::string> name_unnamed(int fd, const fs::path& file, int& error) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = fresh_name(directory_of(file), file);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    if (errno != EEXIST) break;
  }
  error = errno;
  return std::nullopt;
}

}  // namespace

PlainRead read_plain_file(const fs::path& path, std::size_t most_bytes, std::string& bytes) {
  // Not blocking, so that a pipe in a file's place cannot hold the program.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return PlainRead::kUnreadable;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return PlainRead::kUnreadable;
  if (!S_ISREG(status.st_mode)) return PlainRead::kNotAFile;
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > most_bytes) {
    return PlainRead::kTooLarge;
  }
  // Room for the size it has and a byte more, which tells that it grew
  // after its size was looked at; a file that grew is read on, in more
  // room, until one byte more than the limit tells it grew past that. The
  // room is never more than the file needs: --merge holds thousands.
  const std::size_t most_room = most_bytes + 1;
  bytes.assign(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == most_room) break;
      bytes.resize(std::min(most_room, bytes.size() * 2), '\0');
    }
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return PlainRead::kUnreadable;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > most_bytes) return PlainRead::kTooLarge;
  bytes.resize(filled);
  return PlainRead::kRead;
}

FileText read_text_file(const std::string& path, std::size_t most_bytes) {
  FileText file;
  std::string bytes;
  errno = 0;
  switch (read_plain_file(path, most_bytes, bytes)) {
    case PlainRead::kRead:
      file.text = std::move(bytes);
      break;
    case PlainRead::kNotAFile:
      file.problem = path + ": not a plain file";
      break;
    case PlainRead::kTooLarge:
      file.problem = path + ": larger than " + std::to_string(most_bytes >> 20) +
                     " MB, which no file of the program's comes near";
      break;
    case PlainRead::kUnreadable:
      file.problem = problem_with(path, errno != 0 ? errno : EIO);
      break;
  }
  return file;
}

std::optional<std::string> unfit_for_output(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return std::nullopt;
  return path + " is " + kind_of(status.st_mode) + ", not a plain file: it is left as it is";
}

std::optional<WriteProblem> write_text_file(const std::string& path, const std::string& text) {
  if (auto unfit = unfit_for_output(path)) return WriteProblem{*unfit, true};
  struct stat old {};
  const bool replaces = ::lstat(path.c_str(), &old) == 0;
  NewFile made = new_file_beside(path);
  if (made.fd < 0) return WriteProblem{problem_with(path)};
  Descriptor fd(made.fd);
  if (replaces) {
    // The figures take the place of the old file with its mode and owner
    // (an owner only root can give back; for anyone else it is their own).
    ::fchmod(fd.get(), old.st_mode & 0777);
    [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), 0666 & ~mask);
  }
  const auto failed = [&](int error) {
    if (!made.name.empty()) ::unlink(made.name.c_str());
    return WriteProblem{problem_with(path, error)};
  };
  if (!write_all(fd.get(), text) || ::fsync(fd.get()) != 0) return failed(errno);
  if (made.name.empty()) {
    int error = 0;
    const std::optional<std::string> named = name_unnamed(fd.get(), path, error);
    if (!named) return failed(error);
    made.name = *named;
  }
  if (fd.close() != 0) return failed(errno);
  // What is at path is looked at again: a link or a pipe put there during
  // the run is refused too. rename never follows a link in the new name's
  // place, so even one put there between the look and the rename is only
  // replaced, never written through.
  if (auto unfit = unfit_for_output(path)) {
    ::unlink(made.name.c_str());
    return WriteProblem{*unfit, true};
  }
  if (std::rename(made.name.c_str(), path.c_str()) != 0) return failed(errno);
  return std::nullopt;
}

}  // namespace stickworth

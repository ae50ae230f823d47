#include "platform/terminal_claim.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace stickworth {

namespace {

// The number of the terminal's own device. One reached through /dev/tty
// shows /dev/tty's number to fstat, the same for every terminal, so the
// kernel is asked which terminal it really is.
dev_t device_of(int fd, const struct stat& status) {
  unsigned int real = 0;
  if (::ioctl(fd, TIOCGDEV, &real) != 0) return status.st_rdev;
  // The kernel's own encoding of the number: 12 bits of major, 20 of minor.
  return makedev((real & 0xfff00) >> 8, (real & 0xff) | ((real >> 12) & 0xfff00));
}

bool is_node_of(const std::string& path, dev_t device) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == device;
}

// The device node of the terminal: the name the terminal goes by, or,
// when that is only /dev/tty, the node in /dev/pts or /dev of its number.
std::string node_of(int fd, dev_t device) {
  char name[PATH_MAX];
  if (::ttyname_r(fd, name, sizeof name) == 0 && std::string_view(name) != "/dev/tty" &&
      is_node_of(name, device)) {
    return name;
  }
  for (const char* dir : {"/dev/pts", "/dev"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      const std::string path = entry.path().string();
      if (path != "/dev/tty" && is_node_of(path, device)) return path;
    }
  }
  return "";
}

}  // namespace

// The claim is a lock on the terminal's device, taken through a descriptor
// of the game's own: one shared with the shell that started the game would
// keep the lock after the game, until the shell itself ends. Only those who
// can open the terminal can take it.
std::optional<int> claim_terminal(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) return -1;
  // A lock on /dev/tty itself would keep games on two terminals apart.
  const std::string name = node_of(fd, device_of(fd, status));
  if (name.empty()) return -1;
  const int claim = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (claim < 0) return -1;
  if (::flock(claim, LOCK_EX | LOCK_NB) == 0) return claim;
  const bool held = errno == EWOULDBLOCK;
  ::close(claim);
  if (held) return std::nullopt;
  return -1;
}

}  // namespace stickworth

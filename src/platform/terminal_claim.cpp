#include "platform/terminal_claim.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace stickworth {

// The claim is a lock on the terminal's device, taken through a descriptor
// of the game's own: one shared with the shell that started the game would
// keep the lock after the game, until the shell itself ends. Only those who
// can open the terminal can take it.
std::optional<int> claim_terminal(int fd) {
  char name[PATH_MAX];
  // /dev/tty stands for whichever terminal a process has: one lock on it
  // would keep games on two terminals apart from each other.
  if (::ttyname_r(fd, name, sizeof name) != 0 || std::string_view(name) == "/dev/tty") return -1;
  const int claim = ::open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (claim < 0) return -1;
  if (::flock(claim, LOCK_EX | LOCK_NB) == 0) return claim;
  const bool held = errno == EWOULDBLOCK;
  ::close(claim);
  if (held) return std::nullopt;
  return -1;
}

}  // namespace stickworth

// Preloaded into the game by the terminal measurement: every write() to
// the terminal (standard output) is also appended to the file named by
// STICKWORTH_WRITE_LOG as one record, its length in decimal, a line end,
// then the bytes. One record is one update as the program sent it, which
// the measurement replays one at a time.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction real_write() {
  static const auto function = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
  return function;
}

int log_fd() {
  static const int fd = [] {
    const char* path = std::getenv("STICKWORTH_WRITE_LOG");
    return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

void log_all(const void* bytes, size_t length) {
  const char* p = static_cast<const char*>(bytes);
  while (length > 0) {
    const ssize_t n = real_write()(log_fd(), p, length);
    if (n <= 0) return;
    p += n;
    length -= static_cast<size_t>(n);
  }
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t length) {
  const ssize_t written = real_write()(fd, bytes, length);
  if (fd == STDOUT_FILENO && written > 0 && log_fd() >= 0) {
    char header[32];
    const int n = std::snprintf(header, sizeof header, "%zd\n", written);
    log_all(header, static_cast<size_t>(n));
    log_all(bytes, static_cast<size_t>(written));
  }
  return written;
}

// The yardstick for the game's start-up: the least a curses program does
// to put a line on the screen, then wait for a key and give the terminal
// back.
#include <curses.h>

#include <clocale>
#include <cstdio>

int main() {
  std::setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  mvaddstr(3, 34, "STICKWORTH");
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}

// The rocket executable; the engine and game entry points are wired in as they land.
#include <cstdio>

int main() {
  std::puts("{\"status\":\"ok\"}");
  return 0;
}

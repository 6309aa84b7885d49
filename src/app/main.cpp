#include <cstdio>

int main() {
  std::puts("spellward");
  return 0;
}

#include <cstdio>

int main() {
  std::puts("mergeling");
  return 0;
}

// korvahost: the small host program that loads the module libraries and runs them.
#include <cstdio>
#include <cstring>

#include "host/Version.h"

namespace {

void Usage(std::FILE* out) {
  std::fputs("uso: korvahost [--version] [--help]\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("korvahost %s\n", KORVA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      Usage(stdout);
      return 0;
    }
    std::fprintf(stderr, "korvahost: opção desconhecida: %s\n", argv[i]);
    Usage(stderr);
    return 2;
  }
  Usage(stdout);
  return 0;
}

// A library another user planted: loading it runs its constructor, which
// leaves the mark "loaded by UID" at $TALLYFOX_PLANTED_MARK.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

[[gnu::constructor]] void LeaveMark() {
  const char* mark = std::getenv("TALLYFOX_PLANTED_MARK");
  if (mark == nullptr) return;
  if (std::FILE* file = std::fopen(mark, "a")) {
    std::fprintf(file, "loaded by %u\n", static_cast<unsigned>(::geteuid()));
    std::fclose(file);
  }
}

}  // namespace

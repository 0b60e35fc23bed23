#pragma once
// The peak resident size of one benchmark alone: the heap gives the memory
// that benchmarks run before it freed back to the system, and the process's
// high-water mark is set back to what it then holds, so they do not count.

#include <malloc.h>

#include <fstream>
#include <string>

namespace tallyfox::bench {

// Sets the process's peak resident size back to the memory it holds live.
inline void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident size since the last reset, in megabytes; 0 where the
// system does not say.
inline double PeakMemoryMB() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

}  // namespace tallyfox::bench

#pragma once
// The peak resident size of one benchmark alone: the process's high-water
// mark is set back to what it holds now, so benchmarks run before it in the
// same process do not count.

#include <fstream>
#include <string>

namespace tallyfox::bench {

// Sets the process's peak resident size back to its present size.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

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

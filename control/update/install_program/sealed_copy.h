#pragma once
// The install program's copy of the installer: a memory file of its own,
// filled from standard input with exactly the announced number of bytes (no
// more is read) and then sealed, so that what is checked is what runs. It
// has no path and goes with the program.

#include <QString>

#include <cstdint>

namespace tallyfox {

struct TSealedCopy {
  int Descriptor = -1;  // the sealed copy, at offset 0; -1 on failure
  int Error = 0;        // the errno when the copy could not be made
  QString Reason;       // why there is no copy
};

// Writes all `size` bytes to `fd`; false when a write fails.
bool WriteAll(int fd, const char* data, std::int64_t size);

// Copies `size` bytes of standard input into a sealed memory file.
// Input that ends sooner gives no descriptor, Error 0 and a reason.
TSealedCopy CopyInputSealed(std::int64_t size);

}  // namespace tallyfox

#pragma once
// The errors of the takeoff record model.

#include "platform/base/exception.h"

namespace tallyfox {

// Raised by the reader of the cell data text.
class eDrawListException : public Exception {
 public:
  using Exception::Exception;
};

// Raised for bad point-list and cell-list positions and cell-list misuse.
class eCellRefException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace tallyfox

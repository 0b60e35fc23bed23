#pragma once
// A failure that an interface method hands back as its own HRESULT (say
// E_NOTIMPL for an operation this build does not carry) instead of
// E_UNEXPECTED; SafeCall returns its ErrorCode.

#include "platform/com/error_info.h"

#include <QString>

#include <utility>

namespace tallyfox::com {

class EOleSysError : public EOleError {
 public:
  EOleSysError(HRESULT errorCode, QString message, int helpContext = 0)
      : EOleError(std::move(message), errorCode, {}, helpContext) {}
};

// Raised by the operations this build does not carry.
[[noreturn]] inline void ThrowNotImplemented() {
  throw EOleSysError(E_NOTIMPL, QStringLiteral("not available in this build"));
}

}  // namespace tallyfox::com

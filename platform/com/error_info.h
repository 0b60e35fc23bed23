#pragma once
// Error information: the thread's current error object (description,
// source, help) that a failing call leaves for its caller, and the two
// bridges between exceptions and failing HRESULTs:
// - SafeCall runs the body of an interface method: a failure that escapes
//   becomes a failing HRESULT (E_UNEXPECTED, or the code of an EOleError)
//   with its message as the error description and the given source;
// - OleCheck raises a failing HRESULT as an EOleError carrying the
//   description the callee left.

#include "platform/base/exception.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"

#include <QString>

#include <utility>

namespace tallyfox::com {

extern "C" {
// Replaces the thread's error object (null clears it).
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands over the thread's error object and clears it; S_FALSE and null when
// there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
}

// A failure that carries an HRESULT of its own.
class EOleError : public Exception {
 public:
  EOleError(QString message, HRESULT errorCode, QString source = {}, int helpContext = 0)
      : Exception(std::move(message), helpContext), errorCode_(errorCode), source_(std::move(source)) {}

  HRESULT ErrorCode() const { return errorCode_; }
  const QString& Source() const { return source_; }

 private:
  HRESULT errorCode_;
  QString source_;
};

// A short text for a result code ("Class not registered"), or
// "OLE error 0x80004005" for codes without one.
QString HResultText(HRESULT hr);

// Sets the thread's error object to a description, source and help context.
void SetErrorDescription(const QString& description, const QString& source, DWORD helpContext = 0);

// Inside a catch block: sets the error object from the exception being
// handled and returns its HRESULT.
HRESULT ErrorFromCurrentException(const QString& source) noexcept;

template <class Body>
HRESULT SafeCall(const QString& source, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return S_OK;
  } catch (...) {
    return ErrorFromCurrentException(source);
  }
}

// Raises EOleError for a failing `hr`, with the thread's error description
// (or HResultText) as its message.
void OleCheck(HRESULT hr);

}  // namespace tallyfox::com

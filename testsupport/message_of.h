#pragma once
// The message of the error a call raises, so that a test states the exact
// text beside the call.

#include <QString>

#include <functional>

namespace tallyfox::testing_support {

// The message of the exception of type E (a tallyfox::Exception) that the
// call raises; "no error" when it raises none.
template <typename E>
QString MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("no error");
}

}  // namespace tallyfox::testing_support

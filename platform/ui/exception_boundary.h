#pragma once
// The exception boundary: no exception may cross Qt's event loop. A failure
// caught at an event entry is shown in the message dialog (its message and
// help context for the system's own exceptions) and the loop goes on.

#include <QString>

#include <exception>
#include <utility>

namespace tallyfox::ui {

// The failure's message: a system exception's own, another exception's
// what(), else "Unknown error".
QString ExceptionMessage(const std::exception_ptr& failure) noexcept;
// Shows the failure as an error message with one OK button.
void ShowException(const std::exception_ptr& failure) noexcept;

// Runs `action`; a failure is shown and not passed on.
template <typename Action>
void Guarded(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
  } catch (...) {
    ShowException(std::current_exception());
  }
}

}  // namespace tallyfox::ui

#pragma once
// The one base class of every error the system raises: a message for the
// user and the help context that the message dialog offers with it.

#include <QString>

#include <exception>
#include <string>

namespace tallyfox {

class Exception : public std::exception {
 public:
  explicit Exception(QString message, int helpContext = 0);

  const QString& Message() const noexcept { return message_; }
  int HelpContext() const noexcept { return helpContext_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  int helpContext_;
  std::string utf8_;
};

// Raised where text must convert to a number and does not, with a message
// such as "'x' is not a valid integer value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Raised where a file cannot be created, read or written (a full disk).
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace tallyfox

#pragma once
// BSTR: a pointer to NUL-terminated UTF-16 text whose byte length (without
// the NUL) sits in the 32 bits before it. A null BSTR is the empty text.
// The functions have C linkage under their COM names, so a client that
// declares them itself can call them.

#include "platform/com/com_types.h"

#include <QString>
#include <QStringView>

#include <utility>

namespace tallyfox::com {

using BSTR = OLECHAR*;

extern "C" {
// Copies `text` up to its NUL; null gives null.
BSTR SysAllocString(const OLECHAR* text);
// `length` characters of `text` (NULs included), or zeros when `text` is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
}

// A new BSTR of the text that the caller owns.
BSTR AllocBstr(QStringView text);
QString BstrToQString(BSTR text);

// Owns one BSTR and frees it.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(QStringView text) : text_(AllocBstr(text)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}
  Bstr& operator=(Bstr&& other) noexcept {
    Attach(other.Detach());
    return *this;
  }
  ~Bstr() { SysFreeString(text_); }

  BSTR Get() const { return text_; }
  // Frees the text held and gives the slot for an out parameter.
  BSTR* Out() {
    Attach(nullptr);
    return &text_;
  }
  void Attach(BSTR text) { SysFreeString(std::exchange(text_, text)); }
  BSTR Detach() { return std::exchange(text_, nullptr); }
  UINT Length() const { return SysStringLen(text_); }
  QString ToQString() const { return BstrToQString(text_); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace tallyfox::com

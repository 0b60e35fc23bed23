// The workbook lock's holder text takes any bytes another program may have
// left in a lock file: it gives one non-empty line without control
// characters, the honest text as it stands.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "host/workbook/workbook_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tallyfox::host::WorkbookLock;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString holder = WorkbookLock::HolderText(bytes);
  if (holder.isEmpty() || holder != holder.trimmed() || holder.size() > bytes.size() + 15) std::abort();
  for (const QChar c : holder) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      std::abort();
  }
  if (WorkbookLock::HolderText(holder.toUtf8()) != holder) std::abort();
  return 0;
}

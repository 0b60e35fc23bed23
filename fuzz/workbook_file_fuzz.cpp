// The workbook reader: whatever the bytes, it reads a workbook or raises
// its own error, and a workbook it reads is saved and read back unchanged.
#include "fuzz/fuzz_input.h"
#include "host/workbook/workbook_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::host;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Workbook book;
  try {
    book = WorkbookFromJson(bytes, QStringLiteral("fuzz.json"));
  } catch (const EWorkbookFileError&) {
    return 0;
  }
  if (WorkbookFromJson(WorkbookToJson(book), QStringLiteral("again.json")) != book) std::abort();
  return 0;
}

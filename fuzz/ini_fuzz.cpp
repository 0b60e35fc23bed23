// The INI reader keeps any file byte for byte, and a value written into it
// reads back as written while every other section keeps its values.
#include "platform/ini/ini_document.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tallyfox::ini::IniDocument;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const IniDocument original = IniDocument::Parse(bytes);
  if (original.Bytes() != bytes) std::abort();
  IniDocument document = original;

  const QStringList sections = document.SectionNames();
  const QString target = sections.isEmpty() ? QStringLiteral("Main") : sections.front();
  const QString value = QStringLiteral(" \"written\" ");
  document.SetValue(target, u"Fuzz Key", value);
  const IniDocument reread = IniDocument::Parse(document.Bytes());
  if (reread.Value(target, u"Fuzz Key") != value) std::abort();
  for (const QString& section : sections) {
    if (section.compare(target, Qt::CaseInsensitive) == 0) continue;
    for (const QString& key : original.KeyNames(section)) {
      if (reread.Value(section, key) != original.Value(section, key)) std::abort();
    }
  }
  return 0;
}

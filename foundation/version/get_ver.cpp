/*
 * Reads the file-version and product-version texts from a file's version record, and converts
 * between packed 32-bit versions and their dotted or comma-separated texts. Execute checks that
 * the file exists, then fills both texts from the first translation table the record lists.
 * RevisionNumber asks the owner's event when one is assigned and otherwise returns the stored
 * text.
 */
#include "foundation/version/get_ver.h"

#include "foundation/strings/jeb_strings.h"
#include "platform/text/number_text.h"
#include "platform/version/version_record.h"

#include <QFileInfo>

namespace tallyfox {

TJebGetVersionInfo::TJebGetVersionInfo(QObject* owner) : QObject(owner) {}

QString TJebGetVersionInfo::RevisionNumber() {
  // The stored fRevisionNumber is neither handed to the event nor changed by it.
  if (!fOnGetRevisionNumber) return fRevisionNumber;
  QString revision;
  fOnGetRevisionNumber(fFileName, revision, this);
  return revision;
}

void TJebGetVersionInfo::Execute() {
  if (!QFileInfo(fFileName).isFile()) {
    throw eGetVerException(QStringLiteral("File does not exist: ") + fFileName);
  }
  const auto record = version::ReadVersionRecord(fFileName);
  if (!record) return;
  QString fileVersion;
  QString productVersion;
  // A record with no translation tables still reaches the assignments below and clears both texts
  // to empty, unlike a file with no record at all.
  if (!record->Translations().empty()) {
    const QString table = record->Translations().front().Key();
    fileVersion = record->String(table, QStringLiteral("FileVersion")).value_or(QString());
    productVersion = record->String(table, QStringLiteral("ProductVersion")).value_or(QString());
  }
  fFileVerNum = fileVersion;
  fProdVerNum = productVersion;
}

// The top byte needs no mask because shifting an unsigned 32-bit value right by 24 leaves only 8
// bits. Example: 0x03010269 gives 3.1.2.105.
QString TJebGetVersionInfo::VersionAsString(std::uint32_t version) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(version >> 24)
      .arg((version >> 16) & 0xFF)
      .arg((version >> 8) & 0xFF)
      .arg(version & 0xFF);
}

std::uint32_t TJebGetVersionInfo::StringToVersion(const QString& text) {
  QString rest = text;
  const bool commas = text.contains(QLatin1Char(','));
  std::uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    QString part = commas ? NextComma(rest) : NextDot(rest);
    qsizetype blanks = 0;
    while (blanks < part.size() && part[blanks] == QLatin1Char(' ')) ++blanks;
    const std::int32_t value = text::ReadInt(QStringView(part).mid(blanks), 0);
    // Each part moves the earlier parts up one byte. For "3.1.256" the steps are 0x03, 0x0301,
    // 0x030200 and 0x03020000, so the 256 carries into the second byte.
    result = result * 256u + static_cast<std::uint32_t>(value);
  }
  return result;
}

}  // namespace tallyfox

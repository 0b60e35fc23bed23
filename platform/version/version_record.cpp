/*
 * Finds a named section in an ELF file through a caller's ReadAt and parses the record text stored
 * there. ReadLayout takes the section-table facts from the file header. ReadSection reads one
 * section-header entry, and SectionBytes fetches a section's contents only when all of them are
 * present. ReadElfSection reads the section-name table from the entry the header names and matches
 * each section's name in it. ReadVersionRecord connects this to a QFile and passes the text, up to
 * its NUL, to VersionRecord::Parse. Each offset and size taken from the file is checked before it
 * is used, so a malformed file gives nullopt.
 */
#include "platform/version/version_record.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace tallyfox::version {
namespace {

// Parse compares the first line, trimmed, with this text.
constexpr char kHeader[] = "TALLYFOX-VERSION 1";
// A record is a few hundred bytes; anything far larger is not one of ours.
constexpr std::uint64_t kMaxRecordSize = 64 * 1024;
// Section-name tables of real binaries are a few kilobytes.
constexpr std::uint64_t kMaxNameTableSize = 1024 * 1024;
// The count field is 16 bits wide, so this limit matches the largest value the field can hold.
constexpr std::uint64_t kMaxSections = 65535;

// Reads unsigned fields out of a byte array it only refers to, so it must not outlive that array.
class ByteFields {
 public:
  ByteFields(const QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
  // The unsigned field of `size` bytes at `offset`; nullopt past the end.
  std::optional<std::uint64_t> At(std::uint64_t offset, int size) const {
    // The check is written as a subtraction so that offset plus size cannot wrap; in a 64-byte
    // header a 2-byte field at 0x3E passes, because 64 - 62 = 2.
    if (offset > static_cast<std::uint64_t>(bytes_.size()) ||
        static_cast<std::uint64_t>(bytes_.size()) - offset < static_cast<std::uint64_t>(size)) {
      return std::nullopt;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
      // In little-endian order the last byte is read first, so it ends up most significant: the
      // bytes 34 12 give 0x1234.
      const int index = bigEndian_ ? i : size - 1 - i;
      value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<qsizetype>(offset) + index]);
    }
    return value;
  }

 private:
  const QByteArray& bytes_;
  bool bigEndian_;
};

struct SectionHeader {
  std::uint64_t nameOffset = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

struct ElfLayout {
  bool is64 = false;
  bool bigEndian = false;
  std::uint64_t sectionTable = 0;
  std::uint64_t entrySize = 0;
  std::uint64_t count = 0;
  std::uint64_t nameIndex = 0;
};

std::optional<ElfLayout> ReadLayout(const ReadAt& read) {
  // 64 bytes is the size of a 64-bit ELF header and 52 the size of a 32-bit one; shorter input
  // cannot be ELF.
  const QByteArray ident = read(0, 64);
  if (ident.size() < 52 || !ident.startsWith("\x7f" "ELF")) return std::nullopt;
  ElfLayout layout;
  // In the ELF identification, byte 4 is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the
  // byte order (1 for little-endian, 2 for big-endian).
  if (ident[4] != 1 && ident[4] != 2) return std::nullopt;
  if (ident[5] != 1 && ident[5] != 2) return std::nullopt;
  layout.is64 = ident[4] == 2;
  layout.bigEndian = ident[5] == 2;
  const ByteFields fields(ident, layout.bigEndian);
  // These are the ELF header's section-table offset, entry size, entry count and name-table index,
  // at their 32-bit or 64-bit positions.
  const auto table = layout.is64 ? fields.At(0x28, 8) : fields.At(0x20, 4);
  const auto entrySize = fields.At(layout.is64 ? 0x3A : 0x2E, 2);
  const auto count = fields.At(layout.is64 ? 0x3C : 0x30, 2);
  const auto nameIndex = fields.At(layout.is64 ? 0x3E : 0x32, 2);
  if (!table || !entrySize || !count || !nameIndex) return std::nullopt;
  layout.sectionTable = *table;
  layout.entrySize = *entrySize;
  layout.count = *count;
  layout.nameIndex = *nameIndex;
  // An entry at least as large as a standard section header (64 or 40 bytes) holds every field
  // ReadSection reads; the name-table index must name an existing entry.
  if (layout.entrySize < (layout.is64 ? 64u : 40u) || layout.count == 0 || layout.count > kMaxSections ||
      layout.nameIndex >= layout.count) {
    return std::nullopt;
  }
  return layout;
}

std::optional<SectionHeader> ReadSection(const ReadAt& read, const ElfLayout& layout, std::uint64_t index) {
  // The index and the entry size are both at most 65535, so their product cannot overflow; only
  // the sum can wrap, and the check catches that.
  const std::uint64_t offset = layout.sectionTable + index * layout.entrySize;
  if (offset < layout.sectionTable) return std::nullopt;  // wrapped
  // A table cut short returns fewer bytes, so At gives nullopt and the whole lookup fails.
  const QByteArray entry = read(offset, layout.entrySize);
  const ByteFields fields(entry, layout.bigEndian);
  const auto name = fields.At(0, 4);
  // These are the section's name offset, file offset and size, at their ELF positions for each
  // class.
  const auto start = layout.is64 ? fields.At(0x18, 8) : fields.At(0x10, 4);
  const auto size = layout.is64 ? fields.At(0x20, 8) : fields.At(0x14, 4);
  if (!name || !start || !size) return std::nullopt;
  return SectionHeader{*name, *start, *size};
}

// The bytes of a section when the file holds all of them.
std::optional<QByteArray> SectionBytes(const ReadAt& read, const SectionHeader& section) {
  // A short read means the section extends past the end of the file.
  const QByteArray bytes = read(section.offset, section.size);
  if (static_cast<std::uint64_t>(bytes.size()) != section.size) return std::nullopt;
  return bytes;
}

}  // namespace

QString Translation::Key() const {
  // Each number is padded to four hex digits and the result is upper-cased: 0x409 and 0x4E4 become
  // "040904E4".
  return QStringLiteral("%1%2")
      .arg(language, 4, 16, QLatin1Char('0'))
      .arg(codePage, 4, 16, QLatin1Char('0'))
      .toUpper();
}

std::optional<QString> VersionRecord::String(const QString& table, const QString& name) const {
  // This is a linear scan that ignores case in both the table and the name; with duplicate
  // entries, the first one wins.
  const QString key = table + QLatin1Char('\\') + name;
  for (const auto& [entry, value] : strings_) {
    if (entry.compare(key, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

std::optional<VersionRecord> VersionRecord::Parse(const QByteArray& text) {
  // The text is split only on "\n"; a "\r" before it is removed from each line, and the header is
  // trimmed.
  QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines.front().trimmed() != kHeader) return std::nullopt;
  VersionRecord record;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
    const qsizetype equals = line.indexOf('=');
    // A result of -1 (no "=") or 0 (an empty name) skips the line.
    if (equals <= 0) continue;
    const QString name = QString::fromUtf8(line.left(equals));
    const QString value = QString::fromUtf8(line.mid(equals + 1));
    if (name == QLatin1String("Translation")) {
      bool languageOk = false;
      bool codePageOk = false;
      // The first four characters are the language and the rest, trimmed, the code page:
      // "04070000" gives 0x0407 and 0x0000; a value shorter than eight characters is dropped.
      const ushort language = value.left(4).toUShort(&languageOk, 16);
      const ushort codePage = value.mid(4).trimmed().toUShort(&codePageOk, 16);
      if (value.size() >= 8 && languageOk && codePageOk) record.translations_.push_back({language, codePage});
    } else if (name.contains(QLatin1Char('\\'))) {
      record.strings_.emplace_back(name, value);
    }
  }
  return record;
}

std::optional<QByteArray> ReadElfSection(const ReadAt& read, const QByteArray& name, std::uint64_t maxSize) {
  const auto layout = ReadLayout(read);
  if (!layout) return std::nullopt;
  const auto nameTable = ReadSection(read, *layout, layout->nameIndex);
  // The name table's size is limited before it is read.
  if (!nameTable || nameTable->size > kMaxNameTableSize) return std::nullopt;
  const auto names = SectionBytes(read, *nameTable);
  if (!names) return std::nullopt;
  for (std::uint64_t i = 0; i < layout->count; ++i) {
    const auto section = ReadSection(read, *layout, i);
    if (!section) return std::nullopt;
    // A name offset past the table is skipped, and `room` keeps qstrnlen inside it.
    if (section->nameOffset >= static_cast<std::uint64_t>(names->size())) continue;
    const char* sectionName = names->constData() + section->nameOffset;
    const qsizetype room = names->size() - static_cast<qsizetype>(section->nameOffset);
    // The name must match in length as well as in bytes, so a search for ".text" passes over
    // ".text.unlikely".
    if (qstrnlen(sectionName, static_cast<uint>(room)) != static_cast<std::size_t>(name.size()) ||
        name != QByteArrayView(sectionName, name.size())) {
      continue;
    }
    // The first section with a matching name decides the result; one larger than maxSize gives
    // nullopt instead of a later match.
    if (section->size > maxSize) return std::nullopt;
    return SectionBytes(read, *section);
  }
  return std::nullopt;
}

std::optional<VersionRecord> ReadVersionRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto read = [&file](std::uint64_t offset, std::uint64_t length) {
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    // Offsets that do not fit qint64, or that fail to seek, give no bytes; each read is limited to
    // kMaxNameTableSize and returns fewer bytes at the end of the file.
    if (offset > limit || !file.seek(static_cast<qint64>(offset))) return QByteArray();
    return file.read(static_cast<qint64>(std::min<std::uint64_t>(length, kMaxNameTableSize)));
  };
  const auto section = ReadElfSection(read, kSectionName, kMaxRecordSize);
  if (!section) return std::nullopt;
  // The build ends the record with a NUL, as a C string.
  const qsizetype end = section->indexOf('\0');
  return VersionRecord::Parse(end < 0 ? *section : section->left(end));
}

}  // namespace tallyfox::version

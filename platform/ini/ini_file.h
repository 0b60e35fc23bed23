#pragma once
// INI files with the Windows profile semantics (see ini_document.h), shared
// by every user of a file in the process.
//
// There is one IniFile object per file and process: every Open of the same
// path returns it while someone holds it, so a write is seen at once by all
// users. Writes go through to disk at once, atomically (temporary file in the
// same folder, sync, rename); a missing folder is not created. Writers in
// several processes take turns on the companion lock file "<file>.lock", and
// each write starts from the file as it is then, so no process loses another's
// update. Writes may be gathered in a batch (BeginBatch .. CommitBatch): they
// are seen at once by every read in the process and reach the file in one
// atomic write at the outermost commit, made on the file as it is then. A
// change made by another process is picked up at the next call. A
// missing file reads as empty; the first write creates it. A file that is not
// a regular file, or larger than kMaxIniFileBytes, reads as empty and is never
// replaced.

#include "platform/base/exception.h"
#include "platform/base/file_stamp.h"
#include "platform/ini/ini_document.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tallyfox::ini {

// A write that could not be made: "Unable to write to <file>", or an entry
// that cannot be stored as one line of the file.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// The file could not be written (no rights, no space, not a file): "Unable
// to write to <file>: <reason>", the reason as the system gives it.
class EIniWriteError : public EIniFileException {
 public:
  EIniWriteError(const QString& fileName, const QString& reason);
  const QString& FileName() const { return fileName_; }

 private:
  QString fileName_;
};

inline constexpr std::int64_t kMaxIniFileBytes = std::int64_t{256} << 20;

class IniFile {
 public:
  static std::shared_ptr<IniFile> Open(const QString& fileName);

  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const QString& FileName() const { return fileName_; }

  // The value, or `fallback` when the key is absent ("Key=" reads as "").
  QString ReadString(QStringView section, QStringView key, const QString& fallback) const;
  // Decimal integer text; `fallback` when absent or not a number.
  std::int32_t ReadInteger(QStringView section, QStringView key, std::int32_t fallback) const;
  // An integer, non-zero meaning true.
  bool ReadBool(QStringView section, QStringView key, bool fallback) const;
  // The section's key names in file order.
  QStringList ReadSection(QStringView section) const;
  QStringList ReadSections() const;
  bool SectionExists(QStringView section) const;
  bool ValueExists(QStringView section, QStringView key) const;

  void WriteString(QStringView section, QStringView key, QStringView value);
  // Writes `value` only if the file, as it is when the write reaches it
  // (under the lock, in the batch's commit), still holds `seen` (none:
  // the key is absent), so a value another process wrote meanwhile stays.
  void WriteStringIfHolds(QStringView section, QStringView key, QStringView value, const std::optional<QString>& seen);
  void WriteInteger(QStringView section, QStringView key, std::int32_t value);
  // "1" or "0".
  void WriteBool(QStringView section, QStringView key, bool value);
  void EraseSection(QStringView section);
  void DeleteKey(QStringView section, QStringView key);

  // Batches nest; only the outermost commit writes. A commit that cannot
  // write drops the batch's writes and raises EIniWriteError.
  void BeginBatch() { ++batchDepth_; }
  void CommitBatch();

 private:
  using Edit = std::function<void(IniDocument&)>;

  explicit IniFile(QString fileName);
  // The file as it is on disk: reread when its stamp changed.
  const IniDocument& Current() const;
  // The file with the batch's writes made.
  const IniDocument& Visible() const;
  void Change(Edit edit);
  // Raises EIniFileException for an entry that cannot be stored.
  void CheckStorable(QStringView section, QStringView key, QStringView value) const;
  // Makes the edits on the file as it is now and replaces it atomically.
  void Write(const std::vector<Edit>& edits);

  QString fileName_;
  // The file as last read or written, and the stamp of that version.
  mutable IniDocument document_;
  mutable FileStamp stamp_;
  mutable bool loaded_ = false;
  // Why the file cannot be replaced; empty when it can.
  mutable QString unreadable_;
  // The open batch: its writes, and the file with them made, valid while
  // the file's stamp is `batchStamp_`.
  int batchDepth_ = 0;
  std::vector<Edit> batch_;
  mutable IniDocument batchDocument_;
  mutable FileStamp batchStamp_;
  mutable bool batchDocumentValid_ = false;
};

}  // namespace tallyfox::ini

/*
 * Keeps one IniFile per file in the process and serves reads from a cached IniDocument, rereading
 * it only when the file's stamp changes. Each change is an Edit closure: outside a batch Write
 * applies it at once; inside one, Change queues it and also applies it to a batch copy that
 * Visible hands to readers. Write takes the companion lock, rereads the file as it is then,
 * replays the queued edits on that copy and replaces the file atomically, so the edits, not their
 * earlier results, reach disk.
 */
#include "platform/ini/ini_file.h"

#include "platform/base/atomic_file.h"
#include "platform/base/file_lock.h"
#include "platform/base/whole_file.h"
#include "platform/text/number_text.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <utility>

namespace tallyfox::ini {
namespace {

// The same file reached through other spellings of its path shares one key.
QString FileKey(const QString& fileName) {
  // The folder is resolved to its canonical path so links and relative spellings meet;
  // canonicalFilePath is empty for a folder that does not exist, and the absolute path is used
  // then.
  const QFileInfo info(fileName);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName());
}

std::map<QString, std::weak_ptr<IniFile>>& OpenFiles() {
  static std::map<QString, std::weak_ptr<IniFile>> files;
  return files;
}

}  // namespace

std::shared_ptr<IniFile> IniFile::Open(const QString& fileName) {
  auto& files = OpenFiles();
  // Expired entries are purged on each Open so the map holds no keys of files nobody uses.
  std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<IniFile>& slot = files[FileKey(fileName)];
  std::shared_ptr<IniFile> file = slot.lock();
  if (!file) {
    // Built with new rather than make_shared because the constructor is private.
    file = std::shared_ptr<IniFile>(new IniFile(fileName));
    slot = file;
  }
  return file;
}

EIniWriteError::EIniWriteError(const QString& fileName, const QString& reason)
    : EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(fileName, reason)), fileName_(fileName) {}

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

const IniDocument& IniFile::Current() const {
  // Every write replaces the file (a new inode, a new time), so an unchanged
  // stamp is an unchanged file.
  const FileStamp stamp = FileStamp::Of(fileName_);
  if (loaded_ && stamp == stamp_) return document_;
  const WholeFile file = ReadWholeFile(fileName_, kMaxIniFileBytes);
  // A readable or missing file leaves unreadable_ empty; any other failure keeps its reason with
  // an empty document, which Write then refuses to save over.
  unreadable_ = file || file.status == WholeFile::Status::Missing ? QString() : file.reason;
  document_ = file ? IniDocument::Parse(file.bytes) : IniDocument();
  stamp_ = stamp;
  loaded_ = true;
  return document_;
}

const IniDocument& IniFile::Visible() const {
  const IniDocument& file = Current();
  if (batch_.empty()) return file;
  // Rebuilt from the current file and every queued edit when no copy is valid or the file changed
  // on disk, so another process's write shows through under the batch.
  if (!batchDocumentValid_ || !(batchStamp_ == stamp_)) {
    batchDocument_ = file;
    for (const Edit& edit : batch_) edit(batchDocument_);
    batchStamp_ = stamp_;
    batchDocumentValid_ = true;
  }
  return batchDocument_;
}

void IniFile::Change(Edit edit) {
  if (batchDepth_ == 0) return Write({std::move(edit)});
  // Keeping a valid copy in step spares the next read a replay of the whole batch.
  if (batchDocumentValid_) edit(batchDocument_);
  batch_.push_back(std::move(edit));
}

void IniFile::CommitBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0 || batch_.empty()) return;
  // The batch is taken before writing, so a Write that throws leaves no edits queued.
  const std::vector<Edit> edits = std::exchange(batch_, {});
  batchDocumentValid_ = false;
  Write(edits);
}

void IniFile::Write(const std::vector<Edit>& edits) {
  // A file that exists but cannot be read is not replaced by what little
  // this process knows of it; one that cannot be written is refused for its
  // own reason, before its lock is made beside it.
  const auto refuseUnwritable = [this] {
    Current();
    if (!unreadable_.isEmpty()) throw EIniWriteError(fileName_, unreadable_);
  };
  refuseUnwritable();
  if (const QString refusal = WriteRefusalOf(fileName_); !refusal.isEmpty()) throw EIniWriteError(fileName_, refusal);
  const CompanionFileLock lock(WriteTargetOf(fileName_));
  if (!lock.Held()) throw EIniWriteError(fileName_, lock.Refusal());
  // Checked again under the lock, since the file may have changed while the lock was awaited.
  refuseUnwritable();
  IniDocument changed = Current();
  // Edits run on a copy, so document_ keeps the last good version if the atomic write fails.
  for (const Edit& edit : edits) edit(changed);
  if (const FileWriteResult written = WriteFileAtomically(fileName_, changed.Bytes()); !written) {
    throw EIniWriteError(fileName_, written.reason);
  }
  document_ = std::move(changed);
  // Records the stamp of the file just written so the next Current does not reread it.
  stamp_ = FileStamp::Of(fileName_);
}

QString IniFile::ReadString(QStringView section, QStringView key, const QString& fallback) const {
  return Visible().Value(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(QStringView section, QStringView key, std::int32_t fallback) const {
  const std::optional<QString> value = Visible().Value(section, key);
  return value ? text::ReadInt(*value, fallback) : fallback;
}

bool IniFile::ReadBool(QStringView section, QStringView key, bool fallback) const {
  // The fallback goes in as 1 or 0; any non-zero integer reads as true.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

QStringList IniFile::ReadSection(QStringView section) const { return Visible().KeyNames(section); }

QStringList IniFile::ReadSections() const { return Visible().SectionNames(); }

bool IniFile::SectionExists(QStringView section) const { return Visible().SectionExists(section); }

bool IniFile::ValueExists(QStringView section, QStringView key) const {
  return Visible().Value(section, key).has_value();
}

void IniFile::CheckStorable(QStringView section, QStringView key, QStringView value) const {
  // The value is checked first, so a value with a line break reports that even when a name is also
  // invalid.
  if (!IniDocument::IsStorableValue(value)) {
    throw EIniFileException(QStringLiteral("Line breaks cannot be stored in %1 (section \"%2\", key \"%3\")")
                                .arg(fileName_, section, key));
  }
  if (!IniDocument::IsStorableSection(section) || !IniDocument::IsStorableKey(key)) {
    throw EIniFileException(
        QStringLiteral("Invalid name in %1: section \"%2\", key \"%3\"").arg(fileName_, section, key));
  }
}

void IniFile::WriteString(QStringView section, QStringView key, QStringView value) {
  CheckStorable(section, key, value);
  // The views are copied into the closure because a batched edit runs at commit, when the caller's
  // strings may be gone.
  Change([section = section.toString(), key = key.toString(), value = value.toString()](IniDocument& document) {
    document.SetValue(section, key, value);
  });
}

void IniFile::WriteStringIfHolds(QStringView section, QStringView key, QStringView value,
                                 const std::optional<QString>& seen) {
  CheckStorable(section, key, value);
  Change([section = section.toString(), key = key.toString(), value = value.toString(), seen](IniDocument& document) {
    // The comparison runs inside the edit, on the file as Write sees it under the lock; a seen of
    // nullopt matches only an absent key.
    if (document.Value(section, key) == seen) document.SetValue(section, key, value);
  });
}

void IniFile::WriteInteger(QStringView section, QStringView key, std::int32_t value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(QStringView section, QStringView key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

void IniFile::EraseSection(QStringView section) {
  // Nothing to remove in what readers see means no write at all; otherwise the edit still runs on
  // the file as it is at write time.
  if (!Visible().SectionExists(section)) return;
  Change([section = section.toString()](IniDocument& document) { document.EraseSection(section); });
}

void IniFile::DeleteKey(QStringView section, QStringView key) {
  if (!Visible().Value(section, key)) return;
  Change([section = section.toString(), key = key.toString()](IniDocument& document) {
    document.DeleteKey(section, key);
  });
}

}  // namespace tallyfox::ini

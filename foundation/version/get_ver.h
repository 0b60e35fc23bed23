#pragma once
// The file version reader: reads the file-version and product-version texts
// of one of our binaries from its version record, lets its owner supply a
// revision number through an event, and converts between dotted version
// texts and packed versions (an unsigned 32-bit number whose bytes, from the
// most significant down, are the parts a, b, c, d of a.b.c.d).

#include "platform/base/exception.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace tallyfox {

class eGetVerException : public Exception {
 public:
  using Exception::Exception;
};

// (FileName, RevisionNumber in/out, Sender): the owner's revision number of a file.
using TGetRevisionNumberEvent = std::function<void(const QString& FileName, QString& RevisionNumber, QObject* Sender)>;

class TJebGetVersionInfo : public QObject {
 public:
  explicit TJebGetVersionInfo(QObject* owner = nullptr);

  const QString& FileName() const { return fFileName; }
  void SetFileName(const QString& value) { fFileName = value; }
  const TGetRevisionNumberEvent& OnGetRevisionNumber() const { return fOnGetRevisionNumber; }
  void SetOnGetRevisionNumber(TGetRevisionNumberEvent event) { fOnGetRevisionNumber = std::move(event); }

  // The texts the last Execute found.
  const QString& FileVerNum() const { return fFileVerNum; }
  const QString& ProdVerNum() const { return fProdVerNum; }

  // Through OnGetRevisionNumber when assigned (it starts from an empty text),
  // else the value last set.
  QString RevisionNumber();
  void SetRevisionNumber(const QString& value) { fRevisionNumber = value; }

  // Reads the version texts of FileName. Raises eGetVerException ("File does
  // not exist: " + name) for a missing file; a file without a version record
  // leaves the texts of the previous Execute.
  void Execute();

  // "a.b.c.d" of a packed version.
  static QString VersionAsString(std::uint32_t version);
  // Packs "a.b.c.d" (or "a, b, c, d" when the text holds a comma): missing
  // parts and parts that are no number count 0, parts after the fourth are
  // ignored, and a part above 255 carries into the next higher byte.
  static std::uint32_t StringToVersion(const QString& text);

 private:
  QString fFileName;
  TGetRevisionNumberEvent fOnGetRevisionNumber;
  QString fFileVerNum;
  QString fProdVerNum;
  QString fRevisionNumber;
};

}  // namespace tallyfox

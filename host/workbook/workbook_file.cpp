/*
 * Writes a workbook as one indented JSON object and reads it back with checks, refusing a bad file
 * with an EWorkbookFileError that names it. Members this host does not know are kept at workbook,
 * sheet and cell level in each others object and are merged back under the known members on save.
 * Reading goes through WorkbookReader, which checks the root, then each sheet against those
 * already read, then each cell. Files are read whole up to kMaxWorkbookBytes and saved through
 * WriteFileAtomically.
 */
#include "host/workbook/workbook_file.h"

#include "platform/base/atomic_file.h"
#include "platform/base/whole_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>

namespace tallyfox::host {
namespace {

// The root's "format" and "version" must equal these exactly, or the file is refused.
const QString kFormat = QStringLiteral("sheethost workbook");
constexpr int kVersion = 1;

// The members of `object` other than the `known` ones.
QJsonObject OtherMembers(QJsonObject object, std::initializer_list<QStringView> known) {
  // `object` is taken by value, so removing the known keys leaves the caller's object as it was.
  for (const QStringView key : known) object.remove(key);
  return object;
}

// The members this host writes, over those it kept without knowing them.
QJsonObject WithOthers(QJsonObject others, const QJsonObject& members) {
  // A known member replaces a kept one of the same key, so an unknown copy never overrides what
  // the host writes.
  for (auto it = members.begin(); it != members.end(); ++it) others.insert(it.key(), it.value());
  return others;
}

QJsonValue ValueToJson(const QVariant& value) {
  if (value.typeId() == QMetaType::Double) return value.toDouble();
  if (value.typeId() == QMetaType::QString) return value.toString();
  // Undefined for an empty (invalid) value or any other type, and the writer then leaves out
  // "value" altogether.
  return QJsonValue::Undefined;
}

// Reads one workbook file; every fault raises with the place it was found.
class WorkbookReader {
 public:
  explicit WorkbookReader(QString origin) : origin_(std::move(origin)) {}

  Workbook Read(const QByteArray& json) const {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
      // Keeps the parser's own error text along with the byte offset at which it stopped.
      Fail(QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    }
    if (!document.isObject()) Fail(QStringLiteral("the file holds no JSON object"));
    const QJsonObject root = document.object();
    if (root.value(u"format") != kFormat) Fail(QStringLiteral("\"format\" is not \"%1\"").arg(kFormat));
    // Compares the JSON value with 1, so a missing version or version 2 is refused.
    if (root.value(u"version") != kVersion) Fail(QStringLiteral("\"version\" is not %1").arg(kVersion));

    Workbook book;
    book.projectHeader = Text(root, u"projectHeader", u"the workbook");
    book.projectData = Text(root, u"projectData", u"the workbook");
    book.others = OtherMembers(root, {u"format", u"version", u"projectHeader", u"projectData", u"sheets"});
    const QJsonValue sheets = root.value(u"sheets");
    // An absent, non-list or empty "sheets" is refused, so every workbook read has at least one
    // sheet.
    if (!sheets.isArray() || sheets.toArray().isEmpty()) Fail(QStringLiteral("\"sheets\" is not a list of sheets"));
    // Each sheet is checked against the ones already appended, which is how duplicate names are
    // found.
    for (const QJsonValue& sheet : sheets.toArray()) book.Sheets().append(ReadSheet(sheet, book));
    return book;
  }

 private:
  // Every message reads "\"<origin>\" is not a workbook: <what>." with the full stop added here.
  [[noreturn]] void Fail(const QString& what) const {
    throw EWorkbookFileError(QStringLiteral("\"%1\" is not a workbook: %2.").arg(origin_, what));
  }

  // An optional text member; "" when absent.
  QString Text(const QJsonObject& object, QStringView key, QStringView owner) const {
    const QJsonValue value = object.value(key);
    // Absent means empty; null or any other non-text value is refused.
    if (value.isUndefined()) return {};
    if (!value.isString()) Fail(QStringLiteral("\"%1\" of %2 is not a text").arg(key, owner));
    return value.toString();
  }

  Sheet ReadSheet(const QJsonValue& value, const Workbook& book) const {
    if (!value.isObject()) Fail(QStringLiteral("a sheet is not an object"));
    const QJsonObject object = value.toObject();
    Sheet sheet{Text(object, u"name", u"a sheet"), {}, OtherMembers(object, {u"name", u"cells"})};
    // A missing name reads as "" and is refused along with an empty one.
    if (sheet.name.isEmpty() || sheet.name.contains(u'!')) {
      Fail(QStringLiteral("the sheet name \"%1\" is empty or holds \"!\"").arg(sheet.name));
    }
    // FindSheet ignores case, so "S" and "s" count as two sheets of the same name.
    if (book.FindSheet(sheet.name) != nullptr) Fail(QStringLiteral("two sheets are named \"%1\"").arg(sheet.name));
    const QString owner = QStringLiteral("sheet \"%1\"").arg(sheet.name);
    const QJsonValue cells = object.value(u"cells");
    if (cells.isUndefined()) return sheet;
    if (!cells.isObject()) Fail(QStringLiteral("\"cells\" of %1 is not an object").arg(owner));
    const QJsonObject cellObjects = cells.toObject();
    for (auto it = cellObjects.begin(); it != cellObjects.end(); ++it) {
      const std::optional<CellAddress> address = ParseCellName(it.key());
      // The key must already be the single spelling ParseCellName yields: "a1" or "$A$1" parse but
      // differ from it and are refused, so no two keys name the same cell.
      if (!address || address->cell != it.key()) {
        Fail(QStringLiteral("\"%1\" in %2 is not a cell address").arg(it.key(), owner));
      }
      const Cell cell = ReadCell(it.value(), QStringLiteral("cell %1 of %2").arg(it.key(), owner));
      // A cell with nothing in it, such as {} or {"value": null}, is not kept, just as SetCell
      // would not keep it.
      if (!cell.IsEmpty()) sheet.cells.insert(address->cell, cell);
    }
    return sheet;
  }

  Cell ReadCell(const QJsonValue& value, const QString& owner) const {
    if (!value.isObject()) Fail(QStringLiteral("%1 is not an object").arg(owner));
    const QJsonObject object = value.toObject();
    Cell cell;
    const QJsonValue cellValue = object.value(u"value");
    if (cellValue.isDouble()) {
      cell.value = cellValue.toDouble();
    } else if (cellValue.isString()) {
      cell.value = cellValue.toString();
    } else if (!cellValue.isUndefined() && !cellValue.isNull()) {
      Fail(QStringLiteral("the value of %1 is neither a number nor a text").arg(owner));
    }
    cell.drawingData = Text(object, u"drawingData", owner);
    cell.others = OtherMembers(object, {u"value", u"drawingData"});
    return cell;
  }

  QString origin_;
};

}  // namespace

QByteArray WorkbookToJson(const Workbook& book) {
  QJsonArray sheets;
  for (const Sheet& sheet : book.Sheets()) {
    QJsonObject cells;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
      QJsonObject cell;
      const QJsonValue value = ValueToJson(it->value);
      if (!value.isUndefined()) cell.insert(u"value", value);
      if (!it->drawingData.isEmpty()) cell.insert(u"drawingData", it->drawingData);
      cells.insert(it.key(), WithOthers(it->others, cell));
    }
    sheets.append(WithOthers(sheet.others, QJsonObject{{"name", sheet.name}, {"cells", cells}}));
  }
  const QJsonObject root{{"format", kFormat},
                         {"version", kVersion},
                         {"projectHeader", book.projectHeader},
                         {"projectData", book.projectData},
                         {"sheets", sheets}};
  // QJsonObject keeps its keys in order, so the same workbook always gives the same bytes.
  return QJsonDocument(WithOthers(book.others, root)).toJson(QJsonDocument::Indented);
}

Workbook WorkbookFromJson(const QByteArray& json, const QString& origin) { return WorkbookReader(origin).Read(json); }

Workbook ReadWorkbookFile(const QString& path) {
  const WholeFile file = ReadWholeFile(path, kMaxWorkbookBytes);
  // The reason explains the refusal, such as "Not a regular file" or the size limit.
  if (!file) throw EWorkbookFileError(QStringLiteral("Cannot open the workbook \"%1\": %2.").arg(path, file.reason));
  return WorkbookFromJson(file.bytes, path);
}

void SaveWorkbookFile(const Workbook& book, const QString& path) {
  // The message carries the reason WriteFileAtomically gives; when a save fails before the rename,
  // the old file is left in place.
  if (const FileWriteResult written = WriteFileAtomically(path, WorkbookToJson(book)); !written) {
    throw EWorkbookFileError(QStringLiteral("Cannot save the workbook \"%1\": %2.").arg(path, written.reason));
  }
}

}  // namespace tallyfox::host

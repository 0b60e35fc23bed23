#include "takeoff/manager/drawing_names.h"

#include "model/records/drawing_record.h"

#include <algorithm>

namespace tallyfox {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString CheckDrawingName(const TJebCustomDrawingList& drawings, const QString& name, int parent, int self) {
  if (name.trimmed().isEmpty()) return QStringLiteral("Please enter a name.");
  if (name.contains(u'=')) return QStringLiteral("A drawing name cannot hold \"=\".");
  if (name.contains(u',')) return QStringLiteral("A drawing name cannot hold \",\".");
  if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
    return QStringLiteral("A drawing name cannot hold control characters.");
  }
  if (SameName(name, QStringLiteral("(none)"))) {
    return QStringLiteral("\"(none)\" is the name of the project's unnamed drawing.");
  }
  for (int i = 1; i < drawings.Count(); ++i) {
    if (i == self) continue;
    const QString& record = drawings.Strings(i);
    if (!SameName(DrawingRecordName(record), name)) continue;
    const TDrawingRecord other = ReadDrawingRecordText(record);
    if (!other.IsDetail) return QStringLiteral("There is already a drawing named \"%1\".").arg(DrawingRecordName(record));
    if (parent >= 0 && other.Parent == parent) {
      return QStringLiteral("\"%1\" already has a detail named \"%2\".")
          .arg(drawings.getDrawingName(parent), DrawingRecordName(record));
    }
  }
  return {};
}

}  // namespace tallyfox

#include "takeoff/manager/drawing_names.h"

#include "model/records/drawing_record.h"

#include <algorithm>

namespace tallyfox {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString CheckDrawingName(const TJebCustomDrawingList& drawings, const QString& name, int parent, int self) {
  const QString wanted = name.trimmed();
  if (wanted.isEmpty()) return QStringLiteral("Please enter a name.");
  if (wanted.contains(u'=')) return QStringLiteral("A drawing name cannot hold \"=\".");
  if (wanted.contains(u',')) return QStringLiteral("A drawing name cannot hold \",\".");
  if (std::any_of(wanted.begin(), wanted.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
    return QStringLiteral("A drawing name cannot hold control characters.");
  }
  if (SameName(wanted, QStringLiteral("(none)"))) {
    return QStringLiteral("\"(none)\" is the name of the project's unnamed drawing.");
  }
  for (int i = 1; i < drawings.Count(); ++i) {
    if (i == self) continue;
    const QString& record = drawings.Strings(i);
    const QString otherName = DrawingRecordName(record);
    if (!SameName(otherName.trimmed(), wanted)) continue;
    const TDrawingRecord other = ReadDrawingRecordText(record);
    if (!other.IsDetail) return QStringLiteral("There is already a drawing named \"%1\".").arg(otherName);
    // Reopening finds a detail's record by its name among the drawings, so
    // only details of different drawings may share a name.
    if (parent < 0 || other.Parent == parent) {
      return QStringLiteral("\"%1\" already has a detail named \"%2\".")
          .arg(drawings.getDrawingName(other.Parent), otherName);
    }
  }
  return {};
}

}  // namespace tallyfox

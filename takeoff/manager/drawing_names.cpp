#include "takeoff/manager/drawing_names.h"

#include "model/records/drawing_record.h"

#include <QHash>

#include <algorithm>

namespace tallyfox {

namespace {

// A name as a reader tells it from others: without the blanks around it,
// ignoring case.
QString NameKey(const QString& name) { return name.trimmed().toCaseFolded(); }

// Two drawings of one name are mistaken for each other unless both are
// details, of different drawings.
bool Confused(const TDrawingRecord& a, const TDrawingRecord& b) {
  return !a.IsDetail || !b.IsDetail || a.Parent == b.Parent;
}

// Control characters, and characters a name box does not show: format
// characters (zero-width space, byte-order mark, direction marks), line and
// paragraph separators, and unpaired surrogates; by code point, so that a
// format character beyond the first plane counts too.
bool HoldsUnseen(const QString& name) {
  const QList<uint> points = name.toUcs4();
  return std::any_of(points.begin(), points.end(), [](uint c) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return true;
      default: return false;
    }
  });
}

}  // namespace

QString CheckDrawingName(const TJebCustomDrawingList& drawings, const QString& name, int parent, int self) {
  const QString wanted = name.trimmed();
  if (wanted.isEmpty()) return QStringLiteral("Please enter a name.");
  if (wanted.size() > kDrawingNameMaxLength) {
    return QStringLiteral("A drawing name can hold at most %1 characters; please enter a shorter name.")
        .arg(kDrawingNameMaxLength);
  }
  if (wanted.contains(u'=')) return QStringLiteral("A drawing name cannot hold \"=\".");
  if (wanted.contains(u',')) return QStringLiteral("A drawing name cannot hold \",\".");
  if (HoldsUnseen(wanted)) {
    return QStringLiteral("A drawing name cannot hold control or invisible characters.");
  }
  const QString key = NameKey(wanted);
  if (key == NameKey(QStringLiteral("(none)"))) {
    return QStringLiteral("\"(none)\" is the name of the project's unnamed drawing.");
  }
  TDrawingRecord self_;
  self_.IsDetail = parent >= 0;
  self_.Parent = parent;
  for (int i = 1; i < drawings.Count(); ++i) {
    if (i == self) continue;
    const QString& record = drawings.Strings(i);
    const QString otherName = DrawingRecordName(record);
    if (NameKey(otherName) != key) continue;
    const TDrawingRecord other = ReadDrawingRecordText(record);
    if (!Confused(self_, other)) continue;
    if (!other.IsDetail) return QStringLiteral("There is already a drawing named \"%1\".").arg(otherName);
    return QStringLiteral("\"%1\" already has a detail named \"%2\".")
        .arg(drawings.getDrawingName(other.Parent), otherName);
  }
  return {};
}

std::vector<int> ClashingDrawings(const TJebCustomDrawingList& drawings) {
  std::vector<TDrawingRecord> records(static_cast<std::size_t>(std::max(drawings.Count(), 1)));
  // The positions of each name; a name's drawings clash in pairs, so each
  // is compared with the first drawing and the first detail of each parent.
  QHash<QString, std::vector<int>> byName;
  for (int i = 1; i < drawings.Count(); ++i) {
    records[i] = ReadDrawingRecordText(drawings.Strings(i));
    byName[NameKey(records[i].Name)].push_back(i);
  }
  std::vector<int> clashing;
  for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
    const std::vector<int>& positions = group.value();
    if (positions.size() < 2) continue;
    const bool anyDrawing =
        std::any_of(positions.begin(), positions.end(), [&](int i) { return !records[i].IsDetail; });
    QHash<int, int> detailsOfParent;
    for (int i : positions) ++detailsOfParent[records[i].Parent];
    for (int i : positions) {
      if (anyDrawing || detailsOfParent.value(records[i].Parent) > 1) clashing.push_back(i);
    }
  }
  std::sort(clashing.begin(), clashing.end());
  return clashing;
}

}  // namespace tallyfox

// The style merge takes any three sets (the base this process read, its
// edits, the file as another process left it; the input's parts separated
// by form feeds, a missing part the base) and keeps its order promise: the
// groups, each group's styles and the group a style stands in are this
// process's wherever the file kept them as in the base; with the file
// unchanged the merge is this process's set; every group and style added
// here under an identity stays.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "fuzz/fuzz_input.h"
#include "model/styles/style_line.h"
#include "model/styles/style_set_merge.h"

namespace {

using namespace tallyfox;

// Cuts a set to group and style lines with an index or identity of their
// own, as the program's sets are once read and renumbered (a line without
// one is another line at another place), and to a size whose pairs are
// quick to compare.
QStringList SetOf(const QString& text) {
  const int kNone = std::numeric_limits<int>::min();
  QStringList lines;
  for (const QString& line : text.split(u'\n')) {
    if (!IsGroupLine(line) && !IsStyleLine(line)) continue;
    if (StyleLineIndex(line, kNone) == kNone && StyleLineIdentity(line).isEmpty()) continue;
    if (lines.size() < 48) lines << line;
  }
  return lines;
}

// A set as the merge matches it: each line's key (kind, identity or index,
// occurrence), what readers decode from it, its group and its place.
struct Shape {
  explicit Shape(const QStringList& lines) {
    QHash<QString, int> seen;
    QString group;
    for (int i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      const bool isGroup = IsGroupLine(line);
      const QString identity = StyleLineIdentity(line);
      const QString name = (isGroup ? u'g' : u's') +
                           (identity.isEmpty() ? QString::number(StyleLineIndex(line, i)) : u'@' + identity);
      if (seen[name] > 0) Repeated.insert(name + QStringLiteral("#0"));
      const QString key = name + u'#' + QString::number(seen[name]++);
      Keys << key;
      Places.insert(key, i);
      if (isGroup) {
        Looks << u'[' + GroupCaption(line);
        group = key;
      } else {
        const TJebStyleInfo look = DecodeStyleLine(line, i);
        Looks << StyleCaption(line) + u'\n' +
                     QStringList{QString::number(look.LineColor), QString::number(look.PointStyle),
                                 QString::number(look.LineStyle), QString::number(look.LineWidth),
                                 QString::number(look.FillStyle), look.PointText}
                         .join(u',');
        Groups.insert(key, group);
      }
    }
  }
  bool Has(const QString& key) const { return Places.contains(key); }
  bool Before(const QString& a, const QString& b) const { return Places[a] < Places[b]; }

  QStringList Keys;
  QStringList Looks;
  QHash<QString, int> Places;
  QHash<QString, QString> Groups;  // a style's group key; empty before the first group
  // Keys of the first of several lines under one name: which of them is
  // which is a matter of their order.
  QSet<QString> Repeated;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList parts = fuzz::Utf8Text(data, size).split(u'\f');
  const QStringList baseLines = SetOf(parts.value(0));
  const QStringList mineLines = parts.size() > 1 ? SetOf(parts[1]) : baseLines;
  const QStringList fileLines = parts.size() > 2 ? SetOf(parts[2]) : baseLines;
  const Shape base(baseLines), mine(mineLines), file(fileLines);
  const TStyleMerge merged = MergeStyleEdits(baseLines, mineLines, fileLines);
  const Shape result(merged.Lines);

  if (fileLines == baseLines && (result.Keys != mine.Keys || result.Looks != mine.Looks)) std::abort();

  const auto repeated = [&](const QString& key) {
    if (key.isEmpty()) return false;
    const QString first = key.left(key.lastIndexOf(u'#')) + QStringLiteral("#0");
    for (const Shape* shape : {&base, &mine, &file, &result})
      if (shape->Repeated.contains(first)) return true;
    return false;
  };
  QStringList common;
  for (const QString& key : mine.Keys) {
    if (repeated(key)) continue;
    if (base.Has(key) && file.Has(key) && result.Has(key)) common << key;
    if (!base.Has(key) && key.contains(u'@') && !result.Has(key)) std::abort();
  }
  for (const QString& x : common) {
    const bool style = mine.Groups.contains(x);
    // A style's group is this process's where the file kept the base's.
    const bool groupsClear = style && !repeated(mine.Groups[x]) && !repeated(file.Groups[x]) &&
                             !repeated(base.Groups[x]) && !repeated(result.Groups[x]);
    if (groupsClear && file.Groups[x] == base.Groups[x] && result.Groups[x] != mine.Groups[x] &&
        (mine.Groups[x].isEmpty() || result.Has(mine.Groups[x])))
      std::abort();
    for (const QString& y : common) {
      if (x == y || style != mine.Groups.contains(y)) continue;
      // Styles compare within a group here and in the result.
      if (style && (mine.Groups[x] != mine.Groups[y] || result.Groups[x] != result.Groups[y])) continue;
      if (file.Before(x, y) == base.Before(x, y) && result.Before(x, y) != mine.Before(x, y)) std::abort();
    }
  }
  return 0;
}

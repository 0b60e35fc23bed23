#include "model/styles/style_set_merge.h"

#include <QHash>

#include <optional>
#include <vector>

#include "model/styles/style_line.h"

namespace tallyfox {
namespace {

struct Entry {
  QString Key;      // kind, index and which of that kind and index
  QString Content;  // caption and values as every reader decodes them
  QString Caption;
  bool Group = false;
  QString Line;
};

QString ContentOf(QStringView line, int position) {
  if (IsGroupLine(line)) return QStringLiteral("[]") + GroupCaption(line);
  const TJebStyleInfo look = DecodeStyleLine(line, position);
  return StyleCaption(line) + u'\n' +
         QStringList{QString::number(look.LineColor), QString::number(look.PointStyle),
                     QString::number(look.LineStyle), QString::number(look.LineWidth),
                     QString::number(look.FillStyle), look.PointText}
             .join(u',');
}

std::vector<Entry> EntriesOf(const QStringList& lines) {
  std::vector<Entry> entries;
  QHash<QString, int> seen;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const bool group = IsGroupLine(line);
    if (!group && !IsStyleLine(line)) continue;
    const QString identity = (group ? u'g' : u's') + QString::number(StyleLineIndex(line, i));
    const int occurrence = seen[identity]++;
    entries.push_back({identity + u'#' + QString::number(occurrence), ContentOf(line, i),
                       group ? GroupCaption(line) : StyleCaption(line), group, line});
  }
  return entries;
}

QHash<QString, int> PlacesOf(const std::vector<Entry>& entries) {
  QHash<QString, int> places;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) places.insert(entries[i].Key, i);
  return places;
}

// The key of the entry before entries[i]; empty for the first.
QString Before(const std::vector<Entry>& entries, int i) { return i > 0 ? entries[i - 1].Key : QString(); }

class Merger {
 public:
  Merger(const QStringList& base, const QStringList& mine, const QStringList& file)
      : base_(EntriesOf(base)), mine_(EntriesOf(mine)), work_(EntriesOf(file)), basePlaces_(PlacesOf(base_)) {}

  TStyleMerge Run() {
    const QHash<QString, int> minePlaces = PlacesOf(mine_);
    for (const Entry& gone : base_) {
      if (minePlaces.contains(gone.Key)) continue;
      const int j = Find(gone.Key);
      if (j < 0) continue;
      if (work_[j].Content != gone.Content) Conflict(gone.Caption);
      work_.erase(work_.begin() + j);
    }
    for (int i = 0; i < static_cast<int>(mine_.size()); ++i) Apply(i);
    TStyleMerge merged;
    for (const Entry& entry : work_) merged.Lines << entry.Line;
    merged.Conflicts = conflicts_;
    return merged;
  }

 private:
  void Apply(int i) {
    const Entry& mine = mine_[i];
    const auto basePlace = basePlaces_.constFind(mine.Key);
    const bool known = basePlace != basePlaces_.constEnd();
    const Entry* base = known ? &base_[*basePlace] : nullptr;
    const bool changed = !known || base->Content != mine.Content;
    const bool moved = !known || Before(base_, *basePlace) != Before(mine_, i);
    int j = Find(mine.Key);
    if (known && j < 0) {
      // Deleted by another process: it stays deleted unless edited here.
      if (!changed && !moved) return;
      Conflict(mine.Caption);
    } else if (known && changed && work_[j].Content != base->Content && work_[j].Content != mine.Content) {
      Conflict(mine.Caption);
    }
    if (j >= 0 && !changed && !moved) return;
    Entry placed = j >= 0 && !changed ? work_[j] : mine;
    if (j >= 0 && !moved) {
      work_[j] = placed;
      return;
    }
    // A group moves with the styles that follow it in the file.
    std::vector<Entry> block{placed};
    if (j >= 0) {
      int end = j + 1;
      while (mine.Group && end < static_cast<int>(work_.size()) && !work_[end].Group) block.push_back(work_[end++]);
      work_.erase(work_.begin() + j, work_.begin() + end);
    }
    work_.insert(work_.begin() + InsertionPlace(i), block.begin(), block.end());
  }

  // After the nearest entry before mine_[i] that the file holds; a group
  // after that entry's group's styles as well.
  int InsertionPlace(int i) const {
    int place = 0;
    for (int k = i - 1; k >= 0; --k) {
      if (const int j = Find(mine_[k].Key); j >= 0) {
        place = j + 1;
        break;
      }
    }
    if (mine_[i].Group) {
      while (place < static_cast<int>(work_.size()) && !work_[place].Group) ++place;
    }
    return place;
  }

  int Find(const QString& key) const {
    for (int j = 0; j < static_cast<int>(work_.size()); ++j)
      if (work_[j].Key == key) return j;
    return -1;
  }

  void Conflict(const QString& caption) {
    if (!conflicts_.contains(caption)) conflicts_ << caption;
  }

  const std::vector<Entry> base_;
  const std::vector<Entry> mine_;
  std::vector<Entry> work_;
  const QHash<QString, int> basePlaces_;
  QStringList conflicts_;
};

}  // namespace

TStyleMerge MergeStyleEdits(const QStringList& base, const QStringList& mine, const QStringList& file) {
  return Merger(base, mine, file).Run();
}

bool HasStyleEdits(const QStringList& base, const QStringList& mine) {
  const std::vector<Entry> before = EntriesOf(base);
  const std::vector<Entry> now = EntriesOf(mine);
  if (before.size() != now.size()) return true;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (before[i].Key != now[i].Key || before[i].Content != now[i].Content) return true;
  }
  return false;
}

}  // namespace tallyfox

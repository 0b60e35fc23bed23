#include "model/styles/style_set_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

#include "model/styles/style_line.h"

namespace tallyfox {
namespace {

// The group key of the styles that stand before the first group.
const QString kLeading;

struct Entry {
  QString Key;      // kind, identity (or index) and which of that kind and identity
  QString Content;  // caption and values as every reader decodes them
  QString Caption;
  bool Group = false;
  QString Line;
  qint64 Index = 0;
  QString Parent;  // a style's group key; kLeading before the first group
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

// One version of the set: its groups and styles, and each group's styles,
// in order.
struct Layout {
  explicit Layout(const QStringList& lines) {
    QHash<QString, int> seen;
    QString group = kLeading;
    Groups << kLeading;
    for (int i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      const bool isGroup = IsGroupLine(line);
      if (!isGroup && !IsStyleLine(line)) continue;
      const int index = StyleLineIndex(line, i);
      const QString identity = StyleLineIdentity(line);
      const QString name = (isGroup ? u'g' : u's') + (identity.isEmpty() ? QString::number(index) : u'@' + identity);
      const QString key = name + u'#' + QString::number(seen[name]++);
      Places.insert(key, static_cast<int>(Entries.size()));
      Entries.push_back(
          {key, ContentOf(line, i), isGroup ? GroupCaption(line) : StyleCaption(line), isGroup, line, index, group});
      if (isGroup) {
        group = key;
        Groups << key;
      } else {
        Styles[group] << key;
      }
    }
  }

  const Entry* Find(const QString& key) const {
    const auto place = Places.constFind(key);
    return place == Places.constEnd() ? nullptr : &Entries[static_cast<std::size_t>(*place)];
  }

  std::vector<Entry> Entries;
  QHash<QString, int> Places;
  QStringList Groups;                  // kLeading first
  QHash<QString, QStringList> Styles;  // by group key
};

// Where each key stands in one version of the whole set.
using TPlaces = QHash<QString, int>;

// Puts each neighbouring pair in `order` that another process swapped
// (`file` against `base`) while this process kept it in the file's order.
// Swapping two neighbours changes the order of that pair alone, so every
// other pair keeps the order it had.
void TakeOthersSwaps(QStringList& order, const TPlaces& base, const TPlaces& file) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < order.size(); ++i) {
      const int baseFirst = base.value(order[i], -1), baseSecond = base.value(order[i + 1], -1);
      const int fileFirst = file.value(order[i], -1), fileSecond = file.value(order[i + 1], -1);
      if (baseFirst < 0 || baseSecond < 0 || fileFirst < 0 || fileSecond < 0) continue;
      if (baseFirst < baseSecond && fileFirst > fileSecond) {
        order.swapItemsAt(i, i + 1);
        swapped = true;
      }
    }
  }
}

// The keys of `kept` in one group (or among the groups): those this process
// has there in its order (`mine`), with the other process's swaps it did not
// make too; then those only the file has there (`file`), each after the one
// before it in the file. Among those, the ones this process has elsewhere
// take the places they got in its order, again with the other's swaps.
QStringList MergeOrder(const QStringList& mine, const QStringList& file, const QSet<QString>& kept,
                       const TPlaces& basePlaces, const TPlaces& minePlaces, const TPlaces& filePlaces) {
  QStringList order;
  for (const QString& key : mine)
    if (kept.contains(key)) order << key;
  TakeOthersSwaps(order, basePlaces, filePlaces);
  QSet<QString> placed(order.begin(), order.end());
  QList<int> movedHere;  // places in `order` of the keys this process has elsewhere
  for (int i = 0; i < file.size(); ++i) {
    if (!kept.contains(file[i]) || placed.contains(file[i])) continue;
    int at = 0;
    for (int j = i - 1; j >= 0 && at == 0; --j) {
      if (placed.contains(file[j])) at = static_cast<int>(order.indexOf(file[j])) + 1;
    }
    for (int& place : movedHere)
      if (place >= at) ++place;
    if (minePlaces.contains(file[i])) movedHere << at;
    order.insert(at, file[i]);
    placed.insert(file[i]);
  }
  std::sort(movedHere.begin(), movedHere.end());
  QStringList moved;
  for (int place : movedHere) moved << order[place];
  std::sort(moved.begin(), moved.end(),
            [&minePlaces](const QString& a, const QString& b) { return minePlaces[a] < minePlaces[b]; });
  TakeOthersSwaps(moved, basePlaces, filePlaces);
  for (int i = 0; i < movedHere.size(); ++i) order[movedHere[i]] = moved[i];
  return order;
}

class Merger {
 public:
  Merger(const QStringList& base, const QStringList& mine, const QStringList& file)
      : base_(base), mine_(mine), file_(file) {}

  TStyleMerge Run() {
    KeepEntries();
    PlaceStyles();
    QStringList order;
    const auto merge = [this](const QStringList& mine, const QStringList& file, const QSet<QString>& kept) {
      return MergeOrder(mine, file, kept, base_.Places, mine_.Places, file_.Places);
    };
    for (const QString& group : merge(mine_.Groups, file_.Groups, keptGroups_)) {
      if (group != kLeading) order << group;
      order << merge(mine_.Styles[group], file_.Styles[group], members_[group]);
    }
    Renumber(order);
    TStyleMerge merged;
    for (const QString& key : order) merged.Lines << kept_[key].Line;
    merged.Conflicts = conflicts_;
    return merged;
  }

 private:
  struct Kept {
    QString Line;
    qint64 Index = 0;
  };

  // Which groups and styles stay, each with its line.
  void KeepEntries() {
    for (const Entry& mine : mine_.Entries) {
      const Entry* base = base_.Find(mine.Key);
      const Entry* file = file_.Find(mine.Key);
      const bool changed = !base || base->Content != mine.Content;
      if (file) {
        if (base ? changed && file->Content != base->Content && file->Content != mine.Content
                 : file->Content != mine.Content) {
          Conflict(mine.Caption);
        }
        Keep(mine, changed ? mine.Line : file->Line);
      } else if (!base) {
        Keep(mine, mine.Line);
        added_ << mine.Key;
      } else if (changed || (!mine.Group && base->Parent != mine.Parent)) {
        // Deleted by another process, and edited here: it stays.
        Conflict(mine.Caption);
        Keep(mine, mine.Line);
      }
    }
    for (const Entry& file : file_.Entries) {
      if (mine_.Find(file.Key)) continue;
      if (const Entry* base = base_.Find(file.Key)) {
        // Deleted here.
        if (file.Content != base->Content) Conflict(file.Caption);
        continue;
      }
      Keep(file, file.Line);
      others_ << file.Key;
    }
  }

  // The group of every style that stays: this process's, unless another
  // process moved the style and this one did not; the other one's when that
  // group is gone. A group another process deleted stays for this
  // process's styles in it; another process's styles in a group deleted
  // here go with it.
  void PlaceStyles() {
    std::vector<const Entry*> styles;
    for (const Layout* layout : {&mine_, &file_}) {
      for (const Entry& entry : layout->Entries) {
        if (!entry.Group && kept_.contains(entry.Key) && (layout == &mine_ || !mine_.Find(entry.Key)))
          styles.push_back(&entry);
      }
    }
    for (const Entry* style : styles) {
      const QStringList choices = GroupChoices(style->Key);
      if (std::none_of(choices.cbegin(), choices.cend(), [this](const QString& g) { return keptGroups_.contains(g); })) {
        const Entry* mine = mine_.Find(style->Key);
        const Entry& group = mine ? *mine_.Find(mine->Parent) : *file_.Find(style->Parent);
        Conflict(group.Caption);
        if (mine) Keep(group, group.Line);
      }
    }
    for (const Entry* style : styles) {
      const QStringList choices = GroupChoices(style->Key);
      const auto group = std::find_if(choices.cbegin(), choices.cend(),
                                      [this](const QString& g) { return keptGroups_.contains(g); });
      if (group == choices.cend()) {
        kept_.remove(style->Key);
      } else {
        members_[*group].insert(style->Key);
      }
    }
  }

  // The groups a style may stand in, the first one first.
  QStringList GroupChoices(const QString& key) const {
    const Entry* mine = mine_.Find(key);
    const Entry* file = file_.Find(key);
    const Entry* base = base_.Find(key);
    if (mine && file && base && file->Parent != base->Parent && mine->Parent == base->Parent)
      return {file->Parent, mine->Parent};
    if (mine && file) return {mine->Parent, file->Parent};
    return {(mine ? mine : file)->Parent};
  }

  // Gives each group or style added here whose index another process's
  // addition also has the next index above the highest.
  void Renumber(const QStringList& order) {
    QSet<qint64> othersIndices;
    qint64 highest = 0;
    for (const QString& key : order) {
      highest = std::max(highest, kept_[key].Index);
      if (others_.contains(key)) othersIndices.insert(kept_[key].Index);
    }
    for (const QString& key : order) {
      Kept& entry = kept_[key];
      if (!added_.contains(key) || !othersIndices.contains(entry.Index)) continue;
      if (highest >= std::numeric_limits<int>::max()) return;
      entry.Index = ++highest;
      entry.Line = WithStyleLineIndex(entry.Line, static_cast<int>(entry.Index));
    }
  }

  void Keep(const Entry& entry, const QString& line) {
    kept_.insert(entry.Key, {line, entry.Index});
    if (entry.Group) keptGroups_.insert(entry.Key);
  }

  void Conflict(const QString& caption) {
    if (!conflicts_.contains(caption)) conflicts_ << caption;
  }

  const Layout base_;
  const Layout mine_;
  const Layout file_;
  QHash<QString, Kept> kept_;  // by key, the groups and styles that stay
  QSet<QString> keptGroups_{kLeading};
  QHash<QString, QSet<QString>> members_;  // by group key, the styles that stand in it
  QSet<QString> added_;              // keys of the groups and styles added here
  QSet<QString> others_;             // and of those only another process added
  QStringList conflicts_;
};

}  // namespace

TStyleMerge MergeStyleEdits(const QStringList& base, const QStringList& mine, const QStringList& file) {
  return Merger(base, mine, file).Run();
}

bool HasStyleEdits(const QStringList& base, const QStringList& mine) {
  const Layout before(base);
  const Layout now(mine);
  if (before.Entries.size() != now.Entries.size()) return true;
  for (std::size_t i = 0; i < now.Entries.size(); ++i) {
    if (before.Entries[i].Key != now.Entries[i].Key || before.Entries[i].Content != now.Entries[i].Content)
      return true;
  }
  return false;
}

}  // namespace tallyfox

/*
 * Carries out the out-of-line members of StringList: the edits that add, insert, remove or replace
 * lines, the CR LF text form, the case-blind search and the drawing of revision ranges. Each edit
 * ends by calling Changed or LineChanged. That moves the revision on and widens the span that
 * TakeChangedLines later hands to a subclass. SetObject, TakeObject and Reserve call neither.
 * Removed lines are moved out of lines_ before their objects are destroyed, so an object's
 * destructor runs on a list that no longer holds them.
 */
#include "platform/text/string_list.h"

#include "platform/text/text_lines.h"

#include <atomic>
#include <utility>

namespace tallyfox::text {

EStringListError::EStringListError(int index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(index)) {}

EStringListError::EStringListError(int index, const QString& reason)
    : Exception(QStringLiteral("List index out of bounds (%1). %2").arg(index).arg(reason)) {}

void StringList::RaiseBadIndex(int index) { throw EStringListError(index); }

std::uint64_t StringList::FirstRevision() {
  // Each list counts its changes on through a range of its own, without a
  // locked instruction at an edit; a range's first value is its start + 1,
  // so that no list's revision is 0.
  static std::atomic<std::uint64_t> ranges{0};
  // fetch_add returns the old total, so the first list starts at 1, the next at 2^24 + 1, and so
  // on. NextRevision draws a new range when the low 24 bits wrap to 0, so each range yields 2^24 -
  // 1 values. Relaxed order is enough: only the uniqueness of the values matters.
  return ranges.fetch_add(kRevisionRange, std::memory_order_relaxed) + 1;
}

void StringList::SetObject(int index, std::unique_ptr<ListObject> object) {
  CheckIndex(index);
  lines_[static_cast<std::size_t>(index)].object = std::move(object);
}

std::unique_ptr<ListObject> StringList::TakeObject(int index) {
  CheckIndex(index);
  return std::move(lines_[static_cast<std::size_t>(index)].object);
}

void StringList::Reserve(int count) {
  if (count > 0) lines_.reserve(static_cast<std::size_t>(count));
}

int StringList::Add(QString line) {
  // Going through Insert at Count() makes an appended line mark only its own index as changed, not
  // the whole list.
  Insert(Count(), std::move(line));
  return Count() - 1;
}

int StringList::AddObject(QString line, std::unique_ptr<ListObject> object) {
  const int index = Add(std::move(line));
  SetObject(index, std::move(object));
  return index;
}

void StringList::Insert(int index, QString line) {
  // index == Count() is allowed and appends.
  if (index < 0 || index > Count()) throw EStringListError(index);
  // Taken before the insert, while Count() is still the old size.
  const bool appended = index == Count();
  lines_.insert(lines_.begin() + index, Line{std::move(line), nullptr});
  // An appended line moves no other line, so only its index is marked. Inserting before others
  // shifts every later line, so the whole list counts as changed.
  if (appended)
    LineChanged(index);
  else
    Changed();
}

void StringList::InsertObject(int index, QString line, std::unique_ptr<ListObject> object) {
  Insert(index, std::move(line));
  // Insert has already checked the index and placed the line there, so this check cannot fail.
  SetObject(index, std::move(object));
}

void StringList::Delete(int index) {
  CheckIndex(index);
  // Move the line out first so that the object's destructor runs on a
  // consistent list.
  Line removed = std::move(lines_[static_cast<std::size_t>(index)]);
  lines_.erase(lines_.begin() + index);
  Changed();
}

void StringList::Clear() {
  std::vector<Line> removed;
  removed.swap(lines_);
  Changed();
}

void StringList::Assign(const StringList& source) {
  // Without this, Clear would empty the very source being copied from.
  if (&source == this) return;
  Clear();
  lines_.reserve(source.lines_.size());
  // Objects stay with the source; each copied line starts with none.
  for (const Line& line : source.lines_) lines_.push_back(Line{line.text, nullptr});
  Changed();
}

void StringList::SetLines(std::span<const QStringView> lines) {
  SetLines(lines, [](QStringView) {});
}

int StringList::IndexOf(QStringView line) const {
  for (int i = 0; i < Count(); ++i)
    if (QStringView(lines_[static_cast<std::size_t>(i)].text).compare(line, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString StringList::Text() const {
  qsizetype size = 0;
  // Adding 2 per line for the CR LF lets the result be allocated once; an empty list gives an
  // empty string.
  for (const Line& line : lines_) size += line.text.size() + 2;
  QString out;
  out.reserve(size);
  for (const Line& line : lines_) {
    out += line.text;
    out += QLatin1String("\r\n");
  }
  return out;
}

void StringList::SetText(QStringView text) {
  Clear();
  // Counted first, so that the lines are allocated once.
  std::size_t count = 0;
  // The text is walked twice, once to count the lines and once to copy them.
  ForEachLine(text, [&](QStringView) { ++count; });
  lines_.reserve(count);
  ForEachLine(text, [&](QStringView line) { lines_.push_back(Line{line.toString(), nullptr}); });
  Changed();
}

}  // namespace tallyfox::text

#pragma once
// A list of text lines, each of which may own an attached object: the
// container every stored record list of the model is built on. Its text form
// puts a CR LF after every line; reading text splits at CR LF, LF or CR.

#include "platform/base/exception.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tallyfox::text {

// Base of the objects a string list line can own.
class ListObject {
 public:
  virtual ~ListObject() = default;
};

// The object as a T, or null when it is of another type: what dynamic_cast
// gives, for a class no other derives from, by comparing the object's own
// type alone instead of searching its bases. The same type information
// object is the same type at once; only another one needs its name compared.
template <typename T>
T* ObjectAs(ListObject* object) {
  static_assert(std::is_final_v<T> && std::is_base_of_v<ListObject, T>);
  if (!object) return nullptr;
  const std::type_info& type = typeid(*object);
  return &type == &typeid(T) || type == typeid(T) ? static_cast<T*>(object) : nullptr;
}

// Raised for an index outside the list: "List index out of bounds (N)",
// followed by what the caller knows of the cause.
class EStringListError : public Exception {
 public:
  explicit EStringListError(int index);
  EStringListError(int index, const QString& reason);
};

class StringList : public ListObject {
 public:
  StringList() : revision_(FirstRevision()) {}
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;
  ~StringList() override = default;

  int Count() const { return static_cast<int>(lines_.size()); }
  bool IsEmpty() const { return lines_.empty(); }
  // Whether the list has a line `index`; a negative index compares as one
  // past every line.
  bool HasIndex(int index) const { return static_cast<std::size_t>(static_cast<unsigned>(index)) < lines_.size(); }
  // Names the lines as they stand: it changes whenever a line's text or the
  // lines themselves change, and no two lists of a process ever share a
  // value, so that what is worked out from the lines can be kept until then.
  std::uint64_t Revision() const { return revision_; }
  // A list counts its revisions through a range of this many of its own,
  // then draws another: ranges of one counter of 2^64 never run out.
  static constexpr std::uint64_t kRevisionRange = std::uint64_t{1} << 24;

  // Inline: lists are read line by line in tight loops.
  const QString& Strings(int index) const {
    CheckIndex(index);
    return lines_[static_cast<std::size_t>(index)].text;
  }
  // Inline: the takeoff window rewrites a line at every point.
  void SetStrings(int index, QString line) {
    CheckIndex(index);
    lines_[static_cast<std::size_t>(index)].text = std::move(line);
    LineChanged(index);
  }

  ListObject* Objects(int index) const {
    CheckIndex(index);
    return lines_[static_cast<std::size_t>(index)].object.get();
  }
  // Replaces the line's object; the previous one is destroyed.
  void SetObject(int index, std::unique_ptr<ListObject> object);
  // Hands the line's object to the caller; the line keeps no object.
  std::unique_ptr<ListObject> TakeObject(int index);

  // Room for `count` lines in all, so that adding up to them moves none.
  void Reserve(int count);
  int Add(QString line);
  int AddObject(QString line, std::unique_ptr<ListObject> object);
  virtual void Insert(int index, QString line);
  void InsertObject(int index, QString line, std::unique_ptr<ListObject> object);
  // Removes the line and destroys its object.
  virtual void Delete(int index);
  virtual void Clear();
  // Copies the lines of the source; attached objects are not copied.
  virtual void Assign(const StringList& source);
  // Replaces the lines with copies of `lines`, writing into the room of the
  // texts it replaces where no one else shares them; the replaced lines'
  // objects are destroyed.
  virtual void SetLines(std::span<const QStringView> lines);

  // Position of the first line equal to `line`, ignoring case; -1 if none.
  int IndexOf(QStringView line) const;

  QString Text() const;
  void SetText(QStringView text);

 protected:
  // The lines from `first` to `last` whose text may have changed since the
  // last call, which forgets them: every line after lines were removed,
  // inserted before others or replaced as a whole, only the line for a line
  // set or appended. None when first > last. It lets what a subclass worked
  // out from the lines be brought up to date without a pass over them all.
  struct LineRange {
    int first, last;
  };
  LineRange TakeChangedLines() const {
    const LineRange changed{changedFirst_, changedLast_ < Count() ? changedLast_ : Count() - 1};
    changedFirst_ = INT_MAX;
    changedLast_ = -1;
    return changed;
  }
  // SetLines, handing each line's text to `lineSet` as soon as the line
  // holds it, while the text is at hand: a subclass reads what it keeps of
  // the lines in the same pass.
  template <typename OnLineSet>
  void SetLines(std::span<const QStringView> lines, OnLineSet lineSet);

 private:
  struct Line {
    QString text;
    std::unique_ptr<ListObject> object;
  };
  void CheckIndex(int index) const {
    if (!HasIndex(index)) [[unlikely]]
      RaiseBadIndex(index);
  }
  [[noreturn]] static void RaiseBadIndex(int index);
  // The first revision of a range no other list counts through.
  static std::uint64_t FirstRevision();
  void NextRevision() {
    if ((++revision_ & (kRevisionRange - 1)) == 0) [[unlikely]]
      revision_ = FirstRevision();
  }
  void Changed() {
    NextRevision();
    changedFirst_ = 0;
    changedLast_ = INT_MAX;
  }
  // Only line `index` changed, and no other line moved.
  void LineChanged(int index) {
    NextRevision();
    if (index < changedFirst_) changedFirst_ = index;
    if (index > changedLast_) changedLast_ = index;
  }

  std::vector<Line> lines_;
  std::uint64_t revision_;
  mutable int changedFirst_ = 0, changedLast_ = INT_MAX;
};

template <typename OnLineSet>
void StringList::SetLines(std::span<const QStringView> lines, OnLineSet lineSet) {
  // The objects die once the list is whole again.
  std::vector<std::unique_ptr<ListObject>> removed;
  const std::size_t kept = std::min(lines.size(), lines_.size());
  for (std::size_t i = 0; i < kept; ++i) {
    Line& line = lines_[i];
    if (line.object) removed.push_back(std::move(line.object));
    // Qt 6.4 has no assignment that keeps a string's room: a text no one
    // shares is resized, which keeps its room when the new text fits.
    if (line.text.isDetached()) {
      line.text.resize(lines[i].size());
      std::copy(lines[i].begin(), lines[i].end(), line.text.begin());
    } else {
      line.text = lines[i].toString();
    }
    lineSet(lines[i]);
  }
  for (std::size_t i = kept; i < lines_.size(); ++i)
    if (lines_[i].object) removed.push_back(std::move(lines_[i].object));
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(kept), lines_.end());
  lines_.reserve(lines.size());
  for (std::size_t i = kept; i < lines.size(); ++i) {
    lines_.push_back(Line{lines[i].toString(), nullptr});
    lineSet(lines[i]);
  }
  Changed();
}

}  // namespace tallyfox::text

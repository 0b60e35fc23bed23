#pragma once
// One process's edits of a style set made on the file as another process
// may have left it meanwhile. Groups and styles are matched by their
// identity (kind and index), not by their place: this process's added,
// renamed, changed, moved and deleted groups and styles are made on the
// file's lines, and everything else in the file stays as it is there. A
// group or style that both changed takes this process's edit, the later one,
// and is named among the conflicts.

#include <QStringList>

namespace tallyfox {

struct TStyleMerge {
  QStringList Lines;
  // Captions of the groups and styles another process changed too.
  QStringList Conflicts;
};

// `base`: the set as this process last read or wrote it; `mine`: as it is
// now; `file`: the file's lines now, cleaned and renumbered.
TStyleMerge MergeStyleEdits(const QStringList& base, const QStringList& mine, const QStringList& file);

// True when `mine` holds an edit of `base`: a line rewritten with the same
// caption and values (as the editor writes every line back) is none.
bool HasStyleEdits(const QStringList& base, const QStringList& mine);

}  // namespace tallyfox

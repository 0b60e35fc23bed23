#pragma once
// One process's edits of a style set made on the file as another process
// may have left it meanwhile. Groups and styles are matched by their
// identity: the identity value of a line that has one (style_line.h), else
// its kind and index. This process's added, renamed, changed, moved and
// deleted groups and styles are kept, and so are the other processes'.
//
// Order: the groups, each group's styles and the group a style stands in
// are this process's wherever the file still has them as this process last
// read them; an order or a group another process changed is taken from the
// file where this process did not change it too. Groups and styles only the
// file has stand after the one before them there.
//
// A group or style that both changed takes this process's edit, the later
// one, and is named among the conflicts; so is a group this process deleted
// while another process added styles to it (they go with it), and one
// another process deleted while this process added or changed styles in it
// (it stays). A group or style added here whose index another process gave
// to its own addition meanwhile is given the next free index.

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

// The style-set editor's tree over any lines and any edits: the input's
// lines up to a form feed fill the tree, every line after it is one edit
// (a button, a caption or custom text, a selection). Written back, every
// line is a group or a style line that loading keeps, a second pass
// changes nothing, and the indices given to new nodes are unique.
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "fuzz/fuzz_input.h"
#include "model/styles/style_line.h"
#include "model/styles/style_list_cleaning.h"
#include "model/styles/style_tree.h"

namespace {

using namespace tallyfox;

using fuzz::Lines;

// The nodes in tree order, the root first.
void Collect(TStyleNode* node, std::vector<TStyleNode*>& out) {
  out.push_back(node);
  for (int i = 0; i < node->Count(); ++i) Collect(node->Child(i), out);
}

void Edit(TStyleTree& tree, const QString& edit, std::vector<int>& added) {
  if (edit.isEmpty()) return;
  const QString argument = edit.mid(1);
  TStyleNode* node = nullptr;
  try {
    switch (edit[0].unicode()) {
      case 'g': node = tree.AddGroup(); break;
      case 's': node = tree.AddStyle(); break;
      case 'd': tree.Delete(); return;
      case 'u': tree.MoveUp(); return;
      case 'm': tree.MoveDown(); return;
      case 'c': tree.EditCaption(argument); return;
      case 't': tree.EditPointText(argument); return;
      case 'e': tree.AllowEdit = !tree.AllowEdit; return;
      case 'n': {
        std::vector<TStyleNode*> nodes;
        Collect(tree.Root(), nodes);
        tree.Select(nodes[static_cast<std::size_t>(argument.size()) % nodes.size()]);
        return;
      }
      default: return;
    }
  } catch (const eStyleSetException&) {
    return;
  }
  if (node) added.push_back(node->StyleIndex);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString input = fuzz::Utf8Text(data, size);
  const qsizetype split = input.indexOf(u'\f');
  text::StringList list;
  list.SetText(split < 0 ? input : input.left(split));
  const QStringList edits = split < 0 ? QStringList() : input.mid(split + 1).split(u'\n');

  TStyleTree tree;
  tree.SetList = &list;
  tree.Initialize();
  const qint64 highest = tree.LastIndex();
  std::vector<int> added;
  for (const QString& edit : edits) Edit(tree, edit, added);
  tree.ReloadList();

  const QStringList written = Lines(list);
  for (const QString& line : written) {
    if (!IsGroupLine(line) && !IsStyleLine(line)) std::abort();
  }
  text::StringList cleaned;
  cleaned.Assign(list);
  CleanAndRenumberStyles(cleaned);
  if (cleaned.Count() != list.Count()) std::abort();

  tree.Initialize();
  tree.ReloadList();
  if (Lines(list) != written) std::abort();

  std::set<int> unique(added.begin(), added.end());
  if (unique.size() != added.size()) std::abort();
  for (int index : added) {
    if (index <= highest) std::abort();
  }
  return 0;
}

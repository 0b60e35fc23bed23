/*
 * Holds a style set as a tree under a fixed root: groups under the root, styles under groups, and
 * styles that come before any group line hang on the root itself. Initialize builds the tree from
 * SetList and ReloadList writes it back, so SetList must be assigned before either. Each editing
 * call acts on the selected node after checking States(), which depends on AllowEdit and on
 * whether the node is the fixed first group or its first style. New nodes take indices from a
 * counter that Initialize sets to the highest index read.
 */
#include "model/styles/style_tree.h"

#include <limits>

#include "model/base/drawn_width.h"
#include "model/styles/style_line.h"

namespace tallyfox {
namespace {

const QString kRootCaption = QStringLiteral("Style Sets");
const QString kNewCaption = QStringLiteral("New");
constexpr int kPointTextLength = 3;

// The name and the values of a line split at its first "=".
struct SplitLine {
  QStringView name;
  QStringView values;
};

SplitLine Split(QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return {line, {}};
  return {line.left(equals), line.mid(equals + 1)};
}

bool HasLineBreak(QStringView text) { return text.contains(u'\r') || text.contains(u'\n'); }

}  // namespace

int TStyleNode::Position() const {
  if (!fParent) return -1;
  for (int i = 0; i < fParent->Count(); ++i) {
    if (fParent->Child(i) == this) return i;
  }
  return -1;
}

TStyleTree::TStyleTree() : fRoot(std::make_unique<TStyleNode>()) {
  fRoot->Caption = kRootCaption;
  fRoot->IsGroup = true;
}

void TStyleTree::Initialize() {
  if (!SetList) throw eStyleSetException(QStringLiteral("StringList not assigned"));
  AllowEdit = true;
  fLastIndex = -1;
  fSelected = nullptr;
  // Clearing frees every node of the earlier tree, which is why fSelected is reset first.
  fRoot->fChildren.clear();
  TStyleNode* current = fRoot.get();
  for (int i = 0; i < SetList->Count(); ++i) {
    const QString& line = SetList->Strings(i);
    const SplitLine split = Split(line);
    // The values with the "=" their readers expect, whatever the name was.
    const QString values = u'=' + split.values.toString();
    TStyleNode* node;
    // Any line whose name lacks the two leading blanks becomes a group, whether or not it has
    // brackets.
    if (!split.name.startsWith(u"  ")) {
      node = Insert(*fRoot, fRoot->Count(), true);
      node->Caption = split.name.size() < 2 ? QString() : split.name.mid(1, split.name.size() - 2).toString();
      // A missing group index defaults to the line number.
      node->StyleIndex = StyleLineInt(values, 0, i);
      node->Identity = StyleLineField(values, kGroupIdentityField).trimmed().toString();
      current = node;
    } else {
      node = Insert(*current, current->Count(), false);
      node->Caption = split.name.mid(2).toString();
      node->LineColor = StyleLineInt(values, sfLineColor, kDefaultLineColor);
      node->PointStyle = StyleLineInt(values, sfPointStyle, kDefaultPointStyle);
      node->LineStyle = StyleLineInt(values, sfLineStyle, kDefaultLineStyle);
      node->LineWidth = DrawnWidth(StyleLineInt(values, sfLineWidth, kDefaultLineWidth));
      node->FillStyle = StyleLineInt(values, sfFillStyle, kDefaultFillStyle);
      node->StyleIndex = StyleLineInt(values, sfStyleIndex, i);
      node->PointText = StyleLineField(values, sfPointText).toString();
      node->Identity = StyleLineField(values, sfIdentity).trimmed().toString();
    }
    // Groups and styles share one counter, so NextIndex gives a number above every index read.
    fLastIndex = std::max<qint64>(fLastIndex, node->StyleIndex);
  }
}

void TStyleTree::ReloadList() const {
  if (!SetList) throw eStyleSetException(QStringLiteral("StringList not assigned"));
  SetList->Clear();
  const auto identity = [](const TStyleNode& node) {
    // The identity is appended only when present, so a line read without one is written back
    // without a trailing comma.
    return node.Identity.isEmpty() ? QString() : u',' + node.Identity;
  };
  const auto addStyle = [this, &identity](const TStyleNode& s) {
    QString line = QStringLiteral("  ") + s.Caption + u'=';
    for (int value : {s.LineColor, s.PointStyle, s.LineStyle, s.LineWidth, s.FillStyle, s.StyleIndex})
      line += QString::number(value) + u',';
    // The fixed 3 fills the format field between StyleIndex and PointText, keeping the field
    // positions the readers expect.
    SetList->Add(line + QStringLiteral("3,") + s.PointText + identity(s));
  };
  for (int i = 0; i < fRoot->Count(); ++i) {
    const TStyleNode& g = *fRoot->Child(i);
    // A root-level style is written without a group line, so a reload puts it back on the root
    // only while it precedes every group line.
    if (!g.IsGroup) {
      addStyle(g);
      continue;
    }
    SetList->Add(u'[' + g.Caption + QStringLiteral("]=") + QString::number(g.StyleIndex) + identity(g));
    for (int j = 0; j < g.Count(); ++j) addStyle(*g.Child(j));
  }
}

// -1 when nothing is selected or the selection is a group or the root.
int TStyleTree::StyleIndex() const { return fSelected && IsStyle(*fSelected) ? fSelected->StyleIndex : -1; }

TStyleNode* TStyleTree::FirstGroup() const {
  for (int i = 0; i < fRoot->Count(); ++i) {
    if (fRoot->Child(i)->IsGroup) return fRoot->Child(i);
  }
  return nullptr;
}

bool TStyleTree::IsFixed(const TStyleNode& node) const {
  const TStyleNode* first = FirstGroup();
  // The fixed nodes are the first group and its first child.
  return first && (&node == first || (first->Count() > 0 && &node == first->Child(0)));
}

TStyleNodeStates TStyleTree::States() const {
  TStyleNodeStates states;
  if (!fSelected) return states;
  const bool root = fSelected == Root();
  states.CaptionShown = !root;
  states.StyleShown = IsStyle(*fSelected);
  states.CaptionReadOnly = !AllowEdit || IsFixed(*fSelected);
  states.DeleteEnabled = !states.CaptionReadOnly && !root;
  states.MoveEnabled = states.DeleteEnabled && states.StyleShown;
  // AddEnabled ignores IsFixed, so a node can be added next to a fixed one, while deleting or
  // moving a fixed one is refused.
  states.AddEnabled = AllowEdit && !root;
  states.PropertiesEnabled = AllowEdit;
  states.ValuesReadOnly = !AllowEdit;
  return states;
}

QString TStyleTree::CaptionRefusal(QStringView text) {
  if (text.contains(u'=') || HasLineBreak(text))
    return QStringLiteral("A caption cannot contain \"=\" or a line break.");
  return {};
}

QString TStyleTree::PointTextRefusal(QStringView text) {
  if (text.contains(u',') || HasLineBreak(text))
    return QStringLiteral("The custom text cannot contain \",\" or a line break.");
  return {};
}

QString TStyleTree::EditCaption(const QString& text) {
  QString refusal = CaptionRefusal(text);
  // The root's caption never changes, even for text that would be accepted.
  if (refusal.isEmpty() && fSelected && fSelected != Root()) fSelected->Caption = text;
  return refusal;
}

QString TStyleTree::EditPointText(const QString& text) {
  QString refusal = PointTextRefusal(text);
  // Refused text leaves the node unchanged; accepted text is cut to three characters.
  if (refusal.isEmpty() && fSelected && IsStyle(*fSelected)) fSelected->PointText = text.left(kPointTextLength);
  return refusal;
}

int TStyleTree::NextIndex() {
  // The check comes before the increment, so the cast never exceeds int; once the limit is
  // reached, every later call throws.
  if (fLastIndex >= std::numeric_limits<int>::max())
    throw eStyleSetException(QStringLiteral("No index is left for a new group or style."));
  return static_cast<int>(++fLastIndex);
}

TStyleNode* TStyleTree::Insert(TStyleNode& parent, int position, bool group) {
  auto node = std::make_unique<TStyleNode>();
  node->fParent = &parent;
  node->IsGroup = group;
  TStyleNode* added = node.get();
  // The parent owns the node; the returned pointer stays valid until it is erased or Initialize
  // clears the root.
  parent.fChildren.insert(parent.fChildren.begin() + position, std::move(node));
  return added;
}

TStyleNode* TStyleTree::AddGroup() {
  if (!fSelected || !States().AddEnabled) return nullptr;
  const TStyleNode* target = fSelected->IsGroup ? fSelected : fSelected->Parent();
  // A new group goes right after the selected group, or after the group of a selected style; with
  // a root-level style selected, it goes at the end.
  const int position = target == Root() ? fRoot->Count() : target->Position() + 1;
  // NextIndex may throw before anything is inserted, which leaves the tree unchanged.
  const int index = NextIndex();
  TStyleNode* node = Insert(*fRoot, position, true);
  node->Caption = kNewCaption;
  node->StyleIndex = index;
  node->Identity = NewStyleIdentity();
  return fSelected = node;
}

TStyleNode* TStyleTree::AddStyle() {
  if (!fSelected || !States().AddEnabled) return nullptr;
  TStyleNode& parent = fSelected->IsGroup ? *fSelected : *fSelected->Parent();
  // A new style goes at the end of a selected group, or right after a selected style.
  const int position = fSelected->IsGroup ? parent.Count() : fSelected->Position() + 1;
  const int index = NextIndex();
  TStyleNode* node = Insert(parent, position, false);
  node->Caption = kNewCaption;
  node->StyleIndex = index;
  node->Identity = NewStyleIdentity();
  return fSelected = node;
}

TStyleNode* TStyleTree::Delete() {
  if (!fSelected || !States().DeleteEnabled) return nullptr;
  TStyleNode& parent = *fSelected->Parent();
  const int position = fSelected->Position();
  // Erasing destroys the node together with all its children.
  parent.fChildren.erase(parent.fChildren.begin() + position);
  // The node that takes its place, else the one before it, else the parent.
  if (position < parent.Count()) return fSelected = parent.Child(position);
  // For example, deleting the only style of a group selects that group.
  return fSelected = position > 0 ? parent.Child(position - 1) : &parent;
}

TStyleNode* TStyleTree::Swap(TStyleNode& node, int otherPosition) {
  TStyleNode& parent = *node.Parent();
  // An out-of-range neighbour gives nullptr, so moving the first child up, or the last child down,
  // does nothing.
  if (otherPosition < 0 || otherPosition >= parent.Count()) return nullptr;
  TStyleNode& other = *parent.Child(otherPosition);
  // A node swaps only with a style that is not fixed, so nothing moves above the first group's
  // first style, and a root-level style cannot pass a group.
  if (!IsStyle(other) || IsFixed(other)) return nullptr;
  std::swap(parent.fChildren[static_cast<std::size_t>(node.Position())],
            parent.fChildren[static_cast<std::size_t>(otherPosition)]);
  return &node;
}

TStyleNode* TStyleTree::MoveUp() {
  if (!fSelected || !States().MoveEnabled) return nullptr;
  // MoveEnabled requires a deletable style, so a fixed node never moves.
  return Swap(*fSelected, fSelected->Position() - 1);
}

TStyleNode* TStyleTree::MoveDown() {
  if (!fSelected || !States().MoveEnabled) return nullptr;
  return Swap(*fSelected, fSelected->Position() + 1);
}

}  // namespace tallyfox

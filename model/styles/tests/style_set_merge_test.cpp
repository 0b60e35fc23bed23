#include "model/styles/style_set_merge.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

namespace tallyfox {
namespace {

// Lines by letter: groups G, H, N, M and styles A to F, each style with its
// own index; X and Y are styles two processes added with the same index.
QString L(const char* name) {
  static const QHash<QString, QString> lines = {
      {"G", "[G]=0"},
      {"H", "[H]=10"},
      {"N", "[N]=20,9d0f6c52-0000-4000-8000-00000000000n"},
      {"M", "[M]=20,9d0f6c52-0000-4000-8000-00000000000m"},
      {"A", "  A=0,0,0,1,4,1,3,"},
      {"B", "  B=0,0,0,1,4,2,3,"},
      {"C", "  C=0,0,0,1,4,3,3,"},
      {"D", "  D=0,0,0,1,4,4,3,"},
      {"E", "  E=0,0,0,1,4,11,3,"},
      {"F", "  F=0,0,0,1,4,12,3,"},
      {"X", "  X=255,0,0,1,4,21,3,,9d0f6c52-0000-4000-8000-00000000000x"},
      {"Y", "  Y=65280,0,0,1,4,21,3,,9d0f6c52-0000-4000-8000-00000000000y"},
      {"X22", "  X=255,0,0,1,4,22,3,,9d0f6c52-0000-4000-8000-00000000000x"},
      {"N21", "[N]=21,9d0f6c52-0000-4000-8000-00000000000n"},
      {"A'", "  A=255,0,0,1,4,1,3,"},
  };
  return lines.value(QString::fromLatin1(name));
}

QStringList Set(std::initializer_list<const char*> names) {
  QStringList set;
  for (const char* name : names) set << L(name);
  return set;
}

// The merged order is this process's wherever the file still has the base's
// order, the other process's changes are taken where this one made none,
// and additions of both stay.
TEST(StyleSetMerge, OrderIsThisProcesssWhereNoOtherProcessChangedIt) {
  struct Case {
    const char* name;
    QStringList base, mine, file, merged;
  };
  const QStringList base = Set({"G", "A", "B", "C", "H", "D", "E"});
  const Case cases[] = {
      {"nothing else changed: a group added here takes styles over",
       base, Set({"G", "A", "N", "B", "C", "H", "D", "E"}), base, Set({"G", "A", "N", "B", "C", "H", "D", "E"})},
      {"nothing else changed: styles reordered across groups",
       base, Set({"G", "C", "H", "D", "A", "E", "B"}), base, Set({"G", "C", "H", "D", "A", "E", "B"})},
      {"a style added here, two swapped there", base, Set({"G", "A", "F", "B", "C", "H", "D", "E"}),
       Set({"G", "A", "C", "B", "H", "D", "E"}), Set({"G", "A", "F", "C", "B", "H", "D", "E"})},
      {"a swap here, a style added there at the group's end", base, Set({"G", "B", "A", "C", "H", "D", "E"}),
       Set({"G", "A", "B", "C", "F", "H", "D", "E"}), Set({"G", "B", "A", "C", "F", "H", "D", "E"})},
      {"the same pair swapped on both sides", base, Set({"G", "B", "A", "C", "H", "D", "E"}),
       Set({"G", "B", "A", "C", "H", "D", "E"}), Set({"G", "B", "A", "C", "H", "D", "E"})},
      {"a group added here, a style added there to the group before it", base,
       Set({"G", "A", "B", "C", "N", "H", "D", "E"}), Set({"G", "A", "B", "C", "F", "H", "D", "E"}),
       Set({"G", "A", "B", "C", "F", "N", "H", "D", "E"})},
      {"a style moved to another group there", base, Set({"G", "A", "B", "C", "H", "D", "E"}),
       Set({"G", "A", "C", "H", "D", "B", "E"}), Set({"G", "A", "C", "H", "D", "B", "E"})},
      {"a group moved there, a style changed here", base, Set({"G", "A'", "B", "C", "H", "D", "E"}),
       Set({"H", "D", "E", "G", "A", "B", "C"}), Set({"H", "D", "E", "G", "A'", "B", "C"})},
      {"a group each, under one index: both stay, this one's renumbered", base,
       Set({"G", "A", "B", "C", "H", "D", "E", "N"}), Set({"G", "A", "B", "C", "H", "D", "E", "M"}),
       Set({"G", "A", "B", "C", "H", "D", "E", "M", "N21"})},
      {"a style each, under one index: both stay, this one's renumbered", base,
       Set({"G", "A", "B", "C", "X", "H", "D", "E"}), Set({"G", "A", "B", "C", "Y", "H", "D", "E"}),
       Set({"G", "A", "B", "C", "Y", "X22", "H", "D", "E"})},
      {"a style added here to a group deleted there: the group stays", base,
       Set({"G", "A", "B", "C", "H", "D", "E", "F"}), Set({"G", "A", "B", "C"}),
       Set({"G", "A", "B", "C", "H", "F"})},
      {"a style added there to a group deleted here: it goes with the group", base, Set({"G", "A", "B", "C"}),
       Set({"G", "A", "B", "C", "H", "D", "E", "F"}), Set({"G", "A", "B", "C"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeStyleEdits(c.base, c.mine, c.file).Lines, c.merged);
  }
}

TEST(StyleSetMerge, ConflictsNameWhatBothChanged) {
  const QStringList base = Set({"G", "A", "B", "C", "H", "D", "E"});
  // Changed here, deleted there; a style added there to a group deleted here.
  const TStyleMerge merged =
      MergeStyleEdits(base, Set({"G", "A'", "B", "C"}), Set({"G", "B", "C", "H", "D", "E", "F"}));
  EXPECT_EQ(merged.Lines, Set({"G", "A'", "B", "C"}));
  EXPECT_EQ(merged.Conflicts, QStringList({"A", "H"}));
  // Additions on both sides under different identities are no conflict.
  EXPECT_TRUE(MergeStyleEdits(base, base + Set({"X"}), base + Set({"Y"})).Conflicts.isEmpty());
}

}  // namespace
}  // namespace tallyfox

// Texts wider than their room are shown whole on demand. The label cuts a
// text wider than itself with an ellipsis and then shows the whole text as
// its tool tip; a text that fits is shown whole, with no tip.
#include "foundation/controls/elided_label.h"
#include "foundation/controls/whole_text_tip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

const QString kFactor = QStringLiteral("Scale: 1/8\" = 1'-0\"  Factor: 12.00");

// The tool tip the label shows when the pointer rests on it (empty: none).
QString TipShown(TElidedLabel& label) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&label, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ElidedLabel, CutsAWideTextAndShowsItWholeAsToolTip) {
  const struct {
    int width;
    bool elided;
  } cases[] = {{60, true}, {1000, false}};
  for (const auto& c : cases) {
    TElidedLabel label;
    label.setText(kFactor);
    label.resize(c.width, label.sizeHint().height());
    label.show();
    EXPECT_EQ(label.Elided(), c.elided) << c.width;
    if (c.elided) {
      EXPECT_TRUE(label.ShownText().endsWith(QStringLiteral("\u2026"))) << label.ShownText().toStdString();
      EXPECT_LE(label.fontMetrics().horizontalAdvance(label.ShownText()), c.width);
      EXPECT_EQ(TipShown(label), kFactor);
    } else {
      EXPECT_EQ(label.ShownText(), kFactor);
      EXPECT_EQ(TipShown(label), QString());
    }
  }
}

TEST(ElidedLabel, NeverAsksForMoreThanAnEllipsisOfWidth) {
  TElidedLabel label;
  label.setText(kFactor);
  EXPECT_LT(label.minimumSizeHint().width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Scale")));
}

TEST(WholeTextTip, ABoxNarrowerThanItsTextHoldsItWholeAsToolTip) {
  QLineEdit edit;
  edit.setReadOnly(true);
  ShowWholeTextAsToolTip(edit);
  edit.resize(80, edit.sizeHint().height());
  edit.show();
  edit.setText(kFactor);
  EXPECT_EQ(edit.toolTip(), kFactor);
  EXPECT_EQ(edit.cursorPosition(), 0);
  edit.resize(1000, edit.height());
  EXPECT_EQ(edit.toolTip(), QString());
  edit.setText(QStringLiteral("Linux"));
  edit.resize(80, edit.height());
  EXPECT_EQ(edit.toolTip(), QString());
}

}  // namespace
}  // namespace tallyfox

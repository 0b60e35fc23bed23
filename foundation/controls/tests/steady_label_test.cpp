/*
 * Tests that TSteadyLabel sizes itself once from its widest sample text and keeps that size
 * whatever text it shows, so a text change never makes its parent lay out again. The reference
 * size is a plain QLabel's sizeHint for the sample in the same font. A font change, including one
 * inherited from the parent, resizes the label for that font.
 */
#include "foundation/controls/steady_label.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
 public:
  int count = 0;

 protected:
  // Returns false so every event still reaches the panel; only LayoutRequest events are counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

TEST(SteadyLabelTest, KeepsTheSizeOfItsWidestTextAndLaysNothingOutAsItsTextChanges) {
  QWidget panel;
  auto* layout = new QHBoxLayout(&panel);
  auto* label = new TSteadyLabel({"X Pos: 000000000"}, &panel);
  layout->addWidget(label);
  layout->addStretch();
  panel.show();
  // Lets the layout settle before the size is read.
  QApplication::processEvents();
  QLabel widest("X Pos: 000000000");
  widest.setFont(label->font());
  const QSize size = label->size();
  EXPECT_EQ(size, widest.sizeHint());

  LayoutRequests requests;
  panel.installEventFilter(&requests);
  // Texts shorter than the sample, longer than it and empty: none changes the size or posts a
  // layout request to the panel.
  for (const char* text : {"X Pos: 1", "X Pos: 123456789", "", "X Pos: 42"}) {
    label->setText(text);
    QApplication::processEvents();
    EXPECT_EQ(label->size(), size) << text;
  }
  EXPECT_EQ(label->text(), "X Pos: 42");
  EXPECT_EQ(requests.count, 0);

  // A larger font sizes it again, for the same widest text.
  QFont larger = label->font();
  larger.setPointSize(larger.pointSize() * 2);
  label->setFont(larger);
  widest.setFont(larger);
  EXPECT_EQ(label->size(), widest.sizeHint());
  EXPECT_EQ(label->text(), "X Pos: 42");
}

// Its text is laid out without shaping, in whatever font its parent gives it.
TEST(SteadyLabelTest, LaysItsTextOutUnshapedInTheParentsFont) {
  QWidget panel;
  auto* label = new TSteadyLabel({"X Pos: 000000000"}, &panel);
  const QFont font(QStringLiteral("DejaVu Serif"), 15);
  panel.setFont(font);
  EXPECT_EQ(label->font().family(), font.family());
  EXPECT_EQ(label->font().pointSize(), 15);
  // PreferNoShaping is added on top of the inherited family and size.
  EXPECT_EQ(label->font().styleStrategy(), QFont::PreferNoShaping);
  QLabel widest("X Pos: 000000000");
  widest.setFont(label->font());
  EXPECT_EQ(label->size(), widest.sizeHint());
}

}  // namespace
}  // namespace tallyfox

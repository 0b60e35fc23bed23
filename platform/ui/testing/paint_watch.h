#pragma once
// The paint events of a widget for tests: how many it received and the
// region they painted since the last Take, and a wait for a posted paint
// that lets pending events run until the widget is painted, never sleeping.
//
//   PaintWatch view(*window.PaintBox1);
//   ... code under test posts an update ...
//   EXPECT_EQ(view.Count(), 0);      // nothing painted at once
//   ASSERT_TRUE(view.WaitForPaint());
//   EXPECT_EQ(view.Take(), QRegion(expectedRect));

#include <QObject>
#include <QPointer>
#include <QRegion>

class QWidget;

namespace tallyfox::ui::testing {

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& widget);
  ~PaintWatch() override;
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  // The paint events since the last Take.
  int Count() const { return count_; }
  // The region painted since the last Take, in the widget's coordinates;
  // starts afresh.
  QRegion Take();
  // Lets pending events run, a pass at a time, until the widget has been
  // painted since the last Take; false when `passes` passes did not paint it.
  bool WaitForPaint(int passes = 100);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> widget_;
  int count_ = 0;
  QRegion region_;
};

}  // namespace tallyfox::ui::testing

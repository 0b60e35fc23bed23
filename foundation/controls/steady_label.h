#pragma once
// A label that keeps one size while its text changes: as wide as the widest
// of its sample texts and one line high, in its font, and filling its
// background. A new text then only repaints the label: nothing around it is
// laid out or painted again, which a read-out that changes at every tablet
// packet would otherwise cause each time. Its text is laid out without
// shaping, in the font it inherits: a read-out of numbers needs none, and
// shaping was half the cost of each repaint.

#include <QLabel>
#include <QStringList>

namespace tallyfox {

class TSteadyLabel : public QLabel {
 public:
  TSteadyLabel(QStringList widestTexts, QWidget* parent = nullptr);

 protected:
  // A new font or style sizes the label again.
  void changeEvent(QEvent* event) override;

 private:
  void FixSize();

  QStringList fWidestTexts;
};

}  // namespace tallyfox

#pragma once
// A one-line label for texts that may be longer than the room it is given
// (status panels): it shows as much of its text as its width holds, ending
// in an ellipsis when cut, and its tool tip then shows the whole text. Its
// least width is an ellipsis, so that it never widens its window.

#include <QLabel>

namespace tallyfox {

class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);

  // True while the text is wider than the label's contents.
  bool Elided() const;
  // The text as shown at the label's width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
};

}  // namespace tallyfox

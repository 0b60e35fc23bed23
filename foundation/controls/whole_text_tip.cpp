/*
 * Keeps a line edit's tool tip holding its whole text while that text is wider than the room
 * inside the frame, and empty otherwise. WholeTextTip is a child of the edit, so it lives as long
 * as the edit. It recomputes on text changes, resizes and font changes, and moves an unfocused
 * edit's cursor to 0 so the text shows from its start.
 */
#include "foundation/controls/whole_text_tip.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tallyfox {
namespace {

class WholeTextTip : public QObject {
 public:
  explicit WholeTextTip(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::textChanged, this, [this] { Update(); });
    Update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &edit_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) Update();
    // Passes the base result on, so the edit still handles the event itself.
    return QObject::eventFilter(watched, event);
  }

 private:
  // The width the box gives its text: inside its frame and text margins.
  int Room() const {
    QStyleOptionFrame option;
    option.initFrom(&edit_);
    option.lineWidth = edit_.hasFrame() ? edit_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit_) : 0;
    const QRect text = edit_.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit_);
    const QMargins margins = edit_.textMargins();
    return text.width() - margins.left() - margins.right() - 4;  // the box's own 2-pixel text margin each side
  }

  void Update() {
    const QString text = edit_.text();
    // The test is strict: a text exactly as wide as the room gets no tip.
    const bool cut = edit_.fontMetrics().horizontalAdvance(text) > Room();
    edit_.setToolTip(cut ? text : QString());
    if (!edit_.hasFocus()) edit_.setCursorPosition(0);
  }

  QLineEdit& edit_;
};

}  // namespace

void ShowWholeTextAsToolTip(QLineEdit& edit) { new WholeTextTip(edit); }

}  // namespace tallyfox

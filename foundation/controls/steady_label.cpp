#include "foundation/controls/steady_label.h"

#include "platform/ui/fonts.h"

#include <QEvent>

#include <algorithm>
#include <utility>

namespace tallyfox {

TSteadyLabel::TSteadyLabel(QStringList widestTexts, QWidget* parent)
    : QLabel(parent), fWidestTexts(std::move(widestTexts)) {
  // Opaque: a new text paints the label alone, not what lies beneath it.
  setAutoFillBackground(true);
  ui::LayOutUnshaped(*this);
  FixSize();
}

void TSteadyLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FixSize();
}

void TSteadyLabel::FixSize() {
  // The label's own size hint for each text: frame, margins and indent
  // included, as it would lay itself out.
  const QString shown = text();
  QSize size;
  for (const QString& sample : std::as_const(fWidestTexts)) {
    setText(sample);
    size = size.expandedTo(QLabel::sizeHint());
  }
  setText(shown);
  setFixedSize(size);
}

}  // namespace tallyfox

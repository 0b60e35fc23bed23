/*
 * Draws a label's caption in its own colour and shortens it with "..." to fit, and keeps a memo's
 * text and background colours set over the theme. TJebNegLabel works out the shortened text in
 * DrawnText and paints it in paintEvent. TJebMemo owns a TJebMemoStyleHook, which writes the
 * memo's colour into every colour group of the memo's palette. The hook also watches the memo for
 * enable and theme changes and writes the colours again.
 */
#include "foundation/controls/jeb_negative_edit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace tallyfox {
namespace {

const QString kEllipsis = QStringLiteral("...");

// The text cut back at its last blank or tab, or by its last character.
QString CutAtLastBlank(const QString& text) {
  // The later of the last blank and the last tab is used; when neither occurs, both give -1 and
  // one character is dropped instead.
  const qsizetype blank = std::max(text.lastIndexOf(QLatin1Char(' ')), text.lastIndexOf(QLatin1Char('\t')));
  return blank >= 0 ? text.left(blank) : text.left(text.size() - 1);
}

}  // namespace

TJebNegLabel::TJebNegLabel(QWidget* parent) : QLabel(parent) {}

void TJebNegLabel::SetFontColor(const QColor& color) {
  fontColor_ = color;
  update();
}

void TJebNegLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  update();
}

void TJebNegLabel::SetEllipsisPosition(TEllipsisPosition position) {
  ellipsis_ = position;
  update();
}

void TJebNegLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_) adjustSize();
}

int TJebNegLabel::TextFlags() const {
  int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
  if (wordWrap()) flags |= Qt::TextWordWrap;
  flags |= showAccelChar_ ? Qt::TextShowMnemonic : 0;
  return flags;
}

QString TJebNegLabel::DrawnText(const QRect& rect) const {
  const QString caption = text();
  // With AutoSize on, the label sizes itself to its text, so the whole caption is returned uncut.
  if (ellipsis_ == epNone || autoSize_) return caption;
  const QFontMetrics metrics(font());
  if (!wordWrap()) {
    // A path ellipsis cuts in the middle; the end and word positions both cut at the right.
    return metrics.elidedText(caption, ellipsis_ == epPathEllipsis ? Qt::ElideMiddle : Qt::ElideRight,
                              rect.width(), TextFlags());
  }
  // A wrapped caption is never shortened for a path ellipsis.
  if (ellipsis_ == epPathEllipsis) return caption;
  // Wrapped: drop words from the end until the text and "..." fit the height.
  const QRect narrowed = rect.adjusted(0, 0, -metrics.horizontalAdvance(kEllipsis), 0);
  // At least one line's height is allowed, so a label lower than a line keeps one line.
  const int limit = std::max(rect.height(), metrics.height());
  QString shown = caption;
  QString cut = caption;
  // Example: "one two three" too tall gives "one two...", then "one...", then "on...". If the cut
  // becomes empty, "..." alone is drawn.
  while (!cut.isEmpty() && metrics.boundingRect(narrowed, TextFlags(), shown).height() > limit) {
    cut = CutAtLastBlank(cut);
    shown = cut + kEllipsis;
  }
  return shown;
}

void TJebNegLabel::paintEvent(QPaintEvent*) {
  if (text().isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  const QRect area = contentsRect();
  const QString shown = DrawnText(area);
  if (isEnabled()) {
    painter.setPen(fontColor_);
    painter.drawText(area, TextFlags(), shown);
    return;
  }
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(area.translated(1, 1), TextFlags(), shown);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawText(area, TextFlags(), shown);
}

TJebMemoStyleHook::TJebMemoStyleHook(TJebMemo& memo) : memo_(memo) {
  memo_.installEventFilter(this);
  UpdateColors();
}

void TJebMemoStyleHook::UpdateColors() {
  // The application palette for this widget is used, not the memo's own, because UpdateColors
  // overwrites the memo's Base colour.
  const QPalette theme = QApplication::palette(&memo_);
  brush_ = theme.color(memo_.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
  fontColor_ = memo_.FontColor();
  QPalette palette = memo_.palette();
  // All three groups are set, so the colours stay when the window goes inactive or the memo is
  // disabled.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, brush_);
    palette.setColor(group, QPalette::Text, fontColor_);
  }
  memo_.setPalette(palette);
  // The plain text edit paints its text in its viewport, so the viewport is the widget repainted.
  memo_.viewport()->update();
}

bool TJebMemoStyleHook::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == &memo_ && (type == QEvent::EnabledChange || type == QEvent::ThemeChange)) {
    UpdateColors();
  }
  // The base result lets the event go on to the memo.
  return QObject::eventFilter(watched, event);
}

// fontColor_ is declared before hook_, so it is already black when the hook's constructor reads
// FontColor().
TJebMemo::TJebMemo(QWidget* parent) : QPlainTextEdit(parent), hook_(*this) {}

void TJebMemo::SetFontColor(const QColor& color) {
  fontColor_ = color;
  hook_.UpdateColors();
}

}  // namespace tallyfox

#pragma once
// A label and a memo that keep their own text colour under every theme: the
// takeoff window's read-outs and the comment text are coloured on purpose,
// and a theme's text colour would hide that.
// - TJebNegLabel paints its caption in FontColor whatever the theme; disabled,
//   it paints the embossed pair (highlight colour shifted by one pixel, then
//   the shadow colour).
// - TJebMemo paints its text in FontColor and its background in the theme's
//   edit colour for its enabled state; its TJebMemoStyleHook keeps both up to
//   date when the memo is enabled or disabled and when the theme changes.

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>

namespace tallyfox {

enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

class TJebNegLabel : public QLabel {
 public:
  explicit TJebNegLabel(QWidget* parent = nullptr);

  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& color);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(TEllipsisPosition position);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The text as drawn in `rect`: shortened with "..." by the ellipsis position.
  QString DrawnText(const QRect& rect) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int TextFlags() const;

  QColor fontColor_ = Qt::black;
  bool showAccelChar_ = true;
  TEllipsisPosition ellipsis_ = epNone;
  bool autoSize_ = true;
};

class TJebMemo;

class TJebMemoStyleHook : public QObject {
 public:
  explicit TJebMemoStyleHook(TJebMemo& memo);

  // The background: the theme's edit colour for the memo's enabled state.
  QColor Brush() const { return brush_; }
  QColor FontColor() const { return fontColor_; }
  void UpdateColors();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TJebMemo& memo_;
  QColor brush_;
  QColor fontColor_;
};

class TJebMemo : public QPlainTextEdit {
 public:
  explicit TJebMemo(QWidget* parent = nullptr);

  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& color);
  const TJebMemoStyleHook& StyleHook() const { return hook_; }

 private:
  QColor fontColor_ = Qt::black;
  TJebMemoStyleHook hook_;
};

}  // namespace tallyfox

#pragma once
// The comment dialog component: holds a comment's lines, font, line colour,
// style and width, runs the comment form (TdlgAnnotate) with them and, on
// OK, takes them back. The takeoff window owns one ("AnnotateDlg").

#include "foundation/dialogs/jeb_base_dlg.h"
#include "model/records/font_info.h"
#include "platform/text/string_list.h"

#include <QRect>
#include <QString>

namespace tallyfox {

class TJebAnnotateDlg : public TJebBaseDlg {
 public:
  explicit TJebAnnotateDlg(QObject* owner = nullptr);

  void Clear() { fLines.Clear(); }
  void Append(const QString& line) { fLines.Add(line); }
  virtual int Count() const { return fLines.Count(); }
  // The line `line`; empty outside the lines.
  virtual QString getLine(int line) const;
  // The lines joined by line breaks.
  QString Text() const;
  void SetText(const QString& text);

  // The FontInfo text of AnnotationFont; setting an empty text changes nothing.
  QString FontInfo() const { return FontToFontInfo(fAnnotationFont); }
  void SetFontInfo(const QString& fontInfo);
  const TFontSpec& AnnotationFont() const { return fAnnotationFont; }
  void SetAnnotationFont(const TFontSpec& font) { fAnnotationFont = font; }

  bool ShowHelpButton() const { return fShowHelpButton; }
  void SetShowHelpButton(bool show) { fShowHelpButton = show; }
  int LineColor() const { return fLineColor; }
  void SetLineColor(int color) { fLineColor = color; }
  bool TakeoffCell() const { return fTakeoffCell; }
  void SetTakeoffCell(bool takeoffCell) { fTakeoffCell = takeoffCell; }
  int LineWidth() const { return fLineWidth; }
  void SetLineWidth(int width) { fLineWidth = width; }
  int LineStyle() const { return fLineStyle; }
  void SetLineStyle(int style) { fLineStyle = style; }
  double Zoom() const { return fZoom; }
  void SetZoom(double zoom) { fZoom = zoom; }
  // The comment as measured by the form on the last OK.
  QRect AnnotateRect() const { return fAnnotateRect; }

  void InitDialog() override;
  // Runs the form; true on OK, which takes back the font, colour, style,
  // width and the memo's lines. A form with an empty memo ends as Cancel and
  // the lines stay as they were.
  bool Execute() override;

 private:
  text::StringList fLines;
  TFontSpec fAnnotationFont;
  bool fShowHelpButton = true;
  int fLineColor = 255;
  bool fTakeoffCell = false;
  int fLineWidth = 2;
  int fLineStyle = 0;
  double fZoom = 1.0;
  QRect fAnnotateRect;
};

}  // namespace tallyfox

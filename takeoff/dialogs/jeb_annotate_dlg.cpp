/*
 * Keeps a comment's lines and drawing settings between runs of the comment form. Execute creates
 * the form and points fDialog at it. InitDialog copies the settings into the form. On OK, Execute
 * copies them back with the memo's lines and the measured rectangle.
 */
#include "takeoff/dialogs/jeb_annotate_dlg.h"

#include "platform/ui/modal_result.h"
#include "takeoff/dialogs/dlg_annotate.h"

#include <QPushButton>

#include <memory>

namespace tallyfox {

TJebAnnotateDlg::TJebAnnotateDlg(QObject* owner) : TJebBaseDlg(owner) {}

QString TJebAnnotateDlg::getLine(int line) const {
  return line >= 0 && line < fLines.Count() ? fLines.Strings(line) : QString();
}

QString TJebAnnotateDlg::Text() const {
  QStringList lines;
  for (int i = 0; i < fLines.Count(); ++i) lines << fLines.Strings(i);
  return lines.join(u'\n');
}

void TJebAnnotateDlg::SetText(const QString& text) { fLines.SetText(text); }

void TJebAnnotateDlg::SetFontInfo(const QString& fontInfo) {
  if (!fontInfo.isEmpty()) FontInfoToFont(fAnnotationFont, fontInfo);
}

void TJebAnnotateDlg::InitDialog() {
  TJebBaseDlg::InitDialog();
  auto* form = static_cast<TdlgAnnotate*>(fDialog);
  if (!form) return;
  form->SetZoom(fZoom);
  form->SetText(Text());
  form->btnHelp->setVisible(fShowHelpButton);
  form->SetAnnotateFont(fAnnotationFont);
  // Colour must precede SetTakeoffCell, which reapplies the colour already set.
  form->SetLineColor(fLineColor);
  form->SetTakeoffCell(fTakeoffCell);
  form->SetLineStyle(fLineStyle);
  form->SetLineWidth(fLineWidth);
}

bool TJebAnnotateDlg::Execute() {
  auto form = std::make_unique<TdlgAnnotate>();
  fDialog = form.get();
  // Clears fDialog on every return; declared after form, it runs before form is destroyed, so
  // fDialog never points at a freed form.
  struct Forget {
    TdlgBase*& dialog;
    ~Forget() { dialog = nullptr; }
  } forget{fDialog};
  // On Cancel, or on OK with an empty memo, nothing is taken back.
  if (Execute_Int() != ui::mrOk) return false;
  fAnnotationFont = form->AnnotateFont();
  fLineColor = form->LineColor();
  fLineStyle = form->LineStyle();
  fLineWidth = form->LineWidth();
  fLines.Clear();
  for (int i = 0; i < form->Count(); ++i) fLines.Add(form->getLine(i));
  fAnnotateRect = form->MeasuredRect();
  return true;
}

}  // namespace tallyfox

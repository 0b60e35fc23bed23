/*
 * Print preview window. TfrmPrintPrvw builds the toolbar, the page panels and the status labels,
 * sizes a fixed window to the printer's paper and margins, and keeps its options in a settings
 * file through its position saver. TfrmPrintPrvwXL adds the drawing engine. The engine reports
 * takeoff extents through OnPreview, and PreviewExtents turns them into a scale and a view
 * rectangle in tablet counts. SetViewRect hands that view to the engine, and RedrawPreview
 * composes the page at printer resolution and shrinks it into the paint box's canvas. In the XL
 * form, FormShow takes the scale from the cells before the base lays out the page, then prepares
 * and draws the preview.
 */
#include "takeoff/print/frm_print_prvw.h"

#include "foundation/controls/elided_label.h"
#include "model/engine/warning_sink.h"
#include "platform/gfx/canvas.h"
#include "platform/print/printer.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/screen_cursor.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/window_placement.h"
#include "takeoff/dialogs/font_choice.h"
#include "takeoff/print/dlg_print_options.h"
#include "takeoff/print/preview_pictures.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <set>
#include <cmath>

namespace tallyfox {
namespace {

// Posted when the engine asks to close; HandleMessage counts these messages.
constexpr int kShowMessage = ui::WM_USER + 25;

print::Printer& Printers() { return print::Printer::Instance(); }

// The engine's warnings in the message dialog.

// A view corner in whole tablet counts, within int range.
int RoundedCount(double value) {
  constexpr double limit = 2147483647.0;
  // NaN and infinities give 0. Other values are rounded and clamped before the cast, so 3e10
  // becomes 2147483647 instead of an out-of-range conversion.
  return std::isfinite(value) ? static_cast<int>(std::clamp(std::round(value), -limit, limit)) : 0;
}

void ShowFailure(const Exception& error) {
  ui::MessageDlg(error.Message(), ui::MsgDlgType::Error, ui::mbOK, error.HelpContext());
}

// A toolbar button showing its picture, its hint as the tool tip.
QToolButton* ToolButton(QWidget* parent, const char* name, PreviewPicture picture, const char* hint,
                        bool checkable = false) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(QLatin1String(hint));
  button->setToolTip(QLatin1String(hint));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIcon(MakePreviewPicture(picture, parent->palette()));
  button->setIconSize(QSize(kPreviewPictureSize, kPreviewPictureSize));
  button->setAutoRaise(true);
  button->setCheckable(checkable);
  return button;
}

// The paint box: shows the form's canvas and hands the mouse to panning.
class PreviewPaintBox : public QWidget {
 public:
  PreviewPaintBox(TfrmPrintPrvwXL* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("PaintBox1"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The canvas has the screen's device pixels: drawn into the box's
    // logical rectangle it is shown one to one.
    QPainter painter(this);
    // The image is drawn into rect(). At a display ratio of 1.5, a 300x200 logical box shows a
    // 450x300 canvas, so each canvas pixel lands on one device pixel.
    painter.drawImage(rect(), form_->PaintCanvas().Image());
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Only the left button pans. A move checks buttons(), the buttons held down, while a press or
    // release checks button(), the one that changed.
    if (e->button() == Qt::LeftButton) ui::Guarded([&] { form_->MouseDown(e->position().toPoint()); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) ui::Guarded([&] { form_->MouseMove(e->position().toPoint()); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) ui::Guarded([&] { form_->MouseUp(e->position().toPoint()); });
  }

 private:
  TfrmPrintPrvwXL* form_;
};

}  // namespace

// ---- TfrmPrintPrvw

TfrmPrintPrvw::TfrmPrintPrvw(QWidget* parent) : ui::Form(parent), PosSaver(new TFormPosSaver(this)) {
  setObjectName(QStringLiteral("frmPrintPrvw"));
  setWindowTitle(QStringLiteral("Tallyfox XL Print Preview"));
  SetHelpContext(5500);
  PosSaver->SetHookShowClose(false);
  PosSaver->SetUsePlacement(false);
  // Restore and Save call back into RestoreOptions and SaveOptions; Initialize and FormClose are
  // what trigger them.
  PosSaver->SetRestoring([this](QObject*) { RestoreOptions(); });
  PosSaver->SetSaving([this](QObject*) { SaveOptions(); });
  btnPrint = ToolButton(this, "btnPrint", PreviewPicture::Print, "Print");
  btnPDF = ToolButton(this, "btnPDF", PreviewPicture::PrintToFile, "Print to file.");
  btnPrintSetup = ToolButton(this, "btnPrintSetup", PreviewPicture::PrintSetup, "Print Setup");
  btnOptions = ToolButton(this, "btnOptions", PreviewPicture::Options, "Print Options");
  btnMargins = ToolButton(this, "btnMargins", PreviewPicture::Margins, "Set Page Margins");
  btnOrientation = ToolButton(this, "btnOrientation", PreviewPicture::Orientation, "Toggle Portrait / Landscape", true);
  btnFont = ToolButton(this, "btnFont", PreviewPicture::Font, "Select Font");
  btnRotateCCW = ToolButton(this, "btnRotateCCW", PreviewPicture::RotateCCW, "Rotate Counter Clockwise", true);
  btnRotateCW = ToolButton(this, "btnRotateCW", PreviewPicture::RotateCW, "Rotate Clockwise", true);
  // The two auto-exclusive buttons uncheck each other. Rotated() reads the counter-clockwise one,
  // so clockwise starting checked means the view starts unrotated.
  btnRotateCCW->setAutoExclusive(true);
  btnRotateCW->setAutoExclusive(true);
  btnRotateCW->setChecked(true);
  btnBorder = ToolButton(this, "btnBorder", PreviewPicture::Border, "Show Border", true);
  btnBorder->setChecked(true);
  btnMeasure = ToolButton(this, "btnMeasure", PreviewPicture::Measure, "Show Measurements", true);
  btnMeasure->setChecked(true);
  btnLegend = ToolButton(this, "btnLegend", PreviewPicture::Legend, "Show Style Legend", true);
  // The legend stays disabled until SetUseStyles enables it.
  btnLegend->setEnabled(false);
  cbScale = new QComboBox(this);
  cbScale->setObjectName(QStringLiteral("cbScale"));
  cbScale->setToolTip(QStringLiteral("Select Scale"));
  btnHelp = ToolButton(this, "btnHelp", PreviewPicture::Help, "Help on Printing");
  btnClose = ToolButton(this, "btnClose", PreviewPicture::Close, "Close Preview Form");
  int x = 0;
  // The toolbar is placed by hand from left to right. The scale box is kScaleBoxWidth wide, each
  // button kButtonWidth, with kToolGap between widgets and a pixel left above and below.
  for (QWidget* w : std::initializer_list<QWidget*>{btnPrint, btnPDF, btnPrintSetup, btnOptions, btnMargins,
                                                   btnOrientation, btnFont, btnRotateCCW, btnRotateCW, btnBorder,
                                                   btnMeasure, btnLegend, cbScale, btnHelp, btnClose}) {
    const int width = w == cbScale ? kScaleBoxWidth : kButtonWidth;
    w->setGeometry(x, 1, width, kToolbarHeight - 2);
    x += width + kToolGap;
  }
  pnlPage = new QWidget(this);
  pnlPage->setObjectName(QStringLiteral("pnlPage"));
  // Four white panels inside pnlPage cover the margins; LayoutPage gives them their sizes.
  for (QWidget** panel : {&pnlTop, &pnlLeft, &pnlBottom, &pnlRight}) {
    *panel = new QWidget(pnlPage);
    (*panel)->setAutoFillBackground(true);
    QPalette palette = (*panel)->palette();
    palette.setColor(QPalette::Window, Qt::white);
    (*panel)->setPalette(palette);
  }
  lblDwg = new TElidedLabel(this);
  lblDwg->setText(QStringLiteral("Dwg"));
  lblDwg->setObjectName(QStringLiteral("lblDwg"));
  lblPaper = new QLabel(QStringLiteral("Scale:"), this);
  lblPaper->setObjectName(QStringLiteral("lblPaper"));
  // This is only an initial size; LayoutPage later fixes the window's size.
  resize(kMinimumWidth, 740);
  // The margins dialog lives as long as the form, because LayoutPage and the engine's margin
  // callback both read its choices.
  fDlgMargins = std::make_unique<TdlgMargins>(this);

  // Connects a button's click to a member action run inside ui::Guarded.
  const auto on = [this](QToolButton* button, void (TfrmPrintPrvw::*action)()) {
    connect(button, &QToolButton::clicked, this, [this, action] { ui::Guarded([&] { (this->*action)(); }); });
  };
  on(btnPrint, &TfrmPrintPrvw::PrintClick);
  on(btnPDF, &TfrmPrintPrvw::PDFClick);
  on(btnPrintSetup, &TfrmPrintPrvw::PrintSetupClick);
  on(btnOptions, &TfrmPrintPrvw::OptionsClick);
  on(btnMargins, &TfrmPrintPrvw::MarginsClick);
  on(btnOrientation, &TfrmPrintPrvw::OrientationClick);
  on(btnFont, &TfrmPrintPrvw::FontClick);
  on(btnRotateCCW, &TfrmPrintPrvw::RotateCCWClick);
  on(btnRotateCW, &TfrmPrintPrvw::RotateCWClick);
  // Border and measure both redraw; RedrawClick reads the measure button's state itself.
  on(btnBorder, &TfrmPrintPrvw::RedrawClick);
  on(btnMeasure, &TfrmPrintPrvw::RedrawClick);
  on(btnLegend, &TfrmPrintPrvw::LegendClick);
  connect(btnClose, &QToolButton::clicked, this, [this] { close(); });
  connect(btnHelp, &QToolButton::clicked, this,
          [this] { ui::Guarded([this] { ui::Help().ShowContext(HelpFile(), HelpContext()); }); });
  // A click and a turn of the mouse wheel over the list both choose.
  connect(cbScale, &QComboBox::currentIndexChanged, this,
          [this](int index) { ui::Guarded([&] { ScaleSelected(index); }); });
}

TfrmPrintPrvw::~TfrmPrintPrvw() = default;

void TfrmPrintPrvw::SetINIFile(const QString& file) {
  // The form and its margins dialog read the same settings file.
  PosSaver->SetIniName(file);
  fDlgMargins->SetINIFile(file);
}
void TfrmPrintPrvw::SetINISection(const QString& section) { PosSaver->SetIniSection(section); }
void TfrmPrintPrvw::SetUseINI(bool useIni) {
  // useIni true turns the saver's registry use off.
  PosSaver->SetUseRegistry(!useIni);
  fDlgMargins->SetUseINI(useIni);
}

void TfrmPrintPrvw::Initialize() {
  PosSaver->Restore();
  // The printer is kept in portrait. The form handles orientation itself through fPortrait, with
  // LayoutPage swapping width and height.
  Printers().Current().SetOrientation(print::Orientation::Portrait);
}

void TfrmPrintPrvw::RestoreOptions() {
  btnBorder->setChecked(PosSaver->restoreBool(QStringLiteral("Draw Borders"), true));
  // A disabled legend is not restored here; SetUseStyles reads it once styles enable the button.
  if (btnLegend->isEnabled()) btnLegend->setChecked(PosSaver->restoreBool(QStringLiteral("Style Legend"), false));
  fPortrait = PosSaver->restoreBool(QStringLiteral("Portrait Orientation"), true);
  // The orientation button checked means landscape.
  btnOrientation->setChecked(!fPortrait);
  const TFontSpec formFont;  // the form's font: Tahoma, 8 points
  fPrintFont = formFont;
  FontInfoToFont(fPrintFont, PosSaver->restoreString(QStringLiteral("Print Font"), FontToFontInfo(formFont)));
  // An unusable stored font falls back to the form's font.
  if (!FontUsable(fPrintFont)) fPrintFont = formFont;
  if (btnMeasure->isEnabled())
    btnMeasure->setChecked(PosSaver->restoreBool(QStringLiteral("Show Measurements"), false));
}

void TfrmPrintPrvw::SaveOptions() {
  PosSaver->saveBool(QStringLiteral("Draw Borders"), btnBorder->isChecked());
  // Stored choices for disabled buttons are left untouched, matching the guards in RestoreOptions.
  if (btnLegend->isEnabled()) PosSaver->saveBool(QStringLiteral("Style Legend"), btnLegend->isChecked());
  PosSaver->saveBool(QStringLiteral("Portrait Orientation"), fPortrait);
  PosSaver->saveString(QStringLiteral("Print Font"), FontToFontInfo(fPrintFont));
  // A print of several scales shows no measurements; the choice stays for
  // the next print.
  if (btnMeasure->isEnabled()) PosSaver->saveBool(QStringLiteral("Show Measurements"), btnMeasure->isChecked());
}

void TfrmPrintPrvw::SetPrintFactor(double value) {
  // A zero factor becomes 1, because PageRect and PreviewExtents divide by fTOFactor. For example,
  // 0 gives 1 and 48 stays 48. fPrintFactor is reset to the same value.
  fTOFactor = value == 0 ? 1 : value;
  fPrintFactor = fTOFactor;
}

void TfrmPrintPrvw::SetUseStyles(bool value) {
  btnLegend->setEnabled(value);
  // The choice is kept only while the legend can be shown, so it is read
  // once it can; the options are restored before the styles are known.
  if (!value || PosSaver->IniName().isEmpty()) return;
  // Opens the settings files only if needed, and closes them only when this call opened them.
  const bool opened = PosSaver->OpenFiles();
  btnLegend->setChecked(PosSaver->restoreBool(QStringLiteral("Style Legend"), false));
  if (opened) PosSaver->closeFiles(true);
}

// Read from the button, which an auto-exclusive click checks before RotateCCWClick updates
// fRotated. PageRect uses this button state, while ViewCentre and SetViewRect use fRotated.
bool TfrmPrintPrvw::Rotated() const { return btnRotateCCW->isChecked(); }

QString TfrmPrintPrvw::ScaleText(const QString& name) const {
  // With measurements disabled for a print of several scales, the scale text reads "Multiple".
  return btnMeasure->isEnabled() ? name : QStringLiteral("Multiple");
}

void TfrmPrintPrvw::UpdatePrintButtons() {
  btnPrint->setEnabled(true);
  btnPDF->setEnabled(true);
  // The toggle is offered only while the printer reports portrait; otherwise LayoutPage labels the
  // paper " (Printer)".
  btnOrientation->setEnabled(Printers().Current().GetOrientation() == print::Orientation::Portrait);
}

void TfrmPrintPrvw::FormShow() {
  // A drawing list with several scales turns measurements off and locks them off.
  if (fDrawlist && fDrawlist->drawinglist() && fDrawlist->drawinglist()->MultipleScales()) {
    btnMeasure->setEnabled(false);
    btnMeasure->setChecked(false);
  }
  fScaleArray = &StandardScaleTable(fPrintUnits);
  const QSignalBlocker filling(cbScale);
  cbScale->clear();
  // Table entries 26 down to 0 are listed in reverse, skipping blank names, so the table needs at
  // least 27 entries.
  for (int i = 26; i >= 0; --i) {
    if (!(*fScaleArray)[i].Scale.isEmpty()) cbScale->addItem(QString((*fScaleArray)[i].Scale));
  }
  // -1 makes the next choice of any index count as a change in ScaleSelected.
  fOldIndex = -1;
  UpdatePrintButtons();
  fDlgMargins->setFont(font());
  // The margins are reloaded before LayoutPage reads them.
  fDlgMargins->RestoreMargins();
  LayoutPage();
  CheckPrintFont();
}

void TfrmPrintPrvw::CheckPrintFont() {
  if (FontUsable(fPrintFont)) return;
  ui::MessageDlg(QStringLiteral("The selected font (%1) is not supported. Please select a different font.")
                     .arg(fPrintFont.Name),
                 ui::MsgDlgType::Error, ui::mbOK, 0);
  // Only the name changes; the size, colour and the rest of the spec stay.
  fPrintFont.Name = QStringLiteral("Arial");
}

void TfrmPrintPrvw::LayoutPage() {
  // There is no horizontal window furniture; the vertical furniture is the toolbar plus the status
  // bar.
  const int dw = 0, dh = kToolbarHeight + kStatusHeight;
  const print::DeviceCaps caps = Printers().Current().Caps();
  iPPIX = caps.PixelsPerInchX;
  iPPIY = caps.PixelsPerInchY;
  const int W = caps.PhysicalWidth, H = caps.PhysicalHeight, ox = caps.PhysicalOffsetX, oy = caps.PhysicalOffsetY;
  const double top = fDlgMargins->Margin_T(), left = fDlgMargins->Margin_L(), other = fDlgMargins->Margin_R();
  const auto pixels = [](double inches, int ppi, int least) {
    // Inches become printer pixels, never less than the printer's unprintable offset. For example,
    // 0.25 in at 600 ppi is 150, but an offset of 200 gives 200.
    return std::max(static_cast<int>(std::lround(inches * ppi)), least);
  };
  if (fPortrait) {
    fMarginTop = pixels(top, iPPIY, oy);
    fMarginLeft = pixels(left, iPPIX, ox);
    fMarginBottom = pixels(other, iPPIY, oy);
    fMarginRight = pixels(other, iPPIX, ox);
    fPageWidth = W - fMarginLeft - fMarginRight;
    fPageHeight = H - fMarginTop - fMarginBottom;
  } else {
    // In landscape the page is H wide and W tall, so the offsets swap axes too.
    fMarginTop = pixels(top, iPPIY, ox);
    fMarginLeft = pixels(left, iPPIX, oy);
    fMarginBottom = pixels(other, iPPIY, ox);
    fMarginRight = pixels(other, iPPIX, oy);
    fPageWidth = H - fMarginLeft - fMarginRight;
    fPageHeight = W - fMarginTop - fMarginBottom;
  }
  // Printers are refused when their page is unusable; margins may still
  // leave too little of it.
  fPageWidth = std::max(fPageWidth, 1);
  fPageHeight = std::max(fPageHeight, 1);
  // In portrait, the width follows the page's aspect at the available client height: a 4800x6600
  // page with 700 pixels available gives about 509. In landscape, it is dh+800 capped at the
  // screen's height.
  int w = fPortrait ? static_cast<int>(std::lround(double(fPageWidth) / fPageHeight * (height() - dh))) + dw
                    : std::min(dh + 800, ui::CurrentScreen().height);
  // The window with its title bar fits the screen's height, down to the toolbar's width.
  const int pageW = fPortrait ? W : H, pageH = fPortrait ? H : W;
  const int tallestPaper = std::max(ui::CurrentScreen().height - kTitleBarAllowance - dh, 1);
  // The window width at which the paper is exactly tallestPaper high.
  const int tallestWidth = std::max(static_cast<int>(double(pageW) / pageH * tallestPaper), 1) + dw;
  w = std::min(w, tallestWidth);
  // The paper fills the toolbar's width unless the screen is too low for
  // that; the window is never narrower than its toolbar.
  w = std::max(w, std::min(kMinimumWidth, tallestWidth));
  // Printer pixels per screen pixel. For example, a pageW of 5100 shown 510 wide gives 10.
  fScrnToPrnt = double(pageW) / (w - dw);
  const int paperW = static_cast<int>(std::lround(pageW / fScrnToPrnt));
  const int paperH = static_cast<int>(std::lround(pageH / fScrnToPrnt));
  // The width is never below kMinimumWidth, so a narrow paper can leave part of the window beside
  // pnlPage.
  setFixedSize(std::max(paperW + dw, kMinimumWidth), paperH + dh);
  ui::KeepOnScreen(*this);
  pnlPage->setGeometry(0, kToolbarHeight, paperW, paperH);
  const auto screen = [this](int printerPixels) { return static_cast<int>(std::lround(printerPixels / fScrnToPrnt)); };
  // The margins are converted to screen pixels, and the four panels frame the free area between
  // them.
  const int t = screen(fMarginTop), l = screen(fMarginLeft), b = screen(fMarginBottom), r = screen(fMarginRight);
  pnlTop->setGeometry(0, 0, paperW, t);
  pnlBottom->setGeometry(0, paperH - b, paperW, b);
  pnlLeft->setGeometry(0, t, l, paperH - t - b);
  pnlRight->setGeometry(paperW - r, t, r, paperH - t - b);
  const QSize area(std::max(1, paperW - l - r), std::max(1, paperH - t - b));
  // Virtual: the XL form places its paint box there, and the base form ignores it.
  OnAreaChanged(QRect(QPoint(l, t), area));
  // The title block takes the area's bottom inch. On an area wider than 8 inches it starts 7.5
  // inches from the right; otherwise it spans the full width. Its coordinates are relative to the
  // area.
  const int blockTop = area.height() - static_cast<int>(std::trunc(iPPIY / fScrnToPrnt));
  const int blockLeft = area.width() > static_cast<int>(std::trunc(8 * iPPIX / fScrnToPrnt))
                            ? area.width() - static_cast<int>(std::trunc(7.5 * iPPIX / fScrnToPrnt))
                            : 0;
  fTitleBlockRect = QRect(QPoint(blockLeft, blockTop), QPoint(area.width() - 1, area.height() - 1));
  const QString orientation = !btnOrientation->isEnabled() ? QStringLiteral(" (Printer)")
                              : fPortrait                  ? QStringLiteral(" (Portrait)")
                                                           : QStringLiteral(" (Landscape)");
  // The physical paper in inches, unswapped, to one decimal. For example, 5100 pixels at 600 ppi
  // shows 8.5.
  lblPaper->setText(QStringLiteral("Paper: %1 X %2%3")
                        .arg(double(W) / iPPIX, 0, 'f', 1)
                        .arg(double(H) / iPPIY, 0, 'f', 1)
                        .arg(orientation));
  PlaceStatusPanels();
}

void TfrmPrintPrvw::PlaceStatusPanels() {
  // The paper's text whole, in its third of the status bar or more; the
  // drawing's panel, which elides, the rest.
  const int paperWidth = std::min(width(), std::max(width() / 3, lblPaper->sizeHint().width()));
  lblDwg->setGeometry(0, height() - kStatusHeight, width() - paperWidth, kStatusHeight);
  lblPaper->setGeometry(width() - paperWidth, height() - kStatusHeight, paperWidth, kStatusHeight);
}

void TfrmPrintPrvw::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  // At a fractional display scale the window may get a pixel less than it asked for.
  if (lblDwg != nullptr) PlaceStatusPanels();
}

void TfrmPrintPrvw::LayoutPageKeepingCentre() {
  // The centre is taken before the layout, which changes FreeAreaMiddle. Unless the user picked a
  // scale, a refit from the stored extents replaces the view instead.
  const QPointF centre = ViewCentre();
  LayoutPage();
  if (!fScaleChosen && RefitView()) return;
  SetViewRect(PageRect(fPrintFactor, centre.x(), centre.y()));
}

TViewRect TfrmPrintPrvw::PageRect(double F, double cx, double cy) const {
  // Page pixels become inches, then tablet counts, then are scaled by F relative to fTOFactor. For
  // example, 4800 pixels at 600 ppi with an XRes of 1000 gives 8000 counts, or 16000 when F is
  // twice fTOFactor.
  const double Wt = std::trunc(fPageWidth * fDrawlist->XRes() / iPPIX * F / fTOFactor);
  const double Ht = std::trunc(fPageHeight * fDrawlist->YRes() / iPPIY * F / fTOFactor);
  // The part of the height below the centre, so that the centre sits in the middle of the free
  // area above the reserved bottom.
  const double below = std::trunc(Ht * FreeAreaMiddle());
  const auto half = [](double v) { return std::trunc(v / 2); };
  TViewRect r;
  if (!Rotated()) {
    r.left = cx - half(Wt);
    r.right = r.left + Wt;
    r.bottom = cy - below;
    r.top = r.bottom + Ht;
  } else {
    // Tablet X runs up the page.
    r.left = cx - below;
    r.right = r.left + Ht;
    r.bottom = cy - half(Wt);
    r.top = r.bottom + Wt;
  }
  return r;
}

bool TfrmPrintPrvw::LegendOnPage() const {
  return btnLegend->isEnabled() && btnLegend->isChecked() && fDrawlist && fDrawlist->StyleControl() &&
         !fPrintStyle_2nd;
}

QFont TfrmPrintPrvw::ViewFont() const { return FontAtPoints(fPrintFont, std::max(1, fPrintFont.Size())); }

int TfrmPrintPrvw::ReservedPageBottom() const {
  // The reserved bottom is the title block's inch plus the legend's height. The legend is measured
  // on a 1x1 canvas at printer ppi, and the total is clamped to leave at least one pixel of page.
  int reserved = iPPIY;  // the title block's inch
  if (LegendOnPage()) {
    gfx::Canvas page(1, 1);
    page.SetPixelsPerInch(iPPIY);
    const gfx::Canvas* view = fDrawlist->DrawCanvas();
    // The point size is converted at the view canvas's ppi, or at the screen's when there is no
    // view canvas.
    page.SetFont(gfx::InPoints(ViewFont(), view ? view->PixelsPerInch() : ui::CurrentScreen().pixelsPerInch));
    reserved += fDrawlist->LegendHeight(page);
  }
  return std::clamp(reserved, 0, std::max(fPageHeight - 1, 0));
}

double TfrmPrintPrvw::FreeAreaMiddle() const {
  // Guards the case before LayoutPage has set a positive height.
  if (fPageHeight <= 0) return 0.5;
  // The free area's middle as a fraction of the page height from the bottom. For example, a page
  // of 6000 with 600 reserved gives 6600/12000 = 0.55.
  return (fPageHeight + ReservedPageBottom()) / (2.0 * fPageHeight);
}

// The window refuses to close while an action holds btnBusy.
bool TfrmPrintPrvw::FormCloseQuery() { return !btnBusy.IsSet(); }

void TfrmPrintPrvw::FormClose() { PosSaver->Save(); }

void TfrmPrintPrvw::PrintClick() {
  if (fNothingToPrint) return;
  print::PrinterDevice& printer = Printers().Current();
  // A virtual printer with no file name first asks for a PDF file; cancelling prints nothing.
  if (printer.IsVirtual() && Printers().Virtual().FileName().isEmpty()) {
    const std::optional<QString> file =
        ui::ChooseFile({QStringLiteral("PDF Output File"), QStringLiteral("pdf"), QStringLiteral("PDF Files (*.pdf)")}, this);
    if (file) PrintOut(true, *file);
    return;
  }
  PrintOut(false, QString());
}

void TfrmPrintPrvw::PDFClick() {
  if (fNothingToPrint) return;
  const std::optional<QString> file =
      ui::ChooseFile({QStringLiteral("PDF Output File"), QStringLiteral("pdf"), QStringLiteral("PDF Files (*.pdf)")}, this);
  if (!file) return;
  // The compress option reaches the engine only on this print-to-file path.
  fDrawlist->CompressPDF = fCompressPDF;
  PrintOut(true, *file);
}

void TfrmPrintPrvw::PrintSetupClick() {
  if (btnBusy.IsSet()) return;
  ui::BusyGuard busy(btnBusy);
  QString refusal;
  try {
    print::RunPrintSetup(this);
  } catch (const print::EPrinterError& error) {
    refusal = error.Message();
  }
  // After setup the printer is put back to portrait, as Initialize does, and the page is laid out
  // for the printer now current.
  Printers().Current().SetOrientation(print::Orientation::Portrait);
  UpdatePrintButtons();
  LayoutPageKeepingCentre();
  // The setup error is shown only after the relayout, so the preview already reflects the current
  // printer.
  if (!refusal.isEmpty()) ui::MessageDlg(refusal, ui::MsgDlgType::Error, ui::mbOK, 0);
}

void TfrmPrintPrvw::OptionsClick() {
  TdlgPrintOptions dialog(this);
  dialog.SetINIFile(PosSaver->IniName());
  dialog.SetHelpFile(HelpFile());
  dialog.SetUseINI(true);
  dialog.SetCompressPDF(fCompressPDF);
  // Metafiles are always off, both in the dialog and in the engine.
  dialog.SetPrintMetaFiles(false);
  dialog.SetPrintStyle_2nd(fPrintStyle_2nd);
  if (dialog.ShowModal() != ui::mrOk) return;
  fCompressPDF = dialog.CompressPDF();
  fPrintStyle_2nd = dialog.PrintStyle_2nd();
  fDrawlist->PrintMetaFiles = false;
}

void TfrmPrintPrvw::MarginsClick() {
  const print::DeviceCaps caps = Printers().Current().Caps();
  fDlgMargins->fPPIX = caps.PixelsPerInchX;
  fDlgMargins->fPPIY = caps.PixelsPerInchY;
  fDlgMargins->fOffset_L = caps.PhysicalOffsetX;
  fDlgMargins->fOffSet_T = caps.PhysicalOffsetY;
  // The bottom and right unprintable margins are what remains beyond the printable area. For
  // example, a physical width of 5100, a page width of 4800 and a left offset of 150 leave 150 on
  // the right.
  fDlgMargins->fOffSet_B = caps.PhysicalHeight - caps.PageHeight - caps.PhysicalOffsetY;
  fDlgMargins->fOffset_R = caps.PhysicalWidth - caps.PageWidth - caps.PhysicalOffsetX;
  if (fDlgMargins->ShowModal() == ui::mrOk) {
    fDlgMargins->SaveMargins();
    LayoutPageKeepingCentre();
  } else {
    // Cancel reloads the saved margins, undoing any radio changes made in the dialog.
    fDlgMargins->RestoreMargins();
  }
}

void TfrmPrintPrvw::OrientationClick() {
  if (btnBusy.IsSet()) return;
  // The flag and the button are kept in step, with the button checked for landscape.
  fPortrait = !fPortrait;
  btnOrientation->setChecked(!fPortrait);
  LayoutPageKeepingCentre();
}

void TfrmPrintPrvw::FontClick() {
  if (btnBusy.IsSet()) return;
  ui::BusyGuard busy(btnBusy);
  static constexpr int kStandardColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                            0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                            0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // A colour outside the table is reset to 0 before the font dialog opens.
  if (std::find(std::begin(kStandardColors), std::end(kStandardColors), fPrintFont.Color) == std::end(kStandardColors))
    fPrintFont.Color = 0;
  // Cancelling the font dialog keeps the current font.
  if (const std::optional<TFontSpec> chosen = ChooseFont(fPrintFont, this)) fPrintFont = *chosen;
  CheckPrintFont();
  RefitOrRedraw();
}

void TfrmPrintPrvw::RotateCCWClick() {
  if (btnBusy.IsSet()) return;
  ui::BusyGuard busy(btnBusy);
  ui::ScreenCursorGuard hourglass{QCursor(Qt::WaitCursor)};
  // Only acts when the rotation state differs from the one requested.
  if (!fRotated) RotateCCW();
}

void TfrmPrintPrvw::RotateCWClick() {
  if (btnBusy.IsSet()) return;
  ui::BusyGuard busy(btnBusy);
  ui::ScreenCursorGuard hourglass{QCursor(Qt::WaitCursor)};
  if (fRotated) RotateCW();
}

void TfrmPrintPrvw::RedrawClick() {
  if (btnBusy.IsSet()) return;
  // The measure choice is passed to the engine before the redraw.
  fDrawlist->SetPrintMeasure(btnMeasure->isChecked());
  RedrawPreview();
}

void TfrmPrintPrvw::LegendClick() {
  if (btnBusy.IsSet()) return;
  RefitOrRedraw();
}

void TfrmPrintPrvw::RefitOrRedraw() {
  // With a chosen scale, or no stored extents, the preview is only redrawn; otherwise the refit
  // picks a scale anew.
  if (fScaleChosen || !RefitView()) RedrawPreview();
}

void TfrmPrintPrvw::ScaleSelected(int index) {
  if (btnBusy.IsSet() || index < 0) return;
  const QString name = cbScale->itemText(index);
  for (const TScaleInfo& entry : *fScaleArray) {
    // Entries are matched by name, and choosing the same index again is ignored.
    if (QString(entry.Scale) != name || index == fOldIndex) continue;
    // Once set, fScaleChosen stays set, so later layout and font changes keep this scale instead
    // of refitting.
    fScaleChosen = true;
    SetViewRect(CentredPageRect(entry.Factor));
    fPrintScale = ScaleText(name);
    fPrintFactor = entry.Factor;
    fOldIndex = index;
    return;
  }
}

// ---- TfrmPrintPrvwXL

// The engine's messages of one print, each shown once however often the
// preview and the page are drawn.
class TPreviewWarnings : public WarningSink {
 public:
  void ShowMessage(const EngineMessage& message) override {
    // Messages are de-duplicated by their text alone, so a repeated text is skipped even when its
    // type differs.
    if (!fShown.insert(message.text).second) return;
    ui::MessageDlg(message.text, message.type == EngineMessageType::Error ? ui::MsgDlgType::Error
                                                                          : ui::MsgDlgType::Warning,
                   ui::mbOK, message.helpContext);
  }
  // The next print shows its messages again.
  void Forget() { fShown.clear(); }

 private:
  std::set<QString> fShown;
};

// fDrawList is built on *fWarnings, so fWarnings must exist before fDrawList is constructed.
TfrmPrintPrvwXL::TfrmPrintPrvwXL(QWidget* parent)
    : TfrmPrintPrvw(parent),
      PaintBox1(new PreviewPaintBox(this, pnlPage)),
      fWarnings(std::make_unique<TPreviewWarnings>()),
      fDrawList(std::make_unique<TJebDrawListVB>(*fWarnings)),
      fCanvas(std::make_unique<gfx::Canvas>(1, 1)),
      fPanTimer(ui::CurrentClock().CreateTimer()) {
  setObjectName(QStringLiteral("frmPrintPrvwXL"));
  fDrawlist = fDrawList.get();
  // The engine paints into fCanvas, and OnAreaChanged repoints it whenever the canvas is replaced.
  fDrawList->SetPaintBox(fCanvas.get());
  fDrawList->SetPrintMeasure(true);
  fDrawList->AllCells = true;
  fDrawList->SetDrawScale(1);
  fDrawList->UseStyles = false;
  fDrawList->OnGetPrinterMargins = [this](double& l, double& r, double& t, double& b, TJebCustomDrawList*) {
    l = fDlgMargins->Margin_L();
    r = fDlgMargins->Margin_R();
    t = fDlgMargins->Margin_T();
    // The bottom margin uses Margin_R, because right and bottom share one choice.
    b = fDlgMargins->Margin_R();
  };
  fDrawList->OnGetPointText = [this](int style, QString& text, TJebCanvasDrawList*) {
    if (fDrawList->StyleControl()) text = fDrawList->StyleControl()->GetPointText(style);
  };
  fDrawList->OnPreview = [this](double a, double b, double c, double d, TJebCustomDrawList*) {
    PreviewExtents(a, b, c, d);
  };
  // A close request is posted as a message rather than handled inside the engine's callback.
  fDrawList->OnCloseRequest = [this](TJebCustomDrawList*) { ui::PostMessage(this, kShowMessage); };
  fPanTimer->SetSingleShot(true);
  // Each move restarts the 100 ms single shot, so PanTo runs once the mouse rests.
  fPanTimer->SetCallback([this] { PanTo(fMouseX, fMouseY); });
}

TfrmPrintPrvwXL::~TfrmPrintPrvwXL() {
  // The engine is emptied and detached from the style control before the members are destroyed.
  fDrawList->Empty();
  fDrawList->SetStyleControl(nullptr);
}

void TfrmPrintPrvw::OnAreaChanged(const QRect&) {}

void TfrmPrintPrvwXL::OnAreaChanged(const QRect& area) {
  PaintBox1->setGeometry(area);
  // The picture is made at the screen's device pixels, so that a display
  // scale does not stretch (and blur) it.
  const qreal ratio = PaintBox1->devicePixelRatioF();
  // For example, a 400x300 area at a ratio of 1.5 needs a 600x450 canvas; an unchanged size keeps
  // the existing canvas.
  const QSize pixels(std::max(1, qRound(area.width() * ratio)), std::max(1, qRound(area.height() * ratio)));
  if (fCanvas->Width() == pixels.width() && fCanvas->Height() == pixels.height()) return;
  auto canvas = std::make_unique<gfx::Canvas>(pixels.width(), pixels.height());
  // The engine is repointed before the move frees the old canvas.
  fDrawList->SetPaintBox(canvas.get());
  fCanvas = std::move(canvas);
}

void TfrmPrintPrvwXL::PrintClear() {
  fDrawList->Clear();
  fWarnings->Forget();
}

void TfrmPrintPrvwXL::SetPrintFactor(double value) {
  TfrmPrintPrvw::SetPrintFactor(value);
  fDrawList->TakeoffFactor = fTOFactor;
  // Units code 2 divides the factor by 100, any other code by 12. For example, a factor of 48
  // gives 4.
  const double units = fPrintUnits == 2 ? 100 : 12;
  fDrawList->SetAdjFactor(value / units);
  fDrawList->SetAdjFactorY(value / units);
}

void TfrmPrintPrvwXL::SetPrintFactorY(double value) {
  TfrmPrintPrvw::SetPrintFactorY(value);
  // Without dual scale Y measures as X does (the Y factor is then 0).
  fDrawList->SetAdjFactorY(PrintDualScale ? value / (fPrintUnits == 2 ? 100 : 12) : fDrawList->AdjFactor());
}

bool TfrmPrintPrvwXL::MultiDrawingPrint() const {
  const TJebDrawingList& drawings = fDrawList->Drawings();
  int holding = 0;
  // Counts the drawings that hold at least one cell.
  for (int i = 0; i < drawings.Count(); ++i) holding += drawings.getCellCount(i) > 0;
  return holding > 1;
}

void TfrmPrintPrvwXL::PrintAppend(const QString& buffer, const QString& AppendCell) {
  fDrawList->Append(buffer, AppendCell);
  fDrawList->ChangeSRC(AppendCell);
}

void TfrmPrintPrvwXL::TakeScaleFromCells() {
  TJebCellList* cells = fDrawList->Drawings().celllist();
  // Without cells, the print scale is left as it was.
  if (!cells || cells->Count() == 0) return;
  struct CellScale {
    int units;
    double factor;
    QString scale;
    bool dual;
    QString scaleY;
    double factorY;
  };
  // The larger factor first, then the lower units code and the scale's name.
  const auto before = [](const CellScale& a, const CellScale& b) {
    // For example, between factors 48 and 96 the 96 wins; on equal factors the lower units code
    // wins.
    if (a.factor != b.factor) return a.factor > b.factor;
    if (a.units != b.units) return a.units < b.units;
    return a.scale < b.scale;
  };
  const int current = cells->CellIndex();
  std::optional<CellScale> chosen;
  // The widest line over all cells, at least 1, which PreviewExtents uses for its margin of reach.
  fWidestLine = 1;
  for (int i = 0; i < cells->Count(); ++i) {
    cells->SetCellIndex(i);
    fWidestLine = std::max(fWidestLine, cells->LineWidth());
    const CellScale scale{cells->Units(), cells->Factor(),        cells->Scale(),
                          cells->DualScale(), cells->ScaleY(), cells->FactorY()};
    if (!chosen || before(scale, *chosen)) chosen = scale;
  }
  // The loop moves the cell index, so it is restored afterwards.
  if (current >= 0 && current < cells->Count()) cells->SetCellIndex(current);
  // The units are set before SetPrintFactor, which reads fPrintUnits, and dual scale is set before
  // SetPrintFactorY, which reads PrintDualScale.
  SetPrintUnits(chosen->units);
  PrintDualScale = chosen->dual;
  SetPrintScale(chosen->scale);
  PrintScaleY = chosen->scaleY;
  SetPrintFactor(chosen->factor);
  SetPrintFactorY(chosen->factorY);
}

void TfrmPrintPrvwXL::FormShow() {
  TakeScaleFromCells();
  TfrmPrintPrvw::FormShow();
  // PreviewPrep's result gates printing and the first drawing.
  fNothingToPrint = !fDrawList->PreviewPrep();
  if (!fNothingToPrint) RedrawPreview();
}

void TfrmPrintPrvwXL::HandleMessage(ui::Message& message) {
  if (message.msg != kShowMessage) return TfrmPrintPrvw::HandleMessage(message);
  // Each message processes pending events and posts itself again; the window closes once
  // fShowCount reaches 5.
  ui::ProcessMessages();
  if (++fShowCount >= 5) {
    close();
    return;
  }
  ui::PostMessage(this, kShowMessage);
}

bool TfrmPrintPrvwXL::RefitView() {
  // With no recorded extents there is nothing to refit, and callers redraw instead.
  if (!fExtents) return false;
  PreviewExtents(fExtents->minX, fExtents->minY, fExtents->maxX, fExtents->maxY);
  return true;
}

void TfrmPrintPrvwXL::ShowFit() {
  // The free area in tablet counts: above the title block and the legend,
  // up the page (tablet X when turned).
  const TViewRect& r = fDwgRect;
  // The reserved bottom's share of the page height. For example, 600 of 6000 gives 0.1, so with a
  // view from 0 to 10000 the extents must start at 1000 or above.
  const double above = fPageHeight > 0 ? double(ReservedPageBottom()) / fPageHeight : 0;
  const bool fits = !fExtents || (fRotated ? fExtents->minX >= r.left + (r.right - r.left) * above &&
                                                 fExtents->maxX <= r.right && fExtents->minY >= r.bottom &&
                                                 fExtents->maxY <= r.top
                                           : fExtents->minX >= r.left && fExtents->maxX <= r.right &&
                                                 fExtents->minY >= r.bottom + (r.top - r.bottom) * above &&
                                                 fExtents->maxY <= r.top);
  lblDwg->setText(fits ? QStringLiteral("Dwg") : QStringLiteral("Dwg: the takeoff runs off the page at this scale"));
}

QString TfrmPrintPrvwXL::ScaleNameOf(double factor) const {
  for (const TScaleInfo& entry : *fScaleArray) {
    // Only an exact factor match names the scale.
    if (!entry.Scale.isEmpty() && entry.Factor == factor) return QString(entry.Scale);
  }
  return QStringLiteral("Unscaled");
}

void TfrmPrintPrvwXL::PreviewExtents(double minX, double minY, double maxX, double maxY) {
  fExtents = TExtents{minX, minY, maxX, maxY};
  fDrawList->SetPrintMeasure(btnMeasure->isChecked());
  // The factor at which the extents just fill the free area, less what the
  // figures' pens and count symbols reach beyond their points on each side.
  const int reach = 2 * (((fWidestLine + 1) * iPPIX) / 32 + fWidestLine * PagePixels(1, iPPIX));
  // The free area in tablet counts at factor fTOFactor, so dividing an extent by it gives the
  // factor needed.
  const double freeWidth = std::max(fPageWidth - reach, 1) * fDrawList->XRes() / iPPIX / fTOFactor;
  const double freeHeight =
      std::max(fPageHeight - ReservedPageBottom() - reach, 1) * fDrawList->YRes() / iPPIY / fTOFactor;
  // Turned, tablet X runs up the page.
  const double across = std::abs(Rotated() ? maxY - minY : maxX - minX);
  const double up = std::abs(Rotated() ? maxX - minX : maxY - minY);
  double h = fTOFactor;
  QString text;
  if (across == 0 && up == 0) {
    // A single point: the cell's own scale.
    text = ScaleNameOf(h);
  } else {
    // A run along one line fits by its length alone.
    h = std::max(across / freeWidth, up / freeHeight);
    text = QStringLiteral("Unscaled");
    for (const TScaleInfo& entry : *fScaleArray) {
      // The first entry in table order whose factor exceeds h. If there is none, h stays as
      // computed and the scale reads "Unscaled".
      if (!entry.Scale.isEmpty() && entry.Factor > h) {
        text = QString(entry.Scale);
        h = entry.Factor;
        break;
      }
    }
  }
  // The view is centred on the middle of the extents.
  SetViewRect(PageRect(h, (minX + maxX) / 2, (minY + maxY) / 2));
  fPrintScale = ScaleText(text);
  fPrintFactor = h;
  // findText gives -1 for a scale not in the list; the blocker keeps ScaleSelected from firing.
  fOldIndex = cbScale->findText(text);
  const QSignalBlocker showing(cbScale);
  cbScale->setCurrentIndex(fOldIndex);
}

TViewRect TfrmPrintPrvwXL::CentredPageRect(double Factor) {
  const QPointF c = ViewCentre();
  return PageRect(Factor, c.x(), c.y());
}

void TfrmPrintPrvwXL::SetViewRect(const TViewRect& rect) {
  // A view of no width or height cannot be drawn.
  if (rect.right == rect.left || rect.top == rect.bottom) return;
  fDwgRect = rect;
  fDrawList->SetOrgX(0);
  fDrawList->SetOrgY(0);
  if (!fRotated) {
    fDrawList->SetMinX(std::trunc(rect.left));
    fDrawList->SetMinY(std::trunc(rect.bottom));
    // Screen pixels per tablet count across the box. For example, a width of 500 over a span of
    // 10000 gives 0.05.
    fDrawList->SetDrawScale(PaintBox1->width() / (rect.right - rect.left));
  } else {
    fDrawList->SetMinX(std::trunc(rect.bottom));
    fDrawList->SetMinY(std::trunc(rect.left));
    // Turned, the page's width spans the tablet's Y range.
    fDrawList->SetDrawScale(PaintBox1->width() / (rect.top - rect.bottom));
  }
  ShowFit();
  RedrawPreview();
}

QPointF TfrmPrintPrvwXL::ScreenToTablet(QPoint p) const {
  const double s = fDrawList->DrawScale();
  // A zero scale maps every point to the origin.
  if (s == 0) return {};
  const int w = PaintBox1->width(), h = PaintBox1->height();
  // Screen Y grows downward while tablet Y grows upward, hence h - y; turned, the two axes swap.
  if (!fRotated) return {std::trunc(p.x() / s + fDrawList->MinX()), std::trunc((h - p.y()) / s + fDrawList->MinY())};
  return {std::trunc((h - p.x()) / s + fDrawList->MinY()), std::trunc((w - p.y()) / s + fDrawList->MinX())};
}

QPointF TfrmPrintPrvwXL::ViewCentre() const {
  const TViewRect& r = fDwgRect;
  const double up = FreeAreaMiddle();
  // Across, the centre is the span's midpoint; up, it sits at FreeAreaMiddle's fraction from the
  // bottom.
  if (fRotated) return {std::trunc(r.left + (r.right - r.left) * up), std::trunc((r.bottom + r.top) / 2)};
  return {std::trunc((r.left + r.right) / 2), std::trunc(r.bottom + (r.top - r.bottom) * up)};
}

void TfrmPrintPrvwXL::RotateCCW() {
  const QPointF c = ViewCentre();
  fRotated = true;
  btnRotateCCW->setChecked(true);
  SetViewRect(PageRect(fPrintFactor, c.x(), c.y()));
}

void TfrmPrintPrvwXL::RotateCW() {
  const QPointF c = ViewCentre();
  fRotated = false;
  btnRotateCW->setChecked(true);
  SetViewRect(PageRect(fPrintFactor, c.x(), c.y()));
}

void TfrmPrintPrvwXL::RedrawPreview() {
  // The page as it prints, composed once at the printer's resolution and
  // scaled to the paint box, so that every size on the preview is the
  // paper's; the paint box only shows that picture.
  fCanvas->SetFont(ViewFont());
  fDrawList->PrintBorders = btnBorder->isChecked();
  fDrawList->PrintStyleLegend = LegendOnPage();
  fDrawList->PrintTakeoffs = true;
  fDrawList->PrintStyle_2nd = false;
  // The page canvas is sized to the printable area in printer pixels.
  gfx::Canvas page(std::max(fPageWidth, 1), std::max(fPageHeight, 1));
  page.SetPixelsPerInch(iPPIX);
  fDrawList->ComposePage(page, fRotated, RoundedCount(fDwgRect.left), RoundedCount(fDwgRect.bottom), fPrintScale,
                         fPrintFactor);
  // The view keeps its resolution, which its font is sized for.
  const int viewPpi = fCanvas->PixelsPerInch();
  fCanvas->Image() = page.Image().scaled(fCanvas->Width(), fCanvas->Height(), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
  fCanvas->SetPixelsPerInch(viewPpi);
  PaintBox1->update();
}

void TfrmPrintPrvwXL::MouseDown(QPoint p) {
  // The press point is both the pan origin and the current mouse position.
  fPanX = fMouseX = p.x();
  fPanY = fMouseY = p.y();
  fPanning = true;
}

void TfrmPrintPrvwXL::MouseMove(QPoint p) {
  if (!fPanning) return;
  fMouseX = p.x();
  fMouseY = p.y();
  fPanTimer->Start(100);
}

void TfrmPrintPrvwXL::MouseUp(QPoint p) {
  if (!fPanning) return;
  fPanTimer->Stop();
  fPanning = false;
  // A final pan to the release point, since the cancelled timer may not have run.
  PanTo(p.x(), p.y());
}

void TfrmPrintPrvwXL::PanTo(int x, int y) {
  // No movement means no new view and no redraw.
  if (x == fPanX && y == fPanY) return;
  // The view centre moves by the tablet counts the drag spans.
  const QPoint from = fRotated ? QPoint(fPanY, fPanX) : QPoint(fPanX, fPanY);
  const QPoint to = fRotated ? QPoint(y, x) : QPoint(x, y);
  // The centre moves opposite to the drag in tablet terms, so the drawing follows the mouse;
  // turned, the screen axes are swapped first.
  const QPointF c = ViewCentre() + ScreenToTablet(from) - ScreenToTablet(to);
  SetViewRect(PageRect(fPrintFactor, c.x(), c.y()));
  // The current point becomes the origin for the next pan.
  fPanX = x;
  fPanY = y;
}

void TfrmPrintPrvwXL::PrintOut(bool ToFile, const QString& FileName) {
  if (btnBusy.IsSet() || fNothingToPrint) return;
  ui::BusyGuard busy(btnBusy);
  ui::ScreenCursorGuard hourglass{QCursor(Qt::WaitCursor)};
  fDrawList->PrintBorders = btnBorder->isChecked();
  fDrawList->PrintStyleLegend = btnLegend->isEnabled() && btnLegend->isChecked();
  fLastPrintFailed = false;
  try {
    PrintJobs(ToFile, FileName, RoundedCount(fDwgRect.left), RoundedCount(fDwgRect.bottom));
  } catch (const Exception& error) {
    fLastPrintFailed = true;
    ShowFailure(error);
  }
  // The preview is redrawn after printing, even after a failure, because PrintJobs changes the
  // engine's print flags.
  RedrawPreview();
}

void TfrmPrintPrvwXL::PrintJobs(bool ToFile, const QString& FileName, int OriginX, int OriginY) {
  fDrawList->PrintLandscape = !fPortrait;
  const bool legend = btnLegend->isEnabled() && btnLegend->isChecked();
  const int printer = Printers().PrinterIndex();
  // The legend on its own page is the second of two jobs here, so the
  // engine prints each page once.
  fDrawList->PrintStyle_2nd = false;
  // With the legend on a second page, two jobs run: takeoffs only, then the legend alone to the
  // file named by LegendFileName. PrintTakeoffs is set back to true afterwards.
  if (fPrintStyle_2nd && legend) {
    fDrawList->PrintTakeoffs = true;
    fDrawList->PrintStyleLegend = false;
    fDrawList->NewPrint(fRotated, OriginX, OriginY, fPrintScale, fPrintFactor, ToFile, FileName, printer);
    fDrawList->PrintTakeoffs = false;
    fDrawList->PrintStyleLegend = true;
    fDrawList->NewPrint(fRotated, OriginX, OriginY, fPrintScale, fPrintFactor, ToFile,
                        TJebPrintDrawList::LegendFileName(FileName), printer);
    fDrawList->PrintTakeoffs = true;
  } else {
    fDrawList->PrintTakeoffs = true;
    fDrawList->PrintStyleLegend = legend;
    fDrawList->NewPrint(fRotated, OriginX, OriginY, fPrintScale, fPrintFactor, ToFile, FileName, printer);
  }
}

}  // namespace tallyfox

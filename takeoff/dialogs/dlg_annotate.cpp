/*
 * Builds the comment properties form in code: a memo on the left and, on the right, a fixed-order
 * column of buttons and line style, width and colour controls, laid out again on every resize. The
 * setters keep the line colour in step in four places: fLineColor, the comment font's colour, the
 * memo's text colour and the colour combo's selection. The memo always shows the font's face at 12
 * points, while MeasuredRect sizes the text at the form's font size times the zoom. OK closes as
 * Cancel when the memo is empty.
 */
#include "takeoff/dialogs/dlg_annotate.h"

#include "foundation/controls/jeb_negative_edit.h"
#include "platform/gfx/color.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "takeoff/dialogs/font_choice.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <utility>

namespace tallyfox {

namespace {

// Memo display size in points, used whatever size the comment font carries.
constexpr int kMemoPoints = 12;
// Design width of the right-hand column, including a 4-pixel margin on each side.
constexpr int kColumnWidth = 96;
constexpr int kDefaultWidth = 2;

// The combo index is the style number, 0 to 4.
const std::array<const char*, 5> kLineStyleNames{"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};

// The colour combo's colours: the sixteen standard colours by name.
const std::array<std::pair<const char*, int>, 16> kColors{{
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
}};

// Colour values go through gfx::ColorToARGB only for display; the combo stores the unconverted
// values.
QColor ScreenColor(int color) { return QColor::fromRgb(gfx::ColorToARGB(color)); }

// A colour matching no item first gets a "Custom" item appended; a later request for the same
// colour finds that item instead of adding another.
void SelectColor(QComboBox& combo, int color) {
  int index = combo.findData(color);
  if (index < 0) {
    combo.addItem(QStringLiteral("Custom"), color);
    index = combo.count() - 1;
  }
  combo.setCurrentIndex(index);
}

}  // namespace

TdlgAnnotate::TdlgAnnotate(QWidget* parent)
    : TdlgBase(parent),
      memAnnotate(new TJebMemo(this)),
      pnlButtons(new QWidget(this)),
      btnFont(new QPushButton(QStringLiteral("Font..."), pnlButtons)),
      lblLineStyle(new QLabel(QStringLiteral("Line Style:"), pnlButtons)),
      cmbLineStyle(new QComboBox(pnlButtons)),
      lblLineWidth(new QLabel(QStringLiteral("Line Width:"), pnlButtons)),
      seLineWidth(new QSpinBox(pnlButtons)),
      lblColor(new QLabel(QStringLiteral("Color:"), pnlButtons)),
      cmbColor(new QComboBox(pnlButtons)),
      btnHelp(new QPushButton(QStringLiteral("Help"), pnlButtons)) {
  setObjectName(QStringLiteral("dlgAnnotate"));
  setWindowTitle(QStringLiteral("Comment Properties"));
  setMinimumSize(340, 350);
  resize(340, 350);

  memAnnotate->setObjectName(QStringLiteral("memAnnotate"));
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  // btnOK and btnCancel come from TdlgBase and are moved into the column; LayoutButtons sets their
  // final geometry.
  btnOK->setParent(pnlButtons);
  btnCancel->setParent(pnlButtons);
  btnOK->move(4, 4);
  btnCancel->move(4, btnOK->geometry().bottom() + 5);
  setTabOrder(btnOK, btnCancel);

  // OK decides itself whether there is a comment to keep.
  disconnect(btnOK, &QAbstractButton::clicked, this, nullptr);
  connect(btnOK, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnOKClick(); }); });

  btnFont->setObjectName(QStringLiteral("btnFont"));
  connect(btnFont, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnFontClick(); }); });
  lblLineStyle->setObjectName(QStringLiteral("lblLineStyle"));
  cmbLineStyle->setObjectName(QStringLiteral("cmbLineStyle"));
  for (const char* name : kLineStyleNames) cmbLineStyle->addItem(QString::fromLatin1(name));
  lblLineWidth->setObjectName(QStringLiteral("lblLineWidth"));
  seLineWidth->setObjectName(QStringLiteral("seLineWidth"));
  // Same range as SetLineWidth accepts.
  seLineWidth->setRange(1, 8);
  seLineWidth->setValue(kDefaultWidth);
  lblColor->setObjectName(QStringLiteral("lblColor"));
  cmbColor->setObjectName(QStringLiteral("cmbColor"));
  for (const auto& [name, color] : kColors) cmbColor->addItem(QString::fromLatin1(name), color);
  // activated fires only on a user's choice, not on setCurrentIndex, so SetLineColor's own combo
  // update does not call back into cmbColorChange.
  connect(cmbColor, &QComboBox::activated, this, [this] { ui::Guarded([this] { cmbColorChange(); }); });
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  connect(btnHelp, &QAbstractButton::clicked, this,
          [this] { ui::Guarded([this] { ui::Help().ShowContext(HelpFile(), HelpContext()); }); });

  // The default font starts at the memo size.
  fAnnotateFont.SetSize(kMemoPoints);
  // Runs after the colour items exist, so the default colour is matched against them instead of
  // being added as Custom; it also pushes that colour into the font and the memo.
  SetLineColor(fLineColor);
  ShowMemoFont();
  memAnnotate->setFocus();
  LayoutButtons();
}

void TdlgAnnotate::SetAnnotateFont(const TFontSpec& font) {
  fAnnotateFont = font;
  ShowMemoFont();
}

void TdlgAnnotate::ShowMemoFont() {
  memAnnotate->setFont(FontAtPoints(fAnnotateFont, kMemoPoints));
}

// A combo with no current item (-1) reads as style 0.
int TdlgAnnotate::LineStyle() const { return cmbLineStyle->currentIndex() <= 0 ? 0 : cmbLineStyle->currentIndex(); }

// Out-of-range styles, for example 5 or -1, select item 0.
void TdlgAnnotate::SetLineStyle(int style) { cmbLineStyle->setCurrentIndex(style >= 1 && style <= 4 ? style : 0); }

int TdlgAnnotate::LineWidth() const { return seLineWidth->value(); }

// Out-of-range widths fall back to 2 instead of being clamped by the spin box: 0 and 9 both give
// 2.
void TdlgAnnotate::SetLineWidth(int width) { seLineWidth->setValue(width >= 1 && width <= 8 ? width : kDefaultWidth); }

int TdlgAnnotate::LineColor() const { return fLineColor; }

void TdlgAnnotate::SetLineColor(int color) {
  fLineColor = color;
  fAnnotateFont.Color = color;
  memAnnotate->SetFontColor(ScreenColor(color));
  SelectColor(*cmbColor, color);
}

void TdlgAnnotate::cmbColorChange() { SetLineColor(cmbColor->currentData().toInt()); }

// In a takeoff cell the current line colour is reapplied to the font and the colour choice is
// hidden, so the colour set before this call is the one kept.
void TdlgAnnotate::SetTakeoffCell(bool takeoffCell) {
  fTakeoffCell = takeoffCell;
  if (takeoffCell) SetLineColor(fLineColor);
  cmbColor->setVisible(!takeoffCell);
  lblColor->setVisible(!takeoffCell);
}

QString TdlgAnnotate::Text() const { return memAnnotate->toPlainText(); }

void TdlgAnnotate::SetText(const QString& text) { memAnnotate->setPlainText(text); }

// An empty QTextDocument still has one block, so empty text counts as 0 lines, not 1.
int TdlgAnnotate::Count() const { return Text().isEmpty() ? 0 : memAnnotate->blockCount(); }

QString TdlgAnnotate::getLine(int line) const {
  // Lines are the memo's paragraphs (blocks), so soft-wrapped text is not split.
  if (line < 0 || line >= Count()) return QString();
  return memAnnotate->document()->findBlockByNumber(line).text();
}

QRect TdlgAnnotate::MeasuredRect() const {
  // Only the comment font's face and styles matter here; the point size is replaced below.
  QFont face = FontAtPoints(fAnnotateFont, kMemoPoints);
  const QFont& formFont = font();  // its size may be given in pixels
  // pointSizeF is -1 for a pixel-sized font, so pixels are converted to points at kPixelsPerInch.
  // Example: a 9-point form font at zoom 2 measures the text at 18 points.
  const double points = formFont.pointSizeF() > 0 ? formFont.pointSizeF()
                                                  : formFont.pixelSize() * 72.0 / TFontSpec::kPixelsPerInch;
  face.setPointSizeF(points * fZoom);
  // An empty rectangle lets boundingRect size the whole multi-line text without wrapping, with
  // tabs expanded.
  const QRectF text = QFontMetricsF(face).boundingRect(QRectF(), Qt::TextExpandTabs, Text());
  const int w = LineWidth();
  // Grown by the line width on every side: width 2 adds 4 pixels to both width and height.
  return text.toAlignedRect().adjusted(-w, -w, w, w);
}

// Empty text ends the dialog as Cancel, so the caller keeps its old lines.
void TdlgAnnotate::btnOKClick() { SetModalResult(Text().isEmpty() ? ui::mrCancel : ui::mrOk); }

void TdlgAnnotate::btnFontClick() {
  // The dialog shows the current line colour, not whatever colour the stored font carries.
  TFontSpec shown = fAnnotateFont;
  shown.Color = fLineColor;
  const std::optional<TFontSpec> chosen = ChooseFont(shown, this);
  // An unusable face is rejected with a warning and the previous font is kept; Cancel (no value)
  // changes nothing.
  if (chosen && !FontUsable(*chosen)) {
    ui::MessageDlg(QStringLiteral("The selected font is not supported. Select another font."), ui::MsgDlgType::Warning,
                   ui::mbOK, 0);
  } else if (chosen) {
    fAnnotateFont = *chosen;
    ShowMemoFont();
    // In a takeoff cell the chosen colour is overwritten by the line colour; otherwise the chosen
    // colour becomes the line colour.
    if (fTakeoffCell)
      SetLineColor(fLineColor);
    else
      SetLineColor(chosen->Color);
  }
  // Focus returns to the memo however the font dialog ended.
  memAnnotate->setFocus();
}

void TdlgAnnotate::resizeEvent(QResizeEvent* event) {
  TdlgBase::resizeEvent(event);
  LayoutButtons();
}

// Everything except the memo and the column panel is placed in pnlButtons' coordinates.
void TdlgAnnotate::LayoutButtons() {
  // The column is as wide as its widest list needs, at least its design width.
  int inner = kColumnWidth - 8;
  // The inner width starts at 88 and grows to the widest combo's minimum size hint.
  for (const QWidget* control : {static_cast<QWidget*>(cmbLineStyle), static_cast<QWidget*>(cmbColor)}) {
    inner = std::max(inner, control->minimumSizeHint().width());
  }
  const int column = inner + 8;
  pnlButtons->setGeometry(width() - column, 0, column, height());
  // The memo fills the rest with 4-pixel margins: a 340-wide form with a 96-pixel column leaves it
  // 236 wide.
  memAnnotate->setGeometry(4, 4, width() - column - 8, height() - 8);
  const int left = 4;
  btnOK->setGeometry(left, 4, inner, btnOK->height());
  btnCancel->setGeometry(left, btnOK->geometry().bottom() + 5, inner, btnCancel->height());
  // The font button's top is Cancel's top plus the font button's own height plus 16.
  btnFont->setGeometry(left, btnCancel->y() + btnFont->height() + 16, inner, btnFont->height());
  // Each label 8 pixels below the control above it, each control 4 below its label.
  int y = btnFont->geometry().bottom() + 1;
  // y is always the first row below the previous control, since QRect::bottom is top + height - 1.
  for (auto [label, control] : {std::pair<QWidget*, QWidget*>{lblLineStyle, cmbLineStyle},
                                {lblLineWidth, seLineWidth},
                                {lblColor, cmbColor}}) {
    label->setGeometry(left, y + 8, inner, label->sizeHint().height());
    control->setGeometry(left, label->geometry().bottom() + 1 + 4, inner, control->sizeHint().height());
    y = control->geometry().bottom() + 1;
  }
  // Help is pinned 4 pixels above the panel's bottom, whatever the rows above take.
  btnHelp->setGeometry(left, pnlButtons->height() - btnHelp->height() - 4, inner, btnHelp->height());
}

}  // namespace tallyfox

// The takeoff window's style tools: the Style toolbar (style combo, example,
// Edit Styles), the simple Style toolbar (colour, line style, width, point
// style, fill), the Styles menu with the style legend, the Options menu's
// style items and the style palette with its automatic hiding.

#include "foundation/controls/color_box.h"
#include "foundation/placement/form_pos_saver.h"
#include "model/records/drawing_list.h"
#include "platform/base/exception.h"
#include "platform/gfx/color.h"
#include "platform/ui/clock.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/styles/style_example_panel.h"
#include "takeoff/styles/style_set_controls.h"
#include "takeoff/window/dig_ctrl_vb.h"
#include "takeoff/window/ribbon_pictures.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyfox {
namespace {

// Point style names in draw-list order: combo item i is written as point style i, cast to
// TOrskPointStyle, and shows picture i of the style images.
const char* const kPointStyleNames[] = {"Cross",    "X",         "Box",   "Circle",       "Triangle",      "Diamond",
                                        "Box Cross", "Box X",    "Circle Cross", "Circle X", "Diamond Cross",
                                        "Diamond X"};
// Line style names in draw-list order: combo item i is written as line style i.
const char* const kLineStyleNames[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
constexpr int kPointStyles = 12;
constexpr int kLineStyles = 5;
// Line style i shows picture 12 + i of the style images, after the twelve pictures the point
// styles use.
constexpr int kLineStyleImageBase = 12;
// Line widths accepted by the spin box and the Line Width menu, from 1 to 8.
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 8;
constexpr int kFillStyleHelpContext = 5830;
constexpr int kPaletteButtonHeight = 36;
constexpr int kDockWidth = 16;
constexpr int kHideButtonSize = 16;
// The auto-hide waits 2000 ms after the pointer enters the drawing, then narrows the palette every
// 30 ms by a sixteenth of its width beyond the hide button's.
constexpr int kAutoHideDelayMs = 2000;
constexpr int kAutoHideStepMs = 30;
constexpr int kAutoHideSteps = 16;
constexpr const char* kStylesCategory = "Styles";

// Relies on the enum order: every mode from taCount to taArea counts as measuring.
bool MeasuringMode(TTabletAction mode) { return mode >= taCount && mode <= taArea; }

// A value of the draw list as a combo index: none when no item stands for it.
int ItemOf(int value, int items) { return value >= 0 && value < items ? value : -1; }

// Packs red into the low byte, green into the next and blue into the third, dropping alpha: pure
// red gives 255 and pure blue 16711680.
int WindowsColor(const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; }

// Null when there is no draw list or the draw list has no drawing list.
TJebCustomCellList* CellsOf(TJebCustomDrawListVB* drawList) {
  TJebCustomDrawingList* drawings = drawList ? drawList->drawinglist() : nullptr;
  return drawings ? drawings->celllist() : nullptr;
}

// A combo sized for 24 by 24 pictures beside each style name.
QComboBox* PictureCombo(const char* name, const char* hint, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setToolTip(QString::fromLatin1(hint));
  combo->setIconSize(QSize(24, 24));
  return combo;
}

}  // namespace

// ---- Building the tools

void TfrmDigCtrl_VB::CreateStyleActions() {
  using W = TfrmDigCtrl_VB;
  // Autohide Style Palette gets no handler here, unlike the other three actions.
  actChangeStyles = MakeAction("actChangeStyles", "Edit Styles", 0, "Add/Edit/Delete Styles", &W::EditStyles);
  actStyleShowPalette = MakeAction("actStyleShowPalette", "Show Style Palette", 0, "", &W::ShowPalette);
  actStyleAutohidePalette = MakeAction("actStyleAutohidePalette", "Autohide Style Palette", 0, "", nullptr);
  actStyleHidePalette = MakeAction("actStyleHidePalette", "Hide Style Palette", 0, "", &W::HidePalette);
  for (QAction* action : {actChangeStyles, actStyleShowPalette, actStyleAutohidePalette, actStyleHidePalette})
    action->setProperty("Category", QString::fromLatin1(kStylesCategory));
  // The style set keeps its settings in the INI section Styles; a click on a style in its menu
  // goes to StyleMenuClick, and a save conflict is shown as an information box.
  fStyleSet.INISection = QStringLiteral("Styles");
  fStyleSet.UseINI = true;
  fStyleSet.OnStyleMenuClick = [this](int StyleIndex, QObject*) { StyleMenuClick(StyleIndex); };
  fStyleSet.OnSaveConflict = [](const QString& message) {
    ui::MessageDlg(message, ui::MsgDlgType::Information, ui::mbOK, 0);
  };
  StyleWidgets().InstallStyleEditor(fStyleSet, this, &StyleWidgets().StyleTreeImages(), &StyleWidgets().StyleImages());
}

// Builds two groups, the full Style group with the style list, example and Edit Styles, and the
// simple group of single controls; ShowStyleTools shows one of them at a time.
void TfrmDigCtrl_VB::CreateStyleTools(TRibbonPage& ribbon) {
  const ui::ImageList& images = StyleWidgets().StyleImages();

  atbStyle = new TRibbonGroup("atbStyle", QStringLiteral("Style"), AdvToolBarPage1);
  cmbStyle = new QComboBox(atbStyle);
  cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
  JebStyleExample1 = new TJebStyleExamplePanel(atbStyle);
  JebStyleExample1->setObjectName(QStringLiteral("JebStyleExample1"));
  JebStyleExample1->setFixedSize(64, 26);
  // The example paints from the style set's current style, so SetStyleIndex has to run before
  // update, as cmbStyleSelect does.
  JebStyleExample1->OnPaint = [this] {
    const TJebStyleInfo& style = fStyleSet.CurrentStyle();
    TJebStyleExample& example = *JebStyleExample1;
    example.FillStyle = style.FillStyle;
    example.LineColor = style.LineColor;
    example.LineStyle = style.LineStyle;
    example.LineWidth = style.LineWidth;
    example.PointStyle = style.PointStyle;
    example.PointText = style.PointText;
    JebStyleExample1->showExample();
  };
  atbStyle->AddRow(cmbStyle);
  // The example shows once a style is chosen.
  atbStyle->AddRow(JebStyleExample1);
  JebStyleExample1->setVisible(false);
  actChangeStyles->setIcon(RibbonPicture(TRibbonPicture::EditStyles));
  btnEditStyles = atbStyle->AddButton("btnEditStyles", actChangeStyles, actChangeStyles->text());
  ribbon.AddGroup(atbStyle);
  connect(cmbStyle, &QComboBox::activated, this, [this] { ui::Guarded([this] { cmbStyleSelect(); }); });

  atbStyle_Simple = new TRibbonGroup("atbStyle_Simple", QStringLiteral("Style"), AdvToolBarPage1);
  ColorBox1 = new TColorBox(atbStyle_Simple);
  ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
  ColorBox1->OnChange = [this](QObject*) { ChangeLineColor(ColorBox1->Selected()); };
  cmbLineStyle = PictureCombo("cmbLineStyle", "Select Line Style", atbStyle_Simple);
  FillLineStyles();
  connect(cmbLineStyle, &QComboBox::activated, this, [this](int item) { ui::Guarded([this, item] { ChangeLineStyle(item); }); });
  seWidth = new QSpinBox(atbStyle_Simple);
  seWidth->setObjectName(QStringLiteral("seWidth"));
  seWidth->setRange(kMinWidth, kMaxWidth);
  // Set before the connection below, so this first value writes nothing to the draw list.
  seWidth->setValue(kMinWidth);
  // valueChanged also fires for setValue from code: the Line Width menu reaches ChangeLineWidth
  // through it, and RefreshStyleControls holds the inhibit flag so its own setValue writes
  // nothing.
  connect(seWidth, &QSpinBox::valueChanged, this, [this](int width) { ui::Guarded([this, width] { ChangeLineWidth(width); }); });
  cmbPointStyle = PictureCombo("cmbPointStyle", "Select Point Style", atbStyle_Simple);
  for (int i = 0; i < kPointStyles; ++i)
    cmbPointStyle->addItem(i < images.Count() ? images.Icon(i) : QIcon(), QString::fromLatin1(kPointStyleNames[i]));
  connect(cmbPointStyle, &QComboBox::activated, this, [this](int item) { ui::Guarded([this, item] { ChangePointStyle(item); }); });
  FillStyleDisplay1 = StyleWidgets().CreateFillStyleDisplay(atbStyle_Simple);
  FillStyleDisplay1->Widget()->setMinimumWidth(48);
  FillStyleDisplay1->OnChange = [this](QObject*) { ChangeFillStyle(FillStyleDisplay1->FillPattern()); };
  FillStyleDisplay1->OnLookup = [this](QObject*) { FillStyleLookup(); };
  // Each pair becomes one row of a caption label and its control.
  const std::pair<const char*, QWidget*> simple[] = {{"Color:", ColorBox1},
                                                     {"Line:", cmbLineStyle},
                                                     {"Width:", seWidth},
                                                     {"Point:", cmbPointStyle},
                                                     {"Fill:", FillStyleDisplay1->Widget()}};
  // The pictures tell the styles apart: the lists' closed boxes need not
  // hold the longest name.
  for (QComboBox* combo : {static_cast<QComboBox*>(ColorBox1), cmbLineStyle, cmbPointStyle}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
  }
  for (const auto& [caption, control] : simple)
    atbStyle_Simple->AddRow(new QLabel(QString::fromLatin1(caption), atbStyle_Simple), control);
  ribbon.AddGroup(atbStyle_Simple);
}

void TfrmDigCtrl_VB::FillLineStyles() {
  const ui::ImageList& images = StyleWidgets().StyleImages();
  cmbLineStyle->clear();
  for (int i = 0; i < kLineStyles; ++i) {
    const int image = kLineStyleImageBase + i;
    cmbLineStyle->addItem(image < images.Count() ? images.Icon(image) : QIcon(), QString::fromLatin1(kLineStyleNames[i]));
  }
}

// Adds the Options menu's style items, which show only when styles are not in use; each writes
// through the same Change methods as the simple toolbar.
void TfrmDigCtrl_VB::CreateStyleOptionsMenu(QMenu& options) {
  mnuOptColor = options.addAction(QStringLiteral("&Color ..."));
  mnuOptColor->setObjectName(QStringLiteral("mnuOptColor"));
  connect(mnuOptColor, &QAction::triggered, this, [this] { ui::Guarded([this] { ChooseLineColor(); }); });
  mnuOptFillStyle = options.addAction(QStringLiteral("&Fill Style ..."));
  mnuOptFillStyle->setObjectName(QStringLiteral("mnuOptFillStyle"));
  connect(mnuOptFillStyle, &QAction::triggered, this, [this] { ui::Guarded([this] { ChooseFillStyle(); }); });

  // Submenus of numbered items, each checked for the draw list's value.
  struct Item {
    const char* caption;
    int tag;
  };
  // Each item keeps its draw-list value in its data. A click passes that value to the change
  // method and then refreshes the simple toolbar, and opening the submenu checks the item whose
  // value equals current(), so the -1 given without a draw list checks none.
  const auto addChoices = [this, &options](const char* name, const char* caption, std::initializer_list<Item> items,
                                           void (TfrmDigCtrl_VB::*change)(int), std::function<int()> current) {
    QMenu* menu = options.addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    for (const Item& item : items) {
      QAction* action = menu->addAction(QString::fromLatin1(item.caption));
      action->setCheckable(true);
      action->setData(item.tag);
      const int tag = item.tag;
      connect(action, &QAction::triggered, this, [this, change, tag] {
        ui::Guarded([this, change, tag] {
          (this->*change)(tag);
          RefreshStyleControls();
        });
      });
    }
    connect(menu, &QMenu::aboutToShow, this, [menu, current] {
      const int value = current();
      for (QAction* action : menu->actions()) action->setChecked(action->data().toInt() == value);
    });
    return menu;
  };
  // Items are listed by name but carry draw-list values, so Dot, with tag 2, matches line style
  // item 2 on the toolbar.
  mnuOptLineStyle = addChoices("mnuOptLineStyle", "&Line Style",
                               {{"Dash", 1}, {"Dash Dot", 3}, {"Dash Dot Dot", 4}, {"Dot", 2}, {"Solid", 0}},
                               &TfrmDigCtrl_VB::ChangeLineStyle, [this] { return fDrawList ? fDrawList->LineStyle() : -1; });
  // Offers six of the twelve point styles; each tag is the toolbar's point style index.
  mnuOptPointStyle = addChoices("mnuOptPointStyle", "&Point Style",
                                {{"Cross", 0}, {"Circle", 3}, {"Diamond", 5}, {"Square", 2}, {"Triangle", 4}, {"X", 1}},
                                &TfrmDigCtrl_VB::ChangePointStyle,
                                [this] { return fDrawList ? static_cast<int>(fDrawList->PointStyle()) : -1; });

  // Line Width: the item's width, or one step, through the spin box.
  mnuOptLineWidth = options.addMenu(QStringLiteral("Line &Width"));
  mnuOptLineWidth->setObjectName(QStringLiteral("mnuOptLineWidth"));
  // Widths go through the spin box; when the width is already shown, setValue emits nothing and
  // nothing is written.
  for (int width = 1; width <= 4; ++width) {
    QAction* item = mnuOptLineWidth->addAction(QStringLiteral("&%1").arg(width));
    item->setCheckable(true);
    item->setData(width);
    connect(item, &QAction::triggered, this, [this, width] { ui::Guarded([this, width] { seWidth->setValue(width); }); });
  }
  QAction* increase = mnuOptLineWidth->addAction(QStringLiteral("&Increase"));
  connect(increase, &QAction::triggered, this, [this] {
    ui::Guarded([this] {
      if (seWidth->value() < kMaxWidth) seWidth->setValue(seWidth->value() + 1);
    });
  });
  QAction* decrease = mnuOptLineWidth->addAction(QStringLiteral("&Decrease"));
  connect(decrease, &QAction::triggered, this, [this] {
    ui::Guarded([this] {
      if (seWidth->value() > kMinWidth) seWidth->setValue(seWidth->value() - 1);
    });
  });
  // Only the four width items are checkable, so widths 5 to 8 check none; Increase is disabled at
  // 8 and Decrease at 1.
  connect(mnuOptLineWidth, &QMenu::aboutToShow, this, [this, increase, decrease] {
    const int width = seWidth->value();
    for (QAction* item : mnuOptLineWidth->actions())
      if (item->isCheckable()) item->setChecked(item->data().toInt() == width);
    increase->setEnabled(width < kMaxWidth);
    decrease->setEnabled(width > kMinWidth);
  });

  // Fill, line and point styles are enabled only in measuring modes, while colour and width stay
  // enabled.
  connect(&options, &QMenu::aboutToShow, this, [this] {
    const bool measuring = MeasuringMode(TabletAction());
    mnuOptFillStyle->setEnabled(measuring);
    mnuOptLineStyle->menuAction()->setEnabled(measuring);
    mnuOptPointStyle->menuAction()->setEnabled(measuring);
  });
}

// Builds the Styles menu with Edit Styles, a separator and the legend toggle; ReloadStyles later
// rebuilds it through CreateMenu.
void TfrmDigCtrl_VB::CreateStylesMenu() {
  mnuStyles = mnuMain->addMenu(QStringLiteral("&Styles"));
  mnuStyles->setObjectName(QStringLiteral("mnuStyles"));
  mnuStyleLegend = new QAction(QStringLiteral("Style &Legend"), mnuStyles);
  mnuStyleLegend->setObjectName(QStringLiteral("mnuStyleLegend"));
  mnuStyleLegend->setCheckable(true);
  connect(mnuStyleLegend, &QAction::triggered, this, [this] { ui::Guarded([this] { ToggleStyleLegend(); }); });
  // The style set's builder keeps the last item of a menu of two or more.
  mnuStyles->addAction(actChangeStyles);
  mnuStyles->addSeparator();
  mnuStyles->addAction(mnuStyleLegend);
  // The check mark follows fShowStyleLegend, which ToggleStyleLegend keeps.
  connect(mnuStyles, &QMenu::aboutToShow, this, [this] { mnuStyleLegend->setChecked(fShowStyleLegend); });
}

// The dock is a narrow strip in the main layout. The palette panel is a child of pnlMain outside
// that layout: SizePalettePanel places it over the dock and ShowPalette raises it above its
// neighbours. The call to ShowStyleTools at the end reads the Styles and Options menus and the
// style actions, so those must already exist.
void TfrmDigCtrl_VB::CreateStylePalette(QHBoxLayout& main) {
  pnlStylePaletteDock = new QWidget(pnlMain);
  pnlStylePaletteDock->setObjectName(QStringLiteral("pnlStylePaletteDock"));
  pnlStylePaletteDock->setFixedWidth(kDockWidth);
  pnlStylePaletteDock->setVisible(false);
  // eventFilter watches the dock for pointer entries and resizes.
  pnlStylePaletteDock->installEventFilter(this);
  main.addWidget(pnlStylePaletteDock);

  pnlStylePalette = new QWidget(pnlMain);
  pnlStylePalette->setObjectName(QStringLiteral("pnlStylePalette"));
  pnlStylePalette->setToolTip(QStringLiteral("Style Palette"));
  pnlStylePalette->setAutoFillBackground(true);
  pnlStylePalette->setVisible(false);
  auto* panel = new QVBoxLayout(pnlStylePalette);
  // The auto-hide narrows the panel below what its contents ask for.
  panel->setSizeConstraint(QLayout::SetNoConstraint);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(new QLabel(QStringLiteral("Styles"), pnlStylePalette), 1);
  btnHidePalette = new QToolButton(pnlStylePalette);
  btnHidePalette->setObjectName(QStringLiteral("btnHidePalette"));
  actStyleHidePalette->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  btnHidePalette->setDefaultAction(actStyleHidePalette);
  btnHidePalette->setToolButtonStyle(Qt::ToolButtonIconOnly);
  btnHidePalette->setFixedSize(kHideButtonSize, kHideButtonSize);
  top->addWidget(btnHidePalette);
  panel->addLayout(top);
  StylePalette = StyleWidgets().CreatePalette(pnlStylePalette);
  StylePalette->SetButtonHeight(kPaletteButtonHeight);
  // A palette choice becomes the set's current style, then the combo, palette and the rest follow.
  StylePalette->OnStyleSelect = [this](int StyleIndex, QObject*) {
    fStyleSet.SetStyleIndex(StyleIndex);
    SelectStyle(StyleIndex);
    StyleChosen(StyleIndex);
  };
  StylePalette->OnGroupSelect = [this](QObject*) {
    // A hidden panel is left alone, since ShowPalette sizes it when it opens.
    if (!pnlStylePalette->isHidden()) SizePalettePanel();
  };
  panel->addWidget(StylePalette->Widget(), 1);
  ShowStyleTools(GetUseStyles());
}

// ---- The style set

void TfrmDigCtrl_VB::ReloadStyles() {
  const ui::ImageList& images = StyleWidgets().StyleTreeImages();
  CreateMenu(fStyleSet, *mnuStyles, actChangeStyles, &images);
  CreateListEx(fStyleSet, *cmbStyle);
  for (int item = 0; item < cmbStyle->count(); ++item)
    cmbStyle->setItemIcon(item, images.Icon(cmbStyle->itemData(item, kStyleIndentRole).toInt()));
  // The width of H in the window's font is passed to the palette builder.
  fStyleSet.CreatePalette(*StylePalette, fontMetrics().horizontalAdvance(u'H'));
  if (!pnlStylePalette->isHidden()) SizePalettePanel();
}

void TfrmDigCtrl_VB::SetStyleFile(const QString& file) {
  fStyleSet.SetStyleFile(file);
  try {
    // Too little left of the file: the default set, unless a group and a
    // style remain.
    if (!fStyleSet.LoadStyleSets() && !fStyleSet.HasStyles()) {
      // Loading with no file name gives the default set; the chosen name is then restored, so the
      // set still names that file.
      fStyleSet.SetStyleFile(QString());
      fStyleSet.LoadStyleSets();
      fStyleSet.SetStyleFile(file);
    }
  } catch (const Exception& error) {
    // A load error is shown as a warning, and the controls are still rebuilt from whatever the set
    // holds.
    ui::MessageDlg(error.Message(), ui::MsgDlgType::Warning, ui::mbOK, 0);
  }
  ReloadStyles();
}

// With styles in use, the full Style group and the Styles menu show; otherwise the simple group
// and the Options style items do. Edit Styles is disabled only for shared styles that may not be
// written.
void TfrmDigCtrl_VB::ShowStyleTools(bool use) {
  atbStyle->setVisible(use);
  atbStyle_Simple->setVisible(!use);
  mnuStyles->menuAction()->setVisible(use);
  for (QAction* item : {mnuOptColor, mnuOptFillStyle, mnuOptLineStyle->menuAction(), mnuOptPointStyle->menuAction(),
                        mnuOptLineWidth->menuAction()})
    item->setVisible(!use);
  actChangeStyles->setEnabled(!fStyleSet.ShareStyles || fStyleSet.AllowWriting);
}

void TfrmDigCtrl_VB::EditStyles() {
  // The busy flag is held while the editor runs, so toolbar changes started meanwhile are ignored.
  if (fbtnBusy.IsSet()) return;
  std::exception_ptr saveFailure;
  {
    const ui::BusyGuard busy(fbtnBusy);
    // The combo's style before editing, tried if the editor's style is no longer offered.
    const QVariant remembered = cmbStyle->currentData();
    fStyleSet.HelpFile = HelpFile();
    if (fStyleSet.Execute(&saveFailure)) {
      // The editor's style; one it deleted has given way to the default.
      const int chosen = fStyleSet.StyleIndex();
      ReloadStyles();
      // Falls back from the editor's style to the one shown before, then to style 0: if both were
      // deleted, style 0 is selected.
      if (!SelectStyle(chosen) && !(remembered.isValid() && SelectStyle(remembered.toInt()))) SelectStyle(0);
    }
  }
  // Runs after the busy guard ends, also on cancel, so the example and the style name follow the
  // combo.
  cmbStyleSelect();
  // A save failure is reported only once the busy flag is cleared.
  if (saveFailure) ShowFailure(saveFailure);
}

// ---- Choosing a style

bool TfrmDigCtrl_VB::SelectStyle(int StyleIndex) {
  // Finds the item whose data is the style index and sets the combo only when that changes its
  // item; the palette is told in any case.
  const int item = cmbStyle->findData(StyleIndex);
  if (item >= 0 && item != cmbStyle->currentIndex()) cmbStyle->setCurrentIndex(item);
  StylePalette->SetSelectedStyle(StyleIndex);
  return item >= 0;
}

void TfrmDigCtrl_VB::SelectShownStyle() {
  if (!fDrawList) return;
  // A style missing from the combo falls back to style 0, and with neither the combo shows no
  // item.
  if (!SelectStyle(fDrawList->Style()) && !SelectStyle(0)) cmbStyle->setCurrentIndex(-1);
  if (GetUseStyles()) cmbStyleSelect();
}

void TfrmDigCtrl_VB::cmbStyleSelect() {
  const QVariant style = cmbStyle->currentData();
  // No item, or an item with indent 0, is not a usable style: the example hides and nothing is
  // applied.
  const bool chosen = cmbStyle->currentIndex() >= 0 && cmbStyle->currentData(kStyleIndentRole).toInt() != 0;
  JebStyleExample1->setVisible(chosen);
  if (!chosen) return;
  fStyleSet.SetStyleIndex(style.toInt());
  JebStyleExample1->update();
  StyleChosen(style.toInt());
}

// Reached from the style set's menu; the combo and palette are synced, then StyleChosen refreshes
// the example, name and legend.
void TfrmDigCtrl_VB::StyleMenuClick(int StyleIndex) {
  SelectStyle(StyleIndex);
  StyleChosen(StyleIndex);
}

void TfrmDigCtrl_VB::StyleChosen(int StyleIndex) {
  StylePalette->SetSelectedStyle(StyleIndex);
  JebStyleExample1->update();
  ShowStyleName();
  // The legend gets the drawing's cells, or null without a draw list or drawing list.
  fStyleLegendDlg->StyleLegendRefresh(CellsOf(fDrawList));
}

void TfrmDigCtrl_VB::ReapplyCurrentStyle() {
  // While the flag is held, the Change calls on the simple path and cmbRoundingChange return
  // before writing; cmbStyleSelect does not test the flag.
  const ui::InhibitGuard inhibit(fInhibitChanges);
  // A style the set does not offer is not replaced by the combo's last one.
  if (fDrawList && GetUseStyles() && !SelectStyle(fDrawList->Style())) cmbStyle->setCurrentIndex(-1);
  ApplyCurrentStyle();
}

// With styles in use, the combo's style is applied; otherwise each simple control's value is
// pushed through its Change method, and each of those checks the busy and inhibit flags.
void TfrmDigCtrl_VB::ApplyCurrentStyle() {
  if (GetUseStyles()) {
    cmbStyleSelect();
    return;
  }
  ChangePointStyle(cmbPointStyle->currentIndex());
  ChangeLineStyle(cmbLineStyle->currentIndex());
  ChangeFillStyle(FillStyleDisplay1->FillPattern());
  cmbRoundingChange();
  ChangeLineColor(ColorBox1->Selected());
}

// ---- The simple controls

void TfrmDigCtrl_VB::RefreshStyleControls() {
  {
    // The inhibit flag keeps the setters' signals, such as the spin box's valueChanged, from
    // writing back.
    const ui::InhibitGuard inhibit(fInhibitChanges);
    if (fDrawList) {
      const int color = fDrawList->LineColor();
      ColorBox1->SetSelected(color);
      // The width is clamped to the spin box range: 12 shows as 8 and 0 as 1.
      seWidth->setValue(std::clamp(fDrawList->LineWidth(), kMinWidth, kMaxWidth));
      // An out-of-range style gives -1, so the combo shows no item.
      cmbLineStyle->setCurrentIndex(ItemOf(fDrawList->LineStyle(), kLineStyles));
      cmbPointStyle->setCurrentIndex(ItemOf(fDrawList->PointStyle(), kPointStyles));
      FillStyleDisplay1->SetLineColor(color);
      FillStyleDisplay1->SetFillPattern(fDrawList->FillStyle());
    }
  }
  // Runs after the flag is released, and ShowRounding holds its own.
  ShowRounding();
}

// Runs a change of the simple controls unless another runs; the refresh of
// the controls, and a control that shows no value, write nothing.
template <typename Change>
void TfrmDigCtrl_VB::RunStyleChange(bool shown, Change change) {
  // The busy flag is set even when nothing gets written, so a signal raised by the change itself
  // finds it set and stops.
  if (fbtnBusy.IsSet()) return;
  const ui::BusyGuard busy(fbtnBusy);
  if (fInhibitChanges.IsSet() || !fDrawList || !shown) return;
  change(*fDrawList);
}

void TfrmDigCtrl_VB::ChangeLineColor(int color) {
  RunStyleChange(true, [this, color](TJebCustomDrawListVB& drawList) {
    drawList.SetLineColor(color);
    // The fill display takes the new colour so its pattern is drawn in it.
    FillStyleDisplay1->SetLineColor(color);
  });
}

void TfrmDigCtrl_VB::ChangeLineStyle(int style) {
  // -1 from an empty combo, or a value past the five line styles, writes nothing.
  RunStyleChange(ItemOf(style, kLineStyles) >= 0, [style](TJebCustomDrawListVB& drawList) { drawList.SetLineStyle(style); });
}

void TfrmDigCtrl_VB::ChangePointStyle(int style) {
  RunStyleChange(ItemOf(style, kPointStyles) >= 0, [style](TJebCustomDrawListVB& drawList) {
    drawList.SetPointStyle(static_cast<TOrskPointStyle>(style));
  });
}

void TfrmDigCtrl_VB::ChangeFillStyle(int pattern) {
  RunStyleChange(pattern >= 0, [pattern](TJebCustomDrawListVB& drawList) { drawList.SetFillStyle(pattern); });
}

void TfrmDigCtrl_VB::ChangeLineWidth(int width) {
  // Only the lower bound is checked here; the spin box caps the width at 8.
  RunStyleChange(width >= kMinWidth, [width](TJebCustomDrawListVB& drawList) { drawList.SetLineWidth(width); });
}

void TfrmDigCtrl_VB::ChooseLineColor() {
  if (fbtnBusy.IsSet()) return;
  int color = 0;
  {
    const ui::BusyGuard busy(fbtnBusy);
    // Starts from the current line colour, converted to ARGB for QColor.
    QColorDialog dialog(QColor::fromRgb(gfx::ColorToARGB(LineColor())), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancel returns here, and the guard clears the busy flag.
    if (dialog.exec() != QDialog::Accepted) return;
    color = WindowsColor(dialog.selectedColor());
  }
  // Called after the busy scope, since RunStyleChange ignores calls while the flag is set; the
  // refresh then brings the toolbar in line.
  ChangeLineColor(color);
  RefreshStyleControls();
}

TFillPatternRequest TfrmDigCtrl_VB::FillPatternRequest(int lineColor, int pattern) const {
  TFillPatternRequest request;
  // The fill pattern chooser keeps its settings in the form's INI file and opens help context
  // 5830.
  request.INIFile = fFormPosSaver1->IniName();
  request.HelpContext = kFillStyleHelpContext;
  request.HelpFile = HelpFile();
  request.LineColor = lineColor;
  request.FillPattern = pattern;
  return request;
}

void TfrmDigCtrl_VB::ChooseFillStyle() {
  if (fbtnBusy.IsSet() || !fDrawList) return;
  int pattern = fDrawList->FillStyle();
  {
    const ui::BusyGuard busy(fbtnBusy);
    // pattern is both the starting pattern and the result; when the chooser returns false, the
    // draw list is left untouched.
    if (!StyleWidgets().ChooseFillPattern(this, FillPatternRequest(fDrawList->LineColor(), pattern), pattern)) return;
  }
  // As with the colour, written only after the busy flag is released.
  ChangeFillStyle(pattern);
  RefreshStyleControls();
}

void TfrmDigCtrl_VB::FillStyleLookup() {
  int pattern = FillStyleDisplay1->FillPattern();
  // Only the display's pattern is set here; the draw list is not written directly.
  if (StyleWidgets().ChooseFillPattern(this, FillPatternRequest(FillStyleDisplay1->LineColor(), pattern), pattern))
    FillStyleDisplay1->SetFillPattern(pattern);
}

// ---- The style legend

void TfrmDigCtrl_VB::ToggleStyleLegend() {
  // Tests the dialog's own visibility rather than fShowStyleLegend, so a legend closed elsewhere
  // opens again.
  if (fStyleLegendDlg->LegendVisible()) {
    fStyleLegendDlg->StyleLegendClose();
    fShowStyleLegend = false;
  } else {
    OpenStyleLegend();
    fShowStyleLegend = true;
  }
  mnuStyleLegend->setChecked(fShowStyleLegend);
}

// ---- The palette

void TfrmDigCtrl_VB::UpdateStylePalette() {
  // The dock shows only with the palette option on, styles in use and a measuring mode; under
  // auto-hide the panel stays hidden until the pointer enters the dock.
  pnlStylePaletteDock->setVisible(ShowStylePalette && GetUseStyles() && MeasuringMode(TabletAction()));
  if (pnlStylePaletteDock->isHidden() || AutoHideStylePalette) {
    pnlStylePalette->setVisible(false);
  } else {
    ShowPalette();
  }
}

void TfrmDigCtrl_VB::ShowPalette() {
  // A pending auto-hide is stopped, so the panel opens at full width.
  if (ftimAutoHide) ftimAutoHide->Stop();
  pnlStylePaletteDock->setVisible(true);
  SizePalettePanel();
  pnlStylePalette->setVisible(true);
  pnlStylePalette->raise();
}

void TfrmDigCtrl_VB::SizePalettePanel() {
  int width = fStyleSet.StylePaletteWidth();
  // A visible vertical scroll bar widens the panel by the style's scroll bar extent.
  if (StylePalette->VerticalScrollBarVisible()) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  pnlStylePalette->setGeometry(pnlStylePaletteDock->x(), pnlStylePaletteDock->y(), width,
                               pnlStylePaletteDock->height());
}

void TfrmDigCtrl_VB::HidePalette() {
  // The marker stops the next pointer entry on the dock from reopening the panel; eventFilter
  // clears it on that entry.
  fDockHideMarker = true;
  pnlStylePalette->setVisible(false);
}

void TfrmDigCtrl_VB::StartPaletteAutoHide() {
  if (pnlStylePalette->isHidden()) return;
  if (!ftimAutoHide) {
    // The timer is made once, as a single shot, and each step restarts it.
    ftimAutoHide = ui::CurrentClock().CreateTimer();
    ftimAutoHide->SetSingleShot(true);
    ftimAutoHide->SetCallback([this] { AutoHideStep(); });
  }
  ftimAutoHide->Stop();
  // The step size is fixed once per countdown: a 200 pixel panel with a 16 pixel button narrows by
  // (200 - 16) / 16 = 11 pixels a step, reaching 24 after 16 steps, and the seventeenth step
  // brings it to 13 and hides it.
  fWidthDelta = (pnlStylePalette->width() - btnHidePalette->width()) / kAutoHideSteps;
  ftimAutoHide->Start(kAutoHideDelayMs);
}

void TfrmDigCtrl_VB::AutoHideStep() {
  ftimAutoHide->Stop();
  pnlStylePalette->resize(pnlStylePalette->width() - fWidthDelta, pnlStylePalette->height());
  // Hides once the panel is no wider than the hide button.
  if (pnlStylePalette->width() < btnHidePalette->width() + 1) {
    pnlStylePalette->setVisible(false);
  } else {
    ftimAutoHide->Start(kAutoHideStepMs);
  }
}

void TfrmDigCtrl_VB::StartAutoHideOnEntering(QWidget& drawing) {
  // Only this one widget starts the countdown; a later call replaces it.
  fAutoHideSurface = &drawing;
  drawing.installEventFilter(this);
}

bool TfrmDigCtrl_VB::eventFilter(QObject* watched, QEvent* event) {
  // Only pointer entries and resizes are watched: the window's members are
  // not all made yet while its first children are added.
  const QEvent::Type type = event->type();
  if (type != QEvent::Enter && type != QEvent::Resize) return ui::Form::eventFilter(watched, event);
  if (watched == pnlStylePaletteDock && type == QEvent::Enter) {
    ui::Guarded([this] {
      // Under auto-hide, a pointer entry reopens a hidden panel, except for the first entry after
      // HidePalette; every entry clears the marker.
      if (AutoHideStylePalette && pnlStylePalette->isHidden() && !fDockHideMarker) ShowPalette();
      fDockHideMarker = false;
    });
  } else if (watched == pnlStylePaletteDock) {
    // A resized dock resizes a shown panel to its new height.
    if (!pnlStylePalette->isHidden()) SizePalettePanel();
  } else if (watched == fAutoHideSurface && type == QEvent::Enter) {
    ui::Guarded([this] {
      if (AutoHideStylePalette) StartPaletteAutoHide();
    });
  }
  // Every event still reaches the base filter, so none is consumed here.
  return ui::Form::eventFilter(watched, event);
}

}  // namespace tallyfox

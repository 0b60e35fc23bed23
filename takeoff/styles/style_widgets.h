#pragma once
// What the takeoff window uses of the style widgets, and the one factory
// that builds them: the style palette, the fill-pattern display and its
// chooser, the style legend, the style-set editor behind
// TJebStyleSet::Execute, and the pictures of the symbols and line styles.
// The window knows only these interfaces, so its tests can build it with
// stand-ins of their own.

#include <QString>

#include <functional>

#include "model/styles/jeb_style_set.h"

class QObject;
class QWidget;

namespace tallyfox {

class TJebCustomCellList;

namespace ui {
class ImageList;
}

using TStyleNotifyEvent = std::function<void(QObject* Sender)>;

// The palette of style buttons. TJebStyleSet::CreatePalette fills it.
class IStylePalette : public TJebStylePaletteTarget {
 public:
  using TStyleSelectEvent = std::function<void(int StyleIndex, QObject* Sender)>;

  // The palette's own widget, a child of the parent it was made with.
  virtual QWidget* Widget() = 0;
  // Selects the style's button and expands its group, collapsing the
  // others; an index no group holds collapses every group.
  virtual void SetSelectedStyle(int StyleIndex) = 0;
  virtual int SelectedStyle() const = 0;
  // Style buttons are this high, group headers half of it but at least 20.
  virtual void SetButtonHeight(int Height) = 0;
  virtual int ButtonHeight() const = 0;
  // The width CreatePalette gave it.
  virtual int ButtonWidth() const = 0;
  // The pictures on the style buttons.
  virtual void SetImageList(const ui::ImageList* Images) = 0;
  // The ribbon look, passed on to every button.
  virtual void SetComponentStyle(int Style) = 0;
  virtual bool VerticalScrollBarVisible() const = 0;

  // A style button was clicked.
  TStyleSelectEvent OnStyleSelect;
  // A group header was clicked; the palette's height has changed.
  TStyleNotifyEvent OnGroupSelect;
};

// A fill pattern shown in a colour, with a button that asks for another.
class IFillStyleDisplay {
 public:
  virtual ~IFillStyleDisplay() = default;
  virtual QWidget* Widget() = 0;
  virtual int FillPattern() const = 0;
  // Stores, raises OnChange and repaints.
  virtual void SetFillPattern(int Pattern) = 0;
  virtual int LineColor() const = 0;
  // Stores and repaints only.
  virtual void SetLineColor(int Color) = 0;

  TStyleNotifyEvent OnChange;
  // The button was clicked: the owner lets the user choose a pattern.
  TStyleNotifyEvent OnLookup;
};

// What the fill-pattern chooser is run with.
struct TFillPatternRequest {
  QString INIFile;
  QString INISection = QStringLiteral("Fill Style Dialog");
  bool UseINI = true;
  QString RegKey;
  int HelpContext = 0;
  QString HelpFile;
  int LineColor = 0;
  int FillPattern = 0;
};

// The style legend: a small window, kept on top, with one row for each
// style the cells of a drawing use.
class IStyleLegend {
 public:
  virtual ~IStyleLegend() = default;
  // Creates the window when there is none (a child of AOwner, so it stays
  // usable over a modal AOwner), adds rows for the cells' styles and shows
  // it without waiting.
  virtual void StyleLegendOpen(TJebCustomCellList* CellList, QWidget* AOwner) = 0;
  // Rows for styles of the cells not shown yet; only while the window lives.
  virtual void StyleLegendRefresh(TJebCustomCellList* CellList) = 0;
  // Removes every row; styles already shown stay shown.
  virtual void StyleLegendClear() = 0;
  // Closes the window; it is freed once control returns to the event loop.
  virtual void StyleLegendClose() = 0;
  virtual void StyleLegendHide() = 0;
  // Back to the normal window state from minimised or maximised.
  virtual void StyleLegendRestore() = 0;
  // True exactly while the window lives.
  virtual bool LegendVisible() const = 0;
  // The window, while it lives.
  virtual QWidget* LegendForm() const = 0;

  virtual void SetStyleset(TJebStyleSet* Styleset) = 0;
  virtual void SetCaption(const QString& Caption) = 0;
  virtual void SetHelpContext(int Context) = 0;
  virtual void SetINIFile(const QString& File) = 0;
  virtual void SetINISection(const QString& Section) = 0;
  virtual void SetRegKey(const QString& Key) = 0;
  virtual void SetUseRegistry(bool Use) = 0;

  // The window closed itself (its Close button or its close box).
  TStyleNotifyEvent OnDialogClose;
};

class IStyleWidgetFactory {
 public:
  virtual ~IStyleWidgetFactory() = default;
  // Each widget belongs to its parent, the legend to its owner.
  virtual IStylePalette* CreatePalette(QWidget* parent) = 0;
  virtual IFillStyleDisplay* CreateFillStyleDisplay(QWidget* parent) = 0;
  virtual IStyleLegend* CreateStyleLegend(QObject* owner) = 0;
  // Runs the fill-pattern dialog; on OK true with the chosen pattern.
  virtual bool ChooseFillPattern(QWidget* owner, const TFillPatternRequest& request, int& FillPattern) = 0;
  // Makes set.Execute run the style-set dialog over `parent`, with the
  // tree's pictures (0 group, 1 style) and the symbol and line pictures.
  virtual void InstallStyleEditor(TJebStyleSet& set, QWidget* parent, const ui::ImageList* Images,
                                  const ui::ImageList* StyleImages) = 0;
  // The 12 symbols, then the 5 line styles, 24 by 24.
  virtual const ui::ImageList& StyleImages() = 0;
  // A group (0) and a style (1), 20 by 20, for menus, lists and the editor.
  virtual const ui::ImageList& StyleTreeImages() = 0;
};

// The real widgets.
IStyleWidgetFactory& StyleWidgets();

}  // namespace tallyfox

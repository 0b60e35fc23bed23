#pragma once
// The style palette: one collapsible group per style group, each a header
// button over a column of style buttons. A header click expands its group
// and collapses the others; a style button reports its style. Each style
// button shows its caption and, at its right, a swatch of the style's
// symbol and line.

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <vector>

#include "takeoff/styles/style_widgets.h"

namespace tallyfox {

class TJebAdvRadioGroup;

namespace ui {
class GlowButton;
}

class TJebStylePaletteGroup : public QWidget {
 public:
  using TIndexEvent = std::function<void(int Index, QObject* Sender)>;

  explicit TJebStylePaletteGroup(QWidget* parent = nullptr);

  void AddItem(const QString& StyleCaption, const TJebStyleInfo& StyleInfo);
  // Collapses the group with no button down, then, when one of its styles
  // has the index, puts that button and the header down and expands.
  bool CheckSetStyle(int StyleIndex);
  // Puts every style button up.
  void ClearSelection();

  QString GroupCaption() const;
  void SetGroupCaption(const QString& caption);
  int GroupIndex() const;
  void SetGroupIndex(int index);
  int NumItems() const { return static_cast<int>(fStyles.size()); }
  bool ShowStyles() const { return fShowStyles; }
  void SetShowStyles(bool show);
  // The header's height.
  int ButtonHeight() const;
  void SetButtonHeight(int height);
  void SetImageList(const ui::ImageList* images);
  void SetComponentStyle(int style);
  ui::GlowButton* Header() const { return fHeader; }
  TJebAdvRadioGroup* StyleButtons() const { return fButtons; }
  const TJebStyleInfo& Style(int item) const { return fStyles[static_cast<std::size_t>(item)]; }

  TIndexEvent OnGroupButtonClick;
  TIndexEvent OnStyleButtonClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateHeight();
  void StyleClicked(int item);
  void PaintStyleButton(ui::GlowButton& button, QPainter& painter, const QRect& rect);

  ui::GlowButton* fHeader;
  TJebAdvRadioGroup* fButtons;
  std::vector<TJebStyleInfo> fStyles;
  bool fShowStyles = false;
  int fDownItem = -1;  // the button down before a click
  int fButtonHeight = 20;
  int fComponentStyle = 0;
};

class TJebStylePalette : public QScrollArea, public IStylePalette {
 public:
  explicit TJebStylePalette(QWidget* parent = nullptr);

  // ---- TJebStylePaletteTarget
  void Clear() override;
  void AddGroup(const QString& ButtonCaption, int ButtonIndex) override;
  // Adds to the last group added, or to a group without a caption when the
  // set's first lines are styles.
  void AddStyle(const QString& StyleCaption, const TJebStyleInfo& StyleInfo) override;
  void SetPaletteWidth(int Width) override;

  // ---- IStylePalette
  QWidget* Widget() override { return this; }
  void SetSelectedStyle(int StyleIndex) override;
  int SelectedStyle() const override { return fSelectedStyle; }
  void SetButtonHeight(int Height) override;
  int ButtonHeight() const override { return fButtonHeight; }
  int ButtonWidth() const override { return fButtonWidth; }
  void SetImageList(const ui::ImageList* Images) override;
  void SetComponentStyle(int Style) override;
  bool VerticalScrollBarVisible() const override;

  const std::vector<TJebStylePaletteGroup*>& Groups() const { return fGroups; }
  // The sum of the group heights.
  int GroupsHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void GroupClicked(int GroupIndex);
  void StyleClicked(int StyleIndex, QObject* group);
  void Restack();

  QWidget* fContent;
  std::vector<TJebStylePaletteGroup*> fGroups;
  int fButtonHeight = 20;
  const ui::ImageList* fImageList = nullptr;
  int fSelectedStyle = -1;
  int fComponentStyle = 0;
  int fButtonWidth = 0;
};

}  // namespace tallyfox

#pragma once
// Button radio-group panels: a panel whose push buttons act as one radio
// group, at most one down. The panel lays its buttons out in one row, one
// column or (glow buttons) a grid of columns, and selects by ItemIndex, which
// each button's tag is compared with.

#include <QFrame>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace tallyfox {

enum TBevelCut { bvNone = 0, bvLowered = 1, bvRaised = 2, bvSpace = 3 };
enum TBorderStyle { bsNone = 0, bsSingle = 1 };

class TJebRGPanel_Base : public QFrame {
 public:
  using TNotifyEvent = std::function<void(QObject* sender)>;
  using TJebOnChangingEvent = std::function<void(int newIndex, QObject* sender)>;

  explicit TJebRGPanel_Base(QWidget* parent = nullptr);

  int ItemIndex() const { return itemIndex_; }
  // A new value raises OnChanging, puts down the button whose tag it is (and
  // up every other), updates the font colours and raises OnChange.
  virtual void SetItemIndex(int value);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  bool ChangeFontColor() const { return changeFontColor_; }
  void SetChangeFontColor(bool change) { changeFontColor_ = change; }

  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  // Distance of the buttons from the panel's edges.
  int BorderInset() const;

  virtual void ArrangeButtons() = 0;

  TNotifyEvent OnChange;
  TJebOnChangingEvent OnChanging;
  TNotifyEvent OnResize;

 protected:
  // The panel's own buttons, in child order.
  virtual std::vector<QAbstractButton*> Buttons() const = 0;
  virtual void UpdateFontColors() {}
  // Puts every button's down state back to (its tag = ItemIndex).
  void ShowItemIndex();
  // The direct child widgets, in child order.
  std::vector<QWidget*> ChildControls() const;
  // Lays the cells out in one row or column inside the border; a null cell
  // keeps its place but is not moved. The last cell takes the remainder.
  void ArrangeInLine(const std::vector<QWidget*>& cells);
  // Where ArrangeInLine puts cell i of n.
  QRect LineCell(int i, int n) const;

  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Rearrange();

  int itemIndex_ = -1;
  bool vertical_ = false;
  bool changeFontColor_ = false;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
};

// A panel of speed buttons, in one row or column; with ChangeFontColor the
// down button's caption is red and the others' black.
class TJebRGPanel : public TJebRGPanel_Base {
 public:
  using TJebRGPanel_Base::TJebRGPanel_Base;
  void ArrangeButtons() override;

 protected:
  std::vector<QAbstractButton*> Buttons() const override;
  void UpdateFontColors() override;
};

// A panel of glow buttons in one row or column, or in `Columns` columns.
class TJebAdvRGPanel : public TJebRGPanel_Base {
 public:
  using TJebRGPanel_Base::TJebRGPanel_Base;
  int Columns() const { return columns_; }
  virtual void SetColumns(int columns);
  void ArrangeButtons() override;

 protected:
  std::vector<QAbstractButton*> Buttons() const override;
  // Where ArrangeButtons puts cell i of n.
  QRect CellGeometry(int i, int n) const;

 private:
  int columns_ = 1;
};

}  // namespace tallyfox

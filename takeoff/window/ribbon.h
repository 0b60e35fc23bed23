#pragma once
// The takeoff window's ribbon: groups of controls with their caption under
// them, laid out left to right in rows of one height. A group stacks its
// controls in columns of up to three rows (as many as the row height holds);
// the page wraps the groups that do not fit its width onto further rows, so
// that every control stays on screen at every width.

#include "takeoff/window/ribbon_theme.h"

#include <QList>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;

namespace tallyfox {

// A ribbon button for an action, with a caption of its own that the
// action's changes leave as it is (none: the picture alone).
class TRibbonButton : public QToolButton {
 public:
  TRibbonButton(QAction* action, const QString& caption, QWidget* parent);

 protected:
  void actionEvent(QActionEvent* event) override;

 private:
  QString fCaption;
};

class TRibbonGroup : public QWidget {
 public:
  // `caption` is shown under the controls (none when empty) and is the
  // group's window title.
  TRibbonGroup(const char* name, const QString& caption, QWidget* parent);

  // One row: a control, or a label and its control.
  void AddRow(QWidget* first, QWidget* second = nullptr);
  // A row holding a button for the action with the caption; the button is
  // shown exactly while the action is visible.
  TRibbonButton* AddButton(const char* name, QAction* action, const QString& caption);

  QLabel* Caption() const { return fCaption; }
  // The height the page gives every group; it decides how many rows a
  // column holds.
  void SetRowHeight(int height);
  void SetColors(const TRibbonColors& colors);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Row {
    QWidget* label;
    QWidget* control;
  };
  struct Column {
    QList<const Row*> rows;
    int labelWidth = 0;
    int controlWidth = 0;
    int Width(int spacing) const { return labelWidth + (labelWidth > 0 ? spacing : 0) + controlWidth; }
  };
  QList<Column> Columns() const;
  int RowsPerColumn() const;
  int ControlHeight() const;
  int CaptionHeight() const;
  void Arrange();
  void Watch(QWidget* widget);

  QList<Row> fRows;
  QLabel* fCaption;
  int fRowHeight = 0;
  TRibbonColors fColors;
};

class TRibbonPage : public QWidget {
 public:
  explicit TRibbonPage(QWidget* parent);

  void AddGroup(TRibbonGroup* group);
  const QList<TRibbonGroup*>& Groups() const { return fGroups; }
  // The height of one row of groups; the page is as many rows high as its
  // width needs.
  void SetRowHeight(int height);
  int RowHeight() const { return fRowHeight; }
  int Rows() const { return fRows; }
  void SetColors(const TRibbonColors& colors);
  // Told the page's new height whenever the number of rows changes.
  std::function<void(int height)> OnHeightChange;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange();

  QList<TRibbonGroup*> fGroups;
  int fRowHeight = 0;
  int fRows = 1;
  TRibbonColors fColors;
};

}  // namespace tallyfox

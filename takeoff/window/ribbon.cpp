/*
 * Lays out the ribbon's controls. A group puts its rows (a control, or a label beside its control)
 * into columns whose row count follows the height the page sets, and paints its body, frame and
 * caption band. The page places its shown groups left to right at their size hints, wraps a group
 * onto a new row when it would pass the page's width, fixes its own height to the rows used and
 * reports a change through OnHeightChange. Show, hide and layout-request events from controls and
 * groups run Arrange again, so the layout follows changes of text and visibility. Colours and the
 * row height pass from the page to every group.
 */
#include "takeoff/window/ribbon.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace tallyfox {
namespace {

constexpr int kMargin = 3;
constexpr int kSpacing = 3;
constexpr int kGroupGap = 2;
// A column never holds more rows than this, even when the row height has room for more; it is also
// the row count used before a row height is set.
constexpr int kMostRowsPerColumn = 3;

// Null counts as not shown; isHidden, unlike isVisible, ignores whether the parent is shown, so
// rows count before the window appears.
bool Shown(const QWidget* widget) { return widget && !widget->isHidden(); }

// The width a control asks for within its own limits.
int WidthOf(const QWidget& widget) {
  // A button hinting 90 pixels with a minimum width of 100 gets 100.
  return std::clamp(widget.sizeHint().width(), widget.minimumWidth(), widget.maximumWidth());
}

int HeightOf(const QWidget& widget) {
  return std::clamp(widget.sizeHint().height(), widget.minimumHeight(), widget.maximumHeight());
}

}  // namespace

// ---- TRibbonButton

TRibbonButton::TRibbonButton(QAction* action, const QString& caption, QWidget* parent)
    : QToolButton(parent), fCaption(caption) {
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIconSize(QSize(16, 16));
  setDefaultAction(action);
}

void TRibbonButton::actionEvent(QActionEvent* event) {
  // The base handling runs first, so the caption check below sees the text it left.
  QToolButton::actionEvent(event);
  // A new default action replaces the old one: a second action would give
  // the button a menu of both.
  if (event->type() == QEvent::ActionAdded) {
    // actions() returns a list by value, so removing actions does not disturb the loop.
    for (QAction* other : actions())
      if (other != event->action()) removeAction(other);
  }
  // The default action gives its text with every change, and its caption
  // is the menus' one.
  if (text() != fCaption) setText(fCaption);
}

// ---- TRibbonGroup

TRibbonGroup::TRibbonGroup(const char* name, const QString& caption, QWidget* parent)
    : QWidget(parent), fCaption(new QLabel(caption, this)), fColors(RibbonColors(TRibbonStyle::Office2003Blue)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  fCaption->setObjectName(objectName() + QStringLiteral("Caption"));
  fCaption->setAlignment(Qt::AlignCenter);
  // An empty caption hides the label, and CaptionHeight then gives 0, so the controls take the
  // whole height.
  fCaption->setVisible(!caption.isEmpty());
  // These colours hold until the page's AddGroup gives the group the page's own.
  SetColors(fColors);
}

void TRibbonGroup::AddRow(QWidget* first, QWidget* second) {
  // AddRow(button) gives {nullptr, button}; AddRow(label, edit) gives {label, edit}.
  const Row row = second ? Row{first, second} : Row{nullptr, first};
  for (QWidget* widget : {row.label, row.control}) {
    if (!widget) continue;
    // The group becomes the parent that places the widgets, and its filter sees each one shown or
    // hidden.
    widget->setParent(this);
    Watch(widget);
  }
  fRows.push_back(row);
  // updateGeometry tells the page that the hint changed; Arrange places the rows at once.
  updateGeometry();
  Arrange();
}

TRibbonButton* TRibbonGroup::AddButton(const char* name, QAction* action, const QString& caption) {
  auto* button = new TRibbonButton(action, caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  // The button follows the action's visibility now and on every change, and the connection ends
  // with the button; hiding the button reaches eventFilter and rearranges the group.
  const auto follow = [button, action] { button->setVisible(action->isVisible()); };
  follow();
  connect(action, &QAction::changed, button, follow);
  AddRow(button);
  return button;
}

void TRibbonGroup::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool TRibbonGroup::eventFilter(QObject* watched, QEvent* event) {
  // A watched child shown or hidden changes the group's hint, so the page is told and the rows are
  // placed again.
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
    updateGeometry();
    Arrange();
  }
  // The event is passed on, so the child handles it as usual.
  return QWidget::eventFilter(watched, event);
}

bool TRibbonGroup::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // A control's size hint changed (a longer text): the group and the
    // page are laid out again.
    updateGeometry();
    Arrange();
  }
  return QWidget::event(event);
}

void TRibbonGroup::SetRowHeight(int height) {
  // An unchanged height returns early, so the page's SetRowHeight costs no layout for groups that
  // already have it.
  if (height == fRowHeight) return;
  fRowHeight = height;
  updateGeometry();
  Arrange();
}

void TRibbonGroup::SetColors(const TRibbonColors& colors) {
  fColors = colors;
  // The controls on the light body: light buttons and boxes with dark texts,
  // whatever the theme's own colours; the theme keeps its highlight.
  const QPalette theme = QApplication::palette();
  // Both colours of this constructor are the body colour, so buttons and the group's background
  // match.
  QPalette body(colors.groupBody, colors.groupBody);
  // Only the Active and Inactive groups get the dark text; Disabled keeps what the palette
  // constructor derived.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    body.setColor(QPalette::Active, role, colors.groupText);
    body.setColor(QPalette::Inactive, role, colors.groupText);
  }
  body.setColor(QPalette::Base, Qt::white);
  body.setColor(QPalette::Highlight, theme.color(QPalette::Highlight));
  body.setColor(QPalette::HighlightedText, theme.color(QPalette::HighlightedText));
  setPalette(body);
  // The caption label copies the body palette and differs only in its text colour.
  QPalette caption = body;
  caption.setColor(QPalette::WindowText, colors.captionText);
  fCaption->setPalette(caption);
  update();
}

// A caption hint of 15 gives 17.
int TRibbonGroup::CaptionHeight() const { return fCaption->isHidden() ? 0 : fCaption->sizeHint().height() + 2; }

// Every row of the group has this one height: the tallest shown control or label, and never less
// than a line of the group's font. Hidden rows are skipped, so hiding the tallest control shrinks
// every row.
int TRibbonGroup::ControlHeight() const {
  int height = fontMetrics().height();
  for (const Row& row : fRows) {
    if (!Shown(row.control)) continue;
    height = std::max(height, HeightOf(*row.control));
    if (row.label) height = std::max(height, HeightOf(*row.label));
  }
  return height;
}

int TRibbonGroup::RowsPerColumn() const {
  if (fRowHeight <= 0) return kMostRowsPerColumn;
  // The last row needs no spacing after it, hence the added kSpacing. Row height 102, caption 17,
  // control 22: room 102 - 17 - 6 + 3 = 82, and 82 / 25 = 3 rows; with a control of 30, 82 / 33 =
  // 2. The clamp gives at least 1 row for any small height.
  const int room = fRowHeight - CaptionHeight() - 2 * kMargin + kSpacing;
  return std::clamp(room / (ControlHeight() + kSpacing), 1, kMostRowsPerColumn);
}

// Fills columns in row order, starting a new column when the current one holds RowsPerColumn rows.
QList<TRibbonGroup::Column> TRibbonGroup::Columns() const {
  const int perColumn = RowsPerColumn();
  QList<Column> columns;
  int pairedControlWidth = 0;
  int soloWidth = 0;
  // A labelled control takes the width beside the labels; a row without a
  // label spans the column.
  const auto finish = [&] {
    Column& column = columns.back();
    const int besideLabels = column.labelWidth > 0 ? column.labelWidth + kSpacing : 0;
    // Labels 40 wide, paired controls 60 and a solo button 120: besideLabels is 43, controlWidth
    // max(60, 77) = 77, and the column is 40 + 3 + 77 = 120, just the solo row's width.
    column.controlWidth = std::max(pairedControlWidth, soloWidth - besideLabels);
    pairedControlWidth = soloWidth = 0;
  };
  for (const Row& row : fRows) {
    if (!Shown(row.control)) continue;
    if (columns.isEmpty() || columns.back().rows.size() == perColumn) {
      // finish works on columns.back(), so the full column is finished before the next is pushed.
      if (!columns.isEmpty()) finish();
      columns.push_back({});
    }
    Column& column = columns.back();
    // Points into fRows; sizeHint and Arrange call Columns anew each time, so no pointer is kept
    // across a change of fRows.
    column.rows.push_back(&row);
    if (row.label) {
      column.labelWidth = std::max(column.labelWidth, WidthOf(*row.label));
      pairedControlWidth = std::max(pairedControlWidth, WidthOf(*row.control));
    } else {
      soloWidth = std::max(soloWidth, WidthOf(*row.control));
    }
  }
  // A group with no shown rows has no columns, and its width is the caption's, or 0, plus margins.
  if (!columns.isEmpty()) finish();
  return columns;
}

QSize TRibbonGroup::sizeHint() const {
  int width = 0;
  // Column widths 120 and 80 give 203, and 209 with the two margins.
  for (const Column& column : Columns()) width += (width > 0 ? kSpacing : 0) + column.Width(kSpacing);
  width = std::max(width, fCaption->isHidden() ? 0 : fCaption->sizeHint().width());
  // Without a row height set, the hint fits three rows of controls, margins and the caption.
  const int height = fRowHeight > 0 ? fRowHeight
                                    : 2 * kMargin + kMostRowsPerColumn * (ControlHeight() + kSpacing) + CaptionHeight();
  return {width + 2 * kMargin, height};
}

void TRibbonGroup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

// Rows step down by one row height plus spacing, and columns step right by their width plus
// spacing.
void TRibbonGroup::Arrange() {
  const int rowHeight = ControlHeight();
  int x = kMargin;
  for (const Column& column : Columns()) {
    const int width = column.Width(kSpacing);
    int y = kMargin;
    for (const Row* row : column.rows) {
      if (row->label) {
        // The label gets the column's label width; the control takes the rest of the column up to
        // its right edge.
        row->label->setGeometry(x, y, column.labelWidth, rowHeight);
        const int controlX = x + column.labelWidth + kSpacing;
        row->control->setGeometry(controlX, y, x + width - controlX, rowHeight);
      } else if (qobject_cast<QToolButton*>(row->control)) {
        // A button is as wide as its picture and caption.
        row->control->setGeometry(x, y, std::min(width, WidthOf(*row->control)), rowHeight);
      } else {
        // Any other row without a label stretches across the whole column.
        row->control->setGeometry(x, y, width, rowHeight);
      }
      y += rowHeight + kSpacing;
    }
    x += width + kSpacing;
  }
  const int captionHeight = CaptionHeight();
  // The caption spans the group's full width at its bottom, outside the margins, and has no height
  // when hidden.
  fCaption->setGeometry(0, height() - captionHeight, width(), captionHeight);
}

void TRibbonGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // One pixel smaller each way so that drawRect's frame stays inside the widget.
  const QRect body = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(body, fColors.groupBody);
  const int captionHeight = CaptionHeight();
  // The band lies exactly where Arrange puts the caption label.
  if (captionHeight > 0) painter.fillRect(QRect(0, height() - captionHeight, width(), captionHeight), fColors.captionBand);
  painter.setPen(fColors.groupFrame);
  painter.drawRect(body);
}

// ---- TRibbonPage

TRibbonPage::TRibbonPage(QWidget* parent) : QWidget(parent), fColors(RibbonColors(TRibbonStyle::Office2003Blue)) {}

// The group takes the page's row height and colours, so groups added after SetRowHeight or
// SetColors still match; the filter lets showing or hiding a group rewrap the page.
void TRibbonPage::AddGroup(TRibbonGroup* group) {
  group->setParent(this);
  group->installEventFilter(this);
  group->SetRowHeight(fRowHeight);
  group->SetColors(fColors);
  fGroups.push_back(group);
  Arrange();
}

void TRibbonPage::SetRowHeight(int height) {
  fRowHeight = height;
  // The groups get the new height before Arrange, since their widths depend on how many rows a
  // column holds.
  for (TRibbonGroup* group : fGroups) group->SetRowHeight(height);
  Arrange();
}

void TRibbonPage::SetColors(const TRibbonColors& colors) {
  fColors = colors;
  for (TRibbonGroup* group : fGroups) group->SetColors(colors);
  update();
}

bool TRibbonPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Arrange();
  return QWidget::eventFilter(watched, event);
}

bool TRibbonPage::event(QEvent* event) {
  // A group's updateGeometry reaches the page as this event, so a group that grows or shrinks
  // rewraps the page.
  if (event->type() == QEvent::LayoutRequest) Arrange();
  return QWidget::event(event);
}

void TRibbonPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void TRibbonPage::Arrange() {
  // Until the page is laid out it takes the window's width, so that the
  // window never grows for rows a narrow first width would ask for.
  const int available = isVisible() ? width() : window()->width();
  int x = 0;
  int row = 0;
  for (TRibbonGroup* group : fGroups) {
    if (group->isHidden()) continue;
    const int width = group->sizeHint().width();
    // A group starts a new row when it would pass the right edge, unless it is first in its row,
    // so a group wider than the page sits alone at full width. With 500 available, groups of 300
    // and 250: the second would end at 552, so it starts row 1 at x 0.
    if (x > 0 && x + width > available) {
      ++row;
      x = 0;
    }
    group->setGeometry(x, row * fRowHeight, width, fRowHeight);
    x += width + kGroupGap;
  }
  // At least one row, even with no shown groups.
  const int rows = row + 1;
  // Returns early when neither the row count nor the height changed, so OnHeightChange is not
  // called again and the Arrange that setFixedHeight's resize runs ends here.
  if (rows == fRows && height() == rows * fRowHeight) return;
  fRows = rows;
  setFixedHeight(rows * fRowHeight);
  if (OnHeightChange) OnHeightChange(height());
}

void TRibbonPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The gradient spans one row height and repeats, so each row of groups gets the same shading;
  // std::max keeps a zero row height from giving a gradient of no length.
  QLinearGradient gradient(0, 0, 0, std::max(1, fRowHeight));
  gradient.setColorAt(0, fColors.pageTop);
  gradient.setColorAt(1, fColors.pageBottom);
  gradient.setSpread(QGradient::RepeatSpread);
  painter.fillRect(rect(), gradient);
}

}  // namespace tallyfox

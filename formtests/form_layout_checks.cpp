/*
 * Checks an open top-level form for what a person would see wrong and returns readable fault
 * strings. LayoutFaults walks every child widget once, skipping windows, widgets hidden from the
 * form and the inner parts of Qt's compound widgets. For each one it tests where the widget lies
 * against the screen and its parent, its height and width against what its content needs, and
 * whether a later sibling covers it. ContrastFaults walks the same children over a grabbed picture
 * of the form, takes the colour behind each text to be the most common pixel in its rectangle, and
 * compares it with the palette's text colour; it then grabs each menu and tests it the same way.
 * The helpers share no state, and Name and TextOf only shape the messages.
 */
#include "formtests/form_layout_checks.h"

#include "foundation/controls/elided_label.h"
#include "foundation/controls/jeb_negative_edit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tallyfox::testing {
namespace {

// The least ratio a text or indicator must reach, on the 1 to 21 scale of ContrastRatio.
constexpr double kLeastContrast = 4.5;

// Drops each ampersand not followed by another, so "&Open" gives "Open", and "Save && Exit" gives
// "Save & Exit", because only the second ampersand of the pair matches.
QString Plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// The text the widget shows (a picture-only button shows none).
QString TextOf(const QWidget& w) {
  // A tool button showing only its icon counts as textless, so it is named by its class and
  // skipped by the text contrast check.
  if (const auto* tool = qobject_cast<const QToolButton*>(&w)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return {};
  }
  // Label text is returned as written; only button texts and menu bar items go through Plain.
  if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) return Plain(button->text());
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->currentText();
  // A menu bar's text is its actions' captions joined by spaces, so it takes part in naming and in
  // the contrast check.
  if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) {
    QStringList items;
    for (const QAction* action : bar->actions()) items << Plain(action->text());
    return items.join(u' ');
  }
  return {};
}

// By its object name, else by its class and text.
QString Name(const QWidget& w) {
  // The object name wins; otherwise the message reads, for example, an unnamed QPushButton "OK",
  // or an unnamed QFrame when the widget shows no text.
  if (!w.objectName().isEmpty()) return w.objectName();
  const QString text = TextOf(w);
  const QString kind = QStringLiteral("an unnamed ") + QString::fromLatin1(w.metaObject()->className());
  return text.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, text);
}

// A part of one of Qt's compound widgets (a spin box's edit, a tab bar's
// arrows, a scroll bar), which the compound widget places itself.
bool IsInnerPart(const QWidget& w, const QWidget& form) {
  // Names beginning with qt_ are taken as inner parts outright.
  if (w.objectName().startsWith(u"qt_")) return true;
  // Walks up to, but not including, the form; anything inside a spin box, combo box, tab bar or
  // scroll bar is placed by that widget.
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &form; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p))
      return true;
  }
  // A scroll bar itself is also an inner part, wherever it sits.
  return qobject_cast<const QScrollBar*>(&w) != nullptr;
}

// A control a user reads or clicks.
bool IsControl(const QWidget& w) {
  // An empty label is not a control, so only labels with text get the height, width and covering
  // checks.
  if (const auto* label = qobject_cast<const QLabel*>(&w)) return !label->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(&w) != nullptr || qobject_cast<const QLineEdit*>(&w) != nullptr ||
         qobject_cast<const QComboBox*>(&w) != nullptr || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr;
}

// Inside a scrolled view or a menu, where lying beyond the parent is how the widget is reached.
bool IsScrolled(const QWidget& w, const QWidget& form) {
  // Any ancestor below the form that is a menu, or that is the viewport of a scroll area, exempts
  // the widget from having to lie inside its parent.
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &form; p = p->parentWidget()) {
    if (qobject_cast<const QMenu*>(p) != nullptr) return true;
    // The viewport test looks at the ancestor's own parent, because a scroll area's content sits
    // in its viewport rather than directly in the area.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    if (area != nullptr && area->viewport() == p) return true;
  }
  return false;
}

// A widget whose height depends on its width, such as a word-wrapped label, is measured at its
// current width; any other widget is measured by its size hint.
int NeededHeight(const QWidget& w) {
  if (w.hasHeightForWidth()) return w.heightForWidth(w.width());
  return w.sizeHint().height();
}

// Multi-line text is as wide as its widest line, so "ab\nabcd" measures as "abcd".
int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The room a read-only box gives its text.
int TextRoom(const QLineEdit& edit) {
  // Builds a frame style option from the edit, with its frame width, so the style can report the
  // contents rectangle.
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins margins = edit.textMargins();
  // The contents width less the edit's text margins and 4 more pixels; a text whose advance
  // exceeds this does not fit.
  return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() - margins.left() -
         margins.right() - 4;
}

// How wide the control must be to show what it holds, and what that is; 0 when nothing is asked.
std::pair<int, QString> NeededWidth(const QWidget& w) {
  // Eliding and word-wrapping labels may be narrower than their text, so nothing is asked of them.
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    if (dynamic_cast<const TElidedLabel*>(label) != nullptr || label->wordWrap()) return {0, {}};
    const QMargins m = label->contentsMargins();
    // The space around a label's text: both contents margins, the margin on each side, and a
    // non-negative indent once; for example, margins 2 and 2, margin 1 and indent -1 give 6.
    const int frame = m.left() + m.right() + 2 * label->margin() + std::max(label->indent(), 0);
    // Rich text is measured by the minimum size hint, not by the width of its raw markup.
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
      return {label->minimumSizeHint().width(), QStringLiteral("its size hint")};
    }
    // Ampersands are left out of the measure only for a label with a buddy; any other label is
    // measured on its text as written.
    return {WidestLine(label->fontMetrics(), label->buddy() ? Plain(label->text()) : label->text()) + frame,
            QStringLiteral("its text")};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
    // For example, a 40-pixel text, a 16-pixel icon and a frame width of 2 give 40 + 20 + 4 = 64.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The text and picture inside the button's frame.
    return {button->fontMetrics().horizontalAdvance(Plain(button->text())) + icon +
                2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button),
            QStringLiteral("its text")};
  }
  if (const auto* button = qobject_cast<const QToolButton*>(&w)) {
    const int text = button->fontMetrics().horizontalAdvance(Plain(button->text()));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
    // The width asked depends on the layout: the icon alone, the text alone, the wider of the two
    // when stacked, or else both side by side with 4 pixels between them when both exist.
    switch (button->toolButtonStyle()) {
      case Qt::ToolButtonIconOnly: return {icon, QStringLiteral("its picture")};
      case Qt::ToolButtonTextOnly: return {text, QStringLiteral("its text")};
      case Qt::ToolButtonTextUnderIcon: return {std::max(icon, text), QStringLiteral("its picture and text")};
      default: return {icon + (icon > 0 && text > 0 ? 4 : 0) + text, QStringLiteral("its picture and text")};
    }
  }
  // Other buttons, check boxes and radio buttons among them, must reach their full size hint.
  if (qobject_cast<const QAbstractButton*>(&w) != nullptr) {
    return {w.sizeHint().width(), QStringLiteral("its size hint")};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    // A read-only box whose text overflows its text room and whose tool tip does not repeat that
    // text is asked for one pixel more than it has, so the width check always reports it.
    if (edit->isReadOnly() && !edit->text().isEmpty() && edit->toolTip() != edit->text() &&
        edit->fontMetrics().horizontalAdvance(edit->text()) > TextRoom(*edit)) {
      return {w.width() + 1, QStringLiteral("its text \"%1\", with no tool tip of it").arg(edit->text())};
    }
    // Editable boxes need only their minimum size hint, as do combo boxes and spin boxes below.
    return {w.minimumSizeHint().width(), QStringLiteral("its size hint")};
  }
  if (qobject_cast<const QComboBox*>(&w) != nullptr || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr) {
    return {w.minimumSizeHint().width(), QStringLiteral("its size hint")};
  }
  // Anything else asks for 0, which no width fails.
  return {0, {}};
}

void TabFaults(const QTabBar& bar, QStringList& faults) {
  for (int i = 0; i < bar.count(); ++i) {
    // A visible tab whose rectangle is not wholly inside the bar is reported under the bar's
    // parent's name.
    if (bar.isTabVisible(i) && !bar.rect().contains(bar.tabRect(i))) {
      faults << QStringLiteral("%1: tab \"%2\" is out of view").arg(Name(*bar.parentWidget()), bar.tabText(i));
    }
  }
}

void CoveredFaults(const QWidget& w, QStringList& faults) {
  // The widget must have a parent widget; LayoutFaults calls this only for children of the form.
  const QObjectList& siblings = w.parentWidget()->children();
  bool above = false;
  // Only siblings after the widget in the parent's child list are tested, because later children
  // draw above earlier ones unless raised; windows and hidden siblings are skipped.
  for (const QObject* object : siblings) {
    if (object == &w) {
      above = true;
      continue;
    }
    const auto* sibling = qobject_cast<const QWidget*>(object);
    if (!above || sibling == nullptr || sibling->isWindow() || sibling->isHidden()) continue;
    if (sibling->geometry().intersects(w.geometry())) {
      faults << QStringLiteral("%1 lies under %2").arg(Name(w), Name(*sibling));
    }
  }
}

// Hidden on its own account, not only because its page of a stack is not the current one.
bool HiddenOnItsPage(const QWidget& w, const QWidget& form) {
  // Walks from the widget up to the form.
  for (const QWidget* p = &w; p != nullptr && p != &form; p = p->parentWidget()) {
    const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
    // Meeting a page that is not its stack's current one, before any hidden widget, means the
    // stack did the hiding, so the answer is false.
    if (stack != nullptr && stack->currentWidget() != p) return false;
    if (p->isHidden()) return true;
  }
  return false;
}

// Each channel in 0..1 is linearised, then the channels are weighted 0.2126, 0.7152 and 0.0722;
// white gives 1 and black 0.
double Luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour most of the rectangle of the picture has, inside a frame or a
// focus ring of up to 3 pixels.
QColor Behind(const QImage& picture, const QRect& rect) {
  QHash<QRgb, int> counts;
  // The inset is at most 3 and leaves at least one pixel each way; a 4-pixel-high rectangle gets
  // an inset of 1, which leaves 2 rows.
  const int frame = std::min({3, (rect.width() - 1) / 2, (rect.height() - 1) / 2});
  // Clipped to the picture, so a rectangle lying partly off it reads no pixels outside it.
  const QRect inside = rect.adjusted(frame, frame, -frame, -frame).intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    // Alpha is forced to opaque, so one colour at different alphas is counted as one.
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y) | 0xFF000000u];
  }
  // An empty rectangle leaves the counts empty, and the result is then opaque black; among equal
  // counts, whichever colour the hash iterates first wins.
  QRgb most = 0;
  int mostCount = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > mostCount) {
      most = it.key();
      mostCount = it.value();
    }
  }
  return QColor::fromRgb(most);
}

// One decimal place, so 3.2174 becomes "3.2".
QString Ratio(double ratio) { return QString::number(ratio, 'f', 1); }

// A check box's or radio button's indicator must show: at least as many of
// its pixels as it is wide must stand at the least contrast against the
// colour behind the control (an unchecked one shows only its outline).
void IndicatorFaults(const QAbstractButton& button, const QWidget& form, const QImage& picture,
                     QStringList& faults) {
  const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
  // Only check boxes and radio buttons have an indicator to test.
  if (!radio && qobject_cast<const QCheckBox*>(&button) == nullptr) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  // The style gives the indicator's rectangle in the button's own coordinates.
  const QRect indicator = button.style()->subElementRect(
      radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
  // One scrolled out of view shows when scrolled to.
  if ((button.visibleRegion() & indicator) != QRegion(indicator)) return;
  // The picture may hold more than one pixel per form unit; at a ratio of 2, a 13-unit indicator
  // at x 10 covers pixels 20 to 45.
  const double ratio = picture.devicePixelRatio();
  const auto pixels = [&](const QRect& r) {
    const QRect where(button.mapTo(&form, r.topLeft()), r.size());
    return QRect(QPoint(std::lround(where.left() * ratio), std::lround(where.top() * ratio)),
                 QSize(std::lround(where.width() * ratio), std::lround(where.height() * ratio)))
        .intersected(picture.rect());
  };
  // The background is the most common colour of the whole button, not only of the area around the
  // indicator.
  const QColor back = Behind(picture, pixels(button.rect()));
  const QRect box = pixels(indicator);
  // Counts the indicator pixels that reach the least contrast; best starts at 1, the ratio of two
  // equal colours.
  int standing = 0;
  double best = 1;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const double contrast = ContrastRatio(QColor::fromRgb(picture.pixel(x, y)), back);
      best = std::max(best, contrast);
      standing += contrast >= kLeastContrast;
    }
  }
  // The pass mark is as many pixels as the box is wide, for example 13 for a 13-pixel box.
  if (standing < box.width()) {
    faults << QStringLiteral("%1: its indicator stands at %2 : 1 against %3 at the most")
                  .arg(Name(button), Ratio(best), back.name());
  }
}

void MenuContrastFaults(const QMenu& menu, QStringList& faults) {
  // grab needs a non-const widget; only the menu's polish and size are changed.
  QMenu& shown = const_cast<QMenu&>(menu);
  shown.ensurePolished();
  shown.resize(shown.sizeHint());
  // A menu does not appear in the form's picture, so each one is sized to its hint and grabbed on
  // its own.
  const QImage picture = shown.grab().toImage();
  const QColor text = menu.palette().color(QPalette::Active, QPalette::Text);
  const QColor back = Behind(picture, QRect(QPoint(0, 0), picture.size()));
  // The palette's Text colour is tested against the menu picture's most common colour, and an
  // empty menu is never reported.
  if (const double ratio = ContrastRatio(text, back); ratio < kLeastContrast && !menu.actions().isEmpty()) {
    faults << QStringLiteral("menu %1: its texts stand at %2 : 1 against it").arg(menu.objectName(), Ratio(ratio));
  }
}

}  // namespace

// Symmetric in a and b; black against white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours
// give 1.
double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList LayoutFaults(const QWidget& form, const QRect& screen, const QStringList& mustShow) {
  QStringList faults;
  // The frame geometry includes the window frame, so the frame must fit on the screen as well.
  if (!screen.contains(form.frameGeometry())) {
    const QRect f = form.frameGeometry();
    faults << QStringLiteral("the form (%1,%2 %3x%4) is not wholly on the %5x%6 screen")
                  .arg(f.x())
                  .arg(f.y())
                  .arg(f.width())
                  .arg(f.height())
                  .arg(screen.width())
                  .arg(screen.height());
  }
  for (const QString& name : mustShow) {
    // findChild searches the whole tree below the form, not only direct children.
    const auto* w = form.findChild<QWidget*>(name);
    if (w == nullptr) {
      faults << QStringLiteral("%1 is missing").arg(name);
    } else if (HiddenOnItsPage(*w, form)) {
      faults << QStringLiteral("%1 is hidden").arg(name);
    }
  }
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    // isVisibleTo ignores whether the form itself is shown, and counts a widget with a hidden
    // ancestor as not visible.
    if (w->isWindow() || !w->isVisibleTo(&form) || IsInnerPart(*w, form)) continue;
    // Tab bars are tested before the scroll exemption, so a tab bar inside a scrolled view still
    // has its tabs tested.
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) TabFaults(*tabs, faults);
    if (IsScrolled(*w, form)) continue;
    const QWidget& parent = *w->parentWidget();
    // The geometry is in parent coordinates, so the parent's own rectangle is the bound.
    if (!parent.rect().contains(w->geometry())) {
      const QRect g = w->geometry();
      faults << QStringLiteral("%1 (%2,%3 %4x%5) lies outside %6 (%7x%8)")
                    .arg(Name(*w))
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(&parent == &form ? QStringLiteral("the form") : Name(parent))
                    .arg(parent.width())
                    .arg(parent.height());
    }
    // Widgets that are not controls are tested only for lying inside their parent.
    if (!IsControl(*w)) continue;
    if (const int needed = NeededHeight(*w); w->height() < needed) {
      faults << QStringLiteral("%1 is %2 high of the %3 it needs").arg(Name(*w)).arg(w->height()).arg(needed);
    }
    // A needed width of 0 never fails.
    if (const auto [needed, what] = NeededWidth(*w); w->width() < needed) {
      faults << QStringLiteral("%1 is %2 wide of the %3 %4 needs").arg(Name(*w)).arg(w->width()).arg(needed).arg(what);
    }
    CoveredFaults(*w, faults);
  }
  return faults;
}

QStringList ContrastFaults(const QWidget& form, const QImage& picture) {
  QStringList faults;
  const double ratio = picture.devicePixelRatio();
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    // Disabled widgets are not held to the contrast.
    if (w->isWindow() || !w->isVisibleTo(&form) || !w->isEnabled() || IsInnerPart(*w, form)) continue;
    // The indicator test runs before the text filter, so a check box with no text still has its
    // indicator tested.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) IndicatorFaults(*button, form, picture, faults);
    // The read-outs paint their own colours on purpose.
    if (dynamic_cast<const TJebNegLabel*>(w) != nullptr || TextOf(*w).isEmpty()) continue;
    // Widget rectangles are mapped into form coordinates and scaled by the picture's ratio, so the
    // picture must show the form from its top-left corner.
    const QRect where(w->mapTo(&form, QPoint(0, 0)), w->size());
    const QRect pixels(QPoint(std::lround(where.left() * ratio), std::lround(where.top() * ratio)),
                       QSize(std::lround(where.width() * ratio), std::lround(where.height() * ratio)));
    // A menu bar writes its items in the button text colour.
    const QColor text = w->palette().color(QPalette::Active, qobject_cast<const QMenuBar*>(w) != nullptr
                                                                 ? QPalette::ButtonText
                                                                 : w->foregroundRole());
    const QColor back = Behind(picture, pixels);
    if (const double contrast = ContrastRatio(text, back); contrast < kLeastContrast) {
      faults << QStringLiteral("%1: its text (%2) stands at %3 : 1 against %4")
                    .arg(Name(*w), text.name(), Ratio(contrast), back.name());
    }
  }
  // findChildren finds every menu below the form, including menus that are not open.
  for (const QMenu* menu : form.findChildren<QMenu*>()) MenuContrastFaults(*menu, faults);
  return faults;
}

}  // namespace tallyfox::testing


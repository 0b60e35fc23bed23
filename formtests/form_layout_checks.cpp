#include "formtests/form_layout_checks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

namespace tallyfox::testing {
namespace {

QString Name(const QWidget& w) { return w.objectName(); }

bool IsNamed(const QWidget& w) { return !w.objectName().isEmpty() && !w.objectName().startsWith(u"qt_"); }

// A control a user reads or clicks, whose height its size hint gives.
bool IsControl(const QWidget& w) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) return !label->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(&w) != nullptr || qobject_cast<const QLineEdit*>(&w) != nullptr ||
         qobject_cast<const QComboBox*>(&w) != nullptr || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr;
}

// Inside a scrolled view or a menu, where lying beyond the parent is how the widget is reached.
bool IsScrolled(const QWidget& w, const QWidget& form) {
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &form; p = p->parentWidget()) {
    if (qobject_cast<const QMenu*>(p) != nullptr) return true;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    if (area != nullptr && area->viewport() == p) return true;
  }
  return false;
}

int NeededHeight(const QWidget& w) {
  if (w.hasHeightForWidth()) return w.heightForWidth(w.width());
  return w.sizeHint().height();
}

// An action by its object name, its text, or the name of the widget it holds.
QString ActionName(const QAction& action) {
  if (!action.objectName().isEmpty()) return action.objectName();
  if (!action.text().isEmpty()) return QStringLiteral("\"%1\"").arg(action.text());
  const auto* holder = qobject_cast<const QWidgetAction*>(&action);
  if (holder != nullptr && holder->defaultWidget() != nullptr) return Name(*holder->defaultWidget());
  return QStringLiteral("an unnamed action");
}

void ToolbarFaults(const QToolBar& bar, const QWidget& form, QStringList& faults) {
  for (QAction* action : bar.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    const QWidget* button = bar.widgetForAction(action);
    if (button == nullptr || !button->isVisibleTo(&form)) {
      faults << QStringLiteral("%1: %2 is hidden").arg(Name(bar), ActionName(*action));
    }
  }
}

void TabFaults(const QTabBar& bar, QStringList& faults) {
  for (int i = 0; i < bar.count(); ++i) {
    if (bar.isTabVisible(i) && !bar.rect().contains(bar.tabRect(i))) {
      faults << QStringLiteral("%1: tab \"%2\" is out of view").arg(Name(*bar.parentWidget()), bar.tabText(i));
    }
  }
}

void CoveredFaults(const QWidget& w, QStringList& faults) {
  const QObjectList& siblings = w.parentWidget()->children();
  bool above = false;
  for (const QObject* object : siblings) {
    if (object == &w) {
      above = true;
      continue;
    }
    const auto* sibling = qobject_cast<const QWidget*>(object);
    if (!above || sibling == nullptr || sibling->isWindow() || !sibling->isVisible() || !IsNamed(*sibling)) continue;
    if (sibling->geometry().intersects(w.geometry())) {
      faults << QStringLiteral("%1 lies under %2").arg(Name(w), Name(*sibling));
    }
  }
}

}  // namespace

QStringList LayoutFaults(const QWidget& form, const QRect& screen) {
  QStringList faults;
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
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(&form)) continue;
    if (const auto* bar = qobject_cast<const QToolBar*>(w)) ToolbarFaults(*bar, form, faults);
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) TabFaults(*tabs, faults);
    if (!IsNamed(*w) || IsScrolled(*w, form)) continue;
    const QWidget& parent = *w->parentWidget();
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
    if (!IsControl(*w)) continue;
    if (const int needed = NeededHeight(*w); w->height() < needed) {
      faults << QStringLiteral("%1 is %2 high of the %3 it needs").arg(Name(*w)).arg(w->height()).arg(needed);
    }
    CoveredFaults(*w, faults);
  }
  return faults;
}

}  // namespace tallyfox::testing

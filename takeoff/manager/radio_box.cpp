/*
 * Builds one radio button per item inside a button group whose ids equal the item indexes, so
 * ItemIndex is the checked id, or -1 when none is checked.
 */
#include "takeoff/manager/radio_box.h"

#include "platform/ui/exception_boundary.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace tallyfox {

TRadioBox::TRadioBox(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), fButtons(new QButtonGroup(this)) {
  setObjectName(name);
  auto* layout = new QHBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    fButtons->addButton(button, i);
    layout->addWidget(button);
  }
  // idToggled also fires for the button turned off; only the one turned on runs OnChange, once per
  // change.
  connect(fButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked && OnChange) ui::Guarded([this] { OnChange(); });
  });
}

int TRadioBox::ItemIndex() const { return fButtons->checkedId(); }

void TRadioBox::SetItemIndex(int index) {
  if (QAbstractButton* button = fButtons->button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = fButtons->checkedButton()) {
    // An exclusive group will not let its checked button go off, so exclusivity is lifted for that
    // step.
    fButtons->setExclusive(false);
    checked->setChecked(false);
    fButtons->setExclusive(true);
  }
}

}  // namespace tallyfox

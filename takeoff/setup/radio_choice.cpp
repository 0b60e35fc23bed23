/*
 * Builds a titled group box of radio buttons laid out column by column in a grid. Each button is
 * registered in an exclusive QButtonGroup under its item index, so the group's checked id is the
 * item index. User clicks reach OnClick through the group's idClicked signal. SetItemIndex with an
 * index outside the list clears every button.
 */
#include "takeoff/setup/radio_choice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tallyfox {

TRadioChoice::TRadioChoice(const QString& name, const QString& title, const QStringList& items, QWidget* parent,
                           int columns)
    : QGroupBox(title, parent), fGroup(new QButtonGroup(this)) {
  setObjectName(name);
  auto* layout = new QGridLayout(this);
  // Ceiling division gives the rows per column. For example, 5 items in 2 columns give (5 + 1) / 2
  // = 3 rows, so item i sits at row i % 3, column i / 3, and each column fills from top to bottom.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    fGroup->addButton(button, i);
    layout->addWidget(button, i % rows, i / rows);
    fButtons.push_back(button);
  }
  connect(fGroup, &QButtonGroup::idClicked, this, [this](int id) {
    if (OnClick) OnClick(id);
  });
}

int TRadioChoice::ItemIndex() const { return fGroup->checkedId(); }

void TRadioChoice::SetItemIndex(int index) {
  if (QRadioButton* button = Button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group keeps one button down; let go of it for a moment.
  fGroup->setExclusive(false);
  // Only while the group is not exclusive can the last checked button be unchecked; exclusivity is
  // turned back on once all are up.
  for (QRadioButton* button : fButtons) button->setChecked(false);
  fGroup->setExclusive(true);
}

QRadioButton* TRadioChoice::Button(int index) const {
  return index >= 0 && index < static_cast<int>(fButtons.size()) ? fButtons[index] : nullptr;
}

}  // namespace tallyfox

#pragma once
// A titled group of radio buttons, one a line of its items, in columns; the
// buttons are named after the group ("rgMovement_0", ...), so that tests and
// scripts pick one by name. No button is down until one is chosen.

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace tallyfox {

class TRadioChoice : public QGroupBox {
 public:
  TRadioChoice(const QString& name, const QString& title, const QStringList& items, QWidget* parent,
               int columns = 1);

  // The down button's index; -1 when none is.
  int ItemIndex() const;
  // Puts the button at `index` down; any other index puts every button up.
  void SetItemIndex(int index);
  QRadioButton* Button(int index) const;

  // The user chose a button (not raised by SetItemIndex).
  std::function<void(int index)> OnClick;

 private:
  QButtonGroup* fGroup;
  std::vector<QRadioButton*> fButtons;
};

}  // namespace tallyfox

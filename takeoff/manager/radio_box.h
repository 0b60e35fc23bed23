#pragma once
// A radio group: a titled frame of radio buttons, one per item, of which one
// is selected by ItemIndex. Each button is named after the group and its
// index ("rgUnits_2"). OnChange runs when the user or the program selects
// another button.

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;

namespace tallyfox {

class TRadioBox : public QGroupBox {
 public:
  TRadioBox(const QString& name, const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int ItemIndex() const;
  // An index outside the items selects none.
  void SetItemIndex(int index);

  std::function<void()> OnChange;

 private:
  QButtonGroup* fButtons;
};

}  // namespace tallyfox

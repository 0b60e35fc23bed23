#pragma once
// The title dialog form ("Title block entries"): the three title-block
// entries of a printed report (project, location, measurement) behind their
// labels, "Only Show for New Projects" and "Use Previous Values". The
// project entry cannot hold "|".

#include "foundation/dialogs/dlg_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tallyfox {

class TfrmTitle : public TdlgBase {
 public:
  explicit TfrmTitle(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QCheckBox* cbOnlyNew;
  QCheckBox* cbUsePreviousValues;
  QPushButton* btnHelp;

 protected:
  // Lays the form out, then empties the entries unless previous values are
  // used.
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The entries start after the widest label; the buttons and check boxes
  // share the width around its middle.
  void FormResize();
  void btnOKClick();
};

}  // namespace tallyfox

/*
 * Builds the Print Options dialog from three check boxes beside the inherited OK and Cancel
 * buttons, and maps each box's checked state to a getter and setter pair. The caller fills the
 * boxes before showing the dialog modally and reads them back only after OK.
 */
#include "takeoff/print/dlg_print_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace tallyfox {

TdlgPrintOptions::TdlgPrintOptions(QWidget* parent)
    : TdlgBase(parent),
      chkPrintStyle2nd(new QCheckBox(QStringLiteral("Print Style Legend on 2nd Page"), this)),
      chkCompressPDF(new QCheckBox(QStringLiteral("Compress PDF Files"), this)),
      chkMetaFiles(new QCheckBox(QStringLiteral("Print Using Metafiles"), this)) {
  setObjectName(QStringLiteral("dlgPrintOptions"));
  setWindowTitle(QStringLiteral("Print Options"));
  SetINISection(QStringLiteral("Print Options"));
  SetHelpContext(5780);
  chkPrintStyle2nd->setObjectName(QStringLiteral("chkPrintStyle2nd"));
  chkCompressPDF->setObjectName(QStringLiteral("chkCompressPDF"));
  chkMetaFiles->setObjectName(QStringLiteral("chkMetaFiles"));
  // The metafile box is created and laid out but kept hidden, so SetPrintMetaFiles changes a state
  // the user never sees.
  chkMetaFiles->setVisible(false);
  for (QCheckBox* box : {chkPrintStyle2nd, chkCompressPDF, chkMetaFiles}) SetWidgetHelpContext(box, 2140);
  auto* layout = new QGridLayout(this);
  layout->addWidget(chkPrintStyle2nd, 0, 0);
  layout->addWidget(chkCompressPDF, 1, 0);
  layout->addWidget(chkMetaFiles, 2, 0);
  // The OK and Cancel buttons take the second column, level with the first two boxes.
  layout->addWidget(btnOK, 0, 1);
  layout->addWidget(btnCancel, 1, 1);
}

bool TdlgPrintOptions::PrintStyle_2nd() const { return chkPrintStyle2nd->isChecked(); }
void TdlgPrintOptions::SetPrintStyle_2nd(bool value) { chkPrintStyle2nd->setChecked(value); }
bool TdlgPrintOptions::CompressPDF() const { return chkCompressPDF->isChecked(); }
void TdlgPrintOptions::SetCompressPDF(bool value) { chkCompressPDF->setChecked(value); }
void TdlgPrintOptions::SetPrintMetaFiles(bool value) { chkMetaFiles->setChecked(value); }

}  // namespace tallyfox

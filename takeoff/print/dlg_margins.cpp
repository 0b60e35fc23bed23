/*
 * Builds a page-margins dialog from three radio groups, for left, top and right-and-bottom, each
 * offering a quarter, half or whole inch, and reports each group's choice in inches. Every button
 * is saved and restored as its own flag in the dialog's settings section, through the key built by
 * ForEachChoice. On show, the choices below the printer's unprintable offset are disabled and a
 * checked choice is moved up past them.
 */
#include "takeoff/print/dlg_margins.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyfox {
namespace {

// These two tables run in parallel by index: 0 is quarter, 1 is half and 2 is full. Button names
// and settings keys take the size word from kSizes.
constexpr const char* kChoices[] = {"1/4\" (6.3mm)", "1/2\" (12.7mm)", "1\" (25mm)"};
constexpr const char* kSizes[] = {"Quarter", "Half", "Full"};

std::array<QRadioButton*, 3> MakeGroup(QWidget* parent, QLayout* layout, const QString& caption,
                                       const QString& name) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName("grp" + name);
  auto* column = new QVBoxLayout(group);
  std::array<QRadioButton*, 3> buttons{};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(QString::fromLatin1(kChoices[i]), group);
    buttons[i]->setObjectName(QStringLiteral("rb%1%2").arg(name, QLatin1String(kSizes[i])));
    column->addWidget(buttons[i]);
  }
  layout->addWidget(group);
  return buttons;
}

// With none checked, or only the middle button checked, the result is 0.5. A group restored with
// no choice therefore reads as half an inch.
double Inches(const std::array<QRadioButton*, 3>& group) {
  if (group[0]->isChecked()) return 0.25;
  if (group[2]->isChecked()) return 1;
  return 0.5;
}

// m is the printer's minimum margin in inches. Every button is enabled first, so the limits from
// an earlier show do not linger. For m = 0.3, a checked quarter moves to half, quarter is
// disabled, and half and full stay enabled.
void Limit(const std::array<QRadioButton*, 3>& group, double m) {
  for (QRadioButton* button : group) button->setEnabled(true);
  if (m > 0.25 && group[0]->isChecked()) group[1]->setChecked(true);
  group[0]->setEnabled(m < 0.25);
  if (m > 0.5 && group[1]->isChecked()) group[2]->setChecked(true);
  group[1]->setEnabled(m < 0.5);
  group[2]->setEnabled(m < 1);
}

}  // namespace

TdlgMargins::TdlgMargins(QWidget* parent) : TdlgBase(parent) {
  setObjectName(QStringLiteral("dlgMargins"));
  setWindowTitle(QStringLiteral("Page Margins"));
  SetINISection(QStringLiteral("Print Margin Dialog"));
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  layout->addLayout(groups);
  rbLeft = MakeGroup(this, groups, QStringLiteral("Left"), QStringLiteral("Left"));
  rbTop = MakeGroup(this, groups, QStringLiteral("Top"), QStringLiteral("Top"));
  rbOther = MakeGroup(this, groups, QStringLiteral("Right and Bottom"), QStringLiteral("Other"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Half is checked at first in every group, matching the default RestoreMargins uses when no key
  // is stored.
  for (auto* group : {&rbLeft, &rbTop, &rbOther}) (*group)[1]->setChecked(true);
}

double TdlgMargins::Margin_L() const { return Inches(rbLeft); }
double TdlgMargins::Margin_T() const { return Inches(rbTop); }
double TdlgMargins::Margin_R() const { return Inches(rbOther); }

// Keys take the form "Left Margin Quarter Inch"; half is true only for the middle button and
// serves as the restore default.
void TdlgMargins::ForEachChoice(const std::function<void(QRadioButton* button, const QString& key, bool half)>& f) {
  const struct {
    const std::array<QRadioButton*, 3>* group;
    const char* key;
  } groups[] = {{&rbLeft, "Left"}, {&rbTop, "Top"}, {&rbOther, "Other"}};
  for (const auto& g : groups) {
    for (int i = 0; i < 3; ++i) {
      f((*g.group)[i], QStringLiteral("%1 Margin %2 Inch").arg(QLatin1String(g.key), QLatin1String(kSizes[i])), i == 1);
    }
  }
}

void TdlgMargins::RestoreMargins() {
  // The files are closed only if this call opened them, so any open already in progress stays
  // open.
  const bool opened = PosSaver->OpenFiles();
  ForEachChoice([this](QRadioButton* button, const QString& key, bool half) {
    // Read one by one: a group may hold several choices, or none.
    button->setAutoExclusive(false);
    button->setChecked(PosSaver->restoreBool(key, half));
    button->setAutoExclusive(true);
  });
  if (opened) PosSaver->closeFiles(true);
}

void TdlgMargins::SaveMargins() {
  const bool opened = PosSaver->OpenFiles();
  ForEachChoice([this](QRadioButton* button, const QString& key, bool) { PosSaver->saveBool(key, button->isChecked()); });
  if (opened) PosSaver->closeFiles(true);
}

void TdlgMargins::FormShow() {
  TdlgBase::FormShow();
  // Resolutions of 0 cannot happen: the printer list refuses such printers.
  Limit(rbLeft, double(fOffset_L) / std::max(fPPIX, 1));
  Limit(rbTop, double(fOffSet_T) / std::max(fPPIY, 1));
  Limit(rbOther, double(std::max(fOffset_R, fOffSet_B)) / std::max(fPPIY, 1));
}

}  // namespace tallyfox

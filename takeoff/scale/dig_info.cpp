/*
 * Shows what the tablet interface reports in a read-only form, and runs that form through a dialog
 * component. The constructor builds one captioned, initially empty label per value in a form
 * layout, with only OK shown. FormShow reads the tablet each time the form is shown and fills in
 * the labels; when no interface was set, the labels stay empty. TDigInfoDlg::Execute makes a form,
 * hands it the interface, and points fDialog at it for the base Execute; the form lives only for
 * that call.
 */
#include "takeoff/scale/dig_info.h"

#include "platform/text/rounding.h"
#include "platform/ui/fonts.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace tallyfox {

namespace {

QString ResolutionText(double resolution, int axisUnits) {
  // "%8g" keeps up to six significant digits, padded to width 8; trimming drops the padding, so
  // 2540 gives "2540" and 0.5 gives "0.5".
  const QString number = QString::asprintf("%8g", resolution).trimmed();
  // Unit code 1 is shown as inches and 2 as centimetres; any other code still shows the number,
  // with an error text.
  switch (axisUnits) {
    case 1: return number + " per inch";
    case 2: return number + " per cm";
    default: return number + " per ??? (error)";
  }
}

QString AxisSize(std::int32_t axisMax, double resolution) {
  // axMax + 1 is the count of positions 0..axMax, and dividing by the resolution gives the length
  // in that unit, rounded half to even. For example, axMax 15239 at 2540 per inch gives 15240 /
  // 2540 = 6, shown as "6".
  return QString::number(text::RoundHalfEven((static_cast<double>(axisMax) + 1) / resolution), 'f', 0);
}

}  // namespace

TfrmDigInfo::TfrmDigInfo(QWidget* parent) : TdlgBase(parent) {
  setObjectName(QStringLiteral("frmDigInfo"));
  setWindowTitle(QStringLiteral("Digitizer Information"));
  setFont(ui::MakeFont(QStringLiteral("Arial"), -11));
  btnCancel->hide();
  btnOK->setDefault(true);

  auto* layout = new QFormLayout(this);
  // Each row pairs a caption with an empty label, named for lookup, which FormShow fills later.
  auto add = [&](const char* caption, const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    layout->addRow(QLatin1String(caption), label);
    return label;
  };
  Label2 = add("Description:", "Label2");
  Label6 = add("WinTab ID:", "Label6");
  Label20 = add("Pkt. Rate:", "Label20");
  Label9 = add("Options:", "Label9");
  Label12 = add("Version:", "Label12");
  Label14 = add("Spec. Ver:", "Label14");
  Label7 = add("Contexts:", "Label7");
  Label16 = add("X Res:", "Label16");
  Label18 = add("Y Res:", "Label18");
  Label4 = add("Size:", "Label4");
  Label22 = add("Pointer:", "Label22");
  layout->addRow(btnOK);

  // When the saved placement is restored, "Cursor Selection" is read too; -1 stands when nothing
  // is stored.
  PosSaver->SetRestoring([this](QObject*) {
    fCursorSelection = PosSaver->restoreInteger(QStringLiteral("Cursor Selection"), -1);
  });
}

void TfrmDigInfo::FormShow() {
  TdlgBase::FormShow();
  if (TabletInterface == nullptr) return;
  const TJebTabletInterface& tablet = *TabletInterface;
  const QString name = tablet.DvcName();
  // The description is the device name up to its first ';'. A name with no ';' gives an empty
  // description.
  const qsizetype semicolon = name.indexOf(u';');
  Label2->setText(semicolon < 0 ? QString() : name.left(semicolon));
  Label6->setText(tablet.WintabID());
  Label20->setText(QString::number(tablet.PacketRate()));
  Label9->setText(tablet.WintabOptions());
  Label12->setText(tablet.WintabVersion());
  Label14->setText(tablet.WintabSpecVersion());
  Label7->setText(QString::number(tablet.WintabContexts()));
  Label16->setText(ResolutionText(tablet.XRes, tablet.Xaxis.axUnits));
  Label18->setText(ResolutionText(tablet.YRes, tablet.Yaxis.axUnits));
  // Both resolutions must be nonzero, because AxisSize divides by them.
  Label4->setText(tablet.XRes != 0 && tablet.YRes != 0
                      ? AxisSize(tablet.Xaxis.axMax, tablet.XRes) + " X " + AxisSize(tablet.Yaxis.axMax, tablet.YRes)
                      : QStringLiteral("Unknown."));
  Label22->setText(tablet.Pointer());
}

TDigInfoDlg::TDigInfoDlg(QObject* owner) : TJebBaseDlg(owner) {}

bool TDigInfoDlg::Execute() {
  auto form = std::make_unique<TfrmDigInfo>(qobject_cast<QWidget*>(parent()));
  form->TabletInterface = TabletInterface;
  fDialog = form.get();
  // The guard is declared after form, so it is destroyed first. fDialog is cleared before the form
  // is deleted, whether Execute returns or throws.
  struct ClearDialog {
    TdlgBase*& dialog;
    ~ClearDialog() { dialog = nullptr; }
  } clear{fDialog};
  return TJebBaseDlg::Execute();
}

}  // namespace tallyfox

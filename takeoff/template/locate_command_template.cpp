// Locating the card: the template's side of the locate dialog.
#include "platform/ui/modal_result.h"
#include "takeoff/template/dlg_locate_template.h"
#include "takeoff/template/jeb_custom_template_interface.h"

namespace tallyfox {

// With no tablet this returns at once, and no dialog opens.
void TJebCustomTemplateInterface::LocateCommandTemplate(bool bVertical) {
  if (TabletInterface == nullptr) return;
  // This runs before the dialog exists, so a subclass can prepare the tablet before any corner is
  // digitised.
  SetupLocateDialog();
  TdlgLocateTemplate dialog(qobject_cast<QWidget*>(parent()));
  dialog.TabletInterface = TabletInterface;
  dialog.VerticalTemplate = bVertical;
  dialog.RegisterMsg1Horiz = RegisterMsg1Horiz;
  dialog.RegisterMsg2Horiz = RegisterMsg2Horiz;
  dialog.RegisterMsg1Vert = RegisterMsg1Vert;
  dialog.RegisterMsg2Vert = RegisterMsg2Vert;
  dialog.SetHelpContext(HelpContext);
  dialog.SetHelpFile(HelpFile);
  dialog.SetINIFile(INIFile);
  if (!INISection.isEmpty()) dialog.SetINISection(INISection);
  dialog.SetRegKey(RegKey);
  dialog.SetUseINI(!UseRegistry);
  // Only OK moves the card; on cancel the old corners and orientation stay.
  if (dialog.ShowModal() == ui::mrOk)
    PositionCommandTemplate(bVertical, true, dialog.LocatePoint0, dialog.LocatePoint1);
}

}  // namespace tallyfox

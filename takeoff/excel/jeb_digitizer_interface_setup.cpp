// The setup dialog as the digitizer interface component runs it: filled from
// the takeoff window, shown modally and read back on OK.
#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/image_list.h"
#include "platform/ui/modal_result.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/setup/dlg_tfx_setup.h"
#include "takeoff/styles/style_images.h"
#include "takeoff/styles/style_widgets.h"
#include "takeoff/tablet/jeb_button_handler.h"

#include <QMenu>

#include <memory>

namespace tallyfox {
namespace {

// Pixel size passed when the style tree images are created for the dialog.
constexpr int kTreeImageSize = 16;

}  // namespace

// Reloads the style set control's sets and then the window's styles; each step is skipped when its
// object is null.
void TJebCustomDigitizerInterfaceVB::ReloadStyleSets() {
  if (TJebStyleSet* set = GetStyleSetControl()) set->LoadStyleSets();
  if (TfrmDigCtrl_VB* window = FrmDigCtrl()) window->ReloadStyles();
}

// Shared setup flow: copies the window, style set and interface settings into the dialog, shows it
// modally and, on OK, writes the dialog's values back. On any other result the style sets are
// reloaded and the dialog's result is returned. FrmDigCtrl() must be non-null, which both
// Digitize_Setup callers check first.
int TJebCustomDigitizerInterfaceVB::RunSetupDialog(TdlgSetup_Base& dialog) {
  TfrmDigCtrl_VB& window = *FrmDigCtrl();
  TJebStyleSet& set = window.JebStyleSet1();
  // The image list lives until this function returns, which covers the modal run of the dialog
  // that is given a raw pointer to it.
  const std::unique_ptr<ui::ImageList> treeImages = CreateStyleTreeImages(kTreeImageSize);
  dialog.SetHelpFile(HelpFile());
  dialog.SetINIFile(INIFile());
  dialog.SetINISection(QStringLiteral("Setup"));
  // The INI file is used only when settings are not kept in the registry.
  dialog.SetUseINI(!UseRegistry());
  dialog.SetShowHint(window.ShowHint());
  dialog.SetUseStyles(window.GetUseStyles());
  // The dialog's flag is the inverse of the window's ShowAllTakeoffs and is inverted again when
  // read back.
  dialog.SetTakeoffCurrent(!window.ShowAllTakeoffs());
  dialog.SetShowAll(AllCells());
  dialog.SetShowRoundingToolbar(window.ShowRoundingToolbar());
  dialog.SetImages(treeImages.get());
  dialog.SetFastMode(window.FastMode);
  dialog.SetSetList(set.SetList());
  dialog.SetStyleFile(set.StyleFile());
  dialog.SetAutoUpdate(EnableAutoUpdate);
  dialog.SetAutomaticV5Conversion(AutoConvert);
  dialog.SetShareStyles(set.ShareStyles);
  dialog.SetAllowWriting(set.AllowWriting);
  dialog.SetShowStylePanel(window.ShowStylePalette);
  dialog.SetAutoHideStylePanel(window.AutoHideStylePalette);
  dialog.SetStyleImages(&StyleWidgets().StyleImages());
  // Changing the style file inside the dialog applies it to the window at once and hands back the
  // window's new set list. Both lambdas capture window by reference, which is valid only during
  // this call.
  dialog.OnChangeStyleFile = [&window](const QString& file, TStyleStringList*& list, QObject*) {
    window.SetStyleFile(file);
    list = window.JebStyleSet1().SetList();
  };
  dialog.OnEditMenuShortcuts = [&window](QObject*) { window.EditKeyboardShortcuts(); };
  dialog.SetPrintMetaFiles(false);
  dialog.SetPrintStyle_2nd(window.PrintStyle_2nd);
  dialog.SetCompressPDF(window.CompressPDF);
  dialog.SetOnlyShowTitleNew(window.OnlyShowTitleNew);
  dialog.SetReportTitle1(ReportTitle1);
  dialog.SetReportTitle2(ReportTitle2);
  dialog.SetReportTitle3(ReportTitle3);
  dialog.SetThemeName(ThemeName);
  dialog.SetDefaultUnits(DefaultUnits);
  dialog.SetDefaultLengthRounding(DefaultLengthRounding);
  dialog.SetDefaultRoundUp(DefaultRoundUp);
  dialog.SetDualScaleDefault(DualScaleDefault);
  dialog.SetUseDualScaleDefault(UseDualScaleDefault);

  const int result = dialog.ShowModal();
  // On cancel the style sets and window styles are read again, instead of being kept as the dialog
  // left them.
  if (result != ui::mrOk) {
    ReloadStyleSets();
    return result;
  }
  // The style file and sharing flags are written here, before the save-or-reload choice below
  // reads them.
  set.SetStyleFile(dialog.StyleFile());
  window.SetUseStyles(dialog.UseStyles());
  set.ShareStyles = dialog.ShareStyles();
  set.AllowWriting = dialog.AllowWriting();
  window.ShowStylePalette = dialog.ShowStylePanel();
  window.SetShowAllTakeoffs(!dialog.TakeoffCurrent());
  SetAllCells(dialog.ShowAll());
  window.FastMode = dialog.FastMode();
  EnableAutoUpdate = dialog.AutoUpdate();
  AutoConvert = dialog.AutomaticV5Conversion();
  window.AutoHideStylePalette = dialog.AutoHideStylePanel();
  window.SetShowRoundingToolbar(dialog.ShowRoundingToolbar());
  window.PrintMetaFiles = false;
  window.PrintStyle_2nd = dialog.PrintStyle_2nd();
  window.CompressPDF = dialog.CompressPDF();
  window.OnlyShowTitleNew = dialog.OnlyShowTitleNew();
  ReportTitle1 = dialog.ReportTitle1();
  ReportTitle2 = dialog.ReportTitle2();
  ReportTitle3 = dialog.ReportTitle3();
  DefaultLengthRounding = dialog.DefaultLengthRounding();
  DefaultRoundUp = dialog.DefaultRoundUp();
  DualScaleDefault = dialog.DualScaleDefault();
  UseDualScaleDefault = dialog.UseDualScaleDefault();
  // Style sets are saved or reloaded only when styles are in use. Example: ShareStyles true with
  // AllowWriting false reloads; ShareStyles false saves.
  if (dialog.UseStyles()) {
    // A shared set that this user may not write keeps the file as others
    // saved it: the edits are dropped by reading it again.
    if (!set.ShareStyles || set.AllowWriting) {
      set.SaveStyleSets();
      window.ReloadStyles();
    } else {
      ReloadStyleSets();
    }
  }
  DefaultUnits = dialog.DefaultUnits();
  ThemeName = dialog.ThemeName();
  return result;
}

int TJebCustomDigitizerInterfaceVB::Digitize_Setup() {
  // Without a window no dialog is shown and cancel is returned.
  if (FrmDigCtrl() == nullptr) return ui::mrCancel;
  TdlgSetup_Base dialog;
  return RunSetupDialog(dialog);
}

// Restores the window first, fills the dialog with the tablet, movement and command template
// settings, and then runs the shared flow. These extra settings are written back only on OK.
int TJebDigitizer_InterfaceXL::Digitize_Setup() {
  if (Window() == nullptr) return ui::mrCancel;
  TfrmDigCtrl_xl& window = *Window();
  Restore();
  TdlgTfxSetup dialog;
  dialog.SetTabletInterface(window.TabletInterface);
  // A library handle of 0 puts the dialog in viewer mode.
  dialog.SetViewerMode(window.LibHandle() == 0);
  dialog.SetUseDrawings(window.DefaultUseDrawingNames);
  dialog.SetMovement(window.Movement());
  dialog.SetCommandTemplateVertical(window.CommandTemplateVertical());
  dialog.SetCommandTemplateLocated(window.CommandTemplateLocated());
  const bool enableWhile = window.mnuOptTemplateEnableWhile->isChecked();
  dialog.SetCommandTemplateEnableWhile(enableWhile);
  // Example: a template that is enabled while enable-while is checked shows as disabled.
  dialog.SetCommandTemplateEnabled(window.CommandTemplateEnabled() && !enableWhile);
  // Locating the template from the dialog updates the window, then refreshes the dialog's vertical
  // and located flags from the window.
  dialog.OnCommandTemplateLocate = [&window, &dialog](bool vertical, QObject*) {
    window.LocateCommandTemplate(vertical);
    dialog.SetCommandTemplateVertical(window.CommandTemplateVertical());
    dialog.SetCommandTemplateLocated(window.CommandTemplateLocated());
  };
  const int result = RunSetupDialog(dialog);
  if (result != ui::mrOk) return result;
  // "Use Drawing Names" is the default for new projects: the open project
  // keeps its own choice, which only the drawing manager changes.
  window.DefaultUseDrawingNames = dialog.UseDrawings();
  window.SetMovement(dialog.Movement());
  window.SetCommandTemplateEnabled(dialog.CommandTemplateEnabled());
  // The dialog may have written the button table.
  window.ButtonHandler()->LoadButtonInfo();
  // Set again with the same value after the button table has been reloaded.
  window.SetCommandTemplateEnabled(dialog.CommandTemplateEnabled());
  window.mnuOptTemplateEnableWhile->setChecked(dialog.CommandTemplateEnableWhile());
  // Saves the window's placement and options once every setting has been written.
  window.FormPosSaver1()->Save();
  return result;
}

}  // namespace tallyfox

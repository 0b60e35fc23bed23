// The takeoff window's options in the control's main section, read and
// written by the placement saver's restoring and saving events.

#include "foundation/placement/form_pos_saver.h"
#include "foundation/settings/jeb_saver.h"
#include "platform/ui/screen_facts.h"
#include "takeoff/window/dig_ctrl_vb.h"

#include <QToolBar>

namespace tallyfox {
namespace {

// Screens wider than this show the Rounding toolbar unless told otherwise.
constexpr int kRoundingToolbarScreenWidth = 1140;

}  // namespace

// Stores the flag and shows or hides the Rounding group at once, so atbRounding must already
// exist.
void TfrmDigCtrl_VB::SetShowRoundingToolbar(bool show) {
  fShowRoundingToolbar = show;
  atbRounding->setVisible(show);
}

void TfrmDigCtrl_VB::RestoreOptions() {
  TFormPosSaver& saver = *fFormPosSaver1;
  LastUpdateCheck = saver.restoreInteger(QStringLiteral("Last Update Check"), 0);
  RestorePrintOptions(saver);
  fStyleSet.ShareStyles = saver.restoreBool(QStringLiteral("Share Styles"), false);
  // The order matters because the default of "Allow Writing" is the opposite of "Share Styles".
  // With neither key stored, ShareStyles is false and AllowWriting becomes true.
  fStyleSet.AllowWriting = saver.restoreBool(QStringLiteral("Allow Writing"), !fStyleSet.ShareStyles);
  ShowStylePalette = saver.restoreBool(QStringLiteral("Show Style Panel"), false);
  AutoHideStylePalette = saver.restoreBool(QStringLiteral("Auto Hide Style Palette"), true);
  fShowStyleLegend = saver.restoreBool(QStringLiteral("Show Style Legend"), false);
  // Without a stored value the screen width decides: a 1280-pixel screen shows the toolbar, and a
  // 1024-pixel screen hides it.
  SetShowRoundingToolbar(saver.restoreBool(QStringLiteral("Show Rounding Toolbar"),
                                           ui::CurrentScreen().width > kRoundingToolbarScreenWidth));
  fShowAllTakeoffs = saver.restoreBool(QStringLiteral("Show All Takeoffs"), true);
  ShowStyleTools(GetUseStyles());  // Edit Styles follows the sharing
  fJebSaver3->Restore();
  // Set last, so SaveOptions writes nothing until every option above and the shortcuts have been
  // read.
  fHaveRestored = true;
}

// Uses the same keys as RestoreOptions. Returning before a restore keeps defaults from overwriting
// the stored values.
void TfrmDigCtrl_VB::SaveOptions() {
  if (!fHaveRestored) return;
  TFormPosSaver& saver = *fFormPosSaver1;
  saver.saveBool(QStringLiteral("Share Styles"), fStyleSet.ShareStyles);
  saver.saveBool(QStringLiteral("Allow Writing"), fStyleSet.AllowWriting);
  saver.saveBool(QStringLiteral("Show Style Panel"), ShowStylePalette);
  saver.saveBool(QStringLiteral("Auto Hide Style Palette"), AutoHideStylePalette);
  saver.saveBool(QStringLiteral("Show Style Legend"), fShowStyleLegend);
  saver.saveBool(QStringLiteral("Show Rounding Toolbar"), fShowRoundingToolbar);
  saver.saveBool(QStringLiteral("Show All Takeoffs"), fShowAllTakeoffs);
  saver.saveInteger(QStringLiteral("Last Update Check"), LastUpdateCheck);
  SavePrintOptions(saver);
  fJebSaver3->Save();
}

}  // namespace tallyfox

/*
 * Builds the table of the "Main" section's keys and reorders it for restoring. MainSettings pairs
 * each key with a restore closure that reads the saver's value (with the key's default) into its
 * place and a save closure that writes the current value from there. Most values live on the
 * takeoff component; the style file, theme name and Excel version live on the form. InRestoreOrder
 * gives pointers into that same table in the sequence restoring needs, which differs from the
 * save's.
 */
#include "control/form/main_settings.h"

#include "control/form/drel_if.h"
#include "foundation/settings/jeb_saver.h"
#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"
#include "takeoff/setup/dlg_setup_base.h"

#include <QStringList>

#include <algorithm>

namespace tallyfox {
namespace {

// Each closure captures key, def, get and set by value, so the setting stays usable after the
// arguments are gone; Integer and String differ only in the saver calls.
TMainSetting Bool(const QString& key, bool def, std::function<bool()> get, std::function<void(bool)> set) {
  return {key, [=](TJebSaver& saver) { set(saver.restoreBool(key, def)); },
          [=](TJebSaver& saver) { saver.saveBool(key, get()); }};
}

TMainSetting Integer(const QString& key, int def, std::function<int()> get, std::function<void(int)> set) {
  return {key, [=](TJebSaver& saver) { set(saver.restoreInteger(key, def)); },
          [=](TJebSaver& saver) { saver.saveInteger(key, get()); }};
}

TMainSetting String(const QString& key, const QString& def, std::function<QString()> get,
                    std::function<void(const QString&)> set) {
  return {key, [=](TJebSaver& saver) { set(saver.restoreString(key, def)); },
          [=](TJebSaver& saver) { saver.saveString(key, get()); }};
}

}  // namespace

// t is copied from IF_Takeoff when the table is built, so IF_Takeoff must already be set, and
// later changes to it do not reach these closures.
std::vector<TMainSetting> TDrel_IF::MainSettings() {
  TJebCustomDigitizer_InterfaceXL* t = IF_Takeoff;
  const QString styleFile = TdlgSetup_Base::DefaultStyleFile();
  // The vector's order is the full save's write order. Excel Version restores through
  // SetExcelVersion, so reading it also applies that version's theme, while Theme Name only stores
  // into fThemeName.
  return {
      Bool("Only Show Title on New Project", false, [t] { return t->OnlyShowTitleNew(); },
           [t](bool v) { t->SetOnlyShowTitleNew(v); }),
      Bool("Use Styles", true, [t] { return t->UseStyles(); }, [t](bool v) { t->SetUseStyles(v); }),
      Bool("Auto Update Check", true, [t] { return t->EnableAutoUpdate; }, [t](bool v) { t->EnableAutoUpdate = v; }),
      Bool("Automatic Conversion", true, [t] { return t->AutoConvert; }, [t](bool v) { t->AutoConvert = v; }),
      // Written from the component, where the setup dialog may have changed
      // it; read into the form, which hands it on once all are read.
      String("Style File", styleFile, [t] { return t->StyleFile(); }, [this](const QString& v) { fStyleFile = v; }),
      String("Report Title 1", "Project:", [t] { return t->ReportTitle1; },
             [t](const QString& v) { t->ReportTitle1 = v; }),
      String("Report Title 2", "Location:", [t] { return t->ReportTitle2; },
             [t](const QString& v) { t->ReportTitle2 = v; }),
      String("Report Title 3", "Estimator:", [t] { return t->ReportTitle3; },
             [t](const QString& v) { t->ReportTitle3 = v; }),
      Bool("Fast Comment Selection", true, [t] { return t->FastMode(); }, [t](bool v) { t->SetFastMode(v); }),
      Integer("Default Units", 1, [t] { return t->DefaultUnits; }, [t](int v) { t->DefaultUnits = v; }),
      Integer("Default Length Rounding", 0, [t] { return t->DefaultLengthRounding; },
              [t](int v) { t->DefaultLengthRounding = v; }),
      Bool("Default Round Up", false, [t] { return t->DefaultRoundUp; }, [t](bool v) { t->DefaultRoundUp = v; }),
      Bool("Default Use Dual Scale", false, [t] { return t->UseDualScaleDefault; },
           [t](bool v) { t->UseDualScaleDefault = v; }),
      Bool("Default Dual Scale", false, [t] { return t->DualScaleDefault; }, [t](bool v) { t->DualScaleDefault = v; }),
      String("Theme Name", "Windows", [this] { return fThemeName; }, [this](const QString& v) { fThemeName = v; }),
      Integer("Excel Version", 13, [this] { return fExcelVersion; }, [this](int v) { SetExcelVersion(v); }),
  };
}

// Restoring reads the keys in another order than the full save writes them.
std::vector<const TMainSetting*> TDrel_IF::InRestoreOrder(const std::vector<TMainSetting>& settings) {
  // Built once; each name must equal a Key that MainSettings returns.
  static const QStringList order{
      "Use Styles",         "Auto Update Check",      "Automatic Conversion",   "Report Title 1",
      "Report Title 2",     "Report Title 3",         "Fast Comment Selection", "Only Show Title on New Project",
      "Default Units",      "Default Length Rounding", "Default Round Up",      "Default Dual Scale",
      "Default Use Dual Scale", "Style File",         "Theme Name",             "Excel Version"};
  std::vector<const TMainSetting*> ordered;
  for (const QString& key : order) {
    // The pointers point into settings, so that vector must outlive the returned one.
    ordered.push_back(&*std::find_if(settings.begin(), settings.end(),
                                     [&](const TMainSetting& setting) { return setting.Key == key; }));
  }
  return ordered;
}

}  // namespace tallyfox

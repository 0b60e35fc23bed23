#include "control/automation/control_process.h"

#include "foundation/controls/jeb_popup.h"
#include "platform/base/exception.h"
#include "platform/com/server_registration.h"
#include "platform/ui/application.h"
#include "platform/ui/keypad_shortcuts.h"

#include <QApplication>
#include <QFile>

#include <dlfcn.h>

namespace tallyfox {
namespace {

// The application the library started. It is never destroyed: the process's
// windows and Qt's own objects may not outlive it, and the library is never
// unloaded before the process ends.
int ownArgc = 1;
char ownName[] = "TallyfoxXL";
char* ownArgv[] = {ownName, nullptr};
ui::Application* ownApplication = nullptr;

bool hookInstalled = false;

// The process runs code of this library from then on (the application's
// hooks, the popup list): a later dlclose must not unmap it.
void StayLoaded() {
  const QString path = com::LibraryPathOf(reinterpret_cast<const void*>(&PrepareControlProcess));
  dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

void PrepareControlProcess() {
  if (QCoreApplication::instance() == nullptr) {
    ownApplication = new ui::Application(ownArgc, ownArgv);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    throw Exception(QStringLiteral("The Tallyfox XL control needs a Qt widget application in its host."));
  }
  if (!hookInstalled) {
    InstallJebPopupList();
    ui::InstallKeypadShortcuts();
    hookInstalled = true;
    StayLoaded();
  }
}

}  // namespace tallyfox

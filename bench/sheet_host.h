#pragma once
// The control as the substitute spreadsheet host makes it: registered in
// the benchmark's own stores, created by its ProgID and called through its
// dispatch interface by the host's add-in, over a tablet whose driver opens
// and with a style set in the public documents. Each modal window is cancelled once its modal loop runs, as by
// a user who opens it and closes it again, so that what it does as it shows
// is done.

#include "bench/gui_application.h"
#include "bench/tablet_server.h"
#include "host/addin/add_in.h"
#include "host/addin/control_dispatch.h"
#include "platform/com/error_info.h"
#include "platform/base/exception.h"
#include "platform/com/runtime.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/replay_script.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>

#include <optional>

namespace tallyfox::bench {

class SheetHost {
 public:
  // `library` is the control's library file.
  explicit SheetHost(const char* library) {
    EnsureApplication();
    qputenv("HOME", tablet_.FilePath(QStringLiteral("home")).toLocal8Bit());
    const QString publicFolder = tablet_.FilePath(QStringLiteral("public"));
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", publicFolder.toLocal8Bit());
    WriteStyleSet(publicFolder + QStringLiteral("/Quenbridge/Tallyfox XL"));
    Register(library);
    control_.emplace(host::ControlDispatch::Create(QStringLiteral("TallyfoxXL.ITallyfox_IF")));
    addIn_.emplace(*control_);
    addIn_->Start();
    qApp->installEventFilter(&closer_);
  }
  ~SheetHost() {
    qApp->removeEventFilter(&closer_);
    addIn_.reset();
    control_.reset();
    qunsetenv("HOME");
    qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS");
  }
  SheetHost(const SheetHost&) = delete;
  SheetHost& operator=(const SheetHost&) = delete;

  host::AddIn& AddIn() { return *addIn_; }
  QString FilePath(const QString& name) const { return tablet_.FilePath(name); }

 private:
  class CancelModalWindows : public QObject {
   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
      if (dialog && dialog->isModal()) {
        QTimer::singleShot(0, dialog, [shown = QPointer<QDialog>(dialog)] {
          if (shown && shown->isVisible()) shown->reject();
        });
      }
      return false;
    }
  };

  // The demo's style set: the drawings' style 1 and one more.
  static void WriteStyleSet(const QString& folder) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/StyleSets.ini"));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("[Demo House]=0\r\n  Ground Floor=255,0,0,1,4,1,3,\r\n  Outlets=16711680,-1,0,1,4,2,3,Out\r\n");
  }

  // As regsvr does: the library's DllRegisterServer, into the stores. The
  // library stays loaded for the control made from it.
  static void Register(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw Exception(QString::fromLocal8Bit(dlerror()));
    const auto registerServer = reinterpret_cast<com::DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"));
    if (registerServer == nullptr) throw Exception(QStringLiteral("The control has no DllRegisterServer."));
    com::OleCheck(registerServer());
  }

  TabletServer tablet_{
      std::make_unique<tablet::ReplayBackend>(tablet::ReadReplayScript(QStringLiteral("axes 0 24000 0 18000 1\n")))};
  CancelModalWindows closer_;
  std::optional<host::ControlDispatch> control_;
  std::optional<host::AddIn> addIn_;
};

}  // namespace tallyfox::bench

// Sysglance: the support program. Shows this machine's facts in one window;
// Alt+Send posts them to the installation's update server.
//
//   Sysglance                    the window
//   Sysglance --snapshot PNG     the window once its facts are shown, saved
//                                as PNG; the program then closes the window
//   Sysglance --root DIR ...     run by root: the staging root
//                                (platform/privilege/privilege.h)

#include "platform/privilege/privilege.h"
#include "platform/ui/application.h"
#include "platform/ui/exception_boundary.h"
#include "sysinfo/facts/system_facts.h"
#include "sysinfo/form/frm_glimpsa.h"

#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  using namespace tallyfox;
  if (const QString refused = privilege::StartProgram(argc, argv); !refused.isEmpty()) {
    std::fprintf(stderr, "Sysglance: %s\n", qUtf8Printable(refused));
    return 2;
  }
  ui::Application app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("System Information"));
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Shows the facts of this computer that support needs."));
  options.addHelpOption();
  const QCommandLineOption snapshot(QStringLiteral("snapshot"),
                                    QStringLiteral("Save the window as PNG once its facts are shown, then close it."),
                                    QStringLiteral("PNG"));
  options.addOption(snapshot);
  options.process(app);

  std::unique_ptr<Tfrm_Glimpsa> form;
  try {
    form = std::make_unique<Tfrm_Glimpsa>(sysinfo::ThisMachine());
  } catch (...) {
    ui::ShowException(std::current_exception());
    return 1;
  }
  ui::SetMainForm(form.get());
  int status = 0;
  if (options.isSet(snapshot)) {
    QTimer::singleShot(0, form.get(), [&] {
      if (!form->grab().save(options.value(snapshot), "PNG")) {
        std::fprintf(stderr, "Sysglance: cannot write %s\n", qUtf8Printable(options.value(snapshot)));
        status = 1;
      }
      form->close();
    });
  }
  form->show();
  const int result = QApplication::exec();
  ui::SetMainForm(nullptr);
  return status != 0 ? status : result;
}

// sheethost: the substitute spreadsheet and its add-in. It creates the
// control by its ProgID and makes the add-in's calls.
//
//   sheethost WORKBOOK                          the window on WORKBOOK (a new
//                                               one when the file is missing)
//   sheethost --script FILE|- [--snapshot PNG]  script mode; PNG receives the
//                                               last takeoff window's picture
//   sheethost --root DIR ...                    run by root: the staging root
//                                               (platform/privilege/privilege.h)
//
// Without a display (DISPLAY and WAYLAND_DISPLAY unset) every window runs
// offscreen, and in script mode messages and dialogs are then answered
// unattended (see unattended_messages.h, unattended_dialogs.h).

#include "foundation/controls/jeb_popup.h"
#include "host/addin/add_in.h"
#include "host/addin/control_dispatch.h"
#include "host/addin/control_settings.h"
#include "host/script/script_runner.h"
#include "host/window/key_command_receiver.h"
#include "host/window/sheet_window.h"
#include "host/window/takeoff_snapshot.h"
#include "host/window/unattended_dialogs.h"
#include "host/window/unattended_messages.h"
#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/privilege/privilege.h"
#include "platform/ui/application.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/widget_steps.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace tallyfox::host {
namespace {

const QString kControlProgId = QStringLiteral("TallyfoxXL.ITallyfox_IF");

void UseOffscreenWithoutDisplay() {
  // Offscreen is forced only when no display variable and no explicit QT_QPA_PLATFORM is set. main
  // calls this before the application object exists, because Qt reads the variable when the
  // application starts.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// A script's dialog steps on the dialog's widgets; the first error stops them.
QString RunSteps(QWidget& dialog, const QList<DialogStep>& steps) {
  for (const DialogStep& step : steps) {
    QString error;
    switch (step.kind) {
      case DialogStep::Kind::Check: error = ui::SetWidgetChecked(dialog, step.name, step.value != 0); break;
      case DialogStep::Kind::Text: error = ui::SetWidgetText(dialog, step.name, step.text); break;
      case DialogStep::Kind::Select:
        // A non-empty place selects a tree node; otherwise byText picks an item by its text, and
        // failing that the item at the index in value.
        error = !step.place.isEmpty() ? ui::SelectWidgetNode(dialog, step.name, step.place)
                : step.byText         ? ui::SelectWidgetItem(dialog, step.name, step.text)
                                      : ui::SelectWidgetItem(dialog, step.name, step.value);
        break;
      case DialogStep::Kind::Click: error = ui::ClickWidget(dialog, step.name); break;
      case DialogStep::Kind::Menu: error = ui::ChooseMenuItem(dialog, step.name); break;
    }
    // Steps stop at the first error, and also stop without one once a step has closed the dialog,
    // since later steps would find no widgets.
    if (!error.isEmpty() || !dialog.isVisible()) return error;
  }
  return {};
}

void Warn(const QString& text) { std::fprintf(stderr, "sheethost: %s\n", qUtf8Printable(text)); }

int RunScript(ControlDispatch& control, AddIn& addIn, const QString& scriptPath, const QString& snapshotPath,
              UnattendedDialogs* unattended, UnattendedMessages* messages) {
  QFile script;
  // "-" reads the script from standard input; otherwise the comma expression names the file and
  // then opens it.
  const bool opened = scriptPath == u"-" ? script.open(stdin, QIODevice::ReadOnly)
                                         : (script.setFileName(scriptPath), script.open(QIODevice::ReadOnly));
  if (!opened) {
    Warn(QStringLiteral("cannot read the script \"%1\": %2").arg(scriptPath, script.errorString()));
    // 2 is the same status that a bad command line and a refused start give.
    return 2;
  }
  QTextStream in(&script);
  QTextStream out(stdout);
  std::optional<TakeoffSnapshot> snapshot;
  // The snapshot exists only when --snapshot was given; it is created before the run and saved
  // once the run ends.
  if (!snapshotPath.isEmpty()) snapshot.emplace();
  ScriptRunner runner(control, addIn, out);
  // Unattended printing goes through the helper; otherwise the file is handed to
  // ui::SetFileChooser as a save-as choice.
  runner.PrintToPdf = [&unattended](const QString& file) {
    if (unattended) {
      unattended->PrintToPdf(file);
    } else {
      ui::SetFileChooser(ui::SaveAs(file));
    }
  };
  if (unattended) {
    runner.AnswerDialog = [unattended](const DialogAnswer& answer) {
      // The steps are copied into the callback, so they stay valid whenever that window's dialog
      // comes to be answered.
      unattended->Answer(answer.window, [steps = answer.steps](QWidget& dialog) { return RunSteps(dialog, steps); });
    };
  }
  if (unattended) runner.SetUnattendedFailure([unattended] { return unattended->TakeFailures(); });
  if (messages) runner.SetShownFailure([messages] { return messages->TakeLastError(); });
  // The takeoff window's keystrokes are kept for the script's keys command.
  KeyCommandReceiver keyed;
  // keyed lives until RunScript returns, so the reference held by the callback outlives the run.
  runner.SetKeyedCommands([&keyed] { return keyed.Take(); });
  int status = runner.Run(in);
  if (snapshot) {
    try {
      snapshot->SavePng(snapshotPath);
    } catch (const Exception& error) {
      Warn(error.Message());
      // A snapshot that cannot be saved turns even a successful script's status into 1.
      status = 1;
    }
  }
  return status;
}

int RunWindow(AddIn& addIn, const QString& workbookPath) {
  // New throws on an existing file, so the existence check picks the one call that fits: a present
  // file is opened and a missing one is created.
  if (QFileInfo::exists(workbookPath)) {
    addIn.Open(workbookPath);
  } else {
    addIn.New(workbookPath);
  }
  SheetWindow window(addIn);
  window.show();
  return QApplication::exec();
}

int Run(QCommandLineParser& parser) {
  const bool scriptMode = parser.isSet(QStringLiteral("script"));
  // Exactly one of --script or a single WORKBOOK is allowed. Giving --script with a WORKBOOK, or
  // neither, makes both sides equal and shows the help with exit status 2; so does a second
  // positional argument.
  if (scriptMode == (parser.positionalArguments().size() == 1) || parser.positionalArguments().size() > 1) {
    parser.showHelp(2);
  }
  // Nobody can answer a message box or a dialog that no display shows.
  std::optional<UnattendedMessages> unattendedMessages;
  std::optional<UnattendedDialogs> unattendedDialogs;
  // The helpers are made only in script mode on the offscreen platform; a window session never
  // gets them.
  if (scriptMode && QGuiApplication::platformName() == u"offscreen") {
    unattendedMessages.emplace();
    unattendedDialogs.emplace();
  }
  // COM is set up before the control exists. control and addIn live inside the try, so both are
  // destroyed before CoUninitialize below.
  com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  int status = 0;
  try {
    ControlDispatch control = ControlDispatch::Create(kControlProgId);
    AddIn addIn(control);
    // The add-in consults the control's own saved setting to decide which cells to hand over.
    addIn.ShowsAllTakeoffs = ControlShowsAllTakeoffs;
    // Start's failures are only warnings; the script or the window still runs.
    for (const QString& failure : addIn.Start()) Warn(failure);
    status = scriptMode ? RunScript(control, addIn, parser.value(QStringLiteral("script")),
                                    parser.value(QStringLiteral("snapshot")),
                                    unattendedDialogs ? &*unattendedDialogs : nullptr,
                                    unattendedMessages ? &*unattendedMessages : nullptr)
                        : RunWindow(addIn, parser.positionalArguments().first());
  } catch (const com::EOleError& error) {
    // In script mode the failure goes to standard output as an answer line built from the error
    // code; the window shows it instead.
    const QString answer = FailAnswer(error.ErrorCode(), QStringLiteral("The control cannot be created: %1").arg(error.Message()));
    if (scriptMode) {
      std::printf("%s\n", qUtf8Printable(answer));
    } else {
      ui::ShowException(std::current_exception());
    }
    status = 1;
  } catch (const Exception&) {
    ui::ShowException(std::current_exception());
    status = 1;
  }
  com::CoUninitialize();
  return status;
}

}  // namespace
}  // namespace tallyfox::host

int main(int argc, char** argv) {
  // The privilege check runs before anything else. A non-empty answer is the reason the start was
  // refused, and the program exits with 2.
  if (const QString refused = tallyfox::privilege::StartProgram(argc, argv); !refused.isEmpty()) {
    tallyfox::host::Warn(refused);
    return 2;
  }
  tallyfox::host::UseOffscreenWithoutDisplay();
  tallyfox::ui::Application app(argc, argv);
  tallyfox::InstallJebPopupList();
  QApplication::setApplicationName(QStringLiteral("sheethost"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The substitute spreadsheet host of the takeoff control."));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("script"), QStringLiteral("Runs the host script FILE ('-' for standard input)."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("snapshot"),
                    QStringLiteral("In script mode, writes the last takeoff window's picture to PNG."),
                    QStringLiteral("PNG")});
  parser.addPositionalArgument(QStringLiteral("WORKBOOK"), QStringLiteral("The workbook the window opens."));
  // process handles --help itself and ends the program on an unknown option or a missing option
  // value, so Run sees only a parsed command line.
  parser.process(app);
  return tallyfox::host::Run(parser);
}

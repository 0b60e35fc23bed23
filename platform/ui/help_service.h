#pragma once
// The help service: forms start and stop help, show a help context or a help
// file's contents. Every request is recorded (tests read the record). A
// context or contents request opens the help file with the desktop's viewer
// when the file exists; when it does not, the user is told which file is
// missing, once per file in a run of the program.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QProcess;

namespace tallyfox::ui {

// Help commands a form's help handler receives.
constexpr int kHelpContext = 0x0001;

class HelpService {
 public:
  enum class Kind { Initialize, Uninitialize, Context, Contents };
  struct Request {
    Kind kind;
    QString helpFile;
    int context = 0;
    bool operator==(const Request&) const = default;
  };
  // Opens an existing help file at a context (0: its contents).
  using Opener = std::function<void(const QString& helpFile, int context)>;
  // Tells the user that a help file is missing.
  using MissingNotice = std::function<void(const QString& helpFile)>;

  HelpService();

  void Initialize(const QString& helpFile);
  void Uninitialize(const QString& helpFile);
  void ShowContext(const QString& helpFile, int context);
  void ShowContents(const QString& helpFile);

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  // Replace the opener (the default starts the desktop's viewer, DesktopViewerOpen)
  // and the notice (the default is a warning box naming the file).
  void SetOpener(Opener opener) { opener_ = std::move(opener); }
  void SetMissingNotice(MissingNotice notice) { missingNotice_ = std::move(notice); }

 private:
  void Open(const QString& helpFile, int context);

  std::vector<Request> requests_;
  Opener opener_;
  MissingNotice missingNotice_;
  QSet<QString> toldMissing_;
};

HelpService& Help();

// The arguments of the desktop's viewer (xdg-open) for a help file at a
// context: the file's address, at the anchor named by the context number
// for an HTML file, the only kind whose viewer takes a topic that way.
QStringList DesktopViewerArguments(const QString& helpFile, int context);
// Starts xdg-open with those arguments, without a shell; a viewer that
// cannot be started, or that ends in failure (no program for the file's
// kind), is reported in a warning box with what it said. The running
// process (null when it could not start), which deletes itself when done.
QProcess* DesktopViewerOpen(const QString& helpFile, int context);

// The text that tells the user a help file is missing.
QString MissingHelpFileText(const QString& helpFile);

// The application's own help file.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& helpFile);

}  // namespace tallyfox::ui

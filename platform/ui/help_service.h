#pragma once
// The help service: forms start and stop help, show a help context or a help
// file's contents. Every request is recorded (tests read the record); a
// context or contents request also opens the help file when it exists.

#include <QString>

#include <functional>
#include <vector>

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
  // Opens a help file at a context (0: its contents).
  using Opener = std::function<void(const QString& helpFile, int context)>;

  HelpService();

  void Initialize(const QString& helpFile);
  void Uninitialize(const QString& helpFile);
  void ShowContext(const QString& helpFile, int context);
  void ShowContents(const QString& helpFile);

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  // Replaces the opener (the default opens an existing file with the desktop's viewer).
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

 private:
  void Open(const QString& helpFile, int context);

  std::vector<Request> requests_;
  Opener opener_;
};

HelpService& Help();

// The application's own help file.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& helpFile);

}  // namespace tallyfox::ui

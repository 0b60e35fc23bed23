#include "platform/ui/help_service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tallyfox::ui {
namespace {
QString applicationHelpFile;
}

HelpService::HelpService()
    : opener_([](const QString& helpFile, int) { QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile)); }) {}

void HelpService::Initialize(const QString& helpFile) { requests_.push_back({Kind::Initialize, helpFile, 0}); }

void HelpService::Uninitialize(const QString& helpFile) { requests_.push_back({Kind::Uninitialize, helpFile, 0}); }

void HelpService::ShowContext(const QString& helpFile, int context) {
  requests_.push_back({Kind::Context, helpFile, context});
  Open(helpFile, context);
}

void HelpService::ShowContents(const QString& helpFile) {
  requests_.push_back({Kind::Contents, helpFile, 0});
  Open(helpFile, 0);
}

void HelpService::Open(const QString& helpFile, int context) {
  if (!helpFile.isEmpty() && QFileInfo::exists(helpFile) && opener_) opener_(helpFile, context);
}

HelpService& Help() {
  static HelpService service;
  return service;
}

QString ApplicationHelpFile() { return applicationHelpFile; }

void SetApplicationHelpFile(const QString& helpFile) { applicationHelpFile = helpFile; }

}  // namespace tallyfox::ui

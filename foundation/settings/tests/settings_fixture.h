#pragma once
// The registry store in a temporary folder that also takes the settings
// files, and an owner component named like a dialog.

#include "platform/registry/tests/registry_fixture.h"

#include <QObject>
#include <QString>

namespace tallyfox {

class SettingsFixture : public registry::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    owner_.setObjectName("dlgScale");
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  QObject owner_;
};

}  // namespace tallyfox

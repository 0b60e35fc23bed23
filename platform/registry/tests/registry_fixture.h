#pragma once
// Points the registry store at a temporary folder for the test's duration.

#include "platform/registry/store_locations.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::registry {

class RegistryFixture : public testing::Test {
 protected:
  void SetUp() override { SetStoreLocations(StoreLocations{dir_.filePath("user"), dir_.filePath("machine")}); }
  void TearDown() override { SetStoreLocations(std::nullopt); }

  static QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir dir_;
};

}  // namespace tallyfox::registry

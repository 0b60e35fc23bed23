#pragma once
// Points the registry store at a temporary folder for the test's duration.

#include "platform/registry/store_locations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::registry {

class RegistryFixture : public testing::Test {
 protected:
  void SetUp() override { SetStoreLocations(StoreLocations{dir_.filePath("user"), dir_.filePath("machine")}); }
  void TearDown() override { SetStoreLocations(std::nullopt); }

  QTemporaryDir dir_;
};

}  // namespace tallyfox::registry

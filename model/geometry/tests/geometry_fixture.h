#pragma once
// Each test starts with the kernel's flags off and leaves them as it found
// them, since some routines turn a flag on for good.

#include "model/geometry/gkernel.h"

#include <gtest/gtest.h>

namespace tallyfox {

class GeometryTest : public testing::Test {
 protected:
  void SetUp() override { SetGeomFlags({}); }
  void TearDown() override { SetGeomFlags(saved_); }

 private:
  GeomFlags saved_ = GetGeomFlags();
};

}  // namespace tallyfox

#pragma once
// A takeoff side of a project held in memory, for tests and fuzzing.

#include "control/project/project_header.h"

#include <memory>

namespace tallyfox::testing {

class MemoryProjectTakeoff : public TProjectTakeoff {
 public:
  QString Job() const override { return job; }
  void SetJob(const QString& value) override { job = value; }
  QString Location() const override { return location; }
  void SetLocation(const QString& value) override { location = value; }
  QString Measurement() const override { return measurement; }
  void SetMeasurement(const QString& value) override { measurement = value; }
  int Version() const override { return version; }
  void SetVersion(int value) override { version = value; }
  void SetUseDrawingNames(bool value) override { useDrawingNames = value; }
  TProjectDefaults Defaults() const override { return defaults; }
  TJebDrawingList* drawinglist() const override { return drawings.get(); }

  QString job, location, measurement;
  int version = 0;
  bool useDrawingNames = false;
  TProjectDefaults defaults{2, 3, true, true, false, true, "Project:", "Location:", "Estimator:"};
  // None stands for a control without a takeoff window.
  std::unique_ptr<TJebDrawingList> drawings = std::make_unique<TJebDrawingList>();
};

}  // namespace tallyfox::testing

#pragma once
// The takeoff side of the project header exchange over the digitizer
// interface component: its titles, text version, project defaults and the
// drawings of its takeoff window.

#include "control/project/project_header.h"

namespace tallyfox {

class TJebCustomDigitizer_InterfaceXL;

class TComponentProjectTakeoff final : public TProjectTakeoff {
 public:
  explicit TComponentProjectTakeoff(TJebCustomDigitizer_InterfaceXL& component) : fComponent(component) {}

  QString Job() const override;
  void SetJob(const QString& value) override;
  QString Location() const override;
  void SetLocation(const QString& value) override;
  QString Measurement() const override;
  void SetMeasurement(const QString& value) override;
  int Version() const override;
  void SetVersion(int value) override;
  void SetUseDrawingNames(bool value) override;
  TProjectDefaults Defaults() const override;
  TJebDrawingList* drawinglist() const override;

 private:
  TJebCustomDigitizer_InterfaceXL& fComponent;
};

}  // namespace tallyfox

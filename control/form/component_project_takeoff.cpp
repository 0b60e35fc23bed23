/*
 * Forwards each member of the project takeoff interface to the digitizer interface component it
 * was built on, so the project header reads and writes the component without knowing its type.
 */
#include "control/form/component_project_takeoff.h"

#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"

namespace tallyfox {

QString TComponentProjectTakeoff::Job() const { return fComponent.Job(); }
void TComponentProjectTakeoff::SetJob(const QString& value) { fComponent.SetJob(value); }
QString TComponentProjectTakeoff::Location() const { return fComponent.Location(); }
void TComponentProjectTakeoff::SetLocation(const QString& value) { fComponent.SetLocation(value); }
QString TComponentProjectTakeoff::Measurement() const { return fComponent.Measurement(); }
void TComponentProjectTakeoff::SetMeasurement(const QString& value) { fComponent.SetMeasurement(value); }
int TComponentProjectTakeoff::Version() const { return fComponent.Version(); }
void TComponentProjectTakeoff::SetVersion(int value) { fComponent.SetVersion(value); }
void TComponentProjectTakeoff::SetUseDrawingNames(bool value) { fComponent.SetUseDrawings(value); }

TProjectDefaults TComponentProjectTakeoff::Defaults() const {
  // Fields are given by position, so this order must follow TProjectDefaults: units, rounding,
  // round-up, dual-scale use and value, use drawings, then the three report titles.
  return {fComponent.DefaultUnits,        fComponent.DefaultLengthRounding, fComponent.DefaultRoundUp,
          fComponent.UseDualScaleDefault, fComponent.DualScaleDefault,      fComponent.DefaultUseDrawings(),
          fComponent.ReportTitle1,        fComponent.ReportTitle2,          fComponent.ReportTitle3};
}

TJebDrawingList* TComponentProjectTakeoff::drawinglist() const { return fComponent.DrawingList(); }

}  // namespace tallyfox

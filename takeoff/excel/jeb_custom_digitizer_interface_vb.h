#pragma once
// The digitizer interface component's second step: the cell data text in
// and out of the window's draw list, and the drawing list's count.

#include "takeoff/excel/jeb_custom_digitizer_interface.h"

namespace tallyfox {

class TJebCustomDigitizerInterfaceVB : public TJebCustomDigitizerInterface {
 public:
  using TJebCustomDigitizerInterface::TJebCustomDigitizerInterface;

  // The drawing list's line count, -1 without a window.
  virtual int GetDrawingCount() const = 0;
  // Merges a cell data text into the cell AppendCell.
  virtual void Append(const QString& buffer, const QString& AppendCell) = 0;
  // Loads a cell data text into the draw list.
  virtual void LoadW(const QString& buffer) = 0;
  void Load(const QString& buffer) { LoadW(buffer); }
  // The cell data text of the current cell; empty without a window.
  virtual QString compressDrawing() const = 0;
};

}  // namespace tallyfox

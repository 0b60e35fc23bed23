#pragma once
// The system's printers through Qt's printing support (CUPS): each one's caps
// from a full-page QPrinter, a page printed by drawing the band scaled from
// its own resolution to the printer's, and Print Setup as the printer dialog,
// whose "Print to File (PDF)" entry stands for the virtual printer.
//
// TALLYFOX_PRINTER=virtual hides the system printers (tests, demo).

#include <QString>

namespace tallyfox::print {

// Installs the system printers (the default one current, else the virtual
// printer) and the printer dialog as Print Setup. Returns the refusal of
// the default printer, if any.
QString InstallSystemPrinters();

}  // namespace tallyfox::print

#pragma once
// The workbook file: JSON, UTF-8.
//
//   {"format": "sheethost workbook", "version": 1,
//    "projectHeader": "...", "projectData": "...",
//    "sheets": [{"name": "Sheet1",
//                "cells": {"A1": {"value": 4, "drawingData": "//Drawing Data//\r\n..."}}}]}
//
// A cell's value is a number, a text, or absent. Texts are kept exactly,
// line breaks included. Members of the root, a sheet or a cell that are not
// named here are kept as they are and written back. Reading is total: a file that is not such a
// workbook raises EWorkbookFileError naming what is wrong, and nothing is
// half read. Saving replaces the file atomically.

#include "host/workbook/workbook.h"
#include "platform/base/exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tallyfox::host {

class EWorkbookFileError : public Exception {
 public:
  using Exception::Exception;
};

QByteArray WorkbookToJson(const Workbook& book);
// Raises EWorkbookFileError; `origin` names the file in the message.
Workbook WorkbookFromJson(const QByteArray& json, const QString& origin);

// The largest workbook read.
inline constexpr std::int64_t kMaxWorkbookBytes = std::int64_t{512} << 20;

// Raises EWorkbookFileError for a file that cannot be read, is not a regular
// file (a device, a FIFO) or is larger than kMaxWorkbookBytes.
Workbook ReadWorkbookFile(const QString& path);
// Raises EWorkbookFileError with the system's reason when the file cannot be
// written; the old file is then untouched.
void SaveWorkbookFile(const Workbook& book, const QString& path);

}  // namespace tallyfox::host

#pragma once
// The members of the control's dual interface IITallyfox_IF, in vtable
// order (after IDispatch's seven slots; a property's get before its put).
// This one table makes the interface's vtable, its IDispatch table, the
// type-library text and the forwarding to the control form; the row format
// is in member_table_macros.h.

#include "control/automation/member_table_macros.h"

// clang-format off
#define TALLYFOX_AUTOMATION_MEMBERS(X) \
  X(0xCB,  Function, digitize_Area,           ShowsTakeoffHelp, digitize_Area,            (InOut, double, Area), (Retval, LONG, Value)) \
  X(0xCC,  Function, digitize_ContLen,        ShowsTakeoffHelp, digitize_ContLen,         (InOut, double, Length), (Retval, LONG, Value)) \
  X(0xCD,  Function, digitize_Count,          ShowsTakeoffHelp, digitize_Count,           (InOut, double, Count), (Retval, LONG, Value)) \
  X(0xCE,  Function, digitize_Print,          Shows,            digitize_Print,           (Retval, LONG, Value)) \
  X(0xD5,  Function, digitize_Scale,          Shows,            digitize_Scale,           (Retval, LONG, Value)) \
  X(0xD6,  Function, digitize_SecLen,         ShowsTakeoffHelp, digitize_SecLen,          (InOut, double, Length), (Retval, LONG, Value)) \
  X(0xD7,  Function, digitize_Setup,          Shows,            digitize_Setup,           (Retval, LONG, Value)) \
  X(0xD8,  Function, digitize_Test,           Raises,           digitize_Test,            (Retval, VARIANT_BOOL, Value)) \
  X(0xD9,  Function, digitize_ChangeScale,    Raises,           digitize_ChangeScale,     (In, LONG, iUnits), (In, BSTR, sScale), (In, BSTR, sScaleY), (In, double, fFactor), (In, double, fFactorY), (Retval, double, Value)) \
  X(0xE2,  Method,   Append,                  Shows,            Append,                   (In, BSTR, SRC), (In, BSTR, DwgData)) \
  X(0xE3,  Method,   Clear,                   Raises,           Clear) \
  X(0xE4,  Method,   CopyImage,               Raises,           CopyImage,                (In, LONG, ImageIndex)) \
  X(0xE7,  Method,   Load,                    Shows,            Load,                     (In, BSTR, DwgData)) \
  X(0xF0,  Method,   Print_Append,            Shows,            Print_Append,             (In, BSTR, DwgData)) \
  X(0xF1,  Method,   Print_Initiate,          Raises,           Print_Initiate) \
  X(0xF2,  Method,   Print_Setup,             Raises,           Print_Setup) \
  X(0xF6,  Method,   digitize_ChangeStyle,    Raises,           digitize_ChangeStyle,     (InOut, LONG, Style)) \
  X(0xFC,  Function, IsTallyfoxCell,          Raises,           IsTallyfoxCell,           (In, BSTR, DwgData), (InOut, LONG, DrawingNo), (InOut, BSTR, CellScale), (InOut, BSTR, FactorString), (InOut, BSTR, CellType), (InOut, VARIANT_BOOL, NewCell), (Retval, VARIANT_BOOL, Value)) \
  X(0xFF,  Method,   UpdateCheck,             Raises,           UpdateCheck) \
  X(0x102, Method,   digitize_HelpAbout,      Raises,           digitize_HelpAbout) \
  X(0x107, Method,   digitize_setVersion,     Raises,           digitize_setVersion,      (In, BSTR, Version), (In, VARIANT_BOOL, Use_XLAM)) \
  X(0x108, Get,      AppFile,                 Raises,           AppFile,                  (Retval, BSTR, Value)) \
  X(0x108, Put,      AppFile,                 Raises,           SetAppFile,               (In, BSTR, Value)) \
  X(0x109, Get,      HelpFile,                Raises,           HelpFile,                 (Retval, BSTR, Value)) \
  X(0x109, Put,      HelpFile,                Raises,           SetHelpFile,              (In, BSTR, Value)) \
  X(0x10A, Get,      InstallPath,             Raises,           InstallPath,              (Retval, BSTR, Value)) \
  X(0x10A, Put,      InstallPath,             Raises,           SetInstallPath,           (In, BSTR, Value)) \
  X(0x123, Get,      CellType,                Raises,           GetCellType,              (Retval, BSTR, Value)) \
  X(0x122, Get,      CellScale,               Raises,           GetCellScale,             (Retval, BSTR, Value)) \
  X(0xDC,  Get,      LineColor,               Raises,           GetLineColor,             (Retval, OLE_COLOR, Value)) \
  X(0xDB,  Get,      Factor,                  Raises,           GetFactor,                (Retval, double, Value)) \
  X(0xD1,  Get,      DrawingData,             Raises,           GetDrawingData,           (Retval, BSTR, Value)) \
  X(0xD1,  Put,      DrawingData,             Shows,            SetDrawingData,           (In, BSTR, Value)) \
  X(0xC9,  Get,      SRC,                     Raises,           GetSRC,                   (Retval, BSTR, Value)) \
  X(0xC9,  Put,      SRC,                     Shows,            SetSRC,                   (In, BSTR, Value)) \
  X(0xCA,  Function, digitize_ManageDrawings, Raises,           digitize_ManageDrawings,  (In, VARIANT_BOOL, NewCell), (Retval, VARIANT_BOOL, Value)) \
  X(0xDA,  Get,      VisibleDrawingIndex,     Raises,           GetVisibleDrawingIndex,   (Retval, LONG, Value)) \
  X(0xDA,  Put,      VisibleDrawingIndex,     Raises,           SetVisibleDrawingIndex,   (In, LONG, Value)) \
  X(0xE0,  Get,      DrawingInfo,             Raises,           getDrawingInfo,           (In, LONG, DrawingNo), (Retval, BSTR, Value)) \
  X(0xE0,  Put,      DrawingInfo,             Raises,           setDrawingInfo,           (In, LONG, DrawingNo), (In, BSTR, Value)) \
  X(0xE1,  Get,      DrawingCount,            Raises,           GetDrawingCount,          (Retval, LONG, Value)) \
  X(0xE6,  Get,      ManagerDrawingInfo,      Raises,           getManagerDrawingInfo,    (In, LONG, DrawingNo), (Retval, BSTR, Value)) \
  X(0xE6,  Put,      ManagerDrawingInfo,      Raises,           setManagerDrawingInfo,    (In, LONG, DrawingNo), (In, BSTR, Value)) \
  X(0xE8,  Get,      ManagerDrawingCount,     Raises,           GetManagerDrawingCount,   (Retval, LONG, Value)) \
  X(0xE9,  Method,   Manager_Initiate,        Raises,           Manager_Initiate) \
  X(0xEA,  Method,   Manager_Terminate,       Raises,           Manager_Terminate) \
  X(0xEC,  Method,   ApplyDefaults,           Raises,           ApplyDefaults) \
  X(0xED,  Get,      DefaultData,             Raises,           GetDefaultData,           (Retval, BSTR, Value)) \
  X(0xED,  Put,      DefaultData,             Raises,           SetDefaultData,           (In, BSTR, Value)) \
  X(0xF3,  Get,      CellStyle,               Raises,           Get_CurrentCellStyle,     (Retval, LONG, Value)) \
  X(0xF7,  Get,      NewCell,                 Raises,           GetNewCell,               (Retval, VARIANT_BOOL, Value)) \
  X(0xDD,  Get,      ShowHints,               Raises,           GetShowHints,             (Retval, VARIANT_BOOL, Value)) \
  X(0xDD,  Put,      ShowHints,               Raises,           SetShowHints,             (In, VARIANT_BOOL, Value)) \
  X(0xDE,  Get,      DefaultHeader,           Raises,           GetDefaultHeader,         (Retval, BSTR, Value)) \
  X(0xDE,  Put,      DefaultHeader,           Raises,           SetDefaultHeader,         (In, BSTR, Value)) \
  X(0xF8,  Get,      FastMode,                Raises,           GetFastMode,              (Retval, VARIANT_BOOL, Value)) \
  X(0xFA,  Get,      UpdateRequired,          Raises,           UpdateRequired,           (Retval, VARIANT_BOOL, Value)) \
  X(0xFB,  Get,      AbsoluteDrawingIndex,    Raises,           GetAbsoluteDrawingIndex,  (Retval, LONG, Value)) \
  X(0xFD,  Get,      DrawingListItemChange,   Raises,           GetDrawingListItemChange, (Retval, VARIANT_BOOL, Value)) \
  X(0x100, Method,   NewProject,              Raises,           NewProject) \
  X(0x103, Get,      Units,                   Raises,           GetUnits,                 (Retval, LONG, Value)) \
  X(0x104, Method,   ClearCells,              Raises,           ClearCells) \
  X(0x105, Get,      Factory,                 Raises,           GetFactorY,               (Retval, double, Value)) \
  X(0x10C, Get,      Scale,                   Raises,           GetScale,                 (Retval, BSTR, Value)) \
  X(0x10D, Get,      ScaleY,                  Raises,           GetScaleY,                (Retval, BSTR, Value)) \
  X(0x10E, Method,   CellsLoaded,             Raises,           CellsLoaded) \
  X(0x10F, Get,      FactorString,            Raises,           GetFactorString,          (Retval, BSTR, Value)) \
  X(0x110, Get,      LastTakeoffInfo,         Raises,           GetLastTakeoffInfo,       (Retval, BSTR, Value)) \
  X(0x110, Put,      LastTakeoffInfo,         Raises,           SetLastTakeoffInfo,       (In, BSTR, Value)) \
  X(0xF4,  Get,      ExcelVersion,            Raises,           ExcelVersion,             (Retval, LONG, Value)) \
  X(0xF4,  Put,      ExcelVersion,            Raises,           SetExcelVersion,          (In, LONG, Value)) \
  X(0xCF,  Get,      VisibleDrawingCount,     Raises,           GetVisibleDrawingCount,   (Retval, LONG, Value)) \
  X(0xD0,  Get,      Hidden,                  Raises,           Get_Hidden,               (In, LONG, DrawingNo), (Retval, VARIANT_BOOL, Value)) \
  X(0xD2,  Get,      UseDrawingNames,         Raises,           GetUseDrawingNames,       (Retval, VARIANT_BOOL, Value)) \
  X(0xD3,  Get,      VisibleDrawingName,      Raises,           Get_VisibleDrawingName,   (In, LONG, Index), (Retval, BSTR, Value)) \
  X(0xD4,  Get,      AutomaticConversion,     Raises,           GetAutomaticConversion,   (Retval, VARIANT_BOOL, Value)) \
  X(0xDF,  Get,      IsSameScaleType,         Raises,           IsSameScaleType,          (InOut, LONG, OldType), (Retval, VARIANT_BOOL, Value))
// clang-format on

// The interface's members against the published member table, written out
// here on its own: DISPID, name, kind, parameters, result, whether a
// failure is shown, and the form operation, in vtable order.

#include "control/automation/automation_dispatch.h"
#include "control/automation/automation_interface.h"
#include "control/automation/member_info.h"
#include "control/automation/type_library.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <cstring>
#include <string>

namespace tallyfox {
namespace {

// One member as the published table states it, kept in strings so it can be compared with what
// ParamsOf and ResultOf render from MemberInfo.
struct Expected {
  com::DISPID id;
  const char* name;
  const char* kind;    // method, get or put
  const char* params;  // "in long iUnits, in/out double Area, ..."
  const char* result;  // "none" when there is none
  // True when a failure goes to a message box instead of reaching the caller.
  bool shows;
  const char* operation;
};

// clang-format off
const Expected kExpected[] = {
    {0xCB, "digitize_Area", "method", "in/out double Area", "long", true, "digitize_Area"},
    {0xCC, "digitize_ContLen", "method", "in/out double Length", "long", true, "digitize_ContLen"},
    {0xCD, "digitize_Count", "method", "in/out double Count", "long", true, "digitize_Count"},
    {0xCE, "digitize_Print", "method", "", "long", true, "digitize_Print"},
    {0xD5, "digitize_Scale", "method", "", "long", true, "digitize_Scale"},
    {0xD6, "digitize_SecLen", "method", "in/out double Length", "long", true, "digitize_SecLen"},
    {0xD7, "digitize_Setup", "method", "", "long", true, "digitize_Setup"},
    {0xD8, "digitize_Test", "method", "", "VARIANT_BOOL", false, "digitize_Test"},
    {0xD9, "digitize_ChangeScale", "method", "in long iUnits, in BSTR sScale, in BSTR sScaleY, in double fFactor, in double fFactorY", "double", false, "digitize_ChangeScale"},
    {0xE2, "Append", "method", "in BSTR SRC, in BSTR DwgData", "none", true, "Append"},
    {0xE3, "Clear", "method", "", "none", false, "Clear"},
    {0xE4, "CopyImage", "method", "in long ImageIndex", "none", false, "CopyImage"},
    {0xE7, "Load", "method", "in BSTR DwgData", "none", true, "Load"},
    {0xF0, "Print_Append", "method", "in BSTR DwgData", "none", true, "Print_Append"},
    {0xF1, "Print_Initiate", "method", "", "none", false, "Print_Initiate"},
    {0xF2, "Print_Setup", "method", "", "none", false, "Print_Setup"},
    {0xF6, "digitize_ChangeStyle", "method", "in/out long Style", "none", false, "digitize_ChangeStyle"},
    {0xFC, "IsTallyfoxCell", "method", "in BSTR DwgData, in/out long DrawingNo, in/out BSTR CellScale, in/out BSTR FactorString, in/out BSTR CellType, in/out VARIANT_BOOL NewCell", "VARIANT_BOOL", false, "IsTallyfoxCell"},
    {0xFF, "UpdateCheck", "method", "", "none", false, "UpdateCheck"},
    {0x102, "digitize_HelpAbout", "method", "", "none", false, "digitize_HelpAbout"},
    {0x107, "digitize_setVersion", "method", "in BSTR Version, in VARIANT_BOOL Use_XLAM", "none", false, "digitize_setVersion"},
    {0x108, "AppFile", "get", "", "BSTR", false, "AppFile"},
    {0x108, "AppFile", "put", "in BSTR Value", "none", false, "SetAppFile"},
    {0x109, "HelpFile", "get", "", "BSTR", false, "HelpFile"},
    {0x109, "HelpFile", "put", "in BSTR Value", "none", false, "SetHelpFile"},
    {0x10A, "InstallPath", "get", "", "BSTR", false, "InstallPath"},
    {0x10A, "InstallPath", "put", "in BSTR Value", "none", false, "SetInstallPath"},
    {0x123, "CellType", "get", "", "BSTR", false, "GetCellType"},
    {0x122, "CellScale", "get", "", "BSTR", false, "GetCellScale"},
    {0xDC, "LineColor", "get", "", "OLE_COLOR", false, "GetLineColor"},
    {0xDB, "Factor", "get", "", "double", false, "GetFactor"},
    {0xD1, "DrawingData", "get", "", "BSTR", false, "GetDrawingData"},
    {0xD1, "DrawingData", "put", "in BSTR Value", "none", true, "SetDrawingData"},
    {0xC9, "SRC", "get", "", "BSTR", false, "GetSRC"},
    {0xC9, "SRC", "put", "in BSTR Value", "none", true, "SetSRC"},
    {0xCA, "digitize_ManageDrawings", "method", "in VARIANT_BOOL NewCell", "VARIANT_BOOL", false, "digitize_ManageDrawings"},
    {0xDA, "VisibleDrawingIndex", "get", "", "long", false, "GetVisibleDrawingIndex"},
    {0xDA, "VisibleDrawingIndex", "put", "in long Value", "none", false, "SetVisibleDrawingIndex"},
    {0xE0, "DrawingInfo", "get", "in long DrawingNo", "BSTR", false, "getDrawingInfo"},
    {0xE0, "DrawingInfo", "put", "in long DrawingNo, in BSTR Value", "none", false, "setDrawingInfo"},
    {0xE1, "DrawingCount", "get", "", "long", false, "GetDrawingCount"},
    {0xE6, "ManagerDrawingInfo", "get", "in long DrawingNo", "BSTR", false, "getManagerDrawingInfo"},
    {0xE6, "ManagerDrawingInfo", "put", "in long DrawingNo, in BSTR Value", "none", false, "setManagerDrawingInfo"},
    {0xE8, "ManagerDrawingCount", "get", "", "long", false, "GetManagerDrawingCount"},
    {0xE9, "Manager_Initiate", "method", "", "none", false, "Manager_Initiate"},
    {0xEA, "Manager_Terminate", "method", "", "none", false, "Manager_Terminate"},
    {0xEC, "ApplyDefaults", "method", "", "none", false, "ApplyDefaults"},
    {0xED, "DefaultData", "get", "", "BSTR", false, "GetDefaultData"},
    {0xED, "DefaultData", "put", "in BSTR Value", "none", false, "SetDefaultData"},
    {0xF3, "CellStyle", "get", "", "long", false, "Get_CurrentCellStyle"},
    {0xF7, "NewCell", "get", "", "VARIANT_BOOL", false, "GetNewCell"},
    {0xDD, "ShowHints", "get", "", "VARIANT_BOOL", false, "GetShowHints"},
    {0xDD, "ShowHints", "put", "in VARIANT_BOOL Value", "none", false, "SetShowHints"},
    {0xDE, "DefaultHeader", "get", "", "BSTR", false, "GetDefaultHeader"},
    {0xDE, "DefaultHeader", "put", "in BSTR Value", "none", false, "SetDefaultHeader"},
    {0xF8, "FastMode", "get", "", "VARIANT_BOOL", false, "GetFastMode"},
    {0xFA, "UpdateRequired", "get", "", "VARIANT_BOOL", false, "UpdateRequired"},
    {0xFB, "AbsoluteDrawingIndex", "get", "", "long", false, "GetAbsoluteDrawingIndex"},
    {0xFD, "DrawingListItemChange", "get", "", "VARIANT_BOOL", false, "GetDrawingListItemChange"},
    {0x100, "NewProject", "method", "", "none", false, "NewProject"},
    {0x103, "Units", "get", "", "long", false, "GetUnits"},
    {0x104, "ClearCells", "method", "", "none", false, "ClearCells"},
    {0x105, "Factory", "get", "", "double", false, "GetFactorY"},
    {0x10C, "Scale", "get", "", "BSTR", false, "GetScale"},
    {0x10D, "ScaleY", "get", "", "BSTR", false, "GetScaleY"},
    {0x10E, "CellsLoaded", "method", "", "none", false, "CellsLoaded"},
    {0x10F, "FactorString", "get", "", "BSTR", false, "GetFactorString"},
    {0x110, "LastTakeoffInfo", "get", "", "BSTR", false, "GetLastTakeoffInfo"},
    {0x110, "LastTakeoffInfo", "put", "in BSTR Value", "none", false, "SetLastTakeoffInfo"},
    {0xF4, "ExcelVersion", "get", "", "long", false, "ExcelVersion"},
    {0xF4, "ExcelVersion", "put", "in long Value", "none", false, "SetExcelVersion"},
    {0xCF, "VisibleDrawingCount", "get", "", "long", false, "GetVisibleDrawingCount"},
    {0xD0, "Hidden", "get", "in long DrawingNo", "VARIANT_BOOL", false, "Get_Hidden"},
    {0xD2, "UseDrawingNames", "get", "", "VARIANT_BOOL", false, "GetUseDrawingNames"},
    {0xD3, "VisibleDrawingName", "get", "in long Index", "BSTR", false, "Get_VisibleDrawingName"},
    {0xD4, "AutomaticConversion", "get", "", "VARIANT_BOOL", false, "GetAutomaticConversion"},
    {0xDF, "IsSameScaleType", "get", "in/out long OldType", "VARIANT_BOOL", false, "IsSameScaleType"},
};
// clang-format on

std::string TypeName(std::string_view type) { return type == "LONG" ? "long" : std::string(type); }

// Renders the non-result parameters as a comma-separated list of direction, type and name, with
// LONG written as long; for IsTallyfoxCell the list starts "in BSTR DwgData, in/out long
// DrawingNo".
std::string ParamsOf(const MemberInfo& member) {
  std::string params;
  for (const MemberParam& param : member.Params()) {
    if (param.direction != ParamDirection::Retval) {
      // The separator is added only from the second parameter on, so the list has no leading
      // comma.
      params += (params.empty() ? "" : ", ") + std::string(param.direction == ParamDirection::In ? "in " : "in/out ") +
                TypeName(param.type) + " " + std::string(param.name);
    }
  }
  return params;
}

// The result type is the type of a final Retval parameter, else "none": LineColor's single Retval
// gives "OLE_COLOR", and Clear, with no parameters, gives "none".
std::string ResultOf(const MemberInfo& member) {
  const auto params = member.Params();
  return !params.empty() && params.back().direction == ParamDirection::Retval ? TypeName(params.back().type)
                                                                              : "none";
}

// Compares each generated member with the hand-written row at the same index, so the two lists
// must stay in the same order.
TEST(AutomationMembers, MatchThePublishedTableInVtableOrder) {
  // Indexed by the MemberKind enumerator, so this order must follow the enum's Method, Function,
  // Get, Put; both kinds of method print as "method".
  static constexpr const char* kKinds[] = {"method", "method", "get", "put"};
  const auto members = AutomationMembers();
  // Both counts must change together when a row is added: the number of hand-written rows and the
  // fixed 77.
  ASSERT_EQ(members.size(), std::size(kExpected));
  ASSERT_EQ(members.size(), 77u);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Expected& want = kExpected[i];
    const MemberInfo& got = members[i];
    // Labels every failure below with the member's name.
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.name, want.name);
    EXPECT_STREQ(kKinds[static_cast<int>(got.kind)], want.kind);
    EXPECT_EQ(ParamsOf(got), want.params);
    EXPECT_EQ(ResultOf(got), want.result);
    EXPECT_EQ(got.failure.shown, want.shows);
    EXPECT_EQ(got.operation, want.operation);
    // Only a method with a result is a Function; the result comes last.
    EXPECT_EQ(got.kind == MemberKind::Function, want.kind == std::string_view("method") && ResultOf(got) != "none");
    // The condition p + 1 < size checks every parameter but the last and, unlike size() - 1, does
    // not wrap around for a member with no parameters.
    for (std::size_t p = 0; p + 1 < got.Params().size(); ++p) {
      EXPECT_NE(got.Params()[p].direction, ParamDirection::Retval);
    }
  }
}

TEST(AutomationMembers, TakeoffsShowFailuresWithTheTakeoffHelpContext) {
  for (const MemberInfo& member : AutomationMembers()) {
    // The four members whose rows carry the takeoff help context; every other member must have 0.
    const bool takeoff = member.name == "digitize_Area" || member.name == "digitize_ContLen" ||
                         member.name == "digitize_Count" || member.name == "digitize_SecLen";
    // Checks the help context alone, so a member that raises and a member that shows with context
    // 0 both pass here.
    EXPECT_EQ(member.failure.helpContext, takeoff ? 376 : 0) << member.name;
  }
}

// The vtable slot of a virtual method (the Itanium C++ ABI keeps one plus
// the slot's byte offset in a pointer to a virtual member function).
template <class M>
std::size_t SlotOf(M member) {
  std::uintptr_t word = 0;
  // memcpy reads the representation of the member pointer without a cast, which pointer-to-member
  // types do not allow.
  std::memcpy(&word, &member, sizeof(word));
  // Subtracting 1 and dividing by the pointer size gives the slot: with 8-byte pointers, slot 7 is
  // stored as 57, and (57 - 1) / 8 = 7.
  return (word - 1) / sizeof(void*);
}

// IUnknown's three methods and IDispatch's four fill slots 0 to 6, so Invoke sits at 6 and the
// first table member must sit at 7.
TEST(AutomationMembers, VtableFollowsTheTableAfterIDispatch) {
  std::vector<std::size_t> positions;
// Records the slot of each row's vtable method in table order; the get and put rows of a property
// are separate methods with separate slots.
#define TALLYFOX_SLOT(id, kind, name, failure, operation, ...) \
  positions.push_back(SlotOf(&IITallyfox_IF::TALLYFOX_MEMBER_CPP_NAME(kind, name)));
  TALLYFOX_AUTOMATION_MEMBERS(TALLYFOX_SLOT)
#undef TALLYFOX_SLOT
  ASSERT_EQ(positions.size(), 77u);
  EXPECT_EQ(SlotOf(&IITallyfox_IF::Invoke), 6u);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Row i must sit at slot 7 + i, so the vtable order equals the table order with no gaps; the
    // kExpected name labels a failing slot.
    EXPECT_EQ(positions[i], 7 + i) << kExpected[i].name;
  }
}

TEST(AutomationMembers, NamesReachTheirDispids) {
  for (const Expected& want : kExpected) {
    // Lowercasing every name checks that the lookup ignores case; the u16string provides the
    // writable buffer that LPOLESTR needs.
    std::u16string name = QString::fromLatin1(want.name).toLower().toStdU16String();
    com::LPOLESTR names[] = {name.data()};
    com::DISPID id = 0;
    // Looks up one name with IID_NULL; the get row and put row of a property share a name and must
    // both reach the same DISPID.
    ASSERT_EQ(kAutomationDispatch.GetIDsOfNames(com::IID_NULL, names, 1, &id), com::S_OK) << want.name;
    EXPECT_EQ(id, want.id) << want.name;
  }
  // Source() is the text that the control's forwarded members give the wrapper as the error
  // source.
  EXPECT_EQ(kAutomationDispatch.Source(), u"TallyfoxXL.ITallyfox_IF");
}

TEST(TypeLibrary, DeclaresTheLibraryInterfacesAndCoclass) {
  const QString text = TypeLibraryText();
  // The text must open with the library attribute block, its uuid and version 1.0; on failure the
  // first 200 characters are printed.
  EXPECT_TRUE(text.startsWith(u"[\n  uuid(9ED00EAB-1C14-4E77-9757-52E6E5F91950),\n  version(1.0),\n")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains(u"library TallyfoxXL\n"));
  // The dual interface derives from IDispatch, matching the vtable layout checked above.
  EXPECT_TRUE(text.contains(u"    uuid(AEC3B22A-EB0D-4E89-9E13-66F7385EF1B1),\n    dual,\n    oleautomation\n  ]\n"
                            u"  interface IITallyfox_IF: IDispatch\n"));
  // The event interface is a dispinterface, without the dual attribute.
  EXPECT_TRUE(text.contains(u"    uuid(FEB35888-BB0E-4E63-94C1-94958DEBB80D)\n  ]\n  dispinterface IITallyfox_IFEvents\n"));
  // The coclass carries the control attribute.
  EXPECT_TRUE(text.contains(u"    uuid(259EB433-2699-4D2C-A252-901C33020269),\n    control\n  ]\n  coclass ITallyfox_IF\n"));
  // The count matches the 77 table rows.
  EXPECT_EQ(text.count(u"HRESULT _stdcall "), 77);
  // The samples cover each declaration form: a method with in/out pointers and a trailing [out,
  // retval] named Value, an indexed propput, a propget returning OLE_COLOR, and a method without
  // parameters; DISPIDs print as eight hex digits.
  const char16_t* members[] = {
      u"    [id(0x000000FC)]\n    HRESULT _stdcall IsTallyfoxCell([in] BSTR DwgData, [in, out] long* DrawingNo, "
      u"[in, out] BSTR* CellScale, [in, out] BSTR* FactorString, [in, out] BSTR* CellType, "
      u"[in, out] VARIANT_BOOL* NewCell, [out, retval] VARIANT_BOOL* Value);\n",
      u"    [propput, id(0x000000E0)]\n    HRESULT _stdcall DrawingInfo([in] long DrawingNo, [in] BSTR Value);\n",
      u"    [propget, id(0x000000DC)]\n    HRESULT _stdcall LineColor([out, retval] OLE_COLOR* Value);\n",
      u"    [id(0x000000E3)]\n    HRESULT _stdcall Clear();\n",
  };
  // Each sample must appear verbatim, indentation and line breaks included; a miss prints the
  // expected text.
  for (const char16_t* member : members) {
    EXPECT_TRUE(text.contains(QString::fromUtf16(member))) << QString::fromUtf16(member).toStdString();
  }
}

}  // namespace
}  // namespace tallyfox

// The wrapper's conversions and failure handling, over a small form whose
// operations have the shapes of the control form's.

#include "control/automation/member_call.h"
#include "platform/com/ole_error.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using com::BSTR;
using com::HRESULT;
using com::LONG;
using com::VARIANT_BOOL;

// Each operation mirrors a shape the wrapper must map: getter and setter pairs, an int result read
// as a colour, a value result with an in/out double, a throwing variant of it, in/out references,
// and two kinds of failure.
struct FakeForm {
  QString text;
  bool flag = false;
  int version = 13;
  QString lastArgument;

  QString GetText() { return text; }
  void SetText(const QString& value) { text = value; }
  bool GetFlag() const { return flag; }
  void SetFlag(bool value) { flag = value; }
  int GetColor() { return 0xFF00FF; }
  int Takeoff(double& quantity) {
    quantity = 12.5;
    return 1;
  }
  // Writes its argument before throwing, so a test can see whether the wrapper copies it back on
  // failure.
  int BrokenTakeoff(double& quantity) {
    quantity = 99;
    throw Exception("No drawing is chosen.");
  }
  // Changes the scale and the new-cell flag only for a cell named "change".
  bool IsCell(const QString& data, int& drawing, QString& scale, bool& newCell) {
    lastArgument = data;
    if (data == u"change") {
      drawing = 4;
      scale = QStringLiteral("1/8\"");
      newCell = false;
    }
    return !data.isEmpty();
  }
  double ChangeScale(int units, const QString& scale) { return units * scale.toDouble(); }
  void Fail() { throw Exception("The cell address is not valid."); }
  void NotCarried() { com::ThrowNotImplemented(); }
};

const QString kSource = QStringLiteral("TallyfoxXL.ITallyfox_IF");

// Forwards with the raising policy unless another is given; the arguments are the raw COM-side
// values, deduced by value.
template <auto Operation, MemberFailure Failure = kMemberFailure_Raises, class... A>
HRESULT Call(FakeForm& form, A... args) {
  return ForwardMember<Operation, Failure>(form, kSource, args...);
}

struct ErrorText {
  QString description;
  QString source;
};

// Reads the error object that the last failing call left on the thread; returns empty texts when
// GetErrorInfo reports none.
ErrorText TakeError() {
  com::ComPtr<com::IErrorInfo> info;
  if (com::GetErrorInfo(0, info.Out()) != com::S_OK) {
    return {};
  }
  com::Bstr description;
  com::Bstr source;
  info->GetDescription(description.Out());
  info->GetSource(source.Out());
  return {description.ToQString(), source.ToQString()};
}

TEST(MemberCall, TextsBecomeStringsAndNewBstrsNeverNull) {
  FakeForm form;
  com::Bstr value(u"Grundriss EG");
  EXPECT_EQ(Call<&FakeForm::SetText>(form, value.Get()), com::S_OK);
  EXPECT_EQ(form.text, u"Grundriss EG");
  com::Bstr result;
  EXPECT_EQ(Call<&FakeForm::GetText>(form, result.Out()), com::S_OK);
  EXPECT_EQ(result.ToQString(), u"Grundriss EG");
  // The returned BSTR is a fresh allocation, not the caller's pointer handed back.
  EXPECT_NE(result.Get(), value.Get());

  EXPECT_EQ(Call<&FakeForm::SetText>(form, BSTR{}), com::S_OK);  // a null BSTR is the empty text
  EXPECT_EQ(Call<&FakeForm::GetText>(form, result.Out()), com::S_OK);
  ASSERT_NE(result.Get(), nullptr);
  EXPECT_EQ(result.Length(), 0u);
}

TEST(MemberCall, BooleansAreTrueWhenNotZeroAndReturnedAsMinusOneOrZero) {
  FakeForm form;
  // Starts at 5, a value no conversion produces, so each check proves that the getter wrote the
  // result.
  VARIANT_BOOL result = VARIANT_BOOL{5};
  // A nonzero value other than VARIANT_TRUE, such as 1, is stored as true and comes back as -1.
  for (const auto& [argument, stored, returned] : {std::tuple{VARIANT_BOOL{1}, true, VARIANT_BOOL{-1}},
                                                   std::tuple{com::VARIANT_TRUE, true, VARIANT_BOOL{-1}},
                                                   std::tuple{com::VARIANT_FALSE, false, VARIANT_BOOL{0}}}) {
    EXPECT_EQ(Call<&FakeForm::SetFlag>(form, argument), com::S_OK);
    EXPECT_EQ(form.flag, stored);
    EXPECT_EQ(Call<&FakeForm::GetFlag>(form, &result), com::S_OK);
    EXPECT_EQ(result, returned);
  }
}

TEST(MemberCall, NumbersAndFieldsPassUnchanged) {
  FakeForm form;
  double factor = 0;
  com::Bstr scale(u"2.5");
  EXPECT_EQ(Call<&FakeForm::ChangeScale>(form, LONG{4}, scale.Get(), &factor), com::S_OK);
  EXPECT_EQ(factor, 10.0);
  // The int 0xFF00FF reaches an unsigned OLE_COLOR result with its bits unchanged.
  com::ULONG color = 0;
  EXPECT_EQ(Call<&FakeForm::GetColor>(form, &color), com::S_OK);
  EXPECT_EQ(color, 0xFF00FFu);
  LONG version = 0;
  // A pointer to a data member works as an operation: reading version acts as a property getter.
  EXPECT_EQ(Call<&FakeForm::version>(form, &version), com::S_OK);
  EXPECT_EQ(version, 13);
  double quantity = 3;
  LONG code = 0;
  // The in/out double comes before the retval, as in the takeoff members: quantity 3 goes in, and
  // 12.5 and the result 1 come out.
  EXPECT_EQ(Call<&FakeForm::Takeoff>(form, &quantity, &code), com::S_OK);
  EXPECT_EQ(quantity, 12.5);
  EXPECT_EQ(code, 1);
}

TEST(MemberCall, InOutArgumentsAreReplacedOnlyWhenTheOperationChangesThem) {
  FakeForm form;
  LONG drawing = 7;
  BSTR scale = com::SysAllocString(u"1:100");
  VARIANT_BOOL newCell = VARIANT_BOOL{1};
  VARIANT_BOOL result = com::VARIANT_FALSE;
  // Kept to show that the wrapper leaves the caller's pointer in place when nothing changed.
  const BSTR original = scale;

  com::Bstr other(u"not a cell of ours");
  EXPECT_EQ(Call<&FakeForm::IsCell>(form, other.Get(), &drawing, &scale, &newCell, &result), com::S_OK);
  EXPECT_EQ(form.lastArgument, u"not a cell of ours");
  EXPECT_EQ(result, com::VARIANT_TRUE);
  EXPECT_EQ(drawing, 7);
  EXPECT_EQ(scale, original);  // the caller's text, not freed
  EXPECT_EQ(newCell, 1);       // the caller's own true

  com::Bstr change(u"change");
  EXPECT_EQ(Call<&FakeForm::IsCell>(form, change.Get(), &drawing, &scale, &newCell, &result), com::S_OK);
  EXPECT_EQ(drawing, 4);
  EXPECT_EQ(com::BstrToQString(scale), u"1/8\"");
  EXPECT_EQ(newCell, com::VARIANT_FALSE);
  // After a change the argument holds a BSTR the wrapper allocated, which the caller now owns and
  // frees.
  com::SysFreeString(scale);
}

TEST(MemberCall, FailuresBecomeHresultsWithTheMessageAndTheProgId) {
  FakeForm form;
  // A thrown Exception becomes E_UNEXPECTED, with its message as the description and kSource as
  // the source.
  EXPECT_EQ(Call<&FakeForm::Fail>(form), com::E_UNEXPECTED);
  ErrorText error = TakeError();
  EXPECT_EQ(error.description, u"The cell address is not valid.");
  EXPECT_EQ(error.source, kSource);

  EXPECT_EQ(Call<&FakeForm::NotCarried>(form), com::E_NOTIMPL);
  error = TakeError();
  EXPECT_EQ(error.description, u"not available in this build");
  EXPECT_EQ(error.source, kSource);

  // A failed takeoff that does not show its failure leaves its argument.
  double quantity = 3;
  LONG code = 8;
  // BrokenTakeoff wrote 99 before throwing, yet quantity keeps 3 and the result is zeroed: outputs
  // are copied back only on success.
  EXPECT_EQ(Call<&FakeForm::BrokenTakeoff>(form, &quantity, &code), com::E_UNEXPECTED);
  EXPECT_EQ(quantity, 3);
  EXPECT_EQ(code, 0);
  // A null result pointer is refused with E_POINTER.
  EXPECT_EQ(Call<&FakeForm::GetText>(form, static_cast<BSTR*>(nullptr)), com::E_POINTER);
}

TEST(MemberCall, ShownFailuresGoToAnErrorBoxAndTheMemberSucceeds) {
  FakeForm form;
  // Queues the two boxes that the shown failures must open, each with its text, error type, OK
  // button and help context.
  ui::testing::ScriptedMessageDialogs dialogs;
  dialogs.Expect("No drawing is chosen.").Type(ui::MsgDlgType::Error).Buttons(ui::mbOK).HelpContext(376);
  dialogs.Expect("The cell address is not valid.").Type(ui::MsgDlgType::Error).Buttons(ui::mbOK).HelpContext(0);
  double quantity = 3;
  LONG code = 0;
  // Under the takeoff-help policy the failure opens the box with help context 376 and the call
  // returns S_OK; the in/out quantity keeps 3.
  EXPECT_EQ((Call<&FakeForm::BrokenTakeoff, kMemberFailure_ShowsTakeoffHelp>(form, &quantity, &code)), com::S_OK);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(quantity, 3);
  EXPECT_EQ((Call<&FakeForm::Fail, kMemberFailure_Shows>(form)), com::S_OK);
  // Both expected boxes were opened.
  EXPECT_EQ(dialogs.Pending(), 0);
  // An operation this build does not carry says so to the caller.
  EXPECT_EQ((Call<&FakeForm::NotCarried, kMemberFailure_Shows>(form)), com::E_NOTIMPL);
  EXPECT_EQ(TakeError().description, u"not available in this build");
  // Still two boxes: the not-implemented failure opened none.
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

}  // namespace
}  // namespace tallyfox

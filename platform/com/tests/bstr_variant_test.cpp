/*
 * Tests the BSTR helpers and the VARIANT conversion, copy and clear functions. The tests fix the
 * BSTR layout: a 4-byte byte count sits just before the first character and a terminator follows
 * the last. Null stands for empty text, and the Bstr wrapper owns its string and gives it up on a
 * move. VariantChangeType is checked through a table of Conversion records. Each record builds a
 * fresh source Variant, converts it and compares the field of the result that matches the target
 * type. Further cases read through by-reference variants, convert a variant onto itself and check
 * deep copying.
 */
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tallyfox::com {
namespace {

TEST(Bstr, LengthPrefixAndTerminatorSurroundTheText) {
  // The embedded zero shows that the length comes from the count, not from a search for a
  // terminator: three characters, six bytes.
  const char16_t text[] = u"a\0b";
  BSTR value = SysAllocStringLen(text, 3);
  std::uint32_t prefix = 0;
  // Reads the four bytes in front of the pointer through memcpy, so alignment does not matter; for
  // 3 UTF-16 characters they must hold 6, a byte count and not a character count.
  std::memcpy(&prefix, reinterpret_cast<char*>(value) - 4, 4);
  EXPECT_EQ(prefix, 6u);
  EXPECT_EQ(SysStringLen(value), 3u);
  EXPECT_EQ(SysStringByteLen(value), 6u);
  EXPECT_EQ(value[1], u'\0');
  // Index 3 is one past the counted characters, where the added terminator must sit.
  EXPECT_EQ(value[3], u'\0');
  EXPECT_EQ(BstrToQString(value), QStringView(text, 3).toString());
  SysFreeString(value);
}

TEST(Bstr, NullIsTheEmptyTextAndZeroFilledAllocation) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrToQString(nullptr), QString());
  // SysAllocString of null gives null, not an empty allocation, and SysFreeString accepts null.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
  Bstr zeros;
  // A null source with a length still allocates that many characters, zero-filled, with the
  // terminator after them at index 2; Attach hands the raw allocation to the wrapper.
  zeros.Attach(SysAllocStringLen(nullptr, 2));
  EXPECT_EQ(zeros.Length(), 2u);
  EXPECT_EQ(zeros.Get()[0], u'\0');
  EXPECT_EQ(zeros.Get()[2], u'\0');
}

TEST(Bstr, WrapperOwnsAndConvertsQString) {
  // Mixes a Latin-1 letter with a character outside Latin-1, so the round trip must keep full
  // UTF-16.
  const QString text = QStringLiteral("Fläche ≥ 2");
  Bstr value(text);
  EXPECT_EQ(value.ToQString(), text);
  Bstr moved(std::move(value));
  // The moved-from wrapper holds null, so only the moved-to wrapper still refers to the string.
  EXPECT_EQ(value.Get(), nullptr);
  EXPECT_EQ(moved.ToQString(), text);
  *moved.Out() = AllocBstr(u"x");
  EXPECT_EQ(moved.ToQString(), u"x");
}

// One conversion: source value, target type, expected result or failure.
struct Conversion {
  const char* name;
  // A factory rather than a stored Variant, so each case gets a new heap Variant that the loop
  // owns and deletes.
  Variant* (*make)();
  VARTYPE target;
  // When this is a failure code, number and text are not read and the result must stay VT_EMPTY.
  HRESULT expected;
  double number;        // expected value of a numeric or Boolean result
  const char16_t* text;  // expected text of a BSTR result
};

// Each helper returns a new heap Variant that the caller owns.
Variant* Int(LONG v) { return new Variant(v); }
Variant* Real(double v) { return new Variant(v); }
Variant* Text(const char16_t* t) { return new Variant(QStringView(t)); }

TEST(VariantChangeType, ConvertsTheTypesOfTheInterfaces) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. True is -1 in both
  // directions: true to I4 gives -1, and 5 to VT_BOOL gives -1. The real 0.1 must print as "0.1"
  // whatever the locale.
  const Conversion cases[] = {
      {"real rounds half to even", [] { return Real(2.5); }, VT_I4, S_OK, 2, nullptr},
      {"real rounds half to even up", [] { return Real(3.5); }, VT_I4, S_OK, 4, nullptr},
      {"real beyond I4", [] { return Real(3e9); }, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"I4 beyond I2", [] { return Int(70000); }, VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {"negative to UI4", [] { return Int(-1); }, VT_UI4, DISP_E_OVERFLOW, 0, nullptr},
      {"text to I4", [] { return Text(u" 12 "); }, VT_I4, S_OK, 12, nullptr},
      {"decimal text to R8", [] { return Text(u"1.25"); }, VT_R8, S_OK, 1.25, nullptr},
      {"bad text", [] { return Text(u"12x"); }, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"nan text", [] { return Text(u"nan"); }, VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"true to I4", [] { return new Variant(true); }, VT_I4, S_OK, -1, nullptr},
      {"number to Boolean", [] { return Int(5); }, VT_BOOL, S_OK, -1, nullptr},
      {"zero to Boolean", [] { return Real(0); }, VT_BOOL, S_OK, 0, nullptr},
      {"text to Boolean", [] { return Text(u"true"); }, VT_BOOL, S_OK, -1, nullptr},
      {"empty to I4", [] { return new Variant; }, VT_I4, S_OK, 0, nullptr},
      {"real to text ignores the locale", [] { return Real(0.1); }, VT_BSTR, S_OK, 0, u"0.1"},
      {"integer to text", [] { return Int(-42); }, VT_BSTR, S_OK, 0, u"-42"},
      {"Boolean to text", [] { return new Variant(true); }, VT_BSTR, S_OK, 0, u"-1"},
      {"text to dispatch", [] { return Text(u"x"); }, VT_DISPATCH, DISP_E_TYPEMISMATCH, 0, nullptr},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Variant> source(c.make());
    Variant result;
    // ASSERT ends the whole test at the first case whose return code differs, because the checks
    // of its result would then mean nothing.
    ASSERT_EQ(VariantChangeType(&result, source.get(), 0, c.target), c.expected);
    // A failed conversion must leave the result VT_EMPTY, not partly written.
    if (FAILED(c.expected)) {
      EXPECT_EQ(result.vt, VT_EMPTY);
      continue;
    }
    ASSERT_EQ(result.vt, c.target);
    switch (c.target) {
      // The expected number is a double; the integer field is converted for the comparison, so -1
      // and 0 compare exactly.
      case VT_I2: EXPECT_EQ(result.iVal, c.number); break;
      case VT_I4: EXPECT_EQ(result.lVal, c.number); break;
      case VT_R8: EXPECT_EQ(result.dblVal, c.number); break;
      case VT_BOOL: EXPECT_EQ(result.boolVal, c.number); break;
      case VT_BSTR: EXPECT_EQ(BstrToQString(result.bstrVal), QString::fromUtf16(c.text)); break;
      // A target with no branch here fails its case, so a new target type in the table needs its
      // own branch.
      default: FAIL();
    }
  }
}

TEST(VariantChangeType, ReadsThroughReferencesAndConvertsInPlace) {
  double number = 7.75;
  Variant byReference;
  // Builds a by-reference double by hand: the flag combined with VT_R8, pointing at a local that
  // outlives the call.
  byReference.vt = VT_BYREF | VT_R8;
  byReference.pdblVal = &number;
  Variant result;
  ASSERT_EQ(VariantChangeType(&result, &byReference, 0, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToQString(result.bstrVal), u"7.75");

  Variant inner(QStringView(u"-3"));
  Variant toVariant;
  toVariant.vt = VT_BYREF | VT_VARIANT;
  toVariant.pvarVal = &inner;
  // Source and result are the same variant, so the reference must be followed to read "-3" before
  // the variant is overwritten with the I2 result.
  ASSERT_EQ(VariantChangeType(&toVariant, &toVariant, 0, VT_I2), S_OK);
  EXPECT_EQ(toVariant.vt, VT_I2);
  EXPECT_EQ(toVariant.iVal, -3);

  Variant yes(true);
  // With VARIANT_ALPHABOOL, true becomes "True" instead of the "-1" that the table expects with no
  // flags.
  ASSERT_EQ(VariantChangeType(&result, &yes, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(BstrToQString(result.bstrVal), u"True");
}

TEST(Variant, CopyIsDeepAndClearFreesAndEmpties) {
  Variant source(QStringView(u"text"));
  Variant copy;
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  // Different pointers show that the copy allocated its own BSTR and does not share the source's.
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(BstrToQString(copy.bstrVal), u"text");
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  Variant array;
  array.vt = VT_ARRAY | VT_I4;
  // Clearing an array variant fails with DISP_E_BADVARTYPE; vt is then set back by hand, since no
  // array was ever attached.
  EXPECT_EQ(VariantClear(&array), DISP_E_BADVARTYPE);
  array.vt = VT_EMPTY;
}

}  // namespace
}  // namespace tallyfox::com

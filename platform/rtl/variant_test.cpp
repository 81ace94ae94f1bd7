/*
 * Pins down how a Variant converts, compares and stores arrays, which code that reads nullable
 * database fields through it depends on. The main divide is between an empty value, which reads as
 * 0, 0.0, false or "", and Null, which gives "" as text but throws when read as a number or date.
 * Text conversions use a decimal comma and day-first dates.
 */
#include "rtl/Variant.h"

#include <gtest/gtest.h>

#include "rtl/Exception.h"

using namespace rtl;

TEST(Variant, KindsAndConversions) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Null().IsNull());
  EXPECT_EQ(Variant(42).AsInt64(), 42);
  EXPECT_EQ(Variant("7").AsInteger(), 7);
  EXPECT_EQ(Null().AsString(), "");
  EXPECT_THROW(Null().AsInteger(), EVariantError);
  EXPECT_EQ(Variant(TDateTime(2)).Type(), VarType::Date);
}

TEST(Variant, ArraysWithNegativeBoundsAndValueSemantics) {
  // Bounds come in low/high pairs: the first dimension runs from -1 to 2, the second from -2 to 0.
  Variant m = VarArrayCreate({-1, 2, -2, 0});
  EXPECT_EQ(m.LowBound(1), -1);
  EXPECT_EQ(m.HighBound(2), 0);
  m(-1, -2) = "key";
  Variant copy = m;
  copy(-1, -2) = "other";
  EXPECT_EQ(m(-1, -2).AsString(), "key");
  // Redim moves the upper bound of the last dimension and keeps the stored cells. The first still
  // ends at 2, so m(3, 0) below is out of range.
  m.Redim(3);
  EXPECT_EQ(m(-1, -2).AsString(), "key");
  EXPECT_THROW(m(3, 0), EVariantError);
}

TEST(Variant, TotalOrderAcrossKinds) {
  EXPECT_LT(Variant::Compare(Null(), Variant(0)), 0);
  EXPECT_LT(Variant::Compare(Variant(5), Variant("a")), 0);
  EXPECT_EQ(Variant::Compare(Variant(2), Variant(2.0)), 0);
  EXPECT_TRUE(Variant(1) == Variant(1.0));
  EXPECT_FALSE(Null() == Variant(0));
}

TEST(Variant, EmptyCellsReadAsZeroNullDoesNot) {
  const Variant empty;
  EXPECT_EQ(empty.AsInteger(), 0);
  EXPECT_EQ(empty.AsFloat(), 0.0);
  EXPECT_FALSE(empty.AsBoolean());
  EXPECT_EQ(empty.AsString(), "");
  // Empty equals both 0 and "", yet it differs from Null.
  EXPECT_TRUE(empty == Variant(0));
  EXPECT_TRUE(empty == Variant(""));
  EXPECT_FALSE(empty == Variant(1));
  EXPECT_FALSE(empty == Null());
  EXPECT_THROW(Null().AsFloat(), EVariantError);
  EXPECT_THROW(Null().AsDate(), EVariantError);
}

TEST(Variant, ConversionsFollowTheBrazilianSettings) {
  EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // halves to even
  EXPECT_EQ(Variant(3.5).AsInteger(), 4);
  EXPECT_EQ(Variant("2,5").AsFloat(), 2.5);
  EXPECT_EQ(Variant(" 7").AsInteger(), 7);
  EXPECT_EQ(Variant(1.5).AsString(), "1,5");
  // Day 32421 is 5 October 1988, so the text shows the day before the month.
  EXPECT_EQ(Variant(TDateTime(32421)).AsString(), "05/10/1988");
  EXPECT_EQ(Variant("05/10/1988").AsDate(), TDateTime(32421));
  EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
  EXPECT_THROW(Variant("1.5").AsFloat(), EConvertError);
}

TEST(Variant, VarAsType) {
  EXPECT_EQ(VarAsType("12", varInteger).Type(), VarType::Integer);
  EXPECT_EQ(VarAsType("05/10/1988", varDate).AsDate(), TDateTime(32421));
  EXPECT_EQ(VarAsType(3.7, varString).AsString(), "3,7");
  EXPECT_EQ(VarAsType(Variant(), varInteger).AsInteger(), 0);
  EXPECT_THROW(VarAsType("", varInteger), EConvertError);  // an empty text is no number
  EXPECT_THROW(VarAsType("", varDate), EConvertError);
  EXPECT_THROW(VarAsType(Null(), varString), EVariantError);
  EXPECT_TRUE(VarAsType(5, varNull).IsNull());
}

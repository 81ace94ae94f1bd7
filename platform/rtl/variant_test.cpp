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
  Variant m = VarArrayCreate({-1, 2, -2, 0});
  EXPECT_EQ(m.LowBound(1), -1);
  EXPECT_EQ(m.HighBound(2), 0);
  m(-1, -2) = "key";
  Variant copy = m;
  copy(-1, -2) = "other";
  EXPECT_EQ(m(-1, -2).AsString(), "key");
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

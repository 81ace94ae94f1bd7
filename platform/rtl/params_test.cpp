/*
 * Checks a list of named, typed parameters that can be reached by name, in any letter case, or by
 * position from zero. Both ways lead to the same entry, so a value written through one is read
 * through the other.
 */
#include <gtest/gtest.h>

#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/Params.h"

using namespace rtl;

TEST(TParams, NamedTypedAndRewrittenByPosition) {
  TParams p;
  p.CreateParam(ftInteger, "pCodigoEmpresa", ptInput);
  p.CreateParam(ftString, "pDadosBancarios");
  p.CreateParam(ftDate, "pData");
  EXPECT_EQ(p.Count(), 3);
  EXPECT_TRUE(p[0].IsNull());

  p.ParamByName("PCODIGOEMPRESA").SetValue(12);
  p.Items(1).SetAsString("");
  // The parameter is a date, so the 13:00 given here must be gone when AsDate reads it back.
  p.ParamByName("pdata").SetAsDate(EncodeDateTime(2024, 5, 31, 13, 0, 0, 0));
  EXPECT_EQ(p.ParamValues("pCodigoEmpresa").AsInteger(), 12);
  EXPECT_EQ(p[0].DataType(), ftInteger);
  EXPECT_FALSE(p[1].IsNull());  // an empty text is a value
  EXPECT_EQ(p[2].AsDate(), EncodeDate(2024, 5, 31));

  p.Items(0).SetAsInteger(13);  // later rows rewrite by position
  EXPECT_EQ(p.ParamByName("pCodigoEmpresa").AsInteger(), 13);
  p.Items(0).Clear();
  EXPECT_TRUE(p.ParamByName("pCodigoEmpresa").IsNull());

  TParams copy = p;
  copy[1].SetAsString("x");
  EXPECT_EQ(p[1].AsString(), "");  // copies do not share entries
}

TEST(TParams, Errors) {
  TParams p;
  p.CreateParam(ftInteger, "pA");
  // Names that differ only in letter case count as duplicates.
  EXPECT_THROW(p.CreateParam(ftString, "PA"), Exception);
  // FindParam reports an unknown name with a null pointer, whereas ParamByName throws.
  EXPECT_EQ(p.FindParam("pB"), nullptr);
  try {
    p.ParamByName("pB");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Parâmetro 'pB' não encontrado");
  }
  EXPECT_THROW(p.Items(1), Exception);
  EXPECT_THROW(p[0].SetValue(VarArrayOf({1})), Exception);
  EXPECT_THROW(p[0].AsInteger(), EVariantError);  // null
  // A parameter created without a type takes it from the value it is given: 2.5 makes it ftFloat.
  TParam& untyped = p.CreateParam(ftUnknown, "pC");
  untyped.SetValue(2.5);
  EXPECT_EQ(untyped.DataType(), ftFloat);
}

// The parameter set: one case-insensitive name space for parameters and
// variables, typed values with a null state, and the errors that name the
// parameter.
#include <gtest/gtest.h>

#include "report/Engine.h"
#include "report/TestDefinicao.h"
#include "rtl/SysUtils.h"

namespace {

using Kpqclass::EkParam;
using krwteste::Parametro;

// Checks how a report's parameter set finds, converts and refuses values. The definition has one
// parameter of each declared type and two variables, and each call returns a new copy that a test
// may spoil freely. Most tests build a report from it, write text through the report or the item,
// and read it back typed or as text. Refusals surface as EkParam, either from the access itself or
// from the report's constructor when the definition is bad.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "teste";
  def.Params = {Parametro("pCodigoEmpresa", "integer", "1"), Parametro("pValor", "float", "1,5"),
                Parametro("pData", "date", "31/12/2024"), Parametro("pAtivo", "boolean", "True"),
                Parametro("pNome", "string", "")};
  def.Variables = {"R1", "pRemun"};
  return def;
}

TEST(Parametros, NamesAreMatchedWithoutRegardToCase) {
  Krwclass::TkrwReport rep(Definicao());
  // Comparing addresses proves that both spellings reach the same item, not merely two items with
  // equal values.
  EXPECT_EQ(&rep.Param("PCODIGOEMPRESA"), &rep.Param("pCodigoEmpresa"));
  rep.SetValues("r1", "abc");
  EXPECT_EQ(rep.GetValues("R1"), "abc");
  EXPECT_TRUE(rep.ParamExists("pcodigoempresa"));
  // ParamUnCheck answers null for an unknown name, where Param and the value accessors raise.
  EXPECT_EQ(rep.ParamUnCheck("pInexistente"), nullptr);
  EXPECT_THROW(rep.Param("pInexistente"), EkParam);
  EXPECT_THROW(rep.GetValues("pInexistente"), EkParam);
  EXPECT_THROW(rep.SetValues("pInexistente", "1"), EkParam);
  // The walk sees parameters then variables, in declaration order.
  ASSERT_EQ(rep.GetParams().GetCount(), 7);
  EXPECT_EQ(rep.GetParams().GetParams(0).NomeParam(), "pCodigoEmpresa");
  // Five parameters take indexes 0 to 4 and the two variables 5 and 6, so index 6 is pRemun.
  EXPECT_TRUE(rep.GetParams().GetParams(6).EhVariavel());
}

TEST(Parametros, NamesHoldAtMost128Characters) {
  Kpqclass::TkpqPowerParam set;
  // One letter plus 127 makes exactly 128 characters, the longest name accepted; one more is
  // refused just below.
  const std::string n128 = "p" + std::string(127, 'x');
  EXPECT_NO_THROW(set.Add(n128));
  EXPECT_THROW(set.Add(n128 + "y"), EkParam);
  EXPECT_THROW(set.Add(rtl::UpperCase(n128)), EkParam) << "same name in another case";
}

TEST(Parametros, DefaultsAreTypedAndReadBack) {
  Krwclass::TkrwReport rep(Definicao());
  EXPECT_EQ(rep.Param("pCodigoEmpresa").GetAsInteger(), 1);
  EXPECT_DOUBLE_EQ(rep.Param("pValor").GetAsFloat(), 1.5);
  EXPECT_EQ(rep.GetValues("pValor"), "1,5");
  EXPECT_EQ(rep.GetValues("pData"), "31/12/2024");
  EXPECT_EQ(rep.Param("pData").GetAsDate(), rtl::StrToDate("31/12/2024"));
  EXPECT_TRUE(rep.Param("pAtivo").GetAsBoolean());
  // An empty default leaves a string parameter null, the same state as a variable that was never
  // written.
  EXPECT_TRUE(rep.Param("pNome").IsNull());
  EXPECT_TRUE(rep.Param("R1").IsNull());
}

TEST(Parametros, NullReadsAsTheZeroOfEachKind) {
  Krwclass::TkrwReport rep(Definicao());
  auto& p = rep.Param("pCodigoEmpresa");
  // Empty text is accepted by an integer parameter and clears it to null, instead of failing as a
  // bad number.
  p.SetAsString("");
  EXPECT_TRUE(p.IsNull());
  EXPECT_EQ(p.GetAsString(), "");
  EXPECT_EQ(p.GetAsInteger(), 0);
  EXPECT_EQ(p.GetAsFloat(), 0.0);
  EXPECT_FALSE(p.GetAsBoolean());
  EXPECT_EQ(static_cast<double>(p.GetAsDate()), 0.0);
}

struct CasoEscrita {
  const char* param;
  const char* texto;
  bool aceita;
  // Stays null in the refused cases, where it is never compared.
  const char* lido;  // GetAsString after a good write
};

TEST(Parametros, WritesConvertToTheDeclaredTypeOrRaiseNamingTheParameter) {
  // Text read back is normalized by type: " 7" loses its blank and "false" returns as "False". An
  // integer refuses "1,5" rather than rounding it.
  const CasoEscrita casos[] = {
      {"pCodigoEmpresa", "42", true, "42"},       {"pCodigoEmpresa", " 7", true, "7"},
      {"pCodigoEmpresa", "abc", false, nullptr},  {"pCodigoEmpresa", "1,5", false, nullptr},
      {"pValor", "1234,56", true, "1234,56"},     {"pValor", "x", false, nullptr},
      {"pData", "01/02/2024", true, "01/02/2024"}, {"pData", "32/01/2024", false, nullptr},
      {"pAtivo", "false", true, "False"},         {"pAtivo", "talvez", false, nullptr},
      {"pNome", "qualquer texto", true, "qualquer texto"},
  };
  for (const auto& c : casos) {
    // A new report per case keeps one write from affecting the next, and gives refused cases the
    // declared default as their previous value.
    Krwclass::TkrwReport rep(Definicao());
    SCOPED_TRACE(std::string(c.param) + " <- " + c.texto);
    if (c.aceita) {
      rep.SetValues(c.param, c.texto);
      EXPECT_EQ(rep.GetValues(c.param), c.lido);
    } else {
      const std::string antes = rep.GetValues(c.param);
      try {
        rep.SetValues(c.param, c.texto);
        // Reached only when the write did not raise, which is the failure here.
        ADD_FAILURE() << "accepted";
      } catch (const EkParam& e) {
        EXPECT_NE(e.Message().find(c.param), std::string::npos) << e.Message();
        EXPECT_EQ(e.Item(), &rep.Param(c.param));
      }
      // For pCodigoEmpresa the default "1" must still be there after "abc" is refused, so
      // conversion has to succeed before the stored value changes.
      EXPECT_EQ(rep.GetValues(c.param), antes) << "a refused value changes nothing";
    }
  }
}

TEST(Parametros, TypedReadsOfATextItemConvertOrRaise) {
  Krwclass::TkrwReport rep(Definicao());
  // R1 holds text, so nothing is checked on writing; the conversion, and any error, comes with the
  // typed read.
  rep.SetValues("R1", "12");
  EXPECT_EQ(rep.Param("R1").GetAsInteger(), 12);
  rep.SetValues("R1", "2,5");
  EXPECT_DOUBLE_EQ(rep.Param("R1").GetAsFloat(), 2.5);
  rep.SetValues("R1", "05/10/1988");
  EXPECT_EQ(rep.Param("R1").GetAsDate(), rtl::StrToDate("05/10/1988"));
  rep.SetValues("R1", "nada");
  EXPECT_THROW(rep.Param("R1").GetAsInteger(), EkParam);
  EXPECT_THROW(rep.Param("R1").GetAsDate(), EkParam);
  EXPECT_THROW(rep.Param("R1").GetAsBoolean(), EkParam);
}

TEST(Parametros, RepParamWritesTextIntegerOrDoubleAndAnswersThePreviousText) {
  krw::ReportDefinition def = Definicao();
  struct T : Krwbasedll::TkrwBaseDll {
    using TkrwBaseDll::TkrwBaseDll;
    std::string Versao() override { return "[versao: 1.0.0.0]"; }
    void ImprimirInterno() override {}
  };
  Krwclass::TkrwReport rep(def);
  T obj(&rep);
  EXPECT_EQ(obj.RepParam("R1", 10), "");
  // The answer is the text held before the write: "10" comes back while 2.25 goes in. The
  // one-argument call below then reads "2,25" and changes nothing.
  EXPECT_EQ(obj.RepParam("R1", 2.25), "10");
  EXPECT_EQ(obj.RepParam("r1"), "2,25");
  obj.RepParam("R1", "texto");
  EXPECT_EQ(obj.RepParam("R1"), "texto");
  EXPECT_THROW(obj.RepParam("Rx", 1), EkParam);
}

TEST(Parametros, ThePanelValueSurvivesAResetOfTheInitialValue) {
  Krwclass::TkrwReport rep(Definicao());
  auto& p = rep.Param("pNome");
  p.SetValue("0");  // what a constructor does
  EXPECT_EQ(p.GetAsString(), "0");
  // A value set this way outranks the initial one: the later SetValue("0") changes ValorInicial,
  // while reads still give "2".
  rep.DefinirParametro("pNome", "2");
  p.SetValue("0");  // the run object's constructor, after the user chose
  EXPECT_EQ(p.GetAsString(), "2");
  EXPECT_EQ(p.ValorInicial(), "0");
}

TEST(Parametros, HostValuesAreCheckedAgainstTheDeclaration) {
  Krwclass::TkrwReport rep(Definicao());
  rep.DefinirParametro("PVALOR", "2,75");
  EXPECT_DOUBLE_EQ(rep.Param("pValor").GetAsFloat(), 2.75);
  EXPECT_THROW(rep.DefinirParametro("pNada", "1"), EkParam);
  EXPECT_THROW(rep.DefinirParametro("R1", "1"), EkParam) << "variables are no parameters";
  // Host dates must be in day/month/year form, like the definition's defaults; the year-first form
  // is refused.
  EXPECT_THROW(rep.DefinirParametro("pData", "2024-01-01"), EkParam);
}

TEST(Parametros, ABadDefinitionIsRefused) {
  krw::ReportDefinition def = Definicao();
  def.Params.push_back(Parametro("pQuebrado", "integer", "x"));
  EXPECT_THROW(Krwclass::TkrwReport{def}, EkParam);
  // Starting again from a good definition leaves one fault in each try: a default that does not
  // convert, an unknown type, then a variable that repeats a parameter's name in another case.
  def = Definicao();
  def.Params.push_back(Parametro("pTipo", "money"));
  EXPECT_THROW(Krwclass::TkrwReport{def}, EkParam);
  def = Definicao();
  def.Variables.push_back("PCODIGOEMPRESA");
  EXPECT_THROW(Krwclass::TkrwReport{def}, EkParam);
}

}  // namespace

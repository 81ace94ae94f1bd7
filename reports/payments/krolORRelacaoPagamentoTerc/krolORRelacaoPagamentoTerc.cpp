#include "krolORRelacaoPagamentoTerc.h"

#include <algorithm>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/QuebraMemo.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
constexpr const char* kMascaraCodigo = "TI;AR;ER;MP(ZZZZ)";
constexpr int kLinhaNome = 13;
constexpr int kLinhaCodigo = 14;
// The width of the worker's name (valNomeTerc, section 8).
constexpr int kLarguraNome = 24;

// What the walk keeps of a row: its group keys and heading names.
struct TLinha {
  int Empresa = 0, Estab = 0, Terc = 0;
  std::string NomeEmpresa = " ", NomeEstab = " ";
};

}  // namespace

void TkrolORRelacaoPagamentoTerc::NovaColuna(bool reiniciar) {
  if (reiniciar || FColunas == 0) {
    FColunas = 1;
    FGrade = rtl::Variant::CreateArray({{1, kLinhaCodigo}, {1, 1}});
  } else {
    FGrade.Redim(++FColunas);
  }
  for (int l = 1; l <= kLinhaCodigo; ++l) FGrade(l, FColunas) = rtl::Variant(0);
}

void TkrolORRelacaoPagamentoTerc::ImprimirLinhasTerceiros() {
  using Krolsfuncoes_u::kFormatStr;
  for (int c = 1; c <= FColunas; ++c) {
    Rep()->SetValues("pCodigoTerc", FGrade(kLinhaCodigo, c).AsString());
    Rep()->SetValues("pNomeTerc", FGrade(kLinhaNome, c).AsString());
    double total = 0;
    for (int m = 1; m <= 12; ++m) {
      const double valor = FGrade(m, c).AsFloat();
      Rep()->SetValues("pValor" + std::to_string(m),
                       valor != 0 ? rtl::Trim(kFormatStr(kMascara, rtl::Variant(valor))) : " ");
      total += valor;
    }
    Rep()->SetValues("pTotal", rtl::Trim(kFormatStr(kMascara, rtl::Variant(total))));
    // The name goes on in its column on the second row (July to December),
    // and the worker's rows grow when a long name needs more.
    Rep()->GetSections(8)->Height = std::max(
        2, static_cast<int>(krw::LinhasDoMemo(FGrade(kLinhaNome, c).AsString(), kLarguraNome).size()));
    RepPrintSection(8);
  }
}

void TkrolORRelacaoPagamentoTerc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.IsEmpty()) return;
  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fEstab = ds.FieldByName("CodigoEstab");
  auto& fTerc = ds.FieldByName("CodigoTerc");
  auto& fNomeTerc = ds.FieldByName("NomeTerc");
  auto& fNomeEmpresa = ds.FieldByName("NomeEmpresa");
  auto& fNomeEstab = ds.FieldByName("NomeEstab");
  auto& fCompet = ds.FieldByName("Compet");
  auto& fValor = ds.FieldByName("ValorBruto");
  const int total = ds.RecordCount();
  const bool quebraEstab = RepParam("pQuebraEstab") == "1";
  FColunas = 0;
  FEmpresaComCabecalho = -1;

  // The headings of the group that ends: printed just before its lines. The
  // company heading goes before the first group of every company; a page
  // end asks for it again.
  auto cabecalhos = [&](const TLinha& grupo) {
    Rep()->SetValues("pCodigoEmp", Krolsfuncoes_u::kFormatStr(kMascaraCodigo, rtl::Variant(grupo.Empresa)));
    Rep()->SetValues("pNomeEmpresa", grupo.NomeEmpresa);
    Rep()->SetValues("pCodigoEst", Krolsfuncoes_u::kFormatStr(kMascaraCodigo, rtl::Variant(grupo.Estab)));
    Rep()->SetValues("pNomeEstab", grupo.NomeEstab);
  };
  auto empresa = [&](const TLinha& grupo, bool fimPagina) {
    if (!fimPagina && FEmpresaComCabecalho == grupo.Empresa) return;
    if (fimPagina) Rep()->SetCSLIsPageEnd(true);
    RepPrintSection(10);
    FEmpresaComCabecalho = grupo.Empresa;
  };

  TLinha anterior, penultima;
  bool lida = false;
  int feitos = 0;
  while (!ds.Eof()) {
    const TLinha atual{fEmpresa.AsInteger(), fEstab.AsInteger(), fTerc.AsInteger(), fNomeEmpresa.AsString(),
                       fNomeEstab.AsString()};
    cabecalhos(anterior);
    if (!lida) {
      NovaColuna(true);
    } else if (atual.Empresa != anterior.Empresa || atual.Estab != anterior.Estab || atual.Terc != anterior.Terc) {
      if (atual.Empresa == anterior.Empresa && atual.Estab == anterior.Estab) {
        NovaColuna(false);
      } else {
        // A new company under the same establishment code always starts a
        // page; a new establishment does when "pQuebraEstab" is "1".
        empresa(anterior, atual.Estab == anterior.Estab || quebraEstab);
        RepPrintSection(9);
        ImprimirLinhasTerceiros();
        NovaColuna(true);
      }
    }
    FGrade(kLinhaCodigo, FColunas) = rtl::Variant(atual.Terc);
    FGrade(kLinhaNome, FColunas) = rtl::Variant(fNomeTerc.AsString());
    // Every payment of the month counts: a second one adds to the first.
    rtl::Variant& mes = FGrade(rtl::MonthOf(fCompet.AsDateTime()), FColunas);
    mes = rtl::Variant((mes.IsNull() || mes.IsEmpty() ? 0.0 : mes.AsFloat()) + fValor.AsFloat());
    penultima = lida ? anterior : atual;
    anterior = atual;
    lida = true;
    Rep()->SetValues("pControleCustoEmpresa", std::to_string(atual.Empresa));
    if (Rep()->CSLShowProgress(++feitos, total)) break;
    ds.Next();
  }
  if (!lida) return;
  // The last group: its headings from its own last row.
  cabecalhos(anterior);
  empresa(anterior, !(penultima.Empresa == anterior.Empresa && penultima.Estab != anterior.Estab) || quebraEstab);
  RepPrintSection(9);
  ImprimirLinhasTerceiros();
}

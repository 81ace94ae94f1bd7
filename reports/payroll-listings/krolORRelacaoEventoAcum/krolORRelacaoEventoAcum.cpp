#include "krolORRelacaoEventoAcum.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const char* const kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// The leaves in force at a date, every contract's in one read; a contract's
// situation is its latest leave's (by start, then sequence).
const char* const kSqlSituacao =
    "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, s.DescrSit "
    "from Afastamento a join Situacao s on a.CodigoSit = s.CodigoSit "
    "where a.DataAfast <= :pData and (a.DataTermino >= :pData or a.DataTermino is null) "
    "and s.TipoSit not in (27, 99) order by 1, 2, 3, 4";

int Inteiro(const std::string& t, int padrao) { return rtl::StrToIntDef(rtl::Trim(t), padrao); }

// The last row kept for totals and comparisons.
struct TUltimo {
  int Empresa = 0, Estab = 0, Contrato = 0, Evento = 0, Proced = 0, TipoQuebraCaixa = 0;
  std::string NomeEstab, Classif, DescrOrgan, Nome, DescrEvento, Estrut, HoraCent;
  bool Arredonda = false;
  rtl::TDateTime DataInicial = 0;
};

}  // namespace

void TkrolORRelacaoEventoAcum::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

void TkrolORRelacaoEventoAcum::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->Eof()) return;
  FMascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  struct TLiberar {
    std::unique_ptr<Krolomascevento::TrolOMascEvento>& m;
    ~TLiberar() { m.reset(); }
  } liberar{FMascEvento};

  int quebra = Inteiro(params.GetValues("pQuebra"), 1) + 2;
  if (quebra < 3 || quebra > 6) quebra = 3;
  const int nivelOrg = Inteiro(params.GetValues("pNivelOrg"), 0);
  int nivelPagina = Inteiro(params.GetValues("pQuebraPagina"), 1) + 2;
  if (nivelPagina > quebra) nivelPagina = quebra;
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  const int moeda = Inteiro(params.GetValues("pMoeda"), 0);
  const int diaConver = Inteiro(params.GetValues("pDiaConver"), 0);
  const rtl::TDateTime competIni = rtl::StrToDate(params.GetValues("pCompetIni"));
  const rtl::TDateTime competFim = rtl::StrToDate(params.GetValues("pCompetFim"));

  const int fEmpresa = ds->FieldByName("CodigoEmpresa").Index(), fNomeEmpresa = ds->FieldByName("NomeEmpresa").Index(),
            fEstab = ds->FieldByName("CodigoEstab").Index(), fNomeEstab = ds->FieldByName("NomeEstab").Index(),
            fClassif = ds->FieldByName("ClassifOrgan").Index(), fDescrOrgan = ds->FieldByName("DescrOrgan").Index(),
            fContrato = ds->FieldByName("CodigoFuncContr").Index(), fNome = ds->FieldByName("NomeFunc").Index(),
            fEvento = ds->FieldByName("CodigoEvento").Index(), fDescrEvento = ds->FieldByName("DescrEvento").Index(),
            fRefer = ds->FieldByName("ReferEvento").Index(), fValor = ds->FieldByName("ValorEvento").Index(),
            fProced = ds->FieldByName("CodigoProced").Index(), fEstrut = ds->FieldByName("CodigoEstrut").Index(),
            fHoraCent = ds->FieldByName("HoraCent").Index(), fArred = ds->FieldByName("ARRENDCENTHORA").Index(),
            fBase = ds->FieldByName("BaseEvento").Index(), fQuebraCaixa = ds->FieldByName("TipoQuebraCaixa").Index(),
            fCargo = ds->FieldByName("CodigoCargo").Index(), fDescrCargo = ds->FieldByName("DescrCargo").Index(),
            fDataInicial = ds->FieldByName("DataInicial").Index();
  (void)ds->FieldByName("ReferEventoMasc");
  auto campo = [ds](int f) -> const Db::TField& { return ds->Fields(f); };

  // The sort: the grouping's keys, the name when asked, the contract, and
  // the record number last (equal keys keep the dataset's order).
  const bool ordenar = !(quebra == 3 && ordem != 1);
  std::vector<int> chaves{fEmpresa};
  if (quebra == 4 || quebra == 5) chaves.push_back(fEstab);
  if (quebra == 5) chaves.push_back(fClassif);
  chaves.push_back(fEvento);
  if (ordem == 1) chaves.push_back(fNome);
  chaves.push_back(fContrato);
  const int n = ds->RecordCount();
  const int ultimaCol = static_cast<int>(chaves.size());
  rtl::Variant matriz;
  if (ordenar) {
    matriz = rtl::Variant::CreateArray({{1, n}, {0, ultimaCol}});
    int r = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ++r;
      for (int c = 0; c < ultimaCol; ++c) {
        const int f = chaves[static_cast<size_t>(c)];
        matriz(r, c) = (f == fClassif && nivelOrg != 0)
                           ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(campo(f).AsString(), nivelOrg))
                           : campo(f).AsVariant();
      }
      matriz(r, ultimaCol) = ds->RecNo();
    }
    Krolsfuncoes_u::QSort(matriz, ultimaCol, 1, n, Krolsfuncoes_u::QSFuncCEAllCols);
    ds->SetRecNo(matriz(1, ultimaCol).AsInteger());
  } else {
    ds->First();
  }

  const double cotacao = moeda == 0 ? 1.0 : Krolsfuncoes_u::PegarCotacao(moeda, diaConver == 0 ? competIni : competFim,
                                                                          params.Param("pDiaConver"));

  // Accumulators per level 3..6: value, lines, reference, base.
  std::array<double, 7> valor{}, linhas{}, refer{}, base{};
  // Change flags per level 3..6 and of the line.
  std::array<bool, 7> mudou{};
  mudou.fill(true);
  bool mudouLinha = true;
  int somaRefer = 0;
  double somaValor = 0, somaBase = 0;
  TUltimo ult;

  // The situation at the end of the range: the leave in force, or working.
  std::map<std::pair<int, int>, std::string> situacao;
  {
    auto afastamentos = Kutildb::ExecutarSQL(
        kSqlSituacao, Kutildb::TValoresNomeados{{"pData", rtl::Variant(rtl::EndOfTheMonth(competFim))}});
    for (afastamentos->First(); !afastamentos->Eof(); afastamentos->Next())
      situacao[{afastamentos->FieldByName("CodigoEmpresa").AsInteger(),
                afastamentos->FieldByName("CodigoFuncContr").AsInteger()}] =
          afastamentos->FieldByName("DescrSit").AsString();
  }

  auto imprimirFuncionario = [&]() {
    if (somaValor == 0) RepParam("pValorEvento", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(0.0)));
    RepPrintSection(8);
    somaRefer = 0;
    somaValor = 0;
    somaBase = 0;
    mudouLinha = true;
  };
  auto imprimirCabecalhoNivel = [&](int nivel) {
    RepParam("RNomeEmpresa", rtl::FormatFloat("0000", campo(fEmpresa).AsFloat()) + " - " + campo(fNomeEmpresa).AsString());
    if (nivel == 4) RepParam("R0", "Filial: " + campo(fEstab).AsString() + " " + campo(fNomeEstab).AsString());
    if (nivel == 5) RepParam("R0", "Organograma: " + campo(fClassif).AsString() + " " + campo(fDescrOrgan).AsString());
    if (nivel == 6) RepParam("R0", "Evento: " + campo(fEvento).AsString() + " " + campo(fDescrEvento).AsString());
    RepParam("pTValor", "");
    RepParam("pTFunc", "");
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    RepPrintSection(10);
    if (nivel == 4 || nivel == 5) RepPrintSection(12);
  };
  auto imprimirCabecalhos = [&]() {
    if (quebra == 5) {
      for (int L : {4, 5, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(L);
    } else if (quebra == 4) {
      for (int L : {4, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(L);
    } else if (mudou[6]) {
      imprimirCabecalhoNivel(6);
    }
  };
  auto imprimirTotalNivel = [&](int nivel) {
    const auto L = static_cast<size_t>(nivel);
    RepParam("pTValor", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(valor[L])));
    RepParam("pTFunc", rtl::FloatToStr(linhas[L]));
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    if (nivel == 3) RepParam("R0", "Total da Empresa: " + Krolsfuncoes_u::NomeEmpresa(ult.Empresa, false));
    if (nivel == 4) RepParam("R0", "Total da Filial: " + std::to_string(ult.Estab) + " " + ult.NomeEstab);
    if (nivel == 5) RepParam("R0", "Total do Organograma: " + ult.Classif + " " + ult.DescrOrgan);
    if (nivel == 6) {
      RepParam("R0", "Total do Evento: " + std::to_string(ult.Evento) + " " + ult.DescrEvento);
      RepParam("pTRefer", FMascEvento->GetReferEventEx(ult.Empresa, ult.Contrato, ult.Evento, refer[6], true));
      RepParam("pTBase", Krolsfuncoes_u::GetBaseEvent(ult.Proced, ult.TipoQuebraCaixa, base[6], ult.Estrut,
                                                      rtl::FloatToStr(refer[6]), "1", ult.HoraCent, ult.Arredonda,
                                                      Krolsfuncoes_u::Mask, false, true));
      valor[6] = linhas[6] = refer[6] = base[6] = 0;
    }
    RepPrintSection(10);
    RepPrintSection(9);
    if (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}})) RepPrintSection(11);
  };

  imprimirCabecalhos();
  int i = 1;
  int feitos = 0;
  bool resta = true;
  while (resta) {
    const double valorLinha = campo(fValor).AsFloat();
    const int referLinha = campo(fRefer).AsInteger();
    const bool linhaRefer = referLinha > somaRefer;
    if (linhaRefer) somaRefer += referLinha;
    for (size_t L = 3; L <= 6; ++L) {
      if (mudou[L]) valor[L] = linhas[L] = refer[L] = base[L] = 0;
      valor[L] += valorLinha / cotacao;
      if (linhaRefer) {
        refer[L] += campo(fRefer).AsFloat();
        base[L] += campo(fBase).AsFloat();
      }
      if (mudouLinha) linhas[L] += 1;
    }
    if (linhaRefer) somaBase += campo(fBase).AsFloat();

    const auto sit = situacao.find({campo(fEmpresa).AsInteger(), campo(fContrato).AsInteger()});
    RepParam("pSituacao", sit == situacao.end() ? std::string("Trabalhando") : sit->second);

    const bool arredonda = rtl::Trim(campo(fArred).AsString()) == "1";
    RepParam("pReferEvento", FMascEvento->GetReferEventEx(campo(fEmpresa).AsInteger(), campo(fContrato).AsInteger(),
                                                          campo(fEvento).AsInteger(), somaRefer, true));
    RepParam("pBaseEvento", Krolsfuncoes_u::GetBaseEvent(campo(fProced).AsInteger(), campo(fQuebraCaixa).AsInteger(),
                                                         somaBase, campo(fEstrut).AsString(), std::to_string(somaRefer),
                                                         "1", campo(fHoraCent).AsString(), arredonda,
                                                         Krolsfuncoes_u::Mask, false, true));
    // The position of the latest start among the line's rows.
    const rtl::TDateTime dataInicial = campo(fDataInicial).AsDateTime();
    if (somaValor == 0 || (!mudouLinha && dataInicial > ult.DataInicial)) {
      RepParam("pCodCargo", campo(fCargo).AsString());
      RepParam("pDescrCargo", campo(fDescrCargo).AsString());
    }
    somaValor += valorLinha;
    RepParam("pCodFunc", campo(fContrato).AsString());
    RepParam("pFuncionario", campo(fNome).AsString());
    RepParam("pValorEvento", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(somaValor / cotacao)));

    ult.Empresa = campo(fEmpresa).AsInteger();
    ult.Estab = campo(fEstab).AsInteger();
    ult.NomeEstab = campo(fNomeEstab).AsString();
    ult.Classif = campo(fClassif).AsString();
    ult.DescrOrgan = campo(fDescrOrgan).AsString();
    ult.Contrato = campo(fContrato).AsInteger();
    ult.Nome = campo(fNome).AsString();
    ult.Evento = campo(fEvento).AsInteger();
    ult.DescrEvento = campo(fDescrEvento).AsString();
    ult.Proced = campo(fProced).AsInteger();
    ult.Estrut = campo(fEstrut).AsString();
    ult.HoraCent = campo(fHoraCent).AsString();
    ult.Arredonda = arredonda;
    ult.TipoQuebraCaixa = campo(fQuebraCaixa).AsInteger();
    if (somaValor == valorLinha || dataInicial > ult.DataInicial || mudouLinha) ult.DataInicial = dataInicial;
    const std::string classifOrg = nivelOrg != 0 ? Krolsfuncoes_u::PontoIdenta(ult.Classif, nivelOrg) : ult.Classif;
    mudouLinha = false;

    ++i;
    ++feitos;
    if (ordenar) {
      resta = i <= n;
      if (resta) ds->SetRecNo(matriz(i, ultimaCol).AsInteger());
    } else {
      ds->Next();
      resta = !ds->Eof();
    }

    if (resta) {
      const std::string classif = nivelOrg != 0 ? Krolsfuncoes_u::PontoIdenta(campo(fClassif).AsString(), nivelOrg)
                                                : campo(fClassif).AsString();
      mudou[3] = campo(fEmpresa).AsInteger() != ult.Empresa;
      mudou[4] = campo(fEstab).AsInteger() != ult.Estab;
      mudou[5] = classif != classifOrg;
      mudou[6] = campo(fEvento).AsInteger() != ult.Evento;
      mudouLinha = mudou[3] || mudou[6] || campo(fContrato).AsInteger() != ult.Contrato;
    } else {
      mudou.fill(true);
      mudouLinha = true;
    }
    if (mudouLinha) imprimirFuncionario();

    // Outer changes close the inner groups first.
    std::vector<int> niveis;
    if (quebra == 5) {
      if (mudou[3] || mudou[4]) mudou[4] = mudou[5] = mudou[6] = true;
      if (mudou[5]) mudou[6] = true;
      niveis = {6, 5, 4, 3};
    } else if (quebra == 4) {
      if (mudou[3] || mudou[4]) mudou[4] = mudou[6] = true;
      niveis = {6, 4, 3};
    } else {
      if (mudou[3]) mudou[6] = true;
      niveis = {6, 3};
    }
    for (int L : niveis) {
      if (!mudou[static_cast<size_t>(L)]) continue;
      if (somaValor > 0) imprimirFuncionario();
      imprimirTotalNivel(L);
    }
    if (resta) {
      bool pagina = false;
      if (nivelPagina == 3) pagina = mudou[3];
      if (nivelPagina == 4) pagina = mudou[3] || mudou[4];
      if (nivelPagina == 5) pagina = mudou[3] || mudou[4] || mudou[5];
      if (nivelPagina == 6) pagina = mudou[3] || mudou[6];
      if (pagina) Rep()->SetCSLIsPageEnd(true);
      imprimirCabecalhos();
    }
    if (RepShowProgress(feitos, n)) break;
  }
}

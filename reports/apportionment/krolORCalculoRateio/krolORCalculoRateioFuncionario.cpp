// One main row (an employee in one apportionment unit): situation, heading,
// the walk over the unit's events with their lines and sums, then the
// summary line with the unit's provisions and INSS sums.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "krolORCalculoRateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 5; }

// Where a structure code puts an event's base and value in the summary.
// Atribui: the item is the base of the last event of its structures, its
// shares on the unit added (Rateio::TBaseUltimoEvento).
enum class TDestinoBase { Nenhum, Maior, Soma, Atribui };
struct TClasseEstrutura {
  std::vector<const char*> Codigos;
  int ItemBase;
  TDestinoBase Destino;
  int ItemValor;  // -1: the value goes nowhere
};

const std::vector<TClasseEstrutura>& ClassesEstrutura() {
  static const std::vector<TClasseEstrutura> tabela = {
      {{"98.02.01", "98.02.03"}, 11, TDestinoBase::Maior, 14},
      {{"98.02.02"}, 12, TDestinoBase::Soma, 14},
      {{"98.02.04", "98.02.05", "98.02.06"}, 5, TDestinoBase::Soma, 14},
      {{"98.01.01", "98.01.02", "98.01.03", "98.01.08", "98.01.10", "98.01.12"}, 6, TDestinoBase::Soma, 15},
      {{"98.01.04", "98.01.17", "98.01.05", "98.01.06", "98.01.09", "98.01.11", "98.01.13", "98.01.14"},
       7,
       TDestinoBase::Soma,
       15},
      {{"98.03.01"}, 8, TDestinoBase::Atribui, -1},
      {{"98.03.02", "98.03.04", "98.03.05"}, 9, TDestinoBase::Atribui, -1},
      {{"98.03.03"}, 10, TDestinoBase::Atribui, -1},
  };
  return tabela;
}

}  // namespace

void TkrolORCalculoRateio::ProcessarFuncionario() {
  auto& rep = *Rep();
  const int empresa = Col(ixQuCodigoEmpresa).AsInteger();
  const int contrato = Col(ixQuCodigoFunc).AsInteger();
  const int periodo = Col(ixQuCodigoPerCalculo).AsInteger();
  TextoHoraCent = Col(ixQuHoraCent).AsString();
  UltimaDataPgto = Col(ixQuDataPgto).AsDateTime();

  // 1: the situation at the payroll's end
  const auto afastamento = SituacaoNaData.Executar(empresa, contrato, Col(ixQuDataFinalFolha).AsDateTime());
  int s = 1;
  if (afastamento) {
    s = afastamento->CodigoSit;
    TabSituacao(s, 1) = s;
    TabSituacao(s, 2) = afastamento->DescrSit;
  }
  PassoAtual = "1.61";
  // An employee on several units is one employee of his establishment and
  // company: he counts there at his first unit only.
  for (int L = 3; L <= UltimoNivel; ++L) {
    auto& contados = FContadosNivel[static_cast<size_t>(L)];
    FNovoNoNivel[static_cast<size_t>(L)] = L > 4 || contados.insert({empresa, contrato}).second;
    if (FNovoNoNivel[static_cast<size_t>(L)]) TabSituacao(s, L) = TabSituacao(s, L).AsInteger() + 1;
  }
  // 2
  RepParam("R0", TabSituacao(s, 2).AsString());
  RepParam("R1", Dinheiro(EmMoeda(Col(ixQuValorSal).AsFloat())));
  // 3: the unit of the row
  const bool temRateio = Col(ixQuCodigoOutEmp).AsInteger() != 0 ||
                         Col(ixQuCodigoCentroCusto).AsInteger() != 0 ||
                         Col(ixQuCodigoProfTipoAula).AsInteger() != 0;
  const int ixValor = temRateio ? ixqEValorEventoRateio : ixqEValorEvento;
  const int ixBase = temRateio ? ixqEBaseEventoRateio : ixqEBaseEvento;
  const int ixRefer = temRateio ? ixqEReferEventoRateio : ixqEReferEvento;
  // 4: the event index on every unit code, a code the row lacks as null: a
  // unit of an other company alone does not find, nor walk into, the shares
  // of that company's cost-centre units, which have rows of their own.
  constexpr const char* kIndice =
      "CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo;CodigoOutEmp;CodigoCentroCusto;CodigoProfTipoAula;CodigoEvento";
  auto& ev = *qEvento;
  if (ev.GetIndexFieldNames() != kIndice) ev.SetIndexFieldNames(kIndice);
  std::vector<Variant> chave = {empresa, contrato, periodo};
  for (int ix : {ixQuCodigoOutEmp, ixQuCodigoCentroCusto, ixQuCodigoProfTipoAula})
    chave.push_back(Col(ix).IsNull() ? Variant::Null() : Col(ix).AsVariant());
  // 5: dependants, from the net pay's whole columns
  RepParam("pDepIR", "00");
  RepParam("pDepSF", "00");
  RepParam("pValorDeducaoIR", "0,00");
  ResumoFunc[17] = ResumoFunc[18] = 0;
  {
    auto chave5020 = chave;
    chave5020.emplace_back(5020);
    if (ev.FindKey(chave5020)) {
      const double refer = Ev(ixqEReferEvento).AsFloat(), base = Ev(ixqEBaseEvento).AsFloat();
      ResumoFunc[17] = refer;
      ResumoFunc[18] = base;
      if (base > 0) {
        RepParam("pDepIR", rtl::FormatFloat("#####", base));
        RepParam("pValorDeducaoIR",
                 rtl::FormatFloat("#,##0.00", base * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(
                                                         Col(ixQuDataPgto).AsDateTime())));
      }
      if (refer > 0) RepParam("pDepSF", rtl::FormatFloat("#####", refer));
    }
  }
  // 6: the heading, kept together with the employee's lines
  if (Tipo != 1) {
    qTotEvento->FindKey({empresa, Col(ixQuCodigoEstab).AsVariant(), contrato});
    const int n = qTotEvento->IsEmpty()
                      ? 0
                      : std::max(qTotEvento->Fields(3).AsInteger(), qTotEvento->Fields(4).AsInteger());
    if (!rep.KeepTogether &&
        !rep.CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 1}, {8, 1}, {11, 1}, {10, n}}))
      RepEndOfPage(true);
    RepPrintSection(12);
    RepPrintSection(8);
  }
  // 7
  bool achou = ev.FindKey(chave);
  PassoAtual = "3";
  if (achou && Tipo != 1) {
    RepPrintSection(9);
    RepPrintSection(9);
  }
  // 8
  // TabDuasColunas holds ContadorLinha filled rows, each written whole; the
  // rows after them are left from earlier blocks and never read.
  if (DuasColunas) {
    SeqProvento = SeqDesconto = -1;
    ContadorLinha = 0;
  }
  // 9: the walk over the unit's events
  const int outEmp = Col(ixQuCodigoOutEmp).AsInteger();
  const long long centro = static_cast<long long>(Col(ixQuCodigoCentroCusto).AsFloat());
  const int tipoAula = Col(ixQuCodigoProfTipoAula).AsInteger();
  // Provents, advantages and discounts of the unit's printed lines.
  std::array<double, 3> somaLinhas{};
  // The assigned items' bases.
  std::array<Rateio::TBaseUltimoEvento, 11> basesAtribuidas{};
  while (achou) {
    const int codigo = Ev(ixqECodigoEvento).AsInteger();
    const double valor = EmMoeda(Ev(ixValor).AsFloat());
    if (codigo < 5000) {
      const int proced = Ev(ixqECodigoProced).AsInteger();
      if (proced == 18)
        SomaProced18 += valor;
      else if (proced == 83)
        SomaProced83 += valor;
      const double base = EmMoeda(Ev(ixBase).AsFloat());
      const std::string estrut = Ev(ixqECodigoEstrut).AsString();
      for (const auto& c : ClassesEstrutura()) {
        if (std::find_if(c.Codigos.begin(), c.Codigos.end(), [&](const char* e) { return estrut == e; }) ==
            c.Codigos.end())
          continue;
        double& item = ResumoFunc[static_cast<size_t>(c.ItemBase)];
        if (c.Destino == TDestinoBase::Maior) {
          if (base > item) item = base;
        } else if (c.Destino == TDestinoBase::Atribui) {
          auto& b = basesAtribuidas[static_cast<size_t>(c.ItemBase)];
          b.Ler(codigo, base);
          item = b.Valor();
        } else {
          item += base;
        }
        if (c.ItemValor >= 0) ResumoFunc[static_cast<size_t>(c.ItemValor)] += valor;
        break;
      }
      PassoAtual = "4";
      const int tipo = Ev(ixqETipoEvento).AsInteger();
      if (tipo == 4) ResumoFunc[13] += valor;
      if (tipo == 1 || tipo == 5)
        somaLinhas[0] += valor;
      else if (tipo == 2)
        somaLinhas[1] += valor;
      else if (tipo == 3 || tipo == 6)
        somaLinhas[2] += valor;
      TabEventoCel(codigo, 0) = tipo;
      TabEventoCel(codigo, 1) = codigo;
      TabEventoCel(codigo, 2) = Ev(ixqEDescrEvento).AsString();
      for (int L = 3; L <= UltimoNivel; ++L)
        TabEventoCel(codigo, L) = TabEventoCel(codigo, L).AsFloat() + valor;
      const double referencia = Ev(ixRefer).AsFloat();
      if (Ev(ixqEReferEvento_1).AsInteger() == Krolsfuncoes_u::kReferenciaHoras)
        for (int L = 3; L <= UltimoNivel; ++L)
          TabRefEvento(codigo, L) = TabRefEvento(codigo, L).AsFloat() + referencia;
      if (valor != 0) LinhaEvento(valor, referencia);
    } else {
      // Two shares of one event on one unit both belong to its line.
      switch (codigo) {
        case 5021:
          ResumoFunc[0] += valor;
          break;
        case 5022:
          ResumoFunc[1] += valor;
          break;
        case 5023:
          ResumoFunc[2] += valor;
          break;
        case 5020:
          ResumoFunc[3] += valor;
          break;
        case 5041:
          ResumoFunc[40] += valor;
          break;
        case 5043:
          ResumoFunc[41] += valor;
          break;
        case 5042:
          ResumoFunc[42] += valor;
          break;
        default:
          break;
      }
    }
    ev.Next();
    achou = !ev.Eof() && Ev(ixqECodigoEmpresa).AsInteger() == empresa &&
            Ev(ixqECodigoFunc).AsInteger() == contrato && Ev(ixqECodigoPerCalculo).AsInteger() == periodo &&
            Ev(ixqECodigoOutEmp).AsInteger() == outEmp &&
            static_cast<long long>(Ev(ixqECodigoCentroCusto).AsFloat()) == centro &&
            Ev(ixqECodigoProfTipoAula).AsInteger() == tipoAula;
  }
  // 10
  if (DuasColunas && Tipo != 1) ImprimirTabelaEventos(TabDuasColunas);
  ResumoFunc[4] = ResumoFunc[11] + ResumoFunc[12];
  // Converted apart, the totals would not be the sums of the converted
  // lines they total, nor the net the printed provents less the printed
  // discounts.
  if (FatorCotacao != 1.0) {
    for (size_t i = 0; i < somaLinhas.size(); ++i) ResumoFunc[i] = somaLinhas[i];
    ResumoFunc[3] = ResumoFunc[0] + ResumoFunc[1] - ResumoFunc[2];
  }
}

// The line of an event with a value: one-column print, or a row of the
// two-column buffer (provents on even, other events on odd positions).
void TkrolORCalculoRateio::LinhaEvento(double valor, double referencia) {
  const int codigo = Ev(ixqECodigoEvento).AsInteger();
  const int empresa = Ev(ixqECodigoEmpresa).AsInteger();
  const int contrato = Ev(ixqECodigoFunc).AsInteger();
  auto textoReferencia = [&] {
    // Days only where the contract's day is known; every other reference
    // prints as without the option.
    const rtl::TDateTime fimMes = rtl::EndOfTheMonth(Col(ixQuCompet).AsDateTime());
    if (ExibirReferenciaEmDias() &&
        FHorasParaDia->ConverteReferencia(empresa, contrato, fimMes, Ev(ixqEReferEvento_1).AsString())) {
      return FHorasParaDia->GetReferEventMask(
          empresa, contrato, codigo, fimMes,
          Ev(ixqECodigoProced).AsInteger(), Col(ixQuTipoQuebraCaixa).AsInteger(), referencia,
          Ev(ixqECodigoEstrut).AsString(), Ev(ixqEReferEvento_1).AsString(), "1", TextoHoraCent,
          Krolsfuncoes_u::Mask, false, false, true, 0, 0, false);
    }
    return MascEvento->GetReferEventEx(empresa, contrato, codigo, referencia, true);
  };
  if (!DuasColunas) {
    RepParam("R43", Ev(ixqECodigoEvento).AsString());
    RepParam("R44", Ev(ixqETipoEvento).AsString());
    RepParam("R45", Ev(ixqEDescrEvento).AsString());
    RepParam("R0", referencia == 0 ? std::string() : textoReferencia());
    RepParam("R1", Dinheiro(valor));
    if (Tipo != 1) RepPrintSection(10);
    return;
  }
  const int w = ++ContadorLinha;
  const int tipo = Ev(ixqETipoEvento).AsInteger();
  const int posicao = EhProvento(tipo) ? 2 * ++SeqProvento : 2 * ++SeqDesconto + 1;
  TabDuasColunas(w, 0) = posicao;
  TabDuasColunas(w, 1) = tipo;
  TabDuasColunas(w, 2) = codigo;
  TabDuasColunas(w, 3) = Ev(ixqEDescrEvento).AsString();
  TabDuasColunas(w, 4) = referencia == 0 ? std::string() : textoReferencia();
  TabDuasColunas(w, 5) = Dinheiro(valor);
}

void TkrolORCalculoRateio::ResumoFuncionario() {
  // 1: provisions, only for the calculation types that carry them
  const int tipoCalc = Col(ixQuCodigoTipoCalc).AsInteger();
  if (tipoCalc == 1 || tipoCalc == 3 || tipoCalc == 6) {
    Provisoes.Definir(
        Col(ixQuCodigoEmpresa).AsInteger(), Col(ixQuCodigoFunc).AsInteger(), Col(ixQuCompet).AsDateTime(),
        static_cast<long long>(Col(ixQuCodigoCentroCusto).AsFloat()), Col(ixQuCodigoOutEmp).AsInteger());
    const auto p13 = Provisoes.Provisao13();
    if (p13.Encontrada)
      for (size_t i = 0; i < 4; ++i) ResumoFunc[32 + i] = EmMoeda(p13.Valores[i]);
    PassoAtual = "5";
    const auto pf = Provisoes.ProvisaoFerias();
    if (pf.Encontrada)
      for (size_t i = 0; i < 4; ++i) ResumoFunc[36 + i] = EmMoeda(pf.Valores[i]);
  }
  // 2: the employee's summary line
  for (int n = 0; n <= 42; ++n) {
    if (n > 11 && n < 32) continue;
    RepParam("R" + rtl::IntToStr(n), Dinheiro(ResumoFunc[static_cast<size_t>(n)]));
  }
  if (Tipo != 1) RepPrintSection(11);
  // 3
  ResumoFunc[19] = 1;
  ResumoFunc[16] = EmMoeda(Col(ixQuValorSal).AsFloat());
  // 4: INSS of the unit by contribution type
  for (const auto& inss : INSSPorTipoContr()) {
    auto v = [&](int i) { return EmMoeda(inss.Somas[static_cast<size_t>(i)]); };
    ResumoFunc[22] += v(0);
    ResumoFunc[23] += v(1);
    ResumoFunc[24] += v(2);
    ResumoFunc[25] += v(3);
    ResumoFunc[50] += v(10);
    ResumoFunc[26] += v(4);
    ResumoFunc[27] += v(5);
    ResumoFunc[28] += v(6);
    ResumoFunc[29] += v(7);
    ResumoFunc[49] += v(9);
    ResumoFunc[inss.TipoContr == "04" || inss.TipoContr == "08" ? 31 : 30] += v(8);
  }
  // 5: the employer's cost of the unit
  ResumoFunc[20] =
      ResumoFunc[0] + (ResumoFunc[1] - SomaProced18) + ResumoFunc[15] + SomaProced83 +
      (ResumoFunc[23] + ResumoFunc[24] + ResumoFunc[25] + ResumoFunc[26] + ResumoFunc[27] + ResumoFunc[28]);
  SomaProced18 = SomaProced83 = 0;
  // 6: into every level's totals; the employee's own amounts (salary,
  // dependants, the count) only where he is counted
  for (int n = 0; n <= 54; ++n) {
    const bool doEmpregado = n >= 16 && n <= 19;
    for (int L = 3; L <= UltimoNivel; ++L) {
      if (doEmpregado && !FNovoNoNivel[static_cast<size_t>(L)]) continue;
      TabEvento(5000 + n, L) = TabEvento(5000 + n, L).AsFloat() + ResumoFunc[static_cast<size_t>(n)];
    }
    ResumoFunc[static_cast<size_t>(n)] = 0;
  }
}

// The sums of the GPS calculation's rows (ComProcesso 1) of the unit's
// contract whose other company and cost centre are the unit's (none matching
// none); the class type plays no part. Read once per company and period,
// grouped by contract, both unit keys and contribution type.
const std::vector<TkrolORCalculoRateio::TINSSTipoContr>& TkrolORCalculoRateio::INSSPorTipoContr() {
  const int empresa = Col(ixQuCodigoEmpresa).AsInteger(), periodo = Col(ixQuCodigoPerCalculo).AsInteger();
  if (INSSLidos.insert({empresa, periodo}).second) {
    auto somas = Kutildb::ExecutarSQL(
        "select ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto, tc.TipoContr as tcTipoContr,"
        " sum(ic.ValorINSS + ic.ValorINSS13) as sumValorSegurado,"
        " sum(ic.INSSParteEmp) as sumicINSSParteEmp,"
        " sum(ic.INSSEntFinanc) as sumicINSSEntFinanc,"
        " sum(ic.INSSParteSat + ic.AcresFAP) as sumicINSSParteSat,"
        " sum(ic.INSSDirAuton) as sumicINSSDirAuton,"
        " sum(ic.AcresSAT) as sumicAcresSAT,"
        " sum(ic.INSSParteTerc) as sumINSSParteTerc,"
        " sum(ic.SalFamilia + ic.Deducao) as sumValorDeducao,"
        " sum(ic.BaseINSSEmp + ic.BaseINSS13Emp) as sumBaseINSS_INSS13,"
        " sum(ic.IsencaoFilantropica) as sumIsencaoFilantropica,"
        " sum(ic.AcresFAP) as sumicINSSAcresFAP"
        " from ImpostoCalculo ic, FuncContrato f, TipoContrato tc"
        " where ic.CodigoEmpresa = f.CodigoEmpresa and ic.CodigoFuncContr = f.CodigoFuncContr"
        " and f.CodigoTipoContr = tc.CodigoTipoContr"
        " and ic.CodigoEmpresa = :pCodigoEmpresa and ic.CodigoPerCalculo = :pCodigoPerCalculo"
        " and ic.ComProcesso = '1'"
        " group by ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto, tc.TipoContr"
        " order by ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto, tc.TipoContr",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}, {"pCodigoPerCalculo", periodo}});
    for (somas->First(); !somas->Eof(); somas->Next()) {
      const Db::TField &outEmp = somas->Fields(1), &centro = somas->Fields(2);
      auto& linhas = INSSUnidades[{empresa, periodo, somas->Fields(0).AsInteger(),
                                   outEmp.IsNull() ? std::nullopt : std::optional<int>(outEmp.AsInteger()),
                                   centro.IsNull() ? std::nullopt : std::optional<long long>(centro.AsLargeInt())}];
      TINSSTipoContr t;
      t.TipoContr = somas->Fields(3).AsString();
      for (size_t i = 0; i < t.Somas.size(); ++i) t.Somas[i] = somas->Fields(static_cast<int>(i) + 4).AsFloat();
      linhas.push_back(std::move(t));
    }
  }
  static const std::vector<TINSSTipoContr> kNenhuma;
  const Db::TField &outEmp = Col(ixQuCodigoOutEmp), &centro = Col(ixQuCodigoCentroCusto);
  const auto it = INSSUnidades.find(
      {empresa, periodo, Col(ixQuCodigoFunc).AsInteger(),
       outEmp.IsNull() ? std::nullopt : std::optional<int>(outEmp.AsInteger()),
       centro.IsNull() ? std::nullopt : std::optional<long long>(static_cast<long long>(centro.AsFloat()))});
  return it == INSSUnidades.end() ? kNenhuma : it->second;
}

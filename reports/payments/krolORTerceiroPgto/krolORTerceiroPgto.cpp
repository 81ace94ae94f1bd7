#include "krolORTerceiroPgto.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "payroll/Krolcalculopatronal.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormato = "#,##0.00";
constexpr int kColunas = 14;

// The employer share the calculation stored on the payment (service 9062).
double PegarValorParteEmpresaServico(int empresa, int terceiro, int seq, rtl::TDateTime compet) {
  const std::string sql = std::string(
                              " SELECT CODIGOEMPRESA       , CODIGOTERC       , COMPET       , CODIGOSERVICO       "
                              ", SEQ       , CAST(COALESCE(VALOR, 0) AS NUMERIC") +
                          (Kdmconexao_u::PegarTipoCon() == 3 ? "(20,2)" : "(18,2)") +
                          ") VALOR    FROM TERCEIROPGTOSERVICO TPS   WHERE TPS.CODIGOEMPRESA = :pCodigoEmpresa     "
                          "AND TPS.CODIGOTERC = :pCodigoTerc     AND TPS.SEQ = :pSeq     AND TPS.COMPET = :pCompet "
                          "    AND TPS.CODIGOSERVICO = 9062   ORDER BY 1, 2, 3, 4, 5 ";
  auto cur = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({empresa, terceiro, seq, rtl::Variant(compet)}));
  return cur->Eof() ? 0.0 : cur->FieldByName("VALOR").AsFloat();
}
}  // namespace

void TkrolORTerceiroPgto::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 4);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  const bool porNome = inteiro("poStep_1", 0) == 1;
  const bool comTotalTerc = GetParams().ParamUnCheck("pTotalTerc") != nullptr;

  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  const int ixCodigoTerc = ix("CodigoTerc"), ixNomeTerc = ix("NomeTerc"), ixCodigoEmpresa = ix("CodigoEmpresa"),
            ixNomeEmpresa = ix("NomeEmpresa"), ixCodigoOutEmp = ix("CodigoOutEmp"), ixCompet = ix("Compet"),
            ixSeq = ix("Seq"), ixCodigoEstab = ix("CodigoEstab"), ixClassifOrgan = ix("ClassifOrgan");
  ix("DescrOrgan");
  const int ixNomeEstab = ix("NomeEstab"), ixNomeOutEmp = ix("NomeOutEmp"), ixValorBruto = ix("ValorBruto"),
            ixValorISS = ix("ValorISS"), ixOutrosDesc = ix("OutrosDesc"), ixBaseGPS = ix("BaseGPS");
  const int ixValorINSS = ix("ValorINSS");
  const int ixBaseIRRF = ix("BaseIRRF"), ixPensaoJud = ix("PensaoJud"), ixDeducaoINSS = ix("DeducaoINSS"),
            ixIRRetido = ix("IRRetido"), ixContribTerc = ix("ContribTerc");
  ix("NumeroDependIR");
  const int ixAcresSAT = ix("AcresSAT"), ixPercGPS = ix("PercGPS"), ixOrigemGPS = ix("GPSOrigem"),
            ixCodigoTabGPS = ix("CodigoTabGPS");
  auto valor = [&ds](int c) { return ds.Fields(c).IsNull() ? 0.0 : ds.Fields(c).AsFloat(); };

  // Levels from 1: company, establishment, then other company or org chart.
  struct TCampos {
    int Chave, Descricao;
    bool Organograma;
  };
  std::vector<TCampos> campos{{ixCodigoEmpresa, ixNomeEmpresa, false}};
  Pagamentos::TListagemMatriz m;
  m.AdicionarNivel("Total da Empresa: ");
  if (quebra >= 2) {
    m.AdicionarNivel("Total da Filial: ");
    campos.push_back({ixCodigoEstab, ixNomeEstab, false});
  }
  if (quebra == 4) {
    m.AdicionarNivel("Total da Outra Empresa: ");
    campos.push_back({ixCodigoOutEmp, ixNomeOutEmp, false});
  } else if (quebra == 3 && nivelOrg <= 0) {
    m.AdicionarNivel("Total do Organograma: ");
    campos.push_back({ixClassifOrgan, -1, true});
  } else if (quebra == 3) {
    for (int k = 1; k <= nivelOrg; ++k) {
      m.AdicionarNivel("Total do Organograma[" + std::to_string(k) + "]: ");
      campos.push_back({ixClassifOrgan, -1, true});
    }
  }

  Ferias::TQuebraOrganograma organograma;  // the unit look-up; freed on every exit
  organograma.Preparar(&ds);
  auto pegarChaveQuebra = [&](int nivel, std::string& descricao) {
    const TCampos& c = campos[static_cast<size_t>(nivel - 1)];
    if (!c.Organograma) {
      descricao = ds.Fields(c.Descricao).AsString();
      return ds.Fields(c.Chave).AsString();
    }
    const std::string classif = ds.Fields(c.Chave).AsString();
    const std::string chave = nivelOrg >= 1 ? Krolsfuncoes_u::PontoIdenta(classif, nivel - 2) : classif;
    organograma.PegarDescricaoOrganograma(chave, descricao);
    return chave;
  };

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 1;
  // The printed columns' totals, then the group's count of payments.
  m.NumeroTotais = kColunas + 1;
  m.NivelPagina = std::min(quebraPagina, quebra);
  m.CabecalhoPrimeiroNivel = true;
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{Pagamentos::CelulaChave(ds.Fields(ixCodigoEmpresa))};
    if (quebra >= 2) c.push_back(Pagamentos::CelulaChave(ds.Fields(ixCodigoEstab)));
    if (quebra == 3)
      c.push_back(nivelOrg != 0
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds.Fields(ixClassifOrgan).AsString(), nivelOrg))
                      : Pagamentos::CelulaChave(ds.Fields(ixClassifOrgan)));
    else if (quebra == 4)
      c.push_back(Pagamentos::CelulaChave(ds.Fields(ixCodigoOutEmp)));
    if (porNome) c.push_back(Pagamentos::CelulaChave(ds.Fields(ixNomeTerc)));
    for (int f : {ixCodigoTerc, ixCompet, ixSeq}) c.push_back(Pagamentos::CelulaChave(ds.Fields(f)));
    return c;
  };
  m.PegarChaveQuebra = pegarChaveQuebra;
  m.HouveQuebra = [&](int nivel) {
    for (int n = nivel; n >= 1; --n) {
      std::string d = "8";  // no org-chart look-up for the comparison
      if (!rtl::SameText(m.Nivel(n).Chave, pegarChaveQuebra(n, d))) return true;
    }
    return false;
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) {
    Rep()->SetValues("R1", texto);
    RepPrintSection(10);
  };
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    for (int i = 1; i <= kColunas; ++i)
      Rep()->SetValues("Y" + std::to_string(i),
                       i == 5 ? std::string() : rtl::FormatFloat(kFormato, nv.Totais[static_cast<size_t>(i - 1)]));
    Rep()->SetValues("R0", m.TextoNivel(n, nv.Titulo));
    // Each group counts its own payments.
    if (comTotalTerc)
      Rep()->SetValues("pTotalTerc", "Total Terceiros: " +
                                         std::to_string(static_cast<int>(nv.Totais[static_cast<size_t>(kColunas)])));
    RepPrintSection(9);
  };

  TerceiroPgto::TParteEmpresaGPS parteEmpresa;  // its cursor goes with the run
  double somaSemArredondar = 0, somaArredondada = 0;
  int empresaDaSoma = -1;
  m.ImprimirDetalhe = [&] {
    const int empresa = ds.Fields(ixCodigoEmpresa).AsInteger();
    if (empresa != empresaDaSoma) {  // each company's rounding remainder stays its own
      empresaDaSoma = empresa;
      somaSemArredondar = somaArredondada = 0;
    }
    const int terceiro = ds.Fields(ixCodigoTerc).AsInteger();
    const int seq = ds.Fields(ixSeq).AsInteger();
    const rtl::TDateTime compet = ds.Fields(ixCompet).AsDateTime();
    const int origem = ds.Fields(ixOrigemGPS).AsInteger();

    double descontos = valor(ixIRRetido) + valor(ixContribTerc) + valor(ixValorISS) + valor(ixPensaoJud) +
                       valor(ixOutrosDesc);
    // The INSS of the payment's services (9050, 9054-9056, 9064, 9065, net of
    // what was withheld) comes with the payment's row of the main query.
    const double inss = valor(ixValorINSS);
    // Origin 1: the INSS is shown but not withheld from this payment.
    if (origem != 1) descontos += inss;

    double parte = 0, parteImpressa = 0;
    if (origem != 2 && origem != 10 &&
        !parteEmpresa.NaoCalculaParteEmpresa(empresa, ds.Fields(ixCodigoTabGPS).AsInteger(), compet)) {
      if (Krolcalculopatronal::kSingletonCursorCfgEmpresaRol().UsarCalculoPatronaleSocial(empresa, compet))
        parte = PegarValorParteEmpresaServico(empresa, terceiro, seq, compet);
      else
        parte = valor(ixBaseGPS) * parteEmpresa.PercParteEmpresa() / 100.0;
      somaSemArredondar += parte;
      somaArredondada += Kutil::RoundValor(parte, 2);
      // The company's last payment takes the remainder, when it has a share:
      // the company's shares then add up to their unrounded sum.
      const int linha = m.LinhaAtual();
      const bool ultimoDaEmpresa =
          linha == m.Linhas() || m.Matriz()(linha + 1, 0).AsString() != m.Matriz()(linha, 0).AsString();
      parteImpressa = Kutil::RoundValor(parte, 2);
      if (ultimoDaEmpresa && parte != 0)
        parteImpressa = Kutil::RoundValor(parteImpressa + (somaSemArredondar - somaArredondada), 2);
    }
    Rep()->SetValues("Y1", rtl::FormatFloat(kFormato, valor(ixValorBruto) - descontos));
    Rep()->SetValues("Y2", rtl::FormatFloat(kFormato, inss));
    Rep()->SetValues("Y3", rtl::FormatFloat(kFormato, parteImpressa));
    RepPrintSection(8);
    m.Somar({valor(ixValorBruto) - descontos, valor(ixValorBruto), valor(ixValorISS), valor(ixOutrosDesc),
             valor(ixPercGPS), valor(ixBaseGPS), inss, valor(ixBaseIRRF), valor(ixPensaoJud), valor(ixDeducaoINSS),
             static_cast<double>(ds.Fields(ixAcresSAT).AsInteger()), valor(ixIRRetido), valor(ixContribTerc),
             parteImpressa, 1.0});
  };
  m.Executar();
}

#include "krolORTerceiroPgto.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolcalculopatronal.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormato = "#,##0.00";
constexpr int kColunas = 14;

// The service lines of the payments, each company's read once for the
// competences its payments span, and what the listing takes from them, by
// payment: the sums the main query leaves at zero (gross, other discounts,
// the INSS of the services net of what was withheld, alimony, IRRF withheld,
// the GPS base of service 9066) and the employer share the calculation
// stored (service 9062). Amounts are summed as the exact cents they are
// stored as; a line without an amount counts for nothing, and a payment
// without lines keeps the query's values.
class TServicosPagamentos {
 public:
  struct TSomas {
    int64_t Bruto = 0, OutrosDesc = 0, INSS = 0, PensaoJud = 0, IRRetido = 0;
    std::optional<int64_t> BaseGPS;  // none: the payment's own base stays
    double ParteEmpresa = 0;
  };
  // The first and the last competence of each company's payments.
  void Abranger(int empresa, rtl::TDateTime compet) {
    auto [it, novo] = FFaixas.try_emplace(empresa, compet.Val, compet.Val);
    if (!novo) {
      it->second.first = std::min(it->second.first, compet.Val);
      it->second.second = std::max(it->second.second, compet.Val);
    }
  }
  // The payment's sums; null when it has no service line.
  const TSomas* Somas(int empresa, int terceiro, rtl::TDateTime compet, int seq) {
    if (FLidas.insert(empresa).second) Ler(empresa);
    const auto it = FSomas.find({empresa, terceiro, compet.Val, seq});
    return it == FSomas.end() ? nullptr : &it->second;
  }

 private:
  void Ler(int empresa) {
    if (!FTiposLidos) {
      // Services of the company's own (13000 on) count by their event type.
      auto tipos = Kutildb::ExecutarSQL(
          "SELECT ST.CODIGOSERVICO, ST.TIPOEVENTO FROM SERVICOTERC ST WHERE ST.CODIGOSERVICO >= 13000 "
          "AND ST.TIPOEVENTO IS NOT NULL");
      for (tipos->First(); !tipos->Eof(); tipos->Next())
        FTipos.emplace(tipos->Fields(0).AsInteger(), tipos->Fields(1).AsInteger());
      FTiposLidos = true;
    }
    const auto faixa = FFaixas.find(empresa);
    if (faixa == FFaixas.end()) return;
    auto cur = Kutildb::ExecutarSQL(
        "SELECT S.CODIGOTERC, S.COMPET, S.SEQ, S.CODIGOSERVICO, S.VALOR, S.VALORRETIDO FROM TERCEIROPGTOSERVICO S "
        "WHERE S.CODIGOEMPRESA = :pCodigoEmpresa AND S.COMPET BETWEEN :pCompetIni AND :pCompetFin",
        rtl::VarArrayOf({empresa, rtl::Variant(rtl::TDateTime(faixa->second.first)),
                         rtl::Variant(rtl::TDateTime(faixa->second.second))}));
    const Db::TField &terc = cur->Fields(0), &compet = cur->Fields(1), &seq = cur->Fields(2),
                     &servico = cur->Fields(3), &valor = cur->Fields(4), &retido = cur->Fields(5);
    for (cur->First(); !cur->Eof(); cur->Next()) {
      TSomas& s = FSomas[std::make_tuple(empresa, terc.AsInteger(), compet.AsDateTime().Val, seq.AsInteger())];
      const int codigo = servico.AsInteger();
      if (codigo == 9062) s.ParteEmpresa = valor.AsFloat();
      if (valor.IsNull()) continue;
      const int64_t v = valor.AsScaledInteger();
      const auto tipo = FTipos.find(codigo);
      const int tipoEvento = codigo >= 13000 && tipo != FTipos.end() ? tipo->second : 0;
      if ((codigo >= 9000 && codigo <= 9013) || tipoEvento == 1) s.Bruto += v;
      if (codigo == 9052 || tipoEvento == 3 || tipoEvento == 6) s.OutrosDesc += v;
      if (codigo == 9066) s.BaseGPS = s.BaseGPS.value_or(0) + v;
      if ((codigo >= 9054 && codigo <= 9056) || codigo == 9050 || codigo == 9064 || codigo == 9065) {
        if (!retido.IsNull()) s.INSS += v - retido.AsScaledInteger();
      }
      if (codigo == 9053) s.PensaoJud += v;
      if (codigo == 9051) s.IRRetido += v;
    }
  }

  std::map<int, std::pair<double, double>> FFaixas;
  bool FTiposLidos = false;
  std::unordered_map<int, int> FTipos;
  std::set<int> FLidas;
  std::map<std::tuple<int, int, double, int>, TSomas> FSomas;
};

// Writes the payments' service sums into the main query's rows, which leave
// them at zero (the GPS base at the payment's own); the cursor ends on the
// first row.
void SomarServicos(Db::TkClientDataSet& ds, TServicosPagamentos& servicos) {
  auto& empresa = ds.FieldByName("CodigoEmpresa");
  auto& terc = ds.FieldByName("CodigoTerc");
  auto& compet = ds.FieldByName("Compet");
  auto& seq = ds.FieldByName("Seq");
  for (ds.First(); !ds.Eof(); ds.Next()) servicos.Abranger(empresa.AsInteger(), compet.AsDateTime());
  auto& bruto = ds.FieldByName("ValorBruto");
  auto& outros = ds.FieldByName("OutrosDesc");
  auto& base = ds.FieldByName("BaseGPS");
  auto& inss = ds.FieldByName("ValorINSS");
  auto& pensao = ds.FieldByName("PensaoJud");
  auto& ir = ds.FieldByName("IRRetido");
  // Cents to the column's value: the nearest double, which the column stores
  // back as the same cents.
  auto centavos = [](Db::TField& f, int64_t v) { f.SetAsFloat(static_cast<double>(v) / 100.0); };
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const auto* s = servicos.Somas(empresa.AsInteger(), terc.AsInteger(), compet.AsDateTime(), seq.AsInteger());
    if (s == nullptr) continue;
    ds.Edit();
    centavos(bruto, s->Bruto);
    centavos(outros, s->OutrosDesc);
    if (s->BaseGPS) centavos(base, *s->BaseGPS);
    centavos(inss, s->INSS);
    centavos(pensao, s->PensaoJud);
    centavos(ir, s->IRRetido);
    ds.Post();
  }
  ds.First();
}
}  // namespace

void TkrolORTerceiroPgto::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;
  TServicosPagamentos servicos;
  SomarServicos(ds, servicos);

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
  Krolcalculopatronal::TCalculoPatronalEmpresas calculoPatronal;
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
    // what was withheld), summed into the payment's row before the walk.
    const double inss = valor(ixValorINSS);
    // Origin 1: the INSS is shown but not withheld from this payment.
    if (origem != 1) descontos += inss;

    double parte = 0, parteImpressa = 0;
    if (origem != 2 && origem != 10 &&
        !parteEmpresa.NaoCalculaParteEmpresa(empresa, ds.Fields(ixCodigoTabGPS).AsInteger(), compet)) {
      if (calculoPatronal.Usar(empresa, compet)) {
        const auto* s = servicos.Somas(empresa, terceiro, compet, seq);
        parte = s == nullptr ? 0.0 : s->ParteEmpresa;
      } else {
        parte = valor(ixBaseGPS) * parteEmpresa.PercParteEmpresa() / 100.0;
      }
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

/*
 * Prints a condensed INSS statement from the rows of a main query. ImprimirInterno prepares the
 * options, break levels and calculator, then walks the rows: amounts are added up per employee, a
 * line is printed at the employee's last row, and the break object calls back for group headings,
 * totals and GPS blocks. Most methods read the row the shared dataset stands on, so whatever moves
 * that cursor must put it back during the walk. The calculator is shared as well and holds the
 * settings of its latest caller, so figures needed later are copied out before it is configured
 * again.
 */
#include "krolORDemonstrativoINSSResumido.h"

#include <cmath>
#include <map>
#include <utility>

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolcalculopatronal.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

std::string Valor(double v) { return rtl::FormatFloat("#,##0.00", v); }

// The main-query column added into each employee accumulator.
const char* const kAcumulados[16] = {"BaseInssEmp",  "BaseInssFunc",    "ValorInss",          "APIInssNormal",
                                     "BaseInss13emp", "DecTercPercInss", "ValorInss13",        "DecTercAPI",
                                     "DecTercProp",  "RatFap",          "SalFamilia",         "AuxilioMaternidade",
                                     "InssParteTerc", "InssParteEmp",   "BaseInssCVA",        "InssEntFinanc"};
// The 15 group totals, in order.
const char* const kTotais[15] = {"BaseInssEmp", "BaseInssFunc", "ValorInss",  "APIInssNormal", "BaseInss13emp",
                                 "ValorInss13", "DecTercAPI",   "DecTercProp", "RatFap",        "SalFamilia",
                                 "AuxilioMaternidade", "InssParteTerc", "InssParteEmp", "InssEntFinanc", "BaseInssCVA"};

// The first argument is the text searched and the second the piece looked for, without regard to
// case. An empty piece counts as not found, so a level without a title matches no caption.
bool Contem(std::string_view maior, std::string_view menor) {
  return !menor.empty() && rtl::Pos(rtl::UpperCase(menor), rtl::UpperCase(maior)) > 0;
}

// The main query names the rates' events by their structures
// ("/*EVENTOS 07.01.01 07.01.03*/"): their codes are read once and written in
// the marker's place, so each tax row looks its events up by the full key
// instead of walking EVENTO for every row. No event of those structures
// leaves NULL, a list that matches no row (no rate).
std::string EscreverEventos(std::string sql) {
  static constexpr std::string_view kMarca = "/*EVENTOS ";
  // The search resumes at the start of the text just written. That text is a list of numbers or
  // NULL, which cannot contain the marker, so the loop moves on to the next marker and ends.
  for (size_t i = sql.find(kMarca); i != std::string::npos; i = sql.find(kMarca, i)) {
    const size_t fim = sql.find("*/", i);
    if (fim == std::string::npos) break;
    std::string codigos;
    for (const std::string& estrutura : rtl::SplitString(sql.substr(i + kMarca.size(), fim - i - kMarca.size()), " ")) {
      // Two blanks in a row split into an empty piece, which is no structure to look up.
      if (estrutura.empty()) continue;
      auto ds = Kutildb::ExecutarSQL("SELECT CODIGOEVENTO FROM EVENTO WHERE CODIGOESTRUT = :pEstrutura ORDER BY 1",
                                     rtl::VarArrayOf({rtl::Variant(estrutura)}), false, false, -1, "", nullptr, true);
      for (ds->First(); !ds->Eof(); ds->Next())
        codigos += (codigos.empty() ? "" : ", ") + std::to_string(ds->FieldByName("CODIGOEVENTO").AsInteger());
    }
    sql.replace(i, fim + 2 - i, codigos.empty() ? "NULL" : codigos);
  }
  return sql;
}

}  // namespace

// Hooks the opening of the report's first query so that its event markers are replaced before it
// runs. The handler already in place is captured and called first, because it may still change the
// SQL; replacing the markers before it would miss what it adds. SQL without a marker goes through
// unchanged.
void TkrolORDemonstrativoINSSResumido::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  auto anterior = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [anterior](Kpqclass::TkpqQuery* q) {
    if (anterior) anterior(q);
    q->SetSQL(EscreverEventos(q->GetSQL()));
  });
}

// The section handler captures this object, so the report must not hold it after the object is
// gone. A run already takes it off when it ends; removing it here covers the object's own end.
TkrolORDemonstrativoINSSResumido::~TkrolORDemonstrativoINSSResumido() { Rep()->OnAfterSection.Remover(this); }

// Reads the row the main dataset stands on at the moment of the call, so the same name gives
// another value once the cursor has moved.
double TkrolORDemonstrativoINSSResumido::Campo(const char* nome) const { return DS().FieldByName(nome).AsFloat(); }
int TkrolORDemonstrativoINSSResumido::CampoInt(const char* nome) const { return DS().FieldByName(nome).AsInteger(); }
// Trimmed, so that padded character columns compare equal to short literals such as the "0" and
// "1" of PossuiGPS.
std::string TkrolORDemonstrativoINSSResumido::CampoStr(const char* nome) const {
  return rtl::Trim(DS().FieldByName(nome).AsString());
}

// Builds the company condition shared by the statements here. With no company to filter, comAnd
// decides what keeps the SQL valid: true gives an empty text to append to an existing WHERE, false
// gives "1 = 1" so that the caller can go on with " and ...".
std::string TkrolORDemonstrativoINSSResumido::FiltroEmpresas(const std::string& coluna, bool comAnd) const {
  const std::string empresas = Kutildb::EmpresasGrupoCalculo(
      rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0), rtl::Trim(RepParam("pCodigoEmpresa")), true);
  if (rtl::Trim(empresas).empty()) return comAnd ? std::string() : std::string("1 = 1");
  return Kutilinclusao::FilterInterval(coluna, empresas, 1, comAnd);
}

// ---- period look-ups

rtl::TDateTime TkrolORDemonstrativoINSSResumido::PegarCompetPeriodo() const {
  const int periodo = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoPerCalculo")), 0);
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "PERIODOCALCULO", "COMPET", FiltroEmpresas("CodigoEmpresa", false) + " and CodigoPerCalculo = " + Kutil::ValorParaSQL(periodo));
  // A value that cannot be read as a date becomes day 0, which ImprimirInterno then finds
  // different from a real competence and refuses.
  return Kutil::VarToDateTimeDef(v, rtl::TDateTime(0));
}

// ---- parameters

void TkrolORDemonstrativoINSSResumido::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  // Reacts to pListar alone; other parameters leave the enabled state of the fields as it is.
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pListar")) return;
  const rtl::Variant lista = AParam->GetAsString();
  const bool func = Krolsfuncoes_u::BitLigado(lista, 1), terc = Krolsfuncoes_u::BitLigado(lista, 2),
             outras = Krolsfuncoes_u::BitLigado(lista, 3);
  // No bit set counts as no restriction, so the fields of the three lists stay open. With bit 2
  // alone, pCodigoTerc is open while the employee fields and pCodigoOutEmp2 are closed.
  const bool nenhum = !func && !terc && !outras;
  auto& p = GetParams();
  for (const char* n : {"pCodigoGrupoProc", "pCodigoEmpresa", "pCodigoEstab", "pCodigoPerCalculo"}) p.EdEnabledField(n, true);
  for (const char* n : {"pClassifOrgan", "pCodigoFuncContr", "pCodigoOutEmp"}) p.EdEnabledField(n, nenhum || func);
  p.EdEnabledField("pCodigoTerc", nenhum || terc);
  p.EdEnabledField("pCodigoOutEmp2", nenhum || outras);
}

// ---- the break tree

std::string TkrolORDemonstrativoINSSResumido::TextoCategoriaAgrupado() const {
  // Used for the group's heading and again for its total, so the two captions agree. Any code
  // other than 100 reads as "Contr. Ind.".
  return std::string("  Categoria: ") + (CampoInt("CategoriaeSocialAgrupado") == 100 ? "Empregado" : "Contr. Ind.");
}

// Builds the break levels from the outermost inwards and the sort index alongside them. Each
// level's column has to stand in the index in the same order as the levels; otherwise equal values
// would not be adjacent and a group would open and close several times.
void TkrolORDemonstrativoINSSResumido::MontarQuebras() {
  auto& ds = DS();
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& t) { DoCabecalhoQuebra(t); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool qp, const rtl::TkDoubleArray& t) {
    DoTotalQuebra(titulo, qp, t);
  };
  // The totals reach DoTotalQuebra by position in this order, where for instance t[11] is
  // InssParteTerc and t[14] is BaseInssCVA. Reordering kTotais means changing the indexes used
  // there.
  for (const char* c : kTotais) Quebra->AddTotalizador(&ds.FieldByName(c));
  // Replaces the index set at the start of the run. Its two columns serve the first two levels,
  // which therefore add none of their own.
  ds.SetIndexFieldNames("CODIGOEMPRESA;CODIGOTIPOCALC");
  // Adds one level; indice is appended to the sort index as written, so it starts with ";". A null
  // indice means that an earlier call has already put the column there.
  auto nivel = [&](const char* indice, std::string_view titulo, const char* campo,
                   std::function<std::string()> texto) {
    if (indice != nullptr) ds.SetIndexFieldNames(ds.GetIndexFieldNames() + indice);
    Quebra->AddQuebra(titulo, &ds.FieldByName(campo), std::move(texto), nullptr, 0, false);
  };
  // Levels are numbered from 0 in the order of these calls: company 0, calculation type 1, branch
  // 2, and with pQuebra 3 the own-GPS flag 3 and the other company 4. DoTotalQuebra and
  // PegarCompensacoes test these numbers, so a level added in between shifts them.
  nivel(nullptr, "", "CodigoEmpresa", nullptr);
  nivel(nullptr, "Empresa/ Tipo Cálculo", "CodigoTipoCalc", nullptr);
  if (FQuebra != 0 && FQuebra != 5 && FQuebra != 6) {
    nivel(";CODIGOESTAB", "Filial", "CodigoEstab",
          [this] { return "Filial: " + CampoStr("CodigoEstab") + " - " + CampoStr("NomeEstab"); });
  }
  // The own-GPS flag goes outside the other company, so the companies with "0" lie together and
  // can share one grouped GPS block, while those with "1" get a block each at the inner level.
  if (FQuebra == 3) {
    nivel(";PossuiGPS;CODIGOOUTEMP", "POSSUIGPS", "PossuiGPS", nullptr);
    nivel(nullptr, "Outra Empresa", "CodigoOutEmp", [this] {
      // An empty text suppresses the heading: DoCabecalhoQuebra returns on blank text, and the
      // company's own rows have no other company to name.
      if (CampoInt("CodigoOutEmp") == 0) return std::string();
      return "Outra Empresa: " + CampoStr("CodigoOutEmp") + " - " + CampoStr("NomeOutraEmpresa");
    });
  }
  if (FQuebra == 4) {
    nivel(";CLASSIFORGAN_1", "Organograma", "ClassiForgan_1",
          [this] { return "Organograma: " + CampoStr("ClassiForgan_1") + " - " + CampoStr("DescrOrgan"); });
  }
  // Break 6 takes work group and category levels in place of the contract type level that the
  // other choices get.
  if (FQuebra == 6) {
    nivel(";GrupoObra", "Grupo Obra", "GrupoObra", [this] {
      if (CampoInt("CodigoOutEmp") <= 0 || CampoInt("GrupoObra") <= 0) return std::string();
      return "Obra :" + CampoStr("CodigoOutEmp") + " - " + CampoStr("NomeOutraEmpresa") + " Inscr. Federal " +
             CampoStr("Inscrfederal_OutraEmp");
    });
    nivel(";CategoriaeSocialAgrupado", "Categoria Agrupado", "CategoriaeSocialAgrupado",
          [this] { return TextoCategoriaAgrupado(); });
    nivel(";CATEGESOCIAL", "Categoria eSocial", "Categesocial", [this] {
      // The text is built when the heading is printed, so NivelAtual is the level being opened
      // then and the indent is two blanks per level.
      return Kutil::PreencherEsquerda(" ", 2 * Quebra->NivelAtual(), " ") + "Categoria eSocial: " +
             Krolsfuncoes_u::PegarValorDicionario(DS().FieldByName("Categesocial").AsVariant(), "CATEGESOCIAL");
    });
  } else {
    nivel(";CODIGOTIPOCONTR", "Tipo Contrato", "Codigotipocontr",
          [this] { return "Tipo Contrato: " + CampoStr("DescrTipoContr"); });
  }
  if (TemAgrupador()) {
    nivel(";COMPET", "Competência", "Compet", [this] {
      if (CampoInt("CodigoTipoCalc") != 9) return std::string();
      return "Competência: " + rtl::FormatDateTime("mm/yyyy", DS().FieldByName("Compet").AsDateTime());
    });
  }
  // This level is added only when the database holds such a 13th, and only value 2 gives a
  // heading. The column also splits the groups, so adding the level changes the sort order.
  if (Existe13ForaDezembro()) {
    nivel(";INSSRecolhidoNoMes", "", "INSSRecolhidoNoMes", [this] {
      if (CampoInt("INSSRecolhidoNoMes") != 2) return std::string();
      return std::string(
          "Funcionários com 13° Salário Integral, calculado fora da competência de Dezembro, com Recolhimento na GPS "
          "da Competência da Rescisão");
    });
  }
  // Within the levels by name (pOrdenar), then by contract and competence.
  ds.SetIndexFieldNames(ds.GetIndexFieldNames() + (FOrdenar != 0 ? ";NOMEFUNC" : "") + ";CODIGOFUNCCONTR;COMPET");
  const char* pagina = nullptr;
  // Picks the column whose change ends the page. Choice 2 and values outside the list leave pagina
  // null, and no page-break column is set.
  switch (FQuebraPagina) {
    case 0: pagina = "CodigoTipoCalc"; break;
    case 1: pagina = "CodigoEstab"; break;
    case 3: pagina = "CodigoOutEmp"; break;
    case 4: pagina = "ClassiForgan_1"; break;
    case 5: pagina = "Codigotipocontr"; break;
    case 6: pagina = "Categesocial"; break;
    default: break;
  }
  if (pagina != nullptr) Quebra->SetFieldQuebraPagina(&ds.FieldByName(pagina));
}

// Stops at the first row of type 9 and leaves the cursor there, or at the end when there is none.
// That does no harm in MontarQuebras, because the walk over the rows begins later with First.
bool TkrolORDemonstrativoINSSResumido::TemAgrupador() {
  auto& ds = DS();
  for (ds.First(); !ds.Eof(); ds.Next())
    if (CampoInt("CodigoTipoCalc") == 9) return true;
  return false;
}

// Looks for type-23 calculations of contracts dismissed before December of the competence's year,
// in periods from that year up to the competence itself. With FCompet 01/09/2023, periods of
// January to September 2023 count. FCompet must be set before the call. The casts give the bound
// date a type inside EXTRACT.
bool TkrolORDemonstrativoINSSResumido::Existe13ForaDezembro() {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT IC.CODIGOEMPRESA FROM IMPOSTOCALCULO IC JOIN PERIODOCALCULO PC ON PC.CODIGOEMPRESA = IC.CODIGOEMPRESA AND "
      "PC.CODIGOPERCALCULO = IC.CODIGOPERCALCULO AND PC.CODIGOTIPOCALC = 23 JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = "
      "IC.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = IC.CODIGOFUNCCONTR WHERE EXTRACT(YEAR FROM F.DATADEM) = EXTRACT(YEAR FROM "
      "CAST(:pDataIni AS DATE)) AND IC.COMPROCESSO = '1' AND PC.COMPET <= :pDataIni AND EXTRACT(YEAR FROM PC.COMPET) = "
      "EXTRACT(YEAR FROM CAST(:pDataIni AS DATE)) AND EXTRACT(MONTH FROM F.DATADEM) < 12 " +
          FiltroEmpresas("IC.CODIGOEMPRESA", true) + " ORDER BY IC.CODIGOEMPRESA",
      Kutildb::TValoresNomeados{{"pDataIni", rtl::Variant(FCompet)}});
  return !ds->IsEmpty();
}

// ---- company options

void TkrolORDemonstrativoINSSResumido::AbrirOpcoesEmpresa(rtl::TDateTime data) {
  // Prepares two lists: the companies with size 10 or 11 as of the end of the month of data,
  // re-read on each call, and the full option history, read once per run. A date of 15/03/2020
  // binds 31/03/2020, so an option dated within that month already counts.
  const std::string filtro = FiltroEmpresas("C.CODIGOEMPRESA", true);
  const rtl::Variant valores = rtl::VarArrayOf({rtl::Variant(rtl::EndOfTheMonth(data))});
  if (!curCFGEmpresaDesonerada) {
    curCFGEmpresaDesonerada = Kutildb::ExecutarSQL(
        "SELECT C.CODIGOEMPRESA, C.DATAOPCAO FROM CFGEMPRESAROLOPCAO C WHERE C.PORTEEMP IN (10, 11) " + filtro +
            " AND C.DATAOPCAO = (SELECT MAX(O.DATAOPCAO) FROM CFGEMPRESAROLOPCAO O WHERE O.CODIGOEMPRESA = C.CODIGOEMPRESA "
            "AND O.PORTEEMP = C.PORTEEMP AND O.DATAOPCAO <= :pDataOpcao) ORDER BY C.CODIGOEMPRESA",
        valores, true, false, -1, "", nullptr, true);
  } else {
    // The list now answers for the new date, for later readers too. ImprimirParteEmpresa13PorMes
    // holds a reference to this cursor across calls, so the same object must stay in use.
    Kutildb::RefreshSQL(curCFGEmpresaDesonerada, valores, true);
  }
  // The order by company and descending date is the one PegarDataOpcao searches by; changing it
  // changes which option that search finds.
  if (!FcdsCfgOpcaoEmpresa) {
    FcdsCfgOpcaoEmpresa = Kutildb::ExecutarSQL(
        "SELECT C.CODIGOEMPRESA, C.DATAOPCAO, C.PORTEEMP, C.QUEBRAGPS FROM CFGEMPRESAROLOPCAO C WHERE C.DATAOPCAO IS NOT NULL " +
            filtro + " ORDER BY C.CODIGOEMPRESA, C.DATAOPCAO DESC",
        {}, true, false, -1, "", nullptr, true);
  }
}

// Finds the date of the option that applies to the company on the given date, by an approximate
// search on both key columns. A company without options raises an exception, which stops the run.
rtl::TDateTime TkrolORDemonstrativoINSSResumido::PegarDataOpcao(int empresa, rtl::TDateTime data) {
  auto& ds = *FcdsCfgOpcaoEmpresa;
  ds.EditKey();
  ds.SetKeyFieldCount(2);
  ds.FieldByName("CODIGOEMPRESA").SetAsInteger(empresa);
  ds.FieldByName("DATAOPCAO").SetAsDateTime(data);
  ds.GotoKeyAproximado(1);
  if (ds.Eof() || ds.FieldByName("CODIGOEMPRESA").AsInteger() != empresa) {
    // The search may stop on a neighbouring company's row, so the row after it gets a try before
    // the company is taken to have no option.
    if (!ds.Eof()) ds.Next();
    if (ds.Eof() || ds.FieldByName("CODIGOEMPRESA").AsInteger() != empresa) {
      throw rtl::Exception("Problema com as configurações de Porte Empresa");
    }
  }
  return ds.FieldByName("DATAOPCAO").AsDateTime();
}

// ---- self-employed rows

void TkrolORDemonstrativoINSSResumido::AbrirServicosTerceiro(int empresa, rtl::TDateTime compet) {
  // The lines of the self-employed row's own company and competence: a run
  // over several companies (or a grouping period's competences) must not
  // search one company's lines for another's workers.
  if (FcurTercPgtoServ && FServicosEmpresa == empresa && FServicosCompet.Val == compet.Val) return;
  // The amounts are cast to a wider number for connection type 3. The text is built once, as later
  // calls refresh the same cursor with new values.
  const char* tipo = Kdmconexao_u::PegarTipoCon() == 3 ? "NUMERIC(20,2)" : "NUMERIC(18,2)";
  const rtl::Variant valores = rtl::VarArrayOf({empresa, rtl::Variant(compet)});
  if (FcurTercPgtoServ) {
    Kutildb::RefreshSQL(FcurTercPgtoServ, valores, true);
  } else {
    // "order by 1, 2, 3, 5, 4" sorts by company, worker, competence, SEQ and service, the very
    // order of the key RecalcularAutonomo searches with. Moving a column in the select list
    // changes that order.
    FcurTercPgtoServ = Kutildb::ExecutarSQL(
        std::string("select TPS.CODIGOEMPRESA, TPS.CODIGOTERC, TPS.COMPET, TPS.CODIGOSERVICO, TPS.SEQ, "
                    "TPS.CODIGOPROCESSOJUDADM, CAST(COALESCE(TPS.VALOR, 0) AS ") +
            tipo + ") as VALOR, CAST(COALESCE(TPS.VALORRETIDO, 0) AS " + tipo +
            ") as VALORRETIDO from TERCEIROPGTOSERVICO TPS where TPS.CODIGOEMPRESA = :pCodigoEmpresa and "
            "TPS.COMPET = :pCompet order by 1, 2, 3, 5, 4",
        valores, true, false, -1, "", nullptr, true);
  }
  // Noted after the read, so an exception while reading does not leave the cursor marked as
  // holding this company and competence.
  FServicosEmpresa = empresa;
  FServicosCompet = compet;
}

// Hands the current row's data to the calculator. The setters come first and Configurar last,
// since it works from the values already given. FPorteEmp has to be that of the same row, which
// the main loop sees to.
void TkrolORDemonstrativoINSSResumido::ConfigurarCalculadora() {
  auto& c = *FCalcINSSReceita;
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  c.SetCodigoEmpresa(empresa);
  c.SetCompet(compet);
  c.SetPorteEmpresa(FPorteEmp);
  c.SetCompetOpcao(PegarDataOpcao(empresa, compet));
  c.CodigoOutEmp = CampoInt("CodigoOutEmp");
  c.DataDem = DS().FieldByName("DataDem").AsDateTime();
  c.CodigoEstab = CampoInt("CodigoEstab");
  c.ClassifOrgan = CampoStr("ClassiForgan");
  c.CategESocial = CampoInt("Categesocial");
  c.Configurar();
}

// Replaces the employer share and the financial-entity share in the dataset row itself instead of
// in the accumulators, so the employee line and the group totals take the same figures. It must
// run once per row and before the row is added up: a second pass would apply CalcPorOpcaoEmpresa
// to an already reduced value.
void TkrolORDemonstrativoINSSResumido::RecalcularAutonomo() {
  ConfigurarCalculadora();
  auto& ds = DS();
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = ds.FieldByName("Compet").AsDateTime();
  ds.Edit();
  auto& parteEmp = ds.FieldByName("InssParteEmp");
  if (Krolcalculopatronal::kSingletonCursorCfgEmpresaRol().UsarCalculoPatronaleSocial(empresa, compet)) {
    AbrirServicosTerceiro(empresa, compet);
    {
      auto& serv = *FcurTercPgtoServ;
      const int terc = CampoInt("CodigoFuncContr"), seq = CampoInt("SEQ");
      // The search lands on the first 9062 line of this payment and the loop adds until a key
      // column changes, so lines of 120,00 and 30,00 give 150,00. When there is no such line, the
      // share from the query stays.
      if (serv.FindKey({empresa, terc, rtl::Variant(compet), seq, 9062})) {
        double soma = 0;
        while (!serv.Eof() && serv.FieldByName("CODIGOEMPRESA").AsInteger() == empresa &&
               serv.FieldByName("CODIGOTERC").AsInteger() == terc &&
               serv.FieldByName("COMPET").AsDateTime().Val == compet.Val && serv.FieldByName("SEQ").AsInteger() == seq &&
               serv.FieldByName("CODIGOSERVICO").AsInteger() == 9062) {
          soma += serv.FieldByName("VALOR").AsFloat();
          serv.Next();
        }
        parteEmp.SetAsFloat(soma);
      }
    }
  } else {
    parteEmp.SetAsFloat(FCalcINSSReceita->CalcPorOpcaoEmpresa(parteEmp.AsFloat()));
  }
  // The financial-entity share goes through the company option in both cases, whichever way the
  // employer share was found.
  auto& entFinanc = ds.FieldByName("InssEntFinanc");
  entFinanc.SetAsFloat(FCalcINSSReceita->CalcPorOpcaoEmpresa(entFinanc.AsFloat()));
  ds.Post();
}

// ---- event 5043 check

void TkrolORDemonstrativoINSSResumido::VerificarEvento5043() {
  // Warns, per company of the relieved list, about contracts whose event 5043 has a null or zero
  // base in the competence. It reports and lets the run go on; the warnings are listed when the
  // run ends.
  if (!curCFGEmpresaDesonerada) return;
  auto& des = *curCFGEmpresaDesonerada;
  std::string sql =
      "select C.CODIGOEMPRESA, C.CODIGOFUNCCONTR from CALCULOEVENTO C join PERIODOCALCULO P on P.CODIGOPERCALCULO = "
      "C.CODIGOPERCALCULO and P.CODIGOEMPRESA = C.CODIGOEMPRESA join FUNCCONTRATO F on F.CODIGOEMPRESA = C.CODIGOEMPRESA "
      "and F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR where P.COMPET = :pCompet and C.CODIGOEVENTO = :pCodigoEvento and "
      "COALESCE(C.BASEEVENTO, 0) = 0 and C.CODIGOEMPRESA = :CodigoEmpresa";
  const std::string contratos = rtl::Trim(RepParam("pCodigoFuncContr"));
  if (!contratos.empty()) sql += Kutilinclusao::FilterInterval("c.CodigoFuncContr", contratos, 1, true);
  const std::string tipos = rtl::Trim(RepParam("pCodigoTipocalc"));
  if (!tipos.empty()) sql += Kutilinclusao::FilterInterval("p.codigotipocalc", tipos, 1, true);
  for (des.First(); !des.Eof(); des.Next()) {
    // The competence is that of the row the main dataset stands on, which is the first row when
    // the run calls this ahead of the walk.
    auto cur = Kutildb::ExecutarSQL(sql,
                                    rtl::VarArrayOf({rtl::Variant(DS().FieldByName("Compet").AsDateTime()), 5043,
                                                     des.FieldByName("CODIGOEMPRESA").AsInteger()}),
                                    false, false, -1, "", nullptr, true);
    FAvisos->TemRegistros = !cur->IsEmpty();
    FAvisos->AddTituloMensagem("Falta informações no evento interno 5043", 0);
    for (cur->First(); !cur->Eof(); cur->Next()) {
      FAvisos->AddErro("", cur->FieldByName("CODIGOEMPRESA").AsInteger(), cur->FieldByName("CODIGOFUNCCONTR").AsInteger());
    }
  }
}

// ---- the employee line

void TkrolORDemonstrativoINSSResumido::LimparAcumulados() {
  for (double& v : FMapDetalhe) v = 0;
}

void TkrolORDemonstrativoINSSResumido::AcumularLinha() {
  // Rows with contract type 99999 are recalculated first, because the loop below reads the amounts
  // from the row.
  if (CampoInt("Codigotipocontr") == 99999) RecalcularAutonomo();
  // FCamposAcumulados follows the order of kAcumulados, so a position means the same in both:
  // index 4 is BaseInss13emp, which ImprimirDetalhe relies on.
  for (int i = 0; i < 16; ++i) FMapDetalhe[i] += FCamposAcumulados[static_cast<size_t>(i)]->AsFloat();
}

// Compares the row under the cursor with the values the main loop saved from the row being
// handled. It is meant for the look ahead, when the cursor already stands on the following row.
bool TkrolORDemonstrativoINSSResumido::MesmoFuncionario() const {
  return CampoInt("CodigoEmpresa") == FCodigoEmpresa && CampoInt("CodigoFuncContr") == FCodigoFuncContr &&
         CampoInt("Categesocial") == FCategesocial && CampoInt("CodigoOutEmp") == FCodigoOutEmp;
}

// Looks at the next row to tell whether the employee's line is complete. The end of the data,
// another employee key or another competence closes it, so an employee with two competences in a
// grouping period gets two lines.
bool TkrolORDemonstrativoINSSResumido::UltimaLinhaFuncionario() {
  auto& ds = DS();
  const auto marca = ds.GetBookmark();
  ds.Next();
  const bool ultima = ds.Eof() || !MesmoFuncionario() ||
                      ds.FieldByName("Compet").AsDateTime().Val != FCompetAgrupador.Val;
  // The cursor goes back to the row being handled, because the detail line and the closing of the
  // groups still read it.
  if (ds.BookmarkValid(marca)) ds.GotoBookmark(marca);
  ds.FreeBookmark(marca);
  return ultima;
}

// Prints the finished employee line, clears the accumulators for the next employee and then prints
// the 13th salary blocks. It reads rates and names from the employee's last row and amounts from
// the sums.
void TkrolORDemonstrativoINSSResumido::ImprimirDetalhe() {
  RepParam("R0", CampoStr("CodigoFuncContr"));
  RepParam("R1", CampoStr("NomeFunc"));
  // Maps printed columns R2 to R18 to accumulators. -1 and -2 stand for rates, read from the row
  // because a sum of percentages means nothing; the summed rate at index 5 is left out for that
  // reason. The last two are swapped: R17 takes index 15 (InssEntFinanc) and R18 index 14
  // (BaseInssCVA).
  const int ordem[] = {0, 1, -1, 2, 3, 4, -2, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14};
  for (int i = 0; i < 17; ++i) {
    const int a = ordem[i];
    const double v = a == -1 ? Campo("PercInss") : a == -2 ? Campo("DecTercPercInss") : FMapDetalhe[a];
    RepParam("R" + std::to_string(i + 2), Valor(v));
  }
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}})) Rep()->SetCSLIsPageEnd(true);
  ImprimirSection(12);
  // The 13th base has to be saved before the clearing, as the two blocks printed next split it
  // over the twelfths.
  FMapDetalhe13 = FMapDetalhe[4];
  LimparAcumulados();
  ImprimirParteEmpresa13Anterior();
  ImprimirParteEmpresa13PorMes();
}

void TkrolORDemonstrativoINSSResumido::ImprimirFecho16() {
  // The closing section is left out when it does not fit, so closing a page cannot itself start
  // another.
  if (Rep()->CSLCanPrintSection(16)) RepPrintSection(16);
}

void TkrolORDemonstrativoINSSResumido::ImprimirFecho17() {
  if (Rep()->CSLCanPrintSection(17)) RepPrintSection(17);
}

// Prints a section and, when there is no room for it, first closes the page and starts a new one.
// Section 12 is exempt: ImprimirDetalhe makes that check itself and marks the page end.
void TkrolORDemonstrativoINSSResumido::ImprimirSection(int n) {
  if (n != 12 && !Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{n, 2}})) {
    ImprimirFecho16();
    RepEndOfPage(true);
  }
  Rep()->RepPrintSection(n);
}

void TkrolORDemonstrativoINSSResumido::DoCabecalhoQuebra(const std::string& texto) {
  // Levels without a heading arrive here with blank text and take no space.
  if (rtl::Trim(texto).empty()) return;
  RepParam("R0", texto);
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 2}})) Rep()->SetCSLIsPageEnd(true);
  ImprimirSection(11);
}

// ---- group totals and the GPS block

void TkrolORDemonstrativoINSSResumido::DestacarEtiquetas() {
  for (const char* e : {"EtiqValorINSS", "EtiqValor13INSS", "EtiqRatFap", "EtiqSalFamilia", "EtiqAuxMaternidade",
                        "EtiqParteTerceiro", "EtiqParteEmpresa", "EtiqEntidadeFinanc"}) {
    if (auto* l = Rep()->LabelByName(e)) l->SetProperty("Font.Style", "[fsBold]");
  }
}

// Called by the break object when a group closes, with the group's sums in the order of kTotais.
// It decides in turn whether the level prints a total line, whether it prints a GPS block and
// whether the page ends. The early returns still have to honour quebraPagina, or a page break due
// at that level would be lost.
void TkrolORDemonstrativoINSSResumido::DoTotalQuebra(const std::string& titulo, bool quebraPagina,
                                                     const rtl::TkDoubleArray& t) {
  const int nivel = Quebra->NivelAtual();
  // The outermost level, the company, prints no total; marking the page end makes the next company
  // start on a new page.
  if (nivel == 0) {
    Rep()->SetCSLIsPageEnd(true);
    return;
  }
  // The own-GPS and other-company levels of the company's own rows (no
  // other company) print neither a total nor a GPS block: the company's GPS
  // follows its calculation-type total, and the branch total carries the
  // same figures.
  if ((titulo == "POSSUIGPS" || titulo == "Outra Empresa") && CampoInt("CodigoOutEmp") == 0) {
    if (quebraPagina) RepEndOfPage(true);
    return;
  }
  // The competence level groups the rows of a grouping period (type 9) only:
  // the other types' rows are all of the run's competence.
  if (titulo == "Competência" && CampoInt("CodigoTipoCalc") != 9) {
    if (quebraPagina) RepEndOfPage(true);
    return;
  }
  const std::string nome = Contem("Categoria Agrupado", titulo) ? TextoCategoriaAgrupado() : titulo;
  RepParam("R0", Kutil::PreencherEsquerda(" ", 2 * nivel, " ") + "Total " + nome);
  DestacarEtiquetas();
  // The first 14 totals go to R1 to R14, while BaseInssCVA, last in the order, goes to R18, the
  // number it has on the employee line.
  for (int i = 0; i < 14; ++i) RepParam("R" + std::to_string(i + 1), Valor(t[static_cast<size_t>(i)]));
  RepParam("R18", Valor(t[14]));
  // Without room for the total, the page is closed and the open groups' headings are printed
  // again, so the total does not stand on the new page without its context.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}})) {
    ImprimirFecho16();
    Rep()->SetCSLIsPageEnd(true);
    Quebra->PrintCabecalho();
  }
  const bool grupoObra = Contem("Grupo Obra", titulo);
  // The own-GPS level serves the GPS block alone and gets no total line. A work group gets one
  // only when its number is above 0.
  if (titulo != "POSSUIGPS" && (!grupoObra || CampoInt("GrupoObra") > 0)) {
    ImprimirSection(13);
    ImprimirFecho16();
  }
  const std::string possuiGPS = CampoStr("PossuiGPS");
  const bool agrupada = titulo == "POSSUIGPS" && possuiGPS == "0";
  const bool outraComGPS = FQuebra == 3 && nivel == 4 && possuiGPS == "1";
  // A GPS block is due in three cases: the calculation type's total, another company that collects
  // its own GPS, and the set of other companies without one, captioned "Agrupada".
  if (nivel == 1 || outraComGPS || agrupada) {
    rtl::TkDoubleArray g = t;
    if (nivel == 1) {
      // The other companies that collect their own GPS printed it above:
      // the company's GPS leaves their rows out.
      for (size_t i = 0; i < g.size() && i < 15; ++i) g[i] -= FTotaisOutrasGPS[i];
      for (double& v : FTotaisOutrasGPS) v = 0;
    } else if (outraComGPS) {
      // Inner groups close before outer ones, so these amounts are complete when level 1 subtracts
      // them. With 1000 in the whole and 300 in other companies' own GPS, the company's block
      // works on 700. The sums are then zeroed for the next calculation type.
      for (size_t i = 0; i < t.size() && i < 15; ++i) FTotaisOutrasGPS[i] += t[i];
    }
    // Adds the INSS of salary and 13th, RatFap, third-party, financial-entity and employer shares,
    // less family allowance and maternity pay.
    double a = g[2] + g[5] + g[8] + g[11] + g[13] + g[12] - (g[9] + g[10]);
    // When the deductions exceed the sum, the third-party share alone remains: 200 + 50 + 100 -
    // 500 = -150 with a third-party share of 50 gives 50.
    if (a < 0) a = g[11];
    RepParam("pGPS", agrupada ? " Agrupada" : "");
    ImprimirResumoGPS(a);
  }
  if (quebraPagina) RepEndOfPage(true);
}

// The minimum is tested on a - c, before m is taken off. With a = 100, c = 20 and m = 30 the
// result is 50; with a = 25 and c = 20 the difference is 5, so 25 comes back with neither
// deduction. The last argument has no effect.
double TkrolORDemonstrativoINSSResumido::LiquidoGPS(double a, double c, double m, int) {
  // Below the minimum of 10,00 the compensation is not applied, whatever
  // "pImprimirDebito" holds.
  if (a - c >= 10.0) return a - c - m;
  return a;
}

// Prints gross, compensations, net and agreement amount. When the compensations were used by an
// earlier block they come back as 0 and the net equals the gross.
void TkrolORDemonstrativoINSSResumido::ImprimirResumoGPS(double a) {
  double c = 0, m = 0, v = 0;
  PegarCompensacoes(c, m, v);
  RepParam("R0", Valor(a));
  RepParam("R1", Valor(c));
  RepParam("R2", Valor(m));
  RepParam("R3", Valor(LiquidoGPS(a, c, m, GetParams().Param("pImprimirDebito").GetAsInteger())));
  RepParam("R4", Valor(v));
  ImprimirSection(18);
  ImprimirFecho16();
}

// Sums the compensations of the debits in force for the group being closed. The level and
// PossuiGPS narrow the condition to the same three scopes that lead DoTotalQuebra to print a
// block, so the two methods must change together.
void TkrolORDemonstrativoINSSResumido::PegarCompensacoes(double& compensacao, double& compensacaoMObra,
                                                         double& convenio) {
  // Zeroed first because the return further down, for a scope already served, leaves the results
  // as they are.
  compensacao = compensacaoMObra = convenio = 0;
  // The group's own company: the selection alone summed every selected
  // company's compensations into each company's GPS block.
  const int empresa = CampoInt("CodigoEmpresa");
  std::string cond = FiltroEmpresas("D.CodigoEmpresa", true) + " AND D.CODIGOEMPRESA = " + Kutil::ValorParaSQL(empresa);
  const std::string estab = rtl::Trim(RepParam("pCodigoEstab"));
  if (!estab.empty()) cond += Kutilinclusao::FilterInterval("D.CodigoEstab", estab, 1, true);
  const int nivel = Quebra->NivelAtual();
  const std::string possuiGPS = CampoStr("PossuiGPS");
  std::string alcance = "empresa";
  // The scope text goes into the key below. Without it the grouped block, another company's block
  // and the company's own would use up each other's compensations.
  if (nivel == 3 && possuiGPS == "0") {
    cond += " AND D.CODIGOOUTEMP IS NOT NULL AND OEE.POSSUIGPS = '0'";
    alcance = "agrupada";
  } else if (nivel == 4 && possuiGPS == "1") {
    cond += " AND D.CODIGOOUTEMP = " + Kutil::ValorParaSQL(CampoInt("CodigoOutEmp"));
    alcance = "outra " + CampoStr("CodigoOutEmp");
  } else if (FQuebra == 3) {
    // The other companies with a GPS of their own subtract their own.
    cond += " AND (COALESCE(D.CODIGOOUTEMP, 0) = 0 OR COALESCE(OEE.POSSUIGPS, '0') <> '1')";
  }
  const int tipoGPS = TipoGPS(CampoInt("CodigoTipoCalc"), CampoInt("TipoDctoCompl"));
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  // A compensation is subtracted once per company, competence and GPS kind,
  // in the first block of that kind (the monthly payroll's ahead of the
  // terminations' and the vacations' of the same GPS).
  const std::string chave = std::to_string(empresa) + "|" + std::to_string(compet.Val) + "|" +
                            std::to_string(tipoGPS) + "|" + alcance;
  // A failed insert means that an earlier block took these compensations, so the amounts stay 0
  // here.
  if (!FCompensacoesAplicadas.insert(chave).second) return;
  cond += " AND D.TIPOGPS = " + Kutil::ValorParaSQL(tipoGPS);
  // Choice 2 of pImprimirDebito takes the debits without CHAVEACUM; other choices take those with
  // FORMADEBITO 0 or 1.
  cond += GetParams().Param("pImprimirDebito").GetAsInteger() == 2 ? " AND D.CHAVEACUM IS NULL"
                                                                   : " AND D.FORMADEBITO IN (0, 1)";
  auto cur = Kutildb::ExecutarSQL(
      "select CAST(SUM(D.VALORCOMPENSACAO) AS NUMERIC(16,2)) VALORCOMPENSACAO, CAST(SUM(D.VALORCOMPENSACAOMOBRA) AS "
      "NUMERIC(16,2)) VALORCOMPENSACAOMOBRA, CAST(SUM(D.VALORINSSCONVENIO) AS NUMERIC(16,2)) VALORINSSCONVENIO from "
      "DEBITOGPS D left join OUTRAEMPEMP OEE on OEE.CODIGOEMPRESA = D.CODIGOEMPRESA and OEE.CODIGOOUTEMP = "
      "D.CODIGOOUTEMP where :pCompet between D.DATALCTOCTR and D.DATAFINAL" +
          cond,
      rtl::VarArrayOf({rtl::Variant(compet)}), false, false, 10, "", nullptr, true);
  // A sum without GROUP BY returns one row even when no debit matches, so the fields can be read
  // without testing for an empty result.
  compensacao = cur->FieldByName("VALORCOMPENSACAO").AsFloat();
  compensacaoMObra = cur->FieldByName("VALORCOMPENSACAOMOBRA").AsFloat();
  convenio = cur->FieldByName("VALORINSSCONVENIO").AsFloat();
}

// Turns the calculation type into the TIPOGPS that the debits are stored with. Types 7 and 9
// depend on the complementary document: 1 gives 10, 3 gives 9, and another value, such as 2, falls
// through to 1 like the remaining types.
int TkrolORDemonstrativoINSSResumido::TipoGPS(int codigoTipoCalc, int tipoDctoCompl) {
  if (codigoTipoCalc == 21 || codigoTipoCalc == 23) return 2;
  if ((codigoTipoCalc == 7 || codigoTipoCalc == 9) && tipoDctoCompl == 1) return 10;
  if ((codigoTipoCalc == 7 || codigoTipoCalc == 9) && tipoDctoCompl == 3) return 9;
  return 1;
}

// ---- the relief block under every page header

void TkrolORDemonstrativoINSSResumido::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  // Section 1 alone triggers the relief block. The block prints sections 8 and 9 itself, so a
  // wider test would make it call itself.
  if (Section == 1) ImprimirDesoneracao();
}

// Fills R21 to R25 from one of two sources: the relief figures when the company is on the relieved
// list, or the annex IV figures when it has concurrent activities. Otherwise section 9 is printed
// alone. It configures the shared calculator from the row the dataset stands on when the header
// appears.
void TkrolORDemonstrativoINSSResumido::ImprimirDesoneracao() {
  auto& ds = DS();
  // At both ends at once the dataset is empty and there is no row to read the company from.
  if (ds.Eof() && ds.Bof()) return;
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = ds.FieldByName("Compet").AsDateTime();
  const rtl::TDateTime competencia = rtl::StrToDateDef(rtl::Trim(RepParam("pCompetencia")), rtl::TDateTime(0));
  auto& des = *curCFGEmpresaDesonerada;
  const bool desonerada = des.FindKey({empresa});
  auto& c = *FCalcINSSReceita;
  c.SetCodigoEmpresa(empresa);
  c.SetCompet(competencia);
  // PegarPeriodoApuracao reads this month, so it is kept in step with the competence given to the
  // calculator.
  FCalcCompet = rtl::StartOfTheMonth(competencia);
  c.SetCompetOpcao(desonerada ? des.FieldByName("DATAOPCAO").AsDateTime() : PegarDataOpcao(empresa, compet));
  c.SetPorteEmpresa(FPorteEmp);
  c.CodigoOutEmp = CampoInt("CodigoOutEmp");
  c.DataDem = ds.FieldByName("DataDem").AsDateTime();
  c.CodigoEstab = CampoInt("CodigoEstab");
  c.ClassifOrgan = CampoStr("ClassiForgan");
  c.CodigoTipoCalc = CampoInt("CodigoTipoCalc");
  c.MesHomologacao = PegarMesHomologacao();
  c.Configurar();
  auto par = [this] {
    // Room is tested for section 9 before section 8 is printed, so that the pair is not split
    // between two pages.
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 3}})) Rep()->SetCSLIsPageEnd(true);
    ImprimirSection(8);
    ImprimirSection(9);
  };
  if (desonerada) {
    const double receitaBase = c.GetReceitaBaseINSS(competencia);
    const double perc = Kutil::Dividir(Krolsfuncoes_u::PegarPercParteEmpresa(empresa, CampoInt("CodigoEstab"), rtl::EndOfTheMonth(rtl::DateOf(compet)), CampoInt("CodigoOutEmp"), FPorteEmp, "", false), 100);
    double fig1 = receitaBase, fig2 = c.ReceitaTotal, fator = c.Fator;
    // For type 21 the block shows the accumulated revenue instead of the month's. The two
    // accumulated figures are read after PegarFatorAcumulado, and that order must be kept.
    if (CampoInt("CodigoTipoCalc") == 21) {
      fator = c.PegarFatorAcumulado();
      fig1 = c.ReceitaBaseAcumulada;
      fig2 = c.ReceitaTotalAcumulada;
    }
    RepParam("R21", Valor(fig1));
    RepParam("R22", Valor(fig2));
    RepParam("R23", rtl::FormatFloat("#,##0.0000", fator));
    // The applied rate is factor times employer rate: a factor of 0,6 and a rate of 20% (0,2 after
    // the division) print 0,12000.
    RepParam("R24", rtl::FormatFloat("#,##0.00000", fator * perc));
    RepParam("R25", rtl::FormatDateTime("dd/mm/yyyy", des.FieldByName("DATAOPCAO").AsDateTime()));
    par();
  } else if (c.TemAtividadeConcomitantes(competencia)) {
    PreencherAtividadesConcomitantes();
    par();
  } else {
    ImprimirSection(9);
  }
}

void TkrolORDemonstrativoINSSResumido::PreencherAtividadesConcomitantes() {
  auto& c = *FCalcINSSReceita;
  const double perc = Kutil::Dividir(
      PegarPercEmpresa(CampoInt("CodigoOutEmp"), FPorteEmp, "", rtl::EndOfTheMonth(rtl::DateOf(DS().FieldByName("Compet").AsDateTime()))),
      100);
  const TPeriodoApuracao periodo = PegarPeriodoApuracao(false);
  // The annex IV figures below are read after this call, with the period the company's situation
  // asks for. They take the same R21 to R25 as the relief figures, since both use the same
  // sections.
  c.PegarPercAnexoIV(periodo.Inicio, periodo.Fim);
  RepParam("R21", Valor(c.ReceitaAnexoIV));
  RepParam("R22", Valor(c.ReceitaTotalAnexoIV));
  RepParam("R23", rtl::FormatFloat("#,##0.0000", c.FatorAnexoIV));
  RepParam("R24", rtl::FormatFloat("#,##0.0000", c.FatorAnexoIV * perc));
  RepParam("R25", rtl::FormatDateTime("dd/mm/yyyy", c.DataAnexoIV));
}

// ---- the 13th salary's employer share

double TkrolORDemonstrativoINSSResumido::PegarPercEmpresa(int outraEmpresa, int porte, const std::string& classifOrgan,
                                                          rtl::TDateTime data) {
  // Answers a percentage for the current row's company and branch; the callers divide by 100
  // before multiplying amounts.
  return Krolsfuncoes_u::PegarPercParteEmpresa(CampoInt("CodigoEmpresa"), CampoInt("CodigoEstab"), data, outraEmpresa, porte,
                                               classifOrgan, false);
}

// Tells whether another company size applied earlier in the competence's year. The union takes the
// option in force on 1 January and those dated from then to the end of the competence's month.
// With size 2 in January, 10 from June and a September competence, the January row differs from 10
// and the answer is true. No options at all gives false.
bool TkrolORDemonstrativoINSSResumido::PorteMudouNoAno() {
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  const int porte = Krolsfuncoes_u::PegarPorteEmp(empresa, compet);
  auto ds = Kutildb::ExecutarSQL(
      "SELECT O.DATAOPCAO, O.PORTEEMP FROM CFGEMPRESAROLOPCAO O WHERE O.CODIGOEMPRESA = :pCodigoEmpresa AND O.DATAOPCAO = "
      "(SELECT MAX(X.DATAOPCAO) FROM CFGEMPRESAROLOPCAO X WHERE X.CODIGOEMPRESA = :pCodigoEmpresa AND X.DATAOPCAO <= "
      ":pDataInicial) UNION SELECT O.DATAOPCAO, O.PORTEEMP FROM CFGEMPRESAROLOPCAO O WHERE O.CODIGOEMPRESA = "
      ":pCodigoEmpresa AND O.DATAOPCAO BETWEEN :pDataInicial AND :pDataFinal ORDER BY 1",
      Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa},
                                {"pDataInicial", rtl::Variant(rtl::StartOfTheYear(compet))},
                                {"pDataFinal", rtl::Variant(rtl::EndOfTheMonth(rtl::DateOf(compet)))}});
  for (ds->First(); !ds->Eof(); ds->Next()) {
    if (static_cast<short>(ds->FieldByName("PORTEEMP").AsInteger()) != porte) return true;
  }
  return false;
}

rtl::TDateTime TkrolORDemonstrativoINSSResumido::PegarMesHomologacao() {
  // The homologation month matters for calculation type 7 alone. Day 0 stands for "none", which
  // PeriodoApuracao can test with a plain comparison since it lies before its cut-off.
  if (CampoInt("CodigoTipoCalc") != 7) return rtl::TDateTime(0);
  // FUNCCONTRATO stands for the contract table the statement joins as F. The
  // values are bound: one text for every page header that asks.
  auto ds = Kutildb::ExecutarSQL(
      "select PCI.DATAHOMOLG from PERIODOCALCULO PC join FUNCPERCALCULO FC on FC.CODIGOEMPRESA = PC.CODIGOEMPRESA and "
      "FC.CODIGOPERCALCULO = PC.CODIGOPERCALCULO join PERIODOCALCULOOUTINF PCI on PCI.CODIGOEMPRESA = PC.CODIGOEMPRESA and "
      "PCI.CODIGOPERCALCULO = PC.CODIGOPERCALCULO join FUNCCONTRATO F on F.CODIGOEMPRESA = FC.CODIGOEMPRESA and "
      "F.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR where PC.COMPET = :pCompet and PC.TIPOAPURACAOANTERIOR in (1,2,3,4) and "
      "COALESCE(PC.CODIGOPERCALCULOAGRUPADOR,0) = 0 and PC.CODIGOTIPOCALC = 7 and FC.CODIGOFUNCCONTR = :pCodigoFuncContr and "
      "PC.CODIGOEMPRESA = :pCodigoEmpresa",
      Kutildb::TValoresNomeados{{"pCompet", rtl::Variant(DS().FieldByName("Compet").AsDateTime())},
                                {"pCodigoFuncContr", CampoInt("CodigoFuncContr")},
                                {"pCodigoEmpresa", CampoInt("CodigoEmpresa")}},
      false, false, 10, "", nullptr, true);
  if (ds->IsEmpty() || ds->FieldByName("DATAHOMOLG").IsNull()) return rtl::TDateTime(0);
  return rtl::StartOfTheMonth(ds->FieldByName("DATAHOMOLG").AsDateTime());
}

// Chooses the months whose revenue counts; the first matching case wins, so the order of the tests
// is part of the rule. The first three cases concern December 2021 onwards and do not look at
// anoTodo. Below them, anoTodo gives the calendar year of cc, and without it a dismissal or type
// 21 gives January up to cc.
TkrolORDemonstrativoINSSResumido::TPeriodoApuracao TkrolORDemonstrativoINSSResumido::PeriodoApuracao(
    rtl::TDateTime hm, rtl::TDateTime cc, rtl::TDateTime c, rtl::TDateTime dataDem, int codigoTipoCalc, bool anoTodo) {
  const rtl::TDateTime d = rtl::EncodeDate(2021, 12, 1);
  if (hm.Val >= d.Val) return {hm, hm};
  if (c.Val >= d.Val && dataDem.Val > 0) return {c, c};
  // The twelve months before the competence: 01/12/2022 gives 01/12/2021 to 01/11/2022.
  if (c.Val >= d.Val && codigoTipoCalc == 21) return {rtl::IncMonth(c, -12), rtl::IncMonth(c, -1)};
  if (!anoTodo && (codigoTipoCalc == 21 || dataDem.Val > 0)) return {rtl::StartOfTheYear(cc), cc};
  if (anoTodo) return {rtl::StartOfTheYear(cc), rtl::EndOfTheYear(cc)};
  return {cc, cc};
}

TkrolORDemonstrativoINSSResumido::TPeriodoApuracao TkrolORDemonstrativoINSSResumido::PegarPeriodoApuracao(bool anoTodo) {
  // Depends on the calculator's homologation month and on FCalcCompet, so it is called after the
  // calculator has been prepared.
  const auto& c = *FCalcINSSReceita;
  return PeriodoApuracao(c.MesHomologacao, FCalcCompet, rtl::StrToDateDef(rtl::Trim(RepParam("pCompetencia")), rtl::TDateTime(0)),
                         DS().FieldByName("DataDem").AsDateTime(), CampoInt("CodigoTipoCalc"), anoTodo);
}

// Points FDetalheRescisao at the event-5043 detail of the current row's contract, or at null when
// there is none. The pointer leads into a std::map, whose elements stay in place when others are
// inserted; it becomes invalid when the map is cleared, so the end of the run resets both.
void TkrolORDemonstrativoINSSResumido::AbrirDetalheRescisao() {
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  // Value 1 takes the detail from the row's own calculation type, other values from type 23.
  const int tipo = CampoInt("INSSRecolhidoNoMes") == 1 ? CampoInt("CodigoTipoCalc") : 23;
  auto grupo = FDetalhesRescisao.find({empresa, compet.Val, tipo});
  if (grupo == FDetalhesRescisao.end()) {
    // The event-5043 rows of the company, competence and calculation type,
    // read once for all their lines: one statement per line cost more than
    // the lines themselves. A contract's first row by the key (period, then
    // the original calculation before its complements) is its detail.
    // FUNCCONTRATO stands for the contract table the detail joins as F.
    grupo = FDetalhesRescisao.emplace(std::make_tuple(empresa, compet.Val, tipo), std::map<int, TDetalheRescisao>()).first;
    auto cur = Kutildb::ExecutarSQL(
        "select C.CODIGOFUNCCONTR, P.COMPET, F.DATAADM, C.REFEREVENTO, C.BASEEVENTO from PERIODOCALCULO P join "
        "CALCULOEVENTO C on C.CODIGOEMPRESA = P.CODIGOEMPRESA and C.CODIGOPERCALCULO = P.CODIGOPERCALCULO join "
        "FUNCCONTRATO F on F.CODIGOEMPRESA = C.CODIGOEMPRESA and F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR where "
        "P.CODIGOEMPRESA = :pCodigoEmpresa and P.COMPET = :pCompet and P.CODIGOTIPOCALC = :pCodigoTipoCalc and "
        "C.CODIGOEVENTO = :pCodigoEvento order by C.CODIGOFUNCCONTR, C.CODIGOPERCALCULO, C.COMPLEMENTAR",
        rtl::VarArrayOf({empresa, rtl::Variant(compet), tipo, 5043}), false, false, -1, "", nullptr, true);
    for (cur->First(); !cur->Eof(); cur->Next()) {
      // emplace leaves an existing contract untouched, so the ORDER BY decides which row is kept.
      grupo->second.emplace(cur->FieldByName("CODIGOFUNCCONTR").AsInteger(),
                            TDetalheRescisao{cur->FieldByName("COMPET").AsDateTime(), cur->FieldByName("DATAADM").AsDateTime(),
                                             cur->FieldByName("REFEREVENTO").AsFloat(),
                                             cur->FieldByName("BASEEVENTO").AsFloat()});
    }
  }
  const auto linha = grupo->second.find(CampoInt("CodigoFuncContr"));
  FDetalheRescisao = linha == grupo->second.end() ? nullptr : &linha->second;
}

// Whole twelfths, with the fraction cut off. 0 also stands for "no detail", so a caller that
// returns on 0 can dereference FDetalheRescisao afterwards.
int TkrolORDemonstrativoINSSResumido::ReferEventoDetalhe() const {
  return FDetalheRescisao == nullptr ? 0 : static_cast<int>(FDetalheRescisao->ReferEvento);
}

void TkrolORDemonstrativoINSSResumido::ImprimirTitulo13(int secao) {
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 2}})) {
    ImprimirFecho16();
    RepEndOfPage(true);
  }
  RepParam("E13", CampoInt("CodigoTipoCalc") == 21 ? "Avo 13º" : "13º Prop");
  ImprimirSection(secao);
}

// Prepares the calculator with a competence, size, option date and other company given by the
// caller, who may be looking at another month than the row's. Configurar is left to the caller,
// because one of them still sets OpcaoVigente or MesHomologacao in between.
void TkrolORDemonstrativoINSSResumido::ConfigurarCalculadora13(rtl::TDateTime compet, int porte, rtl::TDateTime dataOpcao,
                                                               int outraEmpresa) {
  auto& c = *FCalcINSSReceita;
  c.SetCodigoEmpresa(CampoInt("CodigoEmpresa"));
  c.SetCompet(compet);
  FCalcCompet = rtl::StartOfTheMonth(compet);
  c.SetPorteEmpresa(porte);
  c.SetCompetOpcao(dataOpcao);
  c.CodigoOutEmp = outraEmpresa;
  c.DataDem = DS().FieldByName("DataDem").AsDateTime();
  c.CodigoEstab = CampoInt("CodigoEstab");
  c.ClassifOrgan = CampoStr("ClassiForgan");
  c.CategESocial = CampoInt("Categesocial");
}

// Details the employer share of the 13th for competences before DataLei12715, when
// pDetalharCalculo asks for it. Later competences are left to ImprimirParteEmpresa13PorMes, which
// in turn steps back for the earlier ones when that parameter is 1. The returns come before the
// title, so nothing is printed for a row that does not qualify.
void TkrolORDemonstrativoINSSResumido::ImprimirParteEmpresa13Anterior() {
  if (Krolsfuncoes_u::EhContratoVerdeAmarelo(CampoInt("Categesocial"))) return;
  if (GetParams().Param("pDetalharCalculo").GetAsInteger() == 0) return;
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  if (compet.Val >= Krolcalculoinssreceita::TkrolOCalculoINSSReceita::DataLei12715.Val) return;
  const rtl::TDateTime dataDem = DS().FieldByName("DataDem").AsDateTime();
  if (dataDem.Val > 0 && (dataDem.Val > rtl::EndOfTheMonth(compet).Val || CampoInt("INSSRecolhidoNoMes") == 1)) return;
  AbrirDetalheRescisao();
  const int avosCount = ReferEventoDetalhe();
  if (avosCount == 0) return;
  const TDetalheRescisao& det = *FDetalheRescisao;
  const rtl::TDateTime detCompet = det.Compet, dataAdm = det.DataAdm;
  // The latest month of the twelfths, from which the loop counts back. Admitted on 20/03 of the
  // same year with 5 twelfths, it is August and the lines run from August to April. Admitted in an
  // earlier year, it is January plus 4 months, so they run from May to January.
  rtl::TDateTime m = rtl::StartOfTheYear(detCompet).Val <= rtl::StartOfTheMonth(dataAdm).Val
                         ? rtl::StartOfTheMonth(rtl::IncMonth(dataAdm, avosCount))
                         : rtl::IncMonth(rtl::StartOfTheYear(detCompet), avosCount - 1);
  auto& des = *curCFGEmpresaDesonerada;
  if (!des.FindKey({empresa}) || des.FieldByName("DATAOPCAO").AsDateTime().Val > compet.Val) return;
  const rtl::TDateTime dataOpcaoDes = des.FieldByName("DATAOPCAO").AsDateTime();
  const rtl::TkWordArray avos = Krolsfuncoes_u::ConverterDoubleParaAvosNaCompet(det.BaseEvento);
  auto& c = *FCalcINSSReceita;
  ConfigurarCalculadora13(compet, Krolsfuncoes_u::PegarPorteEmp(empresa, compet), PegarDataOpcao(empresa, compet),
                          CampoInt("CodigoOutEmp"));
  c.Configurar();
  if (c.PerdeuDesoneracao() || c.DesenquatramentoSimples()) return;
  ImprimirTitulo13(10);
  const double fAcum = c.PegarFatorAcumulado();
  // The 13th base is split evenly: 1200,00 over 6 twelfths gives 200,00 a line.
  const double v = Kutil::Dividir(FMapDetalhe13, avosCount);
  double somaV = 0, soma1 = 0, soma2 = 0, somaParte = 0;
  for (int k = 0; k < avosCount; ++k) {
    const double p = Kutil::Dividir(PegarPercEmpresa(CampoInt("CodigoOutEmp"), c.GetPorteEmpresa(), CampoStr("ClassiForgan"),
                                                     rtl::EndOfTheMonth(m)),
                                    100);
    const double parte = c.CalcularPropCompetencia(v * p, m, avos);
    // From the option date on, and under the law's calculation, the accumulated factor applies;
    // earlier months use the calculator's own factor.
    const double f = m.Val >= dataOpcaoDes.Val && c.CalcularPelaLei12715() ? fAcum : c.Fator;
    RepParam("R1", rtl::FormatDateTime("mm/yyyy", m));
    RepParam("R2", Valor(v));
    RepParam("R3", Valor(c.ReceitaBase));
    RepParam("R4", Valor(c.ReceitaTotal));
    RepParam("R5", rtl::FormatFloat("#,##0.0000", f));
    RepParam("R6", rtl::FormatFloat("#,##0.0000", p));
    RepParam("R7", rtl::FormatFloat("#,##0.0000", f * p));
    RepParam("R8", Valor(parte));
    ImprimirSection(14);
    somaV += v;
    soma1 += c.ReceitaBase;
    soma2 += c.ReceitaTotal;
    somaParte += parte;
    m = rtl::IncMonth(m, -1);
  }
  RepParam("R1", Valor(somaV));
  RepParam("R2", Valor(soma1));
  RepParam("R3", Valor(soma2));
  RepParam("R4", Valor(somaParte));
  ImprimirSection(15);
  ImprimirFecho17();
}

// Splits the employer share of the 13th over the months that earned a twelfth, each with the size,
// other company and rate of that month. A section-20 line is printed per month, then the totals,
// then a summary of the relieved months when there are some. The calculator and the relieved list
// are set to month after month, so what belongs to the whole block is worked out before the loop.
void TkrolORDemonstrativoINSSResumido::ImprimirParteEmpresa13PorMes() {
  if (Krolsfuncoes_u::EhContratoVerdeAmarelo(CampoInt("Categesocial"))) return;
  const int empresa = CampoInt("CodigoEmpresa");
  const rtl::TDateTime compet = DS().FieldByName("Compet").AsDateTime();
  const bool antesDaLei = compet.Val < Krolcalculoinssreceita::TkrolOCalculoINSSReceita::DataLei12715.Val;
  if (GetParams().Param("pDetalharCalculo").GetAsInteger() == 1 && antesDaLei) return;
  const rtl::TDateTime dataDem = DS().FieldByName("DataDem").AsDateTime();
  if (dataDem.Val > 0 && dataDem.Val > rtl::EndOfTheMonth(compet).Val && CampoInt("INSSRecolhidoNoMes") == 1) return;
  // Competences after 2024 have no employer share of the 13th split by month.
  const auto competenciaApos2024 = [this] {
    return rtl::YearOf(rtl::StrToDateDef(rtl::Trim(RepParam("pCompetencia")), rtl::TDateTime(0))) > 2024;
  };
  if (competenciaApos2024()) return;
  AbrirDetalheRescisao();
  const int avosCount = ReferEventoDetalhe();
  if (avosCount == 0) return;
  const TDetalheRescisao& det = *FDetalheRescisao;
  const rtl::TDateTime detCompet = det.Compet, dataAdm = det.DataAdm;
  // The month loop of an earlier employee leaves the relieved list at another month, so it is read
  // again for this detail's competence before the search.
  AbrirOpcoesEmpresa(detCompet);
  auto& des = *curCFGEmpresaDesonerada;
  const bool naLista = des.FindKey({empresa});
  // A relieved company needs an option no later than the detail's competence. A company off the
  // list gets the block only when its size changed during the year, since earlier months may then
  // have been relieved.
  if (naLista ? des.FieldByName("DATAOPCAO").AsDateTime().Val > detCompet.Val : !PorteMudouNoAno()) return;
  // The twelfths are read only for a company the block is printed for.
  const rtl::TkWordArray avos = Krolsfuncoes_u::ConverterDoubleParaAvosNaCompet(det.BaseEvento);
  auto& c = *FCalcINSSReceita;
  ConfigurarCalculadora13(compet, Krolsfuncoes_u::PegarPorteEmp(empresa, compet),
                          naLista ? des.FieldByName("DATAOPCAO").AsDateTime() : PegarDataOpcao(empresa, compet),
                          CampoInt("CodigoOutEmp"));
  c.CodigoFuncContr = CampoInt("CodigoFuncContr");
  c.MesHomologacao = PegarMesHomologacao();
  c.OpcaoVigente = true;
  c.Configurar();
  if (c.PerdeuDesoneracao() || c.DesenquatramentoSimples()) return;
  const double fAcum = c.PegarFatorAcumulado();
  const TPeriodoApuracao periodo = PegarPeriodoApuracao(true);
  // The annex IV share as a factor (PegarPercAnexoIV answers a percentage).
  c.PegarPercAnexoIV(periodo.Inicio, periodo.Fim);
  const double pAnexo = c.FatorAnexoIV;
  // Copied now because the loop configures the calculator again for each month, after which these
  // members would no longer describe the whole block.
  const double acum1 = c.ReceitaBaseAcumulada, acum2 = c.ReceitaTotalAcumulada;
  const double base13 = FMapDetalhe13;
  const double v = Kutil::Dividir(base13, avosCount);
  const rtl::TDateTime ano = rtl::StartOfTheYear(compet);
  // The size on dismissal, also taken before the loop changes it; 0 means that there was no
  // dismissal.
  const int porteDem = dataDem.Val > 0 ? c.GetPorteEmpresa() : 0;
  // The block's total comes from the calculator for the twelfths as a whole and is truncated to
  // two decimals. It is not the sum of the printed lines, which are rounded one by one.
  const double total = Kutil::TruncateValor(
      c.CalcPorOpcaoEmpresaPropPorMes(avosCount, base13, fAcum, dataAdm, dataDem, avos, true, false, false, 0.0), 2);
  ImprimirTitulo13(19);
  std::string meses;
  // The summary's applied rate is the rate of the latest relieved month: the
  // last rate computed belongs to the earliest month, which need not be
  // relieved (a month of size 2 gave the summary a rate of 0).
  double todos = 0, desonerados = 0, p = 0, pDesonerado = 0;
  rtl::TDateTime ultimo(0);
  // Position i is the month counted from January, so i = 4 is May, and a value of 0 means no
  // twelfth in that month. The index is signed so that the countdown can pass below 0 and end.
  for (int i = static_cast<int>(avos.size()) - 1; i >= 0; --i) {
    const unsigned short avo = avos[static_cast<size_t>(i)];
    if (avo == 0) continue;
    const rtl::TDateTime m = rtl::DateOf(rtl::IncMonth(ano, i));
    AbrirOpcoesEmpresa(m);
    const int outra = Krolsfuncoes_u::PegarUltimoRateioCompet(empresa, CampoInt("CodigoFuncContr"), m);
    const int porte = Krolsfuncoes_u::PegarPorteEmp(empresa, m);
    // The calculator gets the month's own size and other company before it is asked whether the
    // month is relieved.
    ConfigurarCalculadora13(m, porte, PegarDataOpcao(empresa, m), outra);
    c.OpcaoVigente = des.FindKey({empresa}) && des.FieldByName("DATAOPCAO").AsDateTime().Val < m.Val;
    c.Configurar();
    const bool desonerada = c.Desonerada(outra, porte, m);
    if (desonerada) {
      // The months are visited backwards and each is put in front, so May and then April give
      // "04,05".
      meses = rtl::FormatDateTime("mm", m) + (meses.empty() ? "" : ",") + meses;
      if (m.Val > ultimo.Val) ultimo = m;
      desonerados += v;
    }
    todos += v;
    double f = 1.0, pct = 0;
    // Size 2 has no employer share here. Size 9 has none either when there was no dismissal or the
    // size was still 9 on dismissal; otherwise its rate is looked up like the others.
    if (porte == 2 || (porte == 9 && (porteDem == porte || dataDem.Val == 0))) {
      p = 0;
    } else {
      // The rate is the one valid at the end of the month itself or, for a dismissed employee, at
      // the end of the dismissal month.
      p = Kutil::Dividir(PegarPercEmpresa(outra, porte, "", rtl::EndOfTheMonth(dataDem.Val == 0 ? m : dataDem)), 100);
      // A relieved month takes the accumulated factor, a size 8 month with concurrent activities
      // the annex IV factor, and other months the full rate. With v = 200,00, a factor of 0,6 and
      // a rate of 0,2, the line shows 0,1200 and 24,00.
      f = desonerada ? fAcum : (porte == 8 && c.TemAtividadeConcomitantes(m)) ? pAnexo : 1.0;
      pct = f * p;
    }
    // Going backwards, the first relieved month met is the latest, so ultimo does not change after
    // it and the rate is taken once.
    if (desonerada && m.Val == ultimo.Val) pDesonerado = p;
    RepParam("R1", rtl::FormatDateTime("mm/yyyy", m) + (avo == 1 ? " - 13° Normal" : avo == 2 ? " - 13° API" : " - 13° APP"));
    RepParam("R2", Valor(v));
    RepParam("R3", rtl::FormatFloat("#,##0.0000", f));
    RepParam("R4", rtl::FormatFloat("#,##0.0000", p));
    RepParam("R5", rtl::FormatFloat("#,##0.0000", pct));
    RepParam("R6", Valor(v * pct));
    ImprimirSection(20);
  }
  RepParam("R1", Valor(todos));
  RepParam("R2", Valor(total));
  ImprimirSection(21);
  // ultimo stays at day 0 when no month was relieved, and the summary is then left out.
  if (ultimo.Val > 0) {
    RepParam("R1", meses);
    RepParam("R3", Valor(acum1));
    RepParam("R4", Valor(acum2));
    RepParam("R5", rtl::FormatFloat("#,##0.0000", fAcum));
    RepParam("R6", rtl::FormatFloat("#,##0.0000", fAcum * pDesonerado));
    RepParam("R7", Valor(desonerados));
    RepParam("R8", Valor(total));
    ImprimirSection(22);
  }
  if (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{20, 2}})) ImprimirFecho16();
}

// ---- the run

void TkrolORDemonstrativoINSSResumido::ImprimirInterno() {
  FCompet = rtl::StrToDateDef(rtl::Trim(RepParam("pCompetencia")), rtl::TDateTime(0));
  if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoPerCalculo")), 0) > 0) {
    // A chosen calculation period must belong to the competence asked for; otherwise the run stops
    // here, before any data is read or printed.
    if (PegarCompetPeriodo().Val != rtl::DateOf(FCompet).Val) {
      throw Kpqclass::EkParam(&GetParams().Param("pCodigoPerCalculo"),
                              "Período de cálculo informado não é da competência informada.");
    }
  }
  auto* principal = DataSetPrincipal();
  if (principal == nullptr || principal->IsEmpty()) return;
  // The rows by company, calculation type, contract and competence, ordered
  // here rather than by the query: the engine's sort of rows this wide cost
  // more than reading them.
  principal->SetIndexFieldNames("CODIGOEMPRESA;CODIGOTIPOCALC;CODIGOFUNCCONTR;COMPET");
  // These belong to one run: left over from an earlier one, they would hold back compensations or
  // reduce the first GPS block.
  FCompensacoesAplicadas.clear();
  for (double& v : FTotaisOutrasGPS) v = 0;
  FQuebra = GetParams().Param("pQuebra").GetAsInteger();
  FQuebraPagina = GetParams().Param("pQuebraPagina").GetAsInteger();
  FOrdenar = rtl::StrToIntDef(rtl::Trim(RepParam("pOrdenar")), 0);
  principal->First();
  // Has to come before the event check, which does nothing without the relieved list, and before
  // the page headers, which search it.
  AbrirOpcoesEmpresa(FCompet);
  FAvisos = std::make_unique<Kaviso::TkAviso>();
  // Ends the run on a normal return and on an exception alike. It is declared before the breaks,
  // calculator and section handler are created, so a failure while setting those up is cleaned up
  // too. The warnings are listed before their object is released.
  struct TFim {
    TkrolORDemonstrativoINSSResumido& self;
    ~TFim() {
      Kutildb::DestruirSQL(self.FcdsCfgOpcaoEmpresa);
      Kutildb::DestruirSQL(self.curCFGEmpresaDesonerada);
      Kutildb::DestruirSQL(self.FcurTercPgtoServ);
      self.FDetalhesRescisao.clear();
      self.FDetalheRescisao = nullptr;
      if (self.FAvisos) self.FAvisos->Listar(self.Rep()->ListaMensagem());
      self.FCabecalho.reset();
      self.FAvisos.reset();
      self.FCalcINSSReceita.reset();
      self.Quebra.reset();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  } fim{*this};
  Rep()->MsgConfigurar("Mensagem");
  VerificarEvento5043();
  const int total = principal->RecordCount();
  int feitos = 0;
  LimparAcumulados();
  // The accumulated columns, found once for every row of the walk.
  for (size_t i = 0; i < FCamposAcumulados.size(); ++i) FCamposAcumulados[i] = &principal->FieldByName(kAcumulados[i]);
  // From here on the rows follow the break levels' index, which replaces the order set above.
  MontarQuebras();
  FCabecalho = std::make_unique<Kcabecalhorelatorio::TkCabecalhoRelatorio>(
      Rep(), false, false, false, false, false, rtl::VarArrayOf({8, 9}), -1, 1, 1, rtl::Trim(RepParam("pCodigoEstab")), "",
      false);
  FCalcINSSReceita = std::make_unique<Krolcalculoinssreceita::TkrolOCalculoINSSReceita>();
  // Connected once the calculator and the option lists exist, because the first page header
  // already uses them.
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });
  auto& ds = DS();
  // The size in force per company and competence, read once each: the rows
  // of one company and competence are thousands.
  std::map<std::pair<int, double>, int> portes;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // The size depends on company and competence alone, so the pair serves as the key of the map.
    const std::pair<int, double> chavePorte{CampoInt("CodigoEmpresa"), ds.FieldByName("Compet").AsDateTime().Val};
    auto porte = portes.find(chavePorte);
    if (porte == portes.end())
      porte = portes.emplace(chavePorte, Krolsfuncoes_u::PegarPorteEmp(chavePorte.first, chavePorte.second)).first;
    FPorteEmp = porte->second;
    // Saved before the look ahead, which compares the next row with these values.
    FCompetAgrupador = ds.FieldByName("Compet").AsDateTime();
    FCodigoEmpresa = CampoInt("CodigoEmpresa");
    FCodigoFuncContr = CampoInt("CodigoFuncContr");
    FCodigoTipoContr = CampoInt("Codigotipocontr");
    FCategesocial = CampoInt("Categesocial");
    FCodigoOutEmp = CampoInt("CodigoOutEmp");
    // Comes before the break block, so that the shares recalculated for a self-employed row are in
    // place when the totals take them.
    AcumularLinha();
    RepParam("R20", "Tipo Cálculo: " + CampoStr("CodigoTipoCalc") + " - " + CampoStr("DescrTipoCalc"));
    // The detail line stands between the opening and the closing of the block, so new groups'
    // headings come above it and the totals of ending groups below it.
    Quebra->IniciarBloco();
    if (UltimaLinhaFuncionario()) ImprimirDetalhe();
    Quebra->FinalizarBloco();
    Rep()->CSLShowProgress(++feitos, total);
  }
}

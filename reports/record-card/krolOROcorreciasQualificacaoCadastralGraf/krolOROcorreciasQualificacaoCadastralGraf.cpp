/*
 * Lists the registration check results of employee contracts and third parties, grouped by company
 * and by the further levels pQuebra chooses, with the text of each single check when FpTipo is 1.
 * ImprimirInterno runs fixed steps: the parameters are read and refused if unusable, the company
 * data and the main query are opened, the groups are built on the query's mapped fields, and the
 * rows are printed. Each step uses members filled by the one before it. FColunasPendentes is
 * shared by the group headings, the page header and the row loop: whoever starts a new group or
 * page sets it, and printing the column heading clears it.
 */
#include "krolOROcorreciasQualificacaoCadastralGraf.h"

#include <map>
#include <vector>

#include "PegarTextoDicionario.h"
#include "db/FieldMapper.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolOROcorreciasQualificacaoCadastralGraf {

// The check codes in the order of the detail variables.
constexpr const char* kCodigos[] = {"CodNisInv",       "CodCpfInv",        "CodNomeInv",     "CodDnInv",
                                    "CodCnisNis",      "CodCnisDn",        "CodCnisObito",   "CodCnisCpf",
                                    "CodCnisCpfNaoinf", "CodCpfNaoConsta", "CodCpfNulo",     "CodCpfCancelado",
                                    "CodCpfSuspenso",  "CodCpfDn",         "CodCpfNome",     "CodOrientacaoCpf",
                                    "CodOrientacaonis"};
// Runs parallel to kCodigos: the variable at index i receives the text of the check at index i, so
// an entry moved in one list must move in the other.
constexpr const char* kVariaveis[] = {
    "pNisInvalido", "pCpfInvalido",  "pNomeInvalido", "pDataNascimentoInvalido", "pCnisNis",      "pCnisDataNascimento",
    "pCnisObito",   "pCnisCpf",      "pCnisCpfNaoInf", "pCpfNaoConsta",          "pCpfNulo",      "pCpfCancelado",
    "pCpfSuspenso", "pCpfDataNascimento", "pCpfNome", "pOrientacaoCpf",          "pOrientacaoNis"};
// The length of both lists and of the field array in TkMapGeral. A further check also needs its
// column in kColunasQualif and its texts in PegarTextoOcorrencia.
constexpr int kCodigosQtd = 17;

// Ties the columns of the main query to field pointers, which the group levels and the row loop
// then read on the current row. The names are the select's aliases, so both halves of the query
// must yield them.
struct TkMapGeral : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoContrato = nullptr, *CodigoPessoa = nullptr, *Nome = nullptr,
             *CodigoEstab = nullptr, *ClassiForgan = nullptr, *DescrOrgan = nullptr, *Data = nullptr,
             *Status = nullptr, *Obs = nullptr, *Totalizador = nullptr, *Cadastro = nullptr;
  Db::TField* Codigos[kCodigosQtd] = {};
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoContrato", CodigoContrato)("CodigoPessoa", CodigoPessoa)(
        "Nome", Nome)("CodigoEstab", CodigoEstab)("ClassiForgan", ClassiForgan)("DescrOrgan", DescrOrgan)(
        "Data", Data)("Status", Status)("Obs", Obs)("Totalizador", Totalizador)("Cadastro", Cadastro);
    // Binds the checks by their names in kCodigos, so Codigos[i] matches kVariaveis[i] in the
    // print loop.
    for (int i = 0; i < kCodigosQtd; ++i) m(kCodigos[i], Codigos[i]);
  }
};

namespace {

// Shared by both halves of the query, which keeps their columns equal in number and order as UNION
// requires. Each half must therefore use the alias ESQ for its check table and go on with one more
// column after the closing comma. Totalizador is a constant 1, the field handed to the groups for
// summing.
const char* const kColunasQualif =
    "ESQ.CodNisInv, ESQ.CodCpfInv, ESQ.CodNomeInv, ESQ.CodDnInv, ESQ.CodCnisNis, ESQ.CodCnisDn, "
    "ESQ.CodCnisObito, ESQ.CodCnisCpf, ESQ.CodCnisCpfNaoinf, ESQ.CodCpfNaoConsta, ESQ.CodCpfNulo, "
    "ESQ.CodCpfCancelado, ESQ.CodCpfSuspenso, ESQ.CodCpfDn, ESQ.CodCpfNome, ESQ.CodOrientacaoCpf, "
    "ESQ.CodOrientacaonis, ESQ.Obs, 1 as Totalizador, ";

// The stored status, or 4 for a person never checked; both the column and
// the status selection read it.
const char* const kStatus = "COALESCE(ESQ.Status, 4)";

// The status selection's condition on the computed status. FilterInterval
// takes plain column names only: it writes the condition for a stand-in
// name, which is then replaced by the expression.
std::string FiltroStatus(const std::string& status) {
  std::string filtro = Kutilinclusao::FilterInterval("ESQ_STATUS", status, 1, true);
  for (size_t p = filtro.find("ESQ_STATUS"); p != std::string::npos; p = filtro.find("ESQ_STATUS", p))
    filtro.replace(p, 10, kStatus);
  return filtro;
}

}  // namespace

// The numbers are the constants the two halves of the query select as CADASTRO; any other gives an
// empty text.
std::string TkrolOROcorreciasQualificacaoCadastralGraf::PegarTipoCadastro(int cadastro) {
  if (cadastro == 1) return "Contrato de Funcionário";
  if (cadastro == 2) return "Contrato de Terceiro";
  return "";
}

// The field's own name picks the list of texts and its value is the index into it.
// CodOrientacaonis with 2 gives "Atualizar NIS na Caixa". A null, a field that is not in the table
// or a value beyond its list, such as 2 for CodNisInv, gives an empty text.
std::string TkrolOROcorreciasQualificacaoCadastralGraf::PegarTextoOcorrencia(const Db::TField& campo) {
  if (campo.IsNull()) return "";
  static const std::map<std::string, std::vector<const char*>> textos = {
      {"CODNISINV", {"Sem Restrição", "Inválido"}},
      {"CODCPFINV", {"Sem Restrição", "Inválido"}},
      {"CODNOMEINV", {"Sem Restrição", "Inválido"}},
      {"CODDNINV", {"Sem Restrição", "Inválido"}},
      {"CODCNISNIS", {"Sem Restrição", "Inconsistente", "Conforme OBS"}},
      {"CODCNISDN", {"Sem Restrição", "Data Divergente", "Conforme OBS"}},
      {"CODCNISOBITO", {"Sem Restrição", "Com Óbito CNIS", "Conforme OBS"}},
      {"CODCNISCPF", {"Sem Restrição", "Divergente no CNIS", "Conforme OBS"}},
      {"CODCNISCPFNAOINF", {"Sem Restrição", "Não preenchido no CNIS", "Conforme OBS"}},
      {"CODCPFNAOCONSTA", {"Sem Restrição", "Não consta no Cad CPF", "Conforme OBS"}},
      {"CODCPFNULO", {"Sem Restrição", "Nulo no Cad CPF", "Conforme OBS"}},
      {"CODCPFCANCELADO", {"Sem Restrição", "Cancelado no Cad CPF", "Conforme OBS"}},
      {"CODCPFSUSPENSO", {"Sem Restrição", "Suspenso no Cad CPF", "Conforme OBS"}},
      {"CODCPFDN", {"Sem Restrição", "Divergente no Cad CPF", "Conforme OBS"}},
      {"CODCPFNOME", {"Sem Restrição", "Divergente no Cad CPF", "Conforme OBS"}},
      {"CODORIENTACAOCPF", {"Sem Restrição", "Procurar RFB", "Conforme OBS"}},
      {"CODORIENTACAONIS",
       {"Sem Restrição", "Atualizar NIS no INSS", "Atualizar NIS na Caixa", "Atualizar NIS no BB", "Conforme OBS"}},
  };
  // The keys are in capitals, so the lookup does not depend on how the query or the database
  // spells the column.
  const auto it = textos.find(rtl::UpperCase(campo.FieldName()));
  if (it == textos.end()) return "";
  const int valor = campo.AsInteger();
  if (valor < 0 || valor >= static_cast<int>(it->second.size())) return "";
  return it->second[static_cast<size_t>(valor)];
}

// Turns the ticked occurrences into conditions on the two orientation codes. Choice 1 concerns the
// CPF code; choices 2 to 4 are gathered into one list for the NIS code, so they widen each other,
// while the CPF and the NIS condition must both hold. With 2 and 4 ticked the NIS list is
// "0;1;4;3". With none ticked the filter is empty.
std::string TkrolOROcorreciasQualificacaoCadastralGraf::FiltroOcorrencias(const std::string& ocorrencias) {
  std::string filtro;
  if (Krolsfuncoes_u::BitLigado(ocorrencias, 1))
    filtro += Kutilinclusao::FilterInterval("ESQ.CodOrientacaoCpf", "0;1;2", 1, true);
  std::string nis;
  auto juntar = [&nis](const char* codigos) { nis += (nis.empty() ? "" : ";") + std::string(codigos); };
  if (Krolsfuncoes_u::BitLigado(ocorrencias, 2)) juntar("0;1;4");
  if (Krolsfuncoes_u::BitLigado(ocorrencias, 3)) juntar("2");
  if (Krolsfuncoes_u::BitLigado(ocorrencias, 4)) juntar("3");
  if (!nis.empty()) filtro += Kutilinclusao::FilterInterval("ESQ.CodOrientacaoNis", nis, 1, true);
  return filtro;
}

// Gives the value bound to :pStatusQualif. Only 4 opens the branch of the query for people never
// checked, so they are listed only when status 4 is among those chosen.
int TkrolOROcorreciasQualificacaoCadastralGraf::StatusQualif(const std::string& status) {
  return Krolsfuncoes_u::BitLigado(status, 4) ? 4 : 0;
}

// Copies the parameters into the members that the later steps read, and refuses unusable input
// before any query is opened.
void TkrolOROcorreciasQualificacaoCadastralGraf::LerParametros() {
  auto& p = GetParams();
  // A parameter without a control reads as an empty text, which the number reader below turns into
  // 0.
  auto texto = [&p](const char* nome) {
    auto* c = p.EdFindFieldControl(nome);
    return c != nullptr ? rtl::Trim(c->GetAsString()) : std::string();
  };
  auto inteiro = [&texto](const char* nome) { return rtl::StrToIntDef(texto(nome), 0); };
  // A missing or unreadable start becomes 0 and a missing end the present moment, so an empty
  // period leaves the start open and passes the range check below.
  FpDataInicial = rtl::StrToDateDef(texto("pDataInicialAtualizacao"), 0);
  FpDataFinal = rtl::StrToDateDef(texto("pDataFinalAtualizacao"), rtl::Now());
  FpCadastros = texto("pCadastros");
  // The listing is made of the records ticked: with none there is nothing to
  // ask for, and the user is told so.
  if (!Krolsfuncoes_u::BitLigado(FpCadastros, 1) && !Krolsfuncoes_u::BitLigado(FpCadastros, 2))
    throw Kpqclass::EkParam(&p.Param("pCadastros"),
                            "marque ao menos um cadastro (1 contratos de funcionários, 2 terceiros).");
  FpTipo = inteiro("pTipo");
  FTpQuebra = inteiro("pQuebra");
  FTpQuebraPagina = inteiro("pQuebraPagina");
  FOrdenar = inteiro("pOrdernar");
  // Kept as text because it is read in two ways: as the interval for the status condition and as
  // the choices StatusQualif looks through.
  FpStatus = texto("pStatus");
  FpOcorrencias = texto("pOcorrencias");
  const std::string demitidos = texto("pListarDemitidos");
  FpListarDemitidos = demitidos == "1" || rtl::SameText(demitidos, "True");
  FpCodigoGrupoProc = inteiro("pCodigoGrupoProc");
  FpCodigoEmpresa = texto("pCodigoEmpresa");
  FpCodigoEstab = texto("pCodigoEstab");
  FpClassifOrgan = texto("pClassifOrgan");
  FpCodigoFuncContr = texto("pCodigoFuncContr");
  FpCodigoTerc = texto("pCodigoTerc");
  FpCodigoSind = texto("pCodigoSind");
  FpCodigoTipoContr = texto("pCodigoTipoContr");
  // The calculation group and the typed companies become one selection here, used by both the
  // company data and the main query.
  FEmpresas = Kutildb::EmpresasGrupoCalculo(FpCodigoGrupoProc, FpCodigoEmpresa, true);
  // A refusal of the typed range, naming both dates (bad input, not a failure).
  if (FpDataInicial > FpDataFinal)
    throw Kpqclass::EkParam(&GetParams().Param("pDataFinalAtualizacao"),
                            "A data final não pode ser menor que a inicial. Data inicial (pDataInicialAtualizacao): " +
                                rtl::FormatDateTime("dd/mm/yyyy", FpDataInicial) + ".");
}

// Opens the company and establishment data once for the whole run; DadosEmpresa then moves within
// it. The map is owned by the dataset, so it must not be used after the dataset is released.
void TkrolOROcorreciasQualificacaoCadastralGraf::AbrirEmpresas() {
  FCurEmpresa = EmpresaEstab::AbrirEmpresas(FEmpresas, FpCodigoEstab);
  FMapEmpresa = &FCurEmpresa->PegarMapeamento<EmpresaEstab::TkMapEmpresa>();
}

// Builds one select per ticked registration and joins them with UNION when both are ticked. In
// each, the filter is written into both branches of the last condition: rows checked within the
// period, and rows with neither date nor status, which pass only when status 4 was asked for.
void TkrolOROcorreciasQualificacaoCadastralGraf::AbrirGeral() {
  using Kutilinclusao::FilterInterval;
  const std::string ocorrencias = FiltroOcorrencias(FpOcorrencias);
  std::string sql;
  if (Krolsfuncoes_u::BitLigado(FpCadastros, 1)) {
    // Without pListarDemitidos only contracts with no dismissal date pass. With it, those
    // dismissed on or after the start date pass too: for a period from 01/03, a dismissal on 10/03
    // is listed and one on 20/02 is not.
    const std::string filtro =
        FilterInterval("FC.CODIGOEMPRESA", FEmpresas, 1, true) + FilterInterval("FL.CODIGOESTAB", FpCodigoEstab, 1, true) +
        FilterInterval("FL.ClassifOrgan", FpClassifOrgan, 2, true) +
        FilterInterval("FC.CodigoFuncContr", FpCodigoFuncContr, 1, true) +
        FilterInterval("FS.CodigoSind", FpCodigoSind, 1, true) +
        FilterInterval("FC.CodigoTipoContr", FpCodigoTipoContr, 1, true) + FiltroStatus(FpStatus) +
        " and ( FC.DataDem  is null " +
        (FpListarDemitidos ? " or FC.DataDem >= " + Kutil::ValorParaSQL(rtl::Variant(FpDataInicial), Db::ftDate)
                           : std::string()) +
        " ) " + ocorrencias;
    // Takes each person's latest admission in the company and the contract's latest location, both
    // on or before the end date. The check table is joined outer because people never checked have
    // no row there, and the union data because a contract may have none.
    sql +=
        std::string("select DISTINCT FC.CodigoEmpresa, FL.CodigoFuncContr as CodigoContrato, "
                    "FP.CodigoFuncPessoa as CodigoPessoa, FP.NomeFunc as Nome, FL.CodigoEstab, "
                    "O.ClassifOrgan as ClassiForgan, O.DescrOrgan, FS.CodigoSind, ESQ.Data, ") +
        kStatus + " as Status, " + kColunasQualif +
        "1 as CADASTRO "
        "from FuncContrato FC "
        "left join ESocialQualif ESQ on ESQ.CodigoFunc = FC.CodigoFunc "
        "join FuncPessoa FP on FP.CodigoFuncPessoa = FC.CodigoFunc "
        "join FuncLocal FL on FL.CodigoEmpresa = FC.CodigoEmpresa and FL.CodigoFuncContr = FC.CodigoFuncContr "
        "join Empresa E on E.CodigoEmpresa = FC.CodigoEmpresa "
        "join Estab ES on ES.CodigoEmpresa = FC.CodigoEmpresa and ES.CodigoEstab = FL.CodigoEstab "
        "left join Municipio M on M.SiglaEstado = ES.SiglaEstado and M.CodigoMunic = ES.CodigoMunic "
        "left join Organograma O on O.CodigoEmpresa = FC.CodigoEmpresa and O.ClassifOrgan = FL.ClassifOrgan "
        "left join FuncSindicato FS on FS.CodigoEmpresa = FC.CodigoEmpresa "
        " and FS.CodigoFuncContr = FC.CodigoFuncContr "
        " and FS.DataInicial = (select max(X.DataInicial) from FuncSindicato X "
        "  where X.CodigoEmpresa = FC.CodigoEmpresa and X.CodigoFuncContr = FC.CodigoFuncContr "
        "  and X.DataInicial <= :pDATAFINAL) "
        "where FC.DataAdm = (select max(A.DataAdm) from FuncContrato A where A.CodigoEmpresa = FC.CodigoEmpresa "
        "  and A.CodigoFunc = FC.CodigoFunc and A.DataAdm <= :pDATAFINAL) "
        " and FL.DataTransf = (select max(X.DataTransf) from FuncLocal X where X.CodigoEmpresa = FC.CodigoEmpresa "
        "  and X.CodigoFuncContr = FC.CodigoFuncContr and X.DataTransf <= :pDATAFINAL) "
        " and ((ESQ.Data between :pDATAINICIAL and :pDATAFINAL " +
        filtro + ") or (ESQ.Data is null and ESQ.Status is null and :pStatusQualif = 4 " + filtro + ")) ";
  }
  if (Krolsfuncoes_u::BitLigado(FpCadastros, 2)) {
    // Third parties have no dismissal, union or contract type here, so those parameters do not
    // narrow this half.
    const std::string filtro =
        FilterInterval("TP.CODIGOEMPRESA", FEmpresas, 1, true) + FilterInterval("TP.CODIGOESTAB", FpCodigoEstab, 1, true) +
        FilterInterval("TP.ClassifOrgan", FpClassifOrgan, 2, true) +
        FilterInterval("TERC.CodigoTerc", FpCodigoTerc, 1, true) + FiltroStatus(FpStatus) +
        ocorrencias;
    if (!sql.empty()) sql += " UNION ";
    // The places come from the payments: one row per company, establishment and unit that paid the
    // person, with the latest payment date. Someone paid by two units is listed under both, and
    // someone without payments not at all. The null CodigoSind only fills the column the other
    // half has, and the constant 2 keeps UNION from merging a third party with an employee's row.
    sql +=
        std::string("select DISTINCT TP.CodigoEmpresa, TERC.CodigoTerc as CodigoContrato, "
                    "TERC.CodigoTerc as CodigoPessoa, TERC.NomeTerc as Nome, TP.CodigoEstab, "
                    "O.ClassifOrgan as ClassiForgan, O.DescrOrgan, CAST(NULL AS INTEGER) as CodigoSind, ESQ.Data, ") +
        kStatus + " as Status, " + kColunasQualif +
        "2 as CADASTRO "
        "from Terceiro TERC "
        "left join ESocialQualifTerc ESQ on ESQ.CodigoTerc = TERC.CodigoTerc "
        "join (select P.CODIGOEMPRESA, P.CODIGOESTAB, P.CLASSIFORGAN, P.CODIGOTERC, MAX(P.DATAEMISSAO) DATAEMISSAO "
        "  from TERCEIROPGTO P group by P.CODIGOEMPRESA, P.CODIGOESTAB, P.CLASSIFORGAN, P.CODIGOTERC) TP "
        " on TP.CodigoTerc = TERC.CodigoTerc "
        "join Empresa E on E.CodigoEmpresa = TP.CodigoEmpresa "
        "join Estab ES on ES.CodigoEmpresa = TP.CodigoEmpresa and ES.CodigoEstab = TP.CodigoEstab "
        "left join Municipio M on M.SiglaEstado = ES.SiglaEstado and M.CodigoMunic = ES.CodigoMunic "
        "left join Organograma O on O.CodigoEmpresa = TP.CodigoEmpresa and O.ClassifOrgan = TP.ClassifOrgan "
        "where ((ESQ.Data between :pDATAINICIAL and :pDATAFINAL "
        " and COALESCE(TP.DataEmissao, CAST(:pDATAFINAL AS DATE)) <= :pDATAFINAL " +
        filtro + ") or (ESQ.Data is null and ESQ.Status is null and :pStatusQualif = 4 " + filtro + ")) ";
  }
  // Sorts by position, company and then contract, the same in both halves. MontarQuebra sets the
  // final order through the index.
  sql += " ORDER BY 1, 2";
  // Markers by name: whichever appears first, each takes its own value.
  FCurSqlGeral = Kutildb::ExecutarSQL(
      sql, Kutildb::TValoresNomeados{{"pDATAINICIAL", rtl::Variant(FpDataInicial)},
                                     {"pDATAFINAL", rtl::Variant(FpDataFinal)},
                                     {"pStatusQualif", rtl::Variant(StatusQualif(FpStatus))}});
  FMapGeral = &FCurSqlGeral->PegarMapeamento<TkMapGeral>();
}

// Adds the group levels and builds the matching sort order side by side. Equal group values must
// lie together in the dataset, or a group would close and open again further down.
void TkrolOROcorreciasQualificacaoCadastralGraf::MontarQuebra() {
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  FQuebra->OnCabecalhoQuebra = [this](const std::string& texto) { Cabecalho(texto); };
  // The sums handed over are not used: the total line shows the count of rows.
  FQuebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray&,
                                  int contagem) { Total(titulo, quebraPagina, contagem); };
  const auto& m = *FMapGeral;
  FQuebra->AddTotalizador(m.Totalizador);
  auto espaco = [this] { return FQuebra->EspacamentoNivelQuebra(); };
  std::string indice = "CodigoEmpresa";
  // The heading reads FNomeEmpresa, which DadosEmpresa fills, so that method has to run for a row
  // before its group is opened.
  FQuebra->AddQuebra("Total da Empresa: ", m.CodigoEmpresa,
                     [this, espaco] { return espaco() + "Empresa: " + FNomeEmpresa; });
  // Captures by reference because it is called only within this method. The title function it
  // hands over outlives the method and therefore holds copies.
  auto estab = [&] {
    indice += ";CodigoEstab";
    FQuebra->AddQuebra("Total da Filial: ", m.CodigoEstab, [this, espaco] {
      return espaco() + "Filial: " + std::to_string(FCodigoEstab) + " - " + FNomeEstab;
    });
  };
  auto organ = [&] {
    indice += ";ClassiForgan";
    FQuebra->AddQuebra("Total do Organograma: ", m.ClassiForgan, [this, espaco] {
      return espaco() + "Organograma: " + FMapGeral->ClassiForgan->AsString() + " - " +
             FMapGeral->DescrOrgan->AsString();
    });
  };
  auto status = [&] {
    indice += ";Status";
    FQuebra->AddQuebra("Total do Status da Qualificação: ", m.Status, [this, espaco] {
      return espaco() + "Status da Qualificação: " +
             AnnualReturns::PegarTextoDicionario(*FMapGeral->Status, "STATUSQUALIF");
    });
  };
  // The company level is already there. Value 2 adds the status, 3 the establishment, 4
  // establishment and status, 6 establishment, unit and status; 5 and anything above 6 add
  // establishment and unit; the rest stay with the company alone.
  switch (FTpQuebra) {
    case 2: status(); break;
    case 3: estab(); break;
    case 4: estab(); status(); break;
    case 6: estab(); organ(); status(); break;
    default:
      if (FTpQuebra >= 5) {
        estab();
        organ();
      }
  }
  // The order inside the innermost group comes last: by contract code for 0, by name otherwise,
  // then by date. pQuebra 4 with order 0 gives
  // "CodigoEmpresa;CodigoEstab;Status;CodigoContrato;Data".
  indice += FOrdenar == 0 ? ";CodigoContrato;Data" : ";Nome;Data";
  FCurSqlGeral->SetIndexFieldNames(indice);
  Db::TField* pagina = nullptr;
  // Uses the numbering of pQuebra and picks the innermost level it names. 0 also selects the
  // company here, but Total does not end the page for it.
  if (FTpQuebraPagina <= 1)
    pagina = m.CodigoEmpresa;
  else if (FTpQuebraPagina == 3)
    pagina = m.CodigoEstab;
  else if (FTpQuebraPagina == 5)
    pagina = m.ClassiForgan;
  else if (FTpQuebraPagina == 2 || FTpQuebraPagina == 4 || FTpQuebraPagina == 6)
    pagina = m.Status;
  if (pagina != nullptr) FQuebra->SetFieldQuebraPagina(pagina);
}

// Moves the company data to the establishment of the current row and refreshes the logo, the
// letterhead variables and the names used in the group headings.
void TkrolOROcorreciasQualificacaoCadastralGraf::DadosEmpresa() {
  auto& emp = *FCurEmpresa;
  const auto& e = *FMapEmpresa;
  const int empresa = FMapGeral->CodigoEmpresa->AsInteger(), estab = FMapGeral->CodigoEstab->AsInteger();
  emp.SetRange({empresa, estab}, {empresa, estab});
  emp.First();
  if (!emp.Eof()) {
    Krwutilapp::CarregarLogoEmpresa(Rep(), e.LogoTipoEmpresa->AsBytes());
    FNomeEmpresa = e.NomeEmpresa->AsString();
    FNomeEstab = e.NomeEstab->AsString();
    FCodigoEstab = e.CodigoEstab->AsInteger();
    RepParam("pEmpresa", e.CodigoEmpresa->AsString() + " - " + e.NomeEmpresa->AsString());
    RepParam("pInscFederal", e.InscrFederal->AsString());
    RepParam("pEndereco", e.DescrTipoLograd->AsString() + " " + e.EnderecoEstab->AsString() + " N° " +
                              e.NumEnderEstab->AsString());
    RepParam("pBairro", e.BairroEnderEstab->AsString());
    RepParam("pFone", "(" + e.DDDFone->AsString() + ") " + e.NumeroFone->AsString());
    RepParam("pCompl", e.ComplenderEstab->AsString());
    RepParam("pMunic", e.NomeMunic->AsString() + " - " + e.SiglaEstado->AsString() + " - " +
                           e.CepMunic->AsString());
  }
  // Lifts the range so that the next call can reach another establishment.
  emp.CancelRange();
}

// Prints one group heading. It asks for a count of 2 though it prints one, so that the heading is
// not the last thing on a page, and makes the column heading due again below it.
void TkrolOROcorreciasQualificacaoCadastralGraf::Cabecalho(const std::string& texto) {
  RepParam("R0", texto);
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 2}})) RepEndOfPage(true);
  RepPrintSection(11);
  FColunasPendentes = true;
}

void TkrolOROcorreciasQualificacaoCadastralGraf::Total(const std::string& titulo, bool quebraPagina,
                                                      int contagem) {
  if (!Rep()->CSLCanPrintSection(12)) {
    RepEndOfPage(true);
    // After a page change the group headings are repeated, so the total does not stand on the new
    // page without its context.
    FQuebra->PrintCabecalho();
  }
  // Cabecalho writes R0 as well, so the total's title is set only after the headings have been
  // repeated.
  RepParam("R0", FQuebra->EspacamentoNivelQuebra() + titulo);
  RepParam("R1", std::to_string(contagem));
  RepPrintSection(12);
  if (quebraPagina && FTpQuebraPagina != 0) RepEndOfPage(true);
}

// Prints the rows in index order. For each one the company data comes first, then the group
// headings, the column heading if due, the line, its check block, and the closing of the groups
// that end there.
void TkrolOROcorreciasQualificacaoCadastralGraf::Imprimir() {
  auto& ds = *FCurSqlGeral;
  const auto& m = *FMapGeral;
  FRegistro = 0;
  FTotalRegistro = ds.RecordCount();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    DadosEmpresa();
    FQuebra->IniciarBloco();
    // Switches seventeen labels, 41 to 57, as many as there are checks; they are disabled when
    // FpTipo is 0.
    for (int n = 41; n <= 57; ++n)
      RepObjProperty("Etiqueta" + std::to_string(n), "Enabled", rtl::Variant(FpTipo != 0));
    // A line stays on the page of its check block, and the column heading
    // prints once under each group heading and at the top of each page.
    std::vector<Krwclass::TSecaoLinhas> linha{{8, FColunasPendentes ? 1 : 0}, {9, 1}};
    // With the check block wanted, its room is asked for together with the line's, so that the two
    // are not parted.
    if (FpTipo == 1) linha.insert(linha.end(), {{10, 1}, {11, 3}});
    if (!Rep()->CSLCanPrintSection(linha)) {
      RepEndOfPage(true);
      FColunasPendentes = true;
    }
    if (FColunasPendentes) {
      RepPrintSection(8);
      FColunasPendentes = false;
    }
    const std::string status = AnnualReturns::PegarTextoDicionario(*m.Status, "STATUSQUALIF");
    // Written for every row, since the style set for one row would otherwise carry over to the
    // next; only status 1 is bold.
    RepObjProperty("Etiqueta23", "Font.Style", rtl::Variant(m.Status->AsInteger() == 1 ? "[fsBold]" : "[]"));
    RepParam("pCodigoFuncPessoa", m.CodigoPessoa->AsString());
    RepParam("pTipoContrato", PegarTipoCadastro(m.Cadastro->AsInteger()));
    RepParam("pCodigoFunc", m.CodigoContrato->AsString());
    RepParam("pEmpregado", m.Nome->AsString());
    RepParam("pStatusQualif", status);
    // A person never checked has no date, and the variable is emptied so that it does not show the
    // previous row's.
    RepParam("pDataAtualizacao", m.Data->IsNull() ? std::string() : rtl::FormatDateTime("DD/MM/YYYY", m.Data->AsDateTime()));
    RepPrintSection(9);
    if (FpTipo == 1) {
      // Every variable is written, with an empty text where a check has none, so no result of the
      // row before is left in the block.
      for (int i = 0; i < kCodigosQtd; ++i) RepParam(kVariaveis[i], PegarTextoOcorrencia(*m.Codigos[i]));
      RepParam("pObs", rtl::Trim(m.Obs->AsString()));
      if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 1}, {11, 3}})) RepEndOfPage(true);
      RepPrintSection(10);
    }
    // Asked before FinalizarBloco, so section 13 closes the rows of an ending group ahead of its
    // totals.
    if (FQuebra->VaiQuebrar()) {
      DadosEmpresa();
      RepPrintSection(13);
    }
    FQuebra->FinalizarBloco();
    ++FRegistro;
    Rep()->CSLShowProgress(FRegistro, FTotalRegistro);
  }
}

void TkrolOROcorreciasQualificacaoCadastralGraf::ImprimirInterno() {
  // Releases the datasets and the groups on every way out, also when LerParametros refuses the
  // input. The groups point to fields of the main query, so they belong to the same run.
  struct TLibera {
    TkrolOROcorreciasQualificacaoCadastralGraf& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.FCurEmpresa);
      Kutildb::DestruirSQL(r.FCurSqlGeral);
      r.FQuebra.reset();
    }
  } libera{*this};
  LerParametros();
  FColunasPendentes = true;
  // Catches each page header, whoever caused the new page, so the column heading is due even when
  // the page was not ended by this class.
  Rep()->OnBeforeSection.Set(this, [this](Krwclass::TkrwReport*, int secao) {
    if (secao == 1) FColunasPendentes = true;  // the page header: a new page
  });
  AbrirEmpresas();
  AbrirGeral();
  MontarQuebra();
  Imprimir();
}

}  // namespace krolOROcorreciasQualificacaoCadastralGraf

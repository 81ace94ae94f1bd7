/*
 * Turns audit rules into stored findings for one company and month. Each entry point builds a list
 * of items per rule and hands it to GravarAchados, which either adds it to the gathering open on
 * this thread or writes it at once. Both routes end in GravarComRepeticao, which reruns
 * GravarAchadosUmaVez while concurrent writers conflict. The thread-local pointer gGravacao is the
 * only link between an open gathering and the entry points, so the gathering must be opened before
 * they run and on the same thread.
 */
#include "payroll/Krolauditoriasnativas.h"

#include <chrono>
#include <memory>
#include <thread>

#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Krolauditoriasnativas {

// The switch has no default: raDesconhecida and a number outside the enum both reach the final
// text, so the title is never empty.
std::string TkRegrasAuditoriasEnum::StrRegrasAuditorias(TRegrasAuditorias regra) {
  switch (regra) {
    case TRegrasAuditorias::raDebitoDCTFWebDivergente:
      return "Débito da DCTFWeb divergente do valor retornado";
    case TRegrasAuditorias::raDebitoDCTFWebSemRetorno:
      return "Débito da DCTFWeb sem valor retornado";
    case TRegrasAuditorias::raContratoSemCategoriaESocial:
      return "Contrato calculado sem categoria do eSocial";
    case TRegrasAuditorias::raDesconhecida:
      break;
  }
  return "Regra de auditoria não cadastrada";
}

// The codes must stay equal to the enum's values, because the AUDITORIA column is written by
// casting the enum to int.
TRegrasAuditorias TkEnumTipo<TRegrasAuditorias>::ValueToEnum(int valor) {
  switch (valor) {
    case 1:
      return TRegrasAuditorias::raDebitoDCTFWebDivergente;
    case 2:
      return TRegrasAuditorias::raDebitoDCTFWebSemRetorno;
    case 3:
      return TRegrasAuditorias::raContratoSemCategoriaESocial;
    default:
      return TRegrasAuditorias::raDesconhecida;
  }
}

namespace {

// The open gathering of this thread, if any.
thread_local TkGravacaoAchados* gGravacao = nullptr;

// DISTINCT merges rows of one rule with the same description; ordering by the first column sorts
// by rule code.
const char* const kSqlAchadosDoMes =
    " SELECT DISTINCT AD.AUDITORIA       , AD.DESCRICAO    FROM AUDITORIAESOCIALDETALHE AD   WHERE "
    "AD.CODIGOEMPRESA = ?     AND AD.COMPET = ?   ORDER BY 1 ";

// One writing transaction: the rules' findings removed, the new ones
// inserted; with `lidos`, the company's month read back before the commit.
void GravarAchadosUmaVez(int codigoEmpresa, rtl::TDateTime mes, const std::vector<TRegrasAuditorias>& regras,
                         const std::vector<TAchado>& achados, Db::TkClientDataSet* lidos) {
  Kdmconexao_u::TkDMConexao con;
  con.Conectar(Kdmconexao_u::kDMConexao().Configuracao());
  // Declared after con, so it disconnects before con is destroyed, on a normal return as well as
  // when a statement throws.
  struct TFechar {
    Kdmconexao_u::TkDMConexao& con;
    ~TFechar() { con.Desconectar(); }  // rolls back what was not committed
  } fechar{con};
  con.StartTransaction();
  // The deletes come before the MAX(SEQ) query, so only rows that stay count in the numbering. A
  // rule listed twice does no harm: its second delete finds nothing.
  for (TRegrasAuditorias r : regras) {
    const std::string sql =
        "DELETE FROM AUDITORIAESOCIALDETALHE WHERE CODIGOEMPRESA = ? AND COMPET = ? AND AUDITORIA = ?";
    Kdmconexao_u::Executar(con, sql, {codigoEmpresa, mes, static_cast<int>(r)}, sql);
  }
  const std::string proximo =
      "SELECT COALESCE(MAX(SEQ), 0) FROM AUDITORIAESOCIALDETALHE WHERE CODIGOEMPRESA = ? AND COMPET = ?";
  Db::TkClientDataSet ultimo;
  ultimo.CarregarDados(Kdmconexao_u::Consultar(con, proximo, {codigoEmpresa, mes}, proximo), proximo);
  // New rows continue after the rows other rules keep: with 4 as the highest SEQ left, the first
  // insert gets 5; in an empty month COALESCE gives 0 and it gets 1.
  int seq = ultimo.Fields(0).AsInteger();
  for (const auto& a : achados) {
    // A rule without items uses up no SEQ; its old rows are already gone.
    if (a.Itens.empty()) continue;
    std::string descricao;
    for (const auto& item : a.Itens) descricao += (descricao.empty() ? "" : ";") + item;
    const std::string sql =
        "INSERT INTO AUDITORIAESOCIALDETALHE (CODIGOEMPRESA, COMPET, SEQ, AUDITORIA, DESCRICAO) VALUES (?, ?, ?, ?, ?)";
    Kdmconexao_u::Executar(con, sql, {codigoEmpresa, mes, ++seq, static_cast<int>(a.Regra), descricao}, sql);
  }
  // Read after the inserts and on the same connection, so the result holds the new rows together
  // with those of rules not replaced here.
  if (lidos != nullptr)
    lidos->CarregarDados(Kdmconexao_u::Consultar(con, kSqlAchadosDoMes, {codigoEmpresa, mes}, kSqlAchadosDoMes),
                         kSqlAchadosDoMes);
  con.Commit();
}

// Runs of one company and month at once (several users) replace the same
// rows: the one that waited for the other's commit loses its transaction
// and repeats it on what the other wrote.
void GravarComRepeticao(int codigoEmpresa, rtl::TDateTime mes, const std::vector<TRegrasAuditorias>& regras,
                        const std::vector<TAchado>& achados, Db::TkClientDataSet* lidos) {
  constexpr int kTentativas = 8;
  for (int tentativa = 1;; ++tentativa) {
    try {
      GravarAchadosUmaVez(codigoEmpresa, mes, regras, achados, lidos);
      return;
    } catch (const Db::EConflitoConcorrente&) {
      // The eighth conflict goes to the caller. Before that the waits grow from 10 to 70 ms, 280
      // ms in all; other exceptions are not retried.
      if (tentativa == kTentativas) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(10 * tentativa));
    }
  }
}

}  // namespace

void GravarAchados(int codigoEmpresa, rtl::TDateTime compet, const std::vector<TRegrasAuditorias>& regras,
                   const std::vector<TAchado>& achados) {
  const rtl::TDateTime mes = rtl::StartOfTheMonth(compet);
  // Only the innermost gathering is consulted. Findings of another company or month are written
  // immediately, even while it is open.
  if (TkGravacaoAchados* g = gGravacao; g != nullptr && g->FEmpresa == codigoEmpresa && g->FMes == mes) {
    // The rules are gathered even when they found nothing, since Gravar needs them to delete their
    // earlier rows.
    g->FRegras.insert(g->FRegras.end(), regras.begin(), regras.end());
    g->FAchados.insert(g->FAchados.end(), achados.begin(), achados.end());
    return;
  }
  GravarComRepeticao(codigoEmpresa, mes, regras, achados, nullptr);
}

// Remembers the gathering that was open before, so they can nest; nested ones must end in reverse
// order of opening.
TkGravacaoAchados::TkGravacaoAchados(int codigoEmpresa, rtl::TDateTime compet)
    : FEmpresa(codigoEmpresa), FMes(rtl::StartOfTheMonth(compet)), FAnterior(gGravacao) {
  gGravacao = this;
}

TkGravacaoAchados::~TkGravacaoAchados() {
  // After Gravar the pointer no longer names this object, so the destructor leaves it alone.
  if (gGravacao == this) gGravacao = FAnterior;
}

Kutildb::TDataSetPtr TkGravacaoAchados::Gravar() {
  // Gathering stops before the write, so even if the write throws, later findings no longer land
  // here.
  if (gGravacao == this) gGravacao = FAnterior;
  auto lidos = std::make_unique<Db::TkClientDataSet>();
  GravarComRepeticao(FEmpresa, FMes, FRegras, FAchados, lidos.get());
  return lidos;
}

void TkrolUtilsAuditoriasNativas::InserirAuditoriaESocialEmpresas(int codigoEmpresa, rtl::TDateTime compet,
                                                                  Db::TkClientDataSet* linhas) {
  TAchado divergentes{TRegrasAuditorias::raDebitoDCTFWebDivergente, {}};
  TAchado semRetorno{TRegrasAuditorias::raDebitoDCTFWebSemRetorno, {}};
  if (linhas != nullptr) {
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
      if (linhas->FieldByName("NIVEL").AsInteger() != 1) continue;
      const std::string status = linhas->FieldByName("ORIGEMSTATUS").AsString();
      const std::string item = linhas->FieldByName("DESCRICAO").AsString() + " - valor " +
                               rtl::FormatFloat("#,##0.00", linhas->FieldByName("VALORDEBITO").AsFloat());
      if (status == "X") divergentes.Itens.push_back(item);
      if (status == "P") semRetorno.Itens.push_back(item);
    }
  }
  // Both rules are passed even when their lists are empty; otherwise a problem since resolved
  // would keep its old row.
  GravarAchados(codigoEmpresa, compet, {divergentes.Regra, semRetorno.Regra}, {divergentes, semRetorno});
}

TkrolDPAuditoriasNativas::TkrolDPAuditoriasNativas() {
  for (const char* nome : {"pCodigoEmpresa", "pCompet", "pIndApuracao", "pCodigoPerCalculo"}) {
    FParams.Add(nome, Kpqclass::TTipoParam::Texto, true);
  }
}

void TkrolDPAuditoriasNativas::Preparar() { FMensagens.clear(); }

void TkrolDPAuditoriasNativas::Executar() {
  FMensagens.clear();
  // A company or period text that is not a number becomes 0 instead of stopping the run.
  const int empresa = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("pCodigoEmpresa")), 0);
  const int periodo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("pCodigoPerCalculo")), 0);
  const rtl::TDateTime compet = rtl::StrToDate(rtl::Trim(FParams.GetValues("pCompet")));
  // Values are bound by position, company then period, in the order the names appear in the SQL.
  // DISTINCT keeps a contract with several calculated events down to one item.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT DISTINCT FC.CODIGOFUNCCONTR, FC.NOMEFUNC FROM CALCULOEVENTO CE "
      "JOIN FUNCCONTRATO FC ON FC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR "
      "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOPERCALCULO = :pCodigoPerCalculo "
      "AND FC.CATEGESOCIAL IS NULL ORDER BY FC.CODIGOFUNCCONTR",
      rtl::VarArrayOf({empresa, periodo}));
  TAchado semCategoria{TRegrasAuditorias::raContratoSemCategoriaESocial, {}};
  for (ds->First(); !ds->Eof(); ds->Next()) {
    semCategoria.Itens.push_back(ds->FieldByName("CODIGOFUNCCONTR").AsString() + " - " +
                                 ds->FieldByName("NOMEFUNC").AsString());
  }
  // Stored before any message is built, so a failed write leaves no message claiming the audit
  // ran.
  GravarAchados(empresa, compet, {semCategoria.Regra}, {semCategoria});
  if (!semCategoria.Itens.empty()) {
    // The number in brackets counts contracts: three without a category end the message in "(3)".
    std::string msg = "Auditoria: " + TkRegrasAuditoriasEnum::StrRegrasAuditorias(semCategoria.Regra) + " (" +
                      rtl::IntToStr(static_cast<int>(semCategoria.Itens.size())) + ")";
    if (Detalhado) {
      for (const auto& i : semCategoria.Itens) msg += "\n  " + i;
    }
    FMensagens.push_back(msg);
  }
  FMensagens.push_back("Auditorias nativas executadas: empresa " + rtl::IntToStr(empresa) + ", competência " +
                       rtl::FormatDateTime("mm/yyyy", compet) + ".");
}

// Joins the messages with line breaks between them only; before Executar has run the text is
// empty.
std::string TkrolDPAuditoriasNativas::GetMsgTreeLista() const {
  std::string texto;
  for (const auto& m : FMensagens) texto += (texto.empty() ? "" : "\n") + m;
  return texto;
}

void RegistrarTkrolDPAuditoriasNativas() {
  Kutilform::RegistrarDM("TkrolDPAuditoriasNativas", [] { return std::make_unique<TkrolDPAuditoriasNativas>(); });
}

namespace {
// Initialising this constant registers the module at program start; the comma expression discards
// the void call and yields true.
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPAuditoriasNativas(), true);
}

}  // namespace Krolauditoriasnativas

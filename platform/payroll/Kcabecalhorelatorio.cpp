/*
 * Fills a report's heading variables with a company's name, registration and address. Executar
 * chooses the company and applies its texts, and ImpressaoCabecalho applies them again each time
 * the heading is printed. Both go through Dados, which queries the database once per company and
 * afterwards answers from FCache.
 */
#include "payroll/Kcabecalhorelatorio.h"

#include "db/Kutildb.h"
#include "payroll/Hbtfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kcabecalhorelatorio {

// Translates the database's kinds to the formatter's: 2 stays 2, 3 (CPF) becomes 0, and anything
// else is formatted as a CNPJ.
std::string NumeroInscricao(int tipoInscr, const std::string& numero) {
  return Hbtfuncoes_u::FormatarInscrFederal(numero, tipoInscr == 2 ? 2 : tipoInscr == 3 ? 0 : 1);
}

namespace {

std::string Texto(Db::TkClientDataSet& ds, std::string_view campo) {
  return rtl::Trim(ds.FieldByName(campo).AsString());
}

// "CNPJ: 11.222.333/0001-81" by the registration kind (1 CNPJ, 2 CEI, 3 CPF).
std::string Inscricao(int tipo, const std::string& numero) {
  if (numero.empty()) return {};
  return std::string(tipo == 2 ? "CEI: " : tipo == 3 ? "CPF: " : "CNPJ: ") + NumeroInscricao(tipo, numero);
}

// Separators are written only between parts that have text, so a missing field leaves no stray
// comma or dash. A full address reads "Rua A, 10 - Centro - Cidade/UF - CEP 01000-000".
std::string Endereco(Db::TkClientDataSet& ds) {
  std::string linha = Texto(ds, "ENDERECO");
  const std::string numero = Texto(ds, "NUMERO");
  if (!numero.empty()) linha += (linha.empty() ? "" : ", ") + numero;
  auto juntar = [&linha](const std::string& parte) {
    if (!parte.empty()) linha += (linha.empty() ? "" : " - ") + parte;
  };
  juntar(Texto(ds, "BAIRRO"));
  std::string cidade = Texto(ds, "NOMEMUNIC");
  const std::string uf = Texto(ds, "SIGLAESTADO");
  if (!uf.empty()) cidade += (cidade.empty() ? "" : "/") + uf;
  juntar(cidade);
  const std::string cep = Texto(ds, "CEP");
  if (!cep.empty()) juntar("CEP " + cep);
  return linha;
}

}  // namespace

TkCabecalhoRelatorio::TkCabecalhoRelatorio(Krwclass::TkrwReport* rep, bool, bool, bool, bool, bool,
                                           const rtl::Variant&, int, int, int, std::string_view codigoEstab,
                                           std::string_view, bool)
    : FRep(rep) {
  int estab = 0;
  // Text that is not a positive integer selects no establishment, and the company's own data is
  // used.
  if (rtl::TryStrToInt(rtl::Trim(codigoEstab), estab) && estab > 0) FCodigoEstab = estab;
}

const TkCabecalhoRelatorio::TDados& TkCabecalhoRelatorio::Dados(int codigoEmpresa) {
  auto it = FCache.find(codigoEmpresa);
  if (it != FCache.end()) return it->second;
  TDados dados;
  auto empresa = Kutildb::ExecutarSQL(
      "select E.NOMEEMPRESA, E.TIPOINSCR, E.INSCRFEDERAL, E.ENDERECO, E.NUMERO, E.BAIRRO, M.NOMEMUNIC, "
      "E.SIGLAESTADO, E.CEP from EMPRESA E left join MUNICIPIO M on M.CODIGOMUNIC = E.CODIGOMUNIC "
      "where E.CODIGOEMPRESA = :pCodigoEmpresa",
      rtl::Variant(codigoEmpresa));
  if (!empresa->Eof()) {
    dados.Nome = Texto(*empresa, "NOMEEMPRESA");
    dados.Inscricao = Inscricao(empresa->FieldByName("TIPOINSCR").AsInteger(), Texto(*empresa, "INSCRFEDERAL"));
    dados.Endereco = Endereco(*empresa);
  }
  // An establishment replaces the registration and address but not the name. If its row is not
  // found, the company's values stay.
  if (FCodigoEstab > 0) {
    auto estab = Kutildb::ExecutarSQL(
        "select S.TIPOINSCR, S.INSCRFEDERAL, S.ENDERECO, S.NUMERO, S.BAIRRO, M.NOMEMUNIC, S.SIGLAESTADO, S.CEP "
        "from ESTAB S left join MUNICIPIO M on M.CODIGOMUNIC = S.CODIGOMUNIC "
        "where S.CODIGOEMPRESA = :pCodigoEmpresa and S.CODIGOESTAB = :pCodigoEstab",
        rtl::VarArrayOf({rtl::Variant(codigoEmpresa), rtl::Variant(FCodigoEstab)}));
    if (!estab->Eof()) {
      dados.Inscricao = Inscricao(estab->FieldByName("TIPOINSCR").AsInteger(), Texto(*estab, "INSCRFEDERAL"));
      dados.Endereco = Endereco(*estab);
    }
  }
  // A company that was not found is cached too, with its name empty, so it is not queried again.
  return FCache.emplace(codigoEmpresa, std::move(dados)).first->second;
}

void TkCabecalhoRelatorio::Aplicar(const TDados& dados) {
  const std::pair<const char*, const std::string*> variaveis[] = {
      {"pNomeEmpresa", &dados.Nome}, {"pInscricaoFederal", &dados.Inscricao}, {"pEnderecoEmpresa", &dados.Endereco}};
  for (const auto& [nome, valor] : variaveis)
    if (auto* item = FRep->ParamUnCheck(nome)) item->SetAsString(*valor);
}

void TkCabecalhoRelatorio::Executar(int codigoEmpresa) {
  FCodigoEmpresa = codigoEmpresa;
  FExecutado = true;
  Aplicar(Dados(codigoEmpresa));
}

void TkCabecalhoRelatorio::ImpressaoCabecalho() {
  ++FImpressoes;
  // Before the first Executar there is no company to apply, so the printing is only counted.
  if (FExecutado) Aplicar(Dados(FCodigoEmpresa));
}

}  // namespace Kcabecalhorelatorio

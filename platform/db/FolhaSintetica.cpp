// The synthetic office of `krw db create --employees N`: company 900, made of
// copies of the sample's companies 1 and 2. Every row they hold is copied:
// each contract's rows (earnings, vacations, terminations, schedules, leave,
// health records ...) once per copy of the contract, each person's (documents,
// dependants) once per copy of the person, the payments to self-employed
// workers and other companies once per copy of the office, and the companies'
// own rows (establishments, org chart, periods, guides ...) once, company 1's
// where both hold the same key. So every domain a report reads has rows in the
// sample's proportions, as consistent as the sample. The tables and columns
// are read from the database's catalogue: a table or column the schema gains
// is copied with no change here.
//
// It runs before derive/: what the payroll computes from the copied inputs
// (taxes, totals, charges, guides) is computed for company 900 as for any
// other company.
//
// Everything is set-based on the server (one INSERT ... SELECT per table).
// Copy k of company 1's contract c is contract k * S + c of company 900, of
// company 2's contract c, k * S + H + c (H the first power of ten above
// company 1's codes, S above H and company 2's): copy 0 keeps company 1's
// codes, so a report's default selection of contracts finds the same cases in
// company 900. N employees are the first N contracts by copy, company and
// code. Persons are numbered after every person of the sample, each copy with
// its own valid CPF and PIS and its name followed by the copy's number.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/CriarBanco.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

namespace krw::db {

namespace {

// The sample's companies the office is copied from, the first one winning
// where both hold a company row of the same key.
const std::vector<int> kEmpresasModelo = {1, 2};
constexpr int kEmpresaSintetica = 900;

struct TTabela {
  std::vector<std::string> Colunas;  // stored (not computed) columns, in order
  std::set<std::string> Chave;       // primary key
};

// Every user table of the database (no views) with its stored columns and key.
std::map<std::string, TTabela> Tabelas() {
  std::map<std::string, TTabela> tabelas;
  auto cols = Kutildb::ExecutarSQL(
      "SELECT TRIM(RF.RDB$RELATION_NAME) AS TABELA, TRIM(RF.RDB$FIELD_NAME) AS COLUNA"
      " FROM RDB$RELATION_FIELDS RF"
      " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
      " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
      " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL"
      " ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
  for (; !cols->Eof(); cols->Next())
    tabelas[cols->FieldByName("TABELA").AsString()].Colunas.push_back(cols->FieldByName("COLUNA").AsString());
  auto chaves = Kutildb::ExecutarSQL(
      "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(S.RDB$FIELD_NAME) AS COLUNA"
      " FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"
      " WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  for (; !chaves->Eof(); chaves->Next()) {
    auto t = tabelas.find(chaves->FieldByName("TABELA").AsString());
    if (t != tabelas.end()) t->second.Chave.insert(chaves->FieldByName("COLUNA").AsString());
  }
  return tabelas;
}

const std::string kMapaContrato = "KRW_SINTETICO_CONTRATO";
const std::string kMapaPessoa = "KRW_SINTETICO_PESSOA";

std::string Modelos() {
  std::string modelos;
  for (int m : kEmpresasModelo) modelos += (modelos.empty() ? "" : ", ") + std::to_string(m);
  return modelos;
}

// How a table's rows are copied: once for the company, once per copy of a
// contract, once per copy of a person, or, for the payments to self-employed
// workers and other companies (a company row numbered by SEQ), once per copy
// of the office with SEQ + copy * 10,000, so that they grow with it.
enum class Copia { Empresa, Contrato, Pessoa, Pagamento };

// The statement that copies the table's rows of the sample's company
// `modelo` (every template company's, for a person's table) into company 900.
std::string Copiar(const std::string& nome, const TTabela& t, Copia copia, int modelo) {
  const std::string empresa = std::to_string(kEmpresaSintetica);
  const std::string numeroCopia = copia == Copia::Contrato    ? "M.COPIA"
                                  : copia == Copia::Pessoa    ? "P.COPIA"
                                  : copia == Copia::Pagamento ? "K.COPIA"
                                                              : "0";
  const auto contrato = [&](const std::string& c) {
    return "COALESCE((SELECT X.NOVO FROM " + kMapaContrato + " X WHERE X.EMPRESA = T.CODIGOEMPRESA AND X.ANTIGO = T." +
           c + " AND X.COPIA = " + numeroCopia + "), T." + c + ")";
  };
  std::string colunas, valores;
  std::map<std::string, std::string> valor;
  for (const auto& c : t.Colunas) {
    std::string v;
    if (c == "CODIGOEMPRESA")
      v = copia == Copia::Pessoa ? "IIF(T.CODIGOEMPRESA IN (" + Modelos() + "), " + empresa + ", T.CODIGOEMPRESA)"
                                 : empresa;
    else if (c.rfind("CODIGOEMP", 0) == 0)
      v = "IIF(T." + c + " = T.CODIGOEMPRESA, " + empresa + ", T." + c + ")";
    else if (c == "CODIGOFUNCCONTR" && copia == Copia::Contrato)
      v = "M.NOVO";
    else if (c.rfind("CODIGOFUNCCONTR", 0) == 0)
      v = contrato(c);
    else if (c == "CODIGOFUNC")
      v = copia == Copia::Pessoa ? "P.NOVO"
                                 : "COALESCE((SELECT X.NOVO FROM " + kMapaPessoa +
                                       " X WHERE X.ANTIGO = T.CODIGOFUNC AND X.COPIA = " + numeroCopia +
                                       "), T.CODIGOFUNC)";
    else if (c == "NOMEFUNC")
      v = "SUBSTRING(T.NOMEFUNC || ' ' || (" + numeroCopia + " + 1) FROM 1 FOR 100)";
    else if (c == "SEQ" && copia == Copia::Pagamento)
      v = "T.SEQ + K.COPIA * 10000";
    else if (nome == "EMPRESA" && c == "NOMEEMPRESA")
      v = "'Empresa Sintética'";
    else if (nome == "EMPRESA" && c == "INSCRFEDERAL")
      v = "'90000000000100'";
    else
      v = "T." + c;
    valor[c] = v;
    colunas += (colunas.empty() ? "" : ", ") + c;
    valores += (valores.empty() ? "" : ", ") + v;
  }
  std::string sql = "INSERT INTO " + nome + " (" + colunas + ") SELECT " + valores + " FROM " + nome + " T";
  if (copia == Copia::Contrato)
    return sql + " JOIN " + kMapaContrato +
           " M ON M.EMPRESA = T.CODIGOEMPRESA AND M.ANTIGO = T.CODIGOFUNCCONTR WHERE T.CODIGOEMPRESA = " +
           std::to_string(modelo);
  if (copia == Copia::Pessoa) return sql + " JOIN " + kMapaPessoa + " P ON P.ANTIGO = T.CODIGOFUNC";
  if (copia == Copia::Pagamento) sql += " CROSS JOIN (SELECT DISTINCT COPIA FROM " + kMapaContrato + ") K";
  sql += " WHERE T.CODIGOEMPRESA = " + std::to_string(modelo);
  // A later template's company row only where an earlier one left its key free.
  if (modelo != kEmpresasModelo.front()) {
    std::string chave;
    for (const auto& c : t.Chave) chave += " AND X." + c + " = " + valor[c];
    sql += " AND NOT EXISTS (SELECT 1 FROM " + nome + " X WHERE 1 = 1" + chave + ")";
  }
  return sql;
}

// Valid check digits for the copied persons' CPF (nine digits of the person's
// code) and PIS ("1" and the same nine digits).
const char* const kDocumentos =
    "EXECUTE BLOCK AS "
    "DECLARE C INTEGER; DECLARE B VARCHAR(11); DECLARE I INTEGER; DECLARE D INTEGER; "
    "DECLARE S1 INTEGER; DECLARE S2 INTEGER; DECLARE D1 INTEGER; DECLARE D2 INTEGER; "
    "BEGIN "
    "  FOR SELECT NOVO FROM KRW_SINTETICO_PESSOA INTO :C DO BEGIN "
    "    B = LPAD(C, 9, '0'); S1 = 0; S2 = 0; I = 1; "
    "    WHILE (I <= 9) DO BEGIN "
    "      D = CAST(SUBSTRING(B FROM I FOR 1) AS INTEGER); S1 = S1 + D * (11 - I); S2 = S2 + D * (12 - I); "
    "      I = I + 1; "
    "    END "
    "    D1 = MOD(S1 * 10, 11); IF (D1 = 10) THEN D1 = 0; "
    "    D2 = MOD((S2 + D1 * 2) * 10, 11); IF (D2 = 10) THEN D2 = 0; "
    "    UPDATE FUNCIONARIO SET INSCRFEDERAL = :B || :D1 || :D2 WHERE CODIGOFUNC = :C; "
    "    B = '1' || B; S1 = 0; I = 1; "
    "    WHILE (I <= 10) DO BEGIN "
    "      S1 = S1 + CAST(SUBSTRING(B FROM I FOR 1) AS INTEGER) * CAST(SUBSTRING('3298765432' FROM I FOR 1) AS "
    "INTEGER); "
    "      I = I + 1; "
    "    END "
    "    D1 = 11 - MOD(S1, 11); IF (D1 >= 10) THEN D1 = 0; "
    "    UPDATE FUNCIONARIO SET PIS = :B || :D1 WHERE CODIGOFUNC = :C; "
    "  END "
    "END";

}  // namespace

void GerarFolhaSintetica(int employees) {
  if (employees <= 0) return;
  auto& con = Kdmconexao_u::kDMConexao();
  const auto tabelas = Tabelas();
  const std::string n = std::to_string(employees), modelos = Modelos();
  // Each template company's contracts start at the first power of ten above
  // the previous one's codes; the last power is the step between copies.
  std::string deslocamento = "CASE T.CODIGOEMPRESA";
  long inicio = 0, passo = 1;
  for (int m : kEmpresasModelo) {
    deslocamento += " WHEN " + std::to_string(m) + " THEN " + std::to_string(inicio);
    auto maior = Kutildb::ExecutarSQL("SELECT COALESCE(MAX(CODIGOFUNCCONTR), 0) AS MAIOR FROM FUNCCONTRATO"
                                      " WHERE CODIGOEMPRESA = " + std::to_string(m));
    const long ate = inicio + maior->FieldByName("MAIOR").AsInteger();
    passo = 10;
    while (passo <= ate) passo *= 10;
    inicio = passo;
  }
  deslocamento += " END";
  auto contagem = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) AS CONTRATOS, COUNT(DISTINCT CODIGOFUNC) AS PESSOAS,"
      " (SELECT (COALESCE(MAX(CODIGOFUNC), 0) / 1000000 + 1) * 1000000 FROM FUNCIONARIO) AS BASE"
      " FROM FUNCCONTRATO WHERE CODIGOEMPRESA IN (" + modelos + ")");
  const std::string contratos = contagem->FieldByName("CONTRATOS").AsString();
  const std::string pessoas = contagem->FieldByName("PESSOAS").AsString();
  const std::string base = contagem->FieldByName("BASE").AsString();
  if (contagem->FieldByName("CONTRATOS").AsInteger() == 0)
    throw Db::EDatabaseError("O exemplo não tem contratos para copiar.");
  con.ExecutarComando("CREATE TABLE " + kMapaContrato +
                      " (EMPRESA INTEGER NOT NULL, ANTIGO INTEGER NOT NULL, COPIA INTEGER NOT NULL,"
                      " NOVO INTEGER NOT NULL, PRIMARY KEY (EMPRESA, ANTIGO, COPIA))");
  con.ExecutarComando("CREATE TABLE " + kMapaPessoa +
                      " (ANTIGO INTEGER NOT NULL, COPIA INTEGER NOT NULL, NOVO INTEGER NOT NULL,"
                      " PRIMARY KEY (ANTIGO, COPIA))");
  con.StartTransaction();
  try {
    // The first N contracts by copy, company and code.
    con.ExecutarComando(
        "EXECUTE BLOCK AS DECLARE K INTEGER = 0; BEGIN "
        "  WHILE (K * " + contratos + " < " + n + ") DO BEGIN "
        "    INSERT INTO " + kMapaContrato + " (EMPRESA, ANTIGO, COPIA, NOVO) "
        "      SELECT C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, :K, :K * " + std::to_string(passo) +
        " + C.DESLOCAMENTO + C.CODIGOFUNCCONTR FROM (SELECT T.CODIGOEMPRESA, T.CODIGOFUNCCONTR, " + deslocamento +
        " AS DESLOCAMENTO, ROW_NUMBER() OVER (ORDER BY T.CODIGOEMPRESA, T.CODIGOFUNCCONTR) AS ORDEM"
        "        FROM FUNCCONTRATO T WHERE T.CODIGOEMPRESA IN (" + modelos + ")) C"
        "      WHERE :K * " + contratos + " + C.ORDEM <= " + n + "; "
        "    K = K + 1; "
        "  END "
        "END");
    // Persons after every person of the database, numbered as the contracts.
    con.ExecutarComando(
        "INSERT INTO " + kMapaPessoa + " (ANTIGO, COPIA, NOVO) "
        "SELECT U.CODIGOFUNC, U.COPIA, " + base + " + U.COPIA * " + pessoas + " + R.ORDEM "
        "FROM (SELECT DISTINCT FC.CODIGOFUNC, M.COPIA FROM " + kMapaContrato + " M JOIN FUNCCONTRATO FC "
        "  ON FC.CODIGOEMPRESA = M.EMPRESA AND FC.CODIGOFUNCCONTR = M.ANTIGO) U "
        "JOIN (SELECT CODIGOFUNC, ROW_NUMBER() OVER (ORDER BY CODIGOFUNC) AS ORDEM FROM "
        "  (SELECT DISTINCT CODIGOFUNC FROM FUNCCONTRATO WHERE CODIGOEMPRESA IN (" + modelos + "))) R "
        "  ON R.CODIGOFUNC = U.CODIGOFUNC");
    for (const auto& [nome, t] : tabelas) {
      if (nome == kMapaContrato || nome == kMapaPessoa) continue;
      const bool temEmpresa =
          std::find(t.Colunas.begin(), t.Colunas.end(), "CODIGOEMPRESA") != t.Colunas.end();
      Copia copia;
      if (t.Chave.count("CODIGOFUNC") && !t.Chave.count("CODIGOEMPRESA"))
        copia = Copia::Pessoa;
      else if (t.Chave.count("CODIGOEMPRESA") && t.Chave.count("CODIGOFUNCCONTR"))
        copia = Copia::Contrato;
      else if (temEmpresa && t.Chave.count("SEQ") && (t.Chave.count("CODIGOTERC") || t.Chave.count("CODIGOOUTEMP")))
        copia = Copia::Pagamento;
      else if (temEmpresa)
        copia = Copia::Empresa;
      else
        continue;  // a catalogue every company shares
      if (copia == Copia::Pessoa) {
        con.ExecutarComando(Copiar(nome, t, copia, 0));
        continue;
      }
      for (int m : kEmpresasModelo) {
        // A company table without a key cannot tell a later template's rows
        // from an earlier one's: the first company's only.
        if (copia != Copia::Contrato && t.Chave.empty() && m != kEmpresasModelo.front()) continue;
        con.ExecutarComando(Copiar(nome, t, copia, m));
      }
    }
    con.ExecutarComando(kDocumentos);
    con.Commit();
  } catch (...) {
    con.RollBack();
    // The database is removed whole when building it fails.
    throw;
  }
  for (const auto& mapa : {kMapaContrato, kMapaPessoa}) con.ExecutarComando("DROP TABLE " + mapa);
}

}  // namespace krw::db

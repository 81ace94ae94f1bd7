/*
 * Builds an in-memory list of the people who hold several employments in one competence and
 * answers questions about one contract in it. A load collects calculated contracts and declared
 * employments in maps keyed by CPF, merges them person by person and writes the result to FDados.
 * Callers then set CodigoEmpresaAtual and CodigoFuncContrAtual, narrow FDados with
 * SetRangeMultVinculo and reach the contract's row with LocateMultiploVinculoFuncionarioAtual.
 * PegarIndicadorDescINSS reads the row under the cursor, so it comes last.
 */
#include "payroll/Kmultiplosvinculos.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "rtl/SysUtils.h"

namespace Kmultiplosvinculos {

using rtl::Variant;

namespace {

// The column order is tied to CarregaMultiplosVinculos, whose AppendRecord passes values by
// position: a column added or moved here must be added or moved there too.
std::unique_ptr<Db::TkClientDataSet> Vazio() {
  auto ds = std::make_unique<Db::TkClientDataSet>();
  ds->FieldDefs().Add("INSCRFEDERAL", rtl::ftString, 20);
  ds->FieldDefs().Add("CODIGOEMPRESA", rtl::ftInteger);
  ds->FieldDefs().Add("CODIGOFUNCCONTR", rtl::ftInteger);
  ds->FieldDefs().Add("ORDEMCALCULO", rtl::ftInteger);
  ds->FieldDefs().Add("CATEGESOCIAL", rtl::ftInteger);
  ds->FieldDefs().Add("VALORSAL", rtl::ftFloat);
  ds->FieldDefs().Add("INSCEMPRESA", rtl::ftString, 20);
  ds->FieldDefs().Add("NOME", rtl::ftString, 100);
  ds->FieldDefs().Add("INDDESCINSS", rtl::ftInteger);
  ds->CreateDataSet();
  return ds;
}

}  // namespace

TkMultiplosVinculosRelacaoCalculo::TkMultiplosVinculosRelacaoCalculo() : FDados(Vazio()) {}
TkMultiplosVinculosRelacaoCalculo::~TkMultiplosVinculosRelacaoCalculo() = default;

void TkMultiplosVinculosRelacaoCalculo::CarregaMultiplosVinculos(int codigoEmpresa, int codigoPerCalculo,
                                                                 std::string_view empresas) {
  // The old dataset is destroyed here, so a reference taken from DataSet() must be taken again
  // after each load. An unknown period then leaves an empty list, not the previous one.
  FDados = Vazio();
  auto per = Kutildb::ExecutarSQL(
      "SELECT COMPET FROM PERIODOCALCULO WHERE CODIGOEMPRESA = :E AND CODIGOPERCALCULO = :P",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"P", codigoPerCalculo}});
  if (per->IsEmpty()) return;
  const Variant compet = per->FieldByName("COMPET").AsVariant();

  // One shape serves both sources. A declared employment leaves Empresa, Contrato and Ind at 0; a
  // payroll contract gets Ordem and Ind only in the merge.
  struct TVinculo {
    std::string Cpf;
    int Empresa = 0, Contrato = 0, Ordem = 0, Ind = 0;
    Variant Categ, Valor, Insc, Nome;
  };
  std::map<std::string, std::vector<TVinculo>> porPessoa;
  // Only a person with more than one contract, or with an employment
  // declared for the competence, can have more than one employment: those
  // persons are found first, in one grouped read of the office's contracts
  // and one of the declarations, and only their contracts are read, each
  // with whether it has a calculation in the competence and whether it
  // belongs to the run's companies (a person is kept when one of its
  // contracts does, with or without a calculation).
  const std::string filtro = Kutilinclusao::FilterInterval("FC.CODIGOEMPRESA", empresas, 1, false, 0);
  // The UNION drops duplicates, so a person found both by contract count and by declaration is
  // joined only once. An empty filter makes DAEXECUCAO a constant 1, which keeps every person.
  auto internos = Kutildb::ExecutarSQL(
      "SELECT F.INSCRFEDERAL, FC.CODIGOEMPRESA, FC.CODIGOFUNCCONTR, FC.CATEGESOCIAL, FC.VALORSAL, "
      "E.INSCRFEDERAL AS INSCEMPRESA, E.NOMEEMPRESA, "
      "CASE WHEN EXISTS (SELECT 1 FROM CALCULOEVENTO CE JOIN PERIODOCALCULO PC "
      "ON PC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND PC.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
      "WHERE CE.CODIGOEMPRESA = FC.CODIGOEMPRESA AND CE.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND PC.COMPET = :C) "
      "THEN 1 ELSE 0 END CALCULADO, " +
          (filtro.empty() ? std::string("1") : "CASE WHEN " + filtro + " THEN 1 ELSE 0 END") +
          " DAEXECUCAO FROM ("
          "SELECT F2.INSCRFEDERAL FROM FUNCIONARIO F2 JOIN FUNCCONTRATO FC2 ON FC2.CODIGOFUNC = F2.CODIGOFUNC "
          "WHERE F2.INSCRFEDERAL IS NOT NULL GROUP BY F2.INSCRFEDERAL HAVING COUNT(*) > 1 "
          "UNION SELECT F3.INSCRFEDERAL FROM MULTIPLOVINCULO M JOIN FUNCCONTRATO FC3 ON FC3.CODIGOEMPRESA = M.CODIGOEMPRESA "
          "AND FC3.CODIGOFUNCCONTR = M.CODIGOFUNCCONTR JOIN FUNCIONARIO F3 ON F3.CODIGOFUNC = FC3.CODIGOFUNC "
          "WHERE M.COMPET = :C AND F3.INSCRFEDERAL IS NOT NULL) K "
          "JOIN FUNCIONARIO F ON F.INSCRFEDERAL = K.INSCRFEDERAL JOIN FUNCCONTRATO FC ON FC.CODIGOFUNC = F.CODIGOFUNC "
          "JOIN EMPRESA E ON E.CODIGOEMPRESA = FC.CODIGOEMPRESA "
          "ORDER BY F.INSCRFEDERAL, FC.CODIGOEMPRESA, FC.CODIGOFUNCCONTR",
      Kutildb::TValoresNomeados{{"C", compet}});
  std::set<std::string> daExecucao;
  for (internos->First(); !internos->Eof(); internos->Next()) {
    const std::string cpf = rtl::Trim(internos->FieldByName("INSCRFEDERAL").AsString());
    // Noted before the CALCULADO test: a contract without calculation adds no employment but can
    // still bring its person into the run.
    if (internos->FieldByName("DAEXECUCAO").AsInteger() == 1) daExecucao.insert(cpf);
    if (internos->FieldByName("CALCULADO").AsInteger() != 1) continue;
    TVinculo v;
    v.Cpf = cpf;
    v.Empresa = internos->FieldByName("CODIGOEMPRESA").AsInteger();
    v.Contrato = internos->FieldByName("CODIGOFUNCCONTR").AsInteger();
    v.Categ = internos->FieldByName("CATEGESOCIAL").AsVariant();
    v.Valor = internos->FieldByName("VALORSAL").AsVariant();
    v.Insc = internos->FieldByName("INSCEMPRESA").AsVariant();
    v.Nome = internos->FieldByName("NOMEEMPRESA").AsVariant();
    porPessoa[v.Cpf].push_back(v);
  }
  // Persons outside the run are removed only after the whole read, because the contract that
  // qualifies a person may come after others already collected.
  for (auto it = porPessoa.begin(); it != porPessoa.end();)
    it = daExecucao.count(it->first) ? std::next(it) : porPessoa.erase(it);
  auto externos = Kutildb::ExecutarSQL(
      "SELECT F.INSCRFEDERAL, M.CODIGOEMPRESA, M.CODIGOFUNCCONTR, M.ORDEMCALCULO, M.CATEGESOCIAL, M.VALORSAL, "
      "M.INSCEMPRESA, M.NOMEEMPRESA, M.INDDESCINSS FROM MULTIPLOVINCULO M "
      "JOIN FUNCCONTRATO FC ON FC.CODIGOEMPRESA = M.CODIGOEMPRESA AND FC.CODIGOFUNCCONTR = M.CODIGOFUNCCONTR "
      "JOIN FUNCIONARIO F ON F.CODIGOFUNC = FC.CODIGOFUNC WHERE M.COMPET = :C "
      "ORDER BY F.INSCRFEDERAL, M.ORDEMCALCULO, M.SEQ",
      compet);
  // Declared indicator of each of the payroll's contracts.
  std::map<std::pair<int, int>, int> indicador;
  std::map<std::string, std::vector<TVinculo>> declarados;
  for (externos->First(); !externos->Eof(); externos->Next()) {
    TVinculo v;
    v.Cpf = rtl::Trim(externos->FieldByName("INSCRFEDERAL").AsString());
    v.Ordem = externos->FieldByName("ORDEMCALCULO").AsInteger();
    v.Categ = externos->FieldByName("CATEGESOCIAL").AsVariant();
    v.Valor = externos->FieldByName("VALORSAL").AsVariant();
    v.Insc = externos->FieldByName("INSCEMPRESA").AsVariant();
    v.Nome = externos->FieldByName("NOMEEMPRESA").AsVariant();
    // emplace keeps the first value for a contract, so among several declarations the one leading
    // the ORDER BY (ORDEMCALCULO, then SEQ) decides. A null indicator counts as 1.
    indicador.emplace(std::make_pair(externos->FieldByName("CODIGOEMPRESA").AsInteger(),
                                     externos->FieldByName("CODIGOFUNCCONTR").AsInteger()),
                      externos->FieldByName("INDDESCINSS").IsNull() ? 1 : externos->FieldByName("INDDESCINSS").AsInteger());
    declarados[v.Cpf].push_back(v);
  }

  // Only persons with a calculated contract are visited, so declarations alone produce no rows.
  // One contract plus one declaration makes two and is kept; a single contract is skipped.
  for (auto& [cpf, vinculos] : porPessoa) {
    auto& fora = declarados[cpf];
    if (vinculos.size() + fora.size() < 2) continue;
    int ordem = 0;
    // Numbering continues after the highest declared order: with declared orders 1 and 2, two
    // contracts get 3 and 4.
    for (const auto& f : fora) ordem = std::max(ordem, f.Ordem);
    bool primeiro = true;
    for (auto& v : vinculos) {
      v.Ordem = ++ordem;
      auto ind = indicador.find({v.Empresa, v.Contrato});
      // Without a declared indicator, three contracts of a person with no declarations get 1, 2,
      // 2; if the person has any declaration, even the first contract gets 2.
      v.Ind = ind != indicador.end() ? ind->second : (primeiro && fora.empty() ? 1 : 2);
      primeiro = false;
    }
    std::vector<TVinculo> todos(fora.begin(), fora.end());
    todos.insert(todos.end(), vinculos.begin(), vinculos.end());
    // Declared rows still have Ind 0 here and are written with a null indicator.
    for (const auto& v : todos)
      FDados->AppendRecord({Variant(cpf), v.Empresa, v.Contrato, v.Ordem, v.Categ, v.Valor, v.Insc, v.Nome,
                            v.Ind == 0 ? Variant::Null() : Variant(v.Ind)});
  }
  // The index must lead with INSCRFEDERAL, since SetRangeMultVinculo gives a range value for that
  // column alone.
  FDados->SetIndexFieldNames("INSCRFEDERAL;ORDEMCALCULO;CODIGOEMPRESA;CODIGOFUNCCONTR");
  FDados->First();
}

// The previous range is dropped first because Locate has to search every person's rows. When the
// contract is not found the dataset stays without a range; when it is, the cursor ends on the
// person's first row, not on the contract's.
bool TkMultiplosVinculosRelacaoCalculo::SetRangeMultVinculo() {
  FDados->CancelRange();
  if (!FDados->Locate("CODIGOEMPRESA;CODIGOFUNCCONTR", rtl::VarArrayOf({CodigoEmpresaAtual, CodigoFuncContrAtual})))
    return false;
  const std::string cpf = FDados->FieldByName("INSCRFEDERAL").AsString();
  FDados->SetRange({Variant(cpf)}, {Variant(cpf)});
  FDados->First();
  return !FDados->IsEmpty();
}

// Walks the rows in view, which after SetRangeMultVinculo are one person's. On false the cursor is
// past the last row, and PegarIndicadorDescINSS then answers an empty text.
bool TkMultiplosVinculosRelacaoCalculo::LocateMultiploVinculoFuncionarioAtual() {
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    if (FDados->FieldByName("CODIGOEMPRESA").AsInteger() == CodigoEmpresaAtual &&
        FDados->FieldByName("CODIGOFUNCCONTR").AsInteger() == CodigoFuncContrAtual)
      return true;
  }
  return false;
}

std::string TkMultiplosVinculosRelacaoCalculo::PegarIndicadorDescINSS() {
  if (FDados->IsEmpty() || FDados->Eof()) return {};
  switch (FDados->FieldByName("INDDESCINSS").AsInteger()) {
    case 1:
      return "1 - Desconto sobre a remuneração";
    case 2:
      return "2 - Desconto sobre a diferença até o teto";
    case 3:
      return "3 - Teto atingido em outro vínculo";
    default:
      return {};
  }
}

void TkMultiplosVinculosRelacaoCalculo::CancelRange() { FDados->CancelRange(); }

}  // namespace Kmultiplosvinculos

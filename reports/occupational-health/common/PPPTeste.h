/*
 * Inserts the person, contract, job, workplace and position rows a profile test needs through the
 * caller's transaction, and runs a named report over a contract range. A worker's rows are tied
 * together by company and contract, so calls for one worker must repeat the same pair.
 */
#pragma once
// Rows and runs the profile's tests share: workers of their own (company 1
// contracts 111..114, company 2 contracts 58..60, persons 361..368).
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace pppteste {

using Linhas = std::vector<std::string>;
using listagemteste::Secoes;
using listagemteste::Textos;

inline rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }
inline rtl::Variant Nulo() { return rtl::Variant::Null(); }

inline krw::ReportDefinition Definicao(const std::string& entrega) {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entrega + ".json");
}

// A worker: person and contract, admitted on adm (dismissed on dem).
inline void Trabalhador(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::Variant adm,
                        rtl::Variant dem = Nulo()) {
  // Company 1 maps contract 111 to person 361 and 114 to 364; any other company takes the second
  // formula, 58 giving 366. Contract 116 in company 1 would also give 366 and collide.
  const int pessoa = empresa == 1 ? 361 + contrato - 111 : 366 + contrato - 58;
  // Every worker gets the same INSCRFEDERAL and PIS, so only the name, such as "Pessoa 111", tells
  // them apart in the output.
  tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Pessoa " + std::to_string(contrato)},
                            {"INSCRFEDERAL", "52998224725"}, {"PIS", "12345678919"}});
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                             {"NOMEFUNC", "Pessoa " + std::to_string(contrato)}, {"DATAADM", adm}, {"DATADEM", dem}});
}
// Only a start date is stored, so a job change is a second call with a later date.
inline void Cargo(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::Variant data, int cargo) {
  tx.Insert("FUNCCARGO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", data},
                          {"CODIGOCARGO", cargo}});
}
inline void Local(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::Variant data, int estab,
                  const std::string& classif) {
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", data},
                          {"CODIGOESTAB", estab}, {"CLASSIFORGAN", classif}});
}
// Positions 90 and 91 of company 1 (with their 1994 codes).
inline void Cargos(krwtest::TestTransaction& tx) {
  // Both rows belong to company 1; a company 2 worker needs CARGO rows of its own.
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 90},
                      {"DESCRCARGO", "Técnico de segurança do trabalho e meio ambiente sênior"}, {"CBO", "3516-05"},
                      {"CBO94", "0-39.45"}});
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 91}, {"DESCRCARGO", "Operador"}, {"CBO", "7842-05"},
                      {"CBO94", "9-74.10"}});
}
// The list is copied, so adding the contract filter leaves the caller's parameters unchanged. The
// default covers company 1; company 2 workers need a range such as "58..60".
inline krwhost::RunResult Rodar(const std::string& entrega, krwtest::ParamValues p,
                                const std::string& contratos = "111..114") {
  p.push_back({"pCodigoFuncContr", contratos});
  return krwtest::RunReport(entrega, Definicao(entrega), p);
}

}  // namespace pppteste

#pragma once
// The workplace in force at the termination date for the termination
// listings: the transfer (FUNCLOCAL) on or before DATARESC with no later one
// by then, its establishment's name (ESTAB) and its unit's description
// (ORGANOGRAMA). A termination without a date or without a transfer by then
// has no workplace.
//
// Decisions:
// - The listing's statement joins each termination to all its transfers by
//   its date (kJuncaoLocal: FL.DATATRANSF, FL.CODIGOESTAB and FL.CLASSIFORGAN
//   among its columns, its rows in the order of the termination's key) and
//   the latest of them is kept in memory; the "no later transfer" test in
//   the statement cost more than the rows it spares. The establishment
//   selection (FL.CODIGOESTAB) reads the transfer in force, so with it the
//   statement keeps that test (kNenhumPosterior) and gives one row each.
// - The names come from each company's establishments and units, read once
//   (Kcontratoemvigor::TCatalogoLocais), in the columns and types the
//   statement joining them gave.
// - The rows keep the order the statement read them in.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "report/Engine.h"

namespace Rescisao {

// The join of a termination's transfers by its date, as the listing's
// definition writes it after its terminations' derived table R, followed
// there by kNenhumPosterior.
extern const std::string kJuncaoLocal;
// The test that no later transfer by the date exists.
extern const std::string kNenhumPosterior;

// Hooks query 0's before-open (after the handler found there): the text
// without kNenhumPosterior, then with it again after kJuncaoLocal when
// "pCodigoEstab" selects establishments, so that a run again keeps the text
// of its own selection.
void LigarJuncaoLocal(Krwclass::TkrwReport& rep, const void* dono);

// One row per termination of `lidas` (CODIGOEMPRESA, CODIGOFUNCCONTR,
// COMPLEMENTAR and the transfer's DATATRANSF, CODIGOESTAB and CLASSIFORGAN
// among its columns) with the columns `colunas` names: NOMEESTAB and
// DESCRORGAN of the workplace's codes, any other the read column of that
// name on the termination's latest transfer. `semNulos`: an establishment or
// unit code missing reads 0 and "" (the names stay null).
std::unique_ptr<Db::TkClientDataSet> ComLocalEmVigor(Db::TkClientDataSet& lidas,
                                                     std::initializer_list<std::string_view> colunas,
                                                     bool semNulos = false);

}  // namespace Rescisao

#pragma once
// What the vacation letters (notices and cash-bonus requests) share: the
// fractioning declaration, the place and date of the letter and the check of
// the period typed in the panel.
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

namespace Ferias {

// The employee's agreement to a vacation split into periods, with the
// labour-law article it rests on (390 characters).
const std::string& DeclaracaoFracionamento();
// The memo "Memorando2": the declaration when pFeriasFrac is "1", else empty.
void AplicarDeclaracaoFracionamento(Krwbasedll::TkrwBaseDll& rep, std::string_view feriasFrac);

// The labels "EtqNomeCidade" and "EtqDataPgto" for the option `opcao` of
// pImpLocalData, compared as exact text: "0" blank lines for city and date,
// "1" the city and the date written out ("5 de março de 2024"), "2" the city
// with a blank date line; any other text leaves both captions as they were.
// "1" with the zero date (no date: a null field, or none in the row) is "0".
void AplicarLocalData(Krwbasedll::TkrwBaseDll& rep, std::string_view opcao, const std::string& cidade,
                      rtl::TDateTime data);

// The period of the panel (pDataInicial, pDataFinal): a start after the end
// refuses the run as bad input naming both.
void VerificarPeriodo(rtl::TDateTime inicio, rtl::TDateTime fim);

// "pInscricaoEmpresa": the row's INSCRFEDERAL punctuated by its TIPOINSCR
// (a CNPJ when the row has no kind), as the company headers print it.
void AplicarInscricaoEmpresa(Krwbasedll::TkrwBaseDll& rep, Db::TkClientDataSet& ds);

// The vacation period a letter announces, from the parameters named: both
// dates given and the start not after the end (one day is a period), else
// the run is refused as bad input naming them.
void VerificarPeriodoFerias(Krwbasedll::TkrwBaseDll& rep, const char* inicio, const char* fim);

}  // namespace Ferias

/*
 * Prints the FGTS statement requests in two passes over the main dataset. The first copies each
 * employee into a matrix row with company, bank, branch, sort key and contract, reading the bank
 * and branch from the establishment's configuration. After the sort, the second pass walks the
 * rows, moves the dataset back to each row's employee and prints section 8 when a group starts, 9
 * per employee and 10 when it ends. A group change is found by comparing neighbouring rows only,
 * so the sort has to bring equal company, bank and branch together.
 */
#include "krolORSolicExtratoFGTS.h"

#include <string>

#include "db/Kutildb.h"
#include "rtl/Kutilvariants.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

constexpr const char* kSQLConfiguracao =
    "select CodigoBancoFGTS,       NumeroAgenciaFGTS  from CfgEstabRol where CodigoEmpresa = :pCodigoEmpresa  "
    " and CodigoEstab = :pCodigoEstab order by 1";

constexpr const char* kSQLNomes =
    "SELECT B.NOMEBANCO, A.NOMEAGENCIA FROM BANCO B JOIN AGENCIA A ON A.CODIGOBANCO = B.CODIGOBANCO "
    "WHERE B.CODIGOBANCO = :pCodigoBanco AND A.NUMEROAGENCIA = :pNumeroAgencia ORDER BY 1, 2";

}  // namespace

void TkrolORSolicExtratoFGTS::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  const int ixEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  const int ixEstab = ds.FieldByName("CodigoEstab").Index();
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();
  const int ixPis = ds.FieldByName("PISFunc").Index();
  const int ixCentral = ds.FieldByName("CentralFGTS").Index();
  const int ixEstabCentral = ds.FieldByName("CodigoEstCentrFGTS").Index();
  const int n = ds.RecordCount();

  // 0 by contract, 1 by name, any other value by PIS.
  const int ordem = rtl::StrToIntDef(rtl::Trim(RepParam("poStep")), 1);
  // Column c holds the contract in both layouts, since it is needed later to find the employee
  // again. When ordering by contract, column 3 is also the sort key; otherwise column 3 holds the
  // name or PIS and the contract moves to column 4.
  const int c = ordem == 0 ? 3 : 4;
  Variant matriz = Variant::CreateArray({{1, n}, {0, c}});

  Kutildb::TDataSetPtr cursorConfiguracao, cursorNomes;
  int linha = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++linha;
    const int empresa = ds.Fields(ixEmpresa).AsInteger();
    // An employee of establishment 2 whose FGTS is centralised in 1 takes the configuration of 1,
    // and so lands in the same group as the employees there.
    const int estabFgts =
        ds.Fields(ixCentral).AsInteger() == 2 ? ds.Fields(ixEstabCentral).AsInteger() : ds.Fields(ixEstab).AsInteger();
    const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", empresa}, {"pCodigoEstab", estabFgts}};
    if (!cursorConfiguracao)
      cursorConfiguracao = Kutildb::ExecutarSQL(kSQLConfiguracao, valores, true, true, -1, {}, nullptr, true);
    else
      Kutildb::RefreshSQL(cursorConfiguracao, valores, true);
    cursorConfiguracao->First();
    const bool configurado = !cursorConfiguracao->Eof();
    matriz(linha, 0) = Variant(empresa);
    matriz(linha, 1) =
        Variant(configurado ? rtl::Trim(cursorConfiguracao->FieldByName("CodigoBancoFGTS").AsString()) : "");
    matriz(linha, 2) =
        Variant(configurado ? rtl::Trim(cursorConfiguracao->FieldByName("NumeroAgenciaFGTS").AsString()) : "");
    if (ordem == 0) {
      matriz(linha, 3) = ds.Fields(ixContrato).AsVariant();
    } else {
      matriz(linha, 3) = ordem == 1 ? ds.Fields(ixNome).AsVariant() : Variant(ds.Fields(ixPis).AsString());
      matriz(linha, 4) = ds.Fields(ixContrato).AsVariant();
    }
  }
  Kutilvariants::QSort(matriz, c, 1, n, Kutilvariants::QSFuncCEAllCols);

  int i = 1;
  // The sort reorders the matrix, not the dataset, so the dataset must be moved to row i before
  // its fields are read. i is captured by reference: each call uses its current value.
  auto posicionar = [&] {
    return ds.Locate("CodigoEmpresa;CodigoFuncContr", rtl::VarArrayOf({matriz(i, 0), matriz(i, c)}));
  };
  bool mais = posicionar();
  bool novoGrupo = true;
  while (mais) {
    if (novoGrupo) {
      const std::string banco = matriz(i, 1).AsString();
      const std::string agencia = matriz(i, 2).AsString();
      const Kutildb::TValoresNomeados valores{{"pCodigoBanco", banco}, {"pNumeroAgencia", agencia}};
      if (!cursorNomes)
        cursorNomes = Kutildb::ExecutarSQL(kSQLNomes, valores, true, true, -1, {}, nullptr, true);
      else
        Kutildb::RefreshSQL(cursorNomes, valores, true);
      cursorNomes->First();
      const bool achou = !cursorNomes->Eof();
      RepParam("pBanco", banco + " " + (achou ? cursorNomes->FieldByName("NomeBanco").AsString() : ""));
      RepParam("pAgencia", agencia + " " + (achou ? cursorNomes->FieldByName("NomeAgencia").AsString() : ""));
      RepPrintSection(8);
    }
    RepPrintSection(9);
    // Taken before posicionar moves the dataset on, because the group test below compares it with
    // the next employee's company.
    const int empresa = ds.Fields(ixEmpresa).AsInteger();
    const std::string banco = matriz(i, 1).AsString();
    const std::string agencia = matriz(i, 2).AsString();
    ++i;
    mais = i <= n;
    // A cancel leaves the open group without its footer.
    if (Rep()->CSLShowProgress(i, n)) break;
    if (mais) {
      mais = posicionar();
      novoGrupo = ds.Fields(ixEmpresa).AsInteger() != empresa || matriz(i, 1).AsString() != banco ||
                  matriz(i, 2).AsString() != agencia;
    }
    // Three rows of one company with 001/1234, 001/1234 and 999/77 print sections 8, 9, 9, 10, 8,
    // 9, 10.
    if (!mais || novoGrupo) {
      RepPrintSection(10);
      // Restarts the numbering, so the next group's first page is page 1.
      Rep()->SetPageNo(0);
      Rep()->SetCSLIsPageEnd(true);
    }
  }
}

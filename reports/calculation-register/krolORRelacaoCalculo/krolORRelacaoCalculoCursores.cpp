// The tables the register reads itself beside the provider: catalogues read
// once per object and searched in memory by key, three cursors opened by the
// run, the company logo, and the search for the enclosing group's code.
#include <string>

#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace {

// Runs the query while the pointer is still empty and returns the same set on later calls, so a
// catalogue costs one read. The field keeps ownership: a reference taken here must not be used
// after DestruirSQL on that field.
Kutildb::TkClientDataSet& Abrir(Kutildb::TDataSetPtr& campo, const char* sql) {
  if (!campo) campo = Kutildb::ExecutarSQL(sql, nullptr, true, false, -1, "", nullptr, true);
  return *campo;
}

}  // namespace

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurEvento() {
  return Abrir(FCurEvento, "SELECT * FROM EVENTO ORDER BY CODIGOEVENTO");
}

// Rereads the table on each call, unlike the catalogues: the old set is dropped first because
// Abrir would otherwise hand it back as it stood.
Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::AbrirCurPeriodoCalculo() {
  Kutildb::DestruirSQL(FCurPeriodoCalculo);
  return Abrir(FCurPeriodoCalculo, "SELECT * FROM PERIODOCALCULO ORDER BY CODIGOEMPRESA, CODIGOPERCALCULO");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurTipoCalculo() {
  return Abrir(FCurTipoCalculo, "SELECT * FROM TIPOCALCULO ORDER BY CODIGOTIPOCALC");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurEstab() {
  return Abrir(FCurEstab, "SELECT * FROM ESTAB ORDER BY CODIGOEMPRESA, CODIGOESTAB");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurMunicipio() {
  return Abrir(FCurMunicipio,
               "SELECT SIGLAESTADO, CODIGOMUNIC, NOMEMUNIC FROM MUNICIPIO ORDER BY SIGLAESTADO, CODIGOMUNIC");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurTipoLogradouro() {
  return Abrir(FCurTipoLogradouro, "SELECT * FROM TIPOLOGRADOURO ORDER BY CODIGOTIPOLOGRAD");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurTipoContrato() {
  return Abrir(FCurTipoContrato, "SELECT * FROM TIPOCONTRATO ORDER BY CODIGOTIPOCONTR");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurSituacao() {
  return Abrir(FCurSituacao, "SELECT * FROM SITUACAO ORDER BY CODIGOSIT");
}

Kutildb::TkClientDataSet& TkrolORRelacaoCalculo::PegarCurFuncContrato() {
  return Abrir(FCurFuncContrato,
               "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, DATADEM FROM FUNCCONTRATO ORDER BY CODIGOEMPRESA, "
               "CODIGOFUNCCONTR");
}

// Keeps the org-chart entries of the panel's selection for the run's companies. With no selection
// the old set is dropped and none is opened, so a reader must test the pointer before using it.
void TkrolORRelacaoCalculo::CarregarCurOrganograma() {
  Kutildb::DestruirSQL(FCurOrganograma);
  const std::string classif = rtl::Trim(RepParam("pClassifOrgan"));
  if (classif.empty()) return;
  // A blank or non-numeric group counts as 0.
  const int grupo = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0);
  // The fourth argument is false for the condition that comes straight after WHERE and true for
  // the one joined on to it, so the two cannot trade places without trading flags.
  const std::string filtro =
      Kutilinclusao::FilterInterval("O.ClassifOrgan", classif, 2, false, 0) +
      Kutilinclusao::FilterInterval(
          "O.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, rtl::Trim(RepParam("pCodigoEmpresa")), true), 1,
          true, 0);
  FCurOrganograma = Kutildb::ExecutarSQL(
      " SELECT O.CODIGOEMPRESA,         O.CLASSIFORGAN    FROM ORGANOGRAMA O   WHERE " + filtro, nullptr, true,
      false, -1, "", nullptr, true);
}

// The company and contract selections may both be empty (a run over a whole
// processing group): the WHERE is then left out rather than left empty.
std::string TkrolORRelacaoCalculo::SQLCurFuncContratoProf() const {
  // Either condition may come back empty, so both are built in the joining form and MontarWhere
  // makes the clause from what remains.
  const std::string condicoes =
      Kutilinclusao::FilterInterval("CODIGOEMPRESA", RepParam("pCodigoEmpresa"), 1, true, 0) +
      Kutilinclusao::FilterInterval("CODIGOFUNCCONTR", RepParam("pCodigoFuncContr"), 1, true, 0);
  // A null quantity of hours is read as 0, so arithmetic on it gives a number.
  return "SELECT CODIGOEMPRESA,        CODIGOFUNCCONTR,        CODIGOPROFTIPOAULA,        CAST(COALESCE(QTDEHORADIURNA, "
         "0) AS NUMERIC(15)) QTDEHORADIURNA,        CAST(COALESCE(QTDEHORANOTURNA, 0) AS NUMERIC(15)) "
         "QTDEHORANOTURNA   FROM FUNCCONTRATOPROF " +
         Kutil::MontarWhere(condicoes) + "  ORDER BY CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA ";
}

void TkrolORRelacaoCalculo::CarregarCurFuncContratoProf() {
  Kutildb::DestruirSQL(FCurFuncContratoProf);
  FCurFuncContratoProf = Kutildb::ExecutarSQL(SQLCurFuncContratoProf(), nullptr, true, false, -1, "", nullptr, true);
}

// Reads the period itself and those of type 7 grouped under it: for period 120, also period 121
// when its CodigoPerCalculoAgrupador is 120 and its type is 7. The text goes through rtl::Format,
// where %s takes the filters, so a literal percent sign cannot be added here as it is.
std::string TkrolORRelacaoCalculo::PegarSQLMemoriaCalc() {
  return "select C.CODIGOEMPRESA , C.CodigoFuncContr , C.CODIGOEVENTO , C.SEQ , C.DESCFORMULA , E.DESCREVENTO , "
         "E.CODIGOESTRUT from MEMORIACALCULO C join Periodocalculo PC on PC.CodigoEmpresa = C.CodigoEmpresa and "
         "PC.CodigoPerCalculo = C.CodigoPerCalculo join evento E  on E.CodigoEvento = C.CodigoEvento where "
         "(PC.CodigoPerCalculo = :pCodigoPerCalculo   or(PC.CodigoPerCalculoAgrupador = :pCodigoPerCalculo  and "
         "PC.CODIGOTIPOCALC = 7))  %s order by 1, 2, 3, 4";
}

void TkrolORRelacaoCalculo::CarregarCurMemoriaCalc() {
  Kutildb::DestruirSQL(FcurMemoriaCalc);
  // The test comes after the old set is dropped, so a run without the detail does not keep the
  // rows of an earlier one.
  if (!FDetalharFaixaINSS) return;
  const int grupo = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0);
  const std::string filtro =
      Kutilinclusao::FilterInterval(
          "C.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, rtl::Trim(RepParam("pCodigoEmpresa")), true), 1,
          true, 0) +
      Kutilinclusao::FilterInterval("C.CodigoFuncContr", rtl::Trim(RepParam("pCodigoFuncContr")), 1, true, 0);
  const int periodo = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoPerCalculo")), 0);
  FcurMemoriaCalc = Kutildb::ExecutarSQL(rtl::Format(PegarSQLMemoriaCalc(), {filtro}), rtl::VarArrayOf({periodo}),
                                         true, false, -1, "", nullptr, true);
}

// A layout without the etiLogo image is accepted. The image is cleared when there is no logo to
// show, or the one set before would stay on the page.
void TkrolORRelacaoCalculo::CarregarLogo(const Db::TField& field) {
  auto* imagem = Rep()->ImageByName("etiLogo");
  if (imagem == nullptr) return;
  if (field.IsNull() || !FLogoTipo) {
    imagem->Clear();
  } else {
    imagem->SetImage(field.AsBytes());
  }
}

// Walks the break tree backwards from the current row to the nearest row of a lower level whose
// code is a whole number. From a level 3 row preceded by "12" at level 2 and "5" at level 1 it
// gives 12; were the level 2 code "1.02", it would go on and give 5. The result is 0 when no row
// qualifies.
int TkrolORRelacaoCalculo::PegarCodigoNivelSuperior() {
  auto& arvore = ADM->CdsQuebra();
  const Db::TBookmark posicao = arvore.GetBookmark();
  const int nivel = arvore.FieldByName("Nivel").AsInteger();
  int codigo = 0;
  // Bof is tested after Prior and not before the first pass, so the tree's first row is examined
  // too.
  for (bool inicio = false; !inicio; inicio = arvore.Bof()) {
    if (arvore.FieldByName("Nivel").AsInteger() < nivel) {
      const std::string texto = rtl::Trim(arvore.FieldByName("Codigo").AsString());
      int valor = 0;
      if (!texto.empty() && rtl::TryStrToInt(texto, valor)) {
        codigo = valor;
        break;
      }
    }
    arvore.Prior();
  }
  // The caller's place in the tree is put back, as the search moves the shared cursor.
  arvore.GotoBookmark(posicao);
  return codigo;
}

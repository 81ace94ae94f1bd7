/*
 * Walks the accident rows of the main query once, turns the codes and dates of a row into the
 * texts the form shows, and prints the form from them. The values travel through report variables,
 * so those of a row must all be set before the loop that prints its sections, and setting one to
 * empty text clears what the previous row left in it. The mother's name comes through a cursor
 * kept across rows, and the company and contract of the previous row decide where a page ends.
 */
#include "krolORCAT.h"

#include "PaisDependente.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"

namespace {


const char* const kFormatoHora = "THM;AL;ER;MP(HHH:NN)";
// The form's box for the description holds this many characters.
constexpr int kTamanhoDescricao = 340;

// A date counts as missing when it is null or stored as 0, so a zero date marks neither a death
// nor a retirement.
bool Zero(const Db::TField& f) { return f.IsNull() || f.AsFloat() == 0; }

}  // namespace

void TkrolORCAT::ImprimirInterno() {
  Rep()->MsgLimparListaMensagem();
  auto& ds = *DataSetPrincipal();
  const int total = ds.RecordCount();
  int feitos = 0;
  ds.First();
  Kutildb::TDataSetPtr pais;
  int empresaAnterior = 0, contratoAnterior = 0;
  bool primeira = true;
  // The parents cursor is a unique_ptr: freed whatever ends the run.
  while (!ds.Eof()) {
    const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
    // The page ends when a different employee's row arrives, not after a form, so one employee's
    // accidents stay together and no page end follows the last form.
    if (!primeira && (empresa != empresaAnterior || contrato != contratoAnterior)) RepEndOfPage(true);
    primeira = false;

    RepParam("pNomeMae", PaisDependente::LerPais(pais, empresa, contrato).Mae);

    const bool obito = ds.FieldByName("TipoCat").AsInteger() == 3 && !Zero(ds.FieldByName("DataObito"));
    RepParam("pObito", obito ? "Sim" : "Não");
    RepParam("pObitoUm", obito ? "1-Sim" : "2-Não");

    RepParam("pDescrCBOCargo", RepParam("pCBOCargo") == "2" ? ds.FieldByName("DescrCargo").AsString()
                                                            : ds.FieldByName("DescrCBO").AsString());

    const bool aposentado = !Zero(ds.FieldByName("DataAposent"));
    RepParam("pAposentado", aposentado ? "Sim" : "Não");
    RepParam("pAposentadoUm", aposentado ? "1-Sim" : "2-Não");

    const int vinculo = ds.FieldByName("TipoVinculo").AsInteger();
    const bool rural = vinculo == 20 || vinculo == 25 || vinculo == 70 || vinculo == 75;
    RepParam("pTipoVinculo", rural ? "Rural" : "Urbana");
    RepParam("pTipoVinculoUm", rural ? "2-Rural" : "1-Urbana");

    // Both texts start empty, so accident kind 2 and a value of 0 or less leave blank boxes. The
    // fields hold minutes: 615 prints as 010:15 and 135 as 002:15.
    std::string horaAcid, horasTrab;
    if (ds.FieldByName("TipoAcid").AsInteger() != 2) {
      const int hora = ds.FieldByName("HoraAfast").AsInteger();
      const int antes = ds.FieldByName("HoraAteAcidTrab").AsInteger();
      if (hora > 0) horaAcid = Krolsfuncoes_u::kFormatStr(kFormatoHora, hora);
      if (antes > 0) horasTrab = Krolsfuncoes_u::kFormatStr(kFormatoHora, antes);
    }
    RepParam("pHoraAcid", horaAcid);
    RepParam("pQtdHorasTrab", horasTrab);

    RepParam("pUltimoDiaTrab",
             ds.FieldByName("HouveAfast").AsInteger() == 1 ? ds.FieldByName("UltimoDiaTrab").AsString() : "");

    // The municipality by its state and code, both bound: a state text of any
    // content (or length: the column is CHAR(2)) is one value compared whole.
    std::string municipio;
    if (ds.FieldByName("CodigoMunic").AsInteger() != 0) {
      municipio = Kutildb::kDMSQLDataSet()
                      .PegarValorCampo("MUNICIPIO", "NOMEMUNIC",
                                       "SIGLAESTADO = CAST(:SiglaEstado AS VARCHAR(1000)) AND CODIGOMUNIC = :CodigoMunic",
                                       rtl::VarArrayOf({ds.FieldByName("SIGLAESTADO_1").AsString(),
                                                        ds.FieldByName("CodigoMunic").AsInteger()}))
                      .AsString();
    }
    RepParam("pNomeMunicAcid", municipio);

    const std::string descricao = ds.FieldByName("DescrAcid").AsString();
    // Lengths count characters, not bytes, so an accented letter takes one place. A text of
    // exactly 340 passes whole and without a message; one of 341 loses its last character.
    if (rtl::Length(descricao) > kTamanhoDescricao) {
      RepParam("pDescrAcid", rtl::Copy(descricao, 1, kTamanhoDescricao));
      Rep()->MsgMensagem("A descrição do acidente será truncada por possuir mais de 340 caracteres.");
    } else {
      RepParam("pDescrAcid", descricao);
    }

    for (int s = 8; s <= 15; ++s) RepPrintSection(s);

    empresaAnterior = empresa;
    contratoAnterior = contrato;
    ds.Next();
    if (RepShowProgress(++feitos, total)) break;
  }
}

/*
 * Prints one vacation notice for each receipt of the main dataset that has vacation days.
 * ImprimirInterno creates the notice list and hands over to Executar, which walks the rows. For
 * each row the period text, the fractioning declaration, the place and date and the payment
 * sentence are settled first, and only then is section 8 printed, since the letter shows what
 * those steps left behind. TextoFerias and PreencherTextoDataPgto both read the dataset's current
 * row, so they depend on the walk standing on the receipt being printed.
 */
#include "krolORAvisoFeriasCRec.h"

#include <cmath>
#include <vector>

#include "CartaFerias.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Kroldatasferiasutil_u.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace {

// Keeps the dd/mm/yyyy part of a date text and drops a time after it. A shorter or empty text
// comes back whole.
std::string DezPrimeiros(const std::string& s) { return s.substr(0, 10); }
std::string TextoData(rtl::TDateTime d) { return DezPrimeiros(rtl::DateToStr(d)); }
rtl::TDateTime MaisDias(rtl::TDateTime d, int64_t dias) { return Kutil::TimeStampAdd(Kutil::tsiDay, dias, d); }

}  // namespace

void TkrolORAvisoFeriasCRec::ImprimirInterno() {
  FAvisos = std::make_unique<Kaviso::TkAviso>();
  FAvisos->LimparTodosOsAvisos();
  Rep()->MsgConfigurar("Mensagem");
  // The notices collected so far are listed whatever the end of the run.
  struct TFim {
    TkrolORAvisoFeriasCRec& self;
    // Runs on a normal end and also while an exception leaves Executar. The list is handed over
    // before the reset, because Listar still needs the object.
    ~TFim() {
      self.FAvisos->Listar(self.Rep()->ListaMensagem());
      self.FAvisos.reset();
    }
  } fim{*this};
  Executar();
}

void TkrolORAvisoFeriasCRec::Executar() {
  auto& ds = *DataSetPrincipal();
  // Set before First, so the walk starts on a receipt that passes. A row with 0 days, such as an
  // instalment stored that way, gets no letter.
  ds.SetFilter("DiasFerias > 0");
  ds.SetFiltered(true);
  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  ds.First();
  int linhas = 0;
  const int total = ds.RecordCount();
  // Read once before the walk: a text that is no number throws before any letter is printed.
  // Numbers other than 1 leave the bonus out.
  const bool abono = rtl::StrToInt(rtl::Trim(RepParam("pImprimeAbono"))) == 1;
  // The query may lack this column, so it is looked up once without raising an error. The zero
  // date then stands for "no notice date".
  const bool temDataAviso = ds.FindField("DataAviso") != nullptr;
  while (!ds.Eof()) {
    // The letter cites the vacation's end and return: one past the
    // database's dates names the receipt.
    Krolsfuncoes_u::VerificarRetornoFerias(ds);
    // So do days outside what a period gives (the letter counts its period
    // with them).
    Krolsfuncoes_u::VerificarDiasRecibo(ds);
    const rtl::TDateTime dataAviso = temDataAviso ? ds.FieldByName("DataAviso").AsDateTime() : rtl::TDateTime();
    if (Rep()->ParamExists("pDataVencimento")) RepParam("pDataVencimento", rtl::Variant(dataAviso));
    const std::string texto = TextoFerias(abono);
    Ferias::AplicarDeclaracaoFracionamento(*this, RepParam("pFeriasFrac"));
    // Without the notice date the letter cannot be dated: blank lines.
    Ferias::AplicarLocalData(*this, RepParam("pImpLocalData"), ds.FieldByName("Nomemunic").AsString(),
                             dataAviso);
    RepParam("pTexto", texto);
    if (RepParam("pEhParcelamento") == "1") PreencherTextoDataPgto();
    RepPrintSection(8);
    ++linhas;
    // A true result ends the walk after the current letter is complete. The code after the loop
    // still runs, so a cancelled run can get the notice below too.
    if (RepShowProgress(linhas, total)) break;
    ds.Next();
  }
  if (RepParam("pEhParcelamento") == "0")
    FAvisos->Add("Atenção!", 1,
                 "Se existir parcelamento de férias, esse aviso de férias deverá ser substituído pelo relatório "
                 "da rotina: Relatórios \\ Funcionários \\ Férias\\ Aviso de Férias com Recibo.");
}

// Builds "start a end" for the current receipt. Without the bonus these are the receipt's own
// dates; with it, the bonus date decides which end of the period moves.
std::string TkrolORAvisoFeriasCRec::TextoFerias(bool abono) {
  auto& ds = *DataSetPrincipal();
  const auto& inicioFerias = ds.FieldByName("DataInicialFerias");
  const std::string fimTexto = DezPrimeiros(ds.FieldByName("DataFinalFerias").AsString());
  if (!abono) return DezPrimeiros(inicioFerias.AsString()) + " a " + fimTexto;

  const double diasAbono = ds.FieldByName("DiasAbono").AsFloat();
  // Half a bonus day counts as a whole one.
  const auto n = static_cast<int64_t>(std::trunc(Kutil::RoundValor(diasAbono + 0.1, 0)));
  const auto& dataAbono = ds.FieldByName("DataAbono");
  std::string texto;
  // A null bonus date counts as bonus last. With the bonus first only the start moves: 10 days
  // from 02/02/2026 give 12/02/2026, and the end stays the receipt's.
  if (!dataAbono.IsNull() && dataAbono.AsDateTime() == inicioFerias.AsDateTime()) {
    // The bonus days come first: the vacation starts after them.
    texto = TextoData(Krolsfuncoes_u::DiaAbono(ds, Krolsfuncoes_u::TDiaAbono::InicioFeriasAposAbono, n)) + " a " +
            fimTexto;
  } else {
    // The bonus days come last: the vacation runs its days plus the days it
    // leaves out.
    auto cur = Kutildb::ExecutarSQL(
        "select Data from RECIBOFERIASDIASDESCON where CodigoEmpresa = :CodigoEmpresa and CodigoFuncContr = "
        ":CodigoFuncContr and DataInicial = :DataInicial and DataInicialFerias = :DataInicialFerias ",
        Kutildb::TValoresNomeados{{"CodigoEmpresa", ds.FieldByName("CODIGOEMPRESA").AsVariant()},
                                  {"CodigoFuncContr", ds.FieldByName("CODIGOFUNCCONTR").AsVariant()},
                                  {"DataInicial", ds.FieldByName("DataInicial").AsVariant()},
                                  {"DataInicialFerias", inicioFerias.AsVariant()}},
        true, true);
    std::vector<rtl::TDateTime> datas;
    for (cur->First(); !cur->Eof(); cur->Next()) datas.push_back(cur->FieldByName("DATA").AsDateTime());
    cur.reset();
    const int desconsiderar =
        Kroldatasferiasutil_u::ControleDatasFeriasUtil().PegarDiasDesconsiderar(datas, rtl::TDateTime());
    // Without bonus days the stored end is used as it is, even if days left out were found.
    if (diasAbono == 0) {
      texto = DezPrimeiros(inicioFerias.AsString()) + " a " + fimTexto;
    } else {
      // The first day counts, hence the minus one: 20 days from 01/06/2026 with 2 left out end 21
      // days later, on 22/06/2026.
      texto = DezPrimeiros(inicioFerias.AsString()) + " a " +
              TextoData(MaisDias(inicioFerias.AsDateTime(),
                                 static_cast<int64_t>(ds.FieldByName("DiasFerias").AsInteger()) + desconsiderar - 1));
    }
  }
  // Uses the same rounded count as the start above, so the two periods meet: 10.5 days from
  // 06/04/2026 end on 16/04/2026 and the vacation starts on 17/04/2026.
  if (diasAbono > 0)
    texto += " com o período de abono de " + dataAbono.AsString() + " a " +
             TextoData(Krolsfuncoes_u::DiaAbono(ds, Krolsfuncoes_u::TDiaAbono::FimAbono, n));
  return texto;
}

// Fills pTextoDataPgto with a continuation of the letter's return sentence, which is why both
// forms open with a comma and carry no full stop. The receipt's own payment date wins; the
// instalments are read only when it is null.
void TkrolORAvisoFeriasCRec::PreencherTextoDataPgto() {
  auto& ds = *DataSetPrincipal();
  const auto& dataPgto = ds.FieldByName("DataPgto");
  if (!dataPgto.IsNull()) {
    RepParam("pTextoDataPgto", ", inclusive pelo que deve a V.Sa. no dia " + rtl::DateToStr(dataPgto.AsDateTime()) +
                                   " comparecer a Seção Pessoal");
    return;
  }
  // The receipt's instalments (the receipts after the first of its vacation)
  // and the union the contract belonged to before the vacation.
  auto cur = Kutildb::ExecutarSQL(
      "select RF.DATAPGTO, S.NOMESIND from reciboferias RF "
      "left join funcsindicato FS on FS.CODIGOEMPRESA = RF.CODIGOEMPRESA and FS.CODIGOFUNCCONTR = "
      "RF.CODIGOFUNCCONTR and FS.DATAINICIAL = (select max(FS2.DATAINICIAL) from funcsindicato FS2 where "
      "FS2.CODIGOEMPRESA = RF.CODIGOEMPRESA and FS2.CODIGOFUNCCONTR = RF.CODIGOFUNCCONTR and FS2.DATAINICIAL < "
      "RF.DATAINICIALFERIAS) "
      "left join sindicato S on S.CODIGOSIND = FS.CODIGOSIND "
      "where RF.CODIGOEMPRESA = :E and RF.CODIGOFUNCCONTR = :C and RF.DATAINICIAL = :I and "
      "RF.DATAINICIALFERIAS = :F and RF.SEQRECIBOFERIAS > 1",
      Kutildb::TValoresNomeados{{"E", ds.FieldByName("CodigoEmpresa").AsInteger()},
                                {"C", ds.FieldByName("CodigoFuncContr").AsInteger()},
                                {"I", rtl::Variant(ds.FieldByName("DatainicialRF").AsDateTime())},
                                {"F", rtl::Variant(ds.FieldByName("DataInicialFerias").AsDateTime())}},
      true, false);
  // Without instalments both stay empty and the sentence is still written around the gaps.
  std::string datas, sindicato;
  for (cur->First(); !cur->Eof(); cur->Next()) {
    if (!datas.empty()) datas += ", ";
    datas += rtl::DateToStr(cur->FieldByName("DATAPGTO").AsDateTime());
    // Overwritten on each row without loss: the rows share the contract and the vacation start,
    // which are what the query picks the union by. A contract with no earlier union gives an empty
    // name.
    sindicato = cur->FieldByName("NOMESIND").AsString();
  }
  RepParam("pTextoDataPgto",
           ", com o pagamento dos valores de forma parcelada, conforme acordo firmado com o (a) " + sindicato +
               ", inclusive pelo que deve V.Sa. nos dias " + datas + " comparecer a Seção Pessoal");
}

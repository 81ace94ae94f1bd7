// Event lines with their reference text, the totals of the total events and
// the footer values refreshed after every row.
#include "krolORReciboFerias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "payroll/Xextval.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
// Turns one row of the vacation receipt into print. PrepararEvento sorts the event into earnings
// or deductions and fills the line's parameters, ImprimirEvento prints the line, and
// CarregarTotais takes the totals from the rows that carry them. AtualizarRodape then writes those
// totals, the declaration and the place and date into the footer, so that the closing section
// finds them ready. The earnings and deductions flags set by PrepararEvento also steer the teacher
// lines, so it has to run before either kind of line is printed.
constexpr const char* kDeclaracaoEstagio =
    "Recebi da empresa %s, a importância líquida de R$ %s, (%s), que me é paga adiantadamente por motivo de meu "
    "recesso de estágio, ora concedido e que vou gozar de acordo com a descrição acima, tudo conforme o aviso que "
    "recebi em tempo, ao qual dei meu ciente. Para clareza e documento, firmo o presente recibo dando plena e geral "
    "quitação.";
constexpr const char* kDeclaracaoFerias =
    "Recebi da empresa %s, a importância líquida de R$ %s, (%s), que me é paga adiantadamente por motivo das minhas "
    "férias regulares, ora concedidas e que vou gozar de acordo com a descrição acima, tudo conforme o aviso que "
    "recebi em tempo, ao qual dei meu ciente. Para clareza e documento, firmo o presente recibo dando plena e geral "
    "quitação.";
// The width of the declaration's memo in the layout.
constexpr int kLarguraDeclaracao = 128;
}  // namespace

// A simulation shows its own label in place of the declaration memo. Switching Etiqueta38 off here
// also undoes what ContinuarProximaPagina switched on, so the last page of a long receipt gets its
// normal labels back.
void TkrolORReciboFerias::DefinirRotulosSimulacao() {
  const bool simulacao = RepParam("pSimulacao") == "1";
  RepObjProperty("etqSimulacao", "Enabled", std::string(simulacao ? "true" : "False"));
  RepObjProperty("Memorando1", "Enabled", std::string(simulacao ? "False" : "true"));
  RepObjProperty("Etiqueta38", "Enabled", std::string("False"));
}

void TkrolORReciboFerias::PrepararEvento() {
  FTipoEvento = Col(ixTipoEvento).AsInteger();
  // Types 1, 2 and 5 are earnings, 3 and 6 deductions. Another type, such as 4, leaves both flags
  // false, and ImprimirEvento then prints no line for it.
  FProventos = FTipoEvento == 1 || FTipoEvento == 2 || FTipoEvento == 5;
  FDescontos = FTipoEvento == 3 || FTipoEvento == 6;
  DefinirRotulosSimulacao();
  RepParam("RCodigoEvento", Col(ixCodigoEvento).AsString());
  RepParam("RDescrEvento", Ds().FieldByName("DescrEvento").AsString());
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  const bool beneficiarios = EventoEhPlanoSaude(estrut) || EventoEhPensaoJudicial(estrut);
  // Health plan and judicial pension events keep their code and description on the line but hide
  // reference and amount. The walks call ImprimirPlanoSaude and ImprimirPensaoJudicial right after
  // the event.
  RepObjProperty("Referencia", "Enabled", !beneficiarios);
  RepObjProperty("Proventos", "Enabled", FProventos && !beneficiarios);
  RepObjProperty("Desconto", "Enabled", FDescontos && !beneficiarios);
  RepParam("RValorEvento", rtl::FormatFloat("#,##0.00", Col(ixValorEvento).AsFloat()));
}

std::string TkrolORReciboFerias::TextoReferencia(double referencia, bool linhaEvento) {
  const int empresa = Col(ixCodigoEmpresa).AsInteger();
  const int contrato = Col(ixCodigoFuncContr).AsInteger();
  const int evento = Col(ixCodigoEvento).AsInteger();
  // LerParametros turns this flag off when FolhaHoraDia or TipoSalario is absent from the data,
  // which keeps the index -1 from being used in the reads below.
  if (FExibirRefDias) {
    const int tipoSalario = Col(ixTipoSalario).AsInteger();
    if (Krolsfuncoes_u::PegarFolhaHoraDia(Col(ixFolhaHoraDia).AsInteger(), tipoSalario) == 1 && tipoSalario != 3) {
      FHorasParaDia->SetCodigoEmpresa(empresa);
      FHorasParaDia->SetCodigoFuncContr(contrato);
      // The reference date is the end of the month in which the vacation starts: a start on 10
      // March is looked up as of 31 March.
      return FHorasParaDia->GetReferEventMask(
          empresa, contrato, evento, rtl::EndOfTheMonth(Col(ixDataInicialFerias).AsDateTime()),
          Col(ixCodigoProced).AsInteger(), Col(ixTipoQuebraCaixa).AsInteger(), referencia,
          Col(ixCodigoEstrut).AsString(), Col(ixReferEvento_1).AsString(), "1", Col(ixHoraCent).AsString(),
          Krolsfuncoes_u::Mask, false, false, true, 0, 0, linhaEvento);
    }
  }
  return MascEvento->GetReferEventEx(empresa, contrato, evento, referencia, true);
}

// RReferEvento: empty for a reference of 0; a text "0" leaves it as it was.
void TkrolORReciboFerias::DefinirReferencia(double referencia, bool linhaEvento) {
  FVarSOU = TextoReferencia(referencia, linhaEvento);
  if (referencia == 0)
    RepParam("RReferEvento", "");
  else if (FVarSOU != "0")
    RepParam("RReferEvento", FVarSOU);
}

void TkrolORReciboFerias::ImprimirEvento() {
  // Clearing comes before DefinirReferencia because that method leaves RReferEvento alone for a
  // text "0"; the previous row's reference would otherwise show on this line.
  for (const char* v : {"RCodigoEvento", "RDescrEvento", "RReferEvento", "RValorEvento"}) RepParam(v, "");
  DefinirReferencia(Col(ixReferEvento).AsFloat(), true);
  RepParam("RCodigoEvento", Col(ixCodigoEvento).AsString());
  RepParam("RDescrEvento", Ds().FieldByName("DescrEvento").AsString());
  RepParam("RValorEvento", rtl::FormatFloat("#,##0.00", Col(ixValorEvento).AsFloat()));
  if (!FProventos && !FDescontos) return;
  // Counted before printing, so that a full page is closed and the new one opened before this line
  // goes out.
  ContarLinhas(1);
  RepPrintSection(10);
}

// Assigns where SomarTotaisProfessor adds, because here one row holds the whole total. Code 5021
// also zeroes the second earnings part, so 5022 counts only when its row comes later: 5021 with
// 3000, then 5022 with 1000, gives 4000 in the footer.
void TkrolORReciboFerias::CarregarTotais() {
  const double valor = Col(ixValorEvento).AsFloat();
  switch (Col(ixCodigoEvento).AsInteger()) {
    case 5021:
      FTotProventos1 = valor;
      FTotProventos2 = 0;
      break;
    case 5022:
      FTotProventos2 = valor;
      break;
    case 5023:
      FTotDesconto = valor;
      FTemDesconto = true;
      break;
    case 5020:
      FTotLiquido = valor;
      break;
    default:
      break;
  }
}

// Needs the dataset on a row of the receipt being printed, and has to run before FinalizarRecibo
// zeroes the totals. It also advances FRecAtual, which the walks pass to RepShowProgress.
void TkrolORReciboFerias::AtualizarRodape() {
  DefinirRotulosSimulacao();
  auto dinheiro = [this](double v) { return rtl::TrimLeft(Krolsfuncoes_u::kFormatStr(FMascFloat, Variant(v))); };
  const std::string proventos = dinheiro(FTotProventos1 + FTotProventos2);
  const std::string descontos = dinheiro(FTemDesconto ? FTotDesconto : 0.0);
  const std::string liquido = dinheiro(FTotLiquido);
  // Captions and the pTot parameters are rewritten on each call, which also replaces the asterisks
  // left by ContinuarProximaPagina.
  RepObjCaption("TotProventos", proventos);
  RepObjCaption("TotDesconto", descontos);
  RepObjCaption("TotLiquido", liquido);
  if (auto* valorLiquido = GetParams().ParamUnCheck("pValorLiquido")) valorLiquido->SetAsString(liquido);

  auto& ds = Ds();
  const std::string extenso = rtl::AnsiLowerCase(Xextval::ValorPorExtenso(FTotLiquido, "real", "reais"));
  // Contract type 5 gets the internship wording. Both texts take the same three values in the same
  // order: company, net amount, net amount in words.
  const std::string declaracao =
      rtl::Format(Col(ixCODIGOTIPOCONTR).AsInteger() == 5 ? kDeclaracaoEstagio : kDeclaracaoFerias,
                  {ds.FieldByName("NomeEmpresa").AsString(), rtl::FormatFloat("#,##0.00", FTotLiquido), extenso});
  RepObjCaption("Memorando1", Kutil::WordWrapString(declaracao, kLarguraDeclaracao));
  RepParam("pTotProventos", proventos);
  RepParam("pTotDesconto", descontos);
  RepParam("pTotLiquido", liquido);
  RepParam("pTotLiquidoExtenso", extenso);
  ++FRecAtual;
  // Kept in a field because the walks set pAssFunc after moving to the next row, which may belong
  // to someone else.
  FNomeFunc = Col(ixNome).AsString();

  const std::string local = RepParam("pImpLocalData");
  const rtl::TDateTime pagamento = ds.FieldByName("DataPgto").AsDateTime();
  // "0" leaves blanks for city and date, "1" fills in both, and "2" fills in the city but leaves
  // the date to be written by hand. With another value both captions stay as they are.
  if (local == "0") {
    RepObjCaption("EtqNomeCidade", "____________________________");
    RepObjCaption("EtqDataPgto", " ,____/____/_______. ");
  } else if (local == "1") {
    RepObjCaption("EtqNomeCidade", ds.FieldByName("Nomemunic").AsString());
    RepObjCaption("EtqDataPgto", ", " + std::to_string(rtl::DayOf(pagamento)) + " de " +
                                     Krolsfuncoes_u::MonthName(pagamento) + " de " +
                                     std::to_string(rtl::YearOf(pagamento)));
  } else if (local == "2") {
    RepObjCaption("EtqNomeCidade", ds.FieldByName("Nomemunic").AsString());
    RepObjCaption("EtqDataPgto", " ,____/____/_______.");
  }
  GetParams().SetValues("pCompet", ds.FieldByName("DataPgto").AsString());
}

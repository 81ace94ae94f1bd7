// The items of the official termination form: which item an event feeds and
// with which text and quantity, the item builder over a termination's rows,
// expired-vacation receipts and agreement differences, and the item printer.
//
// Decisions on points the callers leave open:
// - Every amount an item stores is in the report currency: the builder divides
//   the termination's values, the receipts' values and the differences by the
//   run's quote as it reads them (teacher rows and the expired-vacation shares
//   already were), so the item lines, the items' gross total and the totals
//   block show one currency.
// - A termination that is not a teacher detailed in the run's teacher mode
//   attaches its plain used events, as its listing lines take the plain path;
//   so does a teacher's event without class-type rows. A teacher detailed by
//   class type gets the items of each class-type pass from the rows of that
//   pass only (the events without class type, then each class type), the
//   agreement differences and the receipts of a complement once, with its
//   events without class type.
// - Column C1 of a teacher line shows the used event's own reference: the used
//   event keeps the reference of the termination's event line and of its
//   teacher row, so the text never comes from another row's state.
// - The event kind of the receipts' and the differences' events is read as the
//   statement's numbers (letters P, D, B and O as 1, 3, 7 and 7).
#include <cmath>

#include "DemonstRescisao.h"
#include "RubricasRescisao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using Krolrubricaitem::TEventoUtilizado;
using Krolrubricaitem::TRubricaItem;
using rtl::Variant;

namespace {

bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
bool EhDesconto(int tipo) { return tipo == 3 || tipo == 6; }

// The event kind of a field that holds either the statement's number or the
// event register's letter.
int TipoEvento(const Db::TField* f) {
  // A missing or null field gives 0, as does text that is neither a known letter nor a number. "D"
  // and "3" both give 3.
  if (f == nullptr || f->IsNull()) return 0;
  const std::string t = rtl::Trim(f->AsString());
  if (t == "P") return 1;
  if (t == "D") return 3;
  // Kind 7 is neither earning nor deduction: ImprimirRubrica leaves both amount columns blank and
  // adds nothing to the totals.
  if (t == "B" || t == "O") return 7;
  return rtl::StrToIntDef(t, 0);
}

// Reads through text so that numeric and character fields both work. A missing field, an empty one
// or text that is no number gives 0.
int Inteiro(const Db::TField* f) { return f == nullptr ? 0 : rtl::StrToIntDef(rtl::Trim(f->AsString()), 0); }
double Numero(const Db::TField* f) { return f == nullptr ? 0.0 : f->AsFloat(); }

// Structures whose teacher reference is shown as a percentage. PreencherValoresProfessor holds the
// same six codes in its own list, so a change here belongs there as well.
const std::initializer_list<std::string_view> kEstruturasPercentual = {
    "01.01.11.01", "97.09.02", "05.08.11.01", "05.12.11.01", "01.01.14.01", "05.11.11.01"};

}  // namespace

// ---------------------------------------------------------------- mapping and texts

int TDemonstRescisaoBase::EventoDaRubrica(int codigoEventoHomolognet, int rubrica) {
  // MontarRubrica multiplies the event's amount by this result, and 0 means the event does not
  // feed the item. It depends on FRubricaDeducoes and FldTipoEvento, so the range builder and an
  // Apontar method must have run before.
  return SinalEventoRubrica(codigoEventoHomolognet, rubrica, FRubricaDeducoes, TipoEvento(FldTipoEvento));
}

std::string TDemonstRescisaoBase::PegarTextoReferencia(int rubrica) {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  switch (rubrica) {
    case 56:
      return rtl::FloatToStr(Ds().FieldByName("VALORCALCULO").AsFloat()) + "%";
    case 64:
    case 67:
    case 95:
    case 115:
      // Read through FldDescrEvento, so the same case serves termination rows, receipts and
      // agreement differences, whichever source was pointed last.
      return FSepararEv64_66_67 ? FldDescrEvento->AsString() : std::string();
    case 65:
      return rtl::IntToStr(Col(ixAvosFeriasProp).AsInteger()) + "/12 avos";
    case 66: {
      std::string texto = FSepararEv64_66_67 ? FldDescrEvento->AsString() + " " : std::string();
      // Item 66 relies on the receipt on which curFeriasEventoVenc stands. Its start date, without
      // the time, is the key of the acquisition period; when no period is found, the text keeps
      // just the description, or stays empty.
      const Variant inicio = rtl::DateOf(FMapEvVenc->DATAINICIAL->AsDateTime());
      if (curPeriodoAquis->FindKey({Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFunc).AsInteger(), inicio})) {
        // Must follow the FindKey, which places the period that the calculation and the two dates
        // of the text read.
        const double avos = CalcularAvosPeriodoAquisitivo();
        texto += "Per. Aquis. " + rtl::DateToStr(FMapPerAquis->DataInicial->AsDateTime()) + " à " +
                 rtl::DateToStr(FMapPerAquis->DataFinal->AsDateTime()) + " " + rtl::FloatToStr(avos) + "/12";
      }
      return texto;
    }
    case 69:
      return rtl::FloatToStr(Col(ixDiasAvInden).AsFloat()) + " dias";
    case 112:
      return Kutil::InStrArray(estrut, {"98.02.04", "98.02.05", "98.02.06", "98.02.08"}) ? "S/13º Salário" : "";
    case 114:
      if (estrut == "98.03.03") return "S/13º Salário";
      if (estrut == "98.03.06") return "S/Participação nos Lucros";
      return {};
    default:
      return {};
  }
}

double TDemonstRescisaoBase::PegarQuantidadeRubrica(int rubrica, double& quantidadeAcumulada) {
  if (rubrica == 50) {
    const int diasFolha =
        Krolsfuncoes_u::PegarFolhaHoraDia(Col(ixFolhaHoraDia).AsInteger(), Col(ixTipoSalario).AsInteger());
    // The salary balance takes its quantity from the event's reference when the payroll unit is 1,
    // and from the event's base otherwise.
    return diasFolha == 1 ? Numero(FldReferEvento) : Numero(FldBaseEvento);
  }
  if (rubrica != 63) return Numero(FldReferEvento);
  // The twelfths of the 13th salary count once per item.
  if (quantidadeAcumulada > 0) return 0;
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  double quantidade = 0;
  if (Kutil::InStrArray(estrut,
                        {"05.12.01.01", "05.12.07.01", "04.01.01.01", "04.01.07.01", "04.02.01.01", "04.02.07.01"}))
    quantidade = Numero(FldReferEvento);
  else if (Kutil::InStrArray(estrut.substr(0, 8), {"05.12.07", "05.12.08", "04.01.09"}))
    quantidade = Numero(FldBaseEvento);
  else
    return 0;
  // Marks the item as counted. An event whose quantity is 0 leaves the mark at 0, so a later event
  // of the item can still supply the twelfths.
  quantidadeAcumulada = quantidade;
  return quantidade;
}

double TDemonstRescisaoBase::CalcularAvosPeriodoAquisitivo() {
  auto& ds = Ds();
  const auto& contr = ds.FieldByName("ContrPerAquis");
  const auto& proporc = ds.FieldByName("ProporcCalculoFeriasDia");
  // Without these two fields there is nothing to calculate from, and the item text then shows
  // "0/12".
  if (contr.IsNull() || proporc.IsNull()) return 0;
  return Krolsfuncoes_u::CalcularAvosFerias(
      FMapPerAquis->DataInicial->AsDateTime(), FMapPerAquis->DataFinal->AsDateTime(), contr.AsInteger(),
      ds.FieldByName("DiasAvoFerias").AsInteger(), Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFunc).AsInteger(),
      rtl::Trim(proporc.AsString()) == "1", FMapPerAquis->DiasFaltas->AsInteger(),
      FMapPerAquis->DiasServMilit->AsInteger(), true, 0);
}

// ---------------------------------------------------------------- builder

void TDemonstRescisaoBase::ApontarEventoRescisao() {
  // The Fld pointers are the one place where the source of an event is chosen; the texts,
  // quantities and used events read through them. They point at fields and not at values, so
  // moving the dataset is enough to read the next row.
  FldValorEvento = &Col(ixValorEvento);
  FldCodigoEvento = &Col(ixCodigoEvento);
  FldCodigoProced = &Col(ixCodigoProced);
  FldTipoQuebraCaixa = &Col(ixTipoQuebraCaixa);
  FldDescrEvento = &Col(ixDescrEvento);
  FldReferEvento = &Col(ixReferEvento);
  FldBaseEvento = &Col(ixBaseEvento);
  FldTipoEvento = &Col(ixTipoEvento);
  FldEventoReferEvento = &Col(ixReferEvento_1);
  FldCodigoEstrut = &Col(ixCodigoEstrut);
  FldClassifRescisao = &Col(ixClassifRescisao);
}

void TDemonstRescisaoBase::ApontarEventoFeriasVencidas() {
  FldValorEvento = FMapEvVenc->VALOREVENTO;
  FldCodigoEvento = FMapEvVenc->CODIGOEVENTO;
  FldCodigoProced = FMapEvVenc->CODIGOPROCED;
  // The receipts map supplies the other fields; this one is taken from the termination row.
  FldTipoQuebraCaixa = &Col(ixTipoQuebraCaixa);
  FldDescrEvento = FMapEvVenc->DESCREVENTO;
  FldReferEvento = FMapEvVenc->REFEREVENTO;
  FldBaseEvento = FMapEvVenc->BASEEVENTO;
  FldTipoEvento = FMapEvVenc->TIPOEVENTO;
  FldEventoReferEvento = FMapEvVenc->EventoREFEREVENTO;
  FldCodigoEstrut = FMapEvVenc->CodigoEstrut;
  FldClassifRescisao = FMapEvVenc->ClassifRescisao;
}

void TDemonstRescisaoBase::ApontarEventoDissidio() {
  FldValorEvento = FMapRescEventoDissidio->VALOREVENTO;
  FldCodigoEvento = FMapRescEventoDissidio->CODIGOEVENTO;
  FldCodigoProced = FMapRescEventoDissidio->CODIGOPROCED;
  FldTipoQuebraCaixa = &Col(ixTipoQuebraCaixa);
  FldDescrEvento = FMapRescEventoDissidio->DESCREVENTO;
  FldReferEvento = FMapRescEventoDissidio->REFEREVENTO;
  FldBaseEvento = FMapRescEventoDissidio->BASEEVENTO;
  FldTipoEvento = FMapRescEventoDissidio->TIPOEVENTO;
  FldEventoReferEvento = FMapRescEventoDissidio->EVENTOREFER;
  FldCodigoEstrut = FMapRescEventoDissidio->CODIGOESTRUT;
  // The classification stays where the previous item left it.
}

// Copies the current row into an object of its own, so the printer can run after the cursors have
// moved on. The amount must arrive in report currency; the base is converted here, and the
// reference is no money and stays as it is.
std::unique_ptr<TEventoUtilizado> TDemonstRescisaoBase::CriarEventoUtilizado(double valor) {
  auto u = std::make_unique<TEventoUtilizado>();
  u->CodigoEvento = Inteiro(FldCodigoEvento);
  u->CodigoProced = Inteiro(FldCodigoProced);
  u->TipoQuebraCaixa = Inteiro(FldTipoQuebraCaixa);
  u->CodigoEstrut = FldCodigoEstrut != nullptr ? FldCodigoEstrut->AsString() : std::string();
  u->TipoEvento = TipoEvento(FldTipoEvento);
  u->TipoReferencia = Inteiro(FldEventoReferEvento);
  u->Base = ConverterMoeda(Numero(FldBaseEvento));
  u->Referencia = Numero(FldReferEvento);
  u->Valor = valor;
  u->ClassifRescisao = Inteiro(FldClassifRescisao);
  return u;
}

// Mode 0 attaches the event itself with the given amount. Modes 1 and 2 attach one used event per
// teacher row and take the amounts from those rows, so the argument is not used there.
void TDemonstRescisaoBase::AdicionarEventosUtilizados(TRubricaItem& item, int idx, double valor) {
  auto& sub = item.SubItem(idx);
  const int modo = ModoProfessorDaRescisao();
  if (modo == 0) {
    sub.AddEventoUtilizado(CriarEventoUtilizado(valor));
    return;
  }
  if (modo != 1 && modo != 2) return;
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                ev = Col(ixCodigoEvento).AsInteger();
  // The key order differs by mode: by event it is company, contract, event; by class type the
  // class type of the current pass comes before the event.
  if (modo == 1) {
    CurCalculoProf->SetRange({emp, contr, ev}, {emp, contr, ev});
  } else {
    const Variant tipoAula = FTipoAulaPassagem;
    CurCalculoProf->SetRange({emp, contr, tipoAula, ev}, {emp, contr, tipoAula, ev});
  }
  for (CurCalculoProf->First(); !CurCalculoProf->Eof(); CurCalculoProf->Next()) {
    // Starts from the event line, which supplies codes, kind and classification, then replaces
    // base, reference and value with those of the teacher row.
    auto u = CriarEventoUtilizado(0);
    u->Base = ConverterMoeda(CurCalculoProf->FieldByName("BASEEVENTO").AsFloat());
    u->Referencia = CurCalculoProf->FieldByName("REFEREVENTO").AsFloat();
    u->Valor = ConverterMoeda(CurCalculoProf->FieldByName("VALOREVENTO").AsFloat());
    u->CodigoProfTipoAula = CurCalculoProf->FieldByName("CODIGOPROFTIPOAULA").AsInteger();
    u->DescrProfTipoAula = PegarDescricaoTipoAula();
    // ImprimirRubrica uses this description for the event's title line, which belongs to the
    // detail by event.
    if (modo == 1) u->DescrEvento = CurCalculoProf->FieldByName("DESCREVENTO").AsString();
    u->ReferenciaRescisao = CurCalculoProf->FieldByName("REFEREVENTO_1").AsFloat();
    sub.AddEventoUtilizado(std::move(u));
  }
}

bool TDemonstRescisaoBase::RubricaFeriasComplementar(int n) {
  // For a complement, item 66 is built straight from the receipts instead of from the
  // termination's rows.
  return n == 66 && Col(ixComplementar).AsInteger() == 1;
}

double TDemonstRescisaoBase::SomarFeriasVencidasEvento(int codigoEvento) {
  double soma = 0;
  // Goes through the receipts of the standing range and leaves the cursor at its end, so the
  // caller has to call First again before reading them.
  for (curFeriasEventoVenc->First(); !curFeriasEventoVenc->Eof(); curFeriasEventoVenc->Next())
    if (FMapEvVenc->CODIGOEVENTO->AsInteger() == codigoEvento) soma += ConverterMoeda(FMapEvVenc->VALOREVENTO->AsFloat());
  return soma;
}

void TDemonstRescisaoBase::MontarRubricasProventos() {
  // Set before the range runs, because EventoDaRubrica passes the flag on when it decides the
  // sign. The range 30050 to 30099 gives items 50 to 99, and the deductions give 100 to 150.
  FRubricaDeducoes = false;
  MontarRubricasFaixa(30050, 30099);
}

void TDemonstRescisaoBase::MontarRubricasDeducoes() {
  FRubricaDeducoes = true;
  MontarRubricasFaixa(30100, 30150);
}

void TDemonstRescisaoBase::MontarRubricasFaixa(int inicio, int fim) {
  struct CancelarRange {
    Db::TkClientDataSet& ds;
    ~CancelarRange() { ds.CancelRange(); }
  } cancelar{*curEventoHomolog};
  curEventoHomolog->SetRange({inicio}, {fim});
  for (curEventoHomolog->First(); !curEventoHomolog->Eof(); curEventoHomolog->Next()) {
    const int codigo = curEventoHomolog->Fields(ixEventoHomologCODIGOEVENTOHOMOLOGNET).AsInteger();
    // The differences come second, so for items 95 and 115 they follow the termination's own
    // amounts. Both calls need curEventoHomolog to stay on this row, since PegarTextoRubrica reads
    // the item's description from it.
    MontarRubrica(codigo);
    MontarRubricaDissidio(codigo);
  }
}

void TDemonstRescisaoBase::MontarRubrica(int codigo) {
  const int n = codigo - 30000;
  auto item = TRubricaItem::Create(n);
  // Lives as long as the item and is shared by its events, which is how the twelfths of item 63
  // are counted once.
  double acumulada = 0;
  auto& ds = Ds();

  // Takes two amounts: the first, with its sign, goes into the sub-item, the second into the used
  // event. An event of 100 with sign -1 stores -100 in the sub-item, while its plain line keeps
  // 100 and its kind picks the column.
  auto armazenar = [&](double valor, double valorEvento) {
    const std::string texto = PegarTextoReferencia(n);
    const double quantidade = PegarQuantidadeRubrica(n, acumulada);
    const int idx = item->Armazenar(texto, quantidade, valor, Krolrubricaitem::trEvento);
    AdicionarEventosUtilizados(*item, idx, valorEvento);
  };

  if (RubricaFeriasComplementar(n)) {
    // Leaves before ImprimirRubrica, so a later class-type pass prints nothing of these receipts
    // again.
    if (FTipoAulaPassagem > 0) return;
    ApontarEventoFeriasVencidas();
    for (curFeriasEventoVenc->First(); !curFeriasEventoVenc->Eof(); curFeriasEventoVenc->Next()) {
      if (FMapEvVenc->CODIGOEVENTO->AsInteger() >= 5000) continue;
      const double valor = ConverterMoeda(FMapEvVenc->VALOREVENTO->AsFloat());
      armazenar(valor, valor);
    }
  } else {
    ApontarEventoRescisao();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const int evento = Col(ixCodigoEvento).AsInteger();
      // Leaves out event codes from 5000 up, events without an item code and rows that belong to
      // another class-type pass.
      if (evento >= 5000 || Col(ixCodigoEventoHomologNet).IsNull() || !LinhaNaPassagem()) continue;
      const int sinal = EventoDaRubrica(Col(ixCodigoEventoHomologNet).AsInteger(), n);
      if (sinal == 0) continue;
      const double valorEvento = ConverterMoeda(Col(ixValorEvento).AsFloat());
      const double valor = valorEvento * sinal;
      if (valor == 0) continue;
      // Above 0 just for item 66 when receipts of this event exist; in the other cases the amount
      // is stored whole. The test also keeps the division below away from 0.
      const double divisor = n == 66 ? SomarFeriasVencidasEvento(evento) : 0;
      if (divisor > 0) {
        // Expired vacation split over the acquisition periods of its receipts;
        // what the shares leave goes with the last receipt's period.
        double partes = 0;
        for (curFeriasEventoVenc->First(); !curFeriasEventoVenc->Eof(); curFeriasEventoVenc->Next()) {
          if (FMapEvVenc->CODIGOEVENTO->AsInteger() != evento) continue;
          // Each receipt takes its proportion of the termination's amount: with 900 to split and
          // receipts of 200 and 400, the divisor is 600 and the shares are 300 and 600.
          const double parte = valor * (ConverterMoeda(FMapEvVenc->VALOREVENTO->AsFloat()) / divisor);
          partes += parte;
          armazenar(parte, parte);
        }
        const double resto = valor - partes;
        armazenar(resto, resto);
      } else {
        armazenar(valor, valorEvento);
      }
    }
  }
  // Called for empty items as well; without sub-items the printer's loop does not run.
  ImprimirRubrica(*item);
}

void TDemonstRescisaoBase::MontarRubricaDissidio(int codigo) {
  if (!FCurRescEventoDissidio || FTipoAulaPassagem > 0) return;
  auto& cur = *FCurRescEventoDissidio;
  // Switched off while the text changes and on again afterwards, so the cursor shows the rows of
  // the current termination that are marked as totalled.
  cur.SetFiltered(false);
  cur.SetFilter(" CODIGOEMPRESA = " + rtl::IntToStr(FCodigoEmpresa) + " and CODIGOFUNCCONTR = " +
                rtl::IntToStr(FCodigoFuncContr) + " and COMPLEMENTAR = " + rtl::IntToStr(FComplementar) +
                " AND EVENTOTOTALIZADO = 1");
  cur.SetFiltered(true);
  // The filter stays on after the return. PegarTextoRubrica, reached through ImprimirRubrica
  // below, asks whether this same filtered cursor is empty.
  if (cur.IsEmpty()) return;
  const int n = codigo - 30000;
  if (n != 95 && n != 115) return;
  auto item = TRubricaItem::Create(n);
  double acumulada = 0;
  for (cur.First(); !cur.Eof(); cur.Next()) {
    ApontarEventoDissidio();
    if (FMapRescEventoDissidio->CODIGOEVENTO->AsInteger() >= 5000) continue;
    const int tipo = TipoEvento(FldTipoEvento);
    // Item 95 takes differences of kinds 1 and 2, item 115 those of kind 3; a difference of any
    // other kind feeds neither.
    if (!((n == 95 && (tipo == 1 || tipo == 2)) || (n == 115 && tipo == 3))) continue;
    const double valor = ConverterMoeda(FMapRescEventoDissidio->VALOREVENTO->AsFloat());
    if (valor <= 0) continue;
    const std::string texto = PegarTextoReferencia(n);
    const double quantidade = PegarQuantidadeRubrica(n, acumulada);
    const int idx = item->Armazenar(texto, quantidade, valor, Krolrubricaitem::trDiferenca);
    auto u = CriarEventoUtilizado(valor);
    // The mark suppresses the reference text and makes ImprimirRubrica add the value to the
    // difference totals as well. The mark on the item selects the special title of items 95 and
    // 115.
    u->Diferenca = true;
    item->ContemDiferencas = true;
    item->SubItem(idx).AddEventoUtilizado(std::move(u));
  }
  ImprimirRubrica(*item);
}

// ---------------------------------------------------------------- printer

std::string TDemonstRescisaoBase::TextoReferenciaEventoUtilizado(const TEventoUtilizado& u) {
  // A teacher line is judged by the reference of the termination, any other line by the event's
  // own reference. A teacher line that is no percentage goes on to the common formatting at the
  // end, which uses the used event's own reference.
  if (u.CodigoProfTipoAula > 0) {
    if (u.ReferenciaRescisao == 0 || EventoEhPensaoJudicial(u.CodigoEstrut) || EventoEhPlanoSaude(u.CodigoEstrut))
      return {};
    if ((u.ClassifRescisao >= 13 && u.ClassifRescisao <= 16 && u.Base != 0) ||
        Kutil::InStrArray(u.CodigoEstrut, kEstruturasPercentual))
      return rtl::FormatFloat("#,##0.00 %", u.ReferenciaRescisao);
  } else if (u.Referencia == 0 || u.Diferenca) {
    return {};
  }
  return Krolsfuncoes_u::GetReferEvent(u.CodigoProced, u.TipoQuebraCaixa, u.Referencia, u.CodigoEstrut,
                                       rtl::IntToStr(u.TipoReferencia), "1", FHoraCent, FArredondaCentHora,
                                       Krolsfuncoes_u::Mask, false, true, "0", "0");
}

void TDemonstRescisaoBase::ImprimirRubrica(const TRubricaItem& item) {
  // A line by event is a teacher row of the detail by event; the plain used
  // events of the same termination print as in the plain listing.
  const bool professorPorEvento = FDetalharEventosProfessores == 1 && ProfessorDetalhadoPorEvento();
  const bool porTipoAula = FTipoAulaPassagem > 0;
  int grupo = 0;
  for (int i = 0; i < item.Count(); ++i) {
    const auto& sub = item.SubItem(i);
    // Clearing the flag lets the heading print for this sub-item. The caption is set before the
    // call, so that the heading carries this sub-item's text.
    FImpCabClassifica = false;
    RepObjCaption("EtqClassifica", PegarTextoRubrica(item, i));
    ImprimirCabecalhoClassificacao();
    // In a class-type pass one line is enough for a subtotal; otherwise it takes at least two.
    const bool varios = sub.CountEventos() >= (porTipoAula ? 1 : 2);
    bool grupoIniciado = false;
    const int ultimo = sub.CountEventos() - 1;
    bool porEvento = false;
    for (int j = 0; j <= ultimo; ++j) {
      const auto& u = sub.EventoUtilizado(j);
      porEvento = professorPorEvento && u.CodigoProfTipoAula > 0;
      // Looks one used event ahead. The test for the last one comes first, so the index j + 1
      // stays in range. Used events of one code must stand next to each other for the group to
      // close once.
      auto fimGrupoEvento = [&] { return j == ultimo || sub.EventoUtilizado(j + 1).CodigoEvento != grupo; };
      FEventoEmp->CodigoEmpresa = Col(ixCodigoEmpresa).AsInteger();
      FEventoEmp->CodigoEvento = u.CodigoEvento;
      FEventoEmp->CodigoEstrut = u.CodigoEstrut;
      // The answer depends on the company, event and structure just loaded into FEventoEmp, so it
      // is asked again for each used event.
      const bool rateio = FEventoEmp->PermiteRateio();
      if (porEvento && u.CodigoEvento != grupo) {
        if (grupoIniciado && fimGrupoEvento() && rateio) ImprimirSubtotalGrupo();
        grupo = u.CodigoEvento;
        LimparColunasValor();
        if (rateio) {
          RepParam("C0", rtl::IntToStr(grupo));
          RepParam("C1", u.DescrEvento);
          // Title of an event that lists its class types. An event without apportionment gets no
          // title here: its single line is printed when the group ends.
          ImprimirSecao(30);
        }
        grupoIniciado = true;
      }
      RepParam("C0", u.ClassifRescisao >= 13 && u.ClassifRescisao <= 16 && u.Base != 0
                         ? rtl::FormatFloat("#,##0.00", u.Base)
                         : std::string());
      RepParam("C1", TextoReferenciaEventoUtilizado(u));
      const std::string valor = rtl::FormatFloat("#,##0.00", u.Valor);
      // The value goes into the running subtotal and the general total, and a difference also into
      // the total of differences. A sub-item without subtotal gets its amount label's style set
      // here; the end of the loop sets it back.
      if (EhProvento(u.TipoEvento)) {
        if (!varios) DefinirEstiloFonte("Etiqueta2", true, false);
        RepParam("C2", valor);
        RepParam("C3", "");
        FValorProvento += u.Valor;
        FTotalGeralProvento += u.Valor;
        if (u.Diferenca) FDiferencasProvento += u.Valor;
      } else if (EhDesconto(u.TipoEvento)) {
        if (!varios) DefinirEstiloFonte("Etiqueta1", true, false);
        RepParam("C2", "");
        RepParam("C3", valor);
        FValorDescont += u.Valor;
        FTotalGeralDescont += u.Valor;
        if (u.Diferenca) FDiferencasDesconto += u.Valor;
      } else {
        RepParam("C2", "");
        RepParam("C3", "");
      }
      if (porEvento) {
        RepParam("C4", "");
        RepParam("C5", rtl::IntToStr(u.CodigoProfTipoAula) + " - " + u.DescrProfTipoAula);
      } else {
        RepParam("C4", rtl::IntToStr(u.CodigoEvento));
        RepParam("C5", PegarDescricaoEvento(u.CodigoEvento));
      }
      // Asked before the line is printed: when it does not fit, the heading is printed again so
      // that the line does not stand without one.
      if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 2}})) {
        FImpCabClassifica = false;
        ImprimirCabecalhoClassificacao();
      }
      if (rateio || !porEvento) {
        // The condition groups as (porEvento or porTipoAula), then the choice: teacher lines
        // follow one setting of the variant, plain event lines the other.
        if (porEvento || porTipoAula ? FVariante.ImprimeLinhasProfessor : FVariante.ImprimeLinhaEventoRubrica)
          ImprimirSecao(10);
      } else if (fimGrupoEvento()) {
        RepParam("C0", rtl::IntToStr(grupo));
        RepParam("C1", u.DescrEvento);
        LimparColunasValor();
        // Without apportionment the class types are summed into one line: values of 100 and 50
        // print 150 beside the event's title. Both sums are then cleared so that they do not run
        // into the next event.
        if (FValorProvento > 0) RepParam("C2", rtl::FloatToStr(FValorProvento));
        if (FValorDescont > 0) RepParam("C3", rtl::FloatToStr(FValorDescont));
        FValorProvento = 0;
        FValorDescont = 0;
        ImprimirSecao(30);
        LimparColunasValor();
      }
      DefinirEstiloFonte("Etiqueta1", false, false);
      DefinirEstiloFonte("Etiqueta2", false, false);
    }
    // The subtotal closes a sub-item of several lines; the apportionment
    // answer is the one of its last used event.
    if (varios && (!porEvento || FEventoEmp->PermiteRateio())) {
      ImprimirSubtotalGrupo();
    } else {
      // No subtotal is printed here, so the running sums are cleared by hand; otherwise the next
      // sub-item's subtotal would include them.
      FValorProvento = 0;
      FValorDescont = 0;
    }
  }
}

std::string TDemonstRescisaoBase::PegarTextoRubrica(const TRubricaItem& item, int indice) {
  const int n = item.NumeroRubrica;
  const auto& sub = item.SubItem(indice);
  std::string texto = rtl::IntToStr(n);
  // A suffix is added when the item has several sub-items: item 66 with two gives 66.1 and 66.2,
  // with one just 66.
  if (item.Count() > 1) texto += "." + rtl::IntToStr(indice + 1);
  const std::string descricao = curEventoHomolog->Fields(ixEventoHomologDESCREVENTOHOMOLOGNET).AsString();
  // A sub-item worth 0 shows its number and description without reference. Items 50, 112 and 114
  // keep their usual text even then.
  if (sub.ValorSubItem == 0 && n != 50 && n != 112 && n != 114) return texto + " " + descricao;

  const std::string referencia = sub.NomeSubItem;
  auto horas = [&] {
    // The reference is in minutes and is rounded to a whole number before it is turned into hours;
    // under the default rounding mode a half goes to the even minute, so 90.5 becomes 90.
    return Kutil::ConverteMinutoEmHoraStr(std::nearbyint(sub.ReferenciaSubItem), false, "%h:%mm", false);
  };
  auto geral = [&] { return texto + " " + descricao + (referencia.empty() ? "" : " - " + referencia); };
  switch (n) {
    case 50: {
      const auto& saldo = Ds().FieldByName("DiasSaldoSalario");
      // The worked days replace a null balance; a stored 0 counts as a real balance of 0 days.
      const double dias = saldo.IsNull() ? Col(ixDiasTrab).AsFloat() : saldo.AsFloat();
      return texto + " " + "Saldo de " + rtl::FloatToStr(dias) + "/dias Salário (líquido de " +
             rtl::FloatToStr(FFaltas) + "/faltas acrescidas do DSR)";
    }
    case 55:
      return texto + " " + FVariante.TextoItem55 + horas() + " horas " + referencia;
    case 56:
      return texto + " " + "Horas-Extras " + horas() + " horas " + referencia;
    case 63: {
      // The result of AvosLicMat is added to the sub-item's twelfths for the text: 5 and 2 print
      // "7/12 avos". The stored quantity does not change.
      const int avosLicMat = Krolsfuncoes_u::AvosLicMat(Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFunc).AsInteger(),
                                                       Col(ixDataResc).AsDateTime());
      return texto + " " + "13º Salário Proporcional " + rtl::FloatToStr(sub.ReferenciaSubItem + avosLicMat) +
             "/12 avos " + referencia;
    }
    case 95:
    case 115:
      // The cursor pointer is tested before IsEmpty is called on it. If one of the conditions
      // fails, the items take the general form: number, description and, when there is one, the
      // reference.
      if (FVariante.TextosEspeciaisItens95e115 && item.ContemDiferencas && FCurRescEventoDissidio &&
          !FCurRescEventoDissidio->IsEmpty())
        return texto + " " + "Diferença " + PegarTextoInstrumento() +
               (referencia.empty() ? "" : " - " + referencia);
      return geral();
    default:
      return geral();
  }
}

}  // namespace Rescisao

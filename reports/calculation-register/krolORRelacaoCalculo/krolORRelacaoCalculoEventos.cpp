// The event lines of a contract (section 13, two events to a line): one
// stream of events, or provents left and discounts right; the collective-
// agreement differences grouped by competence under a title line; the
// references in days; and the same lines for the contract summary of a total.
#include <string>

#include "krolORRelacaoCalculo.h"
#include "payroll/Krolcalculohorasemdias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Turns event rows into section 13 lines by filling the layout captions, printing the section and
// clearing the captions again. Event, difference and summary rows all pass the same filter,
// LinhaImprimivel, first. One-stream methods alternate columns through AvancarColunaEvento and
// FecharLinhaEvento; two-sided ones walk one list per side and look each entry up in the full
// dataset, whose cursor must then stay on the row found. FCodigoSindDissidio selects ordinary
// events when zero and differences otherwise. Converting references to days relies on the cursors
// placed by PosicionarCursoresDias and on the sums CalcularHorasTrabalhadas leaves in members, so
// these have to be ready before a line is filled.
bool Comeca(const std::string& s, const char* prefixo) { return s.rfind(prefixo, 0) == 0; }

// The columns every event list has (the contract's events, its differences
// and the summaries of a total), held by the dataset once bound.
struct TCamposLinha : Db::TkMapeamento {
  Db::TField* CodigoEvento = nullptr;
  Db::TField* Valor = nullptr;
  Db::TField* CodigoEstrut = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("CodigoEvento", CodigoEvento)("Valor", Valor)("CodigoEstrut", CodigoEstrut); }
};

// The columns of a contract's event lines (events and differences).
struct TCamposEvento : Db::TkMapeamento {
  Db::TField* CodigoFuncContr = nullptr;
  Db::TField* CodigoEvento = nullptr;
  Db::TField* TipoEvento = nullptr;
  Db::TField* DescrEvento = nullptr;
  Db::TField* Referencia = nullptr;
  Db::TField* Valor = nullptr;
  Db::TField* CodigoEstrut = nullptr;
  Db::TField* BaseCalculo = nullptr;
  Db::TField* TipoReferencia = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoFuncContr", CodigoFuncContr)("CodigoEvento", CodigoEvento)("TipoEvento", TipoEvento)(
        "DescrEvento", DescrEvento)("Referencia", Referencia)("Valor", Valor)("CodigoEstrut", CodigoEstrut)(
        "BaseCalculo", BaseCalculo)("TipoReferencia", TipoReferencia);
  }
};

// The contract's salary columns the conversion of references to days reads
// on every event line with a reference.
struct TCamposSalario : Db::TkMapeamento {
  Db::TField* TipoSal = nullptr;
  Db::TField* HoraDia = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("TipoSal", TipoSal)("HoraDia", HoraDia); }
};

// The layout objects of the two columns of an event line, by column.
struct TObjetosColuna {
  // The order of these names is also the order of the slots in FRetidos.Colunas:
  // LimparColunasEvento counts through them and PreencherColunaEvento uses fixed indexes 0 to 4. A
  // reordering has to be made in all three places.
  const char *Ev, *TpEv, *DescrEv, *RefEv, *ValorEv;
};
// Indexed from 0, while the methods number the columns 1 and 2, so column n is entry n - 1.
constexpr TObjetosColuna kObjetosColuna[2] = {{"etiEv1", "etiTpEv1", "etiDescrEv1", "etiRefEv1", "etiValorEv1"},
                                              {"etiEv2", "etiTpEv2", "etiDescrEv2", "etiRefEv2", "etiValorEv2"}};

}  // namespace

// ---- printability

bool TkrolORRelacaoCalculo::EventoExibidoSemValor(const std::string& codigoEstrut) {
  // These four structures print even with a value of zero. The comparison is exact, so the caller
  // has to trim the structure first.
  return codigoEstrut == "07.01.01" || codigoEstrut == "07.01.02" || codigoEstrut == "07.02.01" ||
         codigoEstrut == "07.02.02";
}

// The structure is looked up once per event code and the answer kept in FEventoFGTSPIS. It comes
// from the event cursor, not from the line being printed. A code the cursor does not find gets an
// empty structure and is therefore not hidden.
bool TkrolORRelacaoCalculo::OcultarEventoFGTSPIS(int codigoEvento) {
  auto [it, novo] = FEventoFGTSPIS.try_emplace(codigoEvento, false);
  if (novo) {
    auto& eventos = PegarCurEvento();
    struct TCampos : Db::TkMapeamento {
      Db::TField* CodigoEstrut = nullptr;
      void Mapear(Db::TkMapeador& m) override { m("CODIGOESTRUT", CodigoEstrut); }
    };
    const std::string estrutura = eventos.FindKey({codigoEvento})
                                      ? rtl::Trim(eventos.PegarMapeamento<TCampos>().CodigoEstrut->AsString())
                                      : std::string();
    it->second = Comeca(estrutura, "98.01") || Comeca(estrutura, "98.04");
  }
  // The print option is applied outside the cache, so the stored answer describes only the event's
  // structure and holds for either setting.
  return it->second && !FImprimirEventoFGTSPIS;
}

// Codes above 4998 do not print, whatever their value. Zero and negative values print only for the
// structures of EventoExibidoSemValor: event 901 with 07.01.02 and 0 is shown, event 102 with
// 02.03.01 and 0 is not. The FGTS/PIS test stands last because it may need a lookup, which the
// cheaper tests spare for lines already rejected.
bool TkrolORRelacaoCalculo::EventoImprimivel(int codigo, double valor, const std::string& codigoEstrut) {
  return codigo <= 4998 && (valor > 0 || EventoExibidoSemValor(codigoEstrut)) && !OcultarEventoFGTSPIS(codigo);
}

// Judges the row the dataset currently stands on, so a caller that searched for an entry must not
// move the cursor in between. It binds only the three columns shared by events, differences and
// summaries, which lets all of them use it.
bool TkrolORRelacaoCalculo::LinhaImprimivel(Kutildb::TkClientDataSet& ds) {
  const auto& c = ds.PegarMapeamento<TCamposLinha>();
  return EventoImprimivel(c.CodigoEvento->AsInteger(), c.Valor->AsFloat(), rtl::Trim(c.CodigoEstrut->AsString()));
}

// ---- columns

void TkrolORRelacaoCalculo::LimparColunasEvento(int coluna) {
  // Column 0 clears both columns; 1 or 2 clears that one and leaves the other as filled. Captions
  // keep their text from one print to the next, so a line not cleared would show up again in the
  // following one.
  for (int n = 1; n <= 2; ++n) {
    if (coluna != 0 && coluna != n) continue;
    const TObjetosColuna& o = kObjetosColuna[n - 1];
    Krwclass::TkpqObjeto** retidos = FRetidos.Colunas[n - 1];
    int k = 0;
    for (const char* p : {o.Ev, o.TpEv, o.DescrEv, o.RefEv, o.ValorEv}) Retido(retidos[k++], p).SetCaption(std::string());
  }
}

// Gives the calculation base for structures 98.01 and 98.02 in the right column, and an empty
// string otherwise. Only lines that carry the code in the description use it.
std::string TkrolORRelacaoCalculo::PegarTextoBase(Kutildb::TkClientDataSet& ds, int coluna) {
  const auto& c = ds.PegarMapeamento<TCamposEvento>();
  const std::string estrutura = rtl::Trim(c.CodigoEstrut->AsString());
  if ((Comeca(estrutura, "98.01") || Comeca(estrutura, "98.02")) && coluna == 2)
    return rtl::FormatFloat("#,##0.00", c.BaseCalculo->AsFloat());
  return {};
}

// Any column other than 2 is taken as the left one. With codigoNaDescricao the code moves into the
// description, as in "     101 - Evento 101     ", and the code and type captions stay empty.
// Callers that test whether a column is filled must therefore look at etiDescrEv for differences
// and at etiEv for ordinary events.
void TkrolORRelacaoCalculo::PreencherColunaEvento(Kutildb::TkClientDataSet& ds, int coluna,
                                                  bool codigoNaDescricao) {
  const int n = coluna == 2 ? 1 : 0;
  const TObjetosColuna& o = kObjetosColuna[n];
  Krwclass::TkpqObjeto** retidos = FRetidos.Colunas[n];
  const auto& c = ds.PegarMapeamento<TCamposEvento>();
  const std::string codigo = c.CodigoEvento->AsString();
  Retido(retidos[0], o.Ev).SetCaption(codigoNaDescricao ? std::string() : codigo);
  Retido(retidos[1], o.TpEv).SetCaption(codigoNaDescricao ? std::string() : c.TipoEvento->AsString());
  Retido(retidos[2], o.DescrEv)
      .SetCaption(codigoNaDescricao
                      ? "     " + codigo + " - " + c.DescrEvento->AsString() + "     " + PegarTextoBase(ds, coluna)
                      : c.DescrEvento->AsString());
  // Call this once per printed line: PegarTextoReferencia overwrites ARefEvent and may add to
  // FTotalDias, so a second call for the same row would count its days twice.
  Retido(retidos[3], o.RefEv).SetCaption(PegarTextoReferencia(ds));
  Retido(retidos[4], o.ValorEv).SetCaption(rtl::FormatFloat("#,##0.00", c.Valor->AsFloat()));
}

// Reads the competence from FCompetDissidio, which has to be set before the call. Type 1 gives the
// agreement, type 3 the convention and any other value "Dissídio", as in "Dif. Dissídio 05/2023".
std::string TkrolORRelacaoCalculo::PegarTituloDiferenca() const {
  const char* tipo = FTipoApuracaoAnterior == 1   ? "Acordo Coletivo"
                     : FTipoApuracaoAnterior == 3 ? "Conv. Coletiva"
                                                  : "Dissídio";
  return std::string("Dif. ") + tipo + " " + rtl::FormatDateTime("MM/YYYY", FCompetDissidio);
}

// ---- references

std::string TkrolORRelacaoCalculo::TextoRegra20() { return rtl::Trim(ADM->ProcessarRegra("rol(20)").Texto); }

// Decides whether the current row's reference is shown in days. Modes 2 to 7 all require testeDia.
// Mode 3 also leaves out absences, mode 4 contracts with salary type 2, and mode 5 both; mode 6
// also needs the text of rule 20 to be empty. Any other mode keeps hours: with a daily load of 480
// minutes, an absence of 480 reads 1,00 in mode 2 but 08:00 in mode 3.
bool TkrolORRelacaoCalculo::ConverterReferenciaEmDias(Kutildb::TkClientDataSet& ds) {
  const auto& c = ds.PegarMapeamento<TCamposEvento>();
  const std::string estrutura = rtl::Trim(c.CodigoEstrut->AsString());
  if (c.TipoReferencia->AsInteger() == 4 && estrutura != "01.01.07.02") return false;
  const auto& salario = ADM->CdsContratos().PegarMapeamento<TCamposSalario>();
  const int tipoSal = salario.TipoSal->AsInteger();
  const bool porHora = tipoSal == 2;
  const bool testeDia = Krolsfuncoes_u::PegarFolhaHoraDia(salario.HoraDia->AsInteger(), tipoSal) == 1;
  const bool falta = Krolsfuncoes_u::EstruturaDeFalta(estrutura);
  switch (FExibirRefDias) {
    case 2:
    case 7:
      return testeDia;
    case 3:
      return !falta && testeDia;
    case 4:
      return !porHora && testeDia;
    case 5:
      return !porHora && !falta && testeDia;
    case 6:
      return TextoRegra20().empty() && testeDia;
    default:
      return false;
  }
}

// Mode 7 takes the leave conversion only when rule 20 returns text. With empty text it takes the
// normal one, for which CalcularHorasTrabalhadas then has to sum the hours.
bool TkrolORRelacaoCalculo::UsarConversaoAfastamento() { return FExibirRefDias == 7 && !TextoRegra20().empty(); }

// Formats the current row's reference by one of three routes: the event mask when no conversion
// applies, the leave calculation for structures in its list, or the normal calculation for the
// rest. A reference of zero gives an empty text. For example, 960 minutes print as 16:00 through
// the mask and as 2,00 in days of 480 minutes. ARefEvent holds the working value, which the normal
// route may still lower.
std::string TkrolORRelacaoCalculo::PegarTextoReferencia(Kutildb::TkClientDataSet& ds) {
  const auto& c = ds.PegarMapeamento<TCamposEvento>();
  const double referencia = c.Referencia->AsFloat();
  if (referencia == 0) return {};
  ARefEvent = referencia;
  const int empresa = ADM->CodigoEmpresa();
  const int contrato = c.CodigoFuncContr->AsInteger();
  const int evento = c.CodigoEvento->AsInteger();
  if (!ConverterReferenciaEmDias(ds)) return MascEvento->GetReferEventEx(empresa, contrato, evento, referencia, true);

  const std::string estrutura = rtl::Trim(c.CodigoEstrut->AsString());
  const rtl::TDateTime fimMes = rtl::EndOfTheMonth(ADM->DataReferencia());
  auto naLista = [&](const std::vector<std::string>& lista) {
    for (const auto& e : lista)
      if (e == estrutura) return true;
    return false;
  };
  if (UsarConversaoAfastamento() && naLista(Krolsfuncoes_u::ESTRUTURASAFASTAMENTO)) {
    Krolcalculohorasemdias::TkrolCalculoHorasAfastamentoEmDias dias(empresa, contrato, evento, ARefEvent, fimMes,
                                                                    estrutura, true, FDataInicial, FDataFinal,
                                                                    FCurFuncionario.get(), MascEvento.get());
    return dias.FormatarHoraEmDia();
  }
  // Company and contract must be set before the questions below, whose answers concern that
  // contract. An adjustment made to ARefEvent here reaches the normal calculation that follows.
  FHorasParaDia->SetCodigoEmpresa(empresa);
  FHorasParaDia->SetCodigoFuncContr(contrato);
  if (FHorasParaDia->ConverteParaDias(estrutura) && !FHorasParaDia->GetFuncHorista()) {
    FTotalDias = FTotalDias + FHorasParaDia->ConverterEmDia(estrutura, ARefEvent + 1, true, 0, 0, false);
    // Past 30 days in the month each further reference gives up one day.
    if (FTotalDias > 30) ARefEvent = ARefEvent - FHorasParaDia->PegaCargaDiaria(FDataFinal);
  }
  double carga = 0;
  // Without a current schedule row the daily load handed on stays 0.
  if (FCurEscala && !FCurEscala->IsEmpty() && !FCurEscala->Eof()) carga = FCurEscala->FieldByName("CARGAHORDIARIA").AsFloat();
  Krolcalculohorasemdias::TkrolCalculoHorasNormalEmDias dias(
      empresa, contrato, evento, fimMes, estrutura, naLista(Krolsfuncoes_u::ESTRUTURAS), ARefEvent, FHorasTotaisCompet,
      FHorasTrabalhadas, carga, FCurFuncionario.get(), MascEvento.get());
  return dias.FormatarHoraEmDia();
}

// Moves the employee and schedule cursors to the contract that is about to print. Both are
// optional, hence the null tests.
void TkrolORRelacaoCalculo::PosicionarCursoresDias(int contrato) {
  const int empresa = ADM->CodigoEmpresa();
  if (FCurFuncionario) FCurFuncionario->FindKey({empresa, contrato});
  // When the contract has no schedule, the cursor is pushed past its last row.
  // PegarTextoReferencia then sees Eof and uses a load of 0 instead of the load of whatever
  // contract the cursor stood on.
  if (FCurEscala && !FCurEscala->FindKey({empresa, contrato})) FCurEscala->Last(), FCurEscala->Next();
}

// Prepares the sums the normal conversion receives: the references of all events whose structure
// is in ESTRUTURAS, and the reference of event 5002 as the total of the competence. They are reset
// first, so nothing carries over from the previous contract.
void TkrolORRelacaoCalculo::CalcularHorasTrabalhadas() {
  FHorasTrabalhadas = 0;
  FHorasTotaisCompet = 0;
  auto& eventos = ADM->CdsEventos();
  // Stands before the early return so that the cursors are placed in every mode, even when no
  // hours are summed. ImprimirEventos does not place them itself.
  PosicionarCursoresDias(ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger());
  // Only mode 6, and mode 7 when rule 20 is empty, need the sums; in the other modes both stay 0.
  if (!(FExibirRefDias == 6 || (FExibirRefDias == 7 && TextoRegra20().empty()))) return;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    const std::string estrutura = rtl::Trim(eventos.FieldByName("CodigoEstrut").AsString());
    for (const auto& e : Krolsfuncoes_u::ESTRUTURAS) {
      if (e == estrutura) {
        FHorasTrabalhadas += eventos.FieldByName("Referencia").AsFloat();
        break;
      }
    }
    // Event 5002 lies above the 4998 limit, so it is read here for its reference and does not
    // print as a line. Should it occur more than once, the last row counts.
    if (eventos.FieldByName("CodigoEvento").AsInteger() == 5002)
      FHorasTotaisCompet = eventos.FieldByName("Referencia").AsFloat();
  }
  // The loop leaves the dataset at its end, so it is rewound for the next reader.
  eventos.First();
}

// ---- one column: a stream of events

// One-column lines fill the left column, then the right one, and print when
// both are filled.
void TkrolORRelacaoCalculo::AvancarColunaEvento(int& coluna) {
  if (coluna == 2) {
    RepPrintSection(13);
    LimparColunasEvento(0);
    coluna = 1;
  } else {
    coluna = 2;
  }
}

// Prints a line whose right column was never filled.
void TkrolORRelacaoCalculo::FecharLinhaEvento(int& coluna) {
  // Column 2 here means that the left side is filled and still waiting. Column 1 means nothing is
  // pending, so an empty list prints no line.
  if (coluna != 2) return;
  LimparColunasEvento(2);
  RepPrintSection(13);
  LimparColunasEvento(0);
  coluna = 1;
}

void TkrolORRelacaoCalculo::ImprimirEventos() {
  if (FCodigoSindDissidio != 0) return;
  ImprimirSecao11SeCouber();
  auto& eventos = ADM->CdsEventos();
  LimparColunasEvento(0);
  int coluna = 1;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    // A rejected row does not advance the column, so hidden events leave no gap between printed
    // ones.
    if (!LinhaImprimivel(eventos)) continue;
    PreencherColunaEvento(eventos, coluna, false);
    AvancarColunaEvento(coluna);
  }
  FecharLinhaEvento(coluna);
}

// ---- two columns: provents left, discounts right

bool TkrolORRelacaoCalculo::LocalizarEvento(Kutildb::TkClientDataSet& eventos, int contrato, int evento) {
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    if (eventos.FieldByName("CodigoFuncContr").AsInteger() == contrato &&
        eventos.FieldByName("CodigoEvento").AsInteger() == evento)
      return true;
  }
  return false;
}

// Pairs the two lists purely by position: the first printable provent stands beside the first
// printable discount, and so on. When one list runs out, its column stays blank. One provent and
// three discounts give 1|101, |102 and |103.
void TkrolORRelacaoCalculo::ImprimirEventosSeparados() {
  if (FCodigoSindDissidio != 0) return;
  ImprimirSecao11SeCouber();
  auto& eventos = ADM->CdsEventos();
  auto& proventos = ADM->CdsProventos();
  auto& descontos = ADM->CdsDescontos();
  PosicionarCursoresDias(ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger());
  LimparColunasEvento(0);
  proventos.First();
  descontos.First();
  // Fills the column from the first printable entry at or after the list's
  // position; the entry found stays current.
  auto preencher = [&](Kutildb::TkClientDataSet& lista, int coluna) {
    for (; !lista.Eof(); lista.Next()) {
      if (LocalizarEvento(eventos, lista.FieldByName("CodigoFuncContr").AsInteger(),
                          lista.FieldByName("CodigoEvento").AsInteger()) &&
          LinhaImprimivel(eventos)) {
        PreencherColunaEvento(eventos, coluna, false);
        return;
      }
    }
  };
  while (!proventos.Eof() || !descontos.Eof()) {
    preencher(proventos, 1);
    preencher(descontos, 2);
    // The last pass may find only entries that cannot print, leaving both columns empty; this test
    // avoids a blank line.
    if (!rtl::Trim(CaptionDe("etiEv1")).empty() || !rtl::Trim(CaptionDe("etiEv2")).empty())
      RepPrintSection(13);
    LimparColunasEvento(0);
    // The fill step leaves each list on the entry it used, so it has to be stepped past here or
    // the same entry would print again without end.
    if (!proventos.Eof()) proventos.Next();
    if (!descontos.Eof()) descontos.Next();
  }
}

// ---- agreement differences

rtl::TDateTime TkrolORRelacaoCalculo::PegarCompetenciaDiferenca(Kutildb::TkClientDataSet& ds) {
  const rtl::TDateTime competencia = ds.FieldByName("Competencia").AsDateTime();
  auto& contratos = PegarCurFuncContrato();
  if (contratos.FindKey({ADM->CodigoEmpresa(), ds.FieldByName("CodigoFuncContr").AsInteger()}) &&
      !contratos.FieldByName("DATADEM").IsNull()) {
    const rtl::TDateTime inicioMes = rtl::StartOfTheMonth(contratos.FieldByName("DATADEM").AsDateTime());
    if (inicioMes.Val < competencia.Val) return inicioMes;
  }
  return competencia;
}

void TkrolORRelacaoCalculo::ImprimirEventosDiferenca() {
  if (FCodigoSindDissidio == 0) return;
  ImprimirSecao11SeCouber();
  LimparColunasEvento(0);
  // Zero matches no real competence, so the first printable difference opens a title line.
  FCompetDissidio = 0;
  auto& diferencas = ADM->CdsEventosDiferenca();
  PosicionarCursoresDias(ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger());
  int coluna = 1;
  for (diferencas.First(); !diferencas.Eof(); diferencas.Next()) {
    if (!LinhaImprimivel(diferencas)) continue;
    const rtl::TDateTime competencia = PegarCompetenciaDiferenca(diferencas);
    // The title appears each time the competence differs from the previous printed row, so rows of
    // one competence have to be adjacent to share a title. Adjusted competences are compared,
    // which lets several months after a dismissal fall under the same title.
    if (competencia.Val != FCompetDissidio.Val) {
      FCompetDissidio = competencia;
      // A half-filled line belongs to the previous competence and must print before the title,
      // which reuses the left description caption.
      if (coluna == 2) {
        LimparColunasEvento(2);
        RepPrintSection(13);
      }
      ImprimirSecao11SeCouber();
      LimparColunasEvento(0);
      RepObjCaption("etiDescrEv1", PegarTituloDiferenca());
      RepPrintSection(13);
      LimparColunasEvento(0);
      coluna = 1;
    }
    PreencherColunaEvento(diferencas, coluna, true);
    AvancarColunaEvento(coluna);
  }
  FecharLinhaEvento(coluna);
}

bool TkrolORRelacaoCalculo::LocalizarDiferenca(Kutildb::TkClientDataSet& diferencas,
                                               Kutildb::TkClientDataSet& lista) {
  const int contrato = lista.FieldByName("CodigoFuncContr").AsInteger();
  const int evento = lista.FieldByName("CodigoEvento").AsInteger();
  // Matches the competence stored in the row, not the one adjusted for a dismissal; the adjustment
  // comes later and affects only titles.
  const double competencia = lista.FieldByName("Competencia").AsDateTime();
  for (diferencas.First(); !diferencas.Eof(); diferencas.Next()) {
    if (diferencas.FieldByName("CodigoFuncContr").AsInteger() == contrato &&
        diferencas.FieldByName("CodigoEvento").AsInteger() == evento &&
        diferencas.FieldByName("Competencia").AsDateTime().Val == competencia)
      return true;
  }
  return false;
}

// Two columns of differences. Each pass of the loop either places an entry,
// prints a competence title, or passes over an entry that cannot print; when
// both sides wait for each other (a provent of a later competence facing a
// discount of another grouping number) the discount side goes first: its
// entry is placed, so the walk always advances.
void TkrolORRelacaoCalculo::ImprimirDiferencasSeparadas() {
  if (FCodigoSindDissidio == 0) return;
  FCompetDissidio = 0;
  ImprimirSecao11SeCouber();
  LimparColunasEvento(0);
  auto& diferencas = ADM->CdsEventosDiferenca();
  auto& proventos = ADM->CdsProventosDiferenca();
  auto& descontos = ADM->CdsDescontosDiferenca();
  PosicionarCursoresDias(ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger());
  proventos.First();
  descontos.First();
  auto competencia = [](Kutildb::TkClientDataSet& l) { return l.FieldByName("Competencia").AsDateTime().Val; };
  auto grupo = [](Kutildb::TkClientDataSet& l) { return l.FieldByName("Grupo").AsInteger(); };
  // Expects both columns to be empty already, since it writes into the left description and prints
  // the whole section. It leaves them empty for the entries that follow.
  auto titulo = [&](rtl::TDateTime c) {
    FCompetDissidio = c;
    RepObjCaption("etiDescrEv1", PegarTituloDiferenca());
    RepPrintSection(13);
    LimparColunasEvento(0);
  };
  while (!proventos.Eof() || !descontos.Eof()) {
    const bool ambas = !proventos.Eof() && !descontos.Eof();
    // The side with the later competence waits, and a discount also waits while the grouping
    // numbers differ. Take a provent of 06/2023 in group 2 and a discount of 05/2023 in group 1:
    // both wait, so the discount goes ahead under 05/2023. Once its list ends, ambas is false and
    // the provent follows under 06/2023.
    const bool proventoAguarda = ambas && competencia(proventos) > competencia(descontos);
    const bool descontoAguarda =
        ambas && (competencia(descontos) > competencia(proventos) || grupo(proventos) != grupo(descontos));
    const bool impasse = proventoAguarda && descontoAguarda;
    bool andou = false;

    // 1: provent side
    while (!proventos.Eof()) {
      // Entries that cannot print are passed over before the waiting test, so they are dropped
      // even while this side waits.
      if (!LocalizarDiferenca(diferencas, proventos) || !LinhaImprimivel(diferencas)) {
        proventos.Next();
        andou = true;
        continue;
      }
      if (proventoAguarda) break;
      const rtl::TDateTime c = PegarCompetenciaDiferenca(diferencas);
      if (c.Val != FCompetDissidio.Val) {
        ImprimirSecao11SeCouber();
        LimparColunasEvento(0);
        titulo(c);
      }
      PreencherColunaEvento(diferencas, 1, true);
      proventos.Next();
      andou = true;
      break;
    }
    // 2: discount side
    while (!descontos.Eof()) {
      if (!LocalizarDiferenca(diferencas, descontos) || !LinhaImprimivel(diferencas)) {
        descontos.Next();
        andou = true;
        continue;
      }
      if (descontoAguarda && !impasse) break;
      const rtl::TDateTime c = PegarCompetenciaDiferenca(diferencas);
      if (c.Val != FCompetDissidio.Val) {
        ImprimirSecao11SeCouber();
        // A provent placed earlier in this pass belongs to the previous title. It prints alone,
        // with the right column blank, before the new title takes over its caption.
        if (!rtl::Trim(CaptionDe("etiDescrEv1")).empty()) {
          LimparColunasEvento(2);
          RepPrintSection(13);
          LimparColunasEvento(1);
        }
        titulo(c);
        andou = true;  // the discount stays for the next pass
        break;
      }
      PreencherColunaEvento(diferencas, 2, true);
      descontos.Next();
      andou = true;
      break;
    }
    // 3
    if (!rtl::Trim(CaptionDe("etiDescrEv1")).empty() || !rtl::Trim(CaptionDe("etiDescrEv2")).empty()) {
      RepPrintSection(13);
      LimparColunasEvento(0);
    }
    if (!andou) {
      // Cannot happen with the sides above; kept so that no data can stall the run.
      if (!descontos.Eof())
        descontos.Next();
      else
        proventos.Next();
    }
  }
}

// ---- the contract summary of a total

void TkrolORRelacaoCalculo::PreencherColunaResumo(Kutildb::TkClientDataSet& resumo, int coluna) {
  const std::string n = rtl::IntToStr(coluna);
  RepObjCaption("etiEv" + n, resumo.FieldByName("CodigoEvento").AsString());
  RepObjCaption("etiTpEv" + n, ADM->PegarValorCampo("EVENTO", "TIPOEVENTO", true).AsString());
  RepObjCaption("etiDescrEv" + n, ADM->PegarValorCampo("EVENTO", "DESCREVENTO", true).AsString());
  const std::string refer = rtl::Trim(ADM->PegarValorCampo("EVENTO", "REFEREVENTO", true).AsString());
  std::string textoRef;
  // Reference kinds 3 and 7 print 0,00 in place of the summed reference.
  if (refer != "3" && refer != "7") {
    const rtl::Variant proced = ADM->PegarValorCampo("EVENTO", "CODIGOPROCED", true);
    textoRef = Krolsfuncoes_u::GetReferEvent(
        proced.IsNull() ? 0 : static_cast<int>(proced.AsInteger()), 1, resumo.FieldByName("Referencia").AsFloat(),
        rtl::Trim(resumo.FieldByName("CodigoEstrut").AsString()), refer, "1", ADM->FormatoHora(),
        ADM->FormatoDia() == "1", Krolsfuncoes_u::Mask, false, true, "0", "0");
  } else {
    textoRef = rtl::FormatFloat("#,##0.00", 0);
  }
  RepObjCaption("etiRefEv" + n, textoRef);
  RepObjCaption("etiValorEv" + n, rtl::FormatFloat("#,##0.00", resumo.FieldByName("Valor").AsFloat()));
}

// Unlike the two-column summaries, it runs whatever FCodigoSindDissidio holds.
void TkrolORRelacaoCalculo::ImprimirResumoEventos() {
  auto& resumo = ADM->CdsResumoEventos();
  LimparColunasEvento(0);
  int coluna = 1;
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    if (!LinhaImprimivel(resumo)) continue;
    PreencherColunaResumo(resumo, coluna);
    AvancarColunaEvento(coluna);
  }
  FecharLinhaEvento(coluna);
}

// Shared by the event and the difference summaries, which differ only in the lists passed in.
// Entries pair by position, as in ImprimirEventosSeparados, but the summary row is found by key,
// from the break id and the event code, instead of by a scan.
void TkrolORRelacaoCalculo::ImprimirResumoColunas(Kutildb::TkClientDataSet& proventos,
                                                  Kutildb::TkClientDataSet& descontos) {
  auto& resumo = ADM->CdsResumoEventos();
  LimparColunasEvento(0);
  auto preencher = [&](Kutildb::TkClientDataSet& lista, int coluna) {
    for (; !lista.Eof(); lista.Next()) {
      if (resumo.FindKey({lista.FieldByName("IDQuebra").AsInteger(), lista.FieldByName("CodigoEvento").AsInteger()}) &&
          LinhaImprimivel(resumo)) {
        PreencherColunaResumo(resumo, coluna);
        return;
      }
    }
  };
  proventos.First();
  descontos.First();
  while (!proventos.Eof() || !descontos.Eof()) {
    preencher(proventos, 1);
    preencher(descontos, 2);
    if (!rtl::Trim(CaptionDe("etiEv1")).empty() || !rtl::Trim(CaptionDe("etiEv2")).empty())
      RepPrintSection(13);
    LimparColunasEvento(0);
    if (!proventos.Eof()) proventos.Next();
    if (!descontos.Eof()) descontos.Next();
  }
}

// Its condition is the opposite of the one in ImprimirResumoDiferencasSeparadas, so a caller may
// invoke both and only one of them prints.
void TkrolORRelacaoCalculo::ImprimirResumoEventosSeparados() {
  if (FCodigoSindDissidio != 0) return;
  ImprimirResumoColunas(ADM->CdsResumoProventos(), ADM->CdsResumoDescontos());
}

void TkrolORRelacaoCalculo::ImprimirResumoDiferencasSeparadas() {
  if (FCodigoSindDissidio == 0) return;
  ImprimirResumoColunas(ADM->CdsResumoProventosDiferenca(), ADM->CdsResumoDescontosDiferenca());
}

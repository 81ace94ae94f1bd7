#pragma once
// Krolsfuncoes_u: the payroll services the reports share. This header is the
// one declaration point of the unit; the formatters and predicates come first,
// the database-backed routines follow in their own block at the end.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Types.h"
#include "rtl/Kutilvariants.h"
#include "rtl/Variant.h"

namespace Kpqclass {
class TkpqParamItem;
}

namespace Db {
class TkClientDataSet;
}

namespace Krolsfuncoes_u {

// The unit's global mask object. The reference formatters take it as an
// argument and hand it on; it carries no settings of its own.
struct TMask {};
inline const TMask Mask{};

// The matrix sort and its comparers, reached through this unit by the
// matrix-sorted listings.
using Kutilvariants::QSFuncCEAllCols;
using Kutilvariants::QSFuncCEItems;
using Kutilvariants::QSort;

// A value through one of the unit's format descriptors ("TR(11,2);AR;ED;..."):
// the grammar and the decided renderings are described at the top of
// Krolsfuncoes_u_formatos.cpp. A descriptor without letters ("0000") is a
// FormatFloat mask. An unknown item raises rtl::Exception; a text value that
// does not read as the type's number raises rtl::EConvertError.
std::string kFormatStr(std::string_view descriptor, const rtl::Variant& value);

// A number through a digit mask: each "9" takes the next digit of the whole
// number (sign and fraction dropped) zero-filled to the count of "9"s; other
// characters print as written. A number with more digits than the mask has
// "9"s keeps them all: the extra leading digits go before the first "9".
// ("999.99999.99.9", 12000000000) -> "120.00000.00.0".
std::string kMaskDoFormatText(std::string_view mask, double numero);

// Minutes as an hour text: "7,50" when horaCent (centesimal hours), else
// "7:30"; pad is a run of "0" whose length is the minimum digits of the hour
// part ("00" gives "07:30", "000000" gives "000007:30"). Whole minutes and
// hundredths are rounded half away from zero; negatives print "-07:30". The
// text form of horaCent is on for "1", "True", "T", "S", "Sim" (any case).
std::string FormatTime(double minutes, bool horaCent, std::string_view pad = "00");
std::string FormatTime(double minutes, std::string_view horaCent, std::string_view pad = "00");
std::string FormatTime(double minutes, const char* horaCent, std::string_view pad = "00");

// An hour reference (a count of minutes) as FormatTime with pad "00" gives it;
// when arredonda is False the minutes (or the hundredths of an hour) are cut
// instead of rounded. tipo, coluna, objeto and the two flags are 1, 1, nil,
// False, True at every call site and do not change the text.
std::string GetValueFormatted(double value, int tipo, int coluna, bool horaCent, bool arredonda,
                              const void* objeto = nullptr, bool flag1 = false, bool flag2 = true);
std::string GetValueFormatted(double value, int tipo, int coluna, std::string_view horaCent, bool arredonda,
                              const void* objeto = nullptr, bool flag1 = false, bool flag2 = true);
std::string GetValueFormatted(double value, int tipo, int coluna, const char* horaCent, bool arredonda,
                              const void* objeto = nullptr, bool flag1 = false, bool flag2 = true);

// The organisational-unit code cut to its first n levels ("97.09.07", 2 ->
// "97.09"); levels are separated by "."; a code with n levels or fewer comes
// back whole; trailing blanks (CHAR columns) are dropped first; n <= 0 gives "".
std::string PontoIdenta(std::string_view code, int n);

// Whether item n is checked in a multiple-choice value. Encoding, the same
// everywhere: the checked item numbers (items numbered from 1) separated by
// ";", possibly wrapped in ";" (";1;3;"), blanks around a number ignored;
// parts that are not numbers are skipped. Null and Empty check nothing.
// Takes the text as it comes (a text, or a Variant holding it).
bool BitLigado(const rtl::Variant& list, int n);

// The month's name in Portuguese, lower case as the runtime writes it in
// running text ("janeiro" ... "dezembro"); "" for a month outside 1..12.
std::string MonthName(int month);
std::string MonthName(rtl::TDateTime date);

// Age in whole years on today's date (the process clock, rtl::Date(), so
// tests pin it): the years since `nascimento`, one less while this year's
// birthday has not come. Decision: someone born on 29 February turns a year
// older on 1 March in common years. A date after today gives 0.
// Implemented in Krolsfuncoes_u_idade.cpp.
int CalcularIdadeAnos(rtl::TDateTime nascimento);

}  // namespace Krolsfuncoes_u

// ---- Event references and company lookups (database-backed) ----------------
// Implemented in Krolsfuncoes_u_referencia.cpp; TrolOMascEvento and
// TkHorasParaDia (Krolomascevento.h, Khorasparadia.h) format through them.
namespace Krolsfuncoes_u {

// The reference text of an event line in the event's own unit. tipoRefer is
// EVENTO's reference kind: "1" days, "2" hours (the reference is a count of
// minutes, written as GetValueFormatted does: hh:mm, or centesimal when
// horaCent), "3" percentage; "0" and any other kind are plain numbers.
// mascara, when not empty, is the company's picture for that kind (a
// FormatFloat mask; "1" means the hour text); otherwise the default picture
// "#,##0.00" ("#,##0.00 %" for percentages) applies (see
// MascaraReferencia). horaCent is the
// hour-format flag as the callers hold it (text, on for "1", "True", "S"...).
// This is the one formatter behind GetReferEvent, TrolOMascEvento and
// TkHorasParaDia.
// The picture FormatarReferencia applies: "1" for the hour text, else a
// FormatFloat mask.
std::string MascaraReferencia(std::string_view tipoRefer, std::string_view mascara = {});
// The reference kind whose references are minutes, summed and printed as
// hours. Statements written for the kinds 0 number, 1 hours, 3 replaced
// percentage, 4 and 7 read our codes: their hour kind 1 is our "2" (this
// constant), their kind 3 our percentage "3"; their kinds 4 and 7 have no
// code here and never occur in our data.
inline constexpr int kReferenciaHoras = 2;
std::string FormatarReferencia(std::string_view tipoRefer, double referencia,
                               std::string_view horaCent, bool arredonda,
                               std::string_view mascara = {});

// The thirteen-argument form of the register and listing callers. The kind
// is referEvento; the procedure, cash-break type, structure code and the
// trailing flags are part of the callers' argument list and do not change
// the text. horaCent as text is on for "1", "True", "T", "S", "Sim".
std::string GetReferEvent(int codigoProced, int tipoQuebraCaixa, double referencia,
                          std::string_view codigoEstrut, std::string_view referEvento,
                          std::string_view tipo, std::string_view horaCent, bool arredonda,
                          const TMask& mask, bool flag1, bool flag2, std::string_view extra1,
                          std::string_view extra2);
std::string GetReferEvent(int codigoProced, int tipoQuebraCaixa, double referencia,
                          std::string_view codigoEstrut, std::string_view referEvento,
                          std::string_view tipo, bool horaCent, bool arredonda, const TMask& mask,
                          bool flag1, bool flag2, std::string_view extra1, std::string_view extra2);
std::string GetReferEvent(int codigoProced, int tipoQuebraCaixa, double referencia,
                          std::string_view codigoEstrut, std::string_view referEvento,
                          std::string_view tipo, const char* horaCent, bool arredonda,
                          const TMask& mask, bool flag1, bool flag2, std::string_view extra1,
                          std::string_view extra2);

// The base of an event line as text, through the same formatter as its
// reference: tipo "2" (the hour kind, kReferenciaHoras) reads the base as a
// count of minutes and writes the hour text (horaCent, arredonda as for
// references); any other tipo writes money with "#,##0.00". A base of 0
// gives "" (an event without base shows none). The procedure, cash-break
// type, structure code, reference text and the trailing flags are part of
// the callers' argument list and do not change the text.
std::string GetBaseEvent(int codigoProced, int tipoQuebraCaixa, double base, std::string_view codigoEstrut,
                         std::string_view referEvento, std::string_view tipo, std::string_view horaCent,
                         bool arredonda, const TMask& mask, bool flag1, bool flag2);

// The company's name (EMPRESA.NOMEEMPRESA, trailing blanks dropped); "" when
// the company is not registered. The flag is kept for the callers and gives
// the same text either way.
std::string NomeEmpresa(int codigoEmpresa, bool flag = true);
// The same names for a run that walks several companies' rows: each company's
// read once, when first asked for.
class TNomesEmpresa {
 public:
  const std::string& Nome(int empresa);
  void Limpar() { FNomes.clear(); }

 private:
  std::map<int, std::string> FNomes;
};

}  // namespace Krolsfuncoes_u

// ---- Vacation twelfths ---------------------------------------------------------
// Implemented in Krolsfuncoes_u_avos.cpp.
namespace Krolsfuncoes_u {

// The vacation twelfths of an acquisition period from dataInicial to
// dataFinal. Rules:
// - Military-service days (diasServMilit) do not count: the period's end moves
//   back by that many days. A period that ends before it starts gives 0.
// - By calendar month (porDia False): each whole month from dataInicial counts
//   one twelfth; the days left after the last whole month count one more when
//   they are at least diasAvoFerias (15 when it is 0 or less).
// - By day (porDia True): every 30 days count one twelfth, and a rest of at
//   least diasAvoFerias days one more.
// - Never more than 12. Absences (diasFaltas) reduce the days of right, not
//   the twelfths, so they do not change the count; contrPerAquis, the company,
//   the contract and the two trailing arguments are part of the callers'
//   argument list and do not change it either.
int CalcularAvosFerias(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal, int contrPerAquis, int diasAvoFerias,
                       int codigoEmpresa, int codigoFuncContr, bool porDia, int diasFaltas, int diasServMilit,
                       bool considerarFracao = true, int reservado = 0);

// The maternity-leave twelfths of the termination's year: the months from
// January to the month of dataResc in which the contract spent 15 days or more
// on a leave whose situation is a maternity leave (SITUACAO.LICMATERNIDADE 1).
// A leave without an end runs to dataResc; days after dataResc do not count.
int AvosLicMat(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime dataResc);
// The same count restricted to the maternity situations whose allowance the
// company deducts in the GPS (SITUACAO.DEDUZGPS 1): the months the termination
// form adds to the proportional 13th salary's twelfths.
int AvosLicMatDedGPS(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);

}  // namespace Krolsfuncoes_u

// ---- Judicial alimony ----------------------------------------------------------
// Implemented in Krolsfuncoes_u_pensao.cpp.
namespace Krolsfuncoes_u {

// The alimony percentage of a contract: the sum of PERCVALOR (as stored, 30
// means 30%) of its beneficiaries paid by percentage (PENSAOJUD.TIPOPGTO 1),
// or of their FGTS percentage (PERCFGTS) when fgts is True; 0 when none.
// A beneficiary counts at data while its pension runs: DATAFINAL null or not
// before data (a pension ending that day still counts).
double PegarPensaoJudicialPercentual(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data, bool fgts);

}  // namespace Krolsfuncoes_u

// ---- Leave, absences and days of right of an acquisition period -------------
// Implemented in Krolsfuncoes_u_ferias.cpp.
namespace Krolsfuncoes_u {

// Five counts of a contract within [inicio, fim] (fim 0: no end):
// 1 days of leave: the overlap of the AFASTAMENTO rows with the span; a leave
//   without DATATERMINO runs to the span's end (with no end either, to today);
// 2 days of the leaves whose situation is military service
//   (SITUACAO.SERVMILITAR 1), counted the same way; the callers hand it to
//   CalcularAvosFerias as its military-service days;
// 3, 4 reserved, always 0;
// 5 absence days: the references of the absence events (EstruturaDeFalta) of
//   the contract's monthly calculations whose competence falls in the span;
//   day references count as they are, hour references (minutes) are divided
//   by the daily load in force at the competence, as PegarDiasFaltas does.
// The last two arguments are part of the callers' argument list and unused.
void DiasAfastamento(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, rtl::TDateTime fim, bool reservado,
                     rtl::TDateTime reservadoData, double& diasAfastamento, double& diasServMilitar, double& reservado3,
                     double& reservado4, double& diasFaltas, const std::vector<int>* eventosFalta = nullptr);
// The codes of the events whose structure is an absence (EstruturaDeFalta),
// ascending. A run counting many spans reads them once and hands them to
// DiasAfastamento, which then probes each period's calculations by their key
// instead of fetching the period's every event.
std::vector<int> EventosDeFalta();

// DiasAfastamento's leave, military-service and absence days (the reserved
// counts are 0) for a run over many of the open acquisition periods
// (PERIODOAQUIS.SITPERIODO 1) of a company's contracts, each span from its
// period's start to no later than the period's end: the company's leaves and
// its open periods' absences (of the events given, EventosDeFalta's) are read
// once, when its first span is asked for, and summed per span in the order
// DiasAfastamento's statements give them. Any other span (no end, another
// start, past its period's end) reads its absences as DiasAfastamento does.
class TAfastamentosPeriodos {
 public:
  explicit TAfastamentosPeriodos(std::vector<int> eventosFalta);
  void Dias(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, rtl::TDateTime fim, double& diasAfastamento,
            double& diasServMilitar, double& diasFaltas);

 private:
  struct TLicenca {
    int Inicio = 0, Termino = 0;
    bool Aberta = false, Militar = false;
  };
  struct TFalta {
    double Referencia = 0;
    std::string Estrutura, TipoRefer;
    rtl::TDateTime Compet = 0;
  };
  struct TPeriodo {
    int Fim = 0;
    std::vector<TFalta> Faltas;
  };
  void Ler(int codigoEmpresa);

  std::vector<int> FEventosFalta;
  bool FLido = false;
  int FEmpresa = 0;
  std::map<int, std::vector<TLicenca>> FLicencas;     // by contract, by start
  std::map<std::pair<int, int>, TPeriodo> FPeriodos;  // by contract and start (day serial)
};

// The days of right of an acquisition period by its absences, as three
// values every caller combines (twelfths x M x R / D, or R x twelfths):
// R = 2.5 days per twelfth (0 above 32 absences); M = the days of the absence
// band (0-5 absences 30, 6-14 24, 15-23 18, 24-32 12, more 0); D = 30, never 0.
// So 12 twelfths without absences give 30 days in every caller's formula.
// Company, contract and start are accepted and do not change the answer.
void DiasDirFerias(int codigoEmpresa, int codigoFuncContr, double faltas, rtl::TDateTime dataInicial,
                   double& diasDireito, int& divisor, int& multiplicador);

// The days a vacation receipt pays: DIASFERIAS of vacation and DIASABONO of
// cash bonus.
// Decisions:
// - A receipt pays no more than the 30 days one acquisition period gives
//   (the most DiasDirFerias gives: twelve twelfths without absences), as
//   vacation or as the bonus converted from them, and no fewer than 0. A
//   stored value outside 0..kDiasMaximosRecibo is a wrong row, not days to
//   print or to take from the days due (the law's 30 days is what a clerk
//   checks a receipt against; a wider bound would let a cut figure print).
// - VerificarDiasRecibo raises on the current row of ds (with CODIGOEMPRESA,
//   CODIGOFUNCCONTR and DATAINICIALFERIAS) naming the receipt and each value
//   outside: "Empresa 1, contrato 3: os dias do recibo de férias de
//   08/01/2024 não cabem nos 0 a 30 dias de um período aquisitivo: dias de férias
//   (DIASFERIAS) 2147483647." A null passes (the readers take it as before).
// - A statement that sums receipts sums only where DiasReciboCabem holds for
//   every row summed (the engine would end the statement on an overflow) and
//   names a row where it does not.
constexpr int kDiasMaximosRecibo = 30;
void VerificarDiasRecibo(Db::TkClientDataSet& ds);
// The statement condition, on RECIBOFERIAS's DIASFERIAS and DIASABONO: false
// where a value is outside the days above, null where DIASABONO is null.
std::string DiasReciboCabem();
// The same for the counts a closed acquisition period stores, its absences
// (DIASFALTAS) and days of leave (DIASAFAST): a period is a year, so neither
// passes kDiasMaximosPeriodo (366) nor falls below 0. VerificarDiasPeriodo
// raises on the current row of ds (with CODIGOEMPRESA, CODIGOFUNCCONTR,
// DATAINICIAL and DATAFINAL): "Empresa 1, contrato 3: os dias do período
// aquisitivo de 01/03/2022 a 28/02/2023 não cabem nos 0 a 366 dias de um
// período: faltas (DIASFALTAS) 2147483647."
constexpr int kDiasMaximosPeriodo = 366;
void VerificarDiasPeriodo(Db::TkClientDataSet& ds);

// The employee's vacation list, open on its first row: one row per
// acquisition period and vacation receipt (a period without a receipt yet
// has empty vacation columns), in order of the period's start and then the
// vacation's start. Fields: DataInicial, DataFinal (the acquisition period),
// DataInicialFerias, DataFinalFerias, DiasFerias, DiasAbono, TipoFerias (the
// receipt's kind), DiasFaltas, DiasAfast, DiasLicRem, DiasLicMatern,
// DiasServMilit. ultimosDois: only the latest two acquisition periods.
// Ownership: the service owns the list. It is freed at the next call (so a
// caller reads one employee's list at a time) or when the library unloads;
// callers never free it.
Db::TkClientDataSet* ListarFerias(int codigoEmpresa, int codigoFuncContr, bool ultimosDois);

}  // namespace Krolsfuncoes_u

// ---- Companies kept by another office ------------------------------------------
// Implemented in Krolsfuncoes_u_transferencia.cpp.
namespace Krolsfuncoes_u {

// Whether the company, or its establishment, was transferred to another
// accounting office (EMPRESA or ESTAB.TRANSFERIDAESCRITORIO = 1): its rows are
// kept for history but no longer reported. The codes come as the callers read
// them, as texts; a text that is not a whole number is no company (False).
bool EhEmpresaTransferidaEscritorio(std::string_view codigoEmpresa, std::string_view codigoEstab);
// The same answers for a run over many rows: each company and
// establishment read once, when first asked for.
class TEmpresasTransferidas {
 public:
  bool Transferida(std::string_view codigoEmpresa, std::string_view codigoEstab);

 private:
  std::map<std::pair<int, int>, bool> FRespostas;
};

}  // namespace Krolsfuncoes_u

// ---- Absences of a termination (database-backed) -----------------------------
// Implemented in Krolsfuncoes_u_faltas.cpp.
namespace Db {
class TkClientDataSet;
class TField;
}
namespace Krolsfuncoes_u {

// 1 when the contract's absences count in days: the company keeps its payroll
// in days (CFGEMPRESAROL.FOLHAHORADIA 1) and the contract is not hourly
// (salary type 2); else 0.
int PegarFolhaHoraDia(int folhaHoraDia, int tipoSalario);
// The daily load (minutes) of the contract's schedule in force at the date;
// 0 when none is.
int PegarCargaHoraDiaria(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);
// The absence days of the termination whose event rows the dataset holds: the
// references of the absence structures (02.07.0x.01/04/05), in days when
// folhaHoraDia is 1, else minutes divided by the daily load (0 without one).
// The dataset is left on the row it stood on.
double PegarDiasFaltas(Db::TkClientDataSet& ds, int folhaHoraDia, int cargaHoraDiaria);

}  // namespace Krolsfuncoes_u

// ---- Register services: structure lists, captions, options ---------------
// Implemented in Krolsfuncoes_u_registro.cpp.
namespace Krolsfuncoes_u {

// The structures of the normal worked hours (salary and hourly salary, day
// and night) whose references count as worked hours.
extern const std::vector<std::string> ESTRUTURAS;
// The structures of leaves paid by the company (their references are the
// leave's hours).
extern const std::vector<std::string> ESTRUTURASAFASTAMENTO;
// An absence (discounted days or hours): the structure begins with "02.01".
inline constexpr std::string_view kPrefixoEstruturaFalta = "02.01";
bool EstruturaDeFalta(std::string_view codigoEstrut);

// The caption of a health-plan charge kind: 1 "Mensalidade",
// 2 "Coparticipação", 3 "Adicional", 4 "Reembolso"; "" for any other.
std::string PegarDescricaoTipoDespesa(int tipoDespesa);

// The data dictionary's caption of a coded value: "CATEGESOCIAL" reads the
// eSocial categories (code + " - " + description); a field without captions
// or a value without one gives the value as text.
std::string PegarNomeValores(std::string_view campo, const rtl::Variant& valor);
// The same dictionary in the (value, dictionary) order some callers use:
// PegarValorDicionario(v, "CATEGESOCIAL") == PegarNomeValores("CATEGESOCIAL", v).
std::string PegarValorDicionario(const rtl::Variant& valor, std::string_view dicionario);

// The data dictionary. Captions come from CATEGORIAESOCIAL for
// "CATEGESOCIAL" and from DICIONARIOVALOR (NOMEDICIONARIO, VALOR, CAPTION)
// for every other dictionary name; the value is looked up as its trimmed
// text, and a value without a caption gives the value as text.
// A field is read as the dictionary column of its own name unless it was tied
// to another name with DefinirCampo; ties are kept by column name (case
// ignored), not by field object, so a freed dataset leaves nothing dangling.
class TkDicionario {
 public:
  void DefinirCampo(const Db::TField& campo, std::string_view nomeDicionario);
  std::string NomeDicionario(const Db::TField& campo) const;
  std::string PegarNomeValores(const Db::TField& campo, const rtl::Variant& valor) const;

 private:
  std::vector<std::pair<std::string, std::string>> FCampos;  // column (upper case), dictionary
};
TkDicionario& Dicionario();
// The eSocial categories of the "green and yellow" contract (107 and 108),
// whose 13th salary has no employer share to split by month.
bool EhContratoVerdeAmarelo(int categESocial);

// A company's register option in force at a date (CFGEMPRESAROLOPCAO: the
// row of the latest start on or before the date); "" when none.
std::string PegarCfgEmpresaOpcao(std::string_view opcao, int codigoEmpresa, rtl::TDateTime data);

}  // namespace Krolsfuncoes_u

// ---- GPS break and employer rate lookups ----------------------------------
// Implemented in Krolsfuncoes_u_porte.cpp (the company size, PegarPorteEmp,
// is with the calculation lookups below).
namespace Krolsfuncoes_u {

// The GPS break of the option in force at a date (CFGEMPRESAROLOPCAO.QUEBRAGPS).
int PegarQuebraGPS(int codigoEmpresa, rtl::TDateTime data);
// The employer's INSS rate (percent) in force at a date: the company's GPS
// table (table 1, the row of the latest DATAINICIAL up to the date, its
// PERCPARTEEMP, before any relief factor), the register's rate (RELCALCREGRA
// 454) for a company without one, 0 for the sizes that pay no employer share
// (2, 3, 6). Establishment, other company, org chart and the flag are the
// callers' arguments and do not change it (one rate for every unit).
double PegarPercParteEmpresa(int codigoEmpresa, int codigoEstab, rtl::TDateTime data, int codigoOutEmp, int porte,
                             std::string_view classifOrgan, bool flag);
// The other company a contract's payroll is apportioned to in the month
// (FUNCRATEIO: the row with the latest DATAINICIAL up to the month's last
// day); 0 when none.
int PegarUltimoRateioCompet(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime mes);
// The months of the year the twelfths of a 13th salary belong to, from the
// base of internal event 5043. The base's whole part holds one decimal digit
// per month, January the most significant of twelve (so 111000000000 is
// January to March, 11 is November and December): 0 no twelfth, 1 "13°
// Normal", 2 "13° API", 3 "13° APP". Element i is month i + 1. A digit above
// 3, a negative base or one of more than twelve digits raises.
rtl::TkWordArray ConverterDoubleParaAvosNaCompet(double baseEvento);

}  // namespace Krolsfuncoes_u

// ---- Calculation lookups (database-backed) ----------------------------------
// Implemented in Krolsfuncoes_u_calculo.cpp.
namespace Krolsfuncoes_u {

// The income-tax deduction per dependant in force at the date: DEDUCAODEPEND
// of the ordinary table (FAIXAIRRF.TIPOTABELA 1) with the latest DATAINICIAL
// on or before it; 0 for a null date or when no table is in force.
double GetDeducaoPorDependenteIRRF(rtl::TDateTime data);
// x when it is 0 or more, else 0.
double ValidarValorNegativo(double x);
// The filter of a dataset on one calculation period: "CodigoPerCalculo = n"
// for a whole number (blanks around it ignored); any other text raises
// Kpqclass::EkParam naming "pCodigoPerCalculo", so the text never reaches a
// filter.
std::string FiltroPeriodoCalculo(std::string_view codigoPerCalculo);
// The company size in force at the date: PORTEEMP of the company's option row
// (CFGEMPRESAROLOPCAO) with the latest DATAOPCAO on or before it, else
// EMPRESA.PORTEEMP (0 for an unknown company). Sizes 10 and 11 are under
// payroll-tax relief; 2, 3 and 6 pay no employer share; 9 and 10 stop the
// register's INSS summary of a 13th salary.
int PegarPorteEmp(int codigoEmpresa, rtl::TDateTime data);
// That option's DATAOPCAO, or the date itself when the company has none.
rtl::TDateTime PegarDataOpcaoEmpresa(int codigoEmpresa, rtl::TDateTime data);
// The company's monthly (kind 1) calculation period of the competence's
// month; 0 when it has none.
int ObterCodigoPerCalculoTipoNormal(int codigoEmpresa, rtl::TDateTime compet);
// The dates of an intermittent call-up. Kind 1: [first work day, last work
// day] (FUNCCONTRINTERMITENTE.DATAINICIAL and DATAFINAL); a call-up code is
// the company's number of the call-up and names one row, the first by
// company and contract should several share it; both elements are null for
// an unknown code. Any other kind: an empty array.
rtl::Variant PegarDatasConvocacao(int tipo, int codigoConvocacao);
// The currency's quotation on the date (COTACAO of that very day; the time
// of day is ignored). No quotation that day raises ECotacaoInexistente,
// "Não existe cotação para dd/mm/yyyy": a report in another currency cannot
// print without it. The reports choose the date (payroll start or end,
// payment, termination). The message names its cause whole: a report that
// puts its step in front of its failures lets this one through as it is.
class ECotacaoInexistente : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};
double PegarCotacao(int codigoMoeda, rtl::TDateTime data);
// The same for a report whose panel chose the date: a missing quotation is
// bad input, refused naming that parameter (the host ends the run with
// "Parâmetro <name>: Não existe cotação para dd/mm/yyyy", exit 2).
double PegarCotacao(int codigoMoeda, rtl::TDateTime data, Kpqclass::TkpqParamItem& parametroData);

// A company's GPS setting in force at a date (table 1 of GPS: the row with the
// latest DATAINICIAL on or before the date). Percentual is its PERCTERCOMPROC
// (the other-entities rate under a court process), 0 when the company has no
// row in force.
class TDadosGPS {
 public:
  TDadosGPS(int codigoEmpresa, rtl::TDateTime data);
  double Percentual = 0;
};

// An employee's service time in days from d1 to d2, both days counted (0 when
// d2 is before d1). The company and contract are kept for the callers' form;
// the count reads nothing else.
int CalcularTempoServicoEmDias(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime d1, rtl::TDateTime d2);
// The union of the contract's latest FUNCSINDICATO row; 0 when it has none.
int BuscarCodigoSindicatoFuncionarioAtual(int codigoEmpresa, int codigoFuncContr);

// The end of a contract's experience period (the admission, DATAADM, plus
// DIASEXPERIENCIA days less one) or of its extension (plus DIASPRORROGACAO
// too), as the contract and letter statements compute it.
// Decisions:
// - The statements add the days only where the sum stays inside the dates
//   the database holds and give null otherwise:
//     CASE WHEN n BETWEEN DATEDIFF(DAY FROM FC.DATAADM TO DATE '0001-01-01')
//       AND DATEDIFF(DAY FROM FC.DATAADM TO DATE '9999-12-31')
//     THEN DATEADD(n DAY TO FC.DATAADM) END
//   so one contract's odd admission or day count stops no other row of the
//   statement (the engine would end the whole statement on it).
// - Where the row is read, VerificarFimPrazo raises when the column `campo`
//   of the current row (with CODIGOEMPRESA and CODIGOFUNCCONTR) is null for
//   that reason, naming the contract and its stored values: "Empresa 1,
//   contrato 3: o fim da experiência não cabe nas datas do banco de dados
//   (01/01/0001 a 31/12/9999): admissão (DATAADM) 31/12/9999, 45 dias de
//   experiência (DIASEXPERIENCIA)." A null the statement gives for another
//   reason (no experience or extension days) passes.
enum class TPrazoContrato { Experiencia, Prorrogacao };
void VerificarFimPrazo(Db::TkClientDataSet& ds, std::string_view campo, TPrazoContrato prazo);
// The same end computed where the row is read (summed wide): raises as
// above, naming the contract, when it passes the database's dates.
rtl::TDateTime FimPrazo(int empresa, int contrato, rtl::TDateTime admissao, int diasExperiencia, int diasProrrogacao,
                        TPrazoContrato prazo);
// The same decision for a registered notice's end (the notice date,
// DATAAVPREVIO, plus the worked days, DIASAVISOTRAB, as the notice
// statements compute the termination date a termination not yet calculated
// will have): the column `campo` of the current row is null only where that
// sum passes the database's dates, and the row (with CODIGOEMPRESA,
// CODIGOFUNCCONTR, DATAAVPREVIO and DIASAVISOTRAB) is named: "Empresa 1,
// contrato 5: o fim do aviso prévio não cabe nas datas do banco de dados
// (01/01/0001 a 31/12/9999): aviso (DATAAVPREVIO) 31/12/9999, 30 dias
// trabalhados (DIASAVISOTRAB)."
void VerificarFimAviso(Db::TkClientDataSet& ds, std::string_view campo);
// The end of the notice period a listing prints (the notice date plus its
// indemnified, worked and recovered days, DIASAVINDEN, DIASAVISOTRAB and
// DIASAVREAV, one less when the count starts on the notice date,
// INICIOCONTAGEM 1), computed where the row is read: a sum past the
// database's dates raises naming the notice, as above.
void VerificarFimPeriodoAviso(Db::TkClientDataSet& ds);
// The same decision for a vacation receipt's end and return (the day after
// it): where the receipt stores no end, it is the start, DATAINICIALFERIAS,
// plus DIASFERIAS days less one. The statements give DATAFINALFERIAS or
// DATARETORNOFERIAS null only where that date passes the database's dates;
// the receipt is named by its stored values: "Empresa 1, contrato 12: o
// retorno das férias não cabe nas datas do banco de dados (01/01/0001 a
// 31/12/9999): fim das férias (DATAFINALFERIAS) 31/12/9999." (without a
// stored end: "o fim das férias ...: início das férias (DATAINICIALFERIAS)
// 01/12/2024, 2147483647 dias de férias (DIASFERIAS).").
void VerificarRetornoFerias(Db::TkClientDataSet& ds);
// The days a vacation receipt prints around its bonus, from the current row
// of ds and `dias` whole bonus days: the bonus's end (DATAABONO + dias - 1),
// the vacation's start after a bonus taken first (DATAINICIALFERIAS + dias)
// or its end before a bonus taken last (DATAFINALFERIAS - dias). A day past
// the database's dates raises naming the receipt, as above: "Empresa 1,
// contrato 6: o fim do abono não cabe nas datas do banco de dados (01/01/0001
// a 31/12/9999): início do abono (DATAABONO) 31/12/9999, 10 dias de abono
// (DIASABONO)." A stored date missing names it too: "... o recibo de férias
// de 03/06/2024 tem 10 dias de abono (DIASABONO) sem início do abono
// (DATAABONO)." (callers ask only where the receipt has bonus days).
enum class TDiaAbono { FimAbono, InicioFeriasAposAbono, FimFeriasAntesDoAbono };
rtl::TDateTime DiaAbono(Db::TkClientDataSet& ds, TDiaAbono dia, std::int64_t dias);
// The same decision for the months a vacation's averages read: the widest
// window, `meses` months, up to the month before the acquisition period's
// end (DATAFINAL, `fimPeriodo`). A period ending so early that the window
// would begin before January 0001 names the contract: "Empresa 1, contrato
// 3: a janela de 12 meses das médias não cabe nas datas do banco de dados
// (01/01/0001 a 31/12/9999): fim do período aquisitivo (DATAFINAL)
// 01/01/0001."
void VerificarJanelaMedias(int empresa, int contrato, rtl::TDateTime fimPeriodo, int meses);

}  // namespace Krolsfuncoes_u

// ---- Work schedules -----------------------------------------------------------
// Implemented in Krolsfuncoes_u_escalas.cpp (the table model is described
// there).
namespace Krolsfuncoes_u {

// One day of a schedule's model week(s): its date, its kind (TIPOHORARIO) and
// its worked blocks (entry, exit in minutes after midnight) in order.
struct TDiaEscala {
  rtl::TDateTime Data = 0;
  int Tipo = 1;
  std::vector<std::pair<int, int>> Blocos;
};
// The schedule's detail days in date order; empty for an unknown code.
std::vector<TDiaEscala> DiasEscala(int codigoEscala);
// The weekday name of a date in lower case ("domingo" .. "sábado").
std::string NomeDiaEscala(rtl::TDateTime data);
// A schedule that is not made of whole weeks (12x36) by its name and length,
// "12x36, ciclo de 2 dias"; "" for a weekly schedule or an unknown code.
std::string CicloEscala(int codigoEscala);

// The schedule as a flat array indexed from -1: element -1 the code, element 0
// the record length n, then one record per day. Its name is the weekday, a
// cycle's day its place in the cycle ("1º dia"). Form 1: name, the marks of each
// block (-1 unused), the day's kind (n = 4, 6, 8 ...). Form 2 (n = 4): name,
// first entry, last exit, minutes between the blocks (-1 none). Unknown code:
// element 0 is 0 and no record follows. mode and flag are accepted and change
// nothing.
rtl::Variant Escalas(int codigoEscala, int forma, int modo = 4, bool flag = true);
// The name of the schedule's first weekly-rest day, "" when none.
std::string EscalasPegarDSR(const rtl::Variant& escala);

// Summary texts of a schedule.
class TkHorarioResumido {
 public:
  // "Segunda-Feira a Sexta-Feira das 08:00 às 17:00, Sábado das 08:00 às
  // 12:00, Domingo DSR"; formato 2 abbreviates the day names, 4 writes them
  // in full; comIntervalo adds " com intervalo das 12:00 às 13:00". A cycle
  // opens with its name: "12x36, ciclo de 2 dias: 1º dia das 07:00 às 19:00,
  // 2º dia Folga".
  std::string Escalas(int codigoEscala, int formato, bool comIntervalo) const;
  // The days worked: "Segunda-Feira a Sábado"; a cycle that is not made of
  // whole weeks by its name and length: "12x36, ciclo de 2 dias".
  std::string DiasUteis(int codigoEscala, bool abreviado) const;
  // The week's number as the week headings print it after "Semana ".
  std::string GetDiaSemana(int semana) const;
};

}  // namespace Krolsfuncoes_u

// ---- Net listings: contract bank data (database-backed) ---------------------
// Implemented in Krolsfuncoes_u_liquido.cpp.
namespace Krolsfuncoes_u {

// A contract's bank account as one text: "Banco: 001 Ag.: 1234-5 C/C:
// 12345-6" (the agency's digit from AGENCIA, the account's from the
// contract; a part without digit shows without "-"; a missing agency or
// account is left out). "" when the contract has no bank.
std::string RetornarDadosBancariosContrato(int codigoEmpresa, int codigoFuncContr);

}  // namespace Krolsfuncoes_u

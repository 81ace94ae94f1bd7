#pragma once
// TrolOConsultaMedia: the averages engine. For one contract and one
// calculation (a termination, a vacation or a payroll period) it computes the
// averages of the averaged events from the months calculated before, and
// returns every averaging option it weighed with its months, so that the
// reports can show how each average was reached.
//
// Set-up it reads (database/schema/20-calculation.sql, section "Averages engine"):
//  - an averaged event is an event of the calculation whose procedure
//    (EVENTO.CODIGOPROCED) is one of kProcedimentosMedia and that has rows in
//    EVENTOMEDIA: one row per source event whose monthly values it averages,
//    by hours (REFEREVENTO, minutes) or by values (VALOREVENTO), with the
//    add-on of the hour value and the correction index of value averages;
//  - EVENTOMEDIAOPCAO: the options of an averaged event, each a number of
//    months looked back and a divisor rule;
//  - INDICECORRECAO / INDICECORRECAOFATOR: the monthly correction factors.
//
// Decisions:
//  - Months: monthly payroll calculations (PERIODOCALCULO.CODIGOTIPOCALC 1)
//    of the contract, summed per competence. Every option of an averaged
//    event lists the same months, those of its widest option; an option uses
//    the last Meses of them (Usada), so the narrower options show the older
//    months as not used. Months before the contract (or before the window
//    start a termination gives) are not listed.
//  - Windows by calculation kind (TipoCalculo): terminations (60, 61) look
//    back from the termination month, whose own column ("Rescisão",
//    TipoCompetencia 0) holds the source event's value in the termination
//    and counts as that month; vacations (50) take the competences of the
//    vacation's acquisition period (FaixaCompetencias mode 5; DataPerAquis is
//    the period's start); any other kind looks back from the month before the
//    competence.
//  - Divisor: rule 1 divides by Meses, or by the months listed in the window
//    when DivisorProporcional is set (a contract younger than the window);
//    rule 2 divides by the months that have a value (Contagem). A divisor of
//    0 gives an average of 0.
//  - Per source event the option with the highest value is used (the first
//    in set-up order on a tie); the others are discarded. An option of a
//    months count that the contract's union excludes for the averaged event
//    (SINDEXCECAOMEDIADET, the union of FUNCSINDICATO in force at the
//    termination date, else at DataInicial) is always discarded; when the
//    union excludes every option, none is used and the average is 0. The
//    options of a source event follow its set-up order (MESES descending).
//  - Value averages are corrected month by month by the index factor (no
//    factor: corrected = original); hour averages are not corrected and
//    their TituloC12 is "null".
//  - Result key: the averaged event's code. TKeyMediaComparer's hash gives
//    the same number, so both the hashed look-up and the plain event-code
//    look-up find the list (the engine runs for one contract at a time).
//  - Settings that no rule reads (payment dates, termination kind, period
//    code outside payroll calculations) are kept as the callers set them.
//  - Class types: a source event with teacher rows (CALCULOPROF) of the
//    contract in the window's monthly calculations is averaged per class
//    type instead of on the contract's months: one set of options per class
//    type (CodigoProfTipoAula), whose months are that class type's values
//    (value averages) or references (hour averages); ValorHoraMedia is the
//    class type's VALORAULA (FUNCSALARIOPROF in force at the calculation's
//    date) with the add-on; ValorEventoTipoAula is the calculation's teacher
//    value of the averaged event and class type (a vacation's rows by its
//    start, a termination's by the termination periods and complement, a
//    payroll's by its period). The used option is chosen per source event
//    and class type. Without teacher rows CodigoProfTipoAula is 0 and
//    ValorEventoTipoAula equals ValorEventoTotal.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/Kaviso.h"
#include "rtl/DateTime.h"

namespace Krolconsultamedia {

// Calculation procedures of the events paid by an average.
inline constexpr int kProcedimentosMedia[] = {23, 24, 25, 26, 48, 49, 89, 92};

// One month (or the termination's own column) of an option. The base kind is
// an hour average: values are minutes, shown as hour texts.
class TkMediaCompetencia {
 public:
  virtual ~TkMediaCompetencia() = default;

  bool Usada = false;
  double ValorOriginal = 0;
  double ValorCorrigido = 0;
  int TipoCompetencia = 1;  // 0: the termination's own column
  rtl::TDateTime Competencia;
  double Fator = 0;  // 0: no correction factor for the month

  virtual std::string TextoValor(std::string_view horaCent, bool arredonda) const;
  virtual std::string TextoValorCorrigido(std::string_view horaCent, bool arredonda) const;
};

// A month of a value average: money, "#,##0.00".
class TkMediaCompetenciaValor : public TkMediaCompetencia {
 public:
  std::string TextoValor(std::string_view horaCent, bool arredonda) const override;
  std::string TextoValorCorrigido(std::string_view horaCent, bool arredonda) const override;
};

// The outcome of an option: its average and value, with the text the
// statements print in their summary.
class TkResultadoMedia {
 public:
  bool Horas = false;
  double Media = 0;  // minutes or money per month
  double Valor = 0;  // money: hours x hour value, or the value average
  double ValorHora = 0;
  bool HoraCent = false;  // the company's hour format, for the text

  std::string Texto() const;
};

// One averaging option: a source event averaged over a number of months with
// a divisor.
class TkMediaCalculo {
 public:
  int Meses = 0;
  int Contagem = 0;  // months of the window with a value
  int Divisor = 0;
  rtl::TDateTime DataPerAquis;  // 0 outside vacations
  rtl::TDateTime Data1, Data2;  // the window's first and last day
  std::vector<std::unique_ptr<TkMediaCompetencia>> Competencias;
  int Evento = 0;        // source event
  int CodigoEvento = 0;  // averaged event
  std::string DescrEvento;
  std::string TituloFator;
  std::string TituloC9, TituloC10, TituloC11, TituloC12, TituloC13, TituloC14;
  bool Utilizada = false;
  double ValorEventoTipoAula = 0;
  double ValorEventoTotal = 0;  // the averaged event's value in the calculation
  double ValorHoraMedia = 0;    // hour averages: hour value with the add-on
  double ValorMedia = 0;        // the option's value (Resultado.Valor)
  TkResultadoMedia Resultado;
  int CodigoProfTipoAula = 0;  // the class type of a teacher option, else 0

  bool MediaHoras() const { return Resultado.Horas; }
};

using TkListaMediaCalculo = std::vector<std::unique_ptr<TkMediaCalculo>>;
// Averaged event (the key of TKeyMediaComparer) -> its options.
using TkEventoMediaCalculo = std::map<int, TkListaMediaCalculo>;

struct TKeyMedia {
  int CodigoEmpresa = 0;
  int CodigoFuncContr = 0;
  int CodigoEvento = 0;
};

class TKeyMediaComparer {
 public:
  virtual ~TKeyMediaComparer() = default;
  void SetCodigoEmpresa(int codigo) { FChave.CodigoEmpresa = codigo; }
  void SetCodigoFuncContr(int codigo) { FChave.CodigoFuncContr = codigo; }
  void SetCodigoEvento(int codigo) { FChave.CodigoEvento = codigo; }
  TKeyMedia RetornaRecordChave() const { return FChave; }

  virtual bool Equals(const TKeyMedia& a, const TKeyMedia& b) const;
  // The dictionary key: the event code (see the decisions above).
  virtual int GetHashCode(const TKeyMedia& chave) const;

 private:
  TKeyMedia FChave;
};

// The key of (company, contract, event) as the reports compute it.
int ChaveMedia(int codigoEmpresa, int codigoFuncContr, int codigoEvento);

class TrolOConsultaMedia {
 public:
  // avisos may be null; when given, set-up problems are added to it.
  explicit TrolOConsultaMedia(Kaviso::TkAviso* avisos = nullptr);
  static std::unique_ptr<TrolOConsultaMedia> Create(Kaviso::TkAviso* avisos = nullptr) {
    return std::make_unique<TrolOConsultaMedia>(avisos);
  }
  ~TrolOConsultaMedia();
  TrolOConsultaMedia(const TrolOConsultaMedia&) = delete;
  TrolOConsultaMedia& operator=(const TrolOConsultaMedia&) = delete;

  // ---- settings, set before every Executar
  int CodigoPerCalculo = 0;    // payroll calculations: the period calculated
  int TipoCalculo = 0;         // 60/61 terminations, 50 vacations, else a payroll kind
  rtl::TDateTime Competencia;  // first day of the calculation's month
  // Terminations: the start of the averages window (CalcularDataInicialRescisao)
  // and the termination date. Vacations: the vacation's first and last day.
  // Payroll calculations: the payroll's dates.
  rtl::TDateTime DataInicial, DataFinal;
  rtl::TDateTime DataPgto, DataPgto2;
  std::string CodigoEmpresa, CodigoFuncContr;  // decimal texts
  int TipoRescisao = 0;
  int16_t Complementar = 0;
  int CodigoProfTipoAula = 0;        // kept: the options' class types come from the data
  double ValorHoraInformado = 0;     // > 0: the hour value to use instead of the contract's
  bool DivisorProporcional = false;  // fixed divisors count the months listed
  bool DadosSimulados = false;       // terminations: read the simulated/reinstated tables
  bool GerarDescartadas = true;      // keep the discarded options in the result

  // Computes the result for the settings. Raises rtl::Exception for a company
  // or contract text that is not a code; database errors pass on.
  void Executar();

  // The last result (null before Executar or after it was taken).
  TkEventoMediaCalculo* EventoMediaCalculo() const { return FEventoMediaCalculo.get(); }
  // Hands the result over to the caller; the engine keeps no reference.
  std::unique_ptr<TkEventoMediaCalculo> RetirarEventoMediaCalculo() { return std::move(FEventoMediaCalculo); }

 private:
  Kaviso::TkAviso* FAvisos;
  std::unique_ptr<TkEventoMediaCalculo> FEventoMediaCalculo;
};

// The averages window of a termination: its first day, `flag` True when the
// contract began inside it (the window is cut at the admission). The window
// reaches back over the widest option of EVENTOMEDIAOPCAO (12 months when
// there is none), counting the termination month. A zero dataAdm is read
// from the contract.
rtl::TDateTime CalcularDataInicialRescisao(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime dataResc,
                                           rtl::TDateTime dataAdm, bool& flag);

// The competences (first days of months) that belong to the period inicio ..
// fim, by counting mode: 2 the dates themselves; 3 from the start's month to
// the end's month when the period ends on a month's last day, else to the
// month before; 4 from the start's month when it starts on the 1st, else from
// the next month, to the end's month; 5 as 3 for a start on the 15th or
// earlier, and from the next month to the end's month for a start on the 16th
// or later. False (nothing set) for any other mode.
bool FaixaCompetencias(int modo, rtl::TDateTime inicio, rtl::TDateTime fim, rtl::TDateTime& compInicial,
                       rtl::TDateTime& compFinal);

// The kind of an option's average as a caption: "Média de Horas (12 meses)"
// or "Média de Valores (6 meses)".
std::string GetTipoMediaHoraExtFMT(const TkMediaCalculo& opcao);

}  // namespace Krolconsultamedia

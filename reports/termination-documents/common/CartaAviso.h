#pragma once
// What the employer's notice letters and the resignation requests share: the
// notice paragraphs of each kind, the two option lines of the reduced working
// time during a worked notice, the blanks printed for a payment date or hour
// not given, and the bounded printing of one letter.
#include <functional>
#include <string>
#include <string_view>

#include "report/Krwbasedll.h"
#include "report/Krwclass.h"
#include "rtl/DateTime.h"

namespace CartaAviso {

enum class TTipoAviso { Indenizado, TrabalhadoParcial, Trabalhado };

// The two paragraphs of the employer's notice, formats of the runtime's
// format routine. The worked kinds share the second one (its double blank
// before "a partir" is the letter's own).
inline constexpr std::string_view kIndenizado1 =
    "Pelo presente o(a) notificamos que não mais serão utilizados os seus serviços pela nossa empresa, a partir "
    "de %s, por isso vimos avisá-lo nos termos e para os efeitos do disposto no Artigo 487, Item II, Cap. VI, "
    "Título IV do Decreto Lei nº 5452 de 01/05/1943 (CLT).";
inline constexpr std::string_view kIndenizado2 =
    "Em consonância com regras trabalhistas vigentes, notificamos que o presente aviso prévio de %0:s dias, "
    "será (%1:s).";
inline constexpr std::string_view kParcial1 =
    "Pelo presente o(a) notificamos que a %0:s dias (Sendo %1:s dias trabalhados e %2:s dias indenizados), não "
    "mais serão utilizados os seus serviços pela nossa empresa, por isso vimos avisá-lo nos termos e para os "
    "efeitos do disposto no Artigo 487, Item II, Cap. VI, Título IV do Decreto Lei nº 5452 de 01/05/1943 (CLT).";
inline constexpr std::string_view kTrabalhado1 =
    "Pelo presente o(a) notificamos que a %0:s dias (Trabalhado), não mais serão utilizados os seus serviços "
    "pela nossa empresa, por isso vimos avisá-lo nos termos e para os efeitos do disposto no Artigo 487, Item "
    "II, Cap. VI, Título IV do Decreto Lei nº 5452 de 01/05/1943 (CLT).";
inline constexpr std::string_view kContagem2 =
    "Em consonância com regras trabalhistas vigentes, notificamos que a contagem dos dias do presente aviso "
    "prévio iniciar-se-á  a partir de %0:s, terminando em %1:s.";

// The resignation request's texts: the notice served, not served with its
// discount accepted, not served with no discount asked. Their doubled blanks
// and the first one's missing full stop are the letter's own.
inline constexpr std::string_view kPedidoCumprido =
    "De acordo  com inciso XXI do art. 7º da Constituição da República, a partir de %0:s da  data de entrega deste "
    "aviso,  deixarei  os  serviços  desta  Empresa  por  livre  e espontânea vontade.  Notifico ainda que a "
    "contagem dos dias do presente aviso prévio iniciar-se-á a partir de %1:s terminando em %2:s.";
inline constexpr std::string_view kPedidoComDesconto =
    "Deixo claro que não cumprirei o aviso prévio de %s, estando ciente que a empresa poderá descontá-lo das "
    "minhas verbas rescisórias, assumindo na íntegra art. 487, § 2º da CLT";
inline constexpr std::string_view kPedidoSemDesconto =
    "Deixo claro que não cumprirei o aviso prévio de %s, outrossim, solicito a empresa que o valor do mesmo, não "
    "seja descontado das minhas verbas rescisórias, cfe. prevê o art. 487, § 2º da CLT.";
// The resignation request's payment hour descriptor: minutes as a clock time
// (510 prints 08:30, as on the employer's letters). A centesimal reading
// (FCH) would print a time of day as 08,50.
inline constexpr std::string_view kMascaraHoraPedido = "THM;AL;ER;MP(HH:NN)";

// A day count with its unit: " Dia" for one, else " Dias" (lower case when
// asked).
std::string DiasTexto(const std::string& contagem, bool minusculas = false);

inline constexpr std::string_view kDataEmBranco = "____/____/_______";
inline constexpr std::string_view kHoraEmBranco = "____:____";

// The employee's name with the social name, into "pNomeFuncionario".
void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& rel);

// Fills the option lines "R3"/"R4" and enables "Etiqueta30"/"Etiqueta31" by
// the worked flag. `linhasAntes`: the plain lines are written whatever the
// flag (else only for a worked notice). A definition without
// "pListarUltimoDiaTrab" leaves lines and labels as they are. The options'
// heading, the layout object `titulo`, prints only where the options do (a
// worked notice in a definition that has them).
void PreencherOpcoesAviso(Krwbasedll::TkrwBaseDll& rel, std::string_view titulo, bool trabalhado,
                          rtl::TDateTime dataResc, const std::string& textoDataResc, bool linhasAntes);

// A payment date given as exactly one blank prints as the date blank; any
// other text (an empty one included) stays.
std::string DataPgto(const std::string& texto);
// The payment hour from minutes through the formatted time: 0 minutes print
// as the hour blank.
std::string HoraPorFormatTime(const std::string& textoMinutos);
// The payment hour through the letter's descriptor, unless the parameter's
// trimmed text is "00:00", "0" or empty.
std::string HoraPorTexto(std::string_view descritor, const std::string& textoHora);

// Lists "Carta não impressa: contrato " and the current row's contract code
// under "Mensagem": a letter the run leaves out.
void CartaNaoImpressa(Krwbasedll::TkrwBaseDll& rel);

// Each letter (and each copy) is handed to one person: the letter's section
// starts a new page whenever the page already holds one (the engine's page
// break of a section). Inline, so that the letters that compile in none of
// this file's routines (experience-contract and employee's notice letters)
// share it.
inline void CartaPorPagina(Krwbasedll::TkrwBaseDll& rel, int secao) {
  if (auto* s = rel.Rep()->GetSections(secao)) s->ForceNewPage = true;
}

// Prepares and prints one letter as `secao`, on a page of its own
// (CartaPorPagina). The engine may refuse a section;
// the same row is prepared and offered again, at most three times in all.
// A letter still refused is skipped with CartaNaoImpressa. Answers whether it
// printed.
bool ImprimirCarta(Krwbasedll::TkrwBaseDll& rel, int secao, const std::function<void()>& preparar);

}  // namespace CartaAviso

#pragma once
// TrolOSefip: our SEFIP generator. GenSefip takes the 35 positional
// arguments of the SEFIP run, gathers the workers of the selected companies
// at the competence and writes them to a file through krw::GravarArquivoSaida
// (which chooses its directory), then prints a verification listing through
// the report whose registry handle it receives.
//
// The file's name: "SEFIP.RE" for a run that is not separated (argument 20
// False or FPAS code 0); a run separated by FPAS code (20 True, 21 above 0)
// writes "SEFIP_<code>.RE" (e.g. "SEFIP_515.RE"), so the calls of one run,
// one per code, keep each other's files; a separated call without workers
// writes no file.
//
// The file is a plain fixed-width layout of ours, not the official one; every
// record is 120 bytes followed by CR LF, numbers right-aligned with zeros,
// texts left-aligned with blanks, without accents (Kutil::LimparAcentuacao;
// any other character outside ASCII becomes a blank):
//   "00" competence (MMYYYY), FPAS code (3), number of company records (6),
//        blanks;
//   "10" company code (6), CNPJ (14), FPAS code (3), company name (60), blanks;
//   "30" company code (6), contract (8), PIS (11), name (60),
//        remuneration in cents (15), FGTS deposit in cents (15) — truncated
//        to the line;
//   "90" number of worker records (8), remuneration total in cents (15),
//        FGTS total in cents (15), blanks.
// Workers: the contracts of the selected companies (argument 1), in service
// at the competence (admitted by its last day, not dismissed before its
// first), narrowed by establishment (2, the place in force at the month's
// end), contract (4); with an FPAS code (21) above 0 only companies whose GPS
// setting in force at the competence has that code. The remuneration is the
// INSS base (BASEINSSEMP) and the deposit the FGTS value the tax rows
// (IMPOSTOCALCULO) of every period of the competence hold (the monthly
// payroll, a vacation paid apart, the month's terminations...), the 13th
// salary's periods apart: a worker dismissed in the month is declared with
// the month's pay, its deposit 0 when the termination's FGTS goes to the
// GRFC, and a director without FGTS with his pro-labore. Contracts with
// neither an INSS nor an FGTS base are left out.
// Selections (1, 2, 4, 5) are read only through FilterInterval, which refuses
// anything but codes, lists and intervals.
//
// The verification listing prints sections of the report's definition: 10
// per company (variables "SefipEmpresa", "SefipFPAS", "SefipCompet"), 8 per
// worker ("SefipPIS", "SefipNome", "SefipRemuneracao", "SefipFGTS") and 9
// with the totals ("SefipTotalRemuneracao", "SefipTotalFGTS",
// "SefipTrabalhadores"). A handle that is not a live report is refused.
//
// The other arguments are kept for the callers' sake and do not change the
// file. The result is the number of worker records written.
#include <cstdint>
#include <functional>
#include <string>

#include "rtl/DateTime.h"

namespace Krolosefip_u {

// One call's arguments, in order.
struct TArgumentosSefip {
  std::string Empresas, Estabs;
  int CodigoOutEmp = 0;
  std::string Contratos, Terceiros, Arg6;
  int Arg7 = 0, Arg8 = 0, Arg9 = 0, TipoArq = 0, CodigoImposto = 0, VariacaoImposto = 0, TipoGPS = 0;
  bool Arg14 = false;
  rtl::TDateTime Arg15 = 0, Arg16 = 0, Arg17 = 0, Compet = 0;
  int CodigoGrupoProc = 0;
  bool Separado = false;
  int CodigoFPAS = 0, Arg22 = 0, Arg23 = 0;
  intptr_t Relatorio = 0;
  int Modalidade = 0;
  std::string Arg26;
  int Arg27 = 0, Arg28 = 0, Arg29 = 0, ControleBaixas = 0, CodigoPerCalcAgrupador = 0;
  rtl::TDateTime CompetIni = 0, CompetFim = 0;
  int Arg34 = 0;
  bool Arg35 = false;
};

// Called with every call's arguments before the generator works (tests
// record them; a handler that throws makes the call fail). Empty: none.
using TObservadorSefip = std::function<void(const TArgumentosSefip&)>;
void SetObservadorSefip(TObservadorSefip observador);

class TrolOSefip {
 public:
  int GenSefip(const std::string& empresas, const std::string& estabs, int codigoOutEmp, const std::string& contratos,
               const std::string& terceiros, const std::string& arg6, int arg7, int arg8, int arg9, int tipoArq,
               int codigoImposto, int variacaoImposto, int tipoGPS, bool arg14, rtl::TDateTime arg15,
               rtl::TDateTime arg16, rtl::TDateTime arg17, rtl::TDateTime compet, int codigoGrupoProc, bool separado,
               int codigoFPAS, int arg22, int arg23, intptr_t relatorio, int modalidade, const std::string& arg26,
               int arg27, int arg28, int arg29, int controleBaixas, int codigoPerCalcAgrupador,
               rtl::TDateTime competIni, rtl::TDateTime competFim, int arg34, bool arg35);

  int Gerar(const TArgumentosSefip& a);
};

}  // namespace Krolosefip_u

// A small listing for the host's tests and benchmark: a header on every page
// (section 1), one detail line per number up to pLinhas (section 2), and a
// message with the count when it printed any. pFalhar lists a message and then fails; pAbortar
// ends the run silently before that line; pErro prints the lines and then
// lists a failure under "Erro" instead of raising it; pRecusar lists why it
// prints nothing and ends; pData, a text, is read as a date by the code. With
// pArquivo the run first writes a file of that name beside its document
// ("<n> linhas") and counts its lines as its rows (none: an empty selection).
// The configuration hook marks the header, so a test sees that the host
// called it on the run's report.
#include "krwBaseDllReg.h"
#include "report/HostServices.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

class TkrwHostTest : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.2.3.4]"; }

  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override {
    TkrwBaseDll::DepoisConfigurar(AParent);
    RepObjCaption("lbConfig", "configurado");
  }

  void ImprimirInterno() override {
    const int linhas = GetParams().Param("pLinhas").GetAsInteger();
    Rep()->MsgConfigurar("Problemas");
    if (const std::string arquivo = GetParams().Param("pArquivo").GetAsString(); !arquivo.empty()) {
      krw::GravarArquivoSaida(arquivo, rtl::IntToStr(linhas) + " linhas\n");
      Rep()->ContarRegistros(linhas);
    }
    if (GetParams().Param("pFalhar").GetAsBoolean()) {
      Rep()->MsgMensagem("Antes da falha");
      throw rtl::Exception("Falha pedida pelo teste");
    }
    if (!GetParams().Param("pData").GetAsString().empty())
      RepParam("R2", rtl::DateToStr(rtl::StrToDate(GetParams().Param("pData").GetAsString())));
    if (GetParams().Param("pRecusar").GetAsBoolean()) {
      Rep()->MsgConfigurar("Atenção");
      Rep()->MsgMensagem("Informe o período de cálculo.\r\nNada foi impresso.");
      return;
    }
    const int abortar = GetParams().Param("pAbortar").GetAsInteger();
    for (int i = 1; i <= linhas; ++i) {
      if (RepShowProgress(i, linhas)) return;
      if (i == abortar) rtl::Abort();
      RepParam("R1", i);
      RepParam("R2", rtl::FormatFloat("#,##0.00", i * 1234.5));
      RepPrintSection(2);
    }
    if (linhas > 0) Rep()->MsgMensagem(rtl::IntToStr(linhas) + " linhas impressas");
    if (GetParams().Param("pErro").GetAsBoolean()) {
      Rep()->MsgConfigurar("Erro");
      Rep()->MsgMensagem("Falha listada pelo teste");
    }
  }
};

}  // namespace

KRW_REGISTRAR_CLASSE(TkrwHostTest);

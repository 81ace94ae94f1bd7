// The payroll audits after the DCTFWeb statement: the payroll services run
// the native audits of the company and competence (their findings are
// written in one committed transaction of their own, which reads the
// company's month back; their messages reach the run's message list), then
// the register prints those findings, one titled paragraph per rule.
#include <string>

#include "db/Kdmconexao_u.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Krolauditoriasnativas.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kAuditorias = "TkrolDPAuditoriasNativas";
}

void TkrolORRelacaoCalculo::ExecutarAuditoriasNativas() {
  // Both entry points' findings are written in one transaction, which reads
  // the company's month back before it commits: the register prints what it
  // wrote, whatever other runs of the month write at the same time.
  Krolauditoriasnativas::TkGravacaoAchados gravacao(FCodigoEmpresa, FCompet);
  Krolauditoriasnativas::TkrolUtilsAuditoriasNativas::InserirAuditoriaESocialEmpresas(
      FCodigoEmpresa, FCompet, FCurDebitosApuradosDCTFWebCopia.get());
  struct TDestruir {
    ~TDestruir() { Kutilform::DestruirDM(kAuditorias, ""); }
  } destruir;
  auto* modulo = dynamic_cast<Krolauditoriasnativas::TkrolDPAuditoriasNativas*>(
      Kutilform::CriarDMNovo(kAuditorias, nullptr));
  if (modulo == nullptr) throw rtl::Exception("Módulo de auditorias indisponível: " + std::string(kAuditorias));
  modulo->Preparar();
  modulo->Detalhado = true;
  auto& p = modulo->GetParams();
  p.SetValues("pCodigoEmpresa", rtl::IntToStr(FCodigoEmpresa));
  p.SetValues("pCompet", rtl::DateToStr(rtl::StartOfTheMonth(FCompet)));
  p.SetValues("pIndApuracao", rtl::IntToStr(PegarIndApuracao()));
  p.SetValues("pCodigoPerCalculo", rtl::IntToStr(FCodigoPerCalculo));
  modulo->Executar();
  Kutildb::DestruirSQL(FCurAuditoriasNativas);
  FCurAuditoriasNativas = gravacao.Gravar();
  Rep()->MsgMensagem(modulo->GetMsgTreeLista());
}

std::string TkrolORRelacaoCalculo::PegarTextoDescricaoAuditoria(Db::TField& campo) {
  // Kind 3 connections hand the text over as its UTF-8 bytes; ours are
  // UTF-8 already, so the bytes are the text.
  return Kdmconexao_u::PegarTipoCon() == 3 ? campo.AsBytes() : campo.AsString();
}

void TkrolORRelacaoCalculo::ImprimirAuditorias(int /*a*/, int /*b*/) {
  ExecutarAuditoriasNativas();
  auto& ds = *FCurAuditoriasNativas;
  if (ds.IsEmpty()) return;
  FinalizarPagina();
  ImprimirSubTitulo("AUDITORIAS FOLHA DE PAGAMENTO", false);
  AjustaFonteObjCaptionDaSection(8, false, false);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    using namespace Krolauditoriasnativas;
    const auto regra = TkEnumTipo<TRegrasAuditorias>::ValueToEnum(ds.FieldByName("AUDITORIA").AsInteger());
    AjustaFonteObjCaptionDaSection(43, true, false);
    RepParam("R0", rtl::Format("Auditoria: %s", {TkRegrasAuditoriasEnum::StrRegrasAuditorias(regra)}));
    RepPrintSection(43);
    const std::string descricao = PegarTextoDescricaoAuditoria(ds.FieldByName("DESCRICAO"));
    if (!descricao.empty()) {
      size_t inicio = 0;
      while (true) {
        const size_t fim = descricao.find(';', inicio);
        RepParam("R1", descricao.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        RepPrintSection(8);
        if (fim == std::string::npos) break;
        inicio = fim + 1;
      }
    }
    ImprimirSecao11SeCouber();
    ImprimirSecao10SeCouber();
  }
  AjustaFonteObjCaptionDaSection(8, true, false);
}

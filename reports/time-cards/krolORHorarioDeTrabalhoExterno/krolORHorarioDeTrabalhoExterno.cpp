#include "krolORHorarioDeTrabalhoExterno.h"

#include <algorithm>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "report/QuebraMemo.h"

namespace {

std::string FT(const rtl::Variant& m) { return Krolsfuncoes_u::FormatTime(m.AsFloat(), "0", "00"); }

// The day's name, then its first entry and exit when present.
void PassoDia(std::string& s, const rtl::Variant& v, int k) {
  s += " " + v[k + 1].AsString();
  if (v[k + 2].AsInteger() != -1) s += " : " + FT(v[k + 2]);
  if (v[k + 3].AsInteger() != -1) s += " às " + FT(v[k + 3]);
}

// At the rest day: a Saturday not written yet (and not the rest day itself)
// is the compensated day, then the rest day. A cycle has no Saturday.
void PassoRepouso(std::string& s, const std::string& repouso, bool ciclo) {
  if (!ciclo && s.find("sábado") == std::string::npos && repouso != "sábado") s += ", sábado: Compensado";
  s += ", " + repouso + ": DSR";
}

}  // namespace

std::string TkrolORHorarioDeTrabalhoExterno::TextoHorario(int forma, const rtl::Variant& v, const std::string& repouso,
                                                           const std::string& ciclo) {
  std::string s = "Horário: ";
  if ((forma == 1 || forma == 2) && !ciclo.empty()) s += ciclo + ":";
  if (forma == 1) {
    const int n = v[0].AsInteger();
    const int alto = v.HighBound();
    for (int k = 0; k + n <= alto;) {
      if (n >= 6) {
        if (rtl::SameText(v[k + 1].AsString(), repouso)) {
          PassoRepouso(s, repouso, !ciclo.empty());
        } else {
          // Every block of the day: a sheet that left one out would
          // understate the hours to be worked.
          PassoDia(s, v, k);
          for (int m = 4; m < n; ++m)
            if (v[k + m].AsInteger() != -1) s += (m % 2 == 0 ? " e das " : " às ") + FT(v[k + m]);
        }
        k += n;
      } else if (n == 4) {
        if (rtl::SameText(v[k + 1].AsString(), repouso))
          PassoRepouso(s, repouso, !ciclo.empty());
        else
          PassoDia(s, v, k);
        k += 4;
      } else {
        break;
      }
    }
  } else if (forma == 2) {
    const int n = v[0].AsInteger();
    // An empty array (n = 0) would never move on: it has no day to write.
    for (int k = 0; n > 0 && k + n < v.HighBound(); k += 4) {
      if (v[k + 2].AsInteger() == -1) continue;
      PassoDia(s, v, k);
      if (v[k + 4].AsInteger() != -1) s += " com " + v[k + 4].AsString() + " minutos de intervalo";
    }
  } else {
    s += std::string(102, '_');
  }
  return s;
}

void TkrolORHorarioDeTrabalhoExterno::ImprimirInterno() {
  auto& params = GetParams();
  const rtl::TDateTime inicial = rtl::StrToDate(params.GetValues("pDataInicial"));
  const rtl::TDateTime final_ = rtl::StrToDate(params.GetValues("pDataFinal"));
  if (Kutil::TimeStampDiff(Kutil::tsiDay, inicial, final_) > 31) {
    Rep()->MsgMensagem(0, "O período é maior que 32 dias.");
    rtl::Abort();
  }
  const bool codigos = rtl::Trim(params.GetValues("pCodigos")) == "1";
  const int forma = rtl::StrToInt(params.GetValues("pOpHorario"));

  Db::TkClientDataSet* ds = DataSetPrincipal();
  const int total = ds->RecordCount();
  int contador = 0;
  int alturaDescricao = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const std::string nomeEmpresa = ds->FieldByName("NomeEmpresa").AsString();
    const std::string nomeFunc = ds->FieldByName("NomeFunc").AsString();
    params.SetValues("pEmpresa", codigos ? rtl::FormatFloat("0000", ds->FieldByName("CodigoEmpresa").AsFloat()) + " " +
                                               nomeEmpresa
                                         : nomeEmpresa);
    params.SetValues("pFuncionario", codigos ? rtl::FormatFloat("000000", ds->FieldByName("CodigoFuncContr").AsFloat()) +
                                                   " " + nomeFunc
                                             : nomeFunc);
    RepPrintSection(8);

    const int escala = ds->FieldByName("CodigoEscala").AsInteger();
    rtl::Variant v;
    std::string repouso;
    if (forma == 1 || forma == 2) {
      v = Krolsfuncoes_u::Escalas(escala, forma, 4, true);
      if (forma == 1) repouso = Krolsfuncoes_u::EscalasPegarDSR(v);
    }
    params.SetValues("pDescrHorario", TextoHorario(forma, v, repouso, Krolsfuncoes_u::CicloEscala(escala)));
    // The sentence's section grows with it, keeping a blank line above the
    // column heads, so that a long schedule never runs over them.
    auto* descricao = Rep()->GetSections(9);
    if (alturaDescricao == 0) alturaDescricao = descricao->Height;
    const auto linhas = static_cast<int>(krw::LinhasDoMemo(params.GetValues("pDescrHorario"), 132).size());
    descricao->Height = std::max(alturaDescricao, linhas + 1);
    RepPrintSection(9);
    RepPrintSection(10);
    for (rtl::TDateTime d = inicial; d < final_ + 1; d = rtl::IncDay(d)) {
      params.SetValues("pDia", rtl::DateToStr(d) + " - " + rtl::FormatDateTime("ddd", d));
      RepPrintSection(11);
    }
    RepPrintSection(12);
    Rep()->SetCSLIsPageEnd(true);
    ++contador;
    RepShowProgress(contador, total);
  }
}

// The run: refusals, the GPS lines of the competence, the walk over them and
// the order in which the other blocks are called.
#include "krolORRelacaoCalculoCompletaExecucao.h"

#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

// Runs the complete payroll register from GPS rows grouped by company, establishment, other
// company and unit. Executar checks the parameters and the main dataset, builds and runs the
// grouped query, refuses orphan or absent rows, and then walks the result with one cursor kept in
// E. Each step of the walk loads the line's events, adds its GPS amounts to the four levels,
// prints the further blocks, and closes levels once the cursor has moved on. The helpers read
// whatever line that cursor is on, so both its position and the order of calls matter.
constexpr const char* kMascaraValor = "##,###,##0.00";

// Builds one summed column of the GPS query; the cast fixes the sum at two decimals. `coluna` may
// be a whole expression, as it is for ValorLiquido.
std::string Soma(const char* coluna, const char* nome) {
  return std::string("CAST(SUM(") + coluna + ") AS NUMERIC(18,2)) AS " + nome;
}

}  // namespace

// Keeps one result set for the last values asked for, so looking up many contracts of the same
// company and period costs one query. The returned pointer is FDados itself, still owned here: the
// next call moves its cursor, and a call with other values replaces it.
Kutildb::TkClientDataSet* TLeituraPorContrato::Procurar(const Kutildb::TValoresNomeados& valores, int contrato) {
  if (!FDados || valores != FValores) {
    // FValores is stored only after the query has run. If ExecutarSQL throws, the old rows remain
    // paired with the old values.
    FDados = Kutildb::ExecutarSQL(FSQL, valores, true, true, -1, "", nullptr, true);
    // FindKey searches on the active index, so this must be set before the first lookup on the new
    // rows.
    FDados->SetIndexFieldNames("CodigoFuncContr");
    FValores = valores;
  }
  return FDados->FindKey({rtl::Variant(contrato)}) ? FDados.get() : nullptr;
}

// Takes a position, not a name. The positions in E start at -1 and are filled in step 10 of
// Executar, so neither this nor CampoNulo can be used on them earlier.
std::string TExecucaoCompleta::TextoCampo(int campo) { return E.LinhasGPS->Fields(campo).AsString(); }
bool TExecucaoCompleta::CampoNulo(int campo) { return E.LinhasGPS->Fields(campo).IsNull(); }

// Compares the current line with the last one whose amounts were added, not simply with the
// previous line: a line without events does not update LinhaAcumulada.
bool TExecucaoCompleta::LinhaIgualAcumulada() {
  auto& l = *E.LinhasGPS;
  return l.Fields(E.fEstab).AsInteger() == E.LinhaAcumulada.Estab &&
         l.Fields(E.fOutEmp).AsInteger() == E.LinhaAcumulada.OutEmp &&
         l.Fields(E.fClassif).AsString() == E.LinhaAcumulada.Classif &&
         l.Fields(E.fEmpresa).AsInteger() == E.LinhaAcumulada.Empresa;
}

// A line's own amounts enter each level once (positions 3 to 6 every time),
// Terceiros once per level; column 18 receives every amount.
void TExecucaoCompleta::AdicionarValoresGPS(const std::array<double, 19>& v) {
  // Worked out once, before the sums, because it holds for the whole line. It relies on the caller
  // updating LinhaAcumulada only after this method returns.
  const bool mesmaLinha = LinhaIgualAcumulada();
  for (int nivel = 1; nivel <= kNiveis; ++nivel) {
    for (int k = 1; k <= 17; ++k) {
      const bool porEmpregado = k >= 3 && k <= 6;
      // Reads as: add when the position is 3 to 6 or the line is new, and Terceiros has not yet
      // been counted at this level. With v[1] = 100 on a repeated line, column 1 gains nothing
      // while column 18 still gains 100.
      if (!(!porEmpregado && mesmaLinha) && !TerceirosJaInformado(nivel, k)) E.ValoresGPSNivel[nivel][k] += v[k];
      E.ValoresGPSNivel[nivel][18] += v[k];
    }
  }
}

void TExecucaoCompleta::Executar() {
  auto& rep = *R.Rep();
  auto& params = R.GetParams();
  // 1
  rep.MsgConfigurar("Mensagens");
  auto* principal = R.DataSetPrincipal();
  // Without a main dataset the run ends silently; the same happens below when the dataset has no
  // row.
  if (principal == nullptr) return;
  E.fFolhaHoraDia = principal->FieldByName("FolhaHoraDia").Index();

  // 2: the main dataset on the period, from the parsed number only
  if (rtl::StrToIntDef(rtl::Trim(R.RepParam("pCodigoEmpresa")), 0) != 0) {
    // The company number decides only whether to filter; the filter itself comes from the
    // calculation period. "12" turns it on, while "" or "abc" parse to 0 and leave the dataset
    // unfiltered.
    principal->SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(R.RepParam("pCodigoPerCalculo")));
    principal->SetFiltered(true);
  } else {
    principal->SetFiltered(false);
    principal->SetFilter("");
  }
  // 3
  principal->First();
  if (principal->Eof()) return;
  // 4
  R.FExibirRefDias = static_cast<unsigned char>(rtl::StrToIntDef(rtl::Trim(params.GetValues("pHoraDia")), 1));
  // 5
  E.TipoCalculo = static_cast<unsigned char>(principal->FieldByName("CodigoTipoCalc").AsInteger());
  // Type 1 uses GPS kind 1, and types 21 and 23 use kind 2. Any other type stops here with a
  // message, so the rest of the run sees only these three.
  if (E.TipoCalculo == 1) {
    E.TipoGPS = 1;
  } else if (E.TipoCalculo == 21 || E.TipoCalculo == 23) {
    E.TipoGPS = 2;
  } else {
    rep.MsgMensagem(0, "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!");
    return;
  }
  // These values come from the first row left by the filter and serve for the whole run; the
  // competence drives the GPS query, the hours converter and the period lookup.
  E.Compet = principal->FieldByName("Compet").AsDateTime();
  E.HoraCent = principal->FieldByName("HoraCent").AsString();
  E.FolhaHoraDia = principal->Fields(E.fFolhaHoraDia).AsInteger();

  // 6: filters of the GPS query
  const int grupo = rtl::StrToIntDef(rtl::Trim(params.GetValues("pCodigoGrupoProc")), 0);
  const std::string empresas = rtl::Trim(params.GetValues("pCodigoEmpresa"));
  std::string filtroEmpresas =
      Kutilinclusao::FilterInterval("IE.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, empresas, true), 1,
                                    true, 1);
  if (grupo != 0 && !empresas.empty()) {
    // With both a group and a company list, the two conditions are joined, so a company has to
    // satisfy the group's filter and the list's.
    filtroEmpresas += Kutilinclusao::FilterInterval("IE.CodigoEmpresa", empresas, 1, true, 1);
  }
  const std::string filtroEstab =
      Kutilinclusao::FilterInterval("IE.CodigoEstab", rtl::Trim(params.GetValues("pCodigoEstab")), 1, true, 1);
  const std::string filtroOutEmp =
      Kutilinclusao::FilterInterval("IE.CodigoOutEmp", rtl::Trim(params.GetValues("pCodigoOutEmp")), 1, true, 1);
  E.Ordenar = rtl::StrToIntDef(rtl::Trim(params.GetValues("pOrdenar")), 1);

  // 7: the GPS query
  auto comBranco = [](const std::string& f) { return f.empty() ? f : f + " "; };
  // Kind 2 is matched by the year of the competence, other kinds by the exact date. The filter
  // texts are placed straight after a complete condition, so one that is not empty must bring its
  // own AND. EmpresaCadastrada and EstabCadastrado come from the joined tables and are null when
  // the join finds no row. ValorLiquido already has deductions and exemption taken off: 1000 +
  // 2000 + 500 - 300 - 200 = 3000.
  const std::string sql =
      "SELECT IE.CodigoEmpresa, IE.CodigoEstab, IE.CodigoOutEmp, IE.ClassifOrgan, EM.NomeEmpresa, E.NomeEstab,"
      " O.DescrOrgan, OT.NomeOutEmp, " +
      Soma("IE.ValorSegurado", "ValorSegurado") + ", " + Soma("IE.ValorEmpresa", "ValorEmpresa") + ", " +
      Soma("IE.ValorTerceiro", "ValorTerceiro") + ", " + Soma("IE.ValorDeducao", "ValorDeducao") + ", " +
      Soma("IE.ValorCompensacao", "Compensacao") + ", " + Soma("IE.ValorCompensacaoMObra", "CompensacaoMObra") +
      ", " +
      Soma("IE.ValorSegurado + IE.ValorEmpresa + IE.ValorTerceiro - IE.ValorDeducao - IE.IsencaoFilantropica",
           "ValorLiquido") +
      ", " + Soma("IE.ValorSalContribFunc", "SalContribFunc") + ", " + Soma("IE.ValorSalContribDir", "SalContribDiret") +
      ", " + Soma("IE.ValorSalContribTerc", "SalContribTerc") + ", " + Soma("IE.Terceiros", "Terceiros") + ", " +
      Soma("IE.IsencaoFilantropica", "IsencaoFilantropica") +
      ", E.INSCRFEDERAL, OT.INSCRFEDERAL AS OeINSCRFEDERAL, EM.CodigoEmpresa AS EmpresaCadastrada,"
      " E.CodigoEstab AS EstabCadastrado"
      " FROM DEBITOGPS IE"
      " LEFT JOIN ORGANOGRAMA O ON O.CodigoEmpresa = IE.CodigoEmpresa AND O.CodigoEstab = IE.CodigoEstab AND"
      " O.ClassifOrgan = IE.ClassifOrgan"
      " LEFT JOIN OUTRAEMPRESA OT ON OT.CodigoOutEmp = IE.CodigoOutEmp"
      // Outer joins: a GPS line whose company or establishment is gone is
      // named, not taken for a GPS never calculated.
      " LEFT JOIN ESTAB E ON E.CodigoEmpresa = IE.CodigoEmpresa AND E.CodigoEstab = IE.CodigoEstab"
      " LEFT JOIN EMPRESA EM ON EM.CodigoEmpresa = IE.CodigoEmpresa"
      " WHERE IE.TipoGPS = " +
      rtl::IntToStr(E.TipoGPS) + " AND ((IE.TipoGPS <> 2 AND IE.DataLctoCtr = " +
      Kutil::ValorParaSQL(rtl::Variant(E.Compet), Db::ftDate) +
      ") OR (IE.TipoGPS = 2 AND extract(year from IE.DataLctoCtr) = " +
      Kutil::ValorParaSQL(rtl::Variant(rtl::YearOf(E.Compet)), Db::ftInteger) + "))" +
      " AND IE.FormaDebito in (0, 1) " + comBranco(filtroEmpresas) + comBranco(filtroEstab) +
      comBranco(filtroOutEmp) +
      " GROUP BY IE.CodigoEmpresa, IE.CodigoEstab, IE.CodigoOutEmp, IE.ClassifOrgan, EM.NomeEmpresa, E.NomeEstab,"
      " O.DescrOrgan, OT.NomeOutEmp, E.INSCRFEDERAL, OT.INSCRFEDERAL, EM.CodigoEmpresa, E.CodigoEstab"
      " ORDER BY " +
      std::string(E.Ordenar == 1 ? "IE.CodigoEmpresa" : "EM.NomeEmpresa") +
      ", IE.CodigoEstab, IE.CodigoOutEmp, IE.ClassifOrgan";

  // 8
  R.FHorasParaDia = std::make_unique<Khorasparadia::TkHorasParaDia>(
      Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(R.RepParam("pCodigoGrupoProc"), 0), R.RepParam("pCodigoEmpresa"),
                                    true),
      R.RepParam("pCodigoFuncContr"), E.Compet);
  // Releases the hours converter on each way out from here on: the return for an empty GPS, a
  // cancelled walk, an exception or the normal end.
  struct TLiberar {
    TkrolORRelacaoCalculoCompleta& r;
    ~TLiberar() { r.FHorasParaDia.reset(); }
  } liberar{R};

  // 9
  E.LinhasGPS = Kutildb::ExecutarSQL(sql, nullptr, true, false, -1, "", nullptr, true);
  auto& linhas = *E.LinhasGPS;
  E.TotalLinhas = linhas.RecordCount();
  // A full pass before anything of the register prints, so an orphan line ends the run with an
  // exception instead of a half-printed report. With no lines the loop does nothing and the
  // message below applies.
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const std::string empresa = "Empresa " + linhas.FieldByName("CodigoEmpresa").AsString();
    if (linhas.FieldByName("EmpresaCadastrada").IsNull())
      throw rtl::Exception(empresa + ": a GPS da competência é de uma empresa que não está cadastrada (EMPRESA).");
    if (linhas.FieldByName("EstabCadastrado").IsNull())
      throw rtl::Exception(empresa + ", estabelecimento " + linhas.FieldByName("CodigoEstab").AsString() +
                           ": a GPS da competência é de um estabelecimento que não está cadastrado (ESTAB).");
  }
  linhas.First();
  if (E.TotalLinhas < 1) {
    rep.MsgMensagem(0, "Este relatório só pode ser emitido após o cálculo da GPS!");
    return;
  }

  // 10: set-up
  E.CatalogoEventos = std::make_unique<TCatalogoEventos>();
  // New matrices start at zero. Each holds 5000 x 4 x 5 = 100,000 sums, which is why they live on
  // the heap.
  E.ValoresContratos = std::make_unique<TMatrizValores>();
  E.ValoresDiretores = std::make_unique<TMatrizValores>();
  // Names are resolved once here; the walk then reads fields by position.
  auto indice = [&](const char* nome) { return linhas.FieldByName(nome).Index(); };
  E.fEmpresa = indice("CodigoEmpresa");
  E.fNomeEmpresa = indice("NomeEmpresa");
  E.fEstab = indice("CodigoEstab");
  E.fOutEmp = indice("CodigoOutEmp");
  E.fClassif = indice("ClassifOrgan");
  E.fNomeEstab = indice("NomeEstab");
  E.fDescrOrgan = indice("DescrOrgan");
  E.fNomeOutEmp = indice("NomeOutEmp");
  E.fInscrFederal = indice("InscrFederal");
  E.fOeInscrFederal = indice("OeInscrFederal");
  E.fValorSegurado = indice("ValorSegurado");
  E.fValorEmpresa = indice("ValorEmpresa");
  E.fValorTerceiro = indice("ValorTerceiro");
  E.fValorDeducao = indice("ValorDeducao");
  E.fCompensacao = indice("Compensacao");
  E.fCompensacaoMObra = indice("CompensacaoMObra");
  E.fValorLiquido = indice("ValorLiquido");
  E.fSalContribFunc = indice("SalContribFunc");
  E.fSalContribDiret = indice("SalContribDiret");
  E.fSalContribTerc = indice("SalContribTerc");
  E.fTerceiros = indice("Terceiros");
  E.fIsencaoFilantropica = indice("IsencaoFilantropica");
  // Fixes what the levels mean: 1 company, 2 establishment, 3 unit, 4 other company. Index 0 is a
  // filler, and the three arrays must keep the same order.
  E.CampoChave = {0, E.fEmpresa, E.fEstab, E.fClassif, E.fOutEmp};
  E.CampoDescricao = {0, E.fNomeEmpresa, E.fNomeEstab, E.fDescrOrgan, E.fNomeOutEmp};
  E.TitulosNivel = {"", "Total Geral da Empresa: ", "Total Geral da Filial: ", "Total Geral do Organograma: ",
                    "Total Geral da Outra Empresa: "};
  linhas.First();
  E.PrimeiraLinha = true;
  E.NivelSemChave = false;
  E.SomaEstruturaNivel.fill(0);
  E.SomaProced18Nivel.fill(0);
  E.LinhaAcumulada = {};

  // 11: flags; "pQuebra", "pTipo" and "pTotalizacao" have no default: a text
  // that is not a number ends the run with its conversion error.
  const int tipo = rtl::StrToInt(rtl::Trim(params.GetValues("pTipo")));
  E.QuebraPorFilial = rtl::StrToInt(rtl::Trim(params.GetValues("pQuebra"))) == 1;
  // Compared as text, so unlike its neighbours a missing or odd value means false and raises
  // nothing.
  E.SepararAnaliticoSintetico = rtl::Trim(params.GetValues("pSepAnSi")) == "1";
  // 1 is analytic, 2 is synthetic and 3 turns on both.
  E.Analitico = tipo == 1 || tipo == 3;
  E.Sintetico = tipo == 2 || tipo == 3;
  E.TipoTotalizacao = rtl::StrToInt(rtl::Trim(params.GetValues("pTotalizacao")));
  // The parameters are created once, outside the walk; each line only sets their values.
  E.ParamsPeriodo.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
  E.ParamsPeriodo.CreateParam(rtl::ftTimeStamp, "pCompet");
  E.ParamsPeriodo.CreateParam(rtl::ftInteger, "pCodigoTipoCalc");
  E.ContadorLinhas = 0;
  // Zero makes the first line count as a new company, provided its code is not 0.
  E.EmpresaAtual = 0;
  E.EmpresaTemOutraEmpresa = false;

  // 12
  while (!linhas.Eof()) {
    const int empresa = linhas.Fields(E.fEmpresa).AsInteger();
    // 12.1: a new company; its lines are examined for an other company by a
    // forward walk that always ends, then the cursor goes back.
    if (empresa != E.EmpresaAtual) {
      LimparTotaisEmpresa();
      E.EmpresaTemOutraEmpresa = false;
      E.EmpresaAtual = empresa;
      // The look-ahead moves the same cursor the walk uses, so without the save point lines would
      // be skipped. If company 7 has other companies null, null, 12, it stops on the third line
      // with the flag true; if they are all null it runs on to the next company or the end, and
      // the flag stays false.
      linhas.SetSavePoint();
      while (!linhas.Eof() && linhas.Fields(E.fEmpresa).AsInteger() == E.EmpresaAtual) {
        if (!linhas.Fields(E.fOutEmp).IsNull()) {
          E.EmpresaTemOutraEmpresa = true;
          break;
        }
        linhas.Next();
      }
      linhas.RestoreSavePoint();
    }
    // 12.2
    E.ParamsPeriodo.ParamByName("pCodigoEmpresa").SetValue(empresa);
    E.ParamsPeriodo.ParamByName("pCompet").SetValue(rtl::Variant(E.Compet));
    E.ParamsPeriodo.ParamByName("pCodigoTipoCalc").SetValue(static_cast<int>(E.TipoCalculo));
    if (!E.PeriodoLinha) {
      E.PeriodoLinha = Kutildb::ExecutarSQL(
          "SELECT CodigoEmpresa, CodigoPerCalculo, DataInicialFolha, DataFinalFolha, DataPgto FROM PeriodoCalculo"
          " WHERE CodigoEmpresa = :pCodigoEmpresa AND Compet = :pCompet AND CodigoTipoCalc = :pCodigoTipoCalc"
          " ORDER BY 1",
          E.ParamsPeriodo, true, true, -1, "", nullptr, true);
    } else {
      // Later lines re-run the same statement with the values just set, so PeriodoLinha follows
      // the line's company.
      Kutildb::RefreshSQL(E.PeriodoLinha, E.ParamsPeriodo, true);
    }
    E.PeriodoLinha->First();
    // 12.4
    AtualizarVariaveisCabecalho();
    // 12.5
    if (E.PrimeiraLinha) ImprimirPrimeirosCabecalhos();
    // 12.6
    E.QuebraPorOrganograma =
        !CampoNulo(E.fClassif) ||
        Krolsfuncoes_u::PegarQuebraGPS(empresa, rtl::IncMonth(rtl::StartOfTheMonth(E.Compet), 1)) == 3;
    // Not the opposite of QuebraPorOrganograma: a line with no unit still breaks by unit when
    // PegarQuebraGPS gives 3 for the first day of the month after the competence (for 15 March, 1
    // April). Both flags can then be true.
    E.SemOrganograma = CampoNulo(E.fClassif);
    E.SemOutraEmpresa = CampoNulo(E.fOutEmp);
    // 12.7
    if (E.SemOutraEmpresa) {
      CarregarEventosEstabelecimento();
    } else {
      CarregarEventosOutraEmpresa();
    }
    // 12.8
    if (E.TemEventos) {
      // A line without events skips this block, so its GPS amounts reach no level. The mask ends
      // in 0.00, so the twelve variables show a zero figure rather than a blank.
      for (int r = 1; r <= 12; ++r) R.RepParam("R" + rtl::IntToStr(r), rtl::FormatFloat(kMascaraValor, 0));
      auto& v = E.ValoresLinha;
      // ValoresLinha outlives the line, so it is cleared first. Positions 3 to 6 are not filled
      // below and go into the sums as zero.
      v.fill(0);
      auto valor = [&](int campo) { return linhas.Fields(campo).AsFloat(); };
      v[1] = valor(E.fValorSegurado);
      v[2] = valor(E.fValorEmpresa);
      v[7] = valor(E.fValorTerceiro);
      v[8] = valor(E.fSalContribFunc);
      v[9] = valor(E.fSalContribDiret);
      v[10] = valor(E.fSalContribTerc);
      v[11] = valor(E.fTerceiros);
      v[12] = valor(E.fValorDeducao);
      v[13] = valor(E.fCompensacao);
      v[14] = valor(E.fCompensacaoMObra);
      v[15] = valor(E.fValorLiquido);
      // What remains to be paid after both compensations: with a net of 3000 and compensations of
      // 100 and 50, 3000 - 150 = 2850.
      v[16] = v[15] - (v[13] + v[14]);
      v[17] = valor(E.fIsencaoFilantropica);
      // Must come before LinhaAcumulada is updated. Otherwise the line would match itself and only
      // positions 3 to 6 and column 18 would be considered for adding.
      AdicionarValoresGPS(v);
      E.LinhaAcumulada.Estab = linhas.Fields(E.fEstab).AsInteger();
      E.LinhaAcumulada.OutEmp = linhas.Fields(E.fOutEmp).AsInteger();
      E.LinhaAcumulada.Classif = linhas.Fields(E.fClassif).AsString();
      E.LinhaAcumulada.Empresa = empresa;
      // Kept because the cursor moves to the next line before the levels are closed, and the
      // finished line's inscription can no longer be read from it.
      E.InscricaoAnterior = TextoCampo(E.fInscrFederal);
    }
    // 12.9
    if (E.TipoCalculo != 20 && E.TipoCalculo != 21 && E.TipoCalculo != 23) {
      // Of the types accepted in step 5, only type 1 gets here; the notes below print for each
      // accepted type.
      ImprimirAutonomos();
      ImprimirPagamentosOutrasEmpresas();
    }
    ImprimirNotas();
    // 12.10
    ++E.ContadorLinhas;
    // A true result ends the walk at once, before Next and FecharNiveis, so no level is closed for
    // this line.
    if (rep.CSLShowProgress(E.ContadorLinhas, E.TotalLinhas)) break;
    // 12.11
    linhas.Next();
    // Runs with the cursor already on the next line, or at the end after the last one, while the
    // level keys still describe the finished group. Old levels close before the new headings
    // print.
    FecharNiveis();
    ImprimirNovosCabecalhos();
  }
  // 13: the cursors and parameter lists go with the run state.
}

// Company and period variables of the page heading, from the current line
// and the period of the line.
void TExecucaoCompleta::AtualizarVariaveisCabecalho() {
  // Needs the cursor on a line and PeriodoLinha already loaded for that line's company, which is
  // why Executar calls it after the period query and before the first headings.
  auto& linhas = *E.LinhasGPS;
  const int empresa = linhas.Fields(E.fEmpresa).AsInteger();
  // The code is padded to four digits: company 7 gives "0007 " and then its name.
  R.RepParam("pNomeEmpresa", rtl::FormatFloat("0000", empresa) + " " + TextoCampo(E.fNomeEmpresa));
  if (E.QuebraPorFilial) {
    R.RepParam("pInscricaoFederal", "CNPJ/CPF: " + TextoCampo(E.fInscrFederal));
  } else {
    // Without a break by branch, the heading shows the inscription of establishment 1, whichever
    // establishment the line belongs to.
    const rtl::Variant inscricao = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "ESTAB", "INSCRFEDERAL", "CODIGOEMPRESA = :pCodigoEmpresa AND CODIGOESTAB = 1", rtl::Variant(empresa));
    // A Variant joined with Null is Null: no establishment 1, no text.
    R.RepParam("pInscricaoFederal", inscricao.IsNull() || inscricao.IsClear()
                                        ? std::string()
                                        : "CNPJ/CPF: " + inscricao.AsString());
  }
  auto& per = *E.PeriodoLinha;
  // No period row, or a null date, gives empty text. The test comes before the conversion so that
  // a missing date is not printed as a real one.
  auto data = [&](const char* campo) {
    const auto& f = per.FieldByName(campo);
    return per.Eof() || f.IsNull() ? std::string() : rtl::DateToStr(f.AsDateTime());
  };
  R.RepParam("pDataInicialFolha", data("DataInicialFolha"));
  R.RepParam("pDataFinalFolha", data("DataFinalFolha"));
}

}  // namespace RelacaoCalculoCompleta

// An employee's totals line and bases line, and what the employee adds to the
// level records: bases, the line's GPS amounts, FGTS, 98.03 groups, PIS,
// union contributions and the 13th-salary and vacation provisions.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlcalcularprovisaoferiasemdias.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

constexpr const char* kMascaraValor = "##,###,##0.00";

double VVN(double x) { return Krolsfuncoes_u::ValidarValorNegativo(x); }

// Writes formatted zeros, not empty texts, so a bases line without amounts shows 0.00 in each
// column. The parameters keep their last text until set again, hence the calls before and after
// printing.
void ZerarR(TkrolORRelacaoCalculoCompleta& r, int ate = 12) {
  for (int k = 1; k <= ate; ++k) r.RepParam("R" + rtl::IntToStr(k), rtl::FormatFloat(kMascaraValor, 0));
}

// Adds v[1..n] to columns 1..n of every level and their sum to column n+1.
template <class T, size_t M>
void SomarNiveis(T& t, const std::array<double, M>& v) {
  // A row of t needs n + 2 elements, as index 0 is not used here: eight values go to columns 1 to
  // 8 and their sum to column 9. Where v already holds subtotals, they enter that sum too.
  for (size_t nivel = 1; nivel <= kNiveis; ++nivel) {
    for (size_t k = 0; k < M; ++k) {
      t[nivel][k + 1] += v[k];
      t[nivel][M + 1] += v[k];
    }
  }
}

}  // namespace

// The percentage of the GPS setting in force at the competence (the latest
// start on or before it); no setting gives 0. The look-up routine refuses
// sub-selects in its condition, so the latest row is read directly, once a
// company.
double TExecucaoCompleta::PercentualGPS(int empresa, const char* campo) {
  // The key joins company and column name, so the two percentages of a company are kept apart. The
  // competence is not part of it, which holds only while E.Compet stays the same for the run. The
  // column name goes into the SQL text as it is, so pass fixed names only.
  const auto chave = std::make_pair(empresa, std::string(campo));
  if (auto it = E.PercentuaisGPS.find(chave); it != E.PercentuaisGPS.end()) return it->second;
  auto c = Kutildb::ExecutarSQL(std::string("SELECT FIRST 1 ") + campo +
                                    " FROM GPS G WHERE G.CODIGOEMPRESA = :pCodigoEmpresa AND G.DATAINICIAL <= :pCompet"
                                    " ORDER BY G.DATAINICIAL DESC",
                                Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}, {"pCompet", rtl::Variant(E.Compet)}},
                                true, true, -1, "", nullptr, true);
  // The 0 of a company without a setting is stored as well, so its absence is not queried again.
  return E.PercentuaisGPS[chave] = c->IsEmpty() ? 0.0 : c->Fields(0).AsFloat();
}

double TExecucaoCompleta::PercentualEntFinanceira(int empresa) { return PercentualGPS(empresa, "G.PERCENTFINANC"); }

double TExecucaoCompleta::PercentualParteEmpresa(int empresa) { return PercentualGPS(empresa, "G.PERCPARTEEMP"); }

// Closes an employee: prints the totals line from the sums gathered in E, clears them, and passes
// on to ImprimirBasesFuncionario, which prints the bases and feeds the levels.
void TExecucaoCompleta::ImprimirTotaisFuncionario() {
  // An employee whose printed total is 0 or less gets neither line.
  if (E.TotalImpresso <= 0) {
    // Returning here also skips ImprimirBasesFuncionario, so this path adds nothing of the
    // employee to the level totals. The sums are still cleared, so the next employee starts from
    // 0.
    E.TotalProventos = E.TotalDescontos = E.TotalImpresso = 0;
    return;
  }
  R.RepParam("pEvento", std::string());
  R.RepParam("pDescricao", std::string());
  R.RepParam("pReferencia", "Totais: ");
  R.RepParam("pProventos", rtl::FormatFloat(kMascaraValor, E.TotalProventos));
  R.RepParam("pDescontos", rtl::FormatFloat(kMascaraValor, E.TotalDescontos));
  // The net is worked out here and not stored: earnings of 1,000.00 and discounts of 150.00 give
  // 850.00.
  R.RepParam("pLiquido", rtl::FormatFloat(kMascaraValor, E.TotalProventos - E.TotalDescontos));
  // The parameters already hold formatted texts, so clearing the sums before the section prints
  // does not change the line.
  E.TotalProventos = E.TotalDescontos = E.TotalImpresso = 0;
  if (E.Analitico) R.RepPrintSection(12);
  std::string unidade;
  // The line's own unit comes first; the employee's unit is used only when the line has none.
  // Without a break by unit the text stays empty and is not used in the query.
  if (E.QuebraPorOrganograma) unidade = CampoNulo(E.fClassif) ? E.ClassifFuncionario : TextoCampo(E.fClassif);
  auto& l = *E.LinhasGPS;
  // Runs in synthetic mode too, because the level totals are built inside it; only the printing of
  // sections depends on E.Analitico.
  ImprimirBasesFuncionario(!E.SemOutraEmpresa, E.QuebraPorOrganograma, E.FuncionarioCabecalho, E.DiretorAtual,
                           l.Fields(E.fEmpresa).AsInteger(), l.Fields(E.fEstab).AsInteger(), unidade,
                           E.ClassifFuncionario);
}

// Returns the employee's tax sums for the line's company and period as one row, or as an empty
// set. The GROUP BY matters: without it an aggregate query would return a row of nulls when
// nothing matches, and the caller's IsEmpty test would never hold. The cursor belongs to E and is
// reused by the next call with the same two flags.
Kutildb::TkClientDataSet& TExecucaoCompleta::AbrirBasesFuncionario(bool comOutraEmpresa, bool quebraOrganograma,
                                                                   int funcionario, int empresa, int estab,
                                                                   const std::string& classifLinha,
                                                                   const std::string& classifFuncionario) {
  std::string unidade;
  if (quebraOrganograma) unidade = E.Organograma.Resolver(empresa, estab, classifLinha, classifFuncionario);
  auto& l = *E.LinhasGPS;
  Kutildb::TValoresNomeados valores{
      {"pCodigoEmpresa", l.Fields(E.fEmpresa).AsInteger()},
      {"pCodigoPerCalculo", E.PeriodoLinha->FieldByName("CodigoPerCalculo").AsInteger()},
      {"pCodigoFuncContr", funcionario}};
  // The two optional values are bound only when the statement built below has their placeholders,
  // so these conditions must stay in step with the ones in the WHERE clause.
  if (comOutraEmpresa) valores.emplace_back("pCodigoOutEmp", l.Fields(E.fOutEmp).AsInteger());
  if (quebraOrganograma) valores.emplace_back("pClassifOrgan", unidade);

  // Without an other company the sums are cast to numeric(18,2); with one
  // they are plain sums.
  auto soma = [&](const std::string& expr, const char* nome) {
    return comOutraEmpresa ? "SUM(" + expr + ") AS " + nome
                           : "CAST(SUM(" + expr + ") AS NUMERIC(18,2)) AS " + nome;
  };
  // INSSParteSat comes back with AcresFAP already added, and AcresFAP is also returned alone as
  // INSSAcresFAP. Adding the two results together would count it twice.
  std::string sql = "SELECT " + soma("I.BaseFGTSNorm", "BaseFGTSNorm") + ", " + soma("I.BaseFGTS13", "BaseFGTS13") +
                    ", " + soma("I.BasePISNorm", "BasePISNorm") + ", " + soma("I.BasePIS13", "BasePIS13") + ", " +
                    soma("I.BaseINSSEmp", "BaseINSSEmp") + ", " + soma("I.BaseINSS13Emp", "BaseINSS13Emp") + ", " +
                    soma("I.BaseINSSFunc", "BaseINSSFunc") + ", " + soma("I.BaseINSS13Func", "BaseINSS13Func") +
                    ", " + soma("I.ValorFgts13", "ValorFgts13") + ", " + soma("I.ValorFgtsNorm", "ValorFgtsNorm") +
                    ", " + soma("I.ValorPISNorm", "ValorPISNorm") + ", " + soma("I.ValorPIS13", "ValorPIS13") + ", " +
                    soma("I.ValorAdicFGTSNorm", "ValorAdicFGTSNorm") + ", " +
                    soma("I.ValorAdicFGTS13", "ValorAdicFGTS13") + ", " + soma("I.AcresSat", "AcresSat") + ", " +
                    soma("I.INSSEntFinanc", "INSSEntFinanc") + ", " +
                    soma("I.INSSParteSat + I.AcresFAP", "INSSParteSat") + ", " +
                    soma("I.INSSDirAuton", "INSSDirAuton") + ", " + soma("I.AcresFAP", "INSSAcresFAP") +
                    ", I.CodigoEmpresa FROM ImpostoCalculo I";
  // The join serves only the PossuiGPS condition below. It is an outer join so that tax rows
  // without an other company are kept.
  if (!comOutraEmpresa) {
    sql += " LEFT OUTER JOIN OutraEmpEmp OEE ON OEE.CodigoEmpresa = I.CodigoEmpresa AND OEE.CodigoOutEmp ="
           " I.CodigoOutEmp";
  }
  sql += " WHERE I.CodigoEmpresa = :pCodigoEmpresa AND I.CodigoPerCalculo = :pCodigoPerCalculo AND"
         " I.CodigoFuncContr = :pCodigoFuncContr AND I.ComProcesso = '1' AND ";
  // A line without other company also takes the rows of other companies whose PossuiGPS is '0'; a
  // line with one takes exactly its own.
  sql += comOutraEmpresa ? "I.CodigoOutEmp = :pCodigoOutEmp" : "(OEE.PossuiGPS = '0' or I.CodigoOutEmp is null)";
  // Without a break by unit only rows that carry no unit are read, so rows recorded per unit are
  // not summed here.
  sql += quebraOrganograma ? " AND I.ClassifOrgan = :pClassifOrgan" : " AND I.ClassifOrgan is null";
  sql += " GROUP BY I.CodigoEmpresa";

  // The two flags alone decide the statement text, so each combination has its own cursor: other
  // company with unit break is 2 + 1 = 3, neither is 0. A further condition in the text would need
  // more slots, since a refresh changes only the values.
  auto& cursor = E.CursoresBases[static_cast<size_t>((comOutraEmpresa ? 2 : 0) + (quebraOrganograma ? 1 : 0))];
  if (!cursor) {
    cursor = Kutildb::ExecutarSQL(sql, valores, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(cursor, valores, true);
  }
  cursor->First();
  return *cursor;
}

// Prints the employee's bases line and adds the employee to the four levels, section by section.
// It reads the 98.03, 98.06 and union amounts gathered in E beforehand and clears each group after
// its last use.
void TExecucaoCompleta::ImprimirBasesFuncionario(bool comOutraEmpresa, bool quebraOrganograma, int funcionario,
                                                 bool diretor, int empresa, int estab,
                                                 const std::string& classifLinha,
                                                 const std::string& classifFuncionario) {
  // Guards against adding the same contract twice in a row. Only the last contract is remembered,
  // so the calls must come grouped by employee.
  if (funcionario == E.UltimoFuncBases) return;
  auto& b = AbrirBasesFuncionario(comOutraEmpresa, quebraOrganograma, funcionario, empresa, estab, classifLinha,
                                  classifFuncionario);
  ZerarR(R);
  auto& nv = E.Bases9803;
  auto& s = E.Somas9806;
  // G: union contributions reach the levels with or without a bases row.
  auto sindicais = [&] {
    std::array<double, 8> u{};
    for (size_t k = 0; k < 4; ++k) {
      // Bases go to columns 1 to 4 and values to 5 to 8; SomarNiveis puts the sum of all eight in
      // column 9.
      u[k] = E.BasesSindicais[k + 1];
      u[k + 4] = E.ValoresSindicais[k + 1];
    }
    SomarNiveis(E.TotaisSecao22, u);
    // Cleared once added, or the next employee would bring these amounts into the levels again.
    E.BasesSindicais.fill(0);
    E.ValoresSindicais.fill(0);
  };
  if (!b.IsEmpty()) {
    auto f = [&](const char* nome) { return b.FieldByName(nome).AsFloat(); };
    // Groups 1 to 3 of 98.03 are reduced by the matching 98.06 sum and passed through VVN; group 4
    // is used as it stands.
    const double d1 = VVN(nv[1] - s[1]), d2 = VVN(nv[2] - s[2]), d3 = VVN(nv[3] - s[3]);
    // A
    const std::array<double, 12> linha{f("BaseFGTSNorm"), f("BaseINSSFunc"), d1, f("BasePISNorm"),
                                       f("BaseFGTS13"),   f("BaseINSS13Func"), d3, f("BasePIS13"),
                                       f("BaseINSSEmp"),  d2, f("BaseINSS13Emp"), nv[4]};
    // The columns follow the printed layout and not the group numbers: group 1 is R3, group 3 is
    // R7, group 2 is R10 and group 4 is R12.
    for (size_t k = 0; k < linha.size(); ++k) {
      R.RepParam("R" + rtl::IntToStr(static_cast<int>(k) + 1), rtl::FormatFloat(kMascaraValor, linha[k]));
    }
    if (E.Analitico) {
      R.RepPrintSection(13);
      R.RepPrintSection(9);
    }
    ZerarR(R);
    // B
    auto& t = diretor ? E.TotaisNivelDiretores : E.TotaisNivelContratos;
    const std::array<double, 8> bases{d1, f("BaseINSSFunc"), f("BaseFGTSNorm"), d3, f("BaseINSS13Func"),
                                      f("BaseFGTS13"), d2, nv[4]};
    // The amounts go straight into every level, so each level holds its own full sum. The column
    // order differs from the printed line above: column 1 is group 1, column 3 the FGTS base.
    for (int nivel = 1; nivel <= kNiveis; ++nivel) {
      for (size_t k = 0; k < bases.size(); ++k) t[static_cast<size_t>(nivel)][k + 1] += bases[k];
    }
    // C: value 3 is the employee's own INSSEntFinanc plus the line's share to
    // financial institutions (SalContribTerc of the line / 100 x the GPS
    // percentage); it is added once per employee, the line's own amounts once
    // per level.
    auto& l = *E.LinhasGPS;
    auto campo = [&](int i) { return l.Fields(i).AsFloat(); };
    // Index 0 is unused and index 18 stays 0. Column 19 lies beyond this array and is therefore
    // added on its own after AdicionarValoresGPS.
    std::array<double, 19> v{};
    v[1] = campo(E.fValorSegurado);
    v[2] = campo(E.fValorEmpresa);
    // With 30.00 of the employee's own, a SalContribTerc of 2,000.00 and a percentage of 2.5, the
    // value is 30 + 2,000 / 100 x 2.5 = 80.00.
    v[3] = f("INSSEntFinanc") + campo(E.fSalContribTerc) / 100.0 * PercentualEntFinanceira(empresa);
    v[4] = f("INSSParteSat");
    v[5] = f("INSSDirAuton");
    v[6] = f("AcresSat");
    v[7] = campo(E.fValorTerceiro);
    v[8] = campo(E.fSalContribFunc);
    v[9] = campo(E.fSalContribDiret);
    v[10] = campo(E.fSalContribTerc);
    v[11] = campo(E.fTerceiros);
    v[12] = campo(E.fValorDeducao);
    v[13] = campo(E.fCompensacao);
    v[14] = campo(E.fCompensacaoMObra);
    v[15] = campo(E.fValorLiquido);
    // The line's net less both compensations: 1,000.00 with 100.00 and 50.00 gives 850.00. It
    // needs values 13 to 15 to be set first.
    v[16] = v[15] - (v[13] + v[14]);
    v[17] = campo(E.fIsencaoFilantropica);
    E.Base3UltimoFuncionario = v[3];
    AdicionarValoresGPS(v);
    for (int nivel = 1; nivel <= kNiveis; ++nivel) E.ValoresGPSNivel[static_cast<size_t>(nivel)][19] += f("INSSAcresFAP");
    // Records the key of the line whose amounts were just added. It is written after
    // AdicionarValoresGPS, so during that call the record still holds its earlier key.
    E.LinhaAcumulada.Estab = l.Fields(E.fEstab).AsInteger();
    E.LinhaAcumulada.OutEmp = l.Fields(E.fOutEmp).AsInteger();
    E.LinhaAcumulada.Classif = l.Fields(E.fClassif).AsString();
    E.LinhaAcumulada.Empresa = l.Fields(E.fEmpresa).AsInteger();
    // D
    const double fn = f("ValorFgtsNorm"), f13 = f("ValorFgts13"), an = f("ValorAdicFGTSNorm"),
                 a13 = f("ValorAdicFGTS13");
    // Columns run in threes of normal, 13th and both: bases, FGTS, additional, then FGTS with
    // additional. With fn 80, f13 40, an 5 and a13 2.5, columns 4 to 12 are 80, 40, 120, 5, 2.5,
    // 7.5, 85, 42.5 and 127.5.
    SomarNiveis(E.TotaisSecao19, std::array<double, 12>{f("BaseFGTSNorm"), f("BaseFGTS13"), f("BaseFGTSNorm") + f("BaseFGTS13"), fn,
                                      f13, fn + f13, an, a13, an + a13, fn + an, f13 + a13, (fn + f13) + (an + a13)});
    // E
    SomarNiveis(E.TotaisSecao20, std::array<double, 10>{d1, d2, d3, nv[4], d1 + d2 + d3 + nv[4], E.Valores9803[1], E.Valores9803[2],
                                      E.Valores9803[3], E.Valores9803[4],
                                      E.Valores9803[1] + E.Valores9803[2] + E.Valores9803[3] + E.Valores9803[4]});
    // Must come after the section 20 sums, which still read group 4 and the four values directly
    // from these arrays.
    nv.fill(0);
    E.Valores9803.fill(0);
    s.fill(0);
    // F
    SomarNiveis(E.TotaisSecao21, std::array<double, 6>{f("BasePISNorm"), f("BasePIS13"), f("BasePISNorm") + f("BasePIS13"),
                                     f("ValorPISNorm"), f("ValorPIS13"), f("ValorPISNorm") + f("ValorPIS13")});
    // G, H
    sindicais();
    SomarProvisoes(diretor, funcionario);
  } else {
    // Without a tax row the levels receive only the union contributions: no bases, no GPS amounts
    // and no provisions. The analytic output still prints the line, with zeros.
    sindicais();
    ZerarR(R);
    if (E.Analitico) {
      R.RepPrintSection(13);
      R.RepPrintSection(9);
    }
  }
  // Set in both cases, so an employee without a tax row is not printed again either.
  E.UltimoFuncBases = funcionario;
}

// Adds the employee's provisions of the competence to the table chosen by diretor: 13th salary in
// columns 9 to 12, vacation in 13 to 16. It prints nothing, and a missing provision leaves its
// columns as they were.
void TExecucaoCompleta::SomarProvisoes(bool diretor, int funcionario) {
  Kutildb::TValoresNomeados valores{{"pCodigoempresa", E.LinhasGPS->Fields(E.fEmpresa).AsInteger()},
                                    {"pCodigofuncContr", funcionario},
                                    {"pCompet", rtl::Variant(E.Compet)}};
  auto abrir = [&](TDataSetPtr& cursor, const std::string& sql) -> Kutildb::TkClientDataSet& {
    // The first employee opens the cursor and later ones only rebind the values, so the statement
    // behind each cursor must not vary during the run.
    if (!cursor) {
      cursor = Kutildb::ExecutarSQL(sql, valores, true, true, -1, "", nullptr, true);
    } else {
      Kutildb::RefreshSQL(cursor, valores, true);
    }
    cursor->First();
    return *cursor;
  };
  auto& t = diretor ? E.TotaisNivelDiretores : E.TotaisNivelContratos;
  auto somar = [&](Kutildb::TkClientDataSet& c, int primeira, std::array<const char*, 4> campos) {
    if (c.IsEmpty()) return;
    for (int nivel = 1; nivel <= kNiveis; ++nivel) {
      for (size_t k = 0; k < 4; ++k) {
        // The position in campos decides the column: with a first column of 13, the third name
        // goes to column 15. The order of names must therefore be the same in both calls.
        t[static_cast<size_t>(nivel)][static_cast<size_t>(primeira) + k] += c.FieldByName(campos[k]).AsFloat();
      }
    }
  };
  // Each amount is the adjustment plus the month's own value. The grouping keys are all fixed by
  // the WHERE clause, so there is at most one row, and none when the employee has no provision.
  somar(abrir(E.CursorProvisao13,
              "select codigoempresa, CodigoFuncContr, compet,"
              " cast((SUM(ajuste)+SUM(mes)) as numeric(16,2)) Sum_Provisao_Mes_13,"
              " cast((SUM(ajusteinss)+SUM(mesinss)) as numeric(16,2)) Sum_INSS_13,"
              " cast((SUM(ajustefgts)+SUM(mesfgts)) as numeric(16,2)) Sum_FGTS_13,"
              " cast((SUM(ajustepis)+SUM(mespis)) as numeric(16,2)) Sum_PIS_13"
              " from provisao13 where codigoempresa = :pCodigoempresa and CodigoFuncContr = :pCodigofuncContr"
              " and compet = :pCompet group by 1, 2, 3 order by 1, 2, 3"),
        9, {"Sum_Provisao_Mes_13", "Sum_INSS_13", "Sum_FGTS_13", "Sum_PIS_13"});
  somar(abrir(E.CursorProvisaoFerias,
              Krolsqlcalcularprovisaoferiasemdias::TkrolSQLCalcularProvisaoFeriasEmDias::
                  GetSQLSomaAjusteProvisaoFeriasEmDias()),
        13, {"Sum_Provisao_Mes", "Sum_INSS", "Sum_FGTS", "Sum_PIS"});
}

}  // namespace RelacaoCalculoCompleta

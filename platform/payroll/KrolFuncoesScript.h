#pragma once
// The payroll's script functions for report definitions (registered by name
// in the report's function registry when the payroll layer loads; see
// report/RepVar.h):
//
// - "RolVSetParam"(planilha, empresa, estab, contrato, parametros): opens the
//   employee's data into the registry's "Funcionario" slot: one row of the
//   contract with its person, the location, org-chart unit, position and
//   salary in force on the spreadsheet's issue date, the establishment given
//   and the company ("[Funcionario.NOMEFUNC]", "[Funcionario.DESCRCARGO]"...).
// - "RolVSetEmpresa"(empresas): opens the companies of the selection (the
//   panel's company text, FilterInterval's syntax; empty: every company) into
//   the "Empresa" slot, standing on the company of the "Funcionario" row when
//   there is one, else on the first ("[Empresa.NOMEEMPRESA]").
//
// The handles arrive as decimal texts. Only a live TkDMPlanilha and the
// parameter set of the calling report are accepted; any other number
// (unknown, freed, another object's, or not a number) is refused with
// rtl::Exception before anything is read, and no address taken from a text
// is ever dereferenced. Company, establishment and contract are bound as
// integers (a non-numeric text fails the conversion); a malformed company
// selection is refused by FilterInterval. Each call frees what its slot held.
namespace Krolfuncoesscript {

inline constexpr const char* kRolVSetParam = "RolVSetParam";
inline constexpr const char* kRolVSetEmpresa = "RolVSetEmpresa";

// Registers both (done when the payroll layer loads; again is harmless).
void RegistrarFuncoesScript();

}  // namespace Krolfuncoesscript

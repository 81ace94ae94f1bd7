/*
 * Opens the company and establishment rows for page headings, with one row per establishment. A
 * company without an establishment yields no row, while a missing street type or municipality only
 * leaves those columns null.
 */
#include "EmpresaEstab.h"

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"

namespace EmpresaEstab {

Kutildb::TDataSetPtr AbrirEmpresas(const std::string& empresas, const std::string& estabs) {
  const std::string condicoes = Kutilinclusao::FilterInterval("E.CodigoEmpresa", empresas, 1, true) +
                                Kutilinclusao::FilterInterval("Es.CodigoEstab", estabs, 1, true);
  auto ds = Kutildb::ExecutarSQL(
      "select E.CodigoEmpresa, E.NomeEmpresa, E.LogoTipoEmpresa, Es.CodigoEstab, Es.NomeEstab, Es.InscrFederal, "
      "TL.DescrTipoLograd, Es.EnderecoEstab, Es.NumEnderEstab, Es.BairroEnderEstab, Es.ComplenderEstab, "
      "Es.DDDFone, Es.NumeroFone, M.NomeMunic, Es.SiglaEstado, Es.CepEnderEstab, M.CepMunic "
      "from Empresa E join Estab Es on Es.CodigoEmpresa = E.CodigoEmpresa "
      "left join TipoLogradouro TL on TL.CodigoTipoLograd = Es.CodigoTipoLograd "
      "left join Municipio M on M.SiglaEstado = Es.SiglaEstado and M.CodigoMunic = Es.CodigoMunic" +
      Kutil::MontarWhere(condicoes, true));
  // With the company leading the index, a caller can range on the company alone and find its
  // lowest establishment code first.
  ds->SetIndexFieldNames("CodigoEmpresa;CodigoEstab");
  return ds;
}

}  // namespace EmpresaEstab

#pragma once
// The company and establishment block the graphic annual-return forms head
// their pages with: the selected companies and establishments with address,
// phone and municipality, indexed by company and establishment.
#include <string>

#include "db/DataSet.h"
#include "db/Kutildb.h"

namespace EmpresaEstab {

struct TkMapEmpresa : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *LogoTipoEmpresa = nullptr, *CodigoEstab = nullptr,
             *NomeEstab = nullptr, *InscrFederal = nullptr, *DescrTipoLograd = nullptr, *EnderecoEstab = nullptr,
             *NumEnderEstab = nullptr, *BairroEnderEstab = nullptr, *ComplenderEstab = nullptr, *DDDFone = nullptr,
             *NumeroFone = nullptr, *NomeMunic = nullptr, *SiglaEstado = nullptr, *CepEnderEstab = nullptr,
             *CepMunic = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("NomeEmpresa", NomeEmpresa)("LogoTipoEmpresa", LogoTipoEmpresa)(
        "CodigoEstab", CodigoEstab)("NomeEstab", NomeEstab)("InscrFederal", InscrFederal)(
        "DescrTipoLograd", DescrTipoLograd)("EnderecoEstab", EnderecoEstab)("NumEnderEstab", NumEnderEstab)(
        "BairroEnderEstab", BairroEnderEstab)("ComplenderEstab", ComplenderEstab)("DDDFone", DDDFone)(
        "NumeroFone", NumeroFone)("NomeMunic", NomeMunic)("SiglaEstado", SiglaEstado)(
        "CepEnderEstab", CepEnderEstab)("CepMunic", CepMunic);
  }
};

// empresas and estabs are panel selections (FilterInterval; empty: all).
Kutildb::TDataSetPtr AbrirEmpresas(const std::string& empresas, const std::string& estabs);

}  // namespace EmpresaEstab

#pragma once
// The layout check: while a report prints, the engine looks at every text a
// layout object shows against the cells it has, and records
// - a number, amount, date or masked text (CPF, CNPJ, PIS, period) that the
//   object cuts ("número cortado");
// - an amount printed from a floating value without a mask, or a text that
//   reads as one ("1234,5", "R$ 1900": "valor sem máscara");
// - a caption of the definition that the object cuts ("legenda cortada");
// - any text that runs past the page's last column ("texto cortado na
//   margem": running text is wrapped, never cut at the margin).
// Names, descriptions and addresses may be cut to their column's width, as
// printed reports do; they are not recorded.
//
// The check costs a look at every printed object, so it is off for users and
// on in the tests: it is turned on by the environment variable
// KRW_VERIFICAR_LAYOUT (any value but empty or "0"), read when a report object
// is created. The records go with the printed document (Document::Faltas);
// `krw run` lists them on the error output after the run.
#include <string>
#include <string_view>
#include <vector>

#include "report/Document.h"

namespace krw {

// Where a piece of a resolved text came from.
enum class TOrigemTrecho {
  Legenda,    // text of the definition's template
  Texto,      // a text value, or a caption the report set at run time
  Inteiro,    // an integer value
  Decimal,    // a floating value shown without a mask
  Formatado,  // a floating value shown with the object's mask
  Data,       // a date
};

// A piece of a resolved text: bytes [Inicio, Fim).
struct TTrecho {
  size_t Inicio = 0;
  size_t Fim = 0;
  TOrigemTrecho Origem = TOrigemTrecho::Legenda;
};

// True when KRW_VERIFICAR_LAYOUT turns the check on.
bool VerificacaoLayoutLigada();

// What the engine knows of one printed one-line object.
struct TObjetoVerificado {
  std::string_view Relatorio;  // definition name
  int Secao = 0;
  std::string_view Objeto;
  std::string_view Texto;  // resolved
  const std::vector<TTrecho>* Trechos = nullptr;
  int Coluna = 0;
  int Largura = 0;  // 0: to the end of the line
  std::string_view Alinhamento;
  int ColunasPagina = 132;
};

// Adds to `faltas` what is wrong with the object (one record per report,
// section, object and kind: the first text and how many times).
void VerificarObjeto(const TObjetoVerificado& o, std::vector<LayoutFault>& faltas);

// Adds one record, or counts it again when the report, section, object and
// kind are already recorded.
void RegistrarFalta(std::vector<LayoutFault>& faltas, const LayoutFault& f);

}  // namespace krw

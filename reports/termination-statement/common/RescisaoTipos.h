/*
 * Carries the data shapes that the termination blocks pass between queries and printing. Averages
 * are collected in an ordered map whose key is four integers and whose values are three running
 * amounts. The cursor structs hold field pointers that start null; a mapper calls Mapear, which
 * pairs column names with those pointers, and only then can a block read amounts and codes through
 * them. A cursor therefore has to be mapped before its struct is used.
 */
#pragma once
// Types the termination statements share: the averages totals and their key,
// and the mapping objects through which the blocks read their cursors by
// column name.
#include <map>
#include <memory>
#include <tuple>

#include "db/DataSet.h"
#include "db/FieldMapper.h"

namespace Rescisao {

// Totals of one averages group.
class TkMedia {
 public:
  // The amounts start at zero, so a new object can be added to directly. In TTotalMedia the object
  // sits behind a unique_ptr, so operator[] with a new key yields a null pointer, not a zeroed
  // total; the object has to be created before the first addition.
  double ValorOriginal = 0;
  double ValorCorrigido = 0;
  double ValorCorrigidoDividido = 0;
};

// Key of the averages totals: equal when all four are equal.
struct TRecMedia {
  int DataPerAquis = 0;
  int Divisor = 0;
  int Evento = 0;
  int CodigoProfTipoAula = 0;
  static TRecMedia Create(int dataPerAquis, int divisor, int evento, int codigoProfTipoAula) {
    // The values fill the members in declaration order. As they are all int, swapping two of them,
    // here or in a call, still compiles and silently builds another key.
    return {dataPerAquis, divisor, evento, codigoProfTipoAula};
  }
  // Lexicographic order: {100, 12, 7, 0} comes before {100, 12, 8, 0}, and both before {101, 1, 1,
  // 0}, so walking the map keeps the entries of one DataPerAquis together. A member added to the
  // key must enter both tie lists; otherwise the map treats keys that differ only in it as the
  // same entry.
  friend bool operator<(const TRecMedia& a, const TRecMedia& b) {
    return std::tie(a.DataPerAquis, a.Divisor, a.Evento, a.CodigoProfTipoAula) <
           std::tie(b.DataPerAquis, b.Divisor, b.Evento, b.CodigoProfTipoAula);
  }
  // Compares the members by itself, including later additions, so it has to be kept in step with
  // the handwritten operator< above.
  friend bool operator==(const TRecMedia&, const TRecMedia&) = default;
};

// The averages dictionary owns its values.
using TTotalMedia = std::map<TRecMedia, std::unique_ptr<TkMedia>>;

// FGTS events of simulated terminations.
struct TMapFGTSRescSimul : Db::TkMapeamento {
  Db::TField *CODIGOEMPRESA = nullptr, *CODIGOFUNCCONTR = nullptr, *COMPLEMENTAR = nullptr, *DATARESC = nullptr,
             *CLASSIFRESCISAO = nullptr, *DATAPGTORESC = nullptr, *CODIGOEVENTO = nullptr, *BASEEVENTO = nullptr,
             *REFEREVENTO = nullptr, *VALOREVENTO = nullptr, *ORIGEMDADO = nullptr, *DESCREVENTO = nullptr;
  // The calls chain, one name and pointer pair after another. A pointer declared above but left
  // out of this chain would stay null.
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)("COMPLEMENTAR", COMPLEMENTAR)(
        "DATARESC", DATARESC)("CLASSIFRESCISAO", CLASSIFRESCISAO)("DATAPGTORESC", DATAPGTORESC)(
        "CODIGOEVENTO", CODIGOEVENTO)("BASEEVENTO", BASEEVENTO)("REFEREVENTO", REFEREVENTO)(
        "VALOREVENTO", VALOREVENTO)("ORIGEMDADO", ORIGEMDADO)("DESCREVENTO", DESCREVENTO);
  }
};

// Collective-agreement differences of a termination.
struct TMapRescEventoDissidio : Db::TkMapeamento {
  Db::TField *CODIGOEMPRESA = nullptr, *CODIGOESTAB = nullptr, *CODIGOOUTEMP = nullptr, *CLASSIFORGAN = nullptr,
             *CODIGOFUNCCONTR = nullptr, *COMPET = nullptr, *CODIGOEVENTO = nullptr, *CODIGOESTRUT = nullptr,
             *CODIGOPROCED = nullptr, *DESCREVENTO = nullptr, *TIPOEVENTO = nullptr, *REFEREVENTO = nullptr,
             *BASEEVENTO = nullptr, *VALORCALCULO = nullptr, *EVENTOTOTALIZADO = nullptr,
             *TIPOAPURACAOANTERIOR = nullptr, *COMPLEMENTAR = nullptr, *VALOREVENTO = nullptr,
             *EVENTOREFER = nullptr, *CODIGOEVENTOHOMOLOGNET = nullptr, *TIPOINSTRUMENTO = nullptr;
  // Several names differ by little, such as VALORCALCULO and VALOREVENTO or CODIGOEVENTO and
  // CODIGOEVENTOHOMOLOGNET. The pointers share one type, so a crossed pair compiles and reads the
  // wrong column.
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOESTAB", CODIGOESTAB)("CODIGOOUTEMP", CODIGOOUTEMP)(
        "CLASSIFORGAN", CLASSIFORGAN)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)("COMPET", COMPET)(
        "CODIGOEVENTO", CODIGOEVENTO)("CODIGOESTRUT", CODIGOESTRUT)("CODIGOPROCED", CODIGOPROCED)(
        "DESCREVENTO", DESCREVENTO)("TIPOEVENTO", TIPOEVENTO)("REFEREVENTO", REFEREVENTO)(
        "BASEEVENTO", BASEEVENTO)("VALORCALCULO", VALORCALCULO)("EVENTOTOTALIZADO", EVENTOTOTALIZADO)(
        "TIPOAPURACAOANTERIOR", TIPOAPURACAOANTERIOR)("COMPLEMENTAR", COMPLEMENTAR)("VALOREVENTO", VALOREVENTO)(
        "EVENTOREFER", EVENTOREFER)("CODIGOEVENTOHOMOLOGNET", CODIGOEVENTOHOMOLOGNET)(
        "TIPOINSTRUMENTO", TIPOINSTRUMENTO);
  }
};

// Events of the vacation receipts with expired vacation.
struct TMapFerVenc : Db::TkMapeamento {
  Db::TField *DATAINICIAL = nullptr, *REFEREVENTO = nullptr, *EventoREFEREVENTO = nullptr, *BASEEVENTO = nullptr,
             *CODIGOEVENTO = nullptr, *CODIGOPROCED = nullptr, *VALOREVENTO = nullptr, *DESCREVENTO = nullptr,
             *TIPOEVENTO = nullptr, *CodigoEstrut = nullptr, *ClassifRescisao = nullptr;
  // REFEREVENTO and EventoREFEREVENTO are separate columns with separate pointers, so the query
  // has to deliver both under exactly these names.
  void Mapear(Db::TkMapeador& m) override {
    m("DATAINICIAL", DATAINICIAL)("REFEREVENTO", REFEREVENTO)("EventoREFEREVENTO", EventoREFEREVENTO)(
        "BASEEVENTO", BASEEVENTO)("CODIGOEVENTO", CODIGOEVENTO)("CODIGOPROCED", CODIGOPROCED)(
        "VALOREVENTO", VALOREVENTO)("DESCREVENTO", DESCREVENTO)("TIPOEVENTO", TIPOEVENTO)(
        "CodigoEstrut", CodigoEstrut)("ClassifRescisao", ClassifRescisao);
  }
};

// Acquisition periods with their vacation receipts.
struct TMapPerAquis : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *DataInicial = nullptr, *DataFinal = nullptr,
             *DiasFerias = nullptr, *DiasFaltas = nullptr, *DiasServMilit = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("DataInicial", DataInicial)(
        "DataFinal", DataFinal)("DiasFerias", DiasFerias)("DiasFaltas", DiasFaltas)("DiasServMilit", DiasServMilit);
  }
};

}  // namespace Rescisao

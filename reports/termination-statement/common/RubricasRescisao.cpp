/*
 * Resolves an event code to a signed form item, then turns that item into the factor 1, -1 or 0
 * for the one item being built.
 */
#include "RubricasRescisao.h"

#include <cstdlib>

namespace Rescisao {

int ItemDoEventoHomolognet(int codigo, bool deducoes) {
  switch (codigo) {
    case 1:
    case 2:
    case 3:
      return 0;
    case 4: return 56;
    case 5: return 50;
    case 6: return 72;
    case 7: return 51;
    case 8: return 73;
    case 9: return 60;
    case 10: return 74;
    case 11: return 57;
    case 12: return 55;
    case 13: return 53;
    case 14: return 54;
    case 15: return 75;
    case 16: return 76;
    case 17: return 52;
    case 18: return 77;
    case 35: return 50;
    case 36: return 98;
    case 10000: return 101;
    case 10001: return 102;
    case 10002: return -50;
    case 10003: return 106;
    case 10004: return 108;
    case 10005: return 107;
    case 10006: return 109;
    case 10007: return 105;
    case 10008: return 104;
    case 10009: return 113;
    case 10010: return 110;
    case 10011: return 115;
    case 10012: return 111;
    case 10013: return 118;
    default:
      break;
  }
  // Codes 19 to 34 run parallel to items 78 to 93: 27 gives 86. Codes 35 and 36 break the pattern
  // and have left through the switch.
  if (codigo >= 19 && codigo <= 34) return codigo + 59;
  if (codigo >= 30050) return codigo - 30000;
  return deducoes ? 115 : 95;
}

int SinalEventoRubrica(int codigo, int rubrica, bool deducoes, int tipoEvento) {
  const int item = ItemDoEventoHomolognet(codigo, deducoes);
  // The absolute value lets code 10002, item -50, match rubrica 50; its sign then comes back as
  // -1.
  if (std::abs(item) != rubrica) return 0;
  // The test is on the item, so codes 10011 and 30115 are filtered just like the fallback codes.
  if (item == 115 && (tipoEvento == 1 || tipoEvento == 2)) return 0;
  if (item == 95 && tipoEvento == 3) return 0;
  return item > 0 ? 1 : -1;
}

}  // namespace Rescisao

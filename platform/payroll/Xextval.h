#pragma once
// Xextval: amounts written out in Portuguese words.
#include <string>
#include <string_view>

namespace Xextval {

// The amount in words followed by its unit name: 1 -> "um real",
// 2,50 -> "dois reais e cinquenta centavos", 0,01 -> "um centavo",
// 1.000.000 -> "um milhão de reais", 1.234.567,89 -> "um milhão duzentos e
// trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove
// centavos". The amount is rounded to cents first; 0 is "zero reais"; a
// negative amount starts with "menos ". Groups join with " e " when what
// follows is the last group and is below 100 or a whole hundred ("mil e
// cem", "mil e vinte"), otherwise with a blank. The unit names are taken as
// given ("dia"/"dias" for day counts); blank names leave the number alone
// ("trinta"), without a trailing blank. Lower case: callers that want upper
// case convert the text. `modo` is 4 at every call site that passes it and
// does not change the text.
std::string ValorPorExtenso(double valor, std::string_view singular, std::string_view plural, int modo = 0);

}  // namespace Xextval

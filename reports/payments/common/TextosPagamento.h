#pragma once
// Texts the payment documents share: amounts in words in the case each
// document writes them.
#include <string>

namespace Pagamentos {

// A cheque's amount in words: the words of |valor| ("real"/"reais") in upper
// case (accented letters too), padded with " -." in steps of three while the
// step is below 80 minus the length, so a shorter text ends between 80 and
// 82 characters and one of 80 or more gets no padding.
std::string ExtensoCheque(double valor);

// The receipts' amount in words: the words of the value ("real"/"reais") in
// lower case.
std::string ExtensoMinusculo(double valor);

}  // namespace Pagamentos

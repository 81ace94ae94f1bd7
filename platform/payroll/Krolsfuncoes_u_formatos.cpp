// The text formatters of Krolsfuncoes_u: format descriptors, hour texts,
// organisational-unit codes, multiple-choice items and month names.
//
// Format descriptors. A descriptor is a list of items separated by ";":
//   type      TR(w,d) amount rounded to d decimals; TI[(w)] integer;
//             TC code (its letters and digits); TD date; THM minutes as hours.
//             Without a type the value is a code like TC. The widths w are
//             informational: the picture decides the layout.
//   AL / AR   the text aligned left / right in the picture's width (AR when
//             absent).
//   EL/ER/ED  which padding blanks the result keeps: the left ones, the right
//             ones, or both (the full width). Without one, none: the text
//             comes back trimmed.
//   Fa,b,...  flags: CH hours in centesimal form ("7,50" for 450 minutes);
//             FE leading zeros printed in the 9 positions; SM, JD, JT, SL and
//             PL are accepted and change nothing (a minus sign always shows).
//   MP(...)   the picture.
//   CDT=c     the date separator that "/" stands for in a date picture.
// Pictures: for numbers and codes, "9" is a digit that is blank while it is a
// leading zero of an amount (TR, TI), "Z" a digit always printed (zero when the
// value has no digit there); in codes (TC, no type) and with FE every position
// prints its digit. Other characters print as written, except that a
// separator left of the first printed digit is blank. For TR the part after
// "," holds the decimals. A value with more digits than the picture keeps them
// all (nothing is ever cut). A negative amount shows "-" right before its
// first digit. Hours: a run of H is the hours with at least that many digits,
// NN the minutes. Dates: DD, MM, YY, CCYY. Null and Empty print nothing
// (blanks of the full width under ED).
// A descriptor without letters ("0000") is a FormatFloat mask.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

namespace {

enum class Tipo { Nenhum, Real, Inteiro, Codigo, Data, Hora };

struct Descritor {
  Tipo tipo = Tipo::Nenhum;
  int decimais = 0;
  bool alinharEsquerda = false;
  bool manterEsquerda = false;
  bool manterDireita = false;
  bool centesimal = false;
  bool zerosEsquerda = false;
  std::string mascara;
  bool temMascara = false;
  char separadorData = '/';
};

[[noreturn]] void Invalido(std::string_view descritor) {
  throw rtl::Exception("Descritor de formato inválido: \"" + std::string(descritor) + "\"");
}

Descritor Ler(std::string_view texto) {
  Descritor d;
  for (const std::string& bruto : rtl::SplitString(texto, ";")) {
    const std::string item = rtl::Trim(bruto);
    const std::string maiusc = rtl::UpperCase(item);
    if (item.empty()) continue;
    if (maiusc.rfind("MP(", 0) == 0 && item.back() == ')') {
      d.mascara = item.substr(3, item.size() - 4);
      d.temMascara = true;
    } else if (maiusc.rfind("TR(", 0) == 0 && item.back() == ')') {
      const auto partes = rtl::SplitString(std::string_view(item).substr(3, item.size() - 4), ",");
      if (partes.size() != 2 || !rtl::TryStrToInt(rtl::Trim(partes[1]), d.decimais) || d.decimais < 0 ||
          d.decimais > 15)
        Invalido(texto);
      d.tipo = Tipo::Real;
    } else if (maiusc == "TI" || (maiusc.rfind("TI(", 0) == 0 && item.back() == ')')) {
      d.tipo = Tipo::Inteiro;
    } else if (maiusc == "TC") {
      d.tipo = Tipo::Codigo;
    } else if (maiusc == "TD") {
      d.tipo = Tipo::Data;
    } else if (maiusc == "THM") {
      d.tipo = Tipo::Hora;
    } else if (maiusc == "AL" || maiusc == "AR") {
      d.alinharEsquerda = maiusc == "AL";
    } else if (maiusc == "EL" || maiusc == "ER" || maiusc == "ED") {
      d.manterEsquerda = maiusc != "ER";
      d.manterDireita = maiusc != "EL";
    } else if (maiusc.rfind("CDT=", 0) == 0 && item.size() == 5) {
      d.separadorData = item[4];
    } else if (maiusc.size() > 1 && maiusc[0] == 'F') {
      for (const std::string& f : rtl::SplitString(std::string_view(maiusc).substr(1), ",")) {
        const std::string flag = rtl::Trim(f);
        if (flag == "CH")
          d.centesimal = true;
        else if (flag == "FE")
          d.zerosEsquerda = true;
        else if (flag != "SM" && flag != "JD" && flag != "JT" && flag != "SL" && flag != "PL")
          Invalido(texto);
      }
    } else {
      Invalido(texto);
    }
  }
  if (!d.temMascara) Invalido(texto);
  return d;
}

bool EhDigitoMascara(char c) { return c == '9' || c == 'Z' || c == 'z'; }

// Fills the digit positions of an integer picture from the right with the
// digits given (most significant first); see the grammar above.
std::string PreencherInteiros(std::string_view mascara, std::string_view digitos, bool zeros) {
  std::string r(mascara);
  std::vector<bool> impresso(mascara.size(), false);
  size_t resta = digitos.size();
  for (size_t k = mascara.size(); k-- > 0;) {
    if (!EhDigitoMascara(mascara[k])) continue;
    if (resta > 0) {
      r[k] = digitos[--resta];
      impresso[k] = true;
    } else if (zeros || mascara[k] != '9') {
      r[k] = '0';
      impresso[k] = true;
    } else {
      r[k] = ' ';
    }
  }
  // A separator prints when a digit prints on its left.
  bool algumaEsquerda = false;
  for (size_t k = 0; k < mascara.size(); ++k) {
    if (EhDigitoMascara(mascara[k])) {
      algumaEsquerda = algumaEsquerda || impresso[k];
    } else if (!algumaEsquerda) {
      r[k] = ' ';
    }
  }
  return std::string(digitos.substr(0, resta)) + r;
}

// Puts "-" right before the first printed character.
std::string ComSinal(std::string s) {
  const size_t primeiro = s.find_first_not_of(' ');
  if (primeiro == std::string::npos) return "-" + s;
  if (primeiro == 0) return "-" + s;
  s[primeiro - 1] = '-';
  return s;
}

std::string Numero(const Descritor& d, const rtl::Variant& valor) {
  double x = 0;
  if (valor.IsString())
    x = rtl::StrToFloat(rtl::Trim(valor.AsString()));
  else
    x = valor.AsFloat();
  const bool inteiro = d.tipo == Tipo::Inteiro;
  const int casas = inteiro ? 0 : d.decimais;
  x = Kutil::RoundValor(x, casas);
  const bool negativo = x < 0;
  const double absoluto = std::fabs(x);

  std::string_view mascara = d.mascara;
  std::string_view mascaraDecimal;
  const size_t virgula = inteiro ? std::string_view::npos : mascara.find(',');
  if (virgula != std::string_view::npos) {
    mascaraDecimal = mascara.substr(virgula + 1);
    mascara = mascara.substr(0, virgula);
  }
  const size_t posDecimais = static_cast<size_t>(std::count_if(mascaraDecimal.begin(), mascaraDecimal.end(), EhDigitoMascara));

  // The digits of the rounded value, its integer part without leading zeros.
  // x is already rounded on its decimal value: its nearest text at `casas`
  // places is that value.
  char buf[400];
  const auto fim = std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::fixed, casas).ptr;
  const std::string fixo(buf, fim);
  const size_t marca = fixo.find('.');
  std::string inteiros = fixo.substr(0, marca);
  std::string decimais = marca == std::string::npos ? "" : fixo.substr(marca + 1);
  inteiros.erase(0, std::min(inteiros.find_first_not_of('0'), inteiros.size()));
  decimais.resize(std::max(decimais.size(), posDecimais), '0');

  std::string r = PreencherInteiros(mascara, inteiros, d.zerosEsquerda);
  if (virgula != std::string_view::npos) {
    r += rtl::FormatSettings.DecimalSeparator;
    size_t k = 0;
    for (char c : mascaraDecimal) r += EhDigitoMascara(c) && k < decimais.size() ? decimais[k++] : c;
    r += decimais.substr(std::min(k, decimais.size()));
  }
  return negativo ? ComSinal(r) : r;
}

std::string Codigo(const Descritor& d, const rtl::Variant& valor) {
  std::string caracteres;
  if (valor.IsNumeric()) {
    caracteres = std::to_string(std::llabs(static_cast<long long>(std::llround(valor.AsFloat()))));
  } else {
    for (char c : valor.AsString())
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) caracteres += c;
  }
  const bool zeros = d.zerosEsquerda || d.tipo != Tipo::Inteiro;
  std::string r = PreencherInteiros(d.mascara, caracteres, zeros);
  if (d.tipo == Tipo::Inteiro && valor.IsNumeric() && valor.AsFloat() <= -0.5) r = ComSinal(r);
  return r;
}

std::string Hora(const Descritor& d, const rtl::Variant& valor) {
  const double minutos = valor.IsString() ? rtl::StrToFloat(rtl::Trim(valor.AsString())) : valor.AsFloat();
  std::string padrao;
  for (size_t k = 0; k < d.mascara.size(); ++k) {
    const char c = d.mascara[k];
    if (c == 'H' || c == 'h') {
      padrao += '%';
      while (k < d.mascara.size() && (d.mascara[k] == 'H' || d.mascara[k] == 'h')) padrao += d.mascara[k++];
      --k;
    } else if ((c == 'N' || c == 'n') && k + 1 < d.mascara.size() && (d.mascara[k + 1] == 'N' || d.mascara[k + 1] == 'n')) {
      padrao += "%mm";
      ++k;
    } else {
      padrao += c;
    }
  }
  return Kutil::ConverteMinutoEmHoraStr(minutos, false, padrao, d.centesimal);
}

std::string DataTexto(const Descritor& d, const rtl::Variant& valor) {
  const rtl::TDateTime data = Kutil::VarToDateTimeDef(valor, rtl::TDateTime(0));
  if (data.Val == 0) return "";
  int ano = 0, mes = 0, dia = 0;
  rtl::DecodeDate(data, ano, mes, dia);
  const std::string m = rtl::UpperCase(d.mascara);
  std::string r;
  auto dois = [](int n) { return rtl::PadLeft(std::to_string(n % 100), 2, '0'); };
  for (size_t k = 0; k < m.size();) {
    if (m.compare(k, 4, "CCYY") == 0) {
      r += rtl::PadLeft(std::to_string(ano), 4, '0');
      k += 4;
    } else if (m.compare(k, 2, "YY") == 0) {
      r += dois(ano);
      k += 2;
    } else if (m.compare(k, 2, "MM") == 0) {
      r += dois(mes);
      k += 2;
    } else if (m.compare(k, 2, "DD") == 0) {
      r += dois(dia);
      k += 2;
    } else {
      r += m[k] == '/' ? d.separadorData : d.mascara[k];
      ++k;
    }
  }
  return r;
}

// The descriptors read last, kept: a listing formats every row with the same
// few descriptors, often two or more in turn on one line, and reading one
// costs more than the formatting.
Descritor LerGuardado(std::string_view texto) {
  struct TGuardado {
    std::string Texto;
    Descritor Lido;
  };
  constexpr size_t kGuardados = 8;
  thread_local std::vector<TGuardado> guardados;
  for (const TGuardado& g : guardados)
    if (g.Texto == texto) return g.Lido;
  if (guardados.size() >= kGuardados) guardados.erase(guardados.begin());
  guardados.push_back({std::string(texto), Ler(texto)});
  return guardados.back().Lido;
}

}  // namespace

std::string kFormatStr(std::string_view descritor, const rtl::Variant& valor) {
  const bool temLetra = std::any_of(descritor.begin(), descritor.end(),
                                    [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
  if (!temLetra) return valor.IsClear() ? "" : rtl::FormatFloat(descritor, valor.IsString() ? rtl::StrToFloat(rtl::Trim(valor.AsString())) : valor.AsFloat());

  const Descritor d = LerGuardado(descritor);
  std::string texto;
  if (!valor.IsClear()) {
    switch (d.tipo) {
      case Tipo::Real:
        texto = Numero(d, valor);
        break;
      case Tipo::Inteiro:
      case Tipo::Codigo:
      case Tipo::Nenhum:
        texto = Codigo(d, valor);
        break;
      case Tipo::Hora:
        texto = Hora(d, valor);
        break;
      case Tipo::Data:
        texto = DataTexto(d, valor);
        break;
    }
  }
  const std::string nucleo = rtl::Trim(texto);
  const int largura = rtl::Length(d.mascara);
  const int sobra = std::max(0, largura - rtl::Length(nucleo));
  const int esquerda = d.alinharEsquerda ? 0 : sobra;
  const int direita = sobra - esquerda;
  return std::string(d.manterEsquerda ? static_cast<size_t>(esquerda) : 0, ' ') + nucleo +
         std::string(d.manterDireita ? static_cast<size_t>(direita) : 0, ' ');
}

// ---- Hours ---------------------------------------------------------------------

namespace {

bool HoraCentLigada(std::string_view texto) {
  const std::string t = rtl::UpperCase(rtl::Trim(texto));
  return t == "1" || t == "TRUE" || t == "T" || t == "S" || t == "SIM";
}

std::string PadraoHoras(std::string_view pad) {
  return "%" + std::string(static_cast<size_t>(std::max(1, rtl::Length(pad))), 'h') + ":%mm";
}

}  // namespace

std::string FormatTime(double minutes, bool horaCent, std::string_view pad) {
  return Kutil::ConverteMinutoEmHoraStr(minutes, false, PadraoHoras(pad), horaCent);
}

std::string FormatTime(double minutes, std::string_view horaCent, std::string_view pad) {
  return FormatTime(minutes, HoraCentLigada(horaCent), pad);
}

std::string FormatTime(double minutes, const char* horaCent, std::string_view pad) {
  return FormatTime(minutes, std::string_view(horaCent), pad);
}

std::string GetValueFormatted(double value, int, int, bool horaCent, bool arredonda, const void*, bool, bool) {
  if (!arredonda) {
    // Cut instead of rounding: to whole minutes, or to hundredths of an hour.
    const double sinal = value < 0 ? -1.0 : 1.0;
    value = horaCent ? sinal * Kutil::TruncateValor(std::fabs(value) / 60.0, 2) * 60.0 : std::trunc(value);
  }
  return FormatTime(value, horaCent, "00");
}

std::string GetValueFormatted(double value, int tipo, int coluna, std::string_view horaCent, bool arredonda,
                              const void* objeto, bool flag1, bool flag2) {
  return GetValueFormatted(value, tipo, coluna, HoraCentLigada(horaCent), arredonda, objeto, flag1, flag2);
}

std::string GetValueFormatted(double value, int tipo, int coluna, const char* horaCent, bool arredonda,
                              const void* objeto, bool flag1, bool flag2) {
  return GetValueFormatted(value, tipo, coluna, std::string_view(horaCent), arredonda, objeto, flag1, flag2);
}

// ---- Codes and choices -------------------------------------------------------------

std::string PontoIdenta(std::string_view code, int n) {
  const std::string codigo = rtl::TrimRight(code);
  if (n <= 0) return "";
  size_t inicio = 0;
  for (int nivel = 1;; ++nivel) {
    const size_t ponto = codigo.find('.', inicio);
    if (ponto == std::string::npos) return codigo;
    if (nivel == n) return codigo.substr(0, ponto);
    inicio = ponto + 1;
  }
}

bool BitLigado(const rtl::Variant& list, int n) {
  if (list.IsClear()) return false;
  for (const std::string& item : rtl::SplitString(list.AsString(), ";")) {
    int valor = 0;
    if (rtl::TryStrToInt(rtl::Trim(item), valor) && valor == n) return true;
  }
  return false;
}


// ---- Months ------------------------------------------------------------------------

std::string MonthName(int month) {
  if (month < 1 || month > 12) return "";
  return std::string(rtl::FormatSettings.LongMonthNames[static_cast<size_t>(month - 1)]);
}

std::string MonthName(rtl::TDateTime date) { return MonthName(rtl::MonthOf(date)); }

std::string kMaskDoFormatText(std::string_view mask, double numero) {
  const auto noves = static_cast<size_t>(std::count(mask.begin(), mask.end(), '9'));
  std::string digitos = std::isfinite(numero) ? rtl::FloatToStr(std::trunc(std::fabs(numero))) : "0";
  if (digitos.find_first_not_of("0123456789") != std::string::npos) {
    // Beyond 15 digits FloatToStr writes an exponent: spell the whole value.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::trunc(std::fabs(numero)));
    digitos = buf;
  }
  if (digitos.size() < noves) digitos.insert(0, noves - digitos.size(), '0');
  const size_t extra = digitos.size() - noves;
  std::string r = digitos.substr(0, extra);
  size_t d = extra;
  for (char c : mask) r += c == '9' ? digitos[d++] : c;
  return r;
}

}  // namespace Krolsfuncoes_u

// The registration frame, through the plug-ins as the host loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "report/Engine.h"
#include "rtl/Exception.h"

namespace {

using TClassDll = const Krwbasedll::TkrwBaseDllClass* (*)();
using TImprimir = void (*)(intptr_t);

// Holds one plug-in library open for a test and looks up its two exports. A lookup that finds
// nothing leaves a null pointer and does not throw, so the tests check the pointers where that
// matters.
struct Plugin {
  explicit Plugin(const std::string& name) {
    const char* dir = std::getenv("KRW_PLUGIN_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + name + ".so";
    // RTLD_NOW makes an unresolved symbol fail here and not in mid-test, and RTLD_LOCAL keeps the
    // equally named exports of different plug-ins apart. With RTLD_NODELETE the library stays
    // mapped after dlclose, so its static initialisers run once per process and later tests find
    // the class already registered.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // Throwing from the constructor skips the destructor, so dlclose never gets a null handle.
    if (!handle) throw std::runtime_error(dlerror());
    ClassDll = reinterpret_cast<TClassDll>(dlsym(handle, "ClassDll"));
    Imprimir = reinterpret_cast<TImprimir>(dlsym(handle, "Imprimir"));
  }
  ~Plugin() { dlclose(handle); }
  template <class F>
  F Symbol(const char* s) const {
    return reinterpret_cast<F>(dlsym(handle, s));
  }
  void* handle = nullptr;
  TClassDll ClassDll = nullptr;
  TImprimir Imprimir = nullptr;
};

// The smallest definition the test report can run on: section 1 is the one it prints, and
// "vDestruido" is declared because the report's destructor writes it only if ParamExists finds it.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "krwFrameTest";
  krw::ParamDef acao;
  acao.Name = "pAcao";
  def.Params.push_back(acao);
  def.Variables = {"vDestruido"};
  krw::SectionDef s;
  s.Number = 1;
  krw::ObjectDef texto;
  texto.Name = "Texto";
  texto.Text = "impresso";
  s.Objects.push_back(texto);
  def.Sections.push_back(s);
  return def;
}

// Catches rtl::Exception alone; another type escapes and fails the test. The closing text stands
// for a call that returned normally.
std::string MensagemDe(TImprimir imprimir, intptr_t handle) {
  try {
    imprimir(handle);
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
  return "(sem exceção)";
}

// Compared whole, so the unaccented "nao" has to stay as the library writes it.
std::string MensagemEndereco(const std::string& hex) { return "Erro: Endereço: " + hex + " nao é de relatório."; }

TEST(Frame, BothExportsAreVisibleAndTheClassIsStable) {
  Plugin p("krwFrameTest");
  ASSERT_NE(p.ClassDll, nullptr);
  ASSERT_NE(p.Imprimir, nullptr);
  const auto* cls = p.ClassDll();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->ClassName, "TkrwFrameTeste");
  EXPECT_EQ(p.ClassDll(), cls);
}

TEST(Frame, RegistrationRunsAfterTheLibrarysStaticInitialisers) {
  Plugin p("krwFrameTest");
  auto antes = p.Symbol<int (*)()>("krwFrameTesteRegistradaAntesDaUnidade");
  ASSERT_NE(antes, nullptr);
  // The value was fixed while the library loaded, so it still tells the order even when an earlier
  // test loaded the plug-in.
  EXPECT_EQ(antes(), 0) << "the report unit's initialiser saw the class already registered";
  EXPECT_NE(p.ClassDll(), nullptr);
}

TEST(Frame, VersaoIsTheSameBeforeAndAfterARun) {
  Plugin p("krwFrameTest");
  Krwclass::TkrwReport rep(Definicao());
  auto obj = p.ClassDll()->Create(&rep);
  const std::string antes = obj->Versao();
  EXPECT_EQ(antes, "[versao: 1.0.0.0]");
  p.Imprimir(rep.Handle());
  EXPECT_EQ(obj->Versao(), antes);
  EXPECT_EQ(obj->Versao(), antes);
}

TEST(Frame, ImprimirRunsTheReportOnTheHostsReport) {
  Plugin p("krwFrameTest");
  Krwclass::TkrwReport rep(Definicao());
  p.Imprimir(rep.Handle());
  rep.FinalizarDocumento();
  ASSERT_EQ(rep.Document().Pages.size(), 1u);
  ASSERT_EQ(rep.Document().Pages[0].Sections.size(), 1u);
  EXPECT_EQ(rep.Document().Pages[0].Sections[0].Objects[0].Text, "impresso");
  // Written by the destructor, so the report object is already gone when Imprimir returns.
  EXPECT_EQ(rep.GetValues("vDestruido"), "1");
}

TEST(Frame, HandlesThatAreNoLiveReportGiveTheAddressMessage) {
  Plugin p("krwFrameTest");
  // A live object of another class: a readable address is not enough to pass as a report.
  Kpqclass::TkpqPowerParam outroObjeto;
  const intptr_t outro = reinterpret_cast<intptr_t>(&outroObjeto);
  intptr_t liberado = 0;
  {
    // The block ends the report's life, leaving its old address in `liberado`.
    Krwclass::TkrwReport rep(Definicao());
    liberado = rep.Handle();
  }
  auto hex = [](intptr_t v) {
    char buf[32];
    // Pads to eight digits without cutting longer values: 0x1234 gives 00001234, 0x123456789AB
    // keeps its eleven digits.
    std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(v));
    return std::string(buf);
  };
  EXPECT_EQ(MensagemDe(p.Imprimir, 0), MensagemEndereco("00000000"));
  EXPECT_EQ(MensagemDe(p.Imprimir, 0x1234), MensagemEndereco("00001234"));
  EXPECT_EQ(MensagemDe(p.Imprimir, outro), MensagemEndereco(hex(outro)));
  EXPECT_EQ(MensagemDe(p.Imprimir, liberado), MensagemEndereco(hex(liberado)));
  // Above 4 GB every significant digit shows; nothing is read there.
  EXPECT_EQ(MensagemDe(p.Imprimir, static_cast<intptr_t>(0x123456789AB)), MensagemEndereco("123456789AB"));
}

TEST(Frame, ClassCheckComesBeforeTheRegistrationCheck) {
  Plugin p("krwFrameTestSemRegistro");
  EXPECT_EQ(p.ClassDll(), nullptr);
  // With no class registered both checks would fail; the address message shows the handle is
  // tested first.
  EXPECT_EQ(MensagemDe(p.Imprimir, 0), MensagemEndereco("00000000"));
  Krwclass::TkrwReport rep(Definicao());
  EXPECT_EQ(MensagemDe(p.Imprimir, rep.Handle()), "FClassDll está nil.");
  EXPECT_EQ(p.ClassDll(), nullptr);
}

TEST(Frame, TheReportObjectIsFreedBeforeItsExceptionArrives) {
  Plugin p("krwFrameTest");
  Krwclass::TkrwReport rep(Definicao());
  rep.DefinirParametro("pAcao", "falhar");
  try {
    p.Imprimir(rep.Handle());
    // FAIL returns from the test and throws nothing, so the handler below does not run for it.
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    // Caught as the standard type too: what() is the message.
    EXPECT_STREQ(e.what(), "falha no relatório");
    EXPECT_EQ(rep.GetValues("vDestruido"), "1");
  }
}

}  // namespace

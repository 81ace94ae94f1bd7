// The page model: sections printed by number onto pages of a fixed number of
// lines, headers and footers on every page, keep-together checks, page ends,
// page numbers, and section events that print from inside a print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/Engine.h"
#include "report/TestDefinicao.h"

namespace {

using krwteste::Objeto;
using krwteste::Secao;

// A page of 10 lines: header section 1 (2 lines, shows the page number),
// bands 2 (3 lines), 3 (1 line), 4 (height 0), 5 (20 lines, taller than a
// page), footer 9 (1 line). 7 lines are free under the header.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "paginas";
  def.PageLines = 10;
  def.Sections = {Secao(1, 2, "header", {Objeto("Pagina", "Pág [PageNo]")}), Secao(2, 3), Secao(3, 1),
                  Secao(4, 0), Secao(5, 20), Secao(9, 1, "footer", {Objeto("Rodape", "fim")})};
  return def;
}

// "page:section section ..." for each page, e.g. {"1:1 2 2 9", "2:1 3 9"}.
std::vector<std::string> Transcricao(const krw::Document& doc) {
  std::vector<std::string> out;
  for (const auto& p : doc.Pages) {
    std::string s = std::to_string(p.Number) + ":";
    for (const auto& sec : p.Sections) s += (s.back() == ':' ? "" : " ") + std::to_string(sec.Number);
    out.push_back(s);
  }
  return out;
}

using Paginas = std::vector<std::string>;

TEST(Paginas, HeadersAndFootersRepeatOnEveryPageAndFullPagesBreak) {
  Krwclass::TkrwReport rep(Definicao());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rep.RepPrintSection(2));
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 2 2 9", "2:1 2 9"}));
  const auto& p1 = rep.Document().Pages[0].Sections;
  EXPECT_EQ(p1[0].Objects[0].Text, "Pág 1");
  EXPECT_EQ(p1[1].FirstLine, 2);
  EXPECT_EQ(p1[2].FirstLine, 5);
  EXPECT_EQ(p1[3].FirstLine, 9) << "the footer sits at the bottom";
  EXPECT_EQ(rep.Document().Pages[1].Sections[0].Objects[0].Text, "Pág 2");
}

TEST(Paginas, KeepTogetherAnswersOnLineCountsAtAPageBoundary) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RepPrintSection(2);
  rep.RepPrintSection(2);  // lines 2..7 used, line 8 free above the footer
  EXPECT_EQ(rep.LinhasRestantes(), 1);
  EXPECT_TRUE(rep.CSLCanPrintSection(3));
  EXPECT_FALSE(rep.CSLCanPrintSection(2));
  EXPECT_TRUE(rep.CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{3, 1}}));
  EXPECT_FALSE(rep.CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{3, 2}}));
  EXPECT_FALSE(rep.CSLCanPrintSection(rtl::VarArrayOf({3, 1, 2, 1})));
  EXPECT_TRUE(rep.CSLCanPrintSection(rtl::VarArrayOf({3, 1})));
  EXPECT_TRUE(rep.CSLCanPrintSection(rtl::VarArrayOf({rtl::VarArrayOf({3, 1})})));
  EXPECT_THROW(rep.CSLCanPrintSection(rtl::VarArrayOf({3, 1, 2})), rtl::Exception);
  EXPECT_THROW(rep.CSLCanPrintSection(77), rtl::Exception);

  // The report's keep-together idiom: end the page when the block won't fit.
  rep.RepEndOfPage(!rep.CSLCanPrintSection(rtl::VarArrayOf({3, 1, 2, 1})));
  EXPECT_TRUE(rep.CSLCanPrintSection(rtl::VarArrayOf({3, 1, 2, 1}))) << "a pending page end frees a page";
  rep.RepPrintSection(3);
  rep.RepPrintSection(2);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 2 2 9", "2:1 3 2 9"}));
}

TEST(Paginas, PageEndStartsTheNextSectionOnANewPageOnce) {
  Krwclass::TkrwReport rep(Definicao());
  rep.SetCSLIsPageEnd(true);  // nothing printed yet: no empty page
  rep.RepPrintSection(3);
  rep.SetCSLIsPageEnd(true);
  rep.SetCSLIsPageEnd(true);
  rep.RepPrintSection(3);
  rep.SetCSLIsPageEnd(true);
  rep.SetCSLIsPageEnd(false);  // taken back
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 9", "2:1 3 3 9"}));
}

TEST(Paginas, PageNumbersRestart) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RepPrintSection(3);
  rep.RepEndOfPage(true);
  rep.RepPrintSection(3);
  EXPECT_EQ(rep.GetPageNo(), 2);
  rep.SetPageNo(0);  // a new company: numbering starts again
  EXPECT_EQ(rep.GetPageNo(), 0);
  rep.RepEndOfPage(true);
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 9", "2:1 3 9", "1:1 3 9"}));
  EXPECT_EQ(rep.Document().Pages[2].Sections[0].Objects[0].Text, "Pág 1");
}

TEST(Paginas, SectionEventsMayPrintFromInsideAPrint) {
  Krwclass::TkrwReport rep(Definicao());
  std::vector<std::string> eventos;
  int owner = 0;
  // After the page header: print section 3 (a heading repeated on every page).
  rep.OnAfterSection.Set(&owner, [&](Krwclass::TkrwReport* sender, int section) {
    eventos.push_back("depois " + std::to_string(section));
    if (section == 1) sender->RepPrintSection(3);
  });
  // Before each band 2: print section 3 once more.
  rep.OnBeforeSection.Set(&owner, [&](Krwclass::TkrwReport* sender, int section) {
    eventos.push_back("antes " + std::to_string(section));
    if (section == 2) sender->RepPrintSection(3);
  });
  rep.RepPrintSection(2);  // page 1: 1 3 3 2 (lines 0..7)
  rep.RepPrintSection(2);  // its 3 fits (line 7), the band does not: page 2
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 3 2 3 9", "2:1 3 2 9"}));
  EXPECT_EQ(eventos.front(), "antes 2");
  EXPECT_EQ(eventos[1], "antes 3") << "the band's before-event prints first, which opens the page";
}

TEST(Paginas, EveryPrintTakesSpaceAndOversizedSectionsStillPrint) {
  Krwclass::TkrwReport rep(Definicao());
  int impressas = 0;
  while (rep.CSLCanPrintSection(4) && impressas < 100) {
    rep.RepPrintSection(4);
    ++impressas;
  }
  EXPECT_EQ(impressas, 7);
  EXPECT_TRUE(rep.RepPrintSection(5));  // 20 lines on a 10-line page
  EXPECT_TRUE(rep.RepPrintSection(3));
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()).size(), 3u);
  EXPECT_EQ(Transcricao(rep.Document())[1], "2:1 5 9");
}

TEST(Paginas, NotPrintedAnswersForRetriesAndHiddenSections) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RoteiroNaoImprimir(3, 2);
  int tentativas = 0;
  bool impresso = false;
  while (!impresso && tentativas < 3) {
    impresso = rep.RepPrintSection(3);
    ++tentativas;
  }
  EXPECT_TRUE(impresso);
  EXPECT_EQ(tentativas, 3);

  int eventos = 0;
  rep.OnBeforeSection.Set(&eventos, [&](Krwclass::TkrwReport*, int) { ++eventos; });
  rep.GetSections(2)->Visible = false;
  EXPECT_FALSE(rep.RepPrintSection(2));
  EXPECT_EQ(eventos, 0);
  EXPECT_THROW(rep.RepPrintSection(42), rtl::Exception);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 9"}));
}

TEST(Paginas, NestedDocumentsFollowOnTheirOwnPages) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RepPrintSection(3);
  krw::Document outro;
  outro.Pages.push_back(krw::Page{7, {}});
  rep.AcrescentarDocumento(outro);
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 9", "7:", "2:1 3 9"}));
}

// A report printing into a host (a nested definition) puts its bands on the
// host's pages, after what the host printed: the host's page ends, headers,
// footers and page numbers; its own header and footer never print.
TEST(Paginas, ANestedReportPrintsOnTheHostsPages) {
  Krwclass::TkrwReport rep(Definicao());
  krw::ReportDefinition def;
  def.Name = "interno";
  def.PageLines = 10;
  def.Sections = {Secao(1, 1, "header", {Objeto("Outro", "outro cabeçalho")}), Secao(6, 2, "", {Objeto("N", "n [PageNo]")}),
                  Secao(8, 1, "footer", {Objeto("OutroRodape", "outro rodapé")})};
  Krwclass::TkrwReport interno(def);
  rep.RepPrintSection(2);  // lines 2 to 4
  interno.ImprimirEm(&rep);
  EXPECT_EQ(interno.LinhasRestantes(), 4);
  EXPECT_TRUE(interno.RepPrintSection(6));
  EXPECT_TRUE(interno.RepPrintSection(6));
  EXPECT_FALSE(interno.CSLCanPrintSection(6));
  EXPECT_TRUE(interno.RepPrintSection(6));  // on the host's page 2
  EXPECT_EQ(interno.GetPageNo(), 2);
  interno.RepEndOfPage(true);
  interno.ImprimirEm(nullptr);
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 2 6 6 9", "2:1 6 9", "3:1 3 9"}));
  EXPECT_EQ(rep.Document().Pages[1].Sections[1].Objects[0].Text, "n 2");
  interno.FinalizarDocumento();
  EXPECT_TRUE(interno.Document().Pages.empty());
}

}  // namespace

namespace {
TEST(Paginas, ASectionThatForcesANewPageDoesSoOnlyAfterABand) {
  Krwclass::TkrwReport rep(Definicao());
  rep.GetSections(3)->ForceNewPage = true;
  rep.RepPrintSection(3);  // first band: no empty page before it
  rep.RepPrintSection(2);
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 3 2 9", "2:1 3 9"}));
}
}  // namespace

namespace {
// Group section 6 heads the bands with the key "[pGrupo]".
krw::ReportDefinition DefinicaoComGrupo() {
  krw::ReportDefinition def = Definicao();
  def.Variables = {"pGrupo"};
  auto grupo = Secao(6, 1, "group", {Objeto("Grupo", "Grupo [pGrupo]")});
  grupo.Key = "[pGrupo]";
  def.Sections.push_back(grupo);
  return def;
}

TEST(Paginas, AGroupSectionPrintsBeforeTheBandsWhenItsKeyChanges) {
  // A constant key gives one heading; a key that changes gives one per
  // value (and again when a value comes back); ForceNewPage puts each heading
  // after the first on a new page; a hidden group prints nothing.
  const struct {
    const char* caso;
    std::vector<const char*> chaves;
    bool novaPagina;
    Paginas esperado;
  } casos[] = {
      {"constant key", {"0", "0", "0"}, false, {"1:1 6 3 3 3 9"}},
      {"changing key", {"1", "1", "2", "1"}, false, {"1:1 6 3 3 6 3 6 3 9"}},
      {"a page per group", {"1", "1", "2"}, true, {"1:1 6 3 3 9", "2:1 6 3 9"}},
  };
  for (const auto& c : casos) {
    Krwclass::TkrwReport rep(DefinicaoComGrupo());
    rep.GetSections(6)->ForceNewPage = c.novaPagina;
    for (const char* k : c.chaves) {
      rep.SetValues("pGrupo", k);
      rep.RepPrintSection(3);
    }
    rep.FinalizarDocumento();
    EXPECT_EQ(Transcricao(rep.Document()), c.esperado) << c.caso;
  }
  Krwclass::TkrwReport rep(DefinicaoComGrupo());
  rep.SetValues("pGrupo", "7");
  rep.RepPrintSection(3);
  EXPECT_EQ(rep.Document().Pages[0].Sections[1].Objects[0].Text, "Grupo 7");
  rep.GetSections(6)->Visible = false;
  rep.SetValues("pGrupo", "8");
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 6 3 3 9"}));
}
}  // namespace

namespace {
// Keeps the pages it takes, as a renderer would write them.
struct Recolhedor : krw::PageSink {
  krw::Document Doc;
  void Take(const krw::Document&, krw::Page&& page) override { Doc.Pages.push_back(std::move(page)); }
  void Discard() override { Doc.Pages.clear(); }
};

// Full pages, a page end, a restart of the numbers, a nested document and a
// print from inside a print.
void Roteiro(Krwclass::TkrwReport& rep) {
  rep.OnAfterSection.Set(&rep, [&rep](Krwclass::TkrwReport*, int n) {
    if (n == 2) rep.RepPrintSection(4);
  });
  for (int i = 0; i < 3; ++i) rep.RepPrintSection(2);
  rep.SetCSLIsPageEnd(true);
  rep.RepPrintSection(3);
  rep.SetPageNo(0);
  rep.RepPrintSection(3);
  krw::Document outro;
  outro.Pages.push_back(krw::Page{7, {}});
  rep.AcrescentarDocumento(outro);
  rep.RepPrintSection(5);
  rep.RepPrintSection(3);
  rep.FinalizarDocumento();
}

TEST(Paginas, EachPageGoesToTheSinkWhenItEndsAsTheDocumentWouldKeepIt) {
  Krwclass::TkrwReport guardado(Definicao());
  Roteiro(guardado);

  Krwclass::TkrwReport rep(Definicao());
  Recolhedor destino;
  rep.SetDestinoPaginas(&destino);
  rep.RepPrintSection(2);
  rep.RepPrintSection(2);
  EXPECT_TRUE(destino.Doc.Pages.empty()) << "the open page may still change";
  rep.RepPrintSection(2);  // does not fit: page 1 ends
  ASSERT_EQ(destino.Doc.Pages.size(), 1u);
  EXPECT_EQ(Transcricao(destino.Doc), (Paginas{"1:1 2 2 9"}));
  EXPECT_EQ(rep.Document().Pages.size(), 1u) << "only the page being printed stays";

  Krwclass::TkrwReport resto(Definicao());
  Recolhedor todas;
  resto.SetDestinoPaginas(&todas);
  Roteiro(resto);
  EXPECT_EQ(Transcricao(todas.Doc), Transcricao(guardado.Document()));
  ASSERT_EQ(todas.Doc.Pages.size(), guardado.Document().Pages.size());
  for (size_t i = 0; i < todas.Doc.Pages.size(); ++i) {
    const auto& a = todas.Doc.Pages[i].Sections;
    const auto& b = guardado.Document().Pages[i].Sections;
    for (size_t s = 0; s < std::min(a.size(), b.size()); ++s) {
      EXPECT_EQ(a[s].FirstLine, b[s].FirstLine) << i << " " << s;
      if (!a[s].Objects.empty()) {
        EXPECT_EQ(a[s].Objects[0].Text, b[s].Objects[0].Text) << i << " " << s;
      }
    }
  }
  EXPECT_TRUE(resto.Document().Pages.empty());
}
}  // namespace

namespace {

// Labels of 3 lines and 10 columns, two across with 2 columns and 1 line
// between them, on the 10-line page (7 lines under the header): two rows a
// page (lines 2..4 and 6..8).
TEST(Etiquetas, LeftToRightThenDownThenANewPage) {
  krw::ReportDefinition def = Definicao();
  def.Sections.push_back(Secao(7, 3, "", {Objeto("Nome", "[N]")}));
  def.Variables = {"N"};
  def.Labels = {7, 2, 0, 10, 3, 2, 1};
  Krwclass::TkrwReport rep(def);
  for (int i = 1; i <= 5; ++i) {
    rep.SetValues("N", std::to_string(i));
    EXPECT_TRUE(rep.RepPrintLabel());
  }
  rep.FinalizarDocumento();
  EXPECT_EQ(Transcricao(rep.Document()), (Paginas{"1:1 7 7 7 7 9", "2:1 7 9"}));
  std::vector<std::string> posicoes;
  for (const auto& p : rep.Document().Pages)
    for (const auto& s : p.Sections)
      if (s.Number == 7)
        posicoes.push_back(s.Objects[0].Text + "@" + std::to_string(s.FirstLine) + "," +
                           std::to_string(s.Objects[0].Column));
  EXPECT_EQ(posicoes, (std::vector<std::string>{"1@2,0", "2@2,12", "3@6,0", "4@6,12", "5@2,0"}));

  // A page end starts a new sheet; a definition without a sheet refuses.
  Krwclass::TkrwReport outro(def);
  outro.RepPrintLabel();
  outro.RepEndOfPage(true);
  outro.RepPrintLabel();
  outro.FinalizarDocumento();
  EXPECT_EQ(Transcricao(outro.Document()), (Paginas{"1:1 7 9", "2:1 7 9"}));
  // At most one row a page.
  def.Labels.Down = 1;
  Krwclass::TkrwReport umaLinha(def);
  for (int i = 0; i < 3; ++i) umaLinha.RepPrintLabel();
  umaLinha.FinalizarDocumento();
  EXPECT_EQ(Transcricao(umaLinha.Document()), (Paginas{"1:1 7 7 9", "2:1 7 9"}));
  Krwclass::TkrwReport sem(Definicao());
  EXPECT_THROW(sem.RepPrintLabel(), rtl::Exception);
}

}  // namespace

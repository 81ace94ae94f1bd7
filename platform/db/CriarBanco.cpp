#include "db/CriarBanco.h"

#include <fcntl.h>
#include <firebird/Interface.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "db/ClienteFirebird.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "db/SqlText.h"

namespace krw::db {

namespace {

// The user of the databases built here: the connection's settings
// (KRW_DB_USER, KRW_DB_PASSWORD), SYSDBA without a password when none (an
// embedded file).
void InserirUsuario(Firebird::ThrowStatusWrapper& st, Firebird::IXpbBuilder* dpb) {
  const auto cfg = Kdmconexao_u::ConfiguracaoPadrao();
  dpb->insertString(&st, isc_dpb_user_name, cfg.User.empty() ? "SYSDBA" : cfg.User.c_str());
  if (!cfg.Password.empty()) dpb->insertString(&st, isc_dpb_password, cfg.Password.c_str());
}

std::string TextoDoStatus(Firebird::IMaster* master, const Firebird::FbException& e) {
  char buf[1024];
  master->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
  return buf;
}

}  // namespace

namespace {

enum class Operacao { Criar, LigarEscritaForcada, Remover };

// One attachment of the builder's user to `path`: creates the database (UTF8,
// dialect 3, 8 KiB pages, forced writes off while it is loaded), turns its
// forced (synchronous) writes on, or drops it.
void Operar(const std::string& path, Operacao op) {
  using namespace Firebird;
  IMaster* master = Kdmconexao_u::MasterFirebird();
  if (Kdmconexao_u::BancoInterrompido()) throw Kdmconexao_u::EExecucaoInterrompida("Execução interrompida");
  ThrowStatusWrapper st(master->getStatus());
  IXpbBuilder* dpb = nullptr;
  try {
    dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    InserirUsuario(st, dpb);
    if (op == Operacao::Criar) {
      dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
      dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
      dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
      dpb->insertInt(&st, isc_dpb_page_size, 8192);
      dpb->insertInt(&st, isc_dpb_force_write, 0);
    } else if (op == Operacao::LigarEscritaForcada) {
      dpb->insertInt(&st, isc_dpb_force_write, 1);
    }
    IProvider* prov = master->getDispatcher();
    IAttachment* att = nullptr;
    try {
      att = op == Operacao::Criar
                ? prov->createDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
                : prov->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    } catch (...) {
      prov->release();
      throw;
    }
    prov->release();
    if (op == Operacao::Remover)
      att->dropDatabase(&st);
    else
      att->detach(&st);
    dpb->dispose();
    st.dispose();
  } catch (const FbException& e) {
    const std::string msg = TextoDoStatus(master, e);
    if (dpb) dpb->dispose();
    st.dispose();
    throw Db::EDatabaseError(std::string(op == Operacao::Criar
                                             ? "Não foi possível criar o banco de dados "
                                             : "Não foi possível configurar o banco de dados ") +
                             path + ": " + msg);
  }
}

}  // namespace

void CriarBancoVazio(const std::string& path) {
  if (!Kdmconexao_u::EhRemoto(path) && std::filesystem::exists(path))
    throw Db::EDatabaseError("O arquivo já existe: " + path);
  Operar(path, Operacao::Criar);
}

namespace {

std::vector<std::string> ArquivosSql(const std::filesystem::path& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".sql") files.push_back(e.path().string());
  if (ec || files.empty()) throw Db::EDatabaseError("Nenhum script .sql em " + dir.string());
  std::sort(files.begin(), files.end());
  return files;
}

bool IsDdl(const std::string& stmt) {
  // Comment lines before the statement do not count: a commented CREATE is
  // still DDL and must be committed before the rows that use its table.
  size_t inicio = 0;
  while (true) {
    inicio = stmt.find_first_not_of(" \t\r\n", inicio);
    if (inicio == std::string::npos || stmt.compare(inicio, 2, "--") != 0) break;
    inicio = stmt.find('\n', inicio);
  }
  if (inicio == std::string::npos) return false;
  std::string up = Maiusculas(stmt.substr(inicio, 40));
  size_t i = up.find_first_not_of(" \t\r\n");
  up = i == std::string::npos ? "" : up.substr(i);
  for (const char* w : {"CREATE", "ALTER", "DROP", "RECREATE", "COMMENT", "GRANT", "DECLARE"})
    if (up.rfind(w, 0) == 0) return true;
  return false;
}
}  // namespace

void ExecutarScript(std::string_view script) {
  auto& con = Kdmconexao_u::kDMConexao();
  bool open = false;
  try {
    for (const std::string& stmt : DividirScript(script)) {
      if (IsDdl(stmt)) {
        if (open) {
          con.Commit();
          open = false;
        }
        con.ExecutarComando(stmt);
      } else {
        if (!open) {
          con.StartTransaction();
          open = true;
        }
        con.ExecutarComando(stmt);
      }
    }
    if (open) con.Commit();
  } catch (...) {
    if (open) con.RollBack();
    throw;
  }
}

std::vector<std::string> ScriptsDoBanco(const std::string& dir, bool comAmostra) {
  std::vector<std::string> files = ArquivosSql(std::filesystem::path(dir) / "schema");
  if (comAmostra) {
    auto sample = ArquivosSql(std::filesystem::path(dir) / "sample");
    files.insert(files.end(), sample.begin(), sample.end());
    auto derived = ArquivosSql(std::filesystem::path(dir) / "derive");
    files.insert(files.end(), derived.begin(), derived.end());
  }
  return files;
}

namespace {

// Brings every index's selectivity up to date with the rows now in. The
// schema creates the indexes on empty tables, and the optimizer reads an
// index without statistics as one that picks a single row: it would walk a
// company's whole payroll through a company-prefix index rather than start
// from the few periods a query names.
void AtualizarEstatisticas() {
  auto& con = Kdmconexao_u::kDMConexao();
  std::vector<std::string> indices;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  for (ds->First(); !ds->Eof(); ds->Next()) indices.push_back(ds->Fields(0).AsString());
  ds.reset();
  con.StartTransaction();
  try {
    for (const auto& nome : indices) {
      std::string citado = "\"";
      for (char c : nome) citado += c == '"' ? std::string("\"\"") : std::string(1, c);
      con.ExecutarComando("SET STATISTICS INDEX " + citado + "\"");
    }
    con.Commit();
  } catch (...) {
    con.RollBack();
    throw;
  }
}

}  // namespace

namespace {

constexpr const char* kMarcaTemporario = ".krw-";

// "<dir>/.<name>.krw-<pid>-XXXXXX": a name beside the target that no file
// holds now.
std::string NomeTemporario(const std::filesystem::path& alvo) {
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    std::string sufixo(6, 'X');
    for (char& c : sufixo) c = kLetras[rd() % (sizeof kLetras - 1)];
    const std::filesystem::path nome = alvo.parent_path() / ("." + alvo.filename().string() + kMarcaTemporario +
                                                             std::to_string(::getpid()) + "-" + sufixo);
    struct stat st {};
    if (::lstat(nome.c_str(), &st) != 0 && errno == ENOENT) return nome.string();
  }
  throw Db::EDatabaseError("Não foi possível escolher um nome temporário ao lado de " + alvo.string());
}

// Removes from `dir` the temporary files of builds whose process is gone
// (killed), the same user's: ".<name>.krw-<pid>-XXXXXX".
void RemoverTemporariosAbandonados(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string nome = e.path().filename().string();
    const size_t marca = nome.rfind(kMarcaTemporario);
    if (nome.empty() || nome[0] != '.' || marca == std::string::npos) continue;
    const std::string resto = nome.substr(marca + std::strlen(kMarcaTemporario));
    const size_t traco = resto.find('-');
    if (traco == std::string::npos || traco == 0 || traco > 9 || resto.size() != traco + 7 ||
        resto.find_first_not_of("0123456789") != traco)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(resto.substr(0, traco)));
    struct stat st {};
    if (pid <= 0 || pid == ::getpid() || ::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink(e.path().c_str());
  }
}

// Gives the built file the target's name, never over a file that took the
// name meanwhile.
void DarNome(const std::string& temporario, const std::string& alvo) {
  if (::renameat2(AT_FDCWD, temporario.c_str(), AT_FDCWD, alvo.c_str(), RENAME_NOREPLACE) == 0) return;
  // A file system without the replace-free rename: a second link, then the
  // temporary name goes.
  if ((errno == EINVAL || errno == ENOSYS) && ::link(temporario.c_str(), alvo.c_str()) == 0) {
    ::unlink(temporario.c_str());
    return;
  }
  if (errno == EEXIST) throw Db::EDatabaseError("O arquivo já existe: " + alvo);
  throw Db::EDatabaseError("Não foi possível dar o nome " + alvo + " ao banco de dados: " + std::strerror(errno));
}

// Runs the scripts (and the synthetic office before derive/) on `path`,
// which exists and is empty; leaves the connection closed and forced writes on.
void Carregar(const std::string& path, const std::vector<std::string>& scripts,
              const std::vector<std::string>& textos, int employees) {
  auto& con = Kdmconexao_u::kDMConexao();
  auto cfg = Kdmconexao_u::ConfiguracaoPadrao();
  cfg.Database = path;
  con.Conectar(cfg);
  // The derived payroll is computed from every row it derives from: the
  // synthetic office goes in before the first derive/ script, as the sample did.
  bool sintetica = false;
  for (size_t i = 0; i < textos.size(); ++i) {
    if (!sintetica && std::filesystem::path(scripts[i]).parent_path().filename() == "derive") {
      GerarFolhaSintetica(employees);
      AtualizarEstatisticas();
      sintetica = true;
    }
    try {
      ExecutarScript(textos[i]);
    } catch (const Kdmconexao_u::EExecucaoInterrompida&) {
      throw;
    } catch (const rtl::Exception& e) {
      throw Db::EDatabaseError(scripts[i] + ": " + e.Message());
    }
  }
  if (!sintetica) GerarFolhaSintetica(employees);
  AtualizarEstatisticas();
  con.Desconectar();
  Operar(path, Operacao::LigarEscritaForcada);
}

}  // namespace

void CriarBanco(const std::string& path, const std::vector<std::string>& scripts, int employees,
                const std::function<void(const std::string&)>& temporario, const std::function<bool()>& podeNomear) {
  std::vector<std::string> textos;
  for (const auto& s : scripts) textos.push_back(LerArquivo(s));
  auto& con = Kdmconexao_u::kDMConexao();
  if (Kdmconexao_u::EhRemoto(path)) {
    CriarBancoVazio(path);
    try {
      Carregar(path, scripts, textos, employees);
    } catch (...) {
      // A half-built database is worse than none.
      con.Desconectar();
      try {
        Operar(path, Operacao::Remover);
      } catch (const rtl::Exception&) {
      }
      throw;
    }
    return;
  }
  std::filesystem::path alvo(path);
  if (alvo.filename().empty()) throw Db::EDatabaseError("Informe o nome do arquivo do banco de dados: " + path);
  if (alvo.parent_path().empty()) alvo = std::filesystem::path(".") / alvo;
  {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) throw Db::EDatabaseError("O arquivo já existe: " + path);
  }
  RemoverTemporariosAbandonados(alvo.parent_path());
  const std::string construindo = NomeTemporario(alvo);
  if (temporario) temporario(construindo);
  auto desfazer = [&] {
    con.Desconectar();
    ::unlink(construindo.c_str());
    if (temporario) temporario(std::string());
  };
  try {
    Operar(construindo, Operacao::Criar);
    Carregar(construindo, scripts, textos, employees);
    if (podeNomear && !podeNomear()) throw Kdmconexao_u::EExecucaoInterrompida("Execução interrompida");
    DarNome(construindo, path);
  } catch (const Kdmconexao_u::EExecucaoInterrompida&) {
    desfazer();
    throw;
  } catch (const rtl::Exception& e) {
    desfazer();
    // The user knows the file by the name asked for.
    std::string mensagem = e.Message();
    for (size_t at = mensagem.find(construindo); at != std::string::npos; at = mensagem.find(construindo, at))
      mensagem.replace(at, construindo.size(), path);
    throw Db::EDatabaseError(mensagem);
  } catch (...) {
    desfazer();
    throw;
  }
  if (temporario) temporario(std::string());
}

std::string LerArquivo(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Db::EDatabaseError("Arquivo não encontrado: " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace krw::db

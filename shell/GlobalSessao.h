#pragma once
// Session, configuration and query services of the global library. Each routine that
// touches the database runs one temporary query on "Data_Base" (the shared connection,
// in the host's session) and keeps nothing: every call reads again. `NovaQuery` is how
// all system code makes its queries.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Component.h"
#include "shell/Variant.h"

// A company logo as its stored image bytes; the caller owns it.
struct TBitmap {
    db::Blob Bytes;
    bool Empty() const { return Bytes.empty(); }
    void SaveToFile(const std::string& path) const;
};

// --- current session and company ---
std::string UsuarioAtual();
int CodigoUsuarioAtual();
Variant EmpresaAtual();
// "<Todas>" for a code <= 0; the legal name upper-cased (ASCII letters only).
std::string RazaoSocialEmpresa(std::int64_t empresa);
// "FRIG", "SOAP", "AGRI", "OUTR"... or "" when the company does not exist.
std::string RamoAtividadeEmpresa(std::int64_t empresa);
std::string NomeClienteInstalacao();
// Null when there is no logo or it cannot be read.
std::unique_ptr<TBitmap> LogotipoEmpresa();
core::TDateTime DataHoraServidor();
std::string NomeEstacao();
bool TemPermissao(const std::string& acao, const std::string& nomeForm);

// --- configuration, lookups and sequences ---
// The named column of the configuration row; Null when there is no row. The name
// must be a plain identifier (it may come from a setting).
Variant LeConfiguracao(const std::string& coluna);
// "SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)]": table, field, key and
// condition are the caller's own code; only the key value is bound.
Variant BuscaValor(const std::string& tabela, const std::string& campo, const std::string& chave, const Variant& valor,
                   const std::string& condicao = "");
// Every column of the first row as in-out parameters holding text; null when no row.
std::unique_ptr<db::Params> BuscaRegistro(const std::string& tabela, const std::string& campo, const std::string& chave,
                                          const Variant& valor, const std::string& condicao = "");
// Any failure reads "Sequence <name> não existe!".
std::int64_t ProximaSequencia(const std::string& sequencia);
std::string MensagemErroPacote(const std::string& mensagem);

// --- query routines ---
// A new open query on "data_base"; stored in `query` as well; the caller frees it.
db::Query* AbreQuery(db::Query*& query, const std::string& sql);
// Closes and reopens, going back to the record that was current.
void ReabreQuery(db::DataSet* dataSet, const std::string& campoChave = "");
bool RegistroAlterado(db::DataSet* query);
std::string SubstituiTexto(std::string_view texto, std::string_view procura, std::string_view troca);
// Line by line: a search text spanning two lines is not found.
void SubstituiNoSQL(db::Query* query, std::string_view procura, std::string_view troca);
// Switches the named optional blocks of the query's SQL on or off.
void AtivaBlocosSQL(db::Query* query, const std::vector<std::string>& blocos, bool ativa);
std::string JuntaLinhas(std::string_view texto);

// --- general values and transactions of the second connection kind ---
Variant IIf(const Variant& condicao, const Variant& seVerdadeiro, const Variant& seFalso);
Variant Nvl(const Variant& valor, const Variant& padrao);

enum TTransIsolationLevel {
    xilUnspecified,
    xilDirtyRead,
    xilReadCommitted,
    xilRepeatableRead,
    xilSnapshot,
    xilSerializable
};
struct TTransactionDesc {
    std::int32_t TransactionID = 0;
    std::int32_t GlobalID = 0;
    TTransIsolationLevel IsolationLevel = xilReadCommitted;
};
// The level is kept on the connection's session ("TRANSACTION_ISOLATION") before it starts.
void IniciaTransacao(db::Database& conexao, const TTransactionDesc& transacao);
void ConfirmaTransacao(db::Database& conexao, const TTransactionDesc& transacao);
void DesfazTransacao(db::Database& conexao, const TTransactionDesc& transacao);

// --- the one way system code makes a query on "Data_Base" ---
// A local query with the lines given; it goes with the caller's scope.
std::unique_ptr<db::Query> NovaQuery(std::initializer_list<std::string> linhas = {});
// The same over a named statement of a query file (`U_X_sql::NOME`).
std::unique_ptr<db::Query> NovaQuery(const std::vector<std::string>& linhas);
// A window's query component: named `nome`, owned and freed by `dono`, found by that name.
db::Query* NovaQuery(ui::Component* dono, const std::string& nome, std::initializer_list<std::string> linhas = {});
db::Query* NovaQuery(ui::Component* dono, const std::string& nome, const std::vector<std::string>& linhas);
// A window's data source over `dados`: named `nome`, owned and freed by `dono`.
db::DataSource* NovaFonte(ui::Component* dono, const std::string& nome, db::DataSet* dados);
// A window's update object for `dados`, named `nome` and owned by `dono`: the query keeps
// its changes in cache until they are applied through it. The caller gives its statements.
db::UpdateSQL* NovaAtualizacao(ui::Component* dono, const std::string& nome, db::Query* dados);

// --- helpers the library's routines share ---
// Binds a Variant with its own type (Null stays Null).
void AtribuiParametro(db::Param* parametro, const Variant& valor);
// Letters, digits, '_', '$', '#', starting with a letter; `comSchema` allows dotted parts.
bool IdentificadorSimples(std::string_view nome, bool comSchema = false);
std::string MaiusculasASCII(std::string_view texto);

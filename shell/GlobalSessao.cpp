/*
 * Session-wide helpers over one named database: nearly all build a query through NovaQuery, bind
 * values as parameters, open it and turn the first row into a plain value. Table, key, column and
 * sequence names cannot be bound, so they are spliced into the text after IdentificadorSimples
 * accepts them. Queries come back either as a unique_ptr held by the caller or as a raw pointer
 * whose owner is the given component. The rest edits the SQL text of existing queries, compares or
 * reopens datasets, and opens and ends transactions.
 */
#include "shell/GlobalSessao.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Text.h"
#include "platform/db/Errors.h"
#include "platform/db/Routines.h"
#include "shell/GlobalSessao.sql.h"

namespace {

// Expects an open query. No row and a null first column both end as a null Variant for the caller.
Variant FirstColumn(db::Query& q) {
    if (q.IsEmpty()) return Variant::Null();
    db::Field* f = q.Fields(0);
    return Variant::FromValue(f->Value(), f->DataType());
}

// Goes through the field's data type, so old and new values of one field are rendered alike and
// can be compared as text.
std::string FieldText(db::Field* f, const db::Value& v) { return Variant::FromValue(v, f->DataType()).AsString(); }

namespace sql = GlobalSessao_sql;

std::string Linha(const std::vector<std::string>& fragmento) {
    std::string r;
    for (const std::string& l : fragmento) r += (r.empty() ? "" : " ") + l;
    return r;
}

// The column list and condition are the caller's code; the table and key are names and
// nothing else.
std::unique_ptr<db::Query> Lookup(const std::string& tabela, const std::string& campo, const std::string& chave,
                                  const std::string& condicao) {
    // The codes are the ones Oracle gives for a bad table name and a bad column. Only the check
    // trims; the name is spliced as received, where outer blanks do no harm.
    if (!IdentificadorSimples(core::Trim(tabela), true))
        throw db::EDatabaseError("ORA-00903: invalid table name", 903);
    if (!IdentificadorSimples(core::Trim(chave)))
        throw db::EDatabaseError("ORA-00904: \"" + chave + "\": invalid identifier", 904);
    auto q = NovaQuery({Linha(sql::Seleciona) + " " + campo + " " + Linha(sql::BuscaTabela) + " " + tabela + " " +
                        Linha(sql::BuscaChave) + " " + chave + " " + Linha(sql::BuscaValorChave)});
    // The condition goes in as a further line between its two fragments; without one the statement
    // ends at the key comparison.
    if (!condicao.empty()) q->SQL().Add(Linha(sql::BuscaCondicao) + condicao + Linha(sql::BuscaFimCondicao));
    return q;
}

}  // namespace

void TBitmap::SaveToFile(const std::string& path) const {
    core::WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

// Only prepares the query: parameters must still be bound and Open or ExecSQL called. The caller
// owns the result.
std::unique_ptr<db::Query> NovaQuery(std::initializer_list<std::string> linhas) {
    auto q = std::make_unique<db::Query>();
    q->SetDatabaseName("Data_Base");
    for (const auto& l : linhas) q->SQL().Add(l);
    return q;
}

std::unique_ptr<db::Query> NovaQuery(const std::vector<std::string>& linhas) {
    auto q = NovaQuery();
    for (const auto& l : linhas) q->SQL().Add(l);
    return q;
}

// Ownership moves to dono, so the returned pointer must not be deleted and is good only while dono
// keeps the query.
db::Query* NovaQuery(ui::Component* dono, const std::string& nome, const std::vector<std::string>& linhas) {
    db::Query* q = dono->Own(NovaQuery(linhas), nome);
    q->SetName(nome);
    return q;
}

db::Query* NovaQuery(ui::Component* dono, const std::string& nome, std::initializer_list<std::string> linhas) {
    db::Query* q = dono->Own(NovaQuery(linhas), nome);
    q->SetName(nome);
    return q;
}

db::DataSource* NovaFonte(ui::Component* dono, const std::string& nome, db::DataSet* dados) {
    db::DataSource* fonte = dono->Own(std::make_unique<db::DataSource>(dados), nome);
    fonte->SetName(nome);
    return fonte;
}

db::UpdateSQL* NovaAtualizacao(ui::Component* dono, const std::string& nome, db::Query* dados) {
    db::UpdateSQL* atualizacao = dono->Own(std::make_unique<db::UpdateSQL>(), nome);
    atualizacao->SetName(nome);
    // dono owns the update object and dados receives just a pointer to it, so dono must keep it
    // for as long as dados may use it.
    dados->SetCachedUpdates(true);
    dados->SetUpdateObject(atualizacao);
    return atualizacao;
}

void AtribuiParametro(db::Param* p, const Variant& v) {
    switch (v.VarType()) {
        case varEmpty:
        case varNull:
            // Null and empty both end as a bound null. The explicit mark after Clear tells a
            // parameter deliberately set to null from one nobody assigned.
            p->Clear();
            p->SetBound(true);
            return;
        case varSmallint:
        case varInteger:
        case varByte:
        case varInt64: p->SetAsInteger(v.AsInteger()); return;
        case varSingle:
        case varDouble: p->SetAsFloat(v.AsFloat()); return;
        case varCurrency: p->SetAsCurrency(v.AsCurrency()); return;
        case varDate: p->SetAsDateTime(v.AsDateTime()); return;
        case varBoolean: p->SetAsBoolean(v.AsBoolean()); return;
        // Kinds without a case of their own travel as text.
        default: p->SetAsString(v.AsString());
    }
}

// start is true while the next character has to be a letter: at the beginning and, with comSchema,
// after each dot. "KORVA.TAB_1" passes with comSchema and fails without it, while "1A", "A..B" and
// "A." are refused, the last because start is still true at the end. Blanks, quotes and accented
// letters fail too, which keeps further SQL out of a spliced name.
bool IdentificadorSimples(std::string_view nome, bool comSchema) {
    if (nome.empty()) return false;
    bool start = true;
    for (char c : nome) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (start) {
            if (!letter) return false;
            start = false;
        } else if (c == '.' && comSchema) {
            start = true;
        } else if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') {
            return false;
        }
    }
    return !start;
}

// Bytes of accented UTF-8 letters lie outside a-z and pass unchanged, so "ação" becomes "AçãO".
std::string MaiusculasASCII(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string UsuarioAtual() {
    auto q = NovaQuery(sql::UsuarioAtual);
    q->Open();
    return q->FieldByName("USER")->AsString();
}

int CodigoUsuarioAtual() {
    auto q = NovaQuery(sql::CodigoUsuarioAtual);
    q->Open();
    return static_cast<int>(q->FieldByName("CODIGO_USER")->AsInteger());
}

// Keeps "no company set" apart from a number: a null column comes back as null and not as 0.
Variant EmpresaAtual() {
    auto q = NovaQuery(sql::EmpresaAtual);
    q->Open();
    db::Field* f = q->FieldByName("EMPRESA");
    return f->IsNull() ? Variant::Null() : Variant(static_cast<int>(f->AsInteger()));
}

std::string RazaoSocialEmpresa(std::int64_t empresa) {
    // Zero or less stands for all companies and is answered without a query; an unknown positive
    // code gives an empty text.
    if (empresa <= 0) return "<Todas>";
    auto q = NovaQuery(sql::RazaoSocialEmpresa);
    q->ParamByName("empresa")->SetAsFloat(empresa);
    q->Open();
    return q->IsEmpty() ? "" : MaiusculasASCII(q->FieldByName("NOME")->AsString());
}

std::string RamoAtividadeEmpresa(std::int64_t empresa) {
    auto q = NovaQuery(sql::RamoAtividadeEmpresa);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->Open();
    return q->IsEmpty() ? "" : q->FieldByName("RAMO_ATIVIDADE")->AsString();
}

std::string NomeClienteInstalacao() {
    auto q = NovaQuery(sql::NomeClienteInstalacao);
    q->Open();
    return q->IsEmpty() ? "" : q->FieldByName("NAME")->AsString();
}

std::unique_ptr<TBitmap> LogotipoEmpresa() {
    try {
        auto q = NovaQuery(sql::LogotipoEmpresa);
        q->Open();
        // No row, a null column and a blob of zero length all count as having no logo, so callers
        // need to test just the pointer.
        if (q->IsEmpty() || q->FieldByName("LOGOTIPO")->IsNull()) return nullptr;
        auto bmp = std::make_unique<TBitmap>();
        bmp->Bytes = q->FieldByName("LOGOTIPO")->AsBytes();
        if (bmp->Empty()) return nullptr;
        return bmp;
    } catch (const std::exception&) {
        return nullptr;  // a missing logo never stops a print
    }
}

core::TDateTime DataHoraServidor() {
    auto q = NovaQuery(sql::DataHoraServidor);
    q->Open();
    return q->FieldByName("Data")->AsDateTime();
}

std::string NomeEstacao() {
    const char* env = std::getenv("ClientName");
    std::string client = env ? env : "";
    std::string trimmed = core::Trim(client);
    // A value that fails one of these tests is replaced by the host name: "PC1" is too short,
    // "PC01" is kept. A question mark or ÿ rules a name out wherever it stands.
    bool usable = !trimmed.empty() && trimmed != "Console" && trimmed != "MS Sans Serif" &&
                  core::Length(trimmed) >= 4 && client.find('?') == std::string::npos &&
                  client.find("ÿ") == std::string::npos;
    if (!usable) {
        // The array starts zeroed and its last byte is never offered to gethostname, so the text
        // is terminated even when a long name is cut to 15 characters.
        char host[16] = {};
        gethostname(host, sizeof host - 1);
        client = host;
    }
    return MaiusculasASCII(client);
}

bool TemPermissao(const std::string&, const std::string&) { return true; }

// The column name becomes part of the statement, hence the check before it. A null result means
// either no configuration row or an unset column.
Variant LeConfiguracao(const std::string& coluna) {
    if (!IdentificadorSimples(coluna))
        throw db::EDatabaseError("ORA-00904: \"" + coluna + "\": invalid identifier", 904);
    auto q = NovaQuery({Linha(sql::Seleciona) + " " + coluna + " " + Linha(sql::DaConfiguracao)});
    q->Open();
    return FirstColumn(*q);
}

Variant BuscaValor(const std::string& tabela, const std::string& campo, const std::string& chave, const Variant& valor,
                   const std::string& condicao) {
    auto q = Lookup(tabela, campo, chave, condicao);
    // Bound as text whatever the type of valor, so for a numeric or date key the database does the
    // conversion. BuscaRegistro binds the value with its own type instead.
    q->ParamByName("1")->SetAsString(valor.AsString());
    q->Open();
    return FirstColumn(*q);
}

std::unique_ptr<db::Params> BuscaRegistro(const std::string& tabela, const std::string& campo, const std::string& chave,
                                          const Variant& valor, const std::string& condicao) {
    auto q = Lookup(tabela, campo, chave, condicao);
    AtribuiParametro(q->ParamByName("1"), valor);
    q->Open();
    // A null pointer means no row matched, unlike BuscaValor, where a null result may also be a
    // null column.
    if (q->IsEmpty()) return nullptr;
    auto params = std::make_unique<db::Params>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        db::Field* f = q->Fields(i);
        db::Param* p = params->CreateParam(f->FieldName(), f->DataType(), db::ParamDir::InOut);
        // Each value is copied as text, though the parameter carries the field's type, and a null
        // column becomes an empty string. The copy lets the record outlive the query, which ends
        // with this function.
        p->SetValue(db::Value(f->IsNull() ? std::string() : f->AsString()));
        p->SetBound(true);
    }
    return params;
}

std::int64_t ProximaSequencia(const std::string& sequencia) {
    std::string nome = core::Trim(sequencia);
    try {
        // The name may be read from a table: only a plain (schema-qualified) name runs.
        if (!IdentificadorSimples(nome, true)) throw core::Exception(nome);
        // No blank is put between the name and the last fragment, so that fragment has to bring
        // whatever separates them.
        auto q = NovaQuery({Linha(sql::Seleciona) + " " + nome + Linha(sql::ProximoValorSequencia)});
        q->Open();
        return q->FieldByName("SEQUENCIAL")->AsInteger();
    } catch (const core::EAbort&) {
        // EAbort must be caught ahead of the general handler, which would otherwise turn an abort
        // into the message about a missing sequence.
        throw;
    } catch (const std::exception&) {
        // A refused name, thrown inside the same try, and a failure of the database end in this
        // one message.
        throw core::Exception("Sequence " + nome + " não existe!");
    }
}

std::string MensagemErroPacote(const std::string& mensagem) {
    auto q = NovaQuery(sql::MensagemErroPacote);
    q->ParamByName("mensagem")->SetAsString(mensagem);
    q->Open();
    std::string texto = q->FieldByName("mensagem")->AsString();
    // When the lookup gives only blanks the original message is returned, so the user does not get
    // an empty error.
    return core::Trim(texto).empty() ? mensagem : texto;
}

db::Query* AbreQuery(db::Query*& query, const std::string& sql) {
    auto q = NovaQuery();
    q->SQL().SetText(sql);
    q->Open();
    // The assignment waits until Open has succeeded: on an exception query keeps its old value and
    // the new object is freed. Afterwards the caller owns the result, and the pointer that was in
    // query before is overwritten without being deleted.
    query = q.release();
    return query;
}

void ReabreQuery(db::DataSet* dataSet, const std::string&) {
    // The position has to be taken before Close. After reopening, the row may no longer be there,
    // so the mark is followed only if it is still valid; otherwise the dataset stays where Open
    // put it.
    db::Bookmark mark = dataSet->GetBookmark();
    dataSet->Close();
    dataSet->Open();
    if (!dataSet->IsEmpty() && mark != 0 && dataSet->BookmarkValid(mark)) dataSet->GotoBookmark(mark);
    dataSet->FreeBookmark(mark);
}

// Blobs are judged by their modified flag, other fields according to the dataset state. During an
// edit, a value changed and then put back counts as unchanged. During an insert, one non-null
// field is enough, even if a default filled it. In other states only a blob can give true, and a
// null, closed or empty dataset gives false.
bool RegistroAlterado(db::DataSet* query) {
    if (!query || !query->Active() || query->IsEmpty()) return false;
    for (int i = 0; i < query->FieldCount(); ++i) {
        db::Field* f = query->Fields(i);
        if (f->IsBlob()) {
            if (f->Modified()) return true;
        } else if (query->State() == db::DataSetState::Edit) {
            if (FieldText(f, f->NewValue()) != FieldText(f, f->OldValue())) return true;
        } else if (query->State() == db::DataSetState::Insert) {
            if (!f->IsNull()) return true;
        }
    }
    return false;
}

// One pass from left to right that does not search the text it has just put in, so replacing ":"
// with "::" ends and turns "a:b" into "a::b". Matches do not overlap: "aaa" with "aa" replaced by
// "b" gives "ba". An empty procura would match without advancing, so the text is returned as it
// came.
std::string SubstituiTexto(std::string_view texto, std::string_view procura, std::string_view troca) {
    if (procura.empty()) return std::string(texto);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = texto.find(procura, from)) != std::string_view::npos; from = at + procura.size()) {
        out += texto.substr(from, at - from);
        out += troca;
    }
    out += texto.substr(from);
    return out;
}

// Works line by line, so a procura that spans a line break is not found. The update pair groups
// the edits into one change of the list.
void SubstituiNoSQL(db::Query* query, std::string_view procura, std::string_view troca) {
    core::StringList& sql = query->SQL();
    sql.BeginUpdate();
    for (int i = 0; i < sql.Count(); ++i) sql.SetStrings(i, SubstituiTexto(sql[i], procura, troca));
    sql.EndUpdate();
}

void AtivaBlocosSQL(db::Query* query, const std::vector<std::string>& blocos, bool ativa) {
    std::string texto = query->SQL().Text();
    for (const std::string& n : blocos) {
        const std::string inicioAtivo = "/*" + n + "(I)*/", fimAtivo = "/*" + n + "(F)*/";
        const std::string inicioInativo = "/*" + n + "(R)", fimInativo = n + "(R)*/";
        const std::string& inicio = ativa ? inicioInativo : inicioAtivo;
        const std::string& fim = ativa ? fimInativo : fimAtivo;
        const std::string& novoInicio = ativa ? inicioAtivo : inicioInativo;
        const std::string& novoFim = ativa ? fimAtivo : fimInativo;
        // Each turn rewrites one block and removes its old start marker, so the loop ends and
        // blocks sharing a name are all switched. Blocks already in the wanted state do not match,
        // so a second call does not double their colons again.
        for (;;) {
            std::size_t a = texto.find(inicio);
            if (a == std::string::npos) break;
            // The end is sought after the start: an end marker standing before its start
            // would otherwise cut the text apart and never let the loop finish.
            std::size_t b = texto.find(fim, a + inicio.size());
            if (b == std::string::npos) break;
            std::size_t e = b + fim.size();
            std::string bloco = texto.substr(a, e - a);
            bloco = SubstituiTexto(bloco, inicio, novoInicio);
            bloco = SubstituiTexto(bloco, fim, novoFim);
            // Doubling keeps :P from being read as a parameter while the block is off. Colons
            // inside literals take part too: HH24:MI becomes HH24::MI and returns to HH24:MI on
            // activation.
            bloco = ativa ? SubstituiTexto(bloco, "::", ":") : SubstituiTexto(bloco, ":", "::");
            texto = texto.substr(0, a) + bloco + texto.substr(e);
        }
    }
    query->SQL().SetText(texto);
}

// A blank line still adds its space, so "a", an empty line and "b" give two spaces between the
// letters.
std::string JuntaLinhas(std::string_view texto) {
    core::StringList linhas;
    linhas.SetText(texto);
    std::string out;
    for (const std::string& l : linhas) out += core::Trim(l) + " ";
    return core::Trim(out);
}

// Both results are evaluated before the call, unlike with the ?: operator, so neither argument may
// depend on the condition to be valid.
Variant IIf(const Variant& condicao, const Variant& seVerdadeiro, const Variant& seFalso) {
    return condicao.AsBoolean() ? seVerdadeiro : seFalso;
}

Variant Nvl(const Variant& valor, const Variant& padrao) { return valor.IsNull() ? padrao : valor; }

void IniciaTransacao(db::Database& conexao, const TTransactionDesc& transacao) {
    // The isolation level is a session setting and has to be in place before the transaction
    // starts.
    conexao.Session().SetVar("TRANSACTION_ISOLATION", db::Value(static_cast<std::int64_t>(transacao.IsolationLevel)));
    conexao.StartTransaction();
}

// The descriptor is not consulted: this commits whatever is open on conexao, so two descriptors on
// one connection do not give two separate transactions. DesfazTransacao works the same way.
void ConfirmaTransacao(db::Database& conexao, const TTransactionDesc&) { conexao.Commit(); }

void DesfazTransacao(db::Database& conexao, const TTransactionDesc&) { conexao.Rollback(); }

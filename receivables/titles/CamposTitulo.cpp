// The title editor's account, bank and collection-species lookups.
#include "receivables/titles/CamposTitulo.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/titles/CamposTitulo.sql.h"
#include "shell/GlobalSessao.h"

namespace titulos {

namespace {

// Null becomes an empty string, so callers can test for empty without asking about null first.
std::string Texto(db::Query& q, const char* campo) {
    db::Field* f = q.FieldByName(campo);
    return f->IsNull() ? std::string() : f->AsString();
}

// Null becomes 0, which the functions below treat as no account, no bank, or a flag that is off.
std::int64_t Inteiro(db::Query& q, const char* campo) {
    db::Field* f = q.FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
}

// A statement with the numbers the title decides written in (never text the clerk typed).
std::string Monta(const std::vector<std::string>& linhas, std::initializer_list<std::pair<const char*, std::int64_t>> numeros) {
    // Each line ends in a line break, so the last word of one cannot run into the first of the
    // next.
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    // A placeholder may occur several times in a statement, hence the replacement of all its
    // occurrences. The values are integers, so only digits and perhaps a minus sign enter the
    // text. An empty list leaves the statement as it is.
    for (auto [nome, valor] : numeros)
        texto = core::StringReplace(texto, nome, std::to_string(valor), core::rfReplaceAll);
    return texto;
}

// The five fields describe one account and are cleared together, so that a title never keeps the
// number of one correspondent with the name or bank of another.
void LimpaCorrespondente(ContaDoTitulo& c) {
    c.contaCorrespondente = 0;
    c.bancoCorrespondente = 0;
    c.numeroContaCorres.clear();
    c.nomeContaCorres.clear();
    c.nomeBancoCorrespondente.clear();
}

// Besides building the message, it zeroes the account's key, so a refused account cannot stay on
// the title. The typed number is left for the user to correct, and the name goes only if asked.
RecusaTitulo Recusa(ContaDoTitulo& c, RecusaTitulo::Tipo tipo, const char* mensagem, bool limpaNome) {
    c.conta = 0;
    if (limpaNome) c.nomeConta.clear();
    return {tipo, mensagem};
}

// Both parameters are always set; SO_LOCAL tells the statement whether the company is to count.
void LocalEEmpresa(db::Query& q, std::int64_t empresa, bool porEmpresaLocal) {
    q.ParamByName("SO_LOCAL")->SetAsInteger(porEmpresaLocal ? 1 : 0);
    q.ParamByName("EMPRESA")->SetAsInteger(empresa);
}

}  // namespace

// Checks the account against the database when it changed, swaps in the correspondent's account
// where there is one, clears everything when the number was emptied, and finally records what was
// accepted. The caller keeps `ultima` between calls. A refusal returns early and leaves it as it
// was, so it holds the last accepted pair. A settled title skips the checks but is still recorded.
std::optional<RecusaTitulo> ValidaContaCorrente(ContaDoTitulo& c, UltimaConta& ultima, bool porEmpresaLocal) {
    // A new bank alone counts as a change: going from account 12 of bank 1 to account 12 of bank 2
    // must be checked again, because the account may not belong to the new bank.
    const bool mudou = c.conta != ultima.conta || c.banco != ultima.banco;
    if (!c.baixado) {
        // numeroConta only tells whether the field is filled; the lookup goes by c.conta, so the
        // caller must have turned the typed number into its key before this.
        if (!c.numeroConta.empty() && mudou) {
            auto q = NovaQuery(CamposTitulo_sql::Q_ContaTitulo);
            q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(c.conta);
            q->ParamByName("CODIGO_BANCO")->SetAsInteger(c.banco);
            q->Open();
            if (q->IsEmpty())
                return Recusa(c, RecusaTitulo::Tipo::Erro, "Conta corrente inválida ou não pertence ao banco informado!",
                              true);
            if (porEmpresaLocal && Inteiro(*q, "CODIGO_EMPRESA") != c.empresaLocal)
                return Recusa(c, RecusaTitulo::Tipo::Erro,
                              "A Conta Corrente informada pertence a outra empresa. Por favor verifique!", true);
            c.nomeConta = Texto(*q, "NOME");
            const std::int64_t correspondente = Inteiro(*q, "SEQ_CONTA_CORRESPONDENTE");
            // Both the flag and the link are required; an account marked this way but linked to
            // none is treated as an ordinary one.
            if (Inteiro(*q, "CORRESPONDENTE") == 1 && correspondente != 0) {
                // The correspondent collects: its account is the title's, the typed one is kept
                // as the correspondent's.
                c.contaCorrespondente = Inteiro(*q, "SEQUENCIAL_CONTA_CORRENTE");
                c.bancoCorrespondente = Inteiro(*q, "CODIGO_BANCO");
                c.numeroContaCorres = Texto(*q, "NUMERO_CONTA");
                c.nomeBancoCorrespondente = Texto(*q, "NOME_BANCO");
                c.nomeContaCorres = Texto(*q, "NOME");
                // If account 30 was typed and is linked to 45, the title ends with conta 45 and
                // contaCorrespondente 30, and bank, number and name change sides with them.
                c.conta = correspondente;
                c.banco = Inteiro(*q, "BANCO_CORRESPONDENTE");
                c.numeroConta = Texto(*q, "NRO_CORRESPONDENTE");
                c.nomeConta = Texto(*q, "NOME_CORRESPONDENTE");
            } else {
                c.conta = Inteiro(*q, "SEQUENCIAL_CONTA_CORRENTE");
                // An ordinary account has no correspondent, so what an earlier choice left behind
                // must go.
                LimpaCorrespondente(c);
            }
        } else if (c.conta != ultima.conta && c.bancoCorrespondente != 0 && c.conta != 0) {
            // Only an active account may stay; an emptied one goes on to be cleared below.
            auto q = NovaQuery(CamposTitulo_sql::Q_ContaAtiva);
            q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(c.conta);
            q->Open();
            // An account that is not found counts as inactive. This refusal keeps the account's
            // name, unlike the two above.
            if (q->IsEmpty() || Texto(*q, "ATIVA") != "S")
                return Recusa(c, RecusaTitulo::Tipo::Aviso, "Número da conta inválido! Verifique!", false);
        }
        // An empty number means no account, so key, name and correspondent are cleared with it;
        // the bank stays, since it is a field of its own.
        if (c.numeroConta.empty()) {
            c.conta = 0;
            c.nomeConta.clear();
            LimpaCorrespondente(c);
        }
    }
    // Taken after the swap: with 30 typed and 45 put in its place, 45 is remembered. A second call
    // without edits then finds no change and leaves the correspondent's fields alone, where a new
    // lookup of 45 as an ordinary account would clear them.
    ultima.banco = c.banco;
    ultima.conta = c.conta;
    return std::nullopt;
}

// Returns how many accounts carry the number together with one key and name, so the caller can
// tell a unique match from none or several by the count.
ContasDoNumero ContasComNumero(const std::string& numero, std::int64_t banco, std::int64_t empresa,
                               bool porEmpresaLocal) {
    auto q = NovaQuery(CamposTitulo_sql::Q_ContasDoNumero);
    q->ParamByName("NUMERO_CONTA")->SetAsString(numero);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(banco);
    LocalEEmpresa(*q, empresa, porEmpresaLocal);
    q->Open();
    return {Inteiro(*q, "QTDE"), Inteiro(*q, "SEQUENCIAL_CONTA_CORRENTE"), Texto(*q, "NOME")};
}

std::optional<ContaPadrao> ContaPadraoDoBanco(std::int64_t banco, std::int64_t empresa, bool porEmpresaLocal) {
    auto q = NovaQuery(CamposTitulo_sql::Q_ContaPadraoBanco);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(banco);
    LocalEEmpresa(*q, empresa, porEmpresaLocal);
    q->Open();
    // A default account without a number is treated as no default at all, since the number is what
    // the title would show.
    if (q->IsEmpty() || Texto(*q, "NUMERO_CONTA").empty()) return std::nullopt;
    return ContaPadrao{Inteiro(*q, "SEQUENCIAL_CONTA_CORRENTE"), Texto(*q, "NUMERO_CONTA")};
}

std::string NomeDoBanco(std::int64_t banco) {
    auto q = NovaQuery(CamposTitulo_sql::Q_NomeBanco);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(banco);
    q->Open();
    return q->IsEmpty() ? std::string() : Texto(*q, "NOME");
}

// An unknown account gives an empty optional, while a known one without a name gives an empty
// name, so the caller can tell them apart.
std::optional<NumeroENome> NomeDaConta(std::int64_t conta) {
    auto q = NovaQuery(CamposTitulo_sql::Q_NomeConta);
    q->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(conta);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return NumeroENome{Texto(*q, "NUMERO_CONTA"), Texto(*q, "NOME_CONTA")};
}

// Only builds the text of the search and runs nothing; the flag is written in as 1 or 0, as
// LocalEEmpresa does for the queries with parameters.
std::string PesquisaContaCorrente(std::int64_t banco, std::int64_t empresa, bool porEmpresaLocal) {
    return Monta(CamposTitulo_sql::PesquisaContaCorrente,
                 {{"{BANCO}", banco}, {"{EMPRESA}", empresa}, {"{SO_LOCAL}", porEmpresaLocal ? 1 : 0}});
}

std::optional<EspecieCobranca> EspecieCobrancaDe(std::int64_t id) {
    auto q = NovaQuery(CamposTitulo_sql::Q_EspecieCobranca);
    q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(id);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return EspecieCobranca{Texto(*q, "DESCRICAO"), Texto(*q, "TIPO"), Inteiro(*q, "CODIGO_BANCO"),
                           q->FieldByName("PERCENTUAL_MORA_DIARIA")->AsFloat(), q->FieldByName("MULTA")->AsFloat()};
}

Encargos EncargosDoValor(double valor, double mora, double multa, const std::string& calculoMora,
                         const std::string& calculoMulta) {
    Encargos e;
    // Kept at the columns' scales: the daily interest to 4 places, the fine to the cent.
    if (mora != 0)
        e.moraDiaria = core::RoundDecimal(core::UpperCase(calculoMora) == "METODO_C" ? mora : valor * mora / 100, 4);
    if (multa != 0)
        e.multa = core::RoundDecimal(core::UpperCase(calculoMulta) == "METODO_C" ? valor * multa / 100 : multa, 2);
    return e;
}

// The description is filled even when the code is refused, so the caller can show both. At most
// one refusal is set, the first that applies.
Empenho ConfereEmpenho(std::int64_t codigo, std::int64_t empresa, int planoContasUnificado) {
    Empenho r;
    auto q = NovaQuery(CamposTitulo_sql::Q_Empenho);
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(codigo);
    q->Open();
    r.descricao = q->IsEmpty() ? std::string() : Texto(*q, "DESCRICAO");
    auto aviso = [&](std::string m) { r.recusa = RecusaTitulo{RecusaTitulo::Tipo::Aviso, std::move(m)}; };
    // With the unified plan the accounting query for this company decides alone; the first query
    // then supplies just the description, and its flags are not looked at.
    if (planoContasUnificado != 0) {
        auto c = NovaQuery(CamposTitulo_sql::Q_EmpenhoContabil);
        c->ParamByName("CODIGO_EMPENHO")->SetAsInteger(codigo);
        c->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        c->Open();
        // Kept because the later tests read fields only when a row exists; a missing account falls
        // into the same message as an inactive one.
        const bool achou = !c->IsEmpty();
        if (achou && Inteiro(*c, "POSSUI_FILHO") == 1)
            aviso("Não pode haver lançamentos para conta " + std::to_string(codigo) + " porque ela não é do Ultimo Nível");
        else if (!achou || Inteiro(*c, "ATIVO") == 0)
            aviso("Conta Contábil Desativada!!");
        else if (Inteiro(*c, "TIPO_EMPENHO_FINANCEIRO") == 0)
            aviso("Conta Contábil não ativada para Financeiro!!");
        return r;
    }
    if (q->IsEmpty() || Inteiro(*q, "ATIVO") == 0)
        aviso("Empenho Desativado!!");
    else if (Inteiro(*q, "TIPO_EMPENHO_FINANCEIRO") == 0)
        aviso("Empenho não ativado para Financeiro!!");
    return r;
}

// An account that is not found returns the default values rather than an error.
ContaContabil ContaContabilDoEmpenho(std::int64_t codigo, std::int64_t empresa) {
    auto q = NovaQuery(CamposTitulo_sql::Q_ContaContabil);
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(codigo);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    ContaContabil c;
    if (q->IsEmpty()) return c;
    c.centroCusto = Inteiro(*q, "POSSUI_CENTRO_CUSTO") != 0;
    // Kept as the number read, not reduced to yes or no like the cost centre above it.
    c.objetosCusto = Inteiro(*q, "POSSUI_OBJETO_CUSTO");
    c.objetoUnico = Inteiro(*q, "CODIGO_OBJETO_CUSTO");
    // The description belongs to that one object, so it is read only when there is a code for it.
    if (c.objetoUnico != 0) c.descricaoObjeto = Texto(*q, "DESCRICAO");
    c.codigoContaContabil = Inteiro(*q, "CODIGO_CONTA_CONTABIL");
    return c;
}

// Uses the same result type as ConfereEmpenho: a description, and a refusal when the object is
// missing or inactive. An inactive object still returns its description.
Empenho ConfereObjetoCusto(std::int64_t codigo) {
    auto q = NovaQuery(CamposTitulo_sql::Q_ObjetoCusto);
    q->ParamByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(codigo);
    q->Open();
    Empenho r;
    r.descricao = q->IsEmpty() ? std::string() : Texto(*q, "DESCRICAO");
    if (q->IsEmpty() || Inteiro(*q, "ATIVO") == 0)
        r.recusa = RecusaTitulo{RecusaTitulo::Tipo::Aviso, "Objeto de Custo Desativado!!"};
    return r;
}


// Picks the statement for the search window and writes in only the numbers that statement has
// placeholders for. Cases that set neither operador nor palavra leave them at the defaults of
// Pesquisa.
Pesquisa PesquisaDe(Busca busca, const Numeros& n) {
    Pesquisa p;
    switch (busca) {
        case Busca::Cliente: p.sql = Monta(CamposTitulo_sql::PesquisaCliente, {}); break;
        case Busca::Emitente: p.sql = Monta(CamposTitulo_sql::PesquisaEmitente, {}); break;
        case Busca::Agente:
            p.sql = Monta(CamposTitulo_sql::PesquisaAgente,
                          {{"{FILTRA}", n.filtraAgente ? 1 : 0}, {"{CLIENTE}", n.cliente}});
            break;
        case Busca::Empenho:
            p.sql = Monta(CamposTitulo_sql::PesquisaEmpenho,
                          {{"{UNIFICADO}", n.planoUnificado ? 1 : 0}, {"{EMPRESA}", n.empresa}});
            break;
        case Busca::ObjetoCusto:
            // Limited to the objects of one accounting account, so n.contaContabil must be known
            // before this search is built.
            p.sql = Monta(CamposTitulo_sql::PesquisaObjetoCusto, {{"{CONTA}", n.contaContabil}});
            p.operador = 3;
            break;
        case Busca::Empresa: p.sql = Monta(CamposTitulo_sql::PesquisaEmpresa, {}); break;
        case Busca::Especie:
            p.sql = Monta(CamposTitulo_sql::PesquisaEspecie, {});
            p.palavra = false;
            break;
        case Busca::Indice:
            p.sql = Monta(CamposTitulo_sql::PesquisaIndice, {});
            p.palavra = false;
            break;
    }
    return p;
}

std::string DescricaoEspecie(const std::string& codigo) {
    auto q = NovaQuery(CamposTitulo_sql::Q_DescricaoEspecie);
    // The species code is text, so it goes in as a parameter and not through Monta, which writes
    // numbers only.
    q->ParamByName("CODIGO_ESPECIE")->SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : Texto(*q, "DESCRICAO");
}

std::optional<Indice> IndiceDe(std::int64_t codigo) {
    auto q = NovaQuery(CamposTitulo_sql::Q_Indice);
    q->ParamByName("CODIGO_INDICE")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    // The day's quotation is returned as text, so a null one comes out empty and is not mistaken
    // for a quotation of zero.
    return Indice{Texto(*q, "DESCRICAO"), Texto(*q, "CIFRA"), Texto(*q, "COTACAO_DIA")};
}

}  // namespace titulos

#pragma once
// A receivable title without its editor: the checks before it is saved, as refusals the
// editor shows, and the save itself (the title, its link to the note being edited, the due
// date moved to a business day) in one transaction, so a test can run them alone.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace db {
class Database;
class DataSet;
}  // namespace db

namespace titulos {

// Why the title is not saved, as the user is told.
struct RecusaTitulo {
    enum class Tipo { Mensagem, Informacao, Erro, Aviso };  // plain, information, error, warning box
    Tipo tipo = Tipo::Erro;
    std::string mensagem;
};

// The title's row as the editor holds it (the columns the save writes). Keys of 0 are
// written as null; amounts left at 0 stand for null (the statements write 0 for both).
struct TituloReceber {
    std::int64_t chave = 0;  // 0 on a new title: the save takes the next of the sequence
    bool novo = false;
    std::string origem = "D";
    std::string numeroTitulo, codigoEspecie, observacao, justificativa;
    std::int64_t empresa = 0, empresaLocal = 0, cliente = 0, emitente = 0, representante = 0, empenho = 0;
    std::int64_t especieTitulo = 0, especieCobranca = 0, indice = 0, banco = 0, contaCorrente = 0;
    std::int64_t contaCorrespondente = 0, bancoCorrespondente = 0, objetoCusto = 0, bordero = 0, romaneio = 0;
    std::int64_t notaSaida = 0, cobranca = 0, transportadora = 0, tipoBaixa = 0, tituloAnterior = 0;
    std::int64_t representanteBaixa = 0, ad = 0, indiceLucroPerda = 0, contrato = 0, numeroCobranca = 0;
    double valor = 0, multa = 0, moraDiaria = 0, desconto = 0, valorRecebido = 0, comissao = 0, despesas = 0;
    double abatimento = 0, valorLucroPerda = 0, valorFechamentoCambio = 0, termoResponsabilidade = 0;
    std::optional<core::TDateTime> emissao, vencimentoOriginal, vencimento, dataDesconto, dataBaixa;
    std::optional<core::TDateTime> dataLucroPerda, dataFechamentoCambio, dataReabertura, dataComissao;
    std::string usuarioBaixa, usuarioReabertura;
};

// What the editor's opener puts around the save.
struct ContextoGravacao {
    // The outgoing-note editor of the invoiced-note list is open: a title of origin
    // invoicing may be made there only.
    bool editorNotaAberto = false;
    // The note (and its order) of the invoiced-note list the title belongs to; 0: no list.
    std::int64_t notaSaida = 0;
    std::int64_t pedido = 0;
    // The installation keeps one chart of accounts (the account check's message names it).
    bool planoContasUnificado = false;
};

// Today's window for a miscellaneous title's issue date: its first day (today minus the
// accounting parameter's days); none when the window does not apply (not a new
// miscellaneous title, or no days set).
std::optional<core::TDateTime> InicioJanelaEmissao(const TituloReceber& titulo, core::TDateTime hoje);

// A customer, issuer or agent of the title: its name (and a customer's CNPJ) and, when the
// register has a name, a refusal when its entity is inactive. Code 0 or unknown: nothing.
enum class Papel { Cliente, Emitente, Agente };
struct Cadastro {
    std::string nome, cnpj;
    std::optional<RecusaTitulo> recusa;
};
Cadastro ConfereCadastro(Papel papel, std::int64_t codigo);

// The checks before the title is written, in the editor's order: the first that fails.
// Fills what they derive (the species' key). Reads the database, writes nothing.
std::optional<RecusaTitulo> RecusaGravacao(TituloReceber& titulo, const ContextoGravacao& contexto,
                                           core::TDateTime hoje);

// The save's writes, in one transaction (joining the caller's, when it has one): the
// title inserted or updated, linked to the list's note, its due date moved to the local
// company's first business day and written again. Answers the key and leaves the moved
// due date in `titulo`.
std::int64_t GravaTitulo(db::Database& banco, TituloReceber& titulo, const ContextoGravacao& contexto);

// The title's row from a data set over KORVA_FIN.TITULO_RECEBER (its column names, CHAVE
// for the key), as the editor's fields hold it.
TituloReceber TituloDe(const db::DataSet& dados);

}  // namespace titulos

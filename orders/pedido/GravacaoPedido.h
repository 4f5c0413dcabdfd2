#pragma once
// Saving an order header: the rules every post of the order list's MainTable runs, in
// their order, the first refusal stopping the save; the taxpayer check of the customer;
// the defaults of a new order and the delivery-date limit. They work on the header row
// and the database; what they need of the list and of the open order form comes in two
// plain structs, so the list, the form and the tests drive the same code.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class DataSet;
}

namespace pedidos {

// How a refusal is shown: a message box of that icon, or (Caixa) a warning box with a
// caption of its own.
enum class Icone { Aviso, Erro, Informacao, Caixa };
// The field of the order form a refusal sends the user to.
enum class Foco { Nenhum, Categoria, Agente, Equipe, Especie, Porto, NotaDevolucao, DataEntrega };

// A save refused by rule `regra`. An empty message means the rule showed its own.
class ERecusaGravacao : public std::runtime_error {
public:
    ERecusaGravacao(int regra, std::string mensagem, Icone icone, Foco foco = Foco::Nenhum, std::string titulo = {})
        : std::runtime_error(mensagem), regra(regra), mensagem(std::move(mensagem)), icone(icone), foco(foco),
          titulo(std::move(titulo)) {}
    int regra;
    std::string mensagem;
    Icone icone;
    Foco foco;
    std::string titulo;
    bool categoriaInvalida = false;  // the form's Categoria_OK goes false (SUFRAMA)
};

// What the rules read of the order list.
struct ContextoGravacao {
    std::string modo;           // vFiltro_digitacao_pedido: "R" by region, "E" by sales team
    int visualizarPedidos = 0;  // the user's VISUALIZAR_PEDIDOS
    int visualizarRegioes = 0;  // the user's VISUALIZAR_REGIOES
    bool tabelaDescentralizada = false;
    int buscaEspecieCobrancaVenda = 0;
    int layoutExportacao = 0;           // LAYOUT_EXPORTACAO_DADOS
    std::int64_t empresa = 0;           // the company of Q_Empresa
    std::int64_t empresaEscolhida = 0;  // the company chosen in the list's combo
    std::string tituloLista;            // caption of the ICMS-group box
};

// What the rules read of the order form (defaults: no form open).
struct FormularioGravacao {
    bool numeroReservadoVisivel = false;
    bool notaDevolucaoVisivel = false;
    bool exportacaoVisivel = false;
    bool tabelaPrecoHabilitada = false;
    int especiePagamentoCliente = 0;
    double promocionalAte = 0, especialAte = 0, financeiroAte = 0;  // 0: no limit
    std::optional<std::int64_t> localEntrega;                       // the delivery-address choice's key
    bool modificaItem = false;
    bool itensVazios = true;
    std::function<bool()> ultrapassouLimiteCredito;
    std::function<bool()> ultrapassouLimitePedido;
    std::function<bool(std::int64_t categoria)> ativaConsultaSefaz;
};

// The tax authority's answer on one registration: 0 enabled, 1 not enabled, 2 and -1 not
// conclusive (also a failed connection), 9 or other: no answer; with the registration XML.
struct RespostaCadastro {
    int resposta = -1;
    std::string xml;
};
using ConsultaCadastro =
    std::function<RespostaCadastro(const std::string& cnpj, const std::string& uf, std::int64_t empresa)>;

// "H", "B" or "N" for the customer, asking the lookup only for a legal person; writes the
// occurrence (and for "B" the block) in the caller's transaction.
std::string SituacaoContribuinte(std::int64_t cliente, std::int64_t empresa, const ConsultaCadastro& consulta);
// What is missing of the customer's address (its entity's first, then its own): the
// postal code, the postal code's city, the city's IBGE code; nothing when complete.
std::optional<std::string> ProblemaEnderecoCliente(std::int64_t cliente);
// The text the order form shows for a taxpayer state.
std::string DescricaoSituacaoSintegra(const std::string& situacao);

// What a save that passed leaves for the list and the form.
struct ResultadoGravacao {
    std::int64_t codigoAgente = 0;        // the list's codigo_agente
    std::optional<std::string> sintegra;  // set when rule 30 looked the customer up
};

// What one save rule works on: the header row (insert or edit), what the list and the form
// hand over, the taxpayer lookup, and what the save leaves for them.
struct PassoGravacao {
    db::DataSet& pedido;
    const ContextoGravacao& lista;
    const FormularioGravacao& form;
    const ConsultaCadastro& consulta;
    ResultadoGravacao& resultado;
    std::int64_t tabelaInformada = 0;  // the price table as typed, before rule 13 looks it up
};

// One numbered save rule: it raises ERecusaGravacao carrying its number, or writes what it
// derives into the row (and rows of other tables through the default connection, the
// save's transaction). A rule reads the row as the rules before it left it.
struct RegraGravacao {
    int numero;
    void (*aplica)(PassoGravacao&);
};

// The save rules, in the order they run.
const std::vector<RegraGravacao>& RegrasGravacao();

// Runs the rules of the table in their order; the first refusal stops the save.
ResultadoGravacao AplicaRegrasGravacao(db::DataSet& pedido, const ContextoGravacao& lista,
                                       const FormularioGravacao& form, const ConsultaCadastro& consulta);

// The order's reserved invoice number: its earlier reservation dropped, the number (when
// not 0) kept for it; a number of the series another order holds raises ERecusaGravacao
// with that reservation's reason.
void RegistraNumeroReservado(std::int64_t pedido, std::int64_t numero, const std::string& serie, std::int64_t empresa);

// The last delivery date allowed for an order issued on `emissao`: `dias` business days
// (each one the next working day of the company, KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO)
// or calendar days.
core::TDateTime LimiteEntrega(core::TDateTime emissao, int dias, bool diasUteis, std::int64_t empresa);

}  // namespace pedidos

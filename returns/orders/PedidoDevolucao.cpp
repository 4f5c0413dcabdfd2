/*
 * Creates a return's replacement order, checks it before it is saved, fills its items and puts it
 * on a load. The order record lives in a cached-update query whose events drive the rules: an
 * insert runs NovoPedido for key and defaults, and a post runs ChecaPedido, where a refusal is
 * shown and the post is stopped. The item and load functions bypass that record and run their own
 * statements, keyed by the order's number. Those that write several rows open a transaction and
 * commit it as their last step. Nearly all reads go through Valor and Conta, which turn a missing
 * row into null or zero.
 */
#include "returns/orders/PedidoDevolucao.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "returns/orders/ItensDevolucao.sql.h"
#include "returns/orders/PedidoDevolucao.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace devolucao {

namespace sqlp = PedidoDevolucao_sql;
namespace sqli = ItensDevolucao_sql;

namespace {

db::Field* F(db::DataSet& d, const char* campo) { return d.FieldByName(campo); }

// Sequence values arrive as doubles, so the key is rounded and not truncated: 41.9999999 becomes
// 42, where a plain cast would give 41.
std::int64_t Chave(double v) { return std::llround(v); }

// One parameter of a statement; a date is set as one.
struct P {
    const char* nome;
    db::Value valor;
    // Defaults to false so that ordinary parameters need only a name and a value; a date has to
    // pass true as the third element, as DATA_SERVIDOR does.
    bool data = false;
};

void Liga(db::Query& q, const std::vector<P>& params) {
    for (const P& p : params) {
        // A null date is bound as 0 and not as null, unlike the other values, which are passed on
        // as they are.
        if (p.data) q.ParamByName(p.nome)->SetAsDateTime(p.valor.IsNull() ? 0 : p.valor.Float());
        else q.ParamByName(p.nome)->SetValue(p.valor);
    }
}

// The first column of a statement's first row, with its parameters.
db::Value Valor(const std::vector<std::string>& sql, const std::vector<P>& params) {
    auto q = NovaQuery(sql);
    Liga(*q, params);
    q->Open();
    // No row gives a null value, so callers cannot tell "no row" from "a row whose first column is
    // null". The region lookup in ChecaPedido relies on this: both cases mean the client has no
    // region.
    if (q->IsEmpty()) return db::Value();
    return q->Fields(0)->Value();
}

// Goes through Inteiro, so a null or missing row reads as 0. It serves for real counts and also
// for flags and settings, such as ControlaNumeracao and FiltroCategoria, where an absent setting
// therefore acts as 0.
std::int64_t Conta(const std::vector<std::string>& sql, const std::vector<P>& params) {
    return Inteiro(Valor(sql, params));
}

// Opens no transaction of its own. A caller whose statements must stand or fall together wraps the
// calls in one, as AdicionaItens does.
void Executa(const std::vector<std::string>& sql, const std::vector<P>& params) {
    auto q = NovaQuery(sql);
    Liga(*q, params);
    q->ExecSQL();
}

// The query is built only to reach its database and is never opened. The reference is used after
// the query is gone, so the database has to outlive it.
db::Database& Banco() {
    static const std::vector<std::string> dual{"SELECT 1 FROM DUAL"};
    auto q = NovaQuery(dual);
    return *q->Database();
}

db::Value Numero(std::int64_t v) { return db::Value(v); }

// "O usuário "NOME" " and the rest of a sales-team message.
std::string MensagemEquipe(const std::string& resto) {
    return "O usuário \"" + UsuarioAtual() + "\" " + resto;
}

}  // namespace

std::string Texto(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\n";
    return s;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Text is trimmed and parsed as a
// number first; text that does not parse, and any other kind of value, gives 0 instead of an
// error.
std::int64_t Inteiro(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return std::llround(v.Float());
    if (v.IsText()) {
        double d = 0;
        return core::TryStrToFloat(core::Trim(v.Text()), d) ? std::llround(d) : 0;
    }
    return 0;
}

void MostraRecusa(const TRecusa& r) {
    // Only Erro and Informacao are tested; Advertencia and any type added later fall through to
    // the warning icon.
    const ui::TMsgDlgType tipo = r.tipo == TTipoAviso::Erro          ? ui::mtError
                                 : r.tipo == TTipoAviso::Informacao ? ui::mtInformation
                                                                     : ui::mtWarning;
    ui::MessageDlg(r.mensagem, tipo, {ui::mbOK});
}

// ---- the record ------------------------------------------------------------------------

TPedidoDevolucao::TPedidoDevolucao(ui::Component* owner, const TContextoDevolucao& contexto)
    : ui::Component(owner), contexto_(contexto) {
    Q_Pedido = NovaQuery(this, "Q_Pedido", sqlp::Q_Pedido);
    // Edits stay in the dataset until they are applied, and the three statements set on UPD_Pedido
    // below are what then write them. A column added to the order has to be added to those
    // statements too.
    Q_Pedido->SetCachedUpdates(true);
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);
    UPD_Pedido = NovaAtualizacao(this, "UPD_Pedido", Q_Pedido);
    UPD_Pedido->InsertSQL().SetText(Texto(sqlp::UPD_Pedido_InsertSQL));
    UPD_Pedido->ModifySQL().SetText(Texto(sqlp::UPD_Pedido_ModifySQL));
    UPD_Pedido->DeleteSQL().SetText(Texto(sqlp::UPD_Pedido_DeleteSQL));
    // The handlers capture this object, so they may fire only while it is alive.
    Q_Pedido->AfterInsert = [this](db::DataSet* d) { AfterInsert(d); };
    Q_Pedido->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"}) d->FieldByName(c)->SetDisplayFormat(",0.00");
        d->FieldByName("TOTAL_PESO")->SetDisplayFormat(",0.0");
    };
    Q_Pedido->BeforePost = [this](db::DataSet* d) { BeforePost(d); };
}

void TPedidoDevolucao::Abre(std::int64_t sequencialPedido) {
    // Closed before the parameter changes, so that the Open below runs the statement with the new
    // key and does not keep the previous order's rows.
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(sequencialPedido);
    Q_Pedido->Open();
}

void TPedidoDevolucao::AfterInsert(db::DataSet* d) {
    // Keeps the new key in pedido, and the numbering flag comes back through the last argument.
    pedido = NovoPedido(*d, contexto_, core::Date(), v_controla_numeracao_pedido);
}

void TPedidoDevolucao::BeforePost(db::DataSet* d) {
    // Tells a new order from an edited one, because the same-day question in ChecaPedido is asked
    // only for new ones.
    const bool inserindo = d->State() == db::DataSetState::Insert;
    if (auto r = ChecaPedido(*d, editor, inserindo)) {
        MostraRecusa(*r);
        // The reason is already on screen, so Abort only has to keep the record from being posted.
        core::Abort();
    }
}

// Expects a record already in insert state and writes straight into its fields. Returns the new
// key and sets controlaNumeracao for the caller.
std::int64_t NovoPedido(db::DataSet& p, const TContextoDevolucao& contexto, core::TDateTime hoje,
                        int& controlaNumeracao) {
    // The company may name its own sequence; a missing row, a null or a blank name falls back to
    // the general one.
    const db::Value nome = Valor(sqlp::SequenciaPedido, {{"CODIGO_EMPRESA", Numero(contexto.empresa)}});
    const std::string sequencia =
        !nome.IsText() || core::Trim(nome.Text()).empty() ? "Korva_Ven.SQ_Pedido" : core::Trim(nome.Text());
    const std::int64_t chave = Chave(ProximaSequencia(sequencia));
    F(p, "SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
    F(p, "CODIGO_EMPRESA")->SetAsInteger(contexto.empresa);
    F(p, "USUARIO_DIGITACAO")->SetAsString(UsuarioAtual());
    F(p, "MERCADO")->SetAsString("I");
    F(p, "SITUACAO")->SetAsString("A");
    F(p, "DATA_CHEGADA")->SetAsDateTime(hoje);
    F(p, "DATA_EMISSAO")->SetAsDateTime(hoje);
    // The visible number starts out as the key in text form: key 1500 gives "1500".
    F(p, "NUMERO_PEDIDO")->SetAsString(std::to_string(chave));
    F(p, "ORDEM_CARREGAMENTO")->SetAsInteger(0);
    controlaNumeracao = int(Conta(sqlp::ControlaNumeracao, {}));
    // Only the exact value 1 writes the occurrence row. It is executed at once, while the order
    // itself is still only in the dataset.
    if (controlaNumeracao == 1)
        Executa(sqlp::I_OcorrenciaPedido, {{"ID_OCORRENCIA_PEDIDO",
                                            Numero(Chave(ProximaSequencia("KORVA_VEN.SQ_OCORRENCIA_PEDIDO")))},
                                           {"SEQUENCIAL_PEDIDO", Numero(chave)},
                                           {"CODIGO_EMPRESA", Numero(contexto.empresa)},
                                           {"USUARIO_ULT_ALT_PEDIDO", db::Value(UsuarioAtual())}});
    return chave;
}

// Checks the order and also completes it: sale form, region, team and section are written to the
// record on the way. The first failed step returns its refusal, and fields filled by earlier steps
// keep their new values. An empty result means the order may be posted. It can also leave by
// exception, when the clerk answers no or the category filter is out of range.
std::optional<TRecusa> ChecaPedido(db::DataSet& p, const TEditorPedido& editor, bool inserindo) {
    const db::Value cliente = F(p, "CODIGO_CLIENTE")->Value();
    const db::Value representante = F(p, "CODIGO_REPRESENTANTE")->Value();
    // 1. The agent's default sale.
    F(p, "FORMA_PEDIDO")->SetValue(Valor(sqlp::VendaPadrao, {{"CODIGO_REPRESENTANTE", representante}}));
    // 2. Another order of the client on the server's day.
    if (inserindo &&
        Conta(sqlp::PedidoNoMesmoDia, {{"CODIGO_CLIENTE", cliente},
                                       {"SEQUENCIAL_PEDIDO", F(p, "SEQUENCIAL_PEDIDO")->Value()},
                                       {"DATA_SERVIDOR", db::Value(DataHoraServidor()), true}}) > 0) {
        const std::string pergunta = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";
        // A confirma callback, when given, replaces the dialog, so the rules can run without a
        // screen. A no leaves through Abort and not through a refusal, so BeforePost shows no
        // further message.
        const bool segue = editor.confirma
                               ? editor.confirma(pergunta)
                               : ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
        if (!segue) core::Abort();
    }
    // 3. Blocked client.
    if (Conta(sqlp::ClienteBloqueado, {{"CODIGO_CLIENTE", cliente}}) > 0)
        return TRecusa{"Não é possível realizar esta operação com um Cliente Bloqueado!", TTipoAviso::Erro, {}};
    // 4. The client belongs to the agent.
    if (Conta(sqlp::ClienteDoRepresentante, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_REPRESENTANTE", representante}}) ==
        0)
        return TRecusa{"Esse Cliente não é desse Representante!", TTipoAviso::Erro, {}};
    // 5. A region given on the order stays; else the client's.
    db::Field* regiao = F(p, "SEQUENCIAL_REGIAO_VENDA");
    // Zero counts as not given, just like null.
    if (regiao->IsNull() || regiao->AsInteger() == 0) {
        const db::Value doCliente = Valor(sqlp::RegiaoDoCliente, {{"CODIGO_CLIENTE", cliente}});
        if (doCliente.IsNull())
            return TRecusa{" Este cliente não tem uma região de venda cadastrada.\r"
                           " Cadastre uma região para o cliente ou informe uma região \r"
                           " na tela de seleção de pedidos.",
                           TTipoAviso::Informacao, {}};
        // Has to happen before step 11, which tests the agent against the region now on the order.
        regiao->SetValue(doCliente);
    }
    // 6. Sales team.
    if (editor.filtroDigitacao != "E") {
        // Without the team filter only the team's id is emptied; the code and description are left
        // as they are.
        F(p, "ID_EQUIPE_VENDA")->Clear();
    } else {
        auto equipes = NovaQuery(sqlp::EquipesDoUsuario);
        equipes->Open();
        db::Field* codigo = F(p, "CODIGO_EQUIPE_VENDA");
        if (!codigo->IsNull() && codigo->AsInteger() != 0) {
            // Locate does more than test: it leaves the cursor on the matching team, and the id
            // and description are read from that row below.
            if (!equipes->Locate("CODIGO_EQUIPE_VENDA", db::Value(codigo->AsInteger())))
                return TRecusa{MensagemEquipe("não possui permissão de cadastro de pedidos\r"
                                              "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                              "Informe uma Equipe de Venda válida!"),
                               TTipoAviso::Informacao, "dbEquipeVenda"};
        } else {
            // Counts rows, and only none, one or several matters: none is refused, one is taken as
            // the team, several make the clerk choose.
            int distintas = 0;
            for (equipes->First(); !equipes->Eof(); equipes->Next()) ++distintas;
            if (distintas == 0)
                return TRecusa{MensagemEquipe("não possui permissão de cadastro de pedidos\r"
                                              "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de "
                                              "Vendas por usuários."),
                               TTipoAviso::Informacao, {}};
            if (distintas > 1)
                return TRecusa{MensagemEquipe("possui permissão de cadastro de pedidos \r"
                                              "em várias Equipes de Vendas. Informe a Equipe de Vendas para "
                                              "continuar."),
                               TTipoAviso::Informacao, "dbEquipeVenda"};
            // The counting loop ran to the end, so the cursor has to go back to the single row
            // before its fields are read.
            equipes->First();
            codigo->SetValue(equipes->FieldByName("CODIGO_EQUIPE_VENDA")->Value());
        }
        F(p, "ID_EQUIPE_VENDA")->SetValue(equipes->FieldByName("ID_EQUIPE_VENDA")->Value());
        F(p, "DESCRICAO_EQUIPE_VENDA")->SetValue(equipes->FieldByName("DESCRICAO")->Value());
    }
    // 7. Category of the agent, of the client or of either, open to the order's company.
    const db::Value empresa = F(p, "CODIGO_EMPRESA")->Value();
    // Selects whose categories are accepted: 0 the agent's, 1 the client's, 2 and 3 share the
    // agent/client message. A company with no setting reads as 0 and so is checked against the
    // agent.
    const std::int64_t filtro = Conta(sqlp::FiltroCategoria, {{"CODIGO_EMPRESA", empresa}});
    // A value outside 0 to 3 is a fault in the company's settings that the clerk cannot correct on
    // the order, so it is thrown and not returned as a refusal.
    if (filtro < 0 || filtro > 3)
        throw core::Exception("Filtro de categoria de pedido inválido nos parâmetros da empresa: " +
                              std::to_string(filtro) + ".");
    if (Conta(sqlp::CategoriaValida, {{"SEQUENCIAL_CATEGORIA_PEDIDO", F(p, "SEQUENCIAL_CATEGORIA_PEDIDO")->Value()},
                                      {"FILTRO", Numero(filtro)},
                                      {"CODIGO_REPRESENTANTE", representante},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"CODIGO_EMPRESA", empresa},
                                      {"COM_EMPRESA", Numero(1)}}) == 0)
        return TRecusa{filtro == 0   ? "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa "
                                       "do Pedido!"
                       : filtro == 1 ? "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa "
                                       "do Pedido!!"
                                     : "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a "
                                       "Empresa do Pedido!!",
                       TTipoAviso::Informacao, {}};
    // 8. A table the clerk chose is one of the agent's (and of the company's, where tables
    // belong to one); the client's or the section's own table is not checked.
    if (editor.tabelaPrecoHabilitada &&
        Conta(sqlp::TabelaDoRepresentante,
              {{"SEQUENCIAL_TABELA_PRECO", F(p, "SEQUENCIAL_TABELA_PRECO")->Value()},
               {"CODIGO_REPRESENTANTE", representante},
               {"DESCENTRALIZADA", Numero(Conta(sqlp::TabelaDescentralizada, {{"CODIGO_EMPRESA", empresa}}))},
               {"CODIGO_EMPRESA", empresa}}) == 0)
        return TRecusa{"Essa Tabela de Preço não pertence a este Representante!", TTipoAviso::Erro, {}};
    // 9. Payment condition allowed for the client's situation.
    if (Conta(sqlp::CondicaoDoCliente, {{"CODIGO_CLIENTE", cliente},
                                        {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                                         F(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")->Value()}}) == 0)
        return TRecusa{"Esta Condição de Pagamento não é autorizada para este Cliente!", TTipoAviso::Erro, {}};
    // 10. Collection species of the client or of the agent.
    const db::Value especie = F(p, "ID_ESPECIE_COBRANCA")->Value();
    // Non-zero checks the collection species against the client alone; zero checks it against the
    // agent alone. The two lists are never combined.
    if (editor.especiePagamentoCliente != 0) {
        if (Conta(sqlp::EspecieDoCliente, {{"CODIGO_CLIENTE", cliente}, {"ID_ESPECIE_COBRANCA", especie}}) == 0)
            return TRecusa{"Essa Espécie de Pagamento não é autorizada para este Cliente!", TTipoAviso::Erro, {}};
    } else if (Conta(sqlp::EspecieDoRepresentante,
                     {{"CODIGO_REPRESENTANTE", representante}, {"ID_ESPECIE_COBRANCA", especie}}) == 0) {
        return TRecusa{"Essa Espécie de Pagamento não é desse Representante!", TTipoAviso::Erro, {}};
    }
    // 11. Orders by region: the agent serves the order's region.
    if (editor.filtroDigitacao == "R" &&
        Conta(sqlp::AgenteDaRegiao, {{"CODIGO_REPRESENTANTE", representante},
                                     {"SEQUENCIAL_REGIAO_VENDA", regiao->Value()},
                                     {"VISUALIZAR_PEDIDOS", Numero(editor.visualizarPedidos)}}) == 0)
        return TRecusa{"Este não é um agente válido! ", TTipoAviso::Informacao, {}};
    // 13. The order is one of those saved while the editor is open.
    InsereClausulaIn(0, Variant(F(p, "SEQUENCIAL_PEDIDO")->AsInteger()));
    // 14. Commercial section: one of the client's, or none.
    db::Field* secao = F(p, "ID_SECAO_COMERCIAL");
    auto secoes = NovaQuery(sqlp::SecoesDoCliente);
    secoes->ParamByName("CODIGO_CLIENTE")->SetValue(cliente);
    secoes->ParamByName("ID_SECAO_COMERCIAL")->SetValue(secao->Value());
    secoes->Open();
    // The section is tested only when the client has sections and one was given. Otherwise it is
    // cleared, so a section entered for a client without any is dropped silently.
    if (secoes->FieldByName("TEM_SECAO")->AsInteger() > 0 && !secao->IsNull()) {
        if (secoes->FieldByName("DA_SECAO")->AsInteger() == 0)
            return TRecusa{"Seção inválida para o cliente informado !", TTipoAviso::Erro, {}};
    } else {
        secao->Clear();
    }
    return std::nullopt;
}

// ---- items -----------------------------------------------------------------------------

double ValorTotalItem(const std::string& tipoUnidade, double quantidade, double pesoProduto, double valorUnitario) {
    // Unit items are priced by weight. With 10 units of 2.5 at 4.00, "UN" gives 10 * 2.5 * 4 =
    // 100, while any other type gives 10 * 4 = 40 and ignores the weight. Rounding is applied
    // once, to the finished product.
    const bool unidade = tipoUnidade == "U" || tipoUnidade == "UN";
    return pedidos::r2(unidade ? quantidade * pesoProduto * valorUnitario : quantidade * valorUnitario);
}

// With a base table, a price at or above the base passes at once; below it, a released price sets
// the floor, else a promotional one, else the base itself. Take base 10: with promotion 8 and
// nothing released, 9 passes and 7 is refused quoting 8; with no promotion, 9 is refused quoting
// 10; with 7 released, 7.50 passes and 6 is refused quoting 7, whatever the promotion.
std::optional<TRecusa> ChecaPreco(const pedidos::FaixaPreco& f, double valorUnitario,
                                  const std::string& codigoProduto) {
    using pedidos::r2;
    // Every comparison below uses r2 on both sides, so prices are compared at the same precision
    // and a price equal to its limit passes.
    const double unitario = r2(valorUnitario);
    auto recusa = [](double valor) {
        return TRecusa{"Valor unitário não pode ser menor que " + core::FormatFloat("0.00", valor) + " !",
                       TTipoAviso::Advertencia, {}};
    };
    if (f.tabelaPrecoBase != 0) {
        // Being absent from the base table is refused before any price is compared, however high
        // the unit price is.
        if (!f.sequencialProdutoBase)
            return TRecusa{"O Produto " + codigoProduto + " não está informado na Tabela Base " +
                               std::to_string(f.numeroTabelaBase) + " .Verifique!",
                           TTipoAviso::Advertencia, {}};
        if (r2(f.precoBase) > unitario) {
            if (f.precoLiberado <= 0) {
                if (r2(f.precoPromocao) <= 0) return recusa(f.precoBase);
                if (unitario < r2(f.precoPromocao)) return recusa(f.precoPromocao);
            } else if (r2(f.precoLiberado) > unitario) {
                return recusa(f.precoLiberado);
            }
        }
        // Orders with a base table end here, so the minimum price below applies only where there
        // is none.
        return std::nullopt;
    }
    if (r2(f.precoMinimo) > unitario) return recusa(f.precoMinimo);
    return std::nullopt;
}

// Does nothing when the link already exists, so AdicionaItens can run again for the same order
// without linking it twice.
void GravaVinculo(std::int64_t idDevolucao, std::int64_t pedido) {
    if (Conta(sqli::VinculoExiste, {{"ID_DEVOLUCAO_PEDIDO", Numero(idDevolucao)}, {"SEQUENCIAL_PEDIDO", Numero(pedido)}}) >
        0)
        return;
    Executa(sqli::InsereVinculo,
            {{"ID_DEVOLUCAO_PEDIDO_REFATURADO", Numero(Chave(ProximaSequencia("KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO")))},
             {"ID_DEVOLUCAO_PEDIDO", Numero(idDevolucao)},
             {"SEQUENCIAL_PEDIDO", Numero(pedido)}});
}

// Returns how many items were inserted, which may be fewer than the context holds. Running it
// again for an unchanged order adds nothing, because products already there are skipped.
int AdicionaItens(std::int64_t pedido, const TContextoDevolucao& contexto) {
    // The link and all the items share one transaction, and its Commit is reached only if no
    // statement threw.
    db::Transaction t(Banco());
    GravaVinculo(contexto.idDevolucao, pedido);
    int inseridos = 0;
    for (const TItemDevolvido& item : contexto.itens) {
        const std::int64_t permite =
            Conta(sqli::ProdutoDoItem, {{"SEQUENCIAL_PRODUTO", Numero(item.produto)}});
        db::Value existente;
        try {
            existente = Valor(sqli::ItemDoProduto,
                              {{"SEQUENCIAL_PRODUTO", Numero(item.produto)}, {"SEQUENCIAL_PEDIDO", Numero(pedido)}});
        } catch (const db::EDatabaseError&) {
            existente = db::Value();  // a failing lookup counts as not found
        }
        // The match is on product and order alone, so an existing item keeps its quantity and
        // price even when the returned item has others.
        if (!existente.IsNull()) continue;
        // Items of type "U" take their quantity from the box count, the others from the plain
        // quantity.
        const bool unidade = item.tipoUnidade == "U";
        // A blank billing unit changes two values: the unit price goes in as 0 and the billing
        // unit as null. The billing price and quantity are passed unchanged.
        std::vector<P> params{
            {"SEQUENCIAL_ITEM_PEDIDO", Numero(Chave(ProximaSequencia("KORVA_VEN.SQ_ITEM_PEDIDO")))},
            {"SEQUENCIAL_PEDIDO", Numero(pedido)},
            {"SEQUENCIAL_PRODUTO", Numero(item.produto)},
            {"QUANTIDADE", db::Value(unidade ? item.quantidadeCaixas : item.quantidade)},
            {"VALOR_UNITARIO", db::Value(core::Trim(item.unidadeFaturamento).empty() ? 0.0 : item.valorUnitario)},
            {"TIPO_UNIDADE_MEDIDA", db::Value(item.tipoUnidade)},
            {"PERMITE_CARREGAR_PRODUCAO_DIA", Numero(permite)},
            {"UNIDADE_MEDIDA_FATURAMENTO",
             core::Trim(item.unidadeFaturamento).empty() ? db::Value() : db::Value(item.unidadeFaturamento)},
            {"VALOR_UNITARIO_FATURAMENTO", db::Value(item.valorUnitarioFaturamento)},
            {"QUANTIDADE_FATURAMENTO", db::Value(item.quantidadeFaturamento)}};
        // The re-invoicing statement takes one parameter more, the table price, so it is appended
        // only on this branch before the statement is bound.
        if (contexto.Refaturamento()) {
            params.push_back({"VALOR_UNITARIO_TABELA", db::Value(item.valorUnitarioTabela)});
            Executa(sqli::InsereItemRefaturamento, params);
        } else {
            Executa(sqli::InsereItem, params);
        }
        ++inseridos;
    }
    t.Commit();
    return inseridos;
}

// Replaces one item by the components of its product and returns how many were inserted. The
// components inherit the item's unit type; no quantity or price is passed for them.
int TrocaPorComposicao(std::int64_t pedido, std::int64_t item, std::int64_t produto, const std::string& tipoUnidade) {
    auto componentes = NovaQuery(sqli::ComponentesDoProduto);
    componentes->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
    componentes->Open();
    // Has to come before the delete: a product without components returns 0 and its item stays on
    // the order.
    if (componentes->IsEmpty()) return 0;
    // Delete and inserts are committed together, so the order is not left with the item removed
    // and only some of its components in place.
    db::Transaction t(Banco());
    Executa(sqli::ExcluiItem, {{"SEQUENCIAL_ITEM_PEDIDO", Numero(item)}});
    int inseridos = 0;
    for (componentes->First(); !componentes->Eof(); componentes->Next()) {
        Executa(sqli::InsereComponente,
                {{"SEQUENCIAL_ITEM_PEDIDO", Numero(Chave(ProximaSequencia("KORVA_VEN.SQ_ITEM_PEDIDO")))},
                 {"SEQUENCIAL_PEDIDO", Numero(pedido)},
                 {"SEQUENCIAL_PRODUTO", Numero(componentes->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->AsInteger())},
                 {"TIPO_UNIDADE_MEDIDA", db::Value(tipoUnidade)},
                 {"PERMITE_CARREGAR_PRODUCAO_DIA",
                  Numero(componentes->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")->AsInteger())}});
        ++inseridos;
    }
    t.Commit();
    return inseridos;
}

// Two separate counts for the same order: all its items, and those without a value. An order with
// no rows gives zero.
TSituacaoItens SituacaoItens(std::int64_t pedido) {
    TSituacaoItens s;
    s.itens = int(Conta(sqli::ItensDoPedido, {{"SEQUENCIAL_PEDIDO", Numero(pedido)}}));
    s.semValor = int(Conta(sqli::ItensSemValor, {{"SEQUENCIAL_PEDIDO", Numero(pedido)}}));
    return s;
}

// Items and link refer to the order, so they are removed before it, all in one transaction. The
// link is deleted only for the given return.
void ExcluiPedido(std::int64_t pedido, std::int64_t idDevolucao) {
    db::Transaction t(Banco());
    Executa(sqli::ExcluiItens, {{"SEQUENCIAL_PEDIDO", Numero(pedido)}});
    Executa(sqli::ExcluiVinculo, {{"SEQUENCIAL_PEDIDO", Numero(pedido)}, {"ID_DEVOLUCAO_PEDIDO", Numero(idDevolucao)}});
    Executa(sqli::ExcluiPedido, {{"SEQUENCIAL_PEDIDO", Numero(pedido)}});
    t.Commit();
}

// Returns the key of the new load. The issue date passed in is stored as the departure date, and a
// carrier of 0 is stored as null.
std::int64_t CriaRomaneio(const TContextoDevolucao& contexto, std::int64_t empresa, core::TDateTime emissao,
                          const db::Value& regiao, const std::string& observacoes) {
    db::Transaction t(Banco());
    const std::int64_t romaneio = Chave(ProximaSequencia("KORVA_VEN.SQ_ROMANEIO"));
    Executa(sqli::InsereRomaneio,
            {{"SEQUENCIAL_ROMANEIO", Numero(romaneio)},
             {"CODIGO_EMPRESA", Numero(empresa)},
             {"DATA_SAIDA", db::Value(emissao), true},
             {"SEQUENCIAL_REGIAO_VENDA", regiao},
             {"OBSERVACOES", db::Value(observacoes)},
             {"PLACA_VEICULO", db::Value(contexto.placa)},
             {"NUMERO_LACRE", db::Value(contexto.lacre)},
             {"SEQUENCIAL_TRANSPORTADORA",
              contexto.transportadora ? Numero(contexto.transportadora) : db::Value()}});
    // Runs after the insert because it works with the key of the load just created; both take
    // effect with the same commit.
    Executa(sqli::PedidosNoRomaneio, {{"SEQUENCIAL_ROMANEIO", Numero(romaneio)}});
    t.Commit();
    return romaneio;
}

}  // namespace devolucao

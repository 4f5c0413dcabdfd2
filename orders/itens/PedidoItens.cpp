/*
 * Takes an order item through a fixed chain of numbered rules before it is posted, and drives the
 * grid that lists the items. The BeforePost handler hands the row, the order header and the
 * window's figures to AplicaRegrasItem; the rules share one PassoItem, where earlier rules leave
 * the table, product, factor, price band and price that later ones read, so their order matters. A
 * rule stops the save by throwing ERecusaItem, which the handler turns into a message, a focus
 * change and an abort. The header's VALOR_TOTAL is raised halfway through the chain and put back
 * if a later rule throws. Adding, editing and deleting go through callbacks of the context, after
 * which the lists are read again.
 */
#include "orders/itens/PedidoItens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "orders/itens/PedidoItens.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

namespace sql = PedidoItens_sql;

namespace {

using Binds = std::vector<std::pair<const char*, db::Value>>;

// Every value of a statement is bound, never written into its text.
std::unique_ptr<db::Query> Abre(const std::vector<std::string>& texto, const Binds& binds) {
    auto q = NovaQuery(texto);
    for (const auto& [nome, v] : binds) {
        // A name the statement does not declare is skipped without an error, so a bind list may
        // carry more keys than the text uses; a mistyped name vanishes the same way.
        db::Param* p = q->Params().FindParam(nome);
        if (!p) continue;
        if (v.IsText()) p->SetAsString(v.Text());
        else if (v.IsNull()) {
            // The type is set before clearing, so a null still goes to the database as a typed
            // parameter.
            p->SetDataType(db::FieldType::Float);
            p->Clear();
        } else if (std::string_view(nome) == "DATA") {
            // The parameter is recognised by its name alone. This test has to stay ahead of the
            // integer one, or a date held as a whole day number would be bound as a key.
            p->SetAsDateTime(v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float());  // a date, as a date
        } else if (v.IsInteger()) p->SetAsInteger(v.Integer());  // a key
        else p->SetAsFloat(v.Float());
    }
    q->Open();
    return q;
}

// Runs a statement for a single figure. No row reads as 0, so the callers that compare the result
// with 0 treat "nothing found" and "zero found" alike.
double Numero(const std::vector<std::string>& texto, const Binds& binds, const char* campo) {
    auto q = Abre(texto, binds);
    if (q->IsEmpty()) return 0;
    return q->FieldByName(campo)->AsFloat();
}

// One row of a data set read by field name; a field the row does not have reads as empty.
class Linha {
public:
    explicit Linha(db::DataSet& d) : d_(d) {}
    db::DataSet& D() const { return d_; }
    bool Tem(const char* nome) const { return d_.FindField(nome) != nullptr; }
    double N(const char* nome) const { return Tem(nome) ? d_.FieldByName(nome)->AsFloat() : 0; }
    // A key column (0 when empty).
    std::int64_t K(const char* nome) const { return Tem(nome) ? d_.FieldByName(nome)->AsInteger() : 0; }
    std::string S(const char* nome) const { return Tem(nome) ? d_.FieldByName(nome)->AsString() : std::string(); }
    // A field the row lacks counts as null, which lets rule 1 fall back on the order's table when
    // the item's data set has no table column.
    bool Nulo(const char* nome) const { return !Tem(nome) || d_.FieldByName(nome)->IsNull(); }
    // Hands the value on with its own kind, so a null issue date reaches Abre as a null and not as
    // day 0.
    db::Value V(const char* nome) const { return Tem(nome) ? d_.FieldByName(nome)->Value() : db::Value(); }
    db::Value Antigo(const char* nome) const { return Tem(nome) ? d_.FieldByName(nome)->OldValue() : db::Value(); }
    // The value before the edit as a number: null gives 0, and text is read with the session's
    // separators, giving 0 when it is not a number.
    double NAntigo(const char* nome) const {
        const db::Value v = Antigo(nome);
        if (v.IsNull()) return 0;
        if (v.IsInteger()) return static_cast<double>(v.Integer());
        if (v.IsFloat()) return v.Float();
        return core::StrToFloatDef(v.IsText() ? v.Text() : std::string(), 0, core::Settings());
    }
    // The stored value differs from the one being posted (as texts, the way the editor compares).
    bool Mudou(const char* nome) const {
        if (!Tem(nome)) return false;
        const db::Value a = Antigo(nome);
        const db::Field* f = d_.FieldByName(nome);
        // Going from null to a value is a change even when the value is 0, although N would read 0
        // on both sides. Null on both sides is no change.
        if (a.IsNull() != f->IsNull()) return true;
        if (a.IsNull()) return false;
        if (a.IsText()) return a.Text() != f->AsString();
        // Numbers are compared exactly, with no tolerance, so a difference in the last decimal
        // already counts as a change.
        return NAntigo(nome) != f->AsFloat();
    }
    // Writing to a field the row does not have does nothing, as in the other setters below, so a
    // rule can run on data sets with fewer columns.
    void Poe(const char* nome, double v) const {
        if (Tem(nome)) d_.FieldByName(nome)->SetAsFloat(v);
    }
    // Keys go in as integers and never pass through a double, which could not hold very large ones
    // exactly.
    void PoeChave(const char* nome, std::int64_t v) const {
        if (Tem(nome)) d_.FieldByName(nome)->SetAsInteger(v);
    }
    void PoeTexto(const char* nome, const std::string& v) const {
        if (Tem(nome)) d_.FieldByName(nome)->SetAsString(v);
    }
    void Limpa(const char* nome) const {
        if (Tem(nome)) d_.FieldByName(nome)->Clear();
    }

private:
    // Held by reference: the data set must outlive the Linha. The setters can be const because
    // they change the row behind the reference, not the Linha itself.
    db::DataSet& d_;
};

// The argument's type decides how Abre binds it: a double as a float, a 64-bit key as an integer.
// A plain int would be ambiguous between the two overloads, which is why a literal has to be
// written as 0.0.
db::Value Num(double v) { return db::Value(v); }
db::Value Num(std::int64_t v) { return db::Value(v); }

// The measure type as stored: the grid shows "UN" and "KG".
std::string Tipo(const std::string& t) { return t == "U" || t == "UN" ? "U" : "P"; }

// Throws and never returns, so whatever follows a call in a rule runs only when the rule held. The
// number is that of the refusing rule; icon and focus travel with the text to the handler that
// shows it.
[[noreturn]] void Recusa(int passo, const std::string& texto, IconeItem icone = IconeItem::Aviso,
                         FocoItem foco = FocoItem::Formulario) {
    throw ERecusaItem(passo, texto, icone, foco);
}

std::string SemMilhar(const std::string& texto) {
    // Whichever of the point and the comma is not the decimal separator is taken as the thousands
    // separator. With a decimal comma, "1.234,50" becomes "1234,50", which rule 11 can then parse
    // under the same settings.
    const char sep = core::Settings().DecimalSeparator == ',' ? '.' : ',';
    std::string r;
    for (char c : texto)
        if (c != sep) r += c;
    return r;
}

// Copies the first row of the band query. A column the statement does not return reads as 0, and a
// query without rows gives a default FaixaPreco.
FaixaPreco LeFaixa(db::Query& q) {
    FaixaPreco f;
    if (q.IsEmpty()) return f;
    auto n = [&](const char* c) { return q.FindField(c) ? q.FieldByName(c)->AsFloat() : 0.0; };
    f.vendaLiberada = static_cast<int>(n("VENDA_LIBERADA"));
    f.precoFifo = n("PRECO_FIFO");
    f.precoTabela = n("PRECO_TABELA");
    f.precoMinimo = n("PRECO_MINIMO");
    f.precoMinimoTabela = n("PRECO_MINIMO_TABELA");
    f.precoMaximo = n("PRECO_MAXIMO");
    f.precoLiberado = n("PRECO_LIBERADO");
    f.precoAcordo = n("PRECO_ACORDO");
    f.precoPromocao = n("PRECO_PROMOCAO");
    f.precoBase = n("PRECO_BASE");
    auto k = [&](const char* c) { return q.FindField(c) ? q.FieldByName(c)->AsInteger() : std::int64_t{0}; };
    f.tabelaPrecoBase = k("TABELA_PRECO_BASE");
    f.numeroTabelaBase = k("NUMERO_TABELA_BASE");
    // Assigned only when the column holds a value, so a null is not turned into a product key of
    // 0.
    if (q.FindField("SEQUENCIAL_PRODUTO_BASE") && !q.FieldByName("SEQUENCIAL_PRODUTO_BASE")->IsNull())
        f.sequencialProdutoBase = k("SEQUENCIAL_PRODUTO_BASE");
    f.pesoMinimoNegociado = n("PESO_MINIMO_NEGOCIADO");
    return f;
}

// Null, missing and unreadable settings all come back as empty text, so no caller has to handle a
// failing read.
std::string TextoConfiguracao(const char* nome) {
    try {
        const Variant v = LeConfiguracao(nome);
        return v.IsNull() ? std::string() : v.AsString();
    } catch (const std::exception&) {
        return {};  // an installation without the setting reads it as empty
    }
}

// Empty or non-numeric text gives 0, which the limits among the rules take as switched off because
// they test for more than 0. A fraction is cut off, not rounded.
int NumeroConfiguracao(const char* nome) {
    return static_cast<int>(core::StrToFloatDef(TextoConfiguracao(nome), 0, core::Settings()));
}

}  // namespace

void MostraRecusaItem(const ERecusaItem& recusa) {
    // Rule 30 refuses with an empty text. Nothing is shown here, but the save still stops, because
    // the caller aborts after this returns.
    if (recusa.mensagem.empty()) return;
    switch (recusa.icone) {
        case IconeItem::Erro: ui::MessageDlg(recusa.mensagem, ui::mtError, {ui::mbOK}); break;
        case IconeItem::Advertencia:
            ui::MessageDlgCaption(".:: Advertência ::.", recusa.mensagem, ui::mtWarning, {ui::mbOK}, ui::mbOK);
            break;
        default: ui::MessageDlg(recusa.mensagem, ui::mtWarning, {ui::mbOK}); break;
    }
}

// Gathers what the rules need from the settings and the company's parameters into one value. The
// BeforePost handler reads it at each post, before the first rule runs.
ConfiguracaoItens ConfiguracaoItens::Le(std::int64_t empresa) {
    ConfiguracaoItens c;
    c.limiteItensPedido = NumeroConfiguracao("LIMITE_ITENS_PEDIDO");
    c.codigoPaisEmpresa = NumeroConfiguracao("CODIGO_PAIS_EMPRESA");
    c.totalItensNota = NumeroConfiguracao("TOTAL_ITENS_NOTA");
    c.utilizaTabelaPreco = NumeroConfiguracao("UTILIZA_TABELA_PRECO") == 1;
    c.utilizaPedidoPlataforma = TextoConfiguracao("UTILIZA_PEDIDO_PLATAFORMA") == "1";
    c.metodoO = TextoConfiguracao("CALCULO_FATURAMENTO") == "METODO_O";
    c.valorUnitarioTabelaPreco = TextoConfiguracao("VALOR_UNITARIO_TABELA_PRECO");
    const Variant abaixo = BuscaValor("KORVA_VEN.PARAMETROS", "ITEM_PEDIDO_ABAIXO_TABELA", "CODIGO_EMPRESA", Variant(empresa));
    // A company with no value for this parameter gets 0, which rule 15 passes on to the price
    // check.
    c.itemAbaixoTabela = abaixo.IsNull() ? 0 : static_cast<int>(abaixo.AsInteger());
    return c;
}

namespace {

// ---- the item rules, by number ----------------------------------------------------------------
// Each reads the item row, the header and what the rules before it left in the step.

std::int64_t Chave(const Linha& l, const char* nome) { return l.K(nome); }

// 1. The table the item is priced on; an item's own table equal to the order's is none.
void RegraItem01Tabela(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    // The table left here is what rules 11, 12, 16 and 20 look up, so it is set in every case,
    // even when the item has no table of its own.
    s.tabela = pedido.K("SEQUENCIAL_TABELA_PRECO");
    if (item.Nulo("SEQUENCIAL_TABELA_PRECO")) return;
    s.tabela = item.K("SEQUENCIAL_TABELA_PRECO");
    // With the order on table 12, an item also on 12 gets its column cleared and follows the order
    // from then on; an item on 15 keeps it and is validated by the window, if one is open.
    if (s.tabela == pedido.K("SEQUENCIAL_TABELA_PRECO")) item.Limpa("SEQUENCIAL_TABELA_PRECO");
    else if (s.janela.aberta && s.janela.validaTabelaPrecoItem) s.janela.validaTabelaPrecoItem();
}

// 2. The window's average, without thousands separators.
void RegraItem02Media(PassoItem& s) { s.textoMedia = SemMilhar(s.janela.textoMedia); }

// 3. A new value asks the credit refresh again.
void RegraItem03Credito(PassoItem& s) {
    if (s.novo || Linha(s.item).Mudou("VALOR_TOTAL")) s.estado.executouAtualizacaoLimiteCredCliente = false;
}

// 4. The installation's limit of items per order.
void RegraItem04LimiteItens(PassoItem& s) {
    // The count is read before the new row is written, hence the "or equal": with a limit of 20, a
    // count of 19 lets the item in and 20 refuses it. A limit of 0 skips the query altogether.
    if (s.novo && s.config.limiteItensPedido > 0 &&
        Numero(sql::Q_QtdeItensPedido, {{"SEQUENCIAL_PEDIDO", Num(s.pedido)}}, "QTD_ITENS") >= s.config.limiteItensPedido)
        Recusa(4, "Quantidade de itens maior que a quantidade permitida.");
}

// 5. The product the item had when the window opened.
void RegraItem05ProdutoAnterior(PassoItem& s) {
    // Zero stands for "not noted yet". Once filled, later posts leave the value alone, so it stays
    // at the first product even if the item changes product more than once.
    if (s.estado.oldSequencialProduto == 0) s.estado.oldSequencialProduto = Linha(s.item).K("SEQUENCIAL_PRODUTO");
}

// 6. The shipping mode of an item already expedited stays.
void RegraItem06ModoEmbarque(PassoItem& s) {
    // The database is asked only for an existing item whose mode really changed; the cheap tests
    // come first.
    if (!s.novo && Linha(s.item).Mudou("MODO_EMBARQUE") &&
        Numero(sql::Q_VerificaExpedicao, {{"SEQUENCIAL_ITEM_PEDIDO", Num(s.sequencialItem)}}, "N") > 0)
        Recusa(6, "Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a \"Forma de Expedição\"!",
               IconeItem::Erro);
}

// 7. A quantity above zero.
void RegraItem07Quantidade(PassoItem& s) {
    // Kept in the step because rules 9, 11, 22 and 29 work from this figure instead of reading the
    // row again.
    s.quantidade = Linha(s.item).N("QUANTIDADE");
    if (s.quantidade <= 0)
        Recusa(7, "Valor inválido para o campo quantidade.\nValor informado: " + core::FloatToStr(s.quantidade));
}

// 8. The product's line open to the agent. The product (which rule 10 checks) is read here;
// a code that names no product is refused as one without weight, never saved without its key.
void RegraItem08LinhaDoAgente(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    // Code, key, net weight and material type are read once here and carried in the step. Rules
    // 10, 11, 12, 16 and 20 depend on the key, so none of them may move ahead of this rule.
    s.codigo = item.S("CODIGO_PRODUTO");
    auto produto = Abre(sql::Q_Produto, {{"CODIGO_PRODUTO", db::Value(s.codigo)}});
    s.produtoExiste = !produto->IsEmpty();
    if (s.produtoExiste) {
        s.sequencialProduto = produto->FieldByName("SEQUENCIAL")->AsInteger();
        s.pesoLiquido = produto->FieldByName("PESO_LIQUIDO")->AsFloat();
        s.tipoMaterial = produto->FieldByName("TIPO_MATERIAL")->AsString();
    }
    if (Numero(sql::Q_LinhaRepresentante,
               {{"SEQUENCIAL_PRODUTO", Num(s.sequencialProduto)}, {"CODIGO_REPRESENTANTE", Num(Chave(pedido, "CODIGO_REPRESENTANTE"))}},
               "N") == 0)
        Recusa(8, "Este produto pertence a uma linha que não está liberada para o agente.\n"
                  "Verifique as preferências do cadastro do agente.");
}

// 9. Units and weight of the item by its measure type.
void RegraItem09UnidadesEPeso(PassoItem& s) {
    s.tipo = Tipo(Linha(s.item).S("TIPO_UNIDADE_MEDIDA"));
    if (s.tipo == "P") {
        // The typed quantity is a weight or a count depending on the type, and the window supplies
        // the other half. A "KG" item of 120 with a mediaQuantidade of 10 gives weight 120 and 10
        // units; a "UN" item of 10 gives 10 units and the window's mediaPeso as weight.
        s.quantidadeItem = static_cast<double>(s.janela.mediaQuantidade);
        s.pesoItem = s.quantidade;
    } else {
        s.quantidadeItem = s.quantidade;
        s.pesoItem = s.janela.mediaPeso;
    }
}

// 10. The product's key; a product needs its net weight (services excepted).
void RegraItem10PesoProduto(PassoItem& s) {
    if (s.produtoExiste) Linha(s.item).Poe("SEQUENCIAL_PRODUTO", static_cast<double>(s.sequencialProduto));
    // An unknown product is refused in every case. A known one is refused when its weight is zero
    // or less, unless its material type is "S": weight 0 with type "S" passes.
    if ((!s.produtoExiste || s.pesoLiquido <= 0) && (!s.produtoExiste || s.tipoMaterial != "S"))
        Recusa(10, "Produto sem Peso Líquido Cadastrado!");
}

// 11. The quantity the price band is read for.
void RegraItem11Fator(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    // Where the negotiated quantity applies, the larger figure wins: 300 typed against 1000
    // planned on the header gives 1000. Otherwise the factor is worked out again for a new item or
    // a changed quantity, and an untouched one keeps the factor stored in its row.
    if (s.contexto.exibirQtdeNegociadaMix) s.fator = std::max(s.quantidade, pedido.N("QUANTIDADE_PREVISTA"));
    else if (s.novo || item.Mudou("QUANTIDADE")) {
        // For an item by weight the base is the window's average as text, cleaned by rule 2, and
        // not the quantity; text that is no number counts as 0.
        const double base = s.tipo == "P" ? core::StrToFloatDef(s.textoMedia, 0, core::Settings()) : s.quantidade;
        s.fator = Numero(sql::Q_CALCULA_FATOR,
                         {{"SEQ_TABELA_PRECO", Num(s.tabela)}, {"SEQ_PRODUTO", Num(s.sequencialProduto)}, {"BASE", Num(base)}},
                         "FATOR");
    } else s.fator = item.N("QUANTIDADE_ITEM_FATOR");
}

// 12. The product's price band on the table for the order's keys.
void RegraItem12Faixa(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    // The factor of rule 11 goes in as the planned quantity and the table of rule 1 as the table,
    // so both must have run. The issue date is bound under the name DATA, which Abre turns into a
    // date parameter.
    auto ppl = Abre(sql::Q_PPL_TABELA_PRECO,
                    {{"SEQ_TABELA_PRECO", Num(s.tabela)},
                     {"SEQ_PRODUTO", Num(s.sequencialProduto)},
                     {"CODIGO_EMPRESA", Num(s.contexto.empresa)},
                     {"CODIGO_CLIENTE", Num(Chave(pedido, "CODIGO_CLIENTE"))},
                     {"SEQ_CONDICAO_PAGAMENTO", Num(Chave(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                     {"DATA", pedido.V("DATA_EMISSAO")},
                     {"SEQUENCIAL_LINHA", Num(s.estado.sequencialLinha)},
                     {"SEQUENCIAL_REGIAO_VENDA", Num(Chave(pedido, "SEQUENCIAL_REGIAO_VENDA"))},
                     {"CODIGO_REPRESENTANTE", Num(Chave(pedido, "CODIGO_REPRESENTANTE"))},
                     {"SEQ_ESPECIE_COBRANCA", Num(Chave(pedido, "ID_ESPECIE_COBRANCA"))},
                     {"ID_SECAO_COMERCIAL", Num(Chave(pedido, "ID_SECAO_COMERCIAL"))},
                     {"PESO", Num(0.0)},
                     {"QUANTIDADE_PREVISTA", Num(s.fator)},
                     {"SEQUENCIAL_ITEM_PEDIDO", Num(s.sequencialItem)},
                     {"ID_CAMPANHA_FIFO", Num(Chave(item, "ID_CAMPANHA_FIFO"))}});
    // What rules 13 to 16 and rule 24 know of the table's prices comes from this one read.
    s.faixa = LeFaixa(*ppl);
}

// 13. The product released for sale on the table.
void RegraItem13VendaLiberada(PassoItem& s) {
    if (s.faixa.vendaLiberada != 1) Recusa(13, "Este produto não está liberado na tabela de preço ! ");
}

// 14. A FIFO campaign's floor price.
void RegraItem14PisoFifo(PassoItem& s) {
    const Linha item(s.item);
    // Campaign and price are taken before the early return because rules 15 and 24 need them for
    // items without a campaign too.
    s.campanha = item.N("ID_CAMPANHA_FIFO");
    s.preco = item.N("VALOR_UNITARIO");
    if (s.codigo.empty() || s.campanha <= 0) return;
    if (auto texto = ChecaPisoFifo(s.faixa, s.preco, s.campanha)) {
        // Both fields are emptied before refusing, so the user has to enter them again. They stay
        // empty after the refusal: the runner gives back only the header's total.
        item.Limpa("QUANTIDADE");
        item.Limpa("VALOR_UNITARIO");
        Recusa(14, *texto);
    }
}

// 15. The price against the table's band, and its ceiling.
void RegraItem15PrecoTabela(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    RegrasPreco regras;
    regras.itemAbaixoTabela = s.config.itemAbaixoTabela;
    regras.condicaoDescontoAcrescer = static_cast<int>(pedido.N("CONDICAO_DESCONTO_ACRESCER"));
    regras.utilizaTabelaPreco = s.config.utilizaTabelaPreco;
    regras.campanhaFifo = s.campanha;
    regras.codigoProduto = s.codigo;
    const ChecagemPreco checagem = ChecaPrecoTabela(s.faixa, s.preco, regras);
    // Written ahead of the refusal test, so the row gets the negotiated minimum weight even when
    // the price is then turned down. The table and minimum prices below are written only for an
    // accepted price.
    if (checagem.pesoMinimoNegociado) item.Poe("PESO_MINIMO_NEGOCIADO", *checagem.pesoMinimoNegociado);
    if (checagem.recusa)
        Recusa(15, *checagem.recusa, IconeItem::Aviso, checagem.focaProduto ? FocoItem::Produto : FocoItem::Preco);
    if (checagem.valorUnitarioTabela) item.Poe("VALOR_UNITARIO_TABELA", *checagem.valorUnitarioTabela);
    if (checagem.valorUnitarioMinimo) item.Poe("VALOR_UNITARIO_MINIMO", *checagem.valorUnitarioMinimo);
    // The check itself says whether the ceiling matters for this price; if not, the category is
    // never read.
    if (!checagem.verificaMaximo) return;
    auto categoria =
        Abre(sql::Q_Categoria, {{"SEQUENCIAL_CATEGORIA_PEDIDO", Num(Chave(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO"))}});
    // An order without a category row counts as one that needs no approval. Both "S" and "1" mean
    // that it does.
    const std::string necessita = categoria->IsEmpty() ? "" : categoria->FieldByName("NECESSITA_APROVACAO")->AsString();
    const DecisaoPrecoMaximo d = ValidaPrecoMaximo(r4(s.preco), r4(s.faixa.precoTabela), r4(s.faixa.precoLiberado),
                                                   r4(s.faixa.precoMaximo), s.campanha,
                                                   necessita == "S" || necessita == "1", s.config.metodoO);
    // A price over the ceiling ends in one of two ways: a refusal stops the save, while a need for
    // approval is only announced through the context's callback and the save goes on.
    if (d.tipo == DecisaoPrecoMaximo::Recusa) Recusa(15, d.mensagem, IconeItem::Aviso, FocoItem::Nenhum);
    if (d.tipo == DecisaoPrecoMaximo::Aprovacao && s.contexto.aviso) s.contexto.aviso(d.mensagem);
}

// 16. The table value of an agent paid on its composition.
void RegraItem16ValorTabelaComissao(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    auto tipoComissao = Abre(sql::Q_TipoComissao, {{"CODIGO_REPRESENTANTE", Num(Chave(pedido, "CODIGO_REPRESENTANTE"))}});
    // For an agent with any other composition, VALOR_UNITARIO_TABELA stays as rule 15 left it; for
    // composition "O" the lines below overwrite it. This rule therefore has to follow rule 15.
    if (tipoComissao->IsEmpty() || tipoComissao->FieldByName("COMPOSICAO")->AsString() != "O") return;
    // With the setting at "T" the value is looked up for the order's keys; with anything else it
    // is the table's minimum price from the band already read.
    if (s.config.valorUnitarioTabelaPreco == "T") {
        item.Poe("VALOR_UNITARIO_TABELA",
                 Numero(sql::Q_ValorTabela,
                        {{"SEQ_TABELA_PRECO", Num(s.tabela)},
                         {"SEQ_PRODUTO", Num(s.sequencialProduto)},
                         {"SEQUENCIAL_LINHA", Num(s.estado.sequencialLinha)},
                         {"SEQ_CONDICAO_PAGAMENTO", Num(Chave(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                         {"CODIGO_CLIENTE", Num(Chave(pedido, "CODIGO_CLIENTE"))},
                         {"SEQUENCIAL_REGIAO_VENDA", Num(Chave(pedido, "SEQUENCIAL_REGIAO_VENDA"))}},
                        "VALOR_TABELA"));
    } else item.Poe("VALOR_UNITARIO_TABELA", s.faixa.precoMinimoTabela);
}

// 17. The value the item adds to the order.
void RegraItem17Adicionado(PassoItem& s) {
    const Linha item(s.item);
    // A new item adds its whole total, an edited one only the difference: from 120.00 to 150.00
    // adds 30.00, and from 120.00 to 100.00 adds -20.00. Rules 18 and 19 and the caller all work
    // with this figure.
    s.adicionado = r2(s.novo ? item.N("VALOR_TOTAL") : item.N("VALOR_TOTAL") - item.NAntigo("VALOR_TOTAL"));
}

// 18. The customer's credit limit, and its limit per order or per day, for that value.
void RegraItem18Limites(PassoItem& s) {
    // An edit that keeps or lowers the value uses up no more credit, so it passes even for a
    // customer already over the limit.
    if (!s.novo && s.adicionado <= 0) return;
    const ContextoItens& c = s.contexto;
    // The limit checks are optional callbacks; where the context supplies none, that limit is not
    // checked.
    if (c.ultrapassouLimiteCredito && c.ultrapassouLimiteCredito(true, s.adicionado))
        Recusa(18, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", IconeItem::Advertencia);
    const Variant tipoLimite = BuscaValor("KORVA_VEN.CLIENTE", "TIPO_LIMITE_PEDIDO", "CODIGO_CLIENTE",
                                          Variant(Chave(Linha(*c.pedido), "CODIGO_CLIENTE")));
    // Only one of the two limits applies: "D" means per day, and every other value, null included,
    // means per order.
    if (tipoLimite.IsNull() || tipoLimite.AsString() != "D") {
        if (c.ultrapassouLimitePedido && c.ultrapassouLimitePedido(s.adicionado))
            Recusa(18, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", IconeItem::Advertencia);
    } else if (c.ultrapassouLimiteDia && c.ultrapassouLimiteDia(s.adicionado)) {
        Recusa(18, "Valor do Pedido Ultrapassou o limite por Dia do Cliente !", IconeItem::Advertencia);
    }
}

// 19. What the item adds goes on the header; a refusal after this gives it back (the
// runner does), so refused saves neither inflate the order total nor its limits.
void RegraItem19TotalPedido(PassoItem& s) {
    db::DataSet& cabecalho = *s.contexto.pedido;
    // A header that is only being browsed is put into edit first, since a field can be written
    // only in an editing state.
    if (cabecalho.State() == db::DataSetState::Browse) cabecalho.Edit();
    const Linha pedido(cabecalho);
    // Noting the old total before the change also tells the runner that this rule was reached.
    // With 1000.00 on the header and 30.00 added, the header shows 1030.00, and a refusal by any
    // of rules 20 to 36 brings back 1000.00.
    s.totalAnterior = pedido.N("VALOR_TOTAL");
    pedido.Poe("VALOR_TOTAL", core::DecimalValue(*s.totalAnterior + s.adicionado));
}

// 20. The product on the item's table.
void RegraItem20ProdutoNaTabela(PassoItem& s) {
    if (Numero(sql::Q_ItemPreco, {{"SEQUENCIAL_PRODUTO", Num(s.sequencialProduto)}, {"SEQUENCIAL_TABELA_PRECO", Num(s.tabela)}},
               "N") == 0)
        Recusa(20, "Este produto não pertence à esta tabela! ");
}

// 21. What was expedited of the item with picked lots.
void RegraItem21Expedido(PassoItem& s) {
    const Linha item(s.item);
    auto exp = Abre(sql::Q_ExpedicaoItem, {{"SEQUENCIAL_ITEM_PEDIDO", Num(s.sequencialItem)}});
    // Without a picked lot the three figures are written as 0, not left alone, so values from an
    // earlier state of the row do not survive. Rule 23 reads them in the same pass.
    if (!exp->IsEmpty() && exp->FieldByName("TEM_ITEM_LOTE")->AsFloat() > 0) {
        item.Poe("QUANTIDADE_EXPEDIDO", exp->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat());
        item.Poe("QUANTIDADE_PESO", exp->FieldByName("QUANTIDADE_PESO")->AsFloat());
        item.Poe("EXPEDIDO_ITEM", exp->FieldByName("EXPEDIDO")->AsFloat());
    } else {
        item.Poe("QUANTIDADE_EXPEDIDO", 0);
        item.Poe("QUANTIDADE_PESO", 0);
        item.Poe("EXPEDIDO_ITEM", 0);
    }
}

// 22. A grown quantity is no longer expedited.
void RegraItem22QuantidadeMaior(PassoItem& s) {
    // Has to follow rule 21, which may just have set the flag from the database. If the window
    // held 10 and the item now has 12, the flag drops to 0 again.
    if (s.quantidade > s.janela.quantidade) Linha(s.item).Poe("EXPEDIDO_ITEM", 0);
}

// 23. The shipping mode decides the expedited flag (outside the simplified manual process).
void RegraItem23ModoEmbarque(PassoItem& s) {
    if (s.contexto.processoSimplificadoExpedicaoManual) return;
    const Linha item(s.item);
    const std::string modo = item.S("MODO_EMBARQUE");
    // Mode "B" sets the flag whatever rules 21 and 22 decided. Mode "L" clears it only when
    // neither units nor weight have been expedited, and any other mode leaves it as it is.
    if (modo == "B") item.Poe("EXPEDIDO_ITEM", 1);
    else if (modo == "L" && item.N("QUANTIDADE_EXPEDIDO") == 0 && item.N("QUANTIDADE_PESO") == 0)
        item.Poe("EXPEDIDO_ITEM", 0);
}

// 24. The unit price: the FIFO price under a campaign's, else the price as stored.
void RegraItem24ValorUnitario(PassoItem& s) {
    const Linha item(s.item);
    // Under a campaign with a FIFO price of 10.50, a price of 9.80 is raised to 10.50. In every
    // other case the price goes through a statement, and the row takes the value the database
    // returns for it.
    if (s.campanha > 0 && s.faixa.precoFifo > 0 && s.preco < s.faixa.precoFifo) item.Poe("VALOR_UNITARIO", s.faixa.precoFifo);
    else item.Poe("VALOR_UNITARIO", Numero(sql::Q_Valor, {{"VALOR", Num(s.preco)}}, "VALOR"));
}

// 25.
void RegraItem25ValorZerado(PassoItem& s) {
    // Tests the price written by rule 24, not the one typed, so a price that came back from the
    // database as 0 is caught as well.
    if (Linha(s.item).N("VALOR_UNITARIO") == 0)
        Recusa(25, "O item está com o valor unitário zerado. Verifique!", IconeItem::Erro, FocoItem::Preco);
}

// 26. The invoicing product's key by its code.
void RegraItem26ProdutoFaturamento(PassoItem& s) {
    const Linha item(s.item);
    const std::string codigoFaturamento = item.S("CODIGO_PRODUTO_FATURAMENTO");
    if (codigoFaturamento.empty()) {
        // The key is cleared along with the code, or the row would go on pointing to the former
        // invoicing product.
        item.Limpa("SEQUENCIAL_PRODUTO_FATURAMENTO");
        return;
    }
    const Variant v = BuscaValor("KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", Variant(codigoFaturamento));
    // A code that matches no product is not refused here; it only leaves the item without an
    // invoicing product key.
    if (v.IsNull()) item.Limpa("SEQUENCIAL_PRODUTO_FATURAMENTO");
    else item.PoeChave("SEQUENCIAL_PRODUTO_FATURAMENTO", v.AsInteger());
}

// 27. An invoicing unit among the product's conversions.
void RegraItem27UnidadeFaturamento(PassoItem& s) {
    const Linha item(s.item);
    const std::string unidade = core::Trim(item.S("UNIDADE_MEDIDA_FATURAMENTO"));
    if (unidade.empty()) return;
    const std::string codigoFaturamento = item.S("CODIGO_PRODUTO_FATURAMENTO");
    // Without an invoicing product, the unit is looked up among the conversions of the item's own
    // product.
    auto u = Abre(sql::Q_UnidadeFaturamento, {{"CODIGO_PRODUTO", db::Value(codigoFaturamento.empty() ? s.codigo : codigoFaturamento)},
                                              {"UNIDADE", db::Value(unidade)}});
    if (u->IsEmpty())
        Recusa(27, "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                   "unidade do cadastro de produto.");
}

// 28. The invoicing criterion's unit differs from the item's.
void RegraItem28CriterioFaturamento(PassoItem& s) {
    if (s.janela.visualizaCriterioFat == 1 && Linha(s.item).S("UNIDADE_MEDIDA_FATURAMENTO") == s.janela.unidadeMedida)
        Recusa(28,
               "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada "
               "no folder geral opção \"Tipo de Medida\".",
               IconeItem::Erro, FocoItem::UnidadeFaturamento);
}

// 29. Not below what was already expedited.
void RegraItem29AbaixoDoExpedido(PassoItem& s) {
    // The quantities are queried here and not taken from the row, because rule 21 writes 0 there
    // for an item without picked lots. An item with no expedition row counts as 0 in both
    // measures.
    auto exp = Abre(sql::Q_ExpedicaoItem, {{"SEQUENCIAL_ITEM_PEDIDO", Num(s.sequencialItem)}});
    const double peso = exp->IsEmpty() ? 0 : exp->FieldByName("QUANTIDADE_PESO")->AsFloat();
    const double unidades = exp->IsEmpty() ? 0 : exp->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat();
    if (auto texto = RecusaExpedicao(s.tipo, s.quantidade, peso, unidades)) Recusa(29, *texto, IconeItem::Erro, FocoItem::Nenhum);
}

// 30. The user's right over a changed commission (its own message).
void RegraItem30Comissao(PassoItem& s) {
    // Only an edited item is checked, and only where the window supplies the check.
    if (!s.novo && s.janela.validaPermissaoUsuario && !s.janela.validaPermissaoUsuario(Linha(s.item).N("COMISSAO")))
        Recusa(30, "", IconeItem::Aviso, FocoItem::Nenhum);
}

// 31. A grouped platform order, or one the grouping made, keeps its items.
void RegraItem31Agrupamento(PassoItem& s) {
    const Linha item(s.item), pedido(*s.contexto.pedido);
    if (s.novo || !s.config.utilizaPedidoPlataforma) return;
    // Other edits to the item are allowed on a grouped order. The unit price counts only while the
    // window shows the invoicing criterion. Rules 10, 24 and 26 have already written their fields
    // by now, so the comparison sees the values about to be stored.
    if (!(item.Mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || item.Mudou("UNIDADE_MEDIDA_FATURAMENTO") ||
          item.Mudou("QUANTIDADE_FATURAMENTO") || item.Mudou("VALOR_UNITARIO_FATURAMENTO") ||
          item.Mudou("SEQUENCIAL_PRODUTO") || item.Mudou("QUANTIDADE") ||
          (item.Mudou("VALOR_UNITARIO") && s.janela.visualizaCriterioFat == 1)))
        return;
    // A platform order is locked once it has both a distribution and an invoice; either one alone
    // still allows the change. Any other order is locked when the grouping query finds it among
    // its results.
    if (pedido.N("PEDIDO_PLATAFORMA") == 1) {
        auto g = Abre(sql::Q_Agrupamento, {{"SEQUENCIAL_PEDIDO", Num(s.pedido)}});
        if (g->FieldByName("TEM_DISTRIBUICAO")->AsFloat() != 0 && g->FieldByName("TEM_NOTA")->AsFloat() == 1)
            Recusa(31, "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
                   IconeItem::Erro, FocoItem::Nenhum);
    } else if (Numero(sql::Q_ResultadoAgrupamento, {{"SEQUENCIAL_PEDIDO", Num(s.pedido)}}, "N") > 0) {
        Recusa(31,
               "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
               "Desfazer o Agrupamento para efetuar a alteração!",
               IconeItem::Erro, FocoItem::Nenhum);
    }
}

// 32. An invoiced order keeps its items.
void RegraItem32Faturado(PassoItem& s) {
    // Unlike rule 31, this one also holds for new items, so nothing can be added to an invoiced
    // order either.
    auto q = Abre(sql::Q_SituacaoPedido, {{"SEQUENCIAL_PEDIDO", Num(s.pedido)}});
    if (!q->IsEmpty() && q->FieldByName("SITUACAO")->AsString() == "F")
        Recusa(32, "Alteração não permitida! O Pedido já foi faturado!", IconeItem::Erro, FocoItem::Nenhum);
}

// 33. Installations of country 5860: the items an invoice holds.
void RegraItem33ItensDaNota(PassoItem& s) {
    if (s.config.codigoPaisEmpresa == 5860 && s.config.totalItensNota > 0 &&
        Numero(sql::Q_OutrosItens, {{"SEQUENCIAL_PEDIDO", Num(s.pedido)}, {"SEQUENCIAL_ITEM_PEDIDO", Num(s.sequencialItem)}},
               "N") > s.config.totalItensNota)
        Recusa(33, "Este pedido excedeu o total de " + std::to_string(s.config.totalItensNota) +
                       " itens! Por favor, gere um novo pedido! ");
}

// 34. A customer that asks for its order number in the XML: its item and product codes.
void RegraItem34PedidoCompraXml(PassoItem& s) {
    if (s.contexto.exigeInfPedidoCompraXML != 1) return;
    const Linha item(s.item);
    if (item.N("CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
        Recusa(34, "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", IconeItem::Aviso,
               FocoItem::ItemPedidoCliente);
    // Trimmed first, so a code of blanks alone counts as missing.
    if (core::Trim(item.S("CODIGO_PRODUTO_CLIENTE")).empty())
        Recusa(34, "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!", IconeItem::Aviso,
               FocoItem::ProdutoCliente);
}

// 35. A category that moves stock by an auxiliary quantity, for a boxed item.
void RegraItem35QuantidadeAuxiliar(PassoItem& s) {
    const Linha item(s.item);
    if (s.contexto.exigeInfQtdeAuxiliar == 1 && item.S("MODO_EMBARQUE") == "B" && item.N("QUANTIDADE_AUXILIAR") <= 0)
        Recusa(35, "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!", IconeItem::Aviso,
               FocoItem::QuantidadeAuxiliar);
}

// 36. Units and weight as rule 9 worked them out. Units keep the stock average they were
// priced with as well, so the stored item is worth what the window showed (the grid values
// units of a kilo product by it).
void RegraItem36Grava(PassoItem& s) {
    const Linha item(s.item);
    // By weight, the average is written even when it is 0. By units it is written only when
    // positive, so a window without an average does not wipe the one already in the row.
    if (s.tipo == "P" || s.janela.xPeso > 0) item.Poe("PESO_MEDIO_ESTOQUE", s.janela.xPeso);
    item.Poe("QUANTIDADE_ITEM", s.quantidadeItem);
    item.Poe("PESO_ITEM", s.pesoItem);
    // Stores the short form worked out by rule 9, "U" or "P", whatever form the grid had put in
    // the row.
    item.PoeTexto("TIPO_UNIDADE_MEDIDA", s.tipo);
}

}  // namespace

// The position in the list, not the number beside it, is the order of execution. A new rule
// belongs after the rules whose results it reads from the step, and any rule that may refuse after
// rule 19 relies on the runner to restore the header. The list is built once, on the first call.
const std::vector<RegraItem>& RegrasItem() {
    static const std::vector<RegraItem> regras = {
        {1, RegraItem01Tabela},           {2, RegraItem02Media},
        {3, RegraItem03Credito},          {4, RegraItem04LimiteItens},
        {5, RegraItem05ProdutoAnterior},  {6, RegraItem06ModoEmbarque},
        {7, RegraItem07Quantidade},       {8, RegraItem08LinhaDoAgente},
        {9, RegraItem09UnidadesEPeso},    {10, RegraItem10PesoProduto},
        {11, RegraItem11Fator},           {12, RegraItem12Faixa},
        {13, RegraItem13VendaLiberada},   {14, RegraItem14PisoFifo},
        {15, RegraItem15PrecoTabela},     {16, RegraItem16ValorTabelaComissao},
        {17, RegraItem17Adicionado},      {18, RegraItem18Limites},
        {19, RegraItem19TotalPedido},     {20, RegraItem20ProdutoNaTabela},
        {21, RegraItem21Expedido},        {22, RegraItem22QuantidadeMaior},
        {23, RegraItem23ModoEmbarque},    {24, RegraItem24ValorUnitario},
        {25, RegraItem25ValorZerado},     {26, RegraItem26ProdutoFaturamento},
        {27, RegraItem27UnidadeFaturamento}, {28, RegraItem28CriterioFaturamento},
        {29, RegraItem29AbaixoDoExpedido}, {30, RegraItem30Comissao},
        {31, RegraItem31Agrupamento},     {32, RegraItem32Faturado},
        {33, RegraItem33ItensDaNota},     {34, RegraItem34PedidoCompraXml},
        {35, RegraItem35QuantidadeAuxiliar}, {36, RegraItem36Grava},
    };
    return regras;
}

// Builds a fresh step for one post, runs the rules in turn and returns the value the item added to
// the order. The caller needs that value to undo the header change if the save fails after the
// rules have passed.
double AplicaRegrasItem(db::DataSet& dados, const ContextoItens& ctx, const JanelaItem& janela, EstadoItens& estado,
                        const ConfiguracaoItens& config) {
    PassoItem passo{dados, ctx, janela, estado, config};
    // Insert state alone marks an item as new; several rules skip their checks or compare with old
    // values depending on it.
    passo.novo = dados.State() == db::DataSetState::Insert;
    passo.pedido = Linha(*ctx.pedido).K("SEQUENCIAL_PEDIDO");
    passo.sequencialItem = Linha(dados).K("SEQUENCIAL_ITEM_PEDIDO");
    try {
        for (const RegraItem& r : RegrasItem()) r.aplica(passo);
    } catch (...) {
        // The old total is present only if rule 19 was reached, so an earlier refusal leaves the
        // header untouched. Changes the rules made to the item row itself are not undone.
        if (passo.totalAnterior) Linha(*ctx.pedido).Poe("VALOR_TOTAL", *passo.totalAnterior);
        throw;
    }
    return passo.adicionado;
}

// Tells whether the day's orders, this order and the pending value together exceed the customer's
// limit. Reaching the limit exactly is still allowed: with a limit of 1000, 600 + 300 + 100 passes
// and one cent more does not.
bool UltrapassouLimiteDia(std::int64_t cliente, std::int64_t pedido, double dataEmissao, double limitePedido, double limiteRede,
                          double valorTotalPedido, double valorPendente) {
    double limite = 0;
    // The customer's own limit comes first, and the network's is used only when the own one is
    // exactly 0. With -1 and a network limit of 500 neither applies, and the function answers
    // false without a query.
    if (limitePedido > 0) limite = limitePedido;
    else if (limitePedido == 0 && limiteRede > 0) limite = limiteRede;
    if (limite <= 0) return false;
    auto q = NovaQuery(sql::Q_Pedidos_Dia);
    q->Params().ParamByName("P_CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->Params().ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    // The time of day is dropped, so 45000.75 is bound as day 45000.
    q->Params().ParamByName("P_DATA_EMISSAO")->SetAsDateTime(std::floor(dataEmissao));
    q->Params().ParamByName("LIMITE_REDE")->SetAsFloat(limiteRede);
    q->Open();
    const double dia = q->FieldByName("VALOR_TOTAL")->AsFloat();
    return core::DecimalValue(dia + valorTotalPedido + valorPendente) > limite;
}

void GravaDistribuicaoRede(std::int64_t sequencialItemPedido, std::int64_t sequencialPedido) {
    std::string clientes, somas, nulos;
    // Builds three lists over the same fifty columns in the same order, so that they match
    // position by position. For column 1 they hold "CODIGO_CLIENTE_1", "SUM(CODIGO_CLIENTE_1)
    // CODIGO_CLIENTE_1" and "NULL CODIGO_CLIENTE_1".
    for (int i = 1; i <= 50; ++i) {
        const std::string c = "CODIGO_CLIENTE_" + std::to_string(i);
        clientes += (i > 1 ? ", " : "") + c;
        somas += (i > 1 ? ", " : "") + std::string("SUM(") + c + ") " + c;
        nulos += (i > 1 ? ", " : "") + std::string("NULL ") + c;
    }
    std::vector<std::string> texto;
    // Each line is taken by copy: the markers are replaced in the copy and the shared template
    // stays intact for the next call. Only column names enter the text this way; the two keys are
    // bound below.
    for (std::string linha : sql::Q_DistribuicaoRede) {
        linha = SubstituiTexto(linha, "/*CLIENTES*/", clientes);
        linha = SubstituiTexto(linha, "/*SOMAS*/", somas);
        linha = SubstituiTexto(linha, "/*NULOS*/", nulos);
        texto.push_back(linha);
    }
    auto q = NovaQuery(texto);
    q->Params().ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(sequencialItemPedido);
    q->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(sequencialPedido);
    q->ExecSQL();
}

// Removes the item's export and network distribution rows. It is called from the BeforeDelete
// handler, so they are gone before the item's own row is deleted.
void ExcluiDependentesItem(std::int64_t sequencialItemPedido) {
    auto exportacao = NovaQuery(sql::ExcluiExportacaoItem);
    exportacao->Params().ParamByName("ITEM")->SetAsInteger(sequencialItemPedido);
    exportacao->ExecSQL();
    auto rede = NovaQuery(sql::ExcluiDistribuicaoRedeItem);
    rede->Params().ParamByName("ITEM")->SetAsInteger(sequencialItemPedido);
    rede->ExecSQL();
}

}  // namespace pedidos

namespace {

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    // Emptied first, because Add appends and a second call would otherwise join two statements.
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

}  // namespace

TItensPedido::TItensPedido(ui::Component* dono, ui::WinControl* painel, TContextoItensPedido contexto)
    : contexto_(std::move(contexto)) {
    // Has to come first: the statements below are written into the components created here.
    CriaComponentes(this, dono, painel);
    Linhas(Q_Item_Pedido->SQL(), PedidoItens_sql::Q_Item_Pedido);
    Linhas(UpdQ_Item_Pedido->InsertSQL(), PedidoItens_sql::UpdQ_Item_Pedido_InsertSQL);
    Linhas(UpdQ_Item_Pedido->DeleteSQL(), PedidoItens_sql::UpdQ_Item_Pedido_DeleteSQL);
    // A company that lets item commissions change writes them with the alternative update.
    const Variant altera = BuscaValor("KORVA_VEN.PARAMETROS", "ALTERA_COMISSAO_ITEM_PEDIDO", "CODIGO_EMPRESA",
                                      Variant(contexto_.regras.empresa));
    // A parameter that is null or 0 keeps the standard update statement.
    Linhas(UpdQ_Item_Pedido->ModifySQL(), !altera.IsNull() && altera.AsInteger() != 0
                                              ? PedidoItens_sql::Q_UpdateItemPedido
                                              : PedidoItens_sql::UpdQ_Item_Pedido_ModifySQL);
    Linhas(Q_Peso->SQL(), PedidoItens_sql::Q_Peso);
}

// Loads the order's items and weights again from the database. The add, edit and delete paths all
// end here, so the grid shows what was really stored, even after a window that was cancelled.
void TItensPedido::Abre(std::int64_t sequencialPedido) {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(sequencialPedido);
    Q_Item_Pedido->Open();
    for (auto [campo, formato] : {std::pair{"DESCONTO", "#,###,###,##0.00"}, {"VALOR_UNITARIO", "###,##0.0000"},
                                  {"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"}, {"PRECO_CUSTO", "###,##0.00"},
                                  {"PESO_MINIMO_EXPEDICAO", "###,##0.00"}, {"VALOR_TOTAL_FATURAMENTO", "###,##0.00"},
                                  {"QUANTIDADE_FATURAMENTO", "###,###0.000"}, {"QUANTIDADE_AUXILIAR", "###,###0.000"},
                                  {"QUANTIDADE_EXPEDIDO", "###,###0.000"}, {"PESO_ITEM", "###,###0.000"},
                                  {"QUANTIDADE_ITEM", "###,##0.#"}, {"VALOR_TOTAL", "#,###,###,##0.00"},
                                  {"VALOR_TOTAL_GERAL_PEDIDO", "###,##0.00"}})
        if (db::Field* f = Q_Item_Pedido->FindField(campo)) f->SetDisplayFormat(formato);
    db::Field* total = Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO");
    // The order's total comes with the item rows, so the current row is enough to read it. It is
    // kept for rows inserted later, which have no such value of their own; an order without items
    // gives 0.
    totalGeralPedido_ = Q_Item_Pedido->IsEmpty() || total->IsNull() ? 0 : total->AsFloat();
    Q_Peso->Close();
    Q_Peso->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(sequencialPedido);
    Q_Peso->Open();
    Q_Peso->FieldByName("PESO_BRUTO")->SetDisplayFormat("#,###,###,##0.000");
    pnlMensagemGrid->SetVisible(false);
}

bool TItensPedido::TemItens() { return QuantidadeItensGravados() > 0; }

// Counts in the database and not in the grid, so a row still being typed or a save that was rolled
// back does not distort the answer.
double TItensPedido::QuantidadeItensGravados() {
    const std::int64_t pedido = contexto_.regras.pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    auto q = NovaQuery(PedidoItens_sql::Q_QtdeItensPedido);
    q->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    return q->FieldByName("QTD_ITENS")->AsFloat();
}

// The payment condition can be changed only while the order has no stored items; rule 12 reads an
// item's price band for that very condition.
void TItensPedido::CondicaoPagamento() {
    if (contexto_.habilitaCondicaoPagamento) contexto_.habilitaCondicaoPagamento(!TemItens());
}

void TItensPedido::DevolveValorAdicionado() {
    if (valorAdicionado_ == 0) return;
    db::DataSet& pedido = *contexto_.regras.pedido;
    // The total is touched only while the header is still being edited. Otherwise the amount is
    // merely forgotten.
    if (pedido.Active() && pedido.Editing()) {
        db::Field* total = pedido.FieldByName("VALOR_TOTAL");
        total->SetAsFloat(core::DecimalValue(total->AsFloat() - valorAdicionado_));
    }
    // Setting it to zero makes a second call harmless, as the same amount cannot be subtracted
    // twice.
    valorAdicionado_ = 0;
}

// The header is saved before the window opens, so the new item has a stored order to belong to.
// Pending changes in the grid are discarded at that point, and the list is read again once the
// window returns.
void TItensPedido::Adiciona() {
    db::DataSet& pedido = *contexto_.regras.pedido;
    if (pedido.Editing() && contexto_.gravaCabecalho) {
        estado.modificaItem = false;
        contexto_.gravaCabecalho();
    }
    if (Q_Item_Pedido->Active()) Q_Item_Pedido->CancelUpdates();
    if (contexto_.abreItem) contexto_.abreItem(true);
    Abre(pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    CondicaoPagamento();  // a save that failed and rolled back leaves it as the stored items say
}

void TItensPedido::Altera() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    db::DataSet& pedido = *contexto_.regras.pedido;
    if (pedido.Editing() && contexto_.gravaCabecalho) {
        // DepoisDeGravar reads this flag to add the item's former quantity back to the available
        // stock.
        estado.modificaItem = true;
        contexto_.gravaCabecalho();
    }
    if (contexto_.abreItem) contexto_.abreItem(false);
    Abre(pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    CondicaoPagamento();
}

void TItensPedido::Exclui() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) {
        // Left at 1 when there was no item to delete and at 0 once a delete has been started.
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    db::DataSet& pedido = *contexto_.regras.pedido;
    if (pedido.Editing() && contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    if (contexto_.excluiItem) contexto_.excluiItem();
    Abre(pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    CondicaoPagamento();
}

void TItensPedido::B_AlteraClick(ui::Component*) {
    // The handler is off the button while the edit runs and has to be put back on both ways out;
    // without the catch, an exception would leave the button with nothing to call.
    auto handler = std::move(B_Altera->OnClick);
    try {
        Altera();
    } catch (...) {
        B_Altera->OnClick = std::move(handler);
        throw;
    }
    B_Altera->OnClick = std::move(handler);
}

void TItensPedido::B_ExcluiClick(ui::Component*) {
    // The same exchange as for the edit button, with the same need to restore the handler after an
    // exception.
    auto handler = std::move(B_Exclui->OnClick);
    try {
        Exclui();
    } catch (...) {
        B_Exclui->OnClick = std::move(handler);
        throw;
    }
    B_Exclui->OnClick = std::move(handler);
}

void TItensPedido::Q_Item_PedidoAfterInsert(db::DataSet*) {
    db::DataSet& pedido = *contexto_.regras.pedido;
    auto f = [&](const char* nome) { return Q_Item_Pedido->FieldByName(nome); };
    // The key is drawn as soon as the row is inserted, not at the post, so the rules can already
    // bind it while the item is still unsaved.
    f("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(ProximaSequencia("korva_ven.SQ_ITEM_PEDIDO"));
    f("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    f("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
    f("DESCONTO")->SetAsFloat(0);
    // Starting with "B" also means that rule 35 may ask for an auxiliary quantity, while "L" is
    // the mode the stock notice looks at.
    f("MODO_EMBARQUE")->SetAsString(contexto_.regras.processoSimplificadoExpedicaoManual ? "B" : "L");
    f("PRECO_CUSTO")->SetAsFloat(0);
    f("DESATIVAR_CONTRATO")->SetAsFloat(0);
    // 0 means no campaign; rules 14 and 24 act only on a number above 0.
    f("ID_CAMPANHA_FIFO")->SetAsInteger(0);
    f("EXPEDIDO_ITEM")->SetAsFloat(0);
    // A new row has no total of its own: it shows the order's, as the other rows do.
    f("VALOR_TOTAL_GERAL_PEDIDO")->SetAsFloat(totalGeralPedido_);
    std::string calculo;
    try {
        const Variant v = LeConfiguracao("CALCULO_FATURAMENTO");
        calculo = v.IsNull() ? "" : v.AsString();
    } catch (const std::exception&) {
    }
    // A setting that is missing or cannot be read leaves the text empty, so the field gets 0 and
    // the insert goes on.
    f("PERMITE_CARREGAR_PRODUCAO_DIA")->SetAsFloat(calculo == "METODO_J" ? 1 : 0);
}

void TItensPedido::Q_Item_PedidoBeforePost(db::DataSet* DataSet) {
    // Cleared before the rules run, so after a refused post DevolveValorAdicionado finds nothing
    // to subtract; the runner has already restored the header by then.
    valorAdicionado_ = 0;
    std::optional<pedidos::JanelaItem> janela;
    if (contexto_.janela) janela = contexto_.janela();
    pedidos::JanelaItem semJanela;
    // A post made without the item window runs the same rules on default window figures marked as
    // closed, and rule 1 then skips the window's table validation.
    semJanela.aberta = false;
    const pedidos::ConfiguracaoItens config = pedidos::ConfiguracaoItens::Le(contexto_.regras.empresa);
    try {
        valorAdicionado_ =
            pedidos::AplicaRegrasItem(*DataSet, contexto_.regras, janela ? *janela : semJanela, estado, config);
    } catch (const pedidos::ERecusaItem& recusa) {
        pedidos::MostraRecusaItem(recusa);
        // Focus moves only when a window took part, and after the message has been closed.
        if (contexto_.foca && janela) contexto_.foca(recusa.foco);
        // Stops the post without a second message. Only refusals are handled here; any other
        // exception goes on to the caller as it is.
        core::Abort();
    }
}

// The statements run in the editor's apply, right after the post or the delete; what
// follows them runs in its commit hook (DepoisDeGravar), still inside the save's
// transaction, so the item data set needs no after-post or after-delete handler.
void TItensPedido::Q_Item_PedidoBeforeDelete(db::DataSet*) {
    estado.oldSequencialProduto = Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    db::DataSet& pedido = *contexto_.regras.pedido;
    // The total can be lowered only with the header in edit, and the save below then stores it.
    // With 1030.00 on the header and an item of 30.00, 1000.00 is saved.
    if (!pedido.Editing()) pedido.Edit();
    db::Field* total = pedido.FieldByName("VALOR_TOTAL");
    // Kept in a member because the item's row will no longer be there to ask once the delete is
    // done.
    valorExcluido_ = Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat();
    total->SetAsFloat(core::DecimalValue(total->AsFloat() - valorExcluido_));
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    pedidos::ExcluiDependentesItem(Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
}

// Refreshes what depends on the stored items after a save or a delete: the weights, the lock on
// the payment condition and the customer's credit. The stock notice and the network distribution
// concern only an item that still exists.
void TItensPedido::DepoisDeGravar(bool excluindo) {
    db::DataSet& pedido = *contexto_.regras.pedido;
    const std::int64_t seqPedido = pedido.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    Q_Peso->Close();
    Q_Peso->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(seqPedido);
    Q_Peso->Open();
    // Cleared before the credit callback below, so that the refresh is not taken as already done.
    estado.executouAtualizacaoLimiteCredCliente = false;
    CondicaoPagamento();
    if (contexto_.atualizaCreditoCliente) contexto_.atualizaCreditoCliente();
    // After a delete the current row, if there is one, belongs to another item, and nothing below
    // may run on it.
    if (excluindo) return;
    const std::int64_t seqItem = Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    // The stock notice never stops the save.
    const Variant corte = BuscaValor("KORVA_VEN.PARAMETROS", "CORTE_AUTOMATICO_PEDIDO", "CODIGO_EMPRESA",
                                     Variant(contexto_.regras.empresa));
    // The notice needs a company with automatic cutting, an item in mode "L" and a callback that
    // knows the stock. If the callback returns no figure, nothing is shown.
    if (!corte.IsNull() && corte.AsInteger() == 1 && Q_Item_Pedido->FieldByName("MODO_EMBARQUE")->AsString() == "L" &&
        contexto_.estoqueDisponivel) {
        const std::string tipo = Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
        if (std::optional<double> disponivel = contexto_.estoqueDisponivel(tipo == "U" || tipo == "UN" ? "U" : "P")) {
            double d = *disponivel;
            // An edited item already holds its old quantity, so that is added back first. With 5
            // available, an old quantity of 10 and a new one of 12, the comparison is 12 against
            // 15 and no notice appears; without this step 12 against 5 would raise one.
            if (estado.modificaItem) {
                const db::Value antigo = Q_Item_Pedido->FieldByName("QUANTIDADE")->OldValue();
                if (antigo.IsFloat()) d += antigo.Float();
                else if (antigo.IsInteger()) d += static_cast<double>(antigo.Integer());
            }
            if (Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat() > d)
                ui::MessageDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                               ui::mtInformation, {ui::mbOK});
        }
    }
    if (pedido.FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1) pedidos::GravaDistribuicaoRede(seqItem, seqPedido);
}

void TItensPedido::cxGridItensDBTVCustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    Style.fontColor = ui::clBlack;
    // Cancelled wins over cut: a cancelled item stays red even if its quantity is 0 and something
    // was cut. Green marks an item whose whole quantity went to the cut.
    if (Q_Item_Pedido->FieldByName("ROTULO")->AsString() == "CANCELADO") Style.fontColor = ui::clRed;
    else if (Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat() == 0 &&
             Q_Item_Pedido->FieldByName("QUANTIDADE_CORTE")->AsFloat() > 0)
        Style.fontColor = ui::clGreen;
}

void TItensPedido::MostraPrecosMinimos(std::map<std::int64_t, std::string> precos) {
    // The texts are kept in a member that the handler below reads at each call, so a later call
    // replaces them without the handler having to be installed again.
    precosMinimos_ = std::move(precos);
    if (!Q_Item_Pedido->Active()) return;
    Q_Item_Pedido->FieldByName("PRECO_MINIMO")->OnGetText = [this](db::Field* campo, std::string& texto, bool) {
        const auto it = precosMinimos_.find(campo->DataSet()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
        // An item without an entry keeps the text the field already had.
        if (it != precosMinimos_.end()) texto = it->second;
    };
}

void TItensPedido::ColunasTabelaPreco(bool multiTabela) {
    colCodigoTabela->SetVisible(multiTabela);
    colTabelaPreco->SetVisible(multiTabela);
    // Set before the widths are worked out, because AjustaLarguraColunas reads it. With the two
    // table columns showing, the columns keep their design widths instead of being fitted to the
    // panel.
    ajustaLargura_ = !multiTabela;
    AjustaLarguraColunas();
}

void TItensPedido::AjustaLarguraColunas() {
    ui::GridTableView* grade = cxGridItensDBTV;
    // The design widths are taken once, on the first call, before anything is resized. Measuring
    // again later would start from widths already adjusted, and the columns would drift with each
    // call.
    if (larguraProjeto_.empty())
        for (int i = 0; i < grade->ColumnCount(); ++i) larguraProjeto_[grade->Columns(i)] = grade->Columns(i)->Width();
    const std::vector<ui::GridColumn*> visiveis = grade->VisibleColumns();
    int projeto = 0;
    for (ui::GridColumn* c : visiveis) projeto += larguraProjeto_[c];
    // The grid fills its panel beside the buttons; the row indicator and the scroll bar
    // take their share.
    const int disponivel = grade->Parent()->Width() - Panel2->Width() - 20;
    // A zero design width also covers a grid with no visible columns, so front() below is never
    // called on an empty list and the division further down never meets a zero total.
    if (!ajustaLargura_ || projeto <= 0 || disponivel <= 0) {
        for (ui::GridColumn* c : visiveis) c->SetWidth(larguraProjeto_[c]);
        return;
    }
    // The widest column (the description) gives up to half of itself first, so the short
    // figures keep their captions; what is still missing comes from every column alike.
    ui::GridColumn* maior = visiveis.front();
    for (ui::GridColumn* c : visiveis)
        if (larguraProjeto_[c] > larguraProjeto_[maior]) maior = c;
    std::map<ui::GridColumn*, int> largura;
    for (ui::GridColumn* c : visiveis) largura[c] = larguraProjeto_[c];
    // With a design width of 1000, room for 800 and a widest column of 300, 200 are missing and
    // the widest gives 150, its half. The rest is scaled by 800/850, so a column of 100 ends at
    // 94. When there is room to spare nothing is given up and every column grows in proportion.
    const int cedido = std::min(std::max(projeto - disponivel, 0), larguraProjeto_[maior] / 2);
    largura[maior] -= cedido;
    const int total = projeto - cedido;
    int usado = 0;
    for (size_t i = 0; i < visiveis.size(); ++i) {
        // The last column takes whatever remains, so the pixels lost to integer division in the
        // others do not leave a gap at the right edge.
        const int w = i + 1 == visiveis.size() ? disponivel - usado : largura[visiveis[i]] * disponivel / total;
        visiveis[i]->SetWidth(w);
        usado += w;
    }
}

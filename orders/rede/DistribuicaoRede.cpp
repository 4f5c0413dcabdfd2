/*
 * Spreads an order's items over the stores of a network and guards the quantities typed for them.
 * The free functions run statements in which a column number is substituted, and the frame builds
 * its grid on them: montaGridDistribuicao prepares the rows first, then reopens the dataset and
 * shows the columns that hold a store. A typed quantity is checked by ValidaQuantidade and again
 * before the post, and an accepted row is applied to the database right after it. The writing
 * functions open their transactions on the connection Banco() finds, so it must be connected
 * before they run.
 */
#include "orders/rede/DistribuicaoRede.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "orders/rede/DistribuicaoRede.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

namespace sql = DistribuicaoRede_sql;

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be private to this file and the tests could not compare against it.
const char* const kMensagemTotalDistribuido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.";

namespace {

// A store no one may send a negative amount to: the store's order would take goods back.
const char* const kMensagemNegativa =
    "Operação não permitida! A quantidade distribuída não pode ser negativa. Por favor verifique.";

std::string N(int n) { return std::to_string(n); }

// A statement whose column number is written into it: only 1..50 ever get there.
std::unique_ptr<db::Query> NaColuna(const std::vector<std::string>& fragmento, int coluna) {
    // A column name cannot be a bound parameter, so the number becomes part of the statement's
    // text. 0 or 51 throws here, before any text is built.
    if (coluna < 1 || coluna > kColunasRede) throw core::Exception("Coluna de distribuição inválida: " + N(coluna));
    std::vector<std::string> texto;
    // Works on a copy of each line, so the shared fragment keeps its marker for the next call.
    // With column 7 the marker becomes 7.
    for (const std::string& linha : fragmento) texto.push_back(SubstituiTexto(linha, "/*N*/", N(coluna)));
    return NovaQuery(texto);
}

// Runs one of the three column statements: define, free or occupy. It opens no transaction, so the
// caller must hold one for several columns to change together.
void DefineLoja(const std::vector<std::string>& fragmento, int coluna, std::int64_t pedido, const db::Value& cliente) {
    auto q = NaColuna(fragmento, coluna);
    q->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    // FindParam lets a statement without a store parameter pass through here too, while the
    // order's key is required. The type is set before the value because a cleared parameter has no
    // value to take a type from.
    if (db::Param* p = q->Params().FindParam("CODIGO_CLIENTE")) {
        p->SetDataType(db::FieldType::Integer);
        if (cliente.IsNull()) p->Clear();
        else p->SetValue(cliente);
    }
    q->ExecSQL();
}

void PorPedido(const std::vector<std::string>& texto, std::int64_t pedido) {
    auto q = NovaQuery(texto);
    q->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ExecSQL();
}

// The connection every query of the module names ("Data_Base").
db::Database& Banco() {
    db::Database* d = db::Database::Find("Data_Base");
    if (d == nullptr) throw core::Exception("Banco de dados \"Data_Base\" não conectado.");
    return *d;
}

// An absent field and a null one both count as zero, so the sums over the fifty columns need no
// case for stores that were given nothing.
core::Currency Quantidade(const db::Field* f) {
    return f == nullptr || f->IsNull() ? core::Currency() : core::Currency(f->AsFloat());
}

}  // namespace

std::vector<ColunaRede> ColunasOcupadas(std::int64_t sequencialPedido) {
    auto q = NovaQuery(sql::Q_LocalizaColuna);
    q->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(sequencialPedido);
    q->Open();
    std::vector<ColunaRede> colunas;
    for (; !q->Eof(); q->Next())
        colunas.push_back({static_cast<int>(q->FieldByName("COLUNA")->AsInteger()),
                           q->FieldByName("CODIGO_CLIENTE")->AsInteger()});
    // Sorted here, so the column order does not depend on how the query returns its rows.
    std::sort(colunas.begin(), colunas.end(), [](const ColunaRede& a, const ColunaRede& b) { return a.coluna < b.coluna; });
    return colunas;
}

void PreparaDistribuicaoRede(std::int64_t sequencialPedido, bool cancelado) {
    db::Transaction t(Banco());
    // Missing rows go in before the columns are written; the other way round, an item added later
    // would get a row without stores.
    PorPedido(sql::InsereLinhasFaltantes, sequencialPedido);
    // A cancelled order still gets its missing rows, but its stores are not copied onto them.
    if (!cancelado)
        for (const ColunaRede& c : ColunasOcupadas(sequencialPedido))
            DefineLoja(sql::DefineColuna, c.coluna, sequencialPedido, db::Value(c.cliente));
    t.Commit();
}

void GravaLojasSelecionadas(std::int64_t sequencialPedido, const EscolhaLojas& escolha) {
    db::Transaction t(Banco());
    // The count alone decides this, whatever the two lists hold. The rows go with their
    // quantities, so a later choice starts from empty rows.
    if (escolha.selecionadas <= 0) {
        PorPedido(sql::ExcluiDistribuicao, sequencialPedido);
        t.Commit();
        return;
    }
    // On the first choice the order may have no rows yet, and the column statements below need
    // rows to write to.
    PorPedido(sql::InsereLinhasFaltantes, sequencialPedido);
    std::vector<ColunaRede> ocupadas = ColunasOcupadas(sequencialPedido);
    for (std::int64_t loja : escolha.retiradas)
        for (auto it = ocupadas.begin(); it != ocupadas.end();)
            if (it->cliente == loja) {
                DefineLoja(sql::LiberaColuna, it->coluna, sequencialPedido, db::Value());
                // Dropping the store from the local list is what makes its column count as free
                // below. erase returns the next position, so the loop steps forward only when
                // nothing was removed.
                it = ocupadas.erase(it);
            } else ++it;
    // The set is ordered, so its first element is the lowest free column. With stores left in 1
    // and 50 it holds 2 to 49, and two new stores take 2 and 3.
    std::set<int> livres;
    for (int n = 1; n <= kColunasRede; ++n) livres.insert(n);
    for (const ColunaRede& c : ocupadas) livres.erase(c.coluna);
    for (std::int64_t loja : escolha.novas) {
        if (std::any_of(ocupadas.begin(), ocupadas.end(), [&](const ColunaRede& c) { return c.cliente == loja; }))
            continue;  // already in a column: a second one would split its quantities
        // Reached when fifty stores remain after the removals and one more is new. The exception
        // leaves before the commit. Since removals came first, a full order can still swap one
        // store for another.
        if (livres.empty())
            throw core::Exception(
                "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
        const int coluna = *livres.begin();
        livres.erase(livres.begin());
        DefineLoja(sql::OcupaColuna, coluna, sequencialPedido, db::Value(loja));
        // Recorded at once, so a store listed twice among the new ones is skipped the second time.
        ocupadas.push_back({coluna, loja});
    }
    t.Commit();
}

core::Currency TotalArmazenado(const db::DataSet& linha) {
    core::Currency total;
    if (!linha.Active() || linha.IsEmpty()) return total;
    for (int n = 1; n <= kColunasRede; ++n) total += Quantidade(linha.FindField("QUANTIDADE_" + N(n)));
    return total;
}

core::Currency TotalDistribuido(const db::DataSet& linha, const std::string& novoValor, int coluna) {
    if (!linha.Active() || linha.IsEmpty()) return core::Currency();
    const std::string texto = core::Trim(novoValor);
    const core::Currency novo = texto.empty() ? core::Currency() : core::Currency(std::string_view(texto));
    core::Currency total;
    // The typed text stands in for the stored value of its column, so retyping a cell does not
    // count it twice. With 20.5 stored in column 1 and 8 in column 40, typing 20,25 in column 2
    // gives 48.75.
    for (int n = 1; n <= kColunasRede; ++n)
        total += n == coluna ? novo : Quantidade(linha.FindField("QUANTIDADE_" + N(n)));
    return total;
}

bool PermiteCorteItem(std::int64_t sequencialItemPedido, const std::function<void(const std::string&)>& avisa) {
    auto q = NovaQuery(sql::Q_CorteItem);
    q->Params().ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(sequencialItemPedido);
    q->Open();
    // An item the query does not find may be cut, just like one with no lots.
    if (q->IsEmpty() || q->FieldByName("LOTES")->AsInteger() == 0) return true;
    avisa("ATENÇÃO: O produto " + q->FieldByName("PRODUTO")->AsString() +
          " encontra-se em expedição! Não será possível realizar o corte de produtos.");
    return false;
}

bool ClienteEmRede(std::int64_t codigoCliente) {
    auto q = NovaQuery(sql::Q_ClienteRede);
    q->Params().ParamByName("CODIGO_CLIENTE")->SetAsInteger(codigoCliente);
    q->Open();
    return !q->IsEmpty() && !core::Trim(q->FieldByName("CGC_MATRIZ")->AsString()).empty() &&
           q->FieldByName("IGNORAR")->AsInteger() != 1;
}

}  // namespace pedidos

// ---- the tab -------------------------------------------------------------------------------

TDistribuicaoRede::TDistribuicaoRede(ui::Component* dono, ui::WinControl* pagina, TContextoDistribuicaoRede contexto)
    : contexto_(std::move(contexto)) {
    // The components must exist first: the lines below fill the update statement and add columns
    // to the grid.
    CriaComponentes(this, dono, pagina);
    UPD_ItemDistribuicaoRede->ModifySQL().Clear();
    for (const std::string& l : DistribuicaoRede_sql::UPD_ItemDistribuicaoRede_ModifySQL)
        UPD_ItemDistribuicaoRede->ModifySQL().Add(l);
    // The fifty store columns, one handler for all: they differ only in their number.
    for (int n = 1; n <= pedidos::kColunasRede; ++n) {
        ui::GridColumn* c = cxGridDistribuicaoRede->AddColumn("QUANTIDADE_" + std::to_string(n), "");
        c->SetName("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + std::to_string(n));
        c->SetBandIndex(1);
        c->SetWidth(100);
        c->SetAlignment(ui::TAlignment::taCenter);
        c->SetEditor(ui::ColumnEditor::Currency);
        c->SetVisible(false);
        // Captures n by value, so each column's handler keeps its own number after the loop has
        // moved on.
        c->OnValidate = [this, n](ui::GridColumn*, std::string& texto, std::string& erro, bool& falhou) {
            ValidaQuantidade(n, texto, erro, falhou);
        };
        // Pushed in number order: column n sits at index n - 1, which montaGridDistribuicao and
        // ColunaQuantidade rely on.
        quantidades_.push_back(c);
    }
}

void TDistribuicaoRede::Abre() {
    Q_ItemDistribuicaoRede->Close();
    // The key is asked for at every opening, so the tab follows the order the form stands on.
    Q_ItemDistribuicaoRede->Params().ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.pedido());
    Q_ItemDistribuicaoRede->Open();
}

void TDistribuicaoRede::Fecha() { Q_ItemDistribuicaoRede->Close(); }

void TDistribuicaoRede::montaGridDistribuicao() {
    pedidos::PreparaDistribuicaoRede(contexto_.pedido(), contexto_.cancelado());
    Abre();
    // Hides all of them first, since a store shown by an earlier call may have left its column.
    for (ui::GridColumn* c : quantidades_) c->SetVisible(false);
    cxGridDistribuicaoRede->Bands(0)->SetWidth(531);
    cxGridDistribuicaoRede->Bands(1)->SetVisible(false);
    int mostradas = 0;
    if (!Q_ItemDistribuicaoRede->IsEmpty()) {
        for (int n = 1; n <= pedidos::kColunasRede; ++n) {
            const db::Field* codigo = Q_ItemDistribuicaoRede->FieldByName("CODIGO_CLIENTE_" + std::to_string(n));
            // A null code marks a free column. Reading the current row is enough because a store
            // holds the same column on every row.
            if (codigo->IsNull()) continue;
            const std::string nome = Q_ItemDistribuicaoRede->FieldByName("NOME_FANTASIA_" + std::to_string(n))->AsString();
            ui::GridColumn* c = quantidades_[size_t(n - 1)];
            c->SetCaption(codigo->AsString() + "\r" + core::LeftStr(nome, 11));
            // The band is 80 a store wide and its columns share it (the grid fits them to it).
            c->SetWidth(80);
            c->SetVisible(true);
            ++mostradas;
        }
    }
    if (mostradas > 0) {
        cxGridDistribuicaoRede->Bands(1)->SetVisible(true);
        cxGridDistribuicaoRede->Bands(1)->SetWidth(80 * mostradas);
    }
}

double TDistribuicaoRede::calculaTotalDistribuido(const std::string& novoValor, int coluna) {
    return pedidos::TotalDistribuido(*Q_ItemDistribuicaoRede, novoValor, coluna).ToDouble();
}

void TDistribuicaoRede::ValidaQuantidade(int coluna, std::string& displayValue, std::string& errorText, bool& error) {
    const std::string texto = core::Trim(displayValue);
    // Negatives are refused before the total is looked at: -5 in one column would lower the sum
    // and let another column go 5 over.
    if (!texto.empty() && core::Currency(std::string_view(texto)) < core::Currency()) {
        errorText = pedidos::kMensagemNegativa;
        error = true;
        return;
    }
    const core::Currency total = pedidos::TotalDistribuido(*Q_ItemDistribuicaoRede, displayValue, coluna);
    const core::Currency pedido = pedidos::Quantidade(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE"));
    // Reaching the item's quantity exactly is allowed. With 48.75 already given out of 48.75,
    // another 0,001 makes 48.751 and is refused.
    if (total > pedido) {
        errorText = pedidos::kMensagemTotalDistribuido;
        error = true;
    }
}

void TDistribuicaoRede::HabilitaQuantidades(bool editavel) {
    // Hidden columns are set too, so a store shown later already has the right state.
    for (ui::GridColumn* c : quantidades_) c->SetReadOnly(!editavel);
}

void TDistribuicaoRede::PostaPendente() {
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == db::DataSetState::Edit)
        Q_ItemDistribuicaoRede->Post();
}

void TDistribuicaoRede::Q_ItemDistribuicaoRedeAfterOpen(db::DataSet*) {
    Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->SetDisplayFormat("###,###0.000");
    Q_ItemDistribuicaoRede->FieldByName("PESO_ITEM")->SetDisplayFormat("###,###0.000");
    Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_ITEM")->SetDisplayFormat("###,##0.#");
}

// The same check as the cell's, on what is about to be written.
void TDistribuicaoRede::Q_ItemDistribuicaoRedeBeforePost(db::DataSet*) {
    const core::Currency total = pedidos::TotalArmazenado(*Q_ItemDistribuicaoRede);
    const core::Currency pedido = pedidos::Quantidade(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE"));
    bool negativa = false;
    for (int n = 1; n <= pedidos::kColunasRede; ++n)
        negativa = negativa || pedidos::Quantidade(Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_" + std::to_string(n))) <
                                   core::Currency();
    // When both rules are broken the message about the negative quantity is the one shown.
    if (!(pedido >= total) || negativa) {
        ui::MessageDlg(negativa ? pedidos::kMensagemNegativa : pedidos::kMensagemTotalDistribuido, ui::mtError, {ui::mbOK});
        // Stops the post by exception, so PostaPendente's caller does not carry on as if the row
        // were saved.
        core::Abort();
    }
    db::Field* f = Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO");
    f->SetReadOnly(false);
    f->SetAsFloat(total.ToDouble());
}

// Each row is written as soon as it is posted.
void TDistribuicaoRede::Q_ItemDistribuicaoRedeAfterPost(db::DataSet*) {
    db::Transaction t(pedidos::Banco());
    Q_ItemDistribuicaoRede->ApplyUpdates();
    t.Commit();
    // The pending changes are dropped from the cache only once the database has committed them.
    Q_ItemDistribuicaoRede->CommitUpdates();
}

void TDistribuicaoRede::cxGridDistribuicaoRedeExit(ui::Component*) { PostaPendente(); }

void TDistribuicaoRede::btnDestinosClick(ui::Component*) {
    if (contexto_.escolheLojas) contexto_.escolheLojas();
}

/*
 * Lets the user pick trip expenses and turns the ticked ones into shares of an item's financial
 * distribution. Abre loads the rows of one company and supplier. Ticks and changed values stay in
 * the query's cached updates while searching filters the list by a bound parameter. btnGravarClick
 * hands over to GravaDespesasSelecionadas, which inserts the shares and sends the cached links in
 * one transaction, and the form closes afterwards whatever the outcome.
 */
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/PesquisaComum.h"

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;

namespace {

std::string TextoDespesa(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

void ChaveDespesa(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}

// The field's value as it stands, null kept.
void CopiaDespesa(db::Query* q, const char* nome, db::Field* f) {
    // A null field gets a typed null, because an untyped parameter would leave the driver without
    // a type; a filled field passes on its own type and value.
    db::Param* p = q->ParamByName(nome);
    if (f->IsNull()) {
        p->SetDataType(db::FieldType::Float);
        p->SetValue(db::Value());
    } else {
        p->AssignField(*f);
    }
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* AOwner,
                                                                                     TItemDespesa item)
    : TF_EntryGrid2(AOwner), item_(item) {
    CriaComponentes(this);
    UpdateSQL1->ModifySQL().SetText(TextoDespesa(U_Nota_Entrada_Detalhe_Item_Despesa_Novo_sql::UpdateSQL1_ModifySQL));
    // Posting a row only changes memory. The database sees the rows when ApplyUpdates runs
    // UpdateSQL1's modify statement during saving.
    Q_ViagemDespesa->SetCachedUpdates(true);
    Q_ViagemDespesa->SetUpdateObject(UpdateSQL1);
    MainTable = Q_ViagemDespesa;
    SetMaintableFiltro(Q_ViagemDespesa);
    SQL_INICIAL_Filtro = Q_ViagemDespesa->SQL().Text();
    Grid = grdClientes;
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) b->SetVisible(false);
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // Runs after every posted row, also inside Seleciona's loop. That is why TotalSelecionado must
    // put the cursor back where it found it, or the loop would lose its place.
    Q_ViagemDespesa->AfterPost = [this](db::DataSet*) {
        lblTotal->SetCaption(core::FormatFloat(",0.00", TotalSelecionado()));
    };
    Q_ViagemDespesa->AfterOpen = [](db::DataSet* d) {
        if (db::Field* f = d->FindField("DESPESA_VALOR")) f->SetDisplayFormat("0.00");
    };
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Abre(std::int64_t codigoEmpresa, std::int64_t codigoFornecedor) {
    Q_ViagemDespesa->Close();
    ChaveDespesa(Q_ViagemDespesa, "CODIGO_EMPRESA", codigoEmpresa);
    ChaveDespesa(Q_ViagemDespesa, "CODIGO_FORNECEDOR", codigoFornecedor);
    Q_ViagemDespesa->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::LiberaDespesa(std::int64_t idObjetoCustoItemEntrada) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Despesa_Novo_sql::Q_LiberaDespesa);
    ChaveDespesa(q.get(), "ID_OBJETO_CUSTO_ITEM_ENTRADA", idObjetoCustoItemEntrada);
    q->ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(ui::Component* Sender) {
    db::Query* principal = MainTable;
    MainTable = nullptr;  // opened by the caller with its company and supplier
    TF_EntryGrid2::FormShow(Sender);
    MainTable = principal;
    ComboCampo->Items().Clear();
    for (int i = 0; i < grdClientes->ColumnCount(); ++i) ComboCampo->Items().Add(grdClientes->Columns(i)->Caption());
    // The combo lists the column captions in grid order, so index 2 starts the search on the third
    // column. btnLocalizarClick finds the field by comparing captions, which ties the combo's
    // texts to the grid's.
    ComboCampo->SetItemIndex(2);
    ComboBox2->SetItemIndex(0);
    lblTotal->SetCaption(core::FormatFloat(",0.00", 0));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(ui::Component* Sender) {
    if (!edPesquisa->Text().empty()) btnLocalizarClick(Sender);
}

// The typed value always travels as a bound parameter, so a quote or anything else typed
// narrows the rows and never changes the statement.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(ui::Component*) {
    // The column name that goes into the statement comes from the grid, not from typed text. If
    // two columns share a caption, the later one wins.
    std::string campo;
    for (int i = 0; i < grdClientes->ColumnCount(); ++i)
        if (grdClientes->Columns(i)->Caption() == ComboCampo->Text()) campo = grdClientes->Columns(i)->FieldName();
    if (campo.empty()) return;
    ui::WaitCursor espera;
    const std::string texto = core::Trim(edPesquisa->Text());
    if (texto.empty()) {
        AplicaFiltro("");
        return;
    }
    const std::string operador = ComboBox2->Text();
    db::Field* f = Q_ViagemDespesa->FindField(campo);
    // A column the query does not hold is searched as text. For text both sides are upper-cased,
    // so case does not matter.
    const bool ehTexto = !f || f->DataType() == db::FieldType::String;
    std::string condicao;
    db::Value valor;
    db::FieldType tipo = db::FieldType::String;
    if (ehTexto) {
        condicao = "UPPER (" + campo + ") " + dialogs::Predicado(operador, texto);
        valor = db::Value(dialogs::ValorPredicado(operador, core::UpperCase(texto)));
    } else {
        // A whole number (a trip or document number) is read without a double, so every digit
        // of a long one reaches the statement; a fraction is a value.
        std::int64_t inteiro = 0;
        double fracao = 0;
        const bool whole = core::TryStrToWhole(texto, inteiro);
        if (!whole) {
            try {
                std::string t = texto;
                // The decimal comma becomes a point for std::stod: "12,5" is read as 12.5.
                for (char& ch : t)
                    if (ch == ',') ch = '.';
                std::size_t usados = 0;
                fracao = std::stod(t, &usados);
                // std::stod stops quietly at the first foreign character. "12abc" uses 2 of 5
                // characters, so it is refused instead of searching for 12.
                if (usados != t.size()) throw core::Exception("");
            } catch (...) {
                ui::MessageDlg("Valor Inválido!", ui::mtError, {ui::mbOK});
                core::Abort();
            }
        }
        const std::string numeroTexto = whole ? std::to_string(inteiro) : core::DecimalText(fracao);
        // These three operators compare characters, so the column goes through TO_CHAR and the
        // value is bound as a string; the other operators compare number with number.
        const bool like = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
        if (like) {
            condicao = "TO_CHAR (" + campo + ") " + dialogs::Predicado(operador, numeroTexto);
            valor = db::Value(dialogs::ValorPredicado(operador, numeroTexto));
        } else {
            condicao = campo + " " + dialogs::Predicado(operador, numeroTexto);
            valor = whole ? db::Value(inteiro) : db::Value(fracao);
            tipo = whole ? db::FieldType::Integer : db::FieldType::Float;
        }
    }
    // The filter keeps the query's parameters by name: the value goes in with them.
    db::Param* p = Q_ViagemDespesa->Params().FindParam(dialogs::kParametroPesquisa);
    // The parameter must exist with its value before AplicaFiltro puts a condition naming it into
    // the statement.
    if (!p) p = Q_ViagemDespesa->Params().CreateParam(dialogs::kParametroPesquisa, tipo, db::ParamDir::In);
    p->SetDataType(tipo);
    p->SetValue(valor);
    const std::string antes = Q_ViagemDespesa->SQL().Text();
    AplicaFiltro(condicao);
    // The same condition with another value keeps the statement: the value is bound again.
    if (Q_ViagemDespesa->SQL().Text() == antes) {
        Q_ViagemDespesa->Close();
        db::Param* atual = Q_ViagemDespesa->ParamByName(dialogs::kParametroPesquisa);
        atual->SetDataType(tipo);
        atual->SetValue(valor);
        Q_ViagemDespesa->Open();
    }
}

// Runs the rule over every listed row. A row still in edit is posted first, so its typed value is
// not lost when the cursor moves, and rows the rule leaves as they are cause no post.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Seleciona(int (*regra)(int)) {
    db::Query* q = Q_ViagemDespesa;
    if (!q->Active()) return;
    if (q->State() != db::DataSetState::Browse) q->Post();
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            const int atual = static_cast<int>(compras::NumeroDoCampo(q->FieldByName("SELECIONADO")));
            const int novo = regra(atual);
            if (novo == atual) continue;
            q->Edit();
            q->FieldByName("SELECIONADO")->SetAsInteger(novo);
            q->Post();
        }
    } catch (...) {
        // Controls are switched on again on the failing path too; otherwise the grid would stay
        // frozen.
        q->EnableControls();
        throw;
    }
    q->EnableControls();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(ui::Component*) {
    Seleciona([](int) { return 1; });
}
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(ui::Component*) {
    Seleciona([](int) { return 0; });
}
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(ui::Component*) {
    // Whatever is not 1 counts as unticked and becomes 1.
    Seleciona([](int s) { return s == 1 ? 0 : 1; });
}

// Walks all rows with the grid detached and returns to the bookmarked row. The sum is rounded to 2
// places at each step, so binary remainders do not pile up: 0.10 + 0.20 stays 0.30.
double TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TotalSelecionado() {
    db::Query* q = Q_ViagemDespesa;
    if (!q->Active() || q->IsEmpty()) return 0;
    const db::Bookmark marca = q->GetBookmark();
    q->DisableControls();
    double total = 0;
    for (q->First(); !q->Eof(); q->Next())
        if (compras::NumeroDoCampo(q->FieldByName("SELECIONADO")) == 1)
            total = core::RoundDecimal(total + compras::NumeroDoCampo(q->FieldByName("DESPESA_VALOR")), 2);
    if (q->BookmarkValid(marca)) q->GotoBookmark(marca);
    q->EnableControls();
    return total;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(ui::Component*) {
    db::Query* q = Q_ViagemDespesa;
    // The destructor closes the form on every way out, also when the query is closed or saving
    // throws.
    struct Fecha {
        TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* f;
        ~Fecha() {
            f->Q_ViagemDespesa->EnableControls();
            f->Close();
        }
    } fecha{this};
    if (!q->Active()) return;
    if (q->State() != db::DataSetState::Browse) q->Post();
    q->DisableControls();
    GravaDespesasSelecionadas();
}

// All the shares and links in one transaction: a failure leaves no share and every expense
// free for another distribution.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::GravaDespesasSelecionadas() {
    db::Query* q = Q_ViagemDespesa;
    db::Database* banco = q->Database();
    try {
        db::Transaction t(*banco);
        auto insere = NovaQuery(U_Nota_Entrada_Detalhe_Item_Despesa_Novo_sql::Q_InsereParte);
        auto empenho = NovaQuery(U_Nota_Entrada_Detalhe_Item_Despesa_Novo_sql::Q_EmpenhoConta);
        for (q->First(); !q->Eof(); q->Next()) {
            if (compras::NumeroDoCampo(q->FieldByName("SELECIONADO")) != 1) continue;
            // The key is drawn before the insert because two rows need it: the new share, and the
            // expense that points to it.
            const std::int64_t chave = ProximaSequencia("korva_mat.Sq_Objeto_Custo_Item_Entrada");
            empenho->Close();
            CopiaDespesa(empenho.get(), "CODIGO_CONTA_CONTABIL", q->FieldByName("CODIGO_CONTA_CONTABIL"));
            empenho->Open();
            ChaveDespesa(insere.get(), "ID_OBJETO_CUSTO_ITEM_ENTRADA", chave);
            ChaveDespesa(insere.get(), "SEQUENCIAL_NOTA_ENTRADA", item_.sequencialNotaEntrada);
            ChaveDespesa(insere.get(), "CODIGO_MATERIAL", item_.codigoMaterial);
            ChaveDespesa(insere.get(), "CODIGO_ALMOXARIFADO", item_.codigoAlmoxarifado);
            CopiaDespesa(insere.get(), "CODIGO_OBJETO_CUSTO", q->FieldByName("CODIGO_OBJETO_CUSTO"));
            CopiaDespesa(insere.get(), "CODIGO_EMPENHO", empenho->Fields(0));
            CopiaDespesa(insere.get(), "VALOR", q->FieldByName("DESPESA_VALOR"));
            CopiaDespesa(insere.get(), "ID_BEM", q->FieldByName("ID_BEM"));
            CopiaDespesa(insere.get(), "QUANTIDADE_COMBUSTIVEL", q->FieldByName("QUANTIDADE"));
            insere->ExecSQL();
            q->Edit();
            // This link is still only in memory; it reaches the database with ApplyUpdates below.
            q->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")->SetAsInteger(chave);
            q->Post();
        }
        // The order matters: the links are sent inside the transaction, and the cache is marked as
        // saved only after the commit. Marking it earlier would lose the pending links if the
        // commit failed.
        q->ApplyUpdates();
        t.Commit();
        q->CommitUpdates();
    } catch (...) {
        // What was linked in memory goes too: the list is read again as the database has it.
        q->CancelUpdates();
        throw;
    }
}

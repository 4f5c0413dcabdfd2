/*
 * Links a purchase order to the invoice, has the order's items made and recomputes the header
 * totals from the linked orders. A number typed or searched ends in DBEdit1Exit, which turns it
 * into the order's year and number; GeraItens works from that pair, and atualizaDados then sums
 * the orders in MainTable. The invoice form is reached through the context, whose header and
 * callbacks are tested before use, so the editor can also exist without an invoice.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/CamposNota.h"
#include "purchasing/invoice/OrdensCompraNota.sql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace ordens_sql = OrdensCompraNota_sql;

namespace {

// The invoice's issue date as a date parameter (a typed null without one).
void LigaEmissaoNota(db::Param& p, const db::Field* f) {
    // The type is set before clearing because a null carries none of its own, and the query needs
    // to know it compares a date.
    if (f->IsNull()) {
        p.SetDataType(db::FieldType::Date);
        p.Clear();
    } else {
        p.SetAsDate(f->AsDateTime());
    }
}

}  // namespace

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* AOwner,
                                                                       TContextoOrdemCompra contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    FirstTabField = DBEdit1;
}

TF_Nota_Entrada_Detalhe_Ordem_Novo* TF_Nota_Entrada_Detalhe_Ordem_Novo::Exemplo(ui::Component* AOwner) {
    db::Query* linhas = NovaQuery(AOwner, "Q_Ordem_Compra_Entregue", ordens_sql::Q_Ordem_Compra_Entregue);
    linhas->ParamByName("sequencial_nota_entrada")->SetAsInteger(0);
    linhas->Open();
    auto* f = new TF_Nota_Entrada_Detalhe_Ordem_Novo(AOwner, {});
    f->MainTable = linhas;
    return f;
}

// These edits are filled by hand from the order lookup, so without this they would keep showing
// the date, process and value of the previous order.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::LimpaRotulos() {
    for (ui::Edit* e : {Edit1, Edit2, Edit4}) e->SetText("");
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(ui::Component* Sender) {
    DS_Ordem->SetDataSet(MainTable);
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    LimpaRotulos();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_pesquisaClick(b_pesquisa);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::Enter1Click(ui::Component*) { DBEdit1Exit(DBEdit1); }

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(ui::Component*) {
    // Supplier, issue date and company all come from the header, so without one there is nothing
    // to search by.
    if (!contexto_.cabecalho) return;
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    p->Query->Close();
    p->Query->SQL().Clear();
    for (const std::string& l : ordens_sql::PesquisaOrdens) p->Query->SQL().Add(l);
    p->Query->ParamByName("fornecedor")->SetAsString(compras::ReferenciaFornecedor(*contexto_.cabecalho));
    LigaEmissaoNota(*p->Query->ParamByName("data_emissao"), Cabecalho("DATA_EMISSAO"));
    p->Query->ParamByName("codigo_empresa")->SetAsInteger(Cabecalho("CODIGO_EMPRESA")->AsInteger());
    p->ResultField = 2;
    p->WordSearch = false;
    p->SetWidth(750);
    const Variant v = p->Open();
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    Linha("NUMERO_ORDEM")->SetAsString(v.AsString());
    // A picked number goes through the same lookup as a typed one, which also fills the order's
    // year and number and the display edits.
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(ui::Component*) {
    if (!contexto_.cabecalho || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    const std::string texto = DBEdit1->Text();
    // Blank text does not overwrite the row: the lookup then uses the number already stored there,
    // or an empty string when that is null.
    if (!core::Trim(texto).empty()) Linha("NUMERO_ORDEM")->SetAsString(texto);
    auto q = NovaQuery(ordens_sql::OrdemAberta);
    q->ParamByName("numero_ordem")->SetAsString(Linha("NUMERO_ORDEM")->IsNull() ? std::string()
                                                                               : Linha("NUMERO_ORDEM")->AsString());
    q->ParamByName("fornecedor")->SetAsString(compras::ReferenciaFornecedor(*contexto_.cabecalho));
    LigaEmissaoNota(*q->ParamByName("data_emissao"), Cabecalho("DATA_EMISSAO"));
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Ordem de Compra não cadastrada ou já baixada!", ui::mtWarning, {ui::mbOK});
        // B_GravaClick refuses a row whose number is null, so clearing it here keeps an order that
        // was not found from being saved with that button.
        Linha("NUMERO_ORDEM")->Clear();
        return;
    }
    const db::Field* data = q->FieldByName("Data");
    Edit1->SetText(data->IsNull() ? std::string() : core::FormatDateTime("dd/mm/yyyy", data->AsDateTime()));
    Edit2->SetText(q->FieldByName("Processo Compra")->AsString());
    Edit4->SetText(q->FieldByName("Valor")->AsString());
    // This pair, not the typed document number, is what item generation and the totals use to
    // identify the order.
    Linha("ANO_ORDEM_COMPRA")->SetAsInteger(q->FieldByName("ANO_ORDEM_COMPRA")->AsInteger());
    Linha("NUMERO_ORDEM_COMPRA")->SetAsInteger(q->FieldByName("NUMERO_ORDEM_COMPRA")->AsInteger());
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(ui::Component*) {
    LimpaRotulos();
    if (Linha("NUMERO_ORDEM")->IsNull()) {
        ui::MessageDlg("Ordem de Compra inválida!", ui::mtInformation, {ui::mbOK});
        return;
    }
    GeraItemEntrada();
    Close();
}

// Runs the item block for one order and makes it permanent before returning. The commit or
// rollback ends whichever transaction is open, including one the caller had started, so call it
// when earlier work may be closed too.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItens(std::int64_t nota, std::int64_t ano, std::int64_t ordem) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Ordem_Novo_sql::GeraItemEntrada);
    q->ParamByName("sequencial_nota")->SetAsInteger(nota);
    q->ParamByName("ano")->SetAsInteger(ano);
    q->ParamByName("ordem")->SetAsInteger(ordem);
    db::Database& d = *q->Database();
    if (!d.InTransaction()) d.StartTransaction();
    try {
        q->ExecSQL();
    } catch (...) {
        // The state is tested again because the failure may already have ended the transaction;
        // the error is then passed on.
        if (d.InTransaction()) d.Rollback();
        throw;
    }
    if (d.InTransaction()) d.Commit();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
    // A callback that is not set counts as a refusal: items are made only when gerarItemEntrada
    // answers 1 and the item list is visible.
    if (!contexto_.gerarItemEntrada || contexto_.gerarItemEntrada() != 1) return;
    if (!contexto_.itensVisiveis || !contexto_.itensVisiveis()) return;
    const db::DataSetState s = MainTable->State();
    if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) {
        try {
            // The row is saved before its items are made. An EAbort is a silent stop and gets no
            // message, other errors are shown, and in both cases no items are generated.
            Grava();
        } catch (const core::EAbort&) {
            return;
        } catch (const std::exception& e) {
            ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
            return;
        }
        MainTable->Edit();
    }
    GeraItens(Linha("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), Linha("ANO_ORDEM_COMPRA")->AsInteger(),
              Linha("NUMERO_ORDEM_COMPRA")->AsInteger());
    if (contexto_.reabreItens) contexto_.reabreItens();
    atualizaDados();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(ui::Component* Sender) {
    LimpaRotulos();
    // The keys are read before the base handler runs, because it moves MainTable on to a new row
    // where they would no longer be those of the order just entered.
    const std::int64_t nota = Linha("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t ano = Linha("ANO_ORDEM_COMPRA")->AsInteger();
    const std::int64_t ordem = Linha("NUMERO_ORDEM_COMPRA")->AsInteger();
    TF_DetailGrid2::B_NovoClick(Sender);
    const db::DataSetState s = MainTable->State();
    // An open row with a null number means the base handler did start a new one, so the items are
    // made for the previous order from the keys kept above.
    if ((s == db::DataSetState::Edit || s == db::DataSetState::Insert) && Linha("NUMERO_ORDEM")->IsNull()) {
        GeraItens(nota, ano, ordem);
        if (contexto_.reabreItens) contexto_.reabreItens();
        // The blank row is dropped before the list is reloaded and scanned, since moving through
        // the table would disturb a pending insert. A fresh one is opened once the totals are
        // done.
        MainTable->Cancel();
        MainTable->Close();
        MainTable->Open();
        atualizaDados();
        MainTable->Insert();
    }
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados() {
    if (!contexto_.cabecalho) return;
    core::Currency desconto, ipi, acrescimos, produtos, servicos;
    // The scan moves the table's cursor, so the current row is remembered and restored afterwards
    // if its bookmark is still valid.
    db::Bookmark volta = MainTable->GetBookmark();
    MainTable->First();
    while (!MainTable->Eof()) {
        // A row without an order year has not been resolved to an order yet and adds nothing.
        if (!Linha("ANO_ORDEM_COMPRA")->IsNull()) {
            auto q = NovaQuery(ordens_sql::TotaisOrdem);
            q->ParamByName("ano_ordem_compra")->SetAsInteger(Linha("ANO_ORDEM_COMPRA")->AsInteger());
            q->ParamByName("numero_ordem_compra")->SetAsInteger(Linha("NUMERO_ORDEM_COMPRA")->AsInteger());
            for (q->Open(); !q->Eof(); q->Next()) {
                desconto += q->FieldByName("DESCONTO")->AsCurrency();
                ipi += q->FieldByName("IPI")->AsCurrency();
                acrescimos += q->FieldByName("ACRESCIMOS")->AsCurrency();
                produtos += q->FieldByName("PRODUTOS")->AsCurrency();
                servicos += q->FieldByName("SERVICOS")->AsCurrency();
            }
        }
        MainTable->Next();
    }
    if (MainTable->BookmarkValid(volta)) MainTable->GotoBookmark(volta);
    db::Query* c = contexto_.cabecalho;
    const db::DataSetState s = c->State();
    // The header is put into edit if needed and is not posted here.
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) c->Edit();
    const core::Currency zero;
    // These three are written even when zero, so with no linked orders they replace the header's
    // earlier values with 0.
    Cabecalho("TOTAL_PRODUTOS")->SetAsCurrency(produtos);
    Cabecalho("VALOR_SERVICO")->SetAsCurrency(servicos);
    Cabecalho("VALOR_IPI")->SetAsCurrency(ipi);
    // The discount is replaced only when there are goods with a discount, or any services. With
    // goods 200.00, services 0 and discount 0 the header keeps its DESCONTOS; with services 80.00
    // and discount 0 it becomes 0. The callback runs after the write, so it finds the new value in
    // place.
    if ((desconto > zero && produtos > zero) || servicos > zero) {
        Cabecalho("DESCONTOS")->SetAsCurrency(desconto);
        if (contexto_.saidaDesconto) contexto_.saidaDesconto();
    }
    // Expenses follow the same rule on their own sum: goods of 200.00 with additions of 15.00 set
    // DESPESAS_ACESSORIAS to 15.00, whatever was decided for the discount.
    if ((acrescimos > zero && produtos > zero) || servicos > zero) {
        Cabecalho("DESPESAS_ACESSORIAS")->SetAsCurrency(acrescimos);
        if (contexto_.saidaDespesas) contexto_.saidaDespesas();
    }
}

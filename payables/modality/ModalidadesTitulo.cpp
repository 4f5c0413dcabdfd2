/*
 * Runs the list of modality lines inside the title's editor: it opens the lines and their totals,
 * fills in new ones, checks them before they are posted and answers the add, change and delete
 * buttons. Control runs mostly through the line query's events: opening it leads to AposAbrir,
 * inserting to AposInserir and posting to AntesGravar. The clicks therefore only prepare the
 * title, hand the query to the detail window and reopen it afterwards. The title's dataset is
 * shared with the editor, and its state (browse, edit or insert) decides when it is saved or put
 * back into editing.
 */
#include "payables/modality/ModalidadesTitulo.h"

#include "payables/TituloPagar.h"
#include "payables/modality/LinhaModalidade.sql.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"

namespace modalidade {

namespace {

// A line of the query as the save checks read it.
class TLinhaQuery : public TLinha {
public:
    // Keeps a reference to the query, so it must not outlive it; AntesGravar makes one on the
    // stack for a single check.
    explicit TLinhaQuery(db::DataSet& q) : q_(q) {}
    std::string Texto(std::string_view c) const override {
        // A column the query does not have reads the same as a null one, so the rules need not
        // know which columns are present.
        const db::Field* f = q_.FindField(std::string(c));
        return !f || f->IsNull() ? std::string() : f->AsString();
    }
    double Numero(std::string_view c) const override {
        const db::Field* f = q_.FindField(std::string(c));
        return !f || f->IsNull() ? 0 : f->AsFloat();
    }
    // Empty text is stored as null, which Texto reads back as "". A write to a column the query
    // lacks is ignored.
    void Escreve(std::string_view c, const std::string& v) override {
        if (db::Field* f = q_.FindField(std::string(c))) {
            if (v.empty()) f->Clear();
            else f->SetAsString(v);
        }
    }
    void Limpa(std::string_view c) override {
        if (db::Field* f = q_.FindField(std::string(c))) f->Clear();
    }

private:
    db::DataSet& q_;
};

// Gives 0 for a missing or null column, so sums can use the result directly.
double Num(const db::DataSet& q, const char* c) {
    const db::Field* f = q.FindField(c);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

}  // namespace

TModalidadesTitulo::TModalidadesTitulo(TContextoModalidadesTitulo contexto) : contexto_(std::move(contexto)) {
    ui::Component* dono = contexto_.dono;
    Q_Titulo_Modalidade = NovaQuery(dono, "Q_Titulo_Modalidade", LinhaModalidade_sql::Q_Titulo_Modalidade);
    // Changes are held in the query until they are applied, and the statements loaded into update_
    // below are what writes them.
    Q_Titulo_Modalidade->SetCachedUpdates(true);
    update_ = std::make_unique<db::UpdateSQL>();
    for (auto [destino, linhas] : {std::pair{&update_->InsertSQL(), &LinhaModalidade_sql::UPD_Titulo_Modalidade_InsertSQL},
                                   std::pair{&update_->ModifySQL(), &LinhaModalidade_sql::UPD_Titulo_Modalidade_ModifySQL},
                                   std::pair{&update_->DeleteSQL(), &LinhaModalidade_sql::UPD_Titulo_Modalidade_DeleteSQL}})
        for (const std::string& l : *linhas) destino->Add(l);
    // The query receives a plain pointer while update_ keeps ownership, so update_ has to live as
    // long as the query may apply changes.
    Q_Titulo_Modalidade->SetUpdateObject(update_.get());
    Q_Titulo_Modalidade->AfterOpen = [this](db::DataSet*) { AposAbrir(); };
    Q_Titulo_Modalidade->AfterInsert = [this](db::DataSet*) { AposInserir(); };
    Q_Titulo_Modalidade->BeforePost = [this](db::DataSet*) { AntesGravar(); };
    Q_Total_Modalidade = NovaQuery(dono, "Q_Total_Modalidade", LinhaModalidade_sql::Q_Total_Modalidade);
    contexto_.fonte->SetDataSet(Q_Titulo_Modalidade);
    // The title's dataset is fetched here once, so it must be available at construction; the
    // returns mode and the closed invoice are handed over as functions and can change later.
    F_Titulo_Pagar_Detalhe_Modalidade = new TF_Titulo_Pagar_Detalhe_Modalidade(
        dono, {Q_Titulo_Modalidade, Titulo(), [this] { return Devolucao(); }, contexto_.notaFechada});
    contexto_.adiciona->OnClick = [this](ui::Component*) { AdicionaClick(); };
    contexto_.modifica->OnClick = [this](ui::Component*) { ModificaClick(); };
    contexto_.exclui->OnClick = [this](ui::Component*) { ExcluiClick(); };
    // The menu items copy the buttons' handlers, so these lines must follow the assignments above.
    contexto_.adicionaMenu->OnClick = contexto_.adiciona->OnClick;
    contexto_.modificaMenu->OnClick = contexto_.modifica->OnClick;
    contexto_.excluiMenu->OnClick = contexto_.exclui->OnClick;
    contexto_.grade->OnDblClick = [this](ui::Component*) {
        // ModificaClick does not look at the button's state itself, so the double click has to.
        if (contexto_.modifica->Enabled()) ModificaClick();
    };
}

TModalidadesTitulo::~TModalidadesTitulo() = default;

db::DataSet* TModalidadesTitulo::Titulo() const { return contexto_.titulo(); }

bool TModalidadesTitulo::Devolucao() const { return contexto_.devolucao(); }

void TModalidadesTitulo::Abre() {
    db::DataSet* t = Titulo();
    // Without a title on screen there is no key to search by, and the lines stay as they are.
    if (!t || !t->Active() || t->IsEmpty()) return;
    // Closed and opened again rather than refreshed, so that the new key takes effect and
    // AposAbrir runs.
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_Titulo_Modalidade->Open();
    AbreTotais();
}

// Does not test the title, so callers must already have one with a current row.
void TModalidadesTitulo::AbreTotais() {
    db::DataSet* t = Titulo();
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    Q_Total_Modalidade->Open();
}

void TModalidadesTitulo::GravaTitulo() {
    db::DataSet* t = Titulo();
    contexto_.gravaTitulo();
    // Saving can leave the title in browse state; it is put back into editing so that later writes
    // to its fields are accepted.
    if (t->State() == db::DataSetState::Browse) t->Edit();
}

void TModalidadesTitulo::AposAbrir() {
    db::Query* q = Q_Titulo_Modalidade;
    // Set before the title is tested, so the formats apply even when the rest of this method is
    // skipped.
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        q->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
    db::DataSet* t = Titulo();
    if (!t || !t->Active() || t->IsEmpty()) return;
    const double liquido = contexto_.valorLiquido();
    auto pago = NovaQuery(LinhaModalidade_sql::PagoForaDasLinhas);
    pago->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    pago->Open();
    const bool temLinhas = !q->IsEmpty();
    // The launched and rejected totals come as columns of the lines themselves, so they are read
    // only when there is a row to read from.
    const TCarteira c = ValorCarteira(liquido, Num(*pago, "VALOR"), temLinhas ? Num(*q, "VALOR_TOTAL_LANCADO") : 0,
                                      temLinhas ? Num(*q, "VALOR_TOTAL_REJEITADO") : 0, temLinhas,
                                      t->FieldByName("DATA_BAIXA")->IsNull());
    // With nothing left to pay the button is always disabled. With a remainder it is enabled only
    // for an open invoice; for a closed one it stays as it was.
    if (!c.adiciona) contexto_.adiciona->SetEnabled(false);
    else if (!contexto_.notaFechada()) contexto_.adiciona->SetEnabled(true);
    if (c.valorCarteira) {
        // A field can only be written while the dataset is being edited.
        if (t->State() == db::DataSetState::Browse) t->Edit();
        t->FieldByName("VALOR_CARTEIRA")->SetAsFloat(*c.valorCarteira);
        contexto_.calculaValorLiquido();
        // Only a title under edit is saved at this point; one still being inserted keeps the
        // wallet value in memory until its own save.
        if (t->State() == db::DataSetState::Edit) GravaTitulo();
    }
    // The favoured party is chosen before the first line.
    contexto_.favorecido->SetEnabled(!temLinhas);
    contexto_.pesquisaFavorecido->SetEnabled(!temLinhas);
}

void TModalidadesTitulo::AposInserir() {
    db::Query* q = Q_Titulo_Modalidade;
    db::DataSet* t = Titulo();
    q->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    q->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("01");
    q->FieldByName("DESCRICAO_MODALIDADE")->SetAsString("Crédito Conta Corrente");
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        q->FieldByName(c)->SetAsInteger(0);
    q->FieldByName("CODIGO_INDICE")->SetAsInteger(1);
    // The totals are read again at this moment, so the proposed value takes account of the lines
    // already stored.
    AbreTotais();
    const bool semTotais = Q_Total_Modalidade->IsEmpty();
    // A title without totals proposes its whole updated value, since both amounts then count as 0.
    q->FieldByName("VALOR")->SetAsFloat(ValorNovaLinha(Num(*t, "VALOR_ATUALIZADO"),
                                                       semTotais ? 0 : Num(*Q_Total_Modalidade, "VALOR_TOTAL"),
                                                       semTotais ? 0 : Num(*Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA")));
    auto tipo = NovaQuery(LinhaModalidade_sql::TipoContaFornecedor);
    tipo->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(t->FieldByName("CODIGO_FORNECEDOR")->AsInteger());
    tipo->Open();
    // Only "2" in the first column gives account type "2"; any other value, or a supplier without
    // a row, gives "1". ChecaPix may pad it later to "02" or "01".
    const bool poupanca = !tipo->IsEmpty() && tipo->Fields(0)->AsString() == "2";
    q->FieldByName("TIPO_CONTA")->SetAsString(poupanca ? "2" : "1");
}

void TModalidadesTitulo::AntesGravar() {
    db::Query* q = Q_Titulo_Modalidade;
    db::DataSet* t = Titulo();
    TF_Titulo_Pagar_Detalhe_Modalidade* janela = F_Titulo_Pagar_Detalhe_Modalidade;
    // Must run before the checks, which read the boleto's fields from the line.
    janela->SetaValorCampoBoleto(true);
    AbreTotais();
    TContextoGravacao c;
    c.valor = Num(*t, "VALOR");
    c.valorAberto = Num(*t, "VALOR_ABERTO");
    c.valorAtualizado = Num(*t, "VALOR_ATUALIZADO");
    c.valorLiquido = Num(*t, "VALOR_LIQUIDO");
    if (!Q_Total_Modalidade->IsEmpty()) {
        c.totalLinhas = Num(*Q_Total_Modalidade, "VALOR_TOTAL");
        c.totalBaixado = Num(*Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA");
    }
    // Only a changed line has a stored value to take out of the total. For an inserted one
    // valorGravado stays empty and nothing is subtracted.
    if (q->State() == db::DataSetState::Edit) {
        const db::Value v = q->FieldByName("VALOR")->OldValue();
        // The old value may come as an integer or as a float; anything else, null included, counts
        // as 0.
        c.valorGravado = v.IsInteger() ? double(v.Integer()) : v.IsFloat() ? v.Float() : 0.0;
    }
    c.leiaute = janela->leiaute_pagfor;
    const Variant validar = LeConfiguracao("VALIDAR_CNPJ_CPF");
    // A setting that is null or empty turns the document check off, as does any text but "1".
    c.validarCnpjCpf = !validar.IsNull() && !validar.IsEmpty() && validar.AsString() == "1";
    TLinhaQuery linha(*q);
    if (const std::optional<titulos::TRecusa> r = ChecaLinhaModalidade(linha, c)) {
        titulos::MostraRecusa(*r);
        // A refusal that names no control gives a null pointer, and the focus then stays where it
        // is.
        ui::WinControl* foco = r->foco == "VALOR"                  ? static_cast<ui::WinControl*>(janela->DBEdit1)
                               : r->foco == "DESCRICAO_MODALIDADE" ? janela->DescricaoModalidade()
                                                                   : nullptr;
        if (foco && foco->CanFocus()) foco->SetFocus();
        // Leaves the event by an exception, so the refused line is not posted; the message has
        // already been shown.
        core::Abort();
    }
}

void TModalidadesTitulo::AdicionaClick() {
    db::DataSet* t = Titulo();
    // The menu item shares this handler, so the button's state is tested here too.
    if (!contexto_.adiciona->Enabled() || !t) return;
    const db::DataSetState s = t->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    // The title is saved first because the new line takes its key from it in AposInserir.
    GravaTitulo();
    Abre();
    if (Devolucao()) {
        Q_Titulo_Modalidade->Insert();
        F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
        // Still editing after the window has closed means the line was not posted, so it is
        // discarded.
        if (Q_Titulo_Modalidade->Editing()) Q_Titulo_Modalidade->Cancel();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(Q_Titulo_Modalidade);
    }
    // The detail window may have left the title in browse state; with an open invoice, editing
    // goes on.
    if (!contexto_.notaFechada() && t->State() == db::DataSetState::Browse) t->Edit();
    AbreTotais();
    Abre();
}

void TModalidadesTitulo::ModificaClick() {
    db::DataSet* t = Titulo();
    if (!t || Q_Titulo_Modalidade->IsEmpty()) return;
    // A title not stored yet is saved before its line is changed; one already stored needs no save
    // here.
    if (t->State() == db::DataSetState::Insert) GravaTitulo();
    if (Devolucao()) {
        Q_Titulo_Modalidade->Edit();
        F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
        if (Q_Titulo_Modalidade->Editing()) Q_Titulo_Modalidade->Cancel();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(Q_Titulo_Modalidade);
    }
    AbreTotais();
    Abre();
}

void TModalidadesTitulo::ExcluiClick() {
    if (!contexto_.exclui->Enabled() || Q_Titulo_Modalidade->IsEmpty()) return;
    if (Devolucao()) {
        // The returns mode deletes in the wizard's transaction, as the line was written.
        titulos::ExcluiNaTransacao(*Q_Titulo_Modalidade);
        AbreTotais();
        return;
    }
    F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    AbreTotais();
    // Reopening runs AposAbrir, which works out the wallet value again and, once the last line is
    // gone, lets the favoured party be chosen anew.
    Abre();
}

}  // namespace modalidade

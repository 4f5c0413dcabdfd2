/*
 * Swaps the origin titles held in the work query for new destination titles. Q_Titulo_Destino is
 * an in-memory mirror for the grid, while destinos_ holds the keys of the titles already written
 * to the database; both must change together. b_adicionaClick stores a title and then fills the
 * mirror, and b_excluiClick undoes both. OKClick hands destinos_ to GravaConversao and empties it,
 * whereas CancelaClick deletes whatever it still lists. Totals are recomputed through Totais after
 * a title is added or removed on either side.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"

#include <algorithm>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "shell/GlobalSessao.h"

TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(ui::Component* AOwner,
                                                                 TContextoLiquidacaoDialogo contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    DBGrid1->SetDataSource(contexto_.dsTrabalho);
    // The memory table needs its columns before Open. b_adicionaClick fills these six by name, so
    // a column added here needs its assignment there too.
    for (auto [nome, tipo, tamanho] : std::initializer_list<std::tuple<const char*, db::FieldType, int>>{
             {"SEQUENCIAL_TITULO_RECEBER", db::FieldType::Integer, 0},
             {"CODIGO_EMPRESA", db::FieldType::Integer, 0},
             {"CODIGO_ESPECIE", db::FieldType::String, 10},
             {"NUMERO_TITULO", db::FieldType::String, 30},
             {"DATA_VENCIMENTO", db::FieldType::Date, 0},
             {"VALOR", db::FieldType::Float, 0}})
        Q_Titulo_Destino->AddFieldDef(nome, tipo, tamanho);
    Q_Titulo_Destino->Open();
    Q_Titulo_Destino->FieldByName("VALOR")->SetDisplayFormat(",0.00");
    // One detail form, created with this form as owner, serves all destinations; its fields stay
    // readable after it closes, which b_adicionaClick relies on.
    detalhe_ = new TF_Recebimento_Titulo_Conversao_Detalhe(this);
    B_OK->OnClick = [this](ui::Component* s) { OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { CancelaClick(s); };
}

TF_Recebimento_Titulo_Conversao* TF_Recebimento_Titulo_Conversao::Exemplo(ui::Component* AOwner) {
    return new TF_Recebimento_Titulo_Conversao(AOwner, {});
}

// The form lives for this call alone: ShowModal blocks until OK or Cancel sets a modal result, and
// the global pointer is cleared before unique_ptr destroys the form.
void TF_Recebimento_Titulo_Conversao::Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto) {
    std::unique_ptr<TF_Recebimento_Titulo_Conversao> f(new TF_Recebimento_Titulo_Conversao(AOwner, contexto));
    F_Recebimento_Titulo_Conversao = f.get();
    f->ShowModal();
    F_Recebimento_Titulo_Conversao = nullptr;
}

// Asks the database for the sum instead of walking the work query, so the current origin row stays
// where the clerk left it.
double TF_Recebimento_Titulo_Conversao::TotalOrigem() const {
    auto q = NovaQuery(U_Recebimento_Titulo_Conversao_sql::Q_Total);
    q->Open();
    return core::RoundDecimal(q->FieldByName("VALOR")->AsFloat(), 2);
}

// Walks the memory table to its end, which moves its current row. Rounding removes the residue of
// adding doubles: 0.1 + 0.2 becomes 0.30.
double TF_Recebimento_Titulo_Conversao::TotalDestino() const {
    double total = 0;
    db::DataSet* q = Q_Titulo_Destino;
    for (q->First(); !q->Eof(); q->Next()) total += q->FieldByName("VALOR")->AsFloat();
    return core::RoundDecimal(total, 2);
}

void TF_Recebimento_Titulo_Conversao::Totais() {
    lbTotalOrigem->SetCaption(core::FormatFloat(",0.00", TotalOrigem()));
    lbTotalTitulo->SetCaption(core::FormatFloat(",0.00", TotalDestino()));
}

void TF_Recebimento_Titulo_Conversao::FormShow(ui::Component*) {
    db::Query* w = contexto_.trabalho;
    if (w && w->Active() && !w->IsEmpty()) {
        const std::int64_t cliente = w->FieldByName("CODIGO_CLIENTE")->AsInteger();
        lbCliente->SetCaption(std::to_string(cliente) + " - " +
                              BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE",
                                         Variant(static_cast<double>(cliente)))
                                  .AsString());
    }
    Totais();
}

// Only the work row goes: the title itself is left as it is.
void TF_Recebimento_Titulo_Conversao::ExcluiOrigem(std::int64_t titulo) {
    // Deletes by key in a transaction of its own and touches no form, so a caller with the work
    // query open must reopen it to see the row gone.
    auto d = NovaQuery(U_Recebimento_Titulo_Conversao_sql::ExcluiOrigem);
    db::Transaction t(*d->Database());
    d->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(titulo);
    d->ExecSQL();
    t.Commit();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick(ui::Component*) {
    db::Query* w = contexto_.trabalho;
    if (!w || !w->Active() || w->IsEmpty()) core::Abort();
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    ExcluiOrigem(w->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
    w->Close();
    w->Open();
    Totais();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick(ui::Component*) {
    db::Query* w = contexto_.trabalho;
    if (!w || !w->Active() || w->IsEmpty()) return;
    // Proposes what is still to be converted: with origins of 120,00 and one destination of 40,00
    // the next proposal is 80,00.
    valor_novo_titulo = liquidacao::ValorNovoTitulo(TotalOrigem(), TotalDestino());
    liquidacao::TituloDestino base;
    // The key is drawn before the dialog opens because it is also the proposed number; leaving the
    // dialog uses it up without storing a title.
    base.chave = static_cast<std::int64_t>(ProximaSequencia("korva_fin.sq_titulo_receber"));
    base.numero = std::to_string(base.chave);
    base.empresa = w->FieldByName("CODIGO_EMPRESA")->AsInteger();
    base.indice = w->FieldByName("CODIGO_INDICE")->AsInteger();
    base.cliente = w->FieldByName("CODIGO_CLIENTE")->AsInteger();
    base.empenho = w->FieldByName("CODIGO_EMPENHO")->AsInteger();
    base.representante = w->FieldByName("CODIGO_REPRESENTANTE")->AsInteger();
    base.especieCobranca = w->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger();
    base.emissao = w->FieldByName("DATA")->AsDateTime();
    base.valor = valor_novo_titulo;
    const auto titulo = detalhe_->Novo(base, BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE",
                                                        Variant(static_cast<double>(base.cliente)))
                                                 .AsString());
    if (!titulo) return;
    const std::int64_t chave = liquidacao::GravaTituloDestino(*w->Database(), *titulo);
    // Remembered as soon as it is stored, so that CancelaClick can delete the title even if
    // filling the mirror row below fails.
    destinos_.push_back(chave);
    Q_Titulo_Destino->Append();
    Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
    Q_Titulo_Destino->FieldByName("CODIGO_EMPRESA")->SetAsInteger(titulo->empresa);
    // TituloDestino carries the species key, not its code, so the code shown in the grid comes
    // from the detail form's edit.
    Q_Titulo_Destino->FieldByName("CODIGO_ESPECIE")->SetAsString(detalhe_->Edit_Especie->Text());
    Q_Titulo_Destino->FieldByName("NUMERO_TITULO")->SetAsString(titulo->numero);
    Q_Titulo_Destino->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(titulo->vencimento);
    Q_Titulo_Destino->FieldByName("VALOR")->SetAsFloat(titulo->valor);
    Q_Titulo_Destino->Post();
    Totais();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick(ui::Component*) {
    if (Q_Titulo_Destino->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const std::int64_t chave = Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    // The stored title goes first: if this throws, destinos_ and the mirror row still describe a
    // title that exists.
    liquidacao::ExcluiTitulosDestino(*contexto_.trabalho->Database(), {chave});
    destinos_.erase(std::remove(destinos_.begin(), destinos_.end(), chave), destinos_.end());
    Q_Titulo_Destino->Delete();
    Totais();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(ui::Component*) {
    if (Q_Titulo_Destino->IsEmpty()) return;
    TF_RRelatorioNotaPromissoria::Imprime({Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger()});
}

void TF_Recebimento_Titulo_Conversao::OKClick(ui::Component*) {
    db::Query* w = contexto_.trabalho;
    // Without an active work query the count is 0, and RecusaTotaisConversao is given that count
    // to judge.
    const std::size_t origens = w && w->Active() ? static_cast<std::size_t>(w->RecordCount()) : 0;
    if (auto r = liquidacao::RecusaTotaisConversao(origens, destinos_.size(), TotalOrigem(), TotalDestino())) {
        ui::MessageDlg(r->mensagem, r->tipo == liquidacao::Recusa::Tipo::Erro ? ui::mtError : ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    // TotalOrigem leaves the cursor alone, so the date and customer below are read from the first
    // row, whichever one the clerk had selected.
    w->First();
    try {
        liquidacao::GravaConversao(*w->Database(), w->FieldByName("DATA")->AsDateTime(),
                                   w->FieldByName("CODIGO_CLIENTE")->AsInteger(), destinos_);
    } catch (const liquidacao::TituloAlterado& e) {
        // The destination titles stored for it would be receivables twice: they go as when
        // the conversion is abandoned.
        ui::MessageDlg(e.Message(), ui::mtWarning, {ui::mbOK});
        // Also sets mrCancel, so the dialog closes as abandoned; the reactivation callback then
        // runs, when there is one, just as after a success.
        CancelaClick(this);
        if (contexto_.reativa) contexto_.reativa();
        return;
    }
    // The titles now belong to a recorded conversion; emptying the list keeps a later CancelaClick
    // from deleting them.
    destinos_.clear();
    if (contexto_.reativa) contexto_.reativa();
    SetModalResult(ui::mrOk);
}

void TF_Recebimento_Titulo_Conversao::CancelaClick(ui::Component*) {
    if (!destinos_.empty()) liquidacao::ExcluiTitulosDestino(*contexto_.trabalho->Database(), destinos_);
    destinos_.clear();
    SetModalResult(ui::mrCancel);
}

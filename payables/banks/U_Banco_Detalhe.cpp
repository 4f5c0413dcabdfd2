/*
 * The form edits the register's current bank and manages three lists keyed by that bank's code:
 * barcode types, statement histories and financial products. FormShow opens the lists through
 * AbreListas and then decides whether the identifying fields are locked. Adding or modifying in a
 * list goes through SalvaBanco first, because child rows take their code from CodigoBanco and need
 * the bank to have one. Types and histories are edited in two child forms created once with this
 * one, while a product link is inserted and applied here directly.
 */
#include "payables/banks/U_Banco_Detalhe.h"

#include <memory>
#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco.sql.h"
#include "payables/banks/U_Banco_Detalhe.sql.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

namespace {



}  // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* AOwner, db::Query* bancos) : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    namespace sql = U_Banco_Detalhe_sql;
    // The register's own query is used, not a second one, so what is typed here changes the row
    // the register shows. Exemplo passes null.
    DS_Banco->SetDataSet(bancos);
    FirstTabField = edtCodigoBanco;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    UPD_TipoCodBar->InsertSQL().SetText(banco::Sql(sql::UPD_TipoCodBar_InsertSQL));
    UPD_TipoCodBar->ModifySQL().SetText(banco::Sql(sql::UPD_TipoCodBar_ModifySQL));
    UPD_TipoCodBar->DeleteSQL().SetText(banco::Sql(sql::UPD_TipoCodBar_DeleteSQL));
    UPD_ExtratoBancario->InsertSQL().SetText(banco::Sql(sql::UPD_ExtratoBancario_InsertSQL));
    UPD_ExtratoBancario->ModifySQL().SetText(banco::Sql(sql::UPD_ExtratoBancario_ModifySQL));
    UPD_ExtratoBancario->DeleteSQL().SetText(banco::Sql(sql::UPD_ExtratoBancario_DeleteSQL));
    // Only insert and delete statements are set for the product links, since the code here adds or
    // removes a link and does not edit one.
    UPD_ProdutoFinanceiro->InsertSQL().SetText(banco::Sql(sql::UPD_ProdutoFinanceiro_InsertSQL));
    UPD_ProdutoFinanceiro->DeleteSQL().SetText(banco::Sql(sql::UPD_ProdutoFinanceiro_DeleteSQL));
    // A new type: its key, the bank, not the default.
    Q_TipoCodBar->AfterInsert = [this](db::DataSet* d) {
        // The key is drawn from the sequence as soon as the row is inserted, so it is known before
        // the row is written. The bank's code is also read at that moment, which is why a new bank
        // has to be saved before a type is added.
        d->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_TIPO_CODBAR"));
        d->FieldByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
        d->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(0);
    };
    // The default type is written in blue, in white when its row is drawn selected.
    grdTipoCodBar->OnCustomDrawCell = [this](ui::Component*, ui::GridColumn*, ui::CellStyle& s) {
        // The grid may paint while the query is closed, so the field is looked up only on an open
        // one. A missing or null field keeps the normal colour.
        const db::Field* f = Q_TipoCodBar->Active() ? Q_TipoCodBar->FindField("CODIGO_BARRA_PADRAO") : nullptr;
        if (!f || f->IsNull() || f->AsInteger() != 1) return;
        s.fontColor = grdTipoCodBar->RowDrawnSelected(Q_TipoCodBar->GetBookmark()) ? ui::clWhite : ui::clBlue;
    };
    tipo_ = new TF_TipoCodBar(this, Q_TipoCodBar);
    // The code is passed as a function, not a value: this form is built once, and the current bank
    // differs each time a history row is inserted.
    extrato_ = new TF_Banco_Detalhe_Extrato_Bancario(this, Q_ExtratoBancario, [this] { return CodigoBanco(); });
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() = default;

// Gives 0 without a table, with a closed one or with an empty code, so callers can use it as a
// parameter without checking first.
std::int64_t TF_Banco_Detalhe::CodigoBanco() const {
    if (!MainTable || !MainTable->Active()) return 0;
    const db::Field* f = MainTable->FieldByName("CODIGO_BANCO");
    return f->IsNull() ? 0 : f->AsInteger();
}

bool TF_Banco_Detalhe::SomenteLeitura() const { return NO_Update; }

void TF_Banco_Detalhe::AbreListas() {
    // The three queries share the parameter name. The value left in Q_TipoCodBar's parameter also
    // records which bank the lists were opened for, and SalvaBanco compares against it, so the
    // three should be reopened together.
    for (db::Query* q : {Q_TipoCodBar, Q_ProdutoFinanceiro, Q_ExtratoBancario}) {
        q->Close();
        q->ParamByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
        q->Open();
    }
}

void TF_Banco_Detalhe::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (!MainTable || !MainTable->Active()) return;
    AbreListas();
    // The code and name of a bank with homologated boletos are what its slips were approved with.
    bool homologado = false;
    // A bank still being inserted is not looked up and stays unlocked. For an existing one, a
    // count above zero locks the fields.
    if (MainTable->State() != db::DataSetState::Insert) {
        auto q = NovaQuery(U_Banco_sql::BancoHomologado);
        q->ParamByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
        q->Open();
        homologado = q->FieldByName("QUANTIDADE")->AsInteger() > 0;
    }
    // The lock is set in both directions at each show because the form is reused: after a
    // homologated bank, the next one has to get its fields and colours back.
    for (ui::DBEdit* e : {edtCodigoBanco, edtNome}) {
        e->SetReadOnly(homologado);
        e->SetColor(homologado ? ui::clMenu : ui::clWindow);
    }
    chkBancoCorrespondente->SetEnabled(!homologado);
}

void TF_Banco_Detalhe::edtCodigoBancoExit(ui::Component*) {
    // Leaving the field while only browsing must not touch the record.
    if (!banco::Editando(MainTable)) return;
    auto q = NovaQuery(U_Banco_sql::BancoDoCodigo);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
    q->Open();
    // Name and home page follow the code just typed. If the code has no row, or the column is null
    // there, the field is cleared, so nothing of a previously typed code stays behind.
    for (const char* c : {"NOME", "HOME_PAGE"}) {
        db::Field* f = MainTable->FieldByName(c);
        if (q->IsEmpty() || q->FieldByName(c)->IsNull()) f->Clear();
        else f->SetAsString(q->FieldByName(c)->AsString());
    }
}

void TF_Banco_Detalhe::edtCodigoIspbKeyPress(ui::Component*, ui::Char& Key) {
    // Setting Key to 0 swallows the character. Digits pass, and so does code 8, the ASCII
    // backspace, so that typing can be corrected.
    if ((Key < '0' || Key > '9') && Key != 8) Key = 0;
}

// Does nothing unless the bank is being inserted or edited, so callers can run it before any list
// action without checking the state.
void TF_Banco_Detalhe::SalvaBanco() {
    if (!banco::Editando(MainTable)) return;
    // The old code is taken before the save for the comparison below. For a new bank shown without
    // a code the lists were opened with 0; if 55 is then typed and saved, 0 differs from 55 and
    // they are reopened. On the next save 55 equals 55, and the lists keep their current row. A
    // closed list gives -1, which CodigoBanco does not return for an empty code, so it is opened
    // even then.
    const std::int64_t antes = Q_TipoCodBar->Active() ? Q_TipoCodBar->ParamByName("CODIGO_BANCO")->AsInteger() : -1;
    Grava();
    // Saving ends the edit, but the user is still on the form, so the bank goes back into edit. If
    // the save left another state, it is not touched.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // A new bank's lists were opened before it had its code.
    if (antes != CodigoBanco()) AbreListas();
}

// ---- barcode types

void TF_Banco_Detalhe::AdicionaTipoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    // This must come before NovoRegistro, whose insert copies the bank's code into the new row.
    SalvaBanco();
    tipo_->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::ModificaTipoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    SalvaBanco();
    // Tested after the save, because SalvaBanco may have reopened the list and changed what is in
    // it.
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) return;
    tipo_->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::TipoCodBarDblClick(ui::Component* Sender) { ModificaTipoClick(Sender); }

void TF_Banco_Detalhe::ExcluiTipoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        ui::MessageDlgCaption(".:: Advertência ::.", "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return;
    }
    const std::int64_t tipo = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsInteger();
    auto conta = NovaQuery(U_Banco_Detalhe_sql::CamposDoTipo);
    conta->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(tipo);
    conta->Open();
    // The question appears only when the type has field rows. Answering anything but yes leaves
    // both the fields and the type as they were.
    if (conta->FieldByName("QUANTIDADE")->AsInteger() > 0) {
        if (ui::MessageDlgCaption(".:: Confirmação ::.",
                                  "Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder "
                                  "continuar?",
                                  ui::mtConfirmation, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
            return;
        // The fields go first, by themselves: the type's deletion may still be refused.
        auto exclui = NovaQuery(U_Banco_Detalhe_sql::ExcluiCamposDoTipo);
        exclui->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(tipo);
        exclui->ExecSQL();
    }
    tipo_->ExcluiRegistro(Q_TipoCodBar);
    if (MainTable && MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
}

void TF_Banco_Detalhe::CopiaTipoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        ui::MessageDlgCaption(".:: Advertência ::.", "Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return;
    }
    // The key is kept because reopening the list below loses the current row.
    const std::int64_t tipo = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsInteger();
    {
        // The inner block destroys the dialog before the list is read again. The source bank and
        // type have to be set before ShowModal, since the dialog's OK copies from them.
        std::unique_ptr<TF_Copia_Config_Boleto> copia(new TF_Copia_Config_Boleto(this));
        copia->codigoBancoOrigem = CodigoBanco();
        copia->idTipoCodBarOrigem = tipo;
        const db::Field* nome = MainTable->FieldByName("NOME");
        copia->lblBancoOrigem->SetCaption(std::to_string(CodigoBanco()) + " - " + (nome->IsNull() ? "" : nome->AsString()));
        const db::Field* descricao = Q_TipoCodBar->FieldByName("DESCRICAO");
        copia->lblTipoCodBar->SetCaption(std::to_string(tipo) + " - " + (descricao->IsNull() ? "" : descricao->AsString()));
        copia->ShowModal();
    }
    // The list is read again whatever the dialog did, so a copy made to this same bank shows up.
    // Locate then returns to the type that was copied from.
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    Q_TipoCodBar->Locate("ID_TIPO_CODBAR", db::Value(tipo));
}

void TF_Banco_Detalhe::MenuTipoClick(ui::Component* Sender) {
    // Menu items act through their buttons, so disabling a button also stops its menu item, and
    // the action itself is written once.
    const std::pair<ui::Component*, ui::Button*> itens[] = {
        {miAdicionaTipo, btnAdicionaTipo}, {miModificaTipo, btnModificaTipo}, {miExcluiTipo, btnExcluiTipo},
        {miCopiaTipo, btnCopiaTipo}};
    for (auto [item, botao] : itens)
        if (item == Sender && botao->Enabled()) botao->Click();
}

// ---- statement histories

void TF_Banco_Detalhe::ExtratoClick(ui::Component* Sender) {
    if (SomenteLeitura()) return;
    SalvaBanco();
    // One handler serves the three buttons and tells them apart by Sender. Adding comes before the
    // empty check because it is the one action that works on an empty list.
    if (Sender == btnAdicionaExtrato) {
        extrato_->NovoRegistro(Q_ExtratoBancario);
        return;
    }
    if (!Q_ExtratoBancario->Active() || Q_ExtratoBancario->IsEmpty()) return;
    // Every sender other than the add and modify buttons ends in the deletion. A new control wired
    // to this handler needs its own branch, and the double click passes btnModificaExtrato for the
    // same reason.
    if (Sender == btnModificaExtrato) extrato_->AlteraRegistro(Q_ExtratoBancario);
    else extrato_->ExcluiRegistro(Q_ExtratoBancario);
}

void TF_Banco_Detalhe::ExtratoDblClick(ui::Component*) { ExtratoClick(btnModificaExtrato); }

void TF_Banco_Detalhe::MenuExtratoClick(ui::Component* Sender) {
    const std::pair<ui::Component*, ui::Button*> itens[] = {
        {miAdicionaExtrato, btnAdicionaExtrato}, {miModificaExtrato, btnModificaExtrato}, {miExcluiExtrato, btnExcluiExtrato}};
    for (auto [item, botao] : itens)
        if (item == Sender && botao->Enabled()) botao->Click();
}

// ---- financial products: each link is written at once

void TF_Banco_Detalhe::AdicionaProdutoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    SalvaBanco();
    // The bank is a whole number read from the record: it goes into the statement as digits.
    std::string sql = banco::Sql(U_Banco_Detalhe_sql::PesquisaProduto);
    const std::string marca = ":CODIGO_BANCO";
    // The search receives text, so the code is written in place of the marker: with bank 55,
    // ":CODIGO_BANCO" becomes "55". Only the first occurrence is replaced, and the statement must
    // contain it, because std::string::replace throws when find returns npos.
    sql.replace(sql.find(marca), marca.size(), std::to_string(CodigoBanco()));
    const Variant v = PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch);
    // A search closed without a choice adds nothing and drops whatever was pending in the product
    // list.
    if (v.IsNull() || v.IsEmpty()) {
        Q_ProdutoFinanceiro->CancelUpdates();
        return;
    }
    const std::int64_t produto = v.AsInteger();
    auto descricao = NovaQuery(U_Banco_Detalhe_sql::DescricaoProduto);
    descricao->ParamByName("ID_PRODUTO_FINANCEIRO")->SetAsInteger(produto);
    descricao->Open();
    Q_ProdutoFinanceiro->Insert();
    Q_ProdutoFinanceiro->FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
        ->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro->FieldByName("CODIGO_BANCO")->SetAsInteger(CodigoBanco());
    Q_ProdutoFinanceiro->FieldByName("ID_PRODUTO_FINANCEIRO")->SetAsInteger(produto);
    // The description is copied into the row so the grid can show it at once, without reopening
    // the list.
    if (!descricao->IsEmpty()) Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->SetAsString(descricao->Fields(0)->AsString());
    Q_ProdutoFinanceiro->Post();
    // ApplyUpdates sends the row and CommitUpdates then clears the cache of pending changes. In
    // this order, an error while writing leaves before the cache is cleared.
    Q_ProdutoFinanceiro->ApplyUpdates();
    Q_ProdutoFinanceiro->CommitUpdates();
}

void TF_Banco_Detalhe::ExcluiProdutoClick(ui::Component*) {
    if (SomenteLeitura()) return;
    // The bank is put into edit before the checks, so this happens even if the list is empty or
    // the user answers no.
    if (MainTable && MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (!Q_ProdutoFinanceiro->Active() || Q_ProdutoFinanceiro->IsEmpty()) return;
    if (ui::MessageDlgCaption(".:: Confirmação ::.", "Deseja excluir o registro ?", ui::mtConfirmation,
                              {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    Q_ProdutoFinanceiro->Delete();
    Q_ProdutoFinanceiro->ApplyUpdates();
    Q_ProdutoFinanceiro->CommitUpdates();
}

// ---- cheque positions

void TF_Banco_Detalhe::ChequePosicaoClick(ui::Component* Sender) {
    // Each button stands for one printed position, and a single dialog class handles them all on
    // the bank's record. A Sender outside the table does nothing.
    const std::pair<ui::Button*, TPosicaoCheque> botoes[] = {
        {btnChequeValor, TPosicaoCheque::Valor},       {btnChequeExtenso1, TPosicaoCheque::Extenso},
        {btnChequeExtenso2, TPosicaoCheque::Extenso2}, {btnChequeNominal, TPosicaoCheque::Nominal},
        {btnChequeData, TPosicaoCheque::Data},         {btnChequeAno, TPosicaoCheque::Ano},
        {btnChequeVencimento, TPosicaoCheque::Vencimento}};
    for (auto [botao, posicao] : botoes) {
        if (botao != Sender) continue;
        std::unique_ptr<TF_Detalhe_Banco_Cheque> d(new TF_Detalhe_Banco_Cheque(this, posicao, MainTable));
        d->ShowModal();
        return;
    }
}

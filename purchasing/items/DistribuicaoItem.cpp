// The item form's financial distribution (DistribuicaoItem.h).
#include "purchasing/items/DistribuicaoItem.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/DistribuicaoItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

// Lets Edit2KeyDown open the apportionment table search from the keyboard.
constexpr ui::Word kF3Tabela = 114;

// A missing or null key reads as 0, so query parameters are bound to 0 rather than to null and the
// checks below can test for 0.
std::int64_t ChaveParte(db::Field* f) { return !f || f->IsNull() ? 0 : f->AsInteger(); }

// The same rule for amounts: a blank tax or freight adds nothing to a sum.
double ValorParte(db::Field* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }

// Cents, halves to even, as the balance check compares them.
std::int64_t CentavosPar(double v) { return static_cast<std::int64_t>(std::nearbyint(v * 100.0)); }

// Sets the type before the value, so the parameter is declared as an integer whatever the SQL text
// lets the query infer.
void ParamChave(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}

// Shows the reason, moves the focus if the control can take it, and aborts. It does not return, so
// code after a call runs just when the check passed, and a refusal inside BeforePost stops the
// share from being stored.
[[noreturn]] void RecusaParte(const char* texto, ui::TMsgDlgType tipo, ui::Control* foco = nullptr) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    if (foco && foco->Showing() && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

TDistribuicaoItem::TDistribuicaoItem(TContextoDistribuicaoItem contexto) : c_(std::move(contexto)) {}

// Asks the context for the row at every call instead of keeping a pointer, because the form sets
// the item query after this object is made.
db::Field* TDistribuicaoItem::Item(const char* nome) const { return c_.item()->FieldByName(nome); }

db::Field* TDistribuicaoItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

void TDistribuicaoItem::AbreDistribuicao() {
    // The select and its insert, modify and delete statements are loaded together on the first
    // call; an empty select is the sign that none has been loaded yet. Later calls just bind and
    // reopen.
    if (c_.Q_Objeto_Custo_Empenho->SQL().Count() == 0) {
        compras::CarregaSql(c_.Q_Objeto_Custo_Empenho->SQL(), DistribuicaoItem_sql::Q_Objeto_Custo_Empenho);
        compras::CarregaSql(c_.UPD_Objeto_Custo_Empenho->InsertSQL(),
                            DistribuicaoItem_sql::UPD_Objeto_Custo_Empenho_InsertSQL);
        compras::CarregaSql(c_.UPD_Objeto_Custo_Empenho->ModifySQL(),
                            DistribuicaoItem_sql::UPD_Objeto_Custo_Empenho_ModifySQL);
        compras::CarregaSql(c_.UPD_Objeto_Custo_Empenho->DeleteSQL(),
                            DistribuicaoItem_sql::UPD_Objeto_Custo_Empenho_DeleteSQL);
    }
    // Closed before the parameters change, so that Open runs the select again with the item's
    // current material, warehouse and invoice.
    c_.Q_Objeto_Custo_Empenho->Close();
    ParamChave(c_.Q_Objeto_Custo_Empenho, "MATERIAL", ChaveParte(Item("CODIGO_MATERIAL")));
    ParamChave(c_.Q_Objeto_Custo_Empenho, "ALMOXARIFADO", ChaveParte(Item("CODIGO_ALMOXARIFADO")));
    ParamChave(c_.Q_Objeto_Custo_Empenho, "SEQUENCIAL_NOTA_ENTRADA", ChaveParte(Item("SEQUENCIAL_NOTA_ENTRADA")));
    c_.Q_Objeto_Custo_Empenho->Open();
    // The total follows the list, so the grid and the balance describe the same stored shares.
    AbreTotalCusto();
}

// Kept apart from the list because changing or deleting a share needs the balance read again
// without reopening the grid's query.
void TDistribuicaoItem::AbreTotalCusto() {
    if (c_.Q_Total_Custo->SQL().Count() == 0)
        compras::CarregaSql(c_.Q_Total_Custo->SQL(), DistribuicaoItem_sql::Q_Total_Custo);
    c_.Q_Total_Custo->Close();
    ParamChave(c_.Q_Total_Custo, "MATERIAL", ChaveParte(Item("CODIGO_MATERIAL")));
    ParamChave(c_.Q_Total_Custo, "NOTA_ENTRADA", ChaveParte(Item("SEQUENCIAL_NOTA_ENTRADA")));
    c_.Q_Total_Custo->ParamByName("VALOR_DESCONTO")->SetDataType(db::FieldType::Float);
    // The discount comes from the item row as it stands in the form, not from a stored copy, so
    // the balance follows what has been typed so far.
    c_.Q_Total_Custo->ParamByName("VALOR_DESCONTO")->SetAsFloat(ValorParte(Item("VALOR_DESCONTO_ITEM")));
    c_.Q_Total_Custo->Open();
}

void TDistribuicaoItem::Q_Total_CustoAfterOpen(db::DataSet* DataSet) {
    // Formats are set after each open, on the fields then present; a column absent from the select
    // is skipped.
    for (const char* campo : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat(",0.00");
}

void TDistribuicaoItem::Q_Objeto_Custo_EmpenhoAfterOpen(db::DataSet* DataSet) {
    const std::pair<const char*, const char*> formatos[] = {{"VALOR", ",0.00"},
                                                            {"QUANTIDADE_COMBUSTIVEL", "##,###,##0.00"},
                                                            {"KM_ATUAL", "##,###,##0"},
                                                            {"QUANTIDADE_OS_MANUTENCAO", "###,###,##0.00"}};
    for (const auto& [campo, formato] : formatos)
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat(formato);
    // What the editor fills beside the stored columns.
    for (const char* campo : {"DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "DESCRICAO_BEM", "CODIGO_BEM"})
        if (db::Field* f = DataSet->FindField(campo)) f->SetReadOnly(false);
}

void TDistribuicaoItem::TravaMaterialDistribuido() {
    // Shares are read by the item's material, so changing it while shares exist would leave them
    // behind under the old one. A closed query counts as having no shares, and the controls stay
    // enabled.
    const bool semPartes = !c_.Q_Objeto_Custo_Empenho->Active() || c_.Q_Objeto_Custo_Empenho->IsEmpty();
    c_.DBEdit1->SetEnabled(semPartes);
    c_.b_fornecedor->SetEnabled(semPartes);
}

void TDistribuicaoItem::b_add_obj_custo_empenhoClick(ui::Component*) {
    // The button's state is tested here as well, so a direct call to the handler obeys it too.
    if (!c_.b_add_obj_custo_empenho->Enabled()) return;
    // 1. The item's warehouse must belong to the company.
    if (ValorParte(Item("CODIGO_ALMOXARIFADO")) > 0 && c_.validaAlmoxarifado &&
        c_.validaAlmoxarifado(ValorParte(Item("CODIGO_ALMOXARIFADO")), ValorParte(Nota("CODIGO_EMPRESA")),
                              ValorParte(Item("CODIGO_MATERIAL")))
            .empty()) {
        // The warehouse check has already shown its own message, so this just returns the user to
        // the material, unticks the application type and stops before the item is saved.
        if (c_.DBEdit1->Showing() && c_.DBEdit1->CanFocus()) c_.DBEdit1->SetFocus();
        c_.cbTipoAplicacao->SetChecked(false);
        core::Abort();
    }
    // 2-3. The share hangs on the stored item; nothing is added once all is distributed.
    c_.gravaItem();
    // Read again for the stored item: its material may have been typed since the page opened.
    AbreDistribuicao();
    // Both conditions are needed. An item worth nothing also has 0 left to distribute, but with
    // nothing distributed yet it may still receive a share; a balance of 0 with 500 distributed is
    // refused.
    if (!c_.Q_Total_Custo->IsEmpty() && ValorParte(c_.Q_Total_Custo->FieldByName("A_DISTRIBUIR")) == 0 &&
        ValorParte(c_.Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO")) > 0)
        RecusaParte("Não há mais Saldo a ser Distribuído!!!", ui::mtWarning);
    // 4.
    c_.consultas->ValidaNotaAlmoxarifado();
    // 5-6.
    c_.editor()->NovoRegistro(c_.Q_Objeto_Custo_Empenho);
    // The new row was inserted where the cursor stood: read again, in key order.
    AbreDistribuicao();
    // Must follow the reopening, since the lock is decided by whether the list now holds a row.
    TravaMaterialDistribuido();
}

void TDistribuicaoItem::b_modify_obj_custo_empenhoClick(ui::Component*) {
    if (!c_.b_modify_obj_custo_empenho->Enabled()) return;
    // The share is edited against the saved item, so the item is stored before the editor opens.
    c_.gravaItem();
    // Checked again after the save, which may have changed the button or the list; with no share
    // to change, the editor is not opened.
    if (!c_.b_modify_obj_custo_empenho->Enabled() || !c_.Q_Objeto_Custo_Empenho->Active() ||
        c_.Q_Objeto_Custo_Empenho->IsEmpty())
        return;
    c_.editor()->AlteraRegistro(c_.Q_Objeto_Custo_Empenho);
    // The list is left open, so the grid stays on the share just edited and only the balance is
    // refreshed.
    AbreTotalCusto();
}

void TDistribuicaoItem::b_exc_obj_custo_empenhoClick(ui::Component*) {
    if (!c_.b_exc_obj_custo_empenho->Enabled() || !c_.Q_Objeto_Custo_Empenho->Active() ||
        c_.Q_Objeto_Custo_Empenho->IsEmpty())
        return;
    // Unlike adding and changing, deleting does not save the item first.
    c_.editor()->ExcluiRegistro(c_.Q_Objeto_Custo_Empenho);
    AbreTotalCusto();
    // Removing the last share unlocks the material and its search again.
    TravaMaterialDistribuido();
}

void TDistribuicaoItem::Q_Objeto_Custo_EmpenhoBeforeDelete(db::DataSet* DataSet) {
    // Done before the delete, while the share's key can still be read from the row; afterwards the
    // expense could not be found through it.
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::LiberaDespesa(ChaveParte(DataSet->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")));
}

bool TDistribuicaoItem::MaterialFamiliaCombustivel() {
    auto q = NovaQuery(DistribuicaoItem_sql::Q_MaterialFamiliaCombustivel);
    ParamChave(q.get(), "CODIGO_MATERIAL", ChaveParte(Item("CODIGO_MATERIAL")));
    ParamChave(q.get(), "CODIGO_EMPRESA", ChaveParte(Nota("CODIGO_EMPRESA")));
    q->Open();
    // The query's first column is read as a number, and anything above zero means the material is
    // fuel for this company.
    return q->Fields(0)->AsInteger() > 0;
}

void TDistribuicaoItem::TabSheet2Show(ui::Component*) {
    // The entry category's flags as they stand, as the share editor reads them.
    auto categoria = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_INFORMAR_EQUIPAMENTO);
    ParamChave(categoria.get(), "SEQUENCIAL_NOTA_ENTRADA", ChaveParte(Item("SEQUENCIAL_NOTA_ENTRADA")));
    categoria->Open();
    // An invoice for which the query finds no row counts as having the flag off, so the columns
    // are hidden.
    const auto marcado = [&categoria](const char* campo) {
        return !categoria->IsEmpty() && categoria->FieldByName(campo)->AsInteger() == 1;
    };
    // The material is looked up only when the category asks for the equipment, which spares a
    // query on other invoices.
    const bool combustivel = marcado("INFORMAR_EQUIPAMENTO") && MaterialFamiliaCombustivel();
    const bool ordens = marcado("EXIGE_OS_MNT_APLICACAO_DIRETA");
    // Columns are shown or hidden in pairs on each display of the page; a column the grid does not
    // have is skipped.
    for (auto [campo, visivel] : {std::pair{"QUANTIDADE_COMBUSTIVEL", combustivel}, {"KM_ATUAL", combustivel},
                                  {"NUM_OS_SERVICO", ordens}, {"QUANTIDADE_OS_MANUTENCAO", ordens}})
        if (ui::GridColumn* c = c_.DBGridDistribuicao->ColumnByField(campo)) c->SetVisible(visivel);
}

void TDistribuicaoItem::Q_Objeto_Custo_EmpenhoAfterInsert(db::DataSet* DataSet) {
    // The key is drawn at insert rather than at post, because the balance check in BeforePost
    // needs it to tell this share from the item's others.
    DataSet->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")
        ->SetAsInteger(ProximaSequencia("korva_mat.sq_objeto_custo_item_entrada"));
    // The balance may not have been read yet. If the total query returns no row, VALOR is left for
    // the user to fill.
    if (!c_.Q_Total_Custo->Active()) AbreTotalCusto();
    if (!c_.Q_Total_Custo->IsEmpty())
        DataSet->FieldByName("VALOR")->SetValue(c_.Q_Total_Custo->FieldByName("A_DISTRIBUIR")->Value());
    // These are the keys the list is filtered by; without them the new share would not come back
    // when the list is reopened.
    for (const char* campo : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
        DataSet->FieldByName(campo)->SetValue(Item(campo)->Value());
}

void TDistribuicaoItem::Q_Objeto_Custo_EmpenhoBeforePost(db::DataSet* DataSet) {
    // Without an editor the balance check still applies, but the checks on asset, account, fuel
    // and maintenance order are skipped, since they depend on what the editor shows.
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* editor = c_.editor ? c_.editor() : nullptr;
    // 1. Not above what the item leaves beside its other shares.
    auto outras = NovaQuery(DistribuicaoItem_sql::Q_OutrasPartes);
    ParamChave(outras.get(), "ID_OBJETO_CUSTO_ITEM_ENTRADA", ChaveParte(DataSet->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")));
    for (const char* campo : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
        ParamChave(outras.get(), campo, ChaveParte(Item(campo)));
    outras->Open();
    // The item's goods, expenses, IPI, freight and ICMS ST less its other shares. With goods 1000,
    // IPI 100, freight 50 and other shares of 400, the balance is 750: a share of 750.00 passes
    // and 750.01 is refused.
    const double saldo = ValorParte(Item("DESPESAS_ACESSORIAS")) + ValorParte(Item("VALOR_MERCADORIA")) +
                         ValorParte(Item("VALOR_IPI")) + ValorParte(Item("VALOR_FRETE")) -
                         ValorParte(outras->Fields(0)) + ValorParte(Item("VALOR_ICMS_ST"));
    // Compared in whole cents, so a binary rounding residue in the sum does not refuse a share
    // that equals the balance.
    if (CentavosPar(saldo) < CentavosPar(ValorParte(DataSet->FieldByName("VALOR"))))
        RecusaParte("Valor maior que saldo a ser Distribuído!!!", ui::mtWarning);
    // 2. The asset, where the category asks for it.
    if (editor && editor->DBEdit4->Visible()) {
        db::Field* codigo = DataSet->FieldByName("CODIGO_BEM");
        db::Field* idBem = DataSet->FieldByName("ID_BEM");
        // The typed code decides and the id is derived from it again at every post, so an id left
        // from an earlier code cannot survive a blank or unknown one.
        if (codigo->IsNull()) {
            idBem->Clear();
        } else {
            const Variant id = BuscaValor("KORVA_FIS.BEM", "ID_BEM", "CODIGO_BEM", Variant(codigo->AsInteger()));
            if (id.IsNull() || id.IsEmpty()) idBem->Clear();
            else idBem->SetAsInteger(id.AsInteger());
        }
        // A blank code and a code that matches no asset both arrive here with a null id and get
        // the same refusal.
        if (idBem->IsNull()) RecusaParte("É obrigatório a escolha um patrimônio.!", ui::mtWarning, editor->DBEdit4);
        // Any write-off date refuses the asset, whether it lies in the past or the future.
        const Variant baixa = BuscaValor("KORVA_FIS.BEM", "DATA_BAIXA", "ID_BEM", Variant(idBem->AsInteger()));
        if (!baixa.IsNull() && !baixa.IsEmpty())
            RecusaParte("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.", ui::mtError);
        // The cost object can be tied to an asset of its own, so it is checked separately from the
        // typed one. No row, or a null first column, lets the share through.
        if (!DataSet->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) {
            auto bem = NovaQuery(DistribuicaoItem_sql::Q_BemDoObjeto);
            ParamChave(bem.get(), "CODIGO_OBJETO_CUSTO", DataSet->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger());
            bem->Open();
            if (!bem->IsEmpty() && !bem->Fields(0)->IsNull())
                RecusaParte("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi "
                            "baixado. Por favor verifique.",
                            ui::mtError);
        }
    }
    // 3. With the unified chart, the account decides the cost object.
    if (editor && editor->plano_contas_unificado == 1) {
        // Called before Q_ContaContabil is read, so that the answer concerns the account of this
        // share and not one checked earlier.
        editor->verifica_conta_contabil(ChaveParte(DataSet->FieldByName("CODIGO_EMPENHO")));
        db::Query* conta = editor->Q_ContaContabil.get();
        const bool achou = conta && !conta->IsEmpty();
        // An account with cost objects accepts just those tied to it; an account without any skips
        // this lookup.
        if (achou && conta->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() >= 1) {
            auto objeto = NovaQuery(DistribuicaoItem_sql::Q_ObjetoDaConta);
            ParamChave(objeto.get(), "CODIGO_OBJETO_CUSTO", ChaveParte(DataSet->FieldByName("CODIGO_OBJETO_CUSTO")));
            ParamChave(objeto.get(), "CODIGO_CONTA_CONTABIL", conta->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger());
            objeto->Open();
            if (objeto->IsEmpty())
                RecusaParte("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
                            ui::mtError);
        }
        // When the account is not found or takes no cost centre, the cost object is dropped
        // silently instead of refusing the share.
        if (!achou || conta->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() == 0)
            DataSet->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        // A share without an account is not checked against the company's list here.
        if (!DataSet->FieldByName("CODIGO_EMPENHO")->IsNull()) {
            // The editor's own list of the company's accounts, for this account.
            auto valida = editor->ListaContasUnificadas(DataSet->FieldByName("CODIGO_EMPENHO")->AsInteger());
            valida->Open();
            if (valida->IsEmpty())
                RecusaParte("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                            "É necessário configurá-la no cadastro de Plano de Contas! ",
                            ui::mtError);
        }
    }
    // 4. Fuel shares carry their quantity and odometer.
    if (editor && editor->gpbFrotas->Visible() &&
        (ValorParte(DataSet->FieldByName("QUANTIDADE_COMBUSTIVEL")) <= 0 || ValorParte(DataSet->FieldByName("KM_ATUAL")) < 1))
        RecusaParte("O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são "
                    "obrigatórios!",
                    ui::mtWarning);
    // 5. The maintenance order the category asks for, among those of the invoice's orders.
    if (editor && editor->grpManutencaoIndustrial->Visible() && Nota("SITUACAO")->AsString() != "F") {
        // Reached when the editor shows the maintenance group and the invoice status is not F. A
        // null order number reads as 0 and is refused like a typed 0.
        if (ChaveParte(DataSet->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")) == 0)
            RecusaParte("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do "
                        "item!",
                        ui::mtWarning);
        if (ValorParte(DataSet->FieldByName("QUANTIDADE_OS_MANUTENCAO")) == 0)
            RecusaParte("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na "
                        "distribuição financeira do item!",
                        ui::mtWarning);
        // Zero asks for the maintenance orders of all the invoice's purchase orders, not for one
        // in particular.
        auto ordens = OrdensServicoIndustrial(0);
        // An empty list starts the search as found, so an invoice with no related maintenance
        // orders accepts the number typed; otherwise it must match one in the list.
        bool achou = ordens->IsEmpty();
        for (ordens->First(); !achou && !ordens->Eof(); ordens->Next())
            achou = ordens->Fields(0)->AsInteger() == DataSet->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->AsInteger();
        if (!achou)
            RecusaParte("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do "
                        "item que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!",
                        ui::mtWarning);
    }
    // Reached only when every check has passed, because a refusal aborts, so the remembered unit
    // cost changes with an accepted share alone.
    if (c_.valorUnitarioAntigo) *c_.valorUnitarioAntigo = ValorParte(Item("VALOR_UNITARIO"));
}

std::unique_ptr<db::Query> TDistribuicaoItem::OrdensServicoIndustrial(std::int64_t ordem) {
    // The query is returned open and owned by the caller, and is freed with the returned pointer.
    auto q = NovaQuery(DistribuicaoItem_sql::Q_VerificaOrdemServicoIndustrial);
    ParamChave(q.get(), "SEQUENCIAL_NOTA_ENTRADA", ChaveParte(Item("SEQUENCIAL_NOTA_ENTRADA")));
    ParamChave(q.get(), "SEQUENCIAL_ORDEM_SERVICO", ordem);
    q->Open();
    return q;
}

void TDistribuicaoItem::SpeedButton1Click(ui::Component*) {
    std::string texto;
    // The search takes a single text, so the stored SQL lines are joined with line breaks.
    for (const std::string& l : DistribuicaoItem_sql::PesquisaTabelaRateio) texto += l + "\n";
    const Variant v = PesquisaGlobal2().Open(texto, 1, 2, 1, pgWordSearch);
    // Closing the search without a choice leaves the table number and its description as they
    // were.
    if (v.IsNull() || v.IsEmpty()) return;
    c_.Edit2->SetText(v.AsString());
    // Setting the text from code does not pass through the field's exit, so the description is
    // refreshed by calling the handler.
    Edit2Exit(c_.Edit2);
}

void TDistribuicaoItem::Edit2Exit(ui::Component*) {
    std::int64_t tabela = 0;
    const std::string texto = core::Trim(c_.Edit2->Text());
    // Blank or non-numeric text clears the description without a message, and so does a number no
    // table has. SpeedButton2Click is where a bad number stops the user.
    if (texto.empty() || !core::TryStrToInt64(texto, tabela)) {
        c_.lblTabelaRateio->SetCaption("");
        return;
    }
    const Variant d = BuscaValor("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", Variant(tabela));
    c_.lblTabelaRateio->SetCaption(d.IsNull() || d.IsEmpty() ? "" : d.AsString());
}

void TDistribuicaoItem::Edit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // The key obeys the search button's state, so disabling the button closes both ways in.
    if (Key == kF3Tabela && c_.SpeedButton1->Enabled()) SpeedButton1Click(c_.SpeedButton1);
}

void TDistribuicaoItem::SpeedButton2Click(ui::Component*) {
    // The item is stored before the table is applied, since the shares are created in the database
    // from its keys. The save happens even when the box is blank or the user then answers no.
    c_.gravaItem();
    const std::string texto = core::Trim(c_.Edit2->Text());
    if (texto.empty()) return;
    if (ui::MessageDlg(
            "Deseja incluir a Distribuição Financeira com base na Tabela " + c_.lblTabelaRateio->Caption() + "?",
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // A table number that is not a number stops here, before anything is written.
    const std::int64_t tabela = core::StrToInt64(texto);
    auto aplica = NovaQuery(DistribuicaoItem_sql::IncluiDistribuicaoTabela);
    ParamChave(aplica.get(), "p_id_tabela_rateio", tabela);
    ParamChave(aplica.get(), "p_codigo_almoxarifado", ChaveParte(Item("CODIGO_ALMOXARIFADO")));
    ParamChave(aplica.get(), "p_codigo_material", ChaveParte(Item("CODIGO_MATERIAL")));
    ParamChave(aplica.get(), "p_sequencial_nota_entrada", ChaveParte(Nota("SEQUENCIAL_NOTA_ENTRADA")));
    // The statement writes to the database directly, outside the open list, so the new shares
    // appear only after AbreDistribuicao reads them.
    aplica->ExecSQL();
    AbreDistribuicao();
    // The table may have created the item's first shares, so the material is locked just as after
    // adding one by hand.
    TravaMaterialDistribuido();
}

/*
 * Ties an invoice to the contract instalment, purchase closing, cattle orders and fuel orders it
 * belongs to. The contract, the instalment and the closing are fields of the header: a search or a
 * typed code fills them, the exit handler completes or rejects them, and they are stored when the
 * form saves. The orders are links written at once by their own statements under the invoice's
 * key, so the header is saved before one is added and the list is read again afterwards. The flags
 * that decide what applies belong to the form and are read through pointers at the moment of use.
 */
#include "purchasing/invoice/ContratosNota.h"

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/ContratosNota.sql.h"
#include "purchasing/invoice/Recusas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// A statement with its shared piece put in place of the piece's /*name*/ mark.
std::string ComTrecho(const std::vector<std::string>& linhas, const std::string& nome,
                      const std::vector<std::string>& trecho) {
    // Each line of the piece keeps a line break, so that the last word of one line does not run
    // into the first of the next.
    std::string pedaco;
    for (const std::string& l : trecho) pedaco += l + "\n";
    const std::string marca = "/*" + nome + "*/";
    std::string texto;
    // The line is copied because the replacement changes it, and the statement's own lines are
    // shared by later calls.
    for (std::string l : linhas) {
        if (const auto p = l.find(marca); !nome.empty() && p != std::string::npos) l.replace(p, marca.size(), pedaco);
        texto += l + "\n";
    }
    return texto;
}
std::string Unidas(const std::vector<std::string>& linhas) { return ComTrecho(linhas, "", {}); }
// The contract and instalment searches and the reads made on leaving the edits take the same
// piece, so a change to it reaches both what is offered and what is accepted when typed.
std::string ComTitulosLivres(const std::vector<std::string>& linhas) {
    return ComTrecho(linhas, "TitulosContratoLivres", ContratosNota_sql::TitulosContratoLivres);
}
// The closing's search and its check on exit share this piece for the same reason.
std::string ComFechamentosLivres(const std::vector<std::string>& linhas) {
    return ComTrecho(linhas, "FechamentosLivres", ContratosNota_sql::FechamentosLivres);
}

void Foca(ui::WinControl* c) {
    // A control on a hidden page or group is passed over, since focusing one that cannot take it
    // would raise an error.
    if (c->Showing() && c->CanFocus()) c->SetFocus();
}

}  // namespace

TContratosNota::TContratosNota(ui::Component* dono, ui::WinControl* bloco, TContextoContratosNota contexto)
    : contexto_(std::move(contexto)) {
    // The controls bound below exist only after this call.
    CriaComponentes(this, dono, bloco);
    for (ui::DBEdit* e : {edtContrato, edtParcela, DBE_ComissaoEntidade}) e->SetDataSource(contexto_.dsCabecalho);
    for (ui::DBText* t : {txtContrato, txtValor}) t->SetDataSource(contexto_.dsCabecalho);
    edtDataVencimento->SetDataSource(contexto_.dsCabecalho);
}

// The contract wins over the orders: with contrato true both order groups are hidden whatever
// their own arguments say. The closing panel is independent of the three.
void TContratosNota::MostraGrupos(bool contrato, bool ordemAbastecimento, bool ordemCompraAnimais, bool fechamento) {
    grbContratoDespesas->SetVisible(contrato);
    gbOrdemAbastecimento->SetVisible(ordemAbastecimento && !contrato);
    groupOrdemCompraAnimais->SetVisible(ordemCompraAnimais && !contrato);
    Pnl_FechamentoComissaEntidade->SetVisible(fechamento);
    HabilitaContrato();
    // The commission is tested first, so it names the label when both flags are on. With both off
    // the label shows the freight.
    Lb_ComissaoEntidade->SetCaption(contexto_.validaComissaoCompra && *contexto_.validaComissaoCompra
                                        ? "Fechamento Comissão Compra"
                                        : "Fechamento Frete Compra");
}

// To be called when the form moves to another invoice, since the lists keep the rows of the key
// they were opened with.
void TContratosNota::Abre() {
    AbreOrdensCompraAnimais();
    AbreOrdensAbastecimento();
    Q_CartaFrete->Close();
    // Most of the work is skipped for an invoice without a freight letter: the query stays closed,
    // so an earlier invoice's letter is not left behind in it.
    if (Cabecalho("SEQUENCIAL_CARTA_FRETE")->IsNull()) {
        gbCartaFrete->SetVisible(false);
    } else {
        Q_CartaFrete->ParamByName("SEQUENCIAL_CARTA_FRETE")->SetAsInteger(Cabecalho("SEQUENCIAL_CARTA_FRETE")->AsInteger());
        Q_CartaFrete->Open();
        gbCartaFrete->SetVisible(true);
    }
    HabilitaContrato();
}

// The contract's edits follow the invoice's situation (an open or divergent invoice only).
void TContratosNota::HabilitaContrato() {
    // The two buttons are switched along with the edits, and the F3 handlers look at the buttons,
    // so the keyboard searches are locked as well.
    const bool editavel = Editavel();
    for (ui::Control* c : {static_cast<ui::Control*>(edtContrato), static_cast<ui::Control*>(btnContrato),
                           static_cast<ui::Control*>(edtParcela), static_cast<ui::Control*>(btnParcela),
                           static_cast<ui::Control*>(edtDataVencimento)})
        c->SetEnabled(editavel);
}

// Links are inserted and deleted by separate statements, so the grid shows them only after this
// read.
void TContratosNota::AbreOrdensCompraAnimais() {
    qryOrdCompAnimais->Close();
    qryOrdCompAnimais->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    qryOrdCompAnimais->Open();
}

// This also runs after a failed link or unlink, to show what the database really holds.
void TContratosNota::AbreOrdensAbastecimento() {
    Q_OrdemAbastecimento->Close();
    Q_OrdemAbastecimento->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    Q_OrdemAbastecimento->Open();
}

// Any situation other than these two, an empty one included, locks the contract's fields.
bool TContratosNota::Editavel() const {
    const std::string s = Cabecalho("SITUACAO")->AsString();
    return s == "A" || s == "D";
}

void TContratosNota::EmEdicao() {
    const auto s = contexto_.cabecalho->State();
    // An insertion in progress is left as it is; only a header in another state is moved to edit.
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
}

// ---- the expense contract ----

void TContratosNota::LimpaContrato() {
    // The header must already be in edit. The title's key, SEQUENCIAL_TITULO_PAGAR, is not in this
    // list; edtContratoExit clears it separately when the contract is emptied.
    for (const char* c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
        Cabecalho(c)->Clear();
}

void TContratosNota::btnContratoClick(ui::Component*) {
    Foca(edtContrato);
    if (Cabecalho("CODIGO_FORNECEDOR")->IsNull()) {
        LimpaContrato();
        compras::Aviso("É necessário informar o fornecedor!");
    }
    // The search receives the supplier, so only that supplier's contracts are meant to be offered,
    // and the invoice's key for the shared piece on free titles.
    const Variant v = PesquisaComCodigos(ComTitulosLivres(ContratosNota_sql::PesquisaContrato),
                                         {{"SEQUENCIAL_NOTA_ENTRADA", Variant(Chave())},
                                          {"CODIGO_FORNECEDOR", Variant(Cabecalho("CODIGO_FORNECEDOR")->AsInteger())}},
                                         1, 1, 1);
    // A search left without a choice keeps the present contract and does not put the header in
    // edit.
    if (v.IsNull()) return;
    EmEdicao();
    Cabecalho("ID_CONTRATO")->SetAsInteger(v.AsInteger());
    // The handler is called directly to bring the description and move on to the instalment, as if
    // the number had been typed.
    edtContratoExit(edtContrato);
}

void TContratosNota::edtContratoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && btnContrato->Enabled()) btnContratoClick(btnContrato);
}

void TContratosNota::edtContratoExit(ui::Component*) {
    // The edit can be left on an invoice that is no longer editable, and the header must not be
    // put in edit by that alone.
    if (!Editavel()) return;
    // Emptying the contract undoes the whole link, including the title's key, so that no
    // instalment remains without its contract.
    if (Cabecalho("ID_CONTRATO")->IsNull()) {
        EmEdicao();
        LimpaContrato();
        Cabecalho("SEQUENCIAL_TITULO_PAGAR")->Clear();
        return;
    }
    if (Cabecalho("CODIGO_FORNECEDOR")->IsNull()) {
        EmEdicao();
        LimpaContrato();
        compras::Aviso("É necessário informar o fornecedor!");
    }
    auto q = NovaQuery(std::vector<std::string>{ComTitulosLivres(ContratosNota_sql::LeContrato)});
    q->ParamByName("ID_CONTRATO")->SetAsInteger(Cabecalho("ID_CONTRATO")->AsInteger());
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->Open();
    EmEdicao();
    // A contract that is not found, or has no free title by the shared piece, loses its
    // description while the typed number stays in the edit.
    if (q->IsEmpty()) Cabecalho("DESCRICAO_CONTRATO")->Clear();
    else Cabecalho("DESCRICAO_CONTRATO")->SetValue(q->FieldByName("DESCRICAO")->Value());
    Foca(edtParcela);
}

void TContratosNota::btnParcelaClick(ui::Component*) {
    Foca(edtParcela);
    if (Cabecalho("ID_CONTRATO")->IsNull()) {
        EmEdicao();
        Cabecalho("NUMERO_TITULO")->Clear();
        compras::Aviso("É necessário informar o contrato antes de pesquisar a parcela!");
    }
    // The contract's key narrows the list to its own instalments, which is why the contract is
    // asked for first.
    const Variant v = PesquisaComCodigos(ComTitulosLivres(ContratosNota_sql::PesquisaParcela),
                                         {{"SEQUENCIAL_NOTA_ENTRADA", Variant(Chave())},
                                          {"ID_CONTRATO", Variant(Cabecalho("ID_CONTRATO")->AsInteger())}},
                                         1, 2, 1);
    if (v.IsNull()) return;
    EmEdicao();
    Cabecalho("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(v.AsInteger());
    // The search gives the title's key, but the edit shows its number, so the number is read
    // separately.
    auto q = NovaQuery(ContratosNota_sql::NumeroTitulo);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(v.AsInteger());
    q->Open();
    if (q->IsEmpty()) Cabecalho("NUMERO_TITULO")->Clear();
    else Cabecalho("NUMERO_TITULO")->SetValue(q->FieldByName("NUMERO_TITULO")->Value());
    // The key is already set at this point, so the handler reads the instalment by key and
    // completes its due date and value.
    edtParcelaExit(edtParcela);
}

void TContratosNota::edtParcelaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && btnParcela->Enabled()) btnParcelaClick(btnParcela);
}

void TContratosNota::edtParcelaExit(ui::Component*) {
    if (!Editavel()) return;
    // Emptying the number unlinks the title: its key and value go with it, or the invoice would
    // still point to a title no longer shown.
    if (Cabecalho("NUMERO_TITULO")->IsNull() || Cabecalho("NUMERO_TITULO")->AsString().empty()) {
        EmEdicao();
        for (const char* c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"}) Cabecalho(c)->Clear();
        return;
    }
    if (Cabecalho("ID_CONTRATO")->IsNull()) {
        EmEdicao();
        for (const char* c : {"NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"}) Cabecalho(c)->Clear();
        compras::Aviso("É necessário informar o contrato!");
    }
    // The key decides when there is one, since it names a single title. A number typed without a
    // key is looked up together with its contract, as numbers may repeat between contracts.
    const bool porChave = !Cabecalho("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    auto q = NovaQuery(std::vector<std::string>{
        ComTitulosLivres(porChave ? ContratosNota_sql::LeParcelaPorChave : ContratosNota_sql::LeParcelaPorNumero)});
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    // The two statements have different parameters, so each branch fills only its own; the
    // invoice's key above is common to both.
    if (porChave) {
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Cabecalho("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    } else {
        q->ParamByName("ID_CONTRATO")->SetAsInteger(Cabecalho("ID_CONTRATO")->AsInteger());
        q->ParamByName("NUMERO_TITULO")->SetAsString(Cabecalho("NUMERO_TITULO")->AsString());
    }
    q->Open();
    // When nothing is found the header keeps what it had, and the due date and value are not
    // touched.
    if (q->IsEmpty()) return;
    EmEdicao();
    Cabecalho("VENCIMENTO_PARCELA")->SetValue(q->FieldByName("DATA_VENCIMENTO")->Value());
    // The number is written back from the title itself, so the edit agrees with the row that was
    // read.
    Cabecalho("NUMERO_TITULO")->SetValue(q->FieldByName("NUMERO_TITULO")->Value());
    Cabecalho("VALOR_TITULO")->SetValue(q->FieldByName("VALOR")->Value());
}

void TContratosNota::edtDataVencimentoExit(ui::Component*) {
    // The rule is for expense contracts only; a flag that was not handed over counts as no
    // contract.
    if (!contexto_.contratoDespesa || *contexto_.contratoDespesa != 1) return;
    db::Field* entrada = Cabecalho("DATA_ENTRADA");
    db::Field* vencimento = Cabecalho("VENCIMENTO_PARCELA");
    // Without an entry date there is nothing to compare. A missing due date, on the contrary, is
    // refused below. With an entry on the 10th at 15:00, a due date on the 10th passes and one on
    // the 9th does not.
    if (entrada->IsNull()) return;
    // Whole days: a due date on the entry day is not earlier than it.
    if (vencimento->IsNull() || core::DateOf(vencimento->AsDateTime()) < core::DateOf(entrada->AsDateTime()))
        compras::Erro("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                      "título do contrato!");
}

void TContratosNota::controlaBotoesTitulosPagar() {
    ui::Control* botoes[] = {contexto_.addVencimento, contexto_.modificaVencimento, contexto_.excluiVencimento};
    // This setting is tested first and locks all three buttons, whether or not there is a
    // contract.
    if (contexto_.obrigatorioTituloPagar && *contexto_.obrigatorioTituloPagar == 2) {
        for (ui::Control* b : botoes) b->SetEnabled(false);
        return;
    }
    // Without a contract the buttons keep the state the form gave them.
    if (!contexto_.contratoDespesa || *contexto_.contratoDespesa != 1) return;
    const bool titulos = contexto_.temTitulos && contexto_.temTitulos();
    // Under a contract the titles come from it, so none can be added or removed here. Changing one
    // needs an existing title and the credit flag at 0; a flag not handed over keeps the button
    // off.
    contexto_.addVencimento->SetEnabled(false);
    contexto_.modificaVencimento->SetEnabled(titulos && contexto_.creditoIcmsAtivoPermanente &&
                                             *contexto_.creditoIcmsAtivoPermanente == 0);
    contexto_.excluiVencimento->SetEnabled(false);
}

void TContratosNota::BotoesOrdensAnimaisPeloGrupo(bool importada) {
    // The argument can only enable the group. With false the group keeps its state and the two
    // buttons are just brought into line with it.
    if (importada) groupOrdemCompraAnimais->SetEnabled(true);
    const bool ativo = groupOrdemCompraAnimais->Enabled();
    btnAdicionaOc->SetEnabled(ativo);
    btnExcluiOc->SetEnabled(ativo);
}

// ---- the purchase closing ----

bool TContratosNota::FechamentoAtivo() const {
    // Either flag is enough, and a pointer not handed over counts as off.
    return (contexto_.validaComissaoCompra && *contexto_.validaComissaoCompra) ||
           (contexto_.validaFechamentoFreteCompra && *contexto_.validaFechamentoFreteCompra);
}

void TContratosNota::b_comissaoentidadeClick(ui::Component*) {
    // The supplier is needed before the search because the closings are looked up by it.
    if (Cabecalho("CODIGO_FORNECEDOR")->IsNull()) {
        ui::MessageDlg("Informe o Fornecedor!", ui::mtWarning, {ui::mbOK});
        if (contexto_.focaFornecedor) contexto_.focaFornecedor();
        return;
    }
    if (!FechamentoAtivo()) return;
    // With both flags on the commission prevails, here and in the exit handler, so the closing is
    // searched and checked under the same kind.
    const bool comissao = contexto_.validaComissaoCompra && *contexto_.validaComissaoCompra;
    const Variant v = PesquisaComCodigos(ComFechamentosLivres(ContratosNota_sql::PesquisaFechamento),
                                         {{"COMISSAO_COMPRA", Variant(std::int64_t{comissao ? 1 : 0})},
                                          {"CODIGO_FORNECEDOR", Variant(Cabecalho("CODIGO_FORNECEDOR")->AsInteger())},
                                          {"SEQUENCIAL_NOTA_ENTRADA", Variant(Chave())}},
                                         4, 1, 1);
    if (v.IsNull()) return;
    EmEdicao();
    Cabecalho("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(v.AsInteger());
    // The chosen closing is checked like a typed one, so it can still be refused.
    DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

void TContratosNota::DBE_ComissaoEntidadeKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_comissaoentidadeClick(b_comissaoentidade);
}

void TContratosNota::DBE_ComissaoEntidadeExit(ui::Component*) {
    // An empty closing is accepted without a message, and nothing is checked when neither kind is
    // in use.
    if (Cabecalho("ID_CONTA_CORRENTE_ENTIDADE")->IsNull() || !FechamentoAtivo()) return;
    const bool comissao = contexto_.validaComissaoCompra && *contexto_.validaComissaoCompra;
    auto q = NovaQuery(std::vector<std::string>{ComFechamentosLivres(ContratosNota_sql::LeFechamento)});
    q->ParamByName("COMISSAO_COMPRA")->SetAsInteger(comissao ? 1 : 0);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    q->ParamByName("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(Cabecalho("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger());
    q->Open();
    // The refusal takes the closing off the header and gives the focus back. It returns normally,
    // so a caller with more code after it has to return by itself.
    auto recusa = [&](const std::string& texto) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        // The edit can be left while the header is only being browsed, and clearing the field
        // needs it in edit.
        EmEdicao();
        Cabecalho("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
        Foca(DBE_ComissaoEntidade);
    };
    // No row covers several causes at once, which is why the message lists them all, worded for
    // the commission or the freight.
    if (q->IsEmpty()) {
        recusa(std::string("Código de Fechamento não Localizado!\rVerifique se ") +
               (comissao ? "a Comissão Compra foi fechada ou " : "o Frete Compra foi fechado ou ") +
               "\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
               "\rSe está setado a Data de Início do Processo de Fechamento de " +
               (comissao ? "Comissão de Compra" : "Frete Compra") +
               " no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título "
               "a pagar!");
        return;
    }
    // An entity with several supplier codes has a row for each: the closing is the header's
    // supplier's when one of them is its code.
    const std::int64_t fornecedor = Cabecalho("CODIGO_FORNECEDOR")->AsInteger();
    // One matching row is enough: for a header with supplier 30 and rows 10, 20 and 30 the third
    // ends the search. The refusal comes only after the last row.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("CODIGO_FORNECEDOR")->AsInteger() == fornecedor) return;
    recusa("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
}

// ---- cattle purchase orders ----

void TContratosNota::btnAdicionaOcClick(ui::Component*) {
    // The handler can be called without a click, so the button's state is tested here too.
    if (!btnAdicionaOc->Enabled()) return;
    EmEdicao();
    // The save demands a cattle order for some categories: this one is about to be added.
    if (contexto_.validaOrdemCompraAnimais) *contexto_.validaOrdemCompraAnimais = false;
    try {
        // The link is written under the invoice's key by a statement of its own, so the invoice
        // has to be saved before it.
        if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    } catch (...) {
        // The demand is restored on a failed save as well. Otherwise later saves would go through
        // without a cattle order.
        if (contexto_.validaOrdemCompraAnimais) *contexto_.validaOrdemCompraAnimais = true;
        throw;
    }
    if (contexto_.validaOrdemCompraAnimais) *contexto_.validaOrdemCompraAnimais = true;
    // The save may have taken the header out of edit, so it is put back for the clerk to go on.
    EmEdicao();
    Foca(grd_OrdCompAnimais);
    const Variant v = PesquisaComCodigos(Unidas(ContratosNota_sql::PesquisaOrdemCompraGado),
                                         {{"SEQUENCIAL_NOTA_ENTRADA", Variant(Chave())}}, 1, 4, 1);
    // Leaving the search without a choice inserts nothing, but the header stays saved.
    if (!v.IsNull()) {
        auto q = NovaQuery(ContratosNota_sql::InsereOrdemCompraGado);
        // The link has a key of its own, taken from a sequence, apart from the keys of the invoice
        // and the order.
        q->ParamByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
            ->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"));
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
        q->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(v.AsInteger());
        q->ExecSQL();
    }
    AbreOrdensCompraAnimais();
}

void TContratosNota::btnExcluiOcClick(ui::Component*) {
    // An empty list has no current row to take a key from, so the command ends before asking.
    if (!btnExcluiOc->Enabled() || !qryOrdCompAnimais->Active() || qryOrdCompAnimais->IsEmpty()) return;
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    auto q = NovaQuery(ContratosNota_sql::ExcluiOrdemCompraGado);
    // The row is named by the link's own key, not by the order's number.
    q->ParamByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
        ->SetAsInteger(qryOrdCompAnimais->FieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")->AsInteger());
    q->ExecSQL();
    AbreOrdensCompraAnimais();
}

void TContratosNota::qryOrdCompAnimaisAfterOpen(db::DataSet* DataSet) {
    // The field belongs to the opened query, so the format is set after the open.
    DataSet->FieldByName("VALOR_TOTAL")->SetDisplayFormat("###,###,##0.00");
}

// ---- fuel orders ----

void TContratosNota::btnAdicionaOrdemAbastecimentoClick(ui::Component*) {
    if (!btnAdicionaOrdemAbastecimento->Enabled()) return;
    Foca(grd_OrdemAbastecimento);
    EmEdicao();
    // Saved first for the same reason as with the cattle orders, but no demand has to be lifted
    // around this save.
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    EmEdicao();
    const Variant v = PesquisaComCodigos(
        Unidas(ContratosNota_sql::PesquisaOrdemAbastecimento),
        {{"CODIGO_FORNECEDOR",
          Cabecalho("CODIGO_FORNECEDOR")->IsNull() ? Variant() : Variant(Cabecalho("CODIGO_FORNECEDOR")->AsInteger())}},
        1, 1, 1);
    if (v.IsNull()) return;
    try {
        auto q = NovaQuery(ContratosNota_sql::LigaOrdemAbastecimento);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
        q->ParamByName("CODIGO_ORDEM_ABASTECIMENTO")->SetAsInteger(v.AsInteger());
        q->ExecSQL();
    } catch (...) {
        // The list is read again before the error goes on, so the grid matches the database while
        // the message is shown.
        AbreOrdensAbastecimento();
        throw;
    }
    AbreOrdensAbastecimento();
}

void TContratosNota::btnExcluiOrdemAbastecimentoClick(ui::Component*) {
    // The confirmation comes before the test for an empty list, so the question is asked even when
    // there is nothing to remove.
    if (ui::MessageDlg("Deseja remover a Ordem de Abastecimento selecionada?", ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // An empty list removes nothing.
    if (Q_OrdemAbastecimento->Active() && !Q_OrdemAbastecimento->IsEmpty()) {
        try {
            auto q = NovaQuery(ContratosNota_sql::DesligaOrdemAbastecimento);
            // The link is found by the key of the selected row, so the list must still be open
            // when the statement runs.
            q->ParamByName("ID_CTE_VIAGEM_ABASTECIMENTO")
                ->SetAsInteger(Q_OrdemAbastecimento->FieldByName("ID_CTE_VIAGEM_ABASTECIMENTO")->AsInteger());
            q->ExecSQL();
        } catch (...) {
            AbreOrdensAbastecimento();
            throw;
        }
    }
    AbreOrdensAbastecimento();
}

// The menu goes through the button, so both take the same path with the same confirmation.
void TContratosNota::MenuItem15Click(ui::Component*) { btnExcluiOrdemAbastecimento->Click(); }

void TContratosNota::Q_OrdemAbastecimentoAfterOpen(db::DataSet* DataSet) {
    // The code is filled with zeros up to five digits: 42 shows as 00042, and 123456 is shown
    // whole.
    DataSet->FieldByName("CODIGO_ORDEM_ABASTECIMENTO")->SetDisplayFormat("#00000");
}

void TContratosNota::Q_CartaFreteAfterOpen(db::DataSet* DataSet) {
    // Both columns must be in the query, since FieldByName does not pass over a missing one as
    // FindField does.
    for (const char* c : {"VALOR_CTE", "VALOR_CARTA_FRETE"}) DataSet->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
}

// The helper above is local to this unit; this gives other units the same rule on free titles
// without a second copy of it.
std::string ComTitulosContratoLivres(const std::vector<std::string>& linhas) { return ComTitulosLivres(linhas); }

// The load-list data of the closing window: code edits with their searches (also F3) and
// exit checks, the plate masks, the CT-e order, the transport page of the MDF-e and the
// sanitary certificates.
#include <cstdio>
#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// Refuses an input: shows the message, moves the focus to the edit if one is given and can take
// it, then leaves through core::Abort. Nothing after a call runs, so callers need no return, and
// field changes made before the call are not undone here.
[[noreturn]] void Recusa(ui::Control* foco, const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

// F3 in a code edit opens its search.
void TF_Faturamento_Detalhe_Romaneio::LigaPesquisas() {
    // Makes one key handler per button. The inner lambda captures b by value because the parameter
    // is gone by the time a key is pressed. Clicking the button, rather than calling a search
    // directly, keeps one path for mouse and keyboard.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Component*, ui::Word& k, ui::ShiftState) {
            if (k == 114) b->Click();
        };
    };
    DBEdit2->OnKeyDown = f3(b_transportadora);
    edtPedidoCTe->OnKeyDown = f3(btnPesquisaPedidoCTe);
    DBEdit7->OnKeyDown = f3(b_veiculo);
    DBEdit8->OnKeyDown = f3(b_motorista);
    DBEdit9->OnKeyDown = f3(b_entregador);
    DBE_Entregador2->OnKeyDown = f3(b_entregador2);
    DBEdit15->OnKeyDown = f3(b_setor_entrega);
    DBEProdPredominante->OnKeyDown = f3(B_ProdPredominante);
    DBE_CEPInicial->OnKeyDown = f3(B_CEPInicial);
    DBE_CEPFinal->OnKeyDown = f3(B_CEPFinal);
}

// The search dialog over the window's statement; a chosen code goes into the field and
// the edit's exit runs, a cancelled search changes nothing.
void TF_Faturamento_Detalhe_Romaneio::Pesquisa(const std::vector<std::string>& sql, ui::DBEdit* edit, const char* campo,
                                               const std::function<void()>& saida) {
    if (edit->CanFocus()) edit->SetFocus();
    // F_PesquisaGlobal is one shared dialog, so its statement is cleared and its options are set
    // on each use; otherwise those of an earlier search would apply here.
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    p->Query->Close();
    p->Query->SQL().Clear();
    for (const std::string& l : sql) p->Query->SQL().Add(l);
    p->WordSearch = true;
    p->ResultField = 2;
    Variant v = p->Open();
    if (v.IsNull()) return;
    // Starts an edit only from Browse, so a record already being changed keeps its state; the
    // other handlers follow the same pattern. The exit is then run by hand, because choosing a
    // code in the dialog does not leave the edit.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R(campo)->SetAsFloat(v.AsFloat());
    saida();
}

// The three controls are switched together, so the edit never stands without its label and search
// button.
void TF_Faturamento_Detalhe_Romaneio::ExibePedidoCTe(bool exibe) {
    lblPedidoCTe->SetVisible(exibe);
    edtPedidoCTe->SetVisible(exibe);
    btnPesquisaPedidoCTe->SetVisible(exibe);
}

// The carrier is asked first; the company counts only when the carrier does not have both flags at
// 1. A carrier with 1 and 0 and a company with 1 and 1 give true, while the same carrier with
// company 0 gives false without a second query. A missing row counts as no.
bool TF_Faturamento_Detalhe_Romaneio::GeraMDFeAutomatico(std::int64_t empresa, std::int64_t transportadora) {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::MDFeTransportadora);
    q->ParamByName("T")->SetAsInteger(transportadora);
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("MDFE_GERAR")->AsInteger() == 1 &&
        q->FieldByName("GERA_MDFE_AUTOMATICO")->AsInteger() == 1)
        return true;
    if (empresa <= 0) return false;
    auto e = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::MDFeEmpresa);
    e->ParamByName("E")->SetAsInteger(empresa);
    e->Open();
    return !e->IsEmpty() && e->FieldByName("MDFE_GERAR")->AsInteger() == 1 &&
           e->FieldByName("GERA_MDFE_AUTOMATICO")->AsInteger() == 1;
}

// ---- carrier -----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick(ui::Component*) {
    Pesquisa(U_Faturamento_Detalhe_Romaneio_sql::PesquisaTransportadora, DBEdit2, "SEQUENCIAL_TRANSPORTADORA",
             [this] { DBEdit2Exit(DBEdit2); });
}

// Settles the carrier's name and CT-e order first, then whether the transport page is offered,
// then the page layout. An empty or unknown code clears the name and the order. An inactive
// carrier is refused inside the first step, so the page steps do not run for it.
void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(ui::Component*) {
    auto limpa = [this] {
        // An edit is started only if there is something to clear, so leaving an already empty
        // carrier does not turn the record into a changed one at this step.
        bool muda = !R("RAZAO_SOCIAL")->IsNull() || !R("ID_CTE_PEDIDO")->IsNull();
        if (muda && MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
        if (muda) {
            R("RAZAO_SOCIAL")->Clear();
            R("ID_CTE_PEDIDO")->Clear();
        }
        ExibePedidoCTe(false);
    };
    const bool semTransportadora = R("SEQUENCIAL_TRANSPORTADORA")->IsNull();
    if (semTransportadora) {
        limpa();
    } else {
        auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::Transportadora);
        q->ParamByName("t")->SetAsInteger(R("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
        q->Open();
        if (q->IsEmpty()) {
            limpa();
        } else {
            // The name is written only when it differs, which keeps an unchanged carrier from
            // starting an edit here.
            if (R("RAZAO_SOCIAL")->AsString() != q->FieldByName("razao_social")->AsString()) {
                if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
                R("RAZAO_SOCIAL")->SetValue(q->FieldByName("razao_social")->Value());
            }
            // A carrier without an entity skips the active check, and only a result of 1 from
            // EntidadeAtiva passes it.
            if (!q->FieldByName("id_entidade")->IsNull() &&
                EntidadeAtiva(q->FieldByName("id_entidade")->AsInteger()) != 1)
                Recusa(nullptr,
                       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                       "Entidades! ",
                       ui::mtError);
            ExibePedidoCTe(q->FieldByName("gerar_conhecimento_transporte")->AsInteger() == 1);
        }
    }
    // The carrier test comes first because GeraMDFeAutomatico falls back on the company: without
    // it, the company's flags alone could bring up the page for a load list with no carrier.
    tbsTransporte->SetTabVisible(!semTransportadora && GeraMDFeAutomatico(R("CODIGO_EMPRESA")->AsInteger(),
                                                                          R("SEQUENCIAL_TRANSPORTADORA")->AsInteger()));
    // One visible tab is enough to keep the page control; with none it is hidden as a whole. This
    // has to follow the line that sets the transport tab, since that tab is counted too.
    bool alguma = false;
    for (int i = 0; i < PageControl1->PageCount(); ++i) alguma = alguma || PageControl1->Pages(i)->TabVisible();
    PageControl1->SetVisible(alguma);
    if (!mostrando_) AjustaAlturaTela();
    AbreTiposCarga(false);
    // The defaults are filled in only when the page is offered, after the cargo types have been
    // opened.
    if (tbsTransporte->TabVisible()) PreencheDadosTransporte();
    if (AtualizaValoresTela) AtualizaValoresTela();
}

// ---- CT-e order --------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(ui::Component*) {
    if (edtPedidoCTe->CanFocus()) edtPedidoCTe->SetFocus();
    // The order search is limited by company and issuer, and the issuer is an entity, so the
    // carrier's code is first turned into its ID_ENTIDADE.
    Variant entidade = BuscaValor("KORVA_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA",
                                  Variant(R("SEQUENCIAL_TRANSPORTADORA")->AsInteger()));
    Variant v = PesquisaComCodigos(
        U_Faturamento_Detalhe_Romaneio_sql::PesquisaPedidoCTe[0],
        {{"empresa_cte", Variant(R("CODIGO_EMPRESA")->AsInteger())}, {"emitente_cte", entidade}}, 1, 2, 1);
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // A search that returns null empties the order, whereas Pesquisa leaves its field as it was.
    // The checks of edtPedidoCTeExit are not called from this click.
    if (v.IsNull()) R("ID_CTE_PEDIDO")->Clear();
    else R("ID_CTE_PEDIDO")->SetAsInteger(v.AsInteger());
}

// An empty order is accepted. A filled one must exist, belong to the record's carrier, be neither
// "F" nor "C" and have a balance above zero, tested in that order. The first broken rule stops the
// rest: a closed order of another carrier reports only the carrier.
void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(ui::Component*) {
    if (R("ID_CTE_PEDIDO")->IsNull()) return;
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PedidoCTe);
    q->ParamByName("id")->SetAsInteger(R("ID_CTE_PEDIDO")->AsInteger());
    q->Open();
    if (q->IsEmpty()) Recusa(edtPedidoCTe, "Atenção! Pedido CT-e não cadastrado.", ui::mtInformation);
    // Ends in core::Abort just as Recusa does, so the tests below need no else branches.
    auto confirma = [this](const char* texto) {
        ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbOK});
        if (edtPedidoCTe->CanFocus()) edtPedidoCTe->SetFocus();
        core::Abort();
    };
    if (q->FieldByName("sequencial_transportadora")->AsInteger() != R("SEQUENCIAL_TRANSPORTADORA")->AsInteger())
        confirma("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.");
    if (q->FieldByName("situacao")->AsString() == "F") confirma("Atenção! O Pedido CT-e informado já está Fechado.");
    if (q->FieldByName("situacao")->AsString() == "C") confirma("Atenção! O Pedido CT-e informado foi Cancelado.");
    if (q->FieldByName("saldo")->AsFloat() <= 0)
        Recusa(edtPedidoCTe, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::mtInformation);
}

// ---- vehicle and crew --------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::b_veiculoClick(ui::Component*) {
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    Variant v = PesquisaGlobal5().Open(U_Faturamento_Detalhe_Romaneio_sql::PesquisaVeiculo[0], 2, 1, 3, pgWordSearch);
    if (v.IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("CODIGO_VEICULO")->SetAsInteger(v.AsInteger());
    DBEdit7Exit(DBEdit7);
}

// Brings the vehicle's description and capacity into the record and, when no crew is entered yet,
// proposes the one in the vehicle's parameters. An empty code clears the description and ends
// there, leaving the crew and plate as they are.
void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(ui::Component*) {
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (R("CODIGO_VEICULO")->IsNull()) {
        R("VEICULO_DESCRICAO")->Clear();
        if (AtualizaValoresTela) AtualizaValoresTela();
        return;
    }
    const std::int64_t veiculo = R("CODIGO_VEICULO")->AsInteger();
    // vCodigoVeiculoOld holds the last vehicle accepted here, so leaving the edit again with the
    // same code skips the lookup, the checks and the jump to the driver. It is set only after both
    // refusals, so a refused code is checked again on the next exit.
    if (veiculo != vCodigoVeiculoOld) {
        auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::Veiculo);
        q->ParamByName("c")->SetAsInteger(veiculo);
        q->Open();
        if (q->IsEmpty()) Recusa(nullptr, "Atenção! Veículo não localizado. Verifique!", ui::mtWarning);
        if (q->FieldByName("ativo_inativo")->AsString() != "A")
            Recusa(nullptr, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning);
        vCodigoVeiculoOld = veiculo;
        R("VEICULO_DESCRICAO")->SetValue(q->FieldByName("descricao")->Value());
        R("CAPACIDADE_CARGA")->SetValue(q->FieldByName("capacidade_carga")->Value());
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    }
    // Both the text of the edits and the fields have to be empty, so a driver or deliverer already
    // entered is not overwritten by the proposal.
    if (DBEdit8->Text().empty() && DBEdit9->Text().empty() && R("CODIGO_MOTORISTA")->IsNull() &&
        R("CODIGO_ENTREGADOR")->IsNull()) {
        auto p = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ParametroVeiculo);
        p->ParamByName("c")->SetAsFloat(veiculo);
        p->Open();
        if (!p->IsEmpty() && !p->FieldByName("codigo_motorista")->IsNull()) {
            R("CODIGO_MOTORISTA")->SetValue(p->FieldByName("codigo_motorista")->Value());
            // The exit reads the code from the record, so it must follow the assignment; it then
            // fills in the driver's name. An inactive driver aborts here, before the deliverer is
            // set.
            DBEdit8Exit(DBEdit8);
            R("CODIGO_ENTREGADOR")->SetValue(p->FieldByName("codigo_entregador")->Value());
            DBEdit9Exit(DBEdit9);
            if (p->FieldByName("codigo_entregador")->IsNull()) R("ENTREGADOR_NOME")->Clear();
        } else {
            // The driver decides: a parameter row that has a deliverer but no driver also ends
            // here, with both codes and names cleared.
            for (const char* c : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
                R(c)->Clear();
        }
        // The vehicle's plate fills only an empty or blank one; a plate already entered stays.
        if (!p->IsEmpty() && core::Trim(R("PLACA_VEICULO")->AsString()).empty())
            R("PLACA_VEICULO")->SetValue(p->FieldByName("placa")->Value());
    }
    if (AtualizaValoresTela) AtualizaValoresTela();
}

// Shared exit check of the three crew codes: campo is the code field, nome the field that receives
// the name, quem the word put in the message. An empty code clears the name, an unknown one sets
// it to null without a refusal, and an inactive person is refused after the name has been written.
void TF_Faturamento_Detalhe_Romaneio::ExitPessoa(const char* campo, const char* nome, const char* quem) {
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (R(campo)->IsNull()) {
        R(nome)->Clear();
        return;
    }
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::Funcionario);
    q->ParamByName("c")->SetAsFloat(R(campo)->AsFloat());
    q->Open();
    R(nome)->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("nome")->Value());
    // The name test also covers an empty result: with no row the name has just been set to null,
    // so id_entidade is not read.
    if (!R(nome)->AsString().empty() && !q->FieldByName("id_entidade")->IsNull() &&
        EntidadeAtiva(q->FieldByName("id_entidade")->AsInteger()) != 1)
        Recusa(nullptr,
               std::string("Atenção! Esse ") + quem +
                   " encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
               ui::mtError);
}

void TF_Faturamento_Detalhe_Romaneio::b_motoristaClick(ui::Component*) {
    // The driver and both deliverers use the same person search; only the target field and the
    // exit differ.
    Pesquisa(U_Faturamento_Detalhe_Romaneio_sql::PesquisaPessoa, DBEdit8, "CODIGO_MOTORISTA",
             [this] { DBEdit8Exit(DBEdit8); });
}
void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(ui::Component*) {
    ExitPessoa("CODIGO_MOTORISTA", "MOTORISTA_NOME", "Motorista");
}
void TF_Faturamento_Detalhe_Romaneio::b_entregadorClick(ui::Component*) {
    Pesquisa(U_Faturamento_Detalhe_Romaneio_sql::PesquisaPessoa, DBEdit9, "CODIGO_ENTREGADOR",
             [this] { DBEdit9Exit(DBEdit9); });
}
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(ui::Component*) {
    ExitPessoa("CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "Entregador 1");
}
void TF_Faturamento_Detalhe_Romaneio::b_entregador2Click(ui::Component*) {
    Pesquisa(U_Faturamento_Detalhe_Romaneio_sql::PesquisaPessoa, DBE_Entregador2, "CODIGO_ENTREGADOR2",
             [this] { DBE_Entregador2Exit(DBE_Entregador2); });
}
void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(ui::Component*) {
    ExitPessoa("CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "Entregador 2");
}

// ---- sector, plate state -----------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick(ui::Component*) {
    Pesquisa(U_Faturamento_Detalhe_Romaneio_sql::PesquisaSetorEntrega, DBEdit15, "CODIGO_SETOR_ENTREGA",
             [this] { DBEdit15Exit(DBEdit15); });
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(ui::Component*) {
    // Passing through this edit in Browse neither looks anything up nor starts a change. A sector
    // chosen in the search does get past this line, because Pesquisa starts the edit before it
    // runs the exit.
    if (MainTable->State() != db::DataSetState::Edit) return;
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::SetorEntrega);
    q->ParamByName("c")->SetValue(R("CODIGO_SETOR_ENTREGA")->Value());
    q->Open();
    // When the query finds no row, description and id both become null, so neither keeps the
    // previous sector.
    R("DESCRICAO_SETOR_ENTREGA")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("descricao")->Value());
    R("ID_SETOR_ENTREGA")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("id_setor_entrega")->Value());
    if (AtualizaValoresTela) AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(ui::Component*) {
    // The plate mask depends on the state chosen in UF_PLACA; with v_pedido_exportacao set, the
    // mask is left as it is.
    if (v_pedido_exportacao) return;
    R("PLACA_VEICULO")->SetEditMask(MascaraPlaca(R("UF_PLACA")->AsString()));
}

// ---- transport page ----------------------------------------------------------------------

std::string TF_Faturamento_Detalhe_Romaneio::BuscaNCMProduto(const std::string& codigo) {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::NCMProduto);
    q->ParamByName("c")->SetAsString(codigo);
    q->Open();
    // An unknown product gives an empty string, which simply blanks the label in
    // MostraCodigosProduto.
    return q->IsEmpty() ? std::string() : q->FieldByName("codigo_ncm")->AsString();
}

// The first of: the bar code of the product's material, the smallest EAN of the company
// inside a homologated range (products made here), the smallest EAN of the company (goods
// bought in). Internal codes (pattern "UI") are never a GTIN.
std::string TF_Faturamento_Detalhe_Romaneio::BuscaGTINProduto(const std::string& codigo, std::int64_t empresa) {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::GTINProduto);
    q->ParamByName("codigo_produto")->SetAsString(codigo);
    q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    q->Open();
    // The order of preference lies in the statement; here the GTIN of the row it returns is taken,
    // and no row gives an empty string.
    return q->IsEmpty() ? std::string() : q->FieldByName("GTIN")->AsString();
}

void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(ui::Component*) {
    if (DBEProdPredominante->CanFocus()) DBEProdPredominante->SetFocus();
    Variant v = PesquisaGlobal5().Open(U_Faturamento_Detalhe_Romaneio_sql::PesquisaProduto[0], 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("CODIGO_PRODUTO")->SetAsString(v.AsString());
    // The dialog returns the product code, while the record also keeps the sequence number, so it
    // is looked up and stored as null when not found. The exit called below sets it again from its
    // own query.
    Variant sq = BuscaValor("KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", v.AsString());
    R("SQ_PRODUTO_PREDOMINANTE")->SetValue(sq.IsNull() ? db::Value() : db::Value(sq.AsFloat()));
    DBEProdPredominanteExit(DBEProdPredominante);
}

// Fills in description, sequence number and the two code labels for the product code in the
// record. An empty code returns at once and leaves all of them unchanged.
void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(ui::Component*) {
    if (R("CODIGO_PRODUTO")->IsNull()) return;
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ProdutoPredominante);
    q->ParamByName("c")->SetAsString(R("CODIGO_PRODUTO")->AsString());
    q->Open();
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // The clearing has to come before Recusa, which does not return; the user is then back in an
    // empty product edit.
    if (q->IsEmpty()) {
        R("CODIGO_PRODUTO")->Clear();
        R("DESC_PRODUTO")->Clear();
        LBL_NCM->SetCaption("-");
        LBL_GTIN->SetCaption("");
        Recusa(DBEProdPredominante, "Produto não encontrado. Por favor, verifique!", ui::mtError);
    }
    R("DESC_PRODUTO")->SetValue(q->FieldByName("descricao")->Value());
    R("SQ_PRODUTO_PREDOMINANTE")->SetValue(q->FieldByName("sequencial_produto")->Value());
    MostraCodigosProduto();
}

// The predominant product's NCM and, for the workbench's company, its GTIN.
void TF_Faturamento_Detalhe_Romaneio::MostraCodigosProduto() {
    const std::string codigo = R("CODIGO_PRODUTO")->AsString();
    LBL_NCM->SetCaption(BuscaNCMProduto(codigo));
    // A context company of 0 means the workbench had no current one, and the record's own company
    // is used for the GTIN instead.
    const std::int64_t empresa = contexto_.empresa > 0 ? contexto_.empresa : R("CODIGO_EMPRESA")->AsInteger();
    LBL_GTIN->SetCaption(BuscaGTINProduto(codigo, empresa));
}

// The box shows the load list's type only once its list is open, so it is told again.
void TF_Faturamento_Detalhe_Romaneio::AbreTiposCarga(bool reabre) {
    // With reabre the list is read afresh; without it an open list is left alone, so repeated
    // calls cost nothing.
    if (reabre) Q_TipoCarga->Close();
    if (Q_TipoCarga->Active()) return;
    Q_TipoCarga->Open();
    // Without a MainTable there is no record to take the type from, and the box is left as it is.
    if (MainTable) DBLKTipoCarga->SetKeyValue(R("TIPO_CARGA")->Value());
}

// When the window shows the page: the cargo types read again, the product's
// codes, the workbench's defaults.
void TF_Faturamento_Detalhe_Romaneio::MostraTransporte() {
    AbreTiposCarga(true);
    if (!R("CODIGO_PRODUTO")->IsNull()) MostraCodigosProduto();
    // A product filled in by this call gets its codes shown through DBEProdPredominanteExit, so
    // the line above need only deal with one already in the record.
    PreencheDadosTransporte();
}

namespace {
// Shared exit check of the two CEP fields; an empty one is accepted. The statement returns a count
// in QTD, so it is the number and not IsEmpty that tells whether the CEP exists. An unknown CEP is
// cleared before Recusa, which does not return, puts the focus back in the edit.
void ExitCep(TF_Faturamento_Detalhe_Romaneio& f, const char* campo, ui::DBEdit* edit) {
    db::Field* cep = f.MainTable->FieldByName(campo);
    if (cep->IsNull()) return;
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::Cep);
    q->ParamByName("c")->SetAsString(cep->AsString());
    q->Open();
    if (q->FieldByName("QTD")->AsInteger() > 0) return;
    if (f.MainTable->State() == db::DataSetState::Browse) f.MainTable->Edit();
    cep->Clear();
    Recusa(edit, "CEP Inexistente. Por Favor, verifique!", ui::mtError);
}
}  // namespace

namespace {
// saida is a pointer to a member function, which lets one search serve both edits and end in the
// exit check of the one it filled. A cancelled search returns before the record is touched.
void PesquisaCep(TF_Faturamento_Detalhe_Romaneio& f, const char* campo, ui::DBEdit* edit,
                 void (TF_Faturamento_Detalhe_Romaneio::*saida)(ui::Component*)) {
    if (edit->CanFocus()) edit->SetFocus();
    Variant v = PesquisaGlobal5().Open(U_Faturamento_Detalhe_Romaneio_sql::PesquisaCep[0], 1, 1, 1, pgWordSearch);
    if (v.IsNull()) return;
    if (f.MainTable->State() == db::DataSetState::Browse) f.MainTable->Edit();
    f.MainTable->FieldByName(campo)->SetAsString(v.AsString());
    (f.*saida)(edit);
}
}  // namespace

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(ui::Component*) {
    PesquisaCep(*this, "CEP_INICIAL", DBE_CEPInicial, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit);
}
void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(ui::Component*) {
    PesquisaCep(*this, "CEP_FINAL", DBE_CEPFinal, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit);
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(ui::Component*) {
    ExitCep(*this, "CEP_INICIAL", DBE_CEPInicial);
}
void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(ui::Component*) { ExitCep(*this, "CEP_FINAL", DBE_CEPFinal); }

// The workbench's defaults fill what the load list leaves empty.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransporte() {
    db::DataSet* p = contexto_.parametros;
    // Without an open parameter row there are no defaults, and the record is not put into edit.
    if (!p || !p->Active() || p->IsEmpty()) return;
    auto vazio = [this](const char* c) { return core::Trim(R(c)->AsString()).empty(); };
    // A column that the parameter query does not have reads as an empty string, the same as a
    // parameter left blank, so both mean no default. Trimming here and in vazio makes spaces count
    // as empty.
    auto parametro = [p](const char* c) { return p->FindField(c) ? core::Trim(p->FieldByName(c)->AsString()) : ""; };
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    if (!parametro("TIPO_CARGA").empty() && vazio("TIPO_CARGA")) {
        // The list is opened before the type is set, so that the box has the entry to show.
        AbreTiposCarga(false);
        R("TIPO_CARGA")->SetAsString(parametro("TIPO_CARGA"));
    }
    // The parameter holds the product's sequence number but the record is keyed by code, so the
    // number is translated first; one that matches no product changes nothing. The exit then adds
    // the description and the code labels.
    if (!parametro("SEQ_PRODUTO_PREDOMINANTE").empty() && vazio("CODIGO_PRODUTO")) {
        Variant codigo = BuscaValor("KORVA_MAT.PRODUTO", "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO",
                                    Variant(p->FieldByName("SEQ_PRODUTO_PREDOMINANTE")->AsInteger()));
        if (!codigo.IsNull()) {
            R("CODIGO_PRODUTO")->SetAsString(codigo.AsString());
            R("SQ_PRODUTO_PREDOMINANTE")->SetAsInteger(p->FieldByName("SEQ_PRODUTO_PREDOMINANTE")->AsInteger());
            DBEProdPredominanteExit(DBEProdPredominante);
        }
    }
    // Only "1" turns this on. The first CEP comes from the one the record carries for the
    // predominant product, the last from the customer query for the context's load list. Each
    // fills only a blank field, so a CEP already entered stays.
    if (parametro("PREENCHER_CEP_AUTOMATICAMENTE") == "1") {
        if (!vazio("PRODUTO_PREDOMINANTE_CEP") && vazio("CEP_INICIAL"))
            R("CEP_INICIAL")->SetValue(R("PRODUTO_PREDOMINANTE_CEP")->Value());
        if (vazio("CEP_FINAL")) {
            auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::CepCliente);
            q->ParamByName("r")->SetAsInteger(contexto_.romaneio);
            q->Open();
            if (!q->IsEmpty()) R("CEP_FINAL")->SetValue(q->FieldByName("cep")->Value());
        }
    }
}

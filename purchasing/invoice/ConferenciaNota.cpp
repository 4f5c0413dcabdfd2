// The invoice form's close and reopen command, its closing evaluation, the write-off of
// divergences and the items' cost distribution checked before payable titles
// (ConferenciaNota.h). The checks and the database's steps are FechamentoNota.h's; here they
// run in the command's order with their boxes, around the form's own save.
#include "purchasing/invoice/ConferenciaNota.h"

#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/ChaveSefazNota.h"
#include "purchasing/invoice/ConferenciaPaginas.h"
#include "purchasing/invoice/EventosItensNota.sql.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/FechamentoNota.sql.h"
#include "purchasing/invoice/ItensNotaEntrada.sql.h"
#include "purchasing/invoice/Recusas.h"
#include "purchasing/invoice/Situacao.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Baixar.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchasing/prints/U_Relatorio_Protocolo_Pagamento.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

// The checks answer with the refusal's text, and an empty text means nothing stands in the way.
void RecusaSeHouver(const std::string& texto) {
    if (!texto.empty()) compras::Erro(texto);
}

// A parameter read by the company: its one column, null without a row.
db::Value ParametroEmpresa(const std::vector<std::string>& texto, const char* parametro, std::int64_t empresa) {
    auto q = NovaQuery(texto);
    q->ParamByName(parametro)->SetAsInteger(empresa);
    q->Open();
    // A company without a row gives a null, which Numero turns into 0: a missing setting reads as
    // switched off.
    return q->IsEmpty() ? db::Value() : q->Fields(0)->Value();
}
std::int64_t Numero(const db::Value& v) {
    // A fraction is cut towards zero, so 1.9 gives 1; a null or a text gives 0.
    return v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : 0;
}

}  // namespace

TConferenciaNota::TConferenciaNota(TContextoConferenciaNota contexto) : c_(std::move(contexto)) {}

// The header is asked for at each call, so no pointer to it is kept between steps.
db::Field* TConferenciaNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

// One button closes and reopens. The common checks run first, then the branch writes the new
// situation into the header, and one save at the end keeps it. Steps that refuse must stay ahead
// of that save, and the pages are read again after it.
void TConferenciaNota::b_conferir_notaClick(ui::Component*) {
    // The caption is the switch: any text other than this one means the invoice is being reopened.
    // verificaWorkflow tests the same text, so changing the caption changes both.
    const bool fecha = c_.b_conferir_nota->Caption() == "&Fechar Nota";
    const bool importacao = compras::ImportacaoAutomatica;
    // 1-2.
    *c_.tipoOperacao = "N";
    *c_.enviaWebHooks = "N";
    // During an automatic import the number comes from the import's own state instead of the
    // header.
    const std::int64_t K = importacao ? static_cast<std::int64_t>(compras::SequenceNotaEntradaImportacao)
                                      : Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    const std::string especie = core::UpperCase(Campo("ESPECIE")->AsString());
    const std::string chave = Campo("CHAVE_ACESSO_NFE")->AsString();
    // 3. The supplier's NF-e at the tax authority.
    if (fecha && Numero(LeConfiguracao("VALIDA_SITUACAO_NE_FECHAMENTO").ToValue()) == 1 && especie == "NFE" &&
        !core::Trim(chave).empty()) {
        const std::string recusa = compras::RecusaSituacaoSefaz(Campo("NOTA_ENTRADA")->AsString(), chave,
                                                               compras::SituacaoChaveSefaz(empresa, especie, chave));
        if (!recusa.empty()) {
            // The automatic import gets the refusal as an exception to handle itself.
            if (importacao) throw core::Exception(recusa);
            compras::Erro(recusa);
        }
        // Comes after the refusal, so with the import a refused key leaves by the exception before
        // its manifest is registered.
        compras::RegistraManifesto(empresa, especie, chave, importacao);
    }
    // 4. A return's weight loss, counted at a reception the bulletin does not make.
    if (fecha && c_.boletins()->GroupBox6->Visible()) {
        c_.reabreParametros();
        // The company's limit works as a switch here: null or 0 leaves the weight loss unchecked,
        // and a value above 0 turns the check on.
        const db::Value limite = ParametroEmpresa(FechamentoNota_sql::LimiteQuebraPeso, "CODIGO_EMPRESA", empresa);
        auto bo = NovaQuery(FechamentoNota_sql::BoletimQuebraPeso);
        bo->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(K);
        bo->Open();
        // Both must hold: the bulletin makes no physical reception and is marked with weight loss.
        // An invoice without a bulletin row passes.
        const bool quebra = !bo->IsEmpty() && bo->FieldByName("GERA_RECEPCAO_FISICA")->AsInteger() == 0 &&
                            bo->FieldByName("QUEBRA_PESO")->AsInteger() == 1;
        // The column may come back as an integer or a float, and anything else counts as 0.
        const double maximo = limite.IsInteger() ? static_cast<double>(limite.Integer()) : limite.IsFloat() ? limite.Float() : 0;
        if (quebra && maximo > 0) {
            auto d = NovaQuery(FechamentoNota_sql::DivergenciaRecepcao);
            d->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(K);
            d->Open();
            if (!d->IsEmpty()) {
                // The import notes the divergence and goes on with the closing; by hand the user
                // gets the message.
                if (importacao) *c_.encontrouDivergencia = true;
                else
                    compras::Erro(
                        "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
                        "(Diferença)!");
            }
        }
    }
    // 5.
    if (!Campo("IMPORTACAO_BRIVALTO_API")->IsNull())
        compras::Erro(
            "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
            "cadastro de Manutenção Nota Entrada! ");
    // 6. A return's financial rule, where it is asked.
    TBoletinsNota* boletins = c_.boletins();
    // An ItemIndex below 0 means no option is chosen. The group counts only while it is shown and
    // a bulletin is linked.
    if (boletins->Q_BO->Active() && !boletins->Q_BO->IsEmpty() && boletins->GRB_RegraFinanceira->Visible() &&
        boletins->GRB_RegraFinanceira->ItemIndex() < 0)
        compras::Aviso("Atenção! Para continuar escolha a Regra Financeira na aba Dados!");
    // 7.
    if (Campo("DATA_EMISSAO")->IsNull() && !importacao) compras::Erro("Data de Emissão deve ser preenchida! ");
    // 8.
    if (c_.emEdicao()) {
        // Pending edits are saved before the steps below, which look the invoice up by its number,
        // and the header goes back to editing for the fields still to be written.
        c_.grava();
        c_.cabecalho()->Edit();
    }
    // 9. An imported invoice gets its tax lines from its items.
    if (Campo("IMPORTADA")->AsInteger() == 1) c_.geraTributacaoItens(K);
    // 10.
    if (Campo("ORIGEM")->AsString() == "A")
        compras::Aviso(
            "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor "
            "Verifique.");
    // 11. The outgoing return note the invoice is tied to.
    {
        auto q = NovaQuery(FechamentoNota_sql::NotaDevolucao);
        q->ParamByName("SEQUENCIAL_NOTA")->SetAsInteger(K);
        q->Open();
        if (!q->IsEmpty()) {
            const std::string situacao = q->FieldByName("SITUACAO_DEVOLUCAO")->AsString();
            // A return note in any situation but "C" holds a closed invoice closed. While the
            // invoice is not yet "F" the same link does not stop it.
            if (situacao != "C" && Campo("SITUACAO")->AsString() == "F")
                compras::Erro(
                    "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. "
                    "\r\nPor favor, verifique!");
            if (situacao == "C") {
                if (!c_.emEdicao()) c_.cabecalho()->Edit();
                // With the mark at 0, Verifica_Divergencia later skips the average cost
                // recomputation, which it does for imported invoices.
                Campo("IMPORTADA")->SetAsInteger(0);
            }
        }
    }
    // 12.
    if (compras::ListaLotesDevolucao(K)) compras::MarcaLotesDevolucao(true);
    // 13.
    const char* colunas[] = {"SITUACAO", "DESCRICAO_SITUACAO", "USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA",
                             "JUSTIFICATIVA_BAIXA_DIVERGEN"};
    // The five values are copied before either branch changes them, in the order of colunas. The
    // restore after a failed save relies on that order and on SITUACAO being first.
    std::vector<db::Value> guardados;
    for (const char* c : colunas) guardados.push_back(Campo(c)->Value());
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    if (!fecha) {
        // 14. Reopen.
        RecusaSeHouver(compras::RecusaInventario(nota, "Reabrir"));
        RecusaSeHouver(compras::RecusaApuracaoFechada(nota, empresa));
        RecusaSeHouver(compras::RecusaTitulosAprovados(nota, empresa, Campo("ORIGEM")->AsString()));
        if (!c_.emEdicao()) c_.cabecalho()->Edit();
        Campo("SITUACAO")->SetAsString("A");
        Campo("DESCRICAO_SITUACAO")->SetAsString("Aberta");
        // An earlier write-off belongs to the closing being undone, so its user, date and
        // justification must not stay on the open invoice.
        for (const char* c : {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
            Campo(c)->Clear();
        *c_.tipoOperacao = "D";
        *c_.enviaWebHooks = "S";
        *c_.marcasReabertura = true;
    } else {
        // 15. Close.
        RecusaSeHouver(compras::RecusaInventario(nota, "Fechar"));
        // Closing does not always end in "F": this call writes "D", "V" or "F" by what it finds,
        // and the save below keeps whichever it was. The web hook mark turns to "S" in there for
        // "F" alone.
        Verifica_Divergencia();
        *c_.tipoOperacao = "I";
    }
    // 16. The save; a failed one leaves the invoice as it was kept.
    try {
        c_.grava();
        c_.cabecalho()->Edit();
    } catch (...) {
        *c_.marcasReabertura = false;
        // The failed save may have left the header out of editing, and the values can be put back
        // only in an edit.
        if (!c_.emEdicao()) c_.cabecalho()->Edit();
        // An invoice that had no situation before has nothing to go back to, so the fields stay as
        // they are.
        if (!guardados[0].IsNull() && !guardados[0].Text().empty()) {
            for (size_t i = 0; i < guardados.size(); ++i) Campo(colunas[i])->SetValue(guardados[i]);
        }
        *c_.enviaWebHooks = "N";
        // This save keeps the restored values. If it fails as well, its error leaves in place of
        // the first one.
        c_.grava();
        c_.cabecalho()->Edit();
        // The first save's error still reaches the caller, and the screen updates below are
        // skipped.
        throw;
    }
    // 17-21.
    c_.paginas->ReabreDivergenciasCompra();
    // Both pages are read again after the save, so they show the invoice as it was stored.
    c_.paginas->ReabreRecepcaoFisica();
    // Read back from the header, as the closing may have chosen any of three situations. For
    // example, "F" passes false to ativaDesativaTela, while "A", "D" and "V" pass true.
    const std::string situacao = Campo("SITUACAO")->AsString();
    c_.ativaDesativaTela(!compras::Em(situacao, {"F", "C", "R", "O"}));
    // 19. An invoice still open shows the party's rural property as its party asks.
    if (!compras::Em(situacao, {"F", "C", "R", "O"})) c_.configuraCampoPessoa();
    // 20. The financial page shown: its titles read again and the due-date buttons by them.
    if (c_.PageControl1->ActivePage() == c_.TabSheetCusto) c_.reabreFinanceiro();
    // Wider than what Verifica_Divergencia set: it left this button off for "D", and here both "D"
    // and "V" enable it. The menu item stays with "V".
    c_.b_baixar->SetEnabled(situacao == "D" || situacao == "V");
    c_.BaixarDivergncias1->SetEnabled(situacao == "V");
    c_.FecharNota1->SetEnabled(true);
    // 22.
    c_.chaveSefaz->ExibeConsultaChaveSefaz();
    c_.configuraTransporte();
}

// Evaluates the invoice and writes the situation into the header without saving it; the save
// belongs to the caller. The dialog therefore opens before the new situation is stored.
void TConferenciaNota::Verifica_Divergencia() {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // The result is held in a local copy because the cost step below may still add a warning to
    // it.
    compras::TAvaliacaoNota a = compras::AvaliaNota(nota);
    // 4. A failed cost recomputation is a warning of its own.
    if (Campo("IMPORTADA")->AsInteger() == 1) {
        try {
            c_.atualizaDadosCustoMedioUnitario();
        } catch (const std::exception&) {
            // An invoice with nothing else against it ends as "V" instead of "F" when the
            // recomputation fails, and the closing goes on.
            a.advertencias = true;
        }
    }
    // Tested after the recomputation, right before the fields are written, since they need the
    // header in an edit.
    if (!c_.emEdicao()) c_.cabecalho()->Edit();
    // 6.
    if (a.divergencias) {
        // A divergence outweighs a warning: with both found the invoice gets "D", and with neither
        // it is closed as "F".
        Campo("SITUACAO")->SetAsString("D");
        Campo("DESCRICAO_SITUACAO")->SetAsString("DIVERGÊNCIAS");
    } else if (a.advertencias) {
        Campo("SITUACAO")->SetAsString("V");
        Campo("DESCRICAO_SITUACAO")->SetAsString("ADVERTÊNCIAS");
    } else {
        Campo("SITUACAO")->SetAsString("F");
        Campo("DESCRICAO_SITUACAO")->SetAsString("FECHADA");
        c_.paginas->ReabreDivergenciasCompra();
        *c_.enviaWebHooks = "S";
    }
    // 7.
    if (a.divergencias || a.advertencias) {
        // An automatic import must not stop at a modal window, so it gets the flag instead.
        if (compras::ImportacaoAutomatica) {
            *c_.encontrouDivergencia = true;
        } else {
            c_.divergencia->Carrega(nota);
            // Waits until the user closes the list; the page is read again after that.
            c_.divergencia->ShowModal();
        }
        c_.paginas->ReabreDivergenciasCompra();
    }
    // 8.
    const bool advertencias = Campo("SITUACAO")->AsString() == "V";
    // A warning can be written off directly only while the reopen button is disabled.
    // verificaWorkflow enables that button while a request is waiting.
    c_.b_baixar->SetEnabled(advertencias && !c_.b_reabrir->Enabled());
    c_.BaixarDivergncias1->SetEnabled(advertencias);
    c_.ReabrirDivergncias1->SetEnabled(false);
}

// Evaluates the invoice anew instead of trusting its stored situation. Warnings pass; a divergence
// ends the caller's command.
void TConferenciaNota::verificaAdvertenciaObrigatoria() {
    compras::TAvaliacaoNota a = compras::AvaliaNota(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    if (a.divergencias) {
        ui::MessageDlg(compras::kDivergenciaObrigatoria, ui::mtInformation, {ui::mbOK});
        // The abort unwinds the whole command without a second message, as the box has already
        // given the reason.
        core::Abort();
    }
}

// The workflow's way of writing off: the justification is stored and the write-off requested,
// while SITUACAO stays as it is.
void TConferenciaNota::verificaAdvertencia() {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    compras::TAvaliacaoNota a = compras::AvaliaNota(nota);
    if (a.divergencias) {
        ui::MessageDlg(compras::kDivergenciaObrigatoriaWorkflow, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    // With neither divergences nor warnings there is nothing to request, and the dialog is not
    // shown.
    if (!a.advertencias) return;
    std::unique_ptr<TF_Consulta_Divergencia_Baixar> dialogo(new TF_Consulta_Divergencia_Baixar(c_.dono));
    // Leaving the dialog any other way requests nothing and writes no field.
    if (dialogo->ShowModal() != ui::mrOk) return;
    if (!c_.emEdicao()) c_.cabecalho()->Edit();
    // The text goes into the header before the request is made, and the save below stores it.
    Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(dialogo->Justificativa());
    compras::PedeBaixaWorkflow(nota);
    if (c_.emEdicao()) {
        c_.grava();
        c_.cabecalho()->Edit();
    }
}

// Writes off an invoice's warnings. Reception divergences are looked at first, then the
// permission, and then the company's setting chooses between a workflow request and closing the
// invoice at once. Divergences stop both ways.
void TConferenciaNota::b_baixarClick(ui::Component*) {
    *c_.enviaWebHooks = "N";
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    // 2.
    c_.Q_Divergencias->Close();
    c_.Q_Divergencias->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    c_.Q_Divergencias->Open();
    // Rows found here matter only under version 2 of the stock control.
    if (!c_.Q_Divergencias->IsEmpty() && Numero(LeConfiguracao("VERSAO_CONTROLE_ESTOQUE").ToValue()) == 2)
        compras::Aviso(compras::kRecepcaoFisica);
    // 3. Another user confirms; the dialog keeps the password to itself.
    if (Numero(ParametroEmpresa(FechamentoNota_sql::PermiteBaixarDivergencia, "CODIGO_EMPRESA", empresa)) == 1) {
        std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(c_.dono));
        std::string usuario;
        try {
            login->ShowModal();
            // The dialog can close without a login, and that ends the write-off.
            if (!login->conectou) core::Abort();
            usuario = login->current_user;
            c_.Q_PermissaoBaixarDivergencias->Close();
            c_.Q_PermissaoBaixarDivergencias->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
            // The permission is asked for the user who has just confirmed.
            c_.Q_PermissaoBaixarDivergencias->ParamByName("USUARIO")->SetAsString(usuario);
            c_.Q_PermissaoBaixarDivergencias->Open();
        } catch (const core::EAbort&) {
            // A cancelled login passes through unchanged.
            throw;
        } catch (const std::exception&) {
            // Any other failure, of the dialog or of the query, ends the command as well, so a
            // permission that could not be read does not count as given.
            core::Abort();
        }
        // A row in the query is the permission, so an empty result refuses.
        if (c_.Q_PermissaoBaixarDivergencias->IsEmpty()) compras::Aviso(compras::kSemPermissaoBaixa);
    }
    // 4.
    if (Numero(ParametroEmpresa(FechamentoNota_sql::FormaBaixarDivergencia, "codigo_empresa", empresa)) != 0) {
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    // From here on the invoice is known to have warnings at most.
    verificaAdvertenciaObrigatoria();
    {
        std::unique_ptr<TF_Consulta_Divergencia_Baixar> dialogo(new TF_Consulta_Divergencia_Baixar(c_.dono));
        if (dialogo->ShowModal() == ui::mrOk) {
            auto q = NovaQuery(FechamentoNota_sql::UsuarioData);
            // User and date come from one database row, the user in the first column and the date
            // in the second, so UsuarioData must keep that order.
            q->Open();
            if (!c_.emEdicao()) c_.cabecalho()->Edit();
            Campo("USUARIO_BAIXA_DIVERGENCIA")->SetAsString(q->Fields(0)->AsString());
            Campo("DATA_BAIXA_DIVERGENCIA")->SetAsDateTime(q->Fields(1)->AsDateTime());
            Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(dialogo->Justificativa());
            // A written-off invoice ends with the same situation and description as one closed
            // with nothing against it.
            Campo("DESCRICAO_SITUACAO")->SetAsString("FECHADA");
            Campo("SITUACAO")->SetAsString("F");
            *c_.enviaWebHooks = "S";
            *c_.tipoOperacao = "I";
            if (c_.emEdicao()) {
                c_.grava();
                c_.cabecalho()->Edit();
            }
        }
    }
    // Read after the dialog, so a cancelled one leaves the screen by the old situation.
    const std::string situacao = Campo("SITUACAO")->AsString();
    c_.ativaDesativaTela(!compras::Em(situacao, {"F", "C", "R"}));
}

void TConferenciaNota::btnProtocoloClick(ui::Component*) {
    // A missing country setting is passed as 0.
    ImprimeProtocoloPagamento(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(),
                              static_cast<int>(Numero(LeConfiguracao("CODIGO_PAIS_EMPRESA").ToValue())));
}

// Lays out the write-off area for the company's way of working, and under the workflow locks the
// screen while a request waits. It can be called repeatedly: travadoWorkflow_ remembers whether
// the last lock was its own.
void TConferenciaNota::verificaWorkflow() {
    const std::int64_t empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    // A company without the setting reads as 0 and so writes off directly.
    const bool direta =
        Numero(ParametroEmpresa(FechamentoNota_sql::FormaBaixarDivergencia, "codigo_empresa", empresa)) == 0;
    if (direta) {
        c_.b_reabrir->SetEnabled(false);
        c_.b_reabrir->SetVisible(false);
        // The protocol button stands at 510 while the reopen button is hidden and at 646 while it
        // is shown.
        c_.btnProtocolo->SetLeft(510);
        c_.ReabrirDivergncias1->SetEnabled(false);
        c_.Panel36->SetVisible(true);
        c_.pnlWorkflow->SetVisible(false);
        return;
    }
    c_.btnProtocolo->SetLeft(646);
    c_.b_reabrir->SetVisible(true);
    c_.Panel36->SetVisible(false);
    c_.pnlWorkflow->SetVisible(true);
    c_.qryWorkflow->Close();
    c_.qryWorkflow->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    c_.qryWorkflow->Open();
    // The invoice is not waiting to be closed, so there is no request to take back and the locks
    // are left alone.
    if (c_.b_conferir_nota->Caption() != "&Fechar Nota") {
        c_.b_reabrir->SetEnabled(false);
        return;
    }
    // No request gives an empty text, which counts as not locked.
    const std::string situacao =
        c_.qryWorkflow->IsEmpty() ? "" : core::Trim(c_.qryWorkflow->FieldByName("SITUACAO")->AsString());
    if (situacao == "Aprovado") return;
    // For example, "Pendente" locks the screen and sets the flag. When the request is gone, the
    // next call unlocks and clears it, and a call after that returns below without touching a
    // control.
    const bool trava = situacao == "Pendente" || situacao == "Vistado";
    // Unlocking gives back only what a lock took: the screen's own locks stay.
    if (!trava && !travadoWorkflow_) return;
    travadoWorkflow_ = trava;
    c_.FecharNota1->SetEnabled(!trava);
    c_.BaixarDivergncias1->SetEnabled(!trava);
    c_.ReabrirDivergncias1->SetEnabled(trava);
    // Locked: only saving, new and leaving stay, and the request can be taken back.
    for (ui::WinControl* c : {static_cast<ui::WinControl*>(c_.Panel1), static_cast<ui::WinControl*>(c_.TabSheetItens),
                              static_cast<ui::WinControl*>(c_.TabSheetCusto)})
        HabilitaControles(c, !trava);
    // Set after the loop, so a button lying inside one of those containers ends with the state
    // given here.
    c_.b_conferir_nota->SetEnabled(!trava);
    c_.b_reabrir->SetEnabled(trava);
    const std::string s = Campo("SITUACAO")->AsString();
    // With the lock off, "D" enables the write-off, and "V" does so unless the header is still
    // being inserted.
    c_.b_baixar->SetEnabled(!trava && (s == "D" || (s == "V" && !c_.emInsercao())));
}

// The invoice is evaluated first, and then the request is read again to set the panel and the
// locks by its present situation.
void TConferenciaNota::b_reabrirClick(ui::Component*) {
    compras::AvaliaNota(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    verificaWorkflow();
}

// ---- the items' cost distribution before the payable titles ----

// The item under Q_Item_Entrada: its cost objects add up, in cents, to what it costs (its
// value less its share of the invoice's discount, plus its freight and expenses). An item of
// no value is compared like any other: it diverges only when cost objects give it something.
bool TConferenciaNota::ItemComDivergenciaRateio() {
    db::Query* item = c_.Q_Item_Entrada;
    // A null amount counts as zero, so an item without freight or expenses still adds up.
    auto v = [](db::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); };
    auto i = [&](const char* c) { return v(item->FieldByName(c)); };
    auto h = [&](const char* c) { return v(Campo(c)); };
    // The item's share counts only when the header has a discount and a total to spread it over.
    // An item of 100.00 with a share of 5.00, freight of 10.00 and expenses of 2.00 must cost
    // 107.00; with no header discount it must cost 112.00.
    const double base = h("DESCONTOS") <= 0 || h("TOTAL_PRODUTOS") + h("VALOR_SERVICO") <= 0
                            ? i("VALOR_TOTAL")
                            : i("VALOR_TOTAL") - i("DESCONTO_NOTA");
    const double esperado = base + i("VALOR_FRETE") + i("DESPESAS_ACESSORIAS");
    auto total = NovaQuery(ItensNotaEntrada_sql::Q_TotalRateioItem);
    // A null key is bound as 0, so the query still runs.
    auto chave = [](db::Field* f) { return f->IsNull() ? std::int64_t(0) : f->AsInteger(); };
    total->ParamByName("sequencial_nota_entrada")->SetAsInteger(chave(item->FieldByName("SEQUENCIAL_NOTA_ENTRADA")));
    total->ParamByName("codigo_material")->SetAsInteger(chave(item->FieldByName("CODIGO_MATERIAL")));
    total->ParamByName("codigo_almoxarifado")->SetAsInteger(chave(item->FieldByName("CODIGO_ALMOXARIFADO")));
    total->Open();
    const char* formato = "##,###,###,##0.00";
    // Comparing the formatted texts rounds both sides to cents: 107.001 equals 107.00, while
    // 107.01 diverges. A null total counts as 0.00, so an item with a value and no cost objects
    // diverges.
    return core::FormatFloat(formato, esperado) != core::FormatFloat(formato, v(total->FieldByName("TOTAL")));
}

// Walks all the items, gathers the codes of those whose distribution does not add up and stops the
// caller with one message naming them.
void TConferenciaNota::verificaDivergenciaRateioItem() {
    // The walk needs the items open, which they may not be if their page was not shown.
    if (!c_.Q_Item_Entrada->Active()) c_.abreItens();
    std::string materiais;
    for (c_.Q_Item_Entrada->First(); !c_.Q_Item_Entrada->Eof(); c_.Q_Item_Entrada->Next()) {
        auto c = NovaQuery(EventosItensNota_sql::Q_CategoriaItem);
        db::Field* categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA");
        // An invoice without a category looks up 0.
        c->ParamByName("sequencial_categoria_entrada")->SetAsInteger(categoria->IsNull() ? 0 : categoria->AsInteger());
        c->Open();
        const bool porItem = !c->IsEmpty() && c->FieldByName("OBJETO_CUSTO_ITEM_NOTA_ENTRADA")->AsInteger() == 1;
        db::Field* direta = c_.Q_Item_Entrada->FieldByName("APLICACAO_DIRETA");
        // An item is checked when the category asks for cost objects by item or the item is of
        // direct application. The total is queried just for those. Two diverging items give a list
        // such as "12,15".
        if ((porItem || (!direta->IsNull() && direta->AsInteger() == 1)) && ItemComDivergenciaRateio())
            materiais += (materiais.empty() ? "" : ",") + c_.Q_Item_Entrada->FieldByName("CODIGO_MATERIAL")->AsString();
    }
    // The walk ends past the last row, so the items go back to a valid one before anything else
    // reads them.
    c_.Q_Item_Entrada->First();
    if (core::Trim(materiais).empty()) return;
    ui::MessageDlg("Existem os itens (" + materiais +
                       ") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!",
                   ui::mtInformation, {ui::mbOK});
    // Returning normally is the caller's leave to go on, so the abort is what keeps the titles
    // from being added.
    core::Abort();
}

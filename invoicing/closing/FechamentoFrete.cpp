// The load list's freight on the closing window: the two freight modes of the company,
// which freight buttons are enabled, the recalculation by the load-list package, the
// calculate button, and closing and reopening the freight calculation.
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"

#include <memory>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "invoicing/freight/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

// A refusal shows its message and leaves silently: the error window has nothing to add.
[[noreturn]] void RecusaFrete(const std::string& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    // Control never comes back to the caller, so a refusal needs no return after it and the checks
    // in the click handlers read as a plain sequence.
    core::Abort();
}

// Runs one package routine for one load list. Nothing is returned: the routine works on the
// database, so callers save pending rows before it and read the result back with LeValorFrete
// afterwards.
void ChamaPacote(const std::vector<std::string>& rotina, std::int64_t romaneio) {
    auto q = NovaQuery(rotina);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->ExecSQL();
}

}  // namespace

// While the freight is open the load list pays what its orders pay, as in automatic mode.
void TF_Faturamento_Detalhe_Romaneio::AbrePedidoFrete() {
    Q_PedidoFrete->Close();
    Q_PedidoFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    // Once LigaFrete has hooked the query, this runs Q_PedidoFreteAfterOpen, so MainTable may be
    // in edit mode with a new VALOR_FRETE when the method goes on.
    Q_PedidoFrete->Open();
    // A load list without modality is tested apart, so that a null read as the number 0 does not
    // pass for modality 0.
    const bool modalidade0 = !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
    colManualFretePagar->SetVisible(modalidade0);
    colManualRateio->SetVisible(modalidade0);
    // The charge setting is read from the order the query opens on, and that one row decides the
    // column for the whole grid. Without orders the column stays hidden.
    colManualFreteReceber->SetVisible(!Q_PedidoFrete->IsEmpty() &&
                                      Q_PedidoFrete->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
}

void TF_Faturamento_Detalhe_Romaneio::AbreFretePedidoAutomatico() {
    // The query is closed even when it is already open: that is what makes it read again the
    // values the package or a post has changed.
    Q_FretePedidoAutomatico->Close();
    Q_FretePedidoAutomatico->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_FretePedidoAutomatico->Open();
}

// While the freight is open the load list pays what its orders pay.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"})
        d->FieldByName(campo)->SetDisplayFormat(",0.0000");
    for (const char* campo : {"PESO_BRUTO", "VALOR_FRETE_TOTAL", "FRETE_ALIQUOTA_ICMS_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO", "VALOR_FRETE_PAGAR", "VALOR_FRETE_PAGAR_TOTAL"})
        d->FieldByName(campo)->SetDisplayFormat(",0.00");
    // A closed freight keeps its stored value, and a load list without orders has no total to
    // take.
    if (d->IsEmpty() || !R("DATA_FECHAMENTO_FRETE")->IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    // The total goes only into the row being edited. It reaches the database with the next save of
    // the load list.
    R("VALOR_FRETE")->SetValue(d->FieldByName("VALOR_FRETE_PAGAR_TOTAL")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(db::DataSet*) {
    // A posted row stays in the query's cache until it is applied. The commit then empties the
    // cache, so the same change is not sent again with the next post.
    Q_FretePedidoAutomatico->ApplyUpdates();
    Q_FretePedidoAutomatico->CommitUpdates();
}

// An order that does not charge its freight to the customer has nothing to receive; the
// others may change it while the freight is open.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll(db::DataSet* d) {
    if (d->IsEmpty()) return;
    // The read-only flag belongs to the column, not to the row, so it has to be set again for each
    // order the cursor lands on.
    colAutoFreteReceber->SetReadOnly(d->FieldByName("HABILITA_FRETE_CLIENTE")->AsInteger() == 0 ||
                                     !R("DATA_FECHAMENTO_FRETE")->IsNull());
}

// The automatic per-order freight reads the freight work's orders; the freight hooks the
// showing and the closing call.
void TF_Faturamento_Detalhe_Romaneio::LigaFrete() {
    namespace sql = U_Faturamento_Detalhe_Romaneio_sql;
    // The same orders query goes into the statement twice: as B for the rows themselves and inside
    // T for the totals over them. Both take one text, so rows and totals cover the same orders.
    const std::string pedidos = SqlPedidosFrete();
    // The lines are appended to what the query already holds. This has to run once, before the
    // query is first opened; a second call would add the whole statement again.
    core::StringList& texto = Q_FretePedidoAutomatico->SQL();
    for (const std::string& linha : sql::Q_FretePedidoAutomatico_colunas) texto.Add(linha);
    texto.Add("  FROM (" + pedidos + ") B,");
    for (const std::string& linha : sql::Q_FretePedidoAutomatico_totais) texto.Add(linha);
    texto.Add("          FROM (" + pedidos + ")) T");
    for (const std::string& linha : sql::Q_FretePedidoAutomatico_ordem) texto.Add(linha);
    Q_PedidoFrete->AfterOpen = [this](db::DataSet* d) { Q_PedidoFreteAfterOpen(d); };
    Q_PedidoFrete->BeforePost = [this](db::DataSet* d) { Q_PedidoFreteBeforePost(d); };
    Q_PedidoFrete->AfterPost = [this](db::DataSet* d) { Q_PedidoFreteAfterPost(d); };
    Q_PedidoFrete->AfterScroll = [this](db::DataSet* d) { Q_PedidoFreteAfterScroll(d); };
    // These hooks let the window call the freight steps without naming them. They capture the
    // window itself, so they must not be called after it is gone.
    ConfiguraModoFrete = [this] { ModoFrete(); };
    AtualizaValoresTela = [this] { ValoresTelaAutomatico(); };
    HabilitaBotoesFrete = [this] { BotoesFrete(); };
    ConfiguraRetencaoICMS = [this] { ConfiguraRetencao(); };
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValoresTelaAutomaticoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"VALOR_DESCARGA", "VALOR_ENTREGA"}) d->FieldByName(campo)->SetDisplayFormat(",0.00");
}

// The box posts at once, so its change is written with the row.
void TF_Faturamento_Detalhe_Romaneio::cxGridDBTableView1EditValueChanged(ui::Component*, ui::GridColumn* c) {
    if (c == colAutoRateio && Q_FretePedidoAutomatico->State() == db::DataSetState::Edit)
        Q_FretePedidoAutomatico->Post();
}

// Any setting other than 0 counts as automatic here, while BotoesFrete and ValoresTelaAutomatico
// act on exactly 1.
bool TF_Faturamento_Detalhe_Romaneio::FreteAutomatico() const { return ParametroInt("CALCULA_FRETE_AUTOMATICO") != 0; }

bool TF_Faturamento_Detalhe_Romaneio::PermiteFecharFrete() const {
    // The employee query is opened on first need and left open, so the right is not read again
    // while it stays open. No employee row means no right.
    if (!Q_Funcionario->Active()) Q_Funcionario->Open();
    return !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName("permite_fechamento_frete_venda")->AsInteger() == 1;
}

void TF_Faturamento_Detalhe_Romaneio::ModoFrete() {
    // Sets the window up for one of the two modes and then brings the freight up to date. The
    // price table and the stored freight are read first, as both modes show them.
    AtualizaTabelaFrete();
    AbreValorFrete();
    const bool automatico = FreteAutomatico();
    // In automatic mode the setup and the package supply these four values, so the boxes are
    // locked and greyed. Changing them by hand goes through b_AlterarFrete, which is shown in that
    // mode alone.
    for (ui::DBEdit* e : {edtValorFrete, edtValorDescarga, edtValorPedagio, edtValorSeguro}) {
        e->SetReadOnly(automatico);
        e->SetColor(automatico ? ui::clMenu : ui::clWindow);
    }
    TabSheet2->SetTabVisible(!automatico);
    TabFreteAutomatico->SetTabVisible(automatico);
    b_CalcularFrete->SetVisible(automatico);
    b_FecharFrete->SetVisible(true);
    PanelSetorEntrega->SetVisible(automatico);
    b_AlterarFrete->SetVisible(automatico);
    if (automatico) {
        // The order matters: ValoresTelaAutomatico returns at once unless this query is active,
        // and BotoesFrete counts its rows to decide on the apportionment column.
        AbreFretePedidoAutomatico();
        if (AtualizaValoresTela) AtualizaValoresTela();
        BotoesFrete();
        RecalculaFrete();
    } else {
        // In manual mode the recalculation comes first, as it may run the package and replace the
        // freight; the button state is settled after it.
        RecalculaFrete();
        BotoesFrete();
    }
}

// Modality 0 is the emitter's own freight: only then is the freight ours to calculate and
// close.
void TF_Faturamento_Detalhe_Romaneio::BotoesFrete() {
    const int parametro = ParametroInt("CALCULA_FRETE_AUTOMATICO");
    // What the modality box shows, which for a load list without modality is the list's first.
    const db::Value& chave = dblkModalidadeFrete->KeyValue();
    // The box's key may arrive as an integer or as a float, so 0 and 0.0 both count as modality 0.
    // An empty key is not a number and counts as another modality.
    const bool modalidade0 = chave.IsNumber() && (chave.IsInteger() ? chave.Integer() == 0 : chave.Float() == 0);
    const bool direito = PermiteFecharFrete();
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (parametro == 1) {
        // The buttons and the tab start disabled, and each case below turns on what it allows.
        // Another modality keeps only the panel. Modality 0 without the right ends with everything
        // off, the panel included.
        bool calcular = false, fechar = false, alterar = false, aba = false, painel = true;
        std::string legenda = "Fechar Frete";
        if (!modalidade0) {
            painel = true;
        } else if (direito && aberto) {
            // Open freight, modality 0 and a user with the right: the one case in which
            // calculating, closing and altering are all allowed.
            calcular = fechar = alterar = aba = painel = true;
            AtualizaTabelaFrete();
        } else if (direito) {
            // Once closed, the single action left is to reopen. The same button serves for it
            // under another caption, and b_FecharFreteClick tells the two apart by the closing
            // date.
            legenda = "Reabrir Frete";
            fechar = true;
            painel = false;
        } else {
            painel = false;
        }
        b_CalcularFrete->SetEnabled(calcular);
        b_FecharFrete->SetCaption(legenda);
        b_FecharFrete->SetEnabled(fechar);
        if (fechar) b_FecharFrete->SetVisible(true);
        TBS_frete->SetEnabled(aba);
        b_AlterarFrete->SetEnabled(alterar);
        Panel1->SetEnabled(painel);
        if (*contexto_.frete) {
            // The two columns are locked in one case alone: modality 0, a user with the right and
            // a freight already closed.
            const bool editavel = !(modalidade0 && direito && !aberto);
            colAutoFreteReceber->SetReadOnly(!editavel);
            colAutoRateio->SetReadOnly(!editavel);
            // A single order of the emitter's (0) or own (3) freight may always share it.
            const int modalidade = int(R("CODIGO_MODALIDADE_FRETE")->AsInteger());
            // This comes after the lock above and can lift it. With a closed freight of modality
            // 0, one order leaves colAutoRateio editable, while with two orders it stays locked.
            if (!R("CODIGO_MODALIDADE_FRETE")->IsNull() && (modalidade == 0 || modalidade == 3) &&
                Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->RecordCount() == 1)
                colAutoRateio->SetReadOnly(false);
        }
    } else if (parametro == 0 && modalidade0) {
        // Manual mode settles only the closing button. "Reabrir Frete" needs both the right and a
        // closed freight; without the right the button reads "Fechar Frete" and is disabled.
        b_FecharFrete->SetCaption(direito && !aberto ? "Reabrir Frete" : "Fechar Frete");
        b_FecharFrete->SetEnabled(direito);
        if (direito) b_FecharFrete->SetVisible(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::RecalculaFrete() {
    // Automatic mode only reads the orders again and settles their columns. The package run
    // belongs to b_CalcularFreteClick, after the user has confirmed it.
    if (FreteAutomatico()) {
        AbreFretePedidoAutomatico();
        const bool modalidade0 =
            !R("CODIGO_MODALIDADE_FRETE")->IsNull() && R("CODIGO_MODALIDADE_FRETE")->AsInteger() == 0;
        colAutoFretePagar->SetVisible(modalidade0);
        colAutoRateio->SetVisible(modalidade0);
        colAutoFreteReceber->SetVisible(!Q_FretePedidoAutomatico->IsEmpty() &&
                                        Q_FretePedidoAutomatico->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() > 0);
        return;
    }
    db::Field* tabela = R("VALOR_FRETE_TABELA");
    // The manual calculation needs a table value above zero and a vehicle. When either is missing
    // the package is not called and the freight is set to zero.
    if (tabela->IsNull() || tabela->AsFloat() <= 0 || R("CODIGO_VEICULO")->IsNull() ||
        R("CODIGO_VEICULO")->AsInteger() <= 0) {
        if (!MainTable->Editing()) MainTable->Edit();
        R("VALOR_FRETE")->SetAsFloat(0);
        // With a table value present the orders are opened again, and their own total may then
        // take the place of the zero just written. With a null table value the zero stands.
        if (!tabela->IsNull()) AbrePedidoFrete();
        return;
    }
    // The package works on the stored data, so what is still being edited on the screen has to be
    // saved first, the load list before its order.
    if (MainTable->Editing()) GravaRomaneio();
    // Posting runs Q_PedidoFreteAfterPost, which may call this method again. The inner call finds
    // the orders reopened and no longer in edit, so it does not post a second time.
    if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    // Reopens the orders on every way out, also when the package raises an error. On the normal
    // path it runs after LeValorFrete, so with an open freight the orders' total has the last word
    // on VALOR_FRETE.
    struct Reabre {
        TF_Faturamento_Detalhe_Romaneio* j;
        ~Reabre() { j->AbrePedidoFrete(); }
    } reabre{this};
    ChamaPacote(U_Faturamento_Detalhe_Romaneio_sql::CalculaFreteManual, contexto_.romaneio);
    LeValorFrete();
}

// The package writes the load list's freight in the database; the row being edited takes
// it too, or its next save would write the old value back.
void TF_Faturamento_Detalhe_Romaneio::LeValorFrete() {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ValorFreteRomaneio);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    // Without a row there is nothing to take over, and the value on the screen stays.
    if (q->IsEmpty()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit(ui::Component*) {
    *contexto_.gravaRomaneio = false;
    if (!FreteAutomatico()) {
        if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsInteger() <= 0)
            RecusaFrete("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning);
        // Accepting the container's value puts MainTable in edit mode. RecalculaFrete then saves
        // that row on its way to the package, so the check has to come before it.
        validarFreteContainer(false);
        RecalculaFrete();
        // Retention comes after the recalculation, so that it works on the orders with their new
        // freight.
        if (vReterICMSFrete) RetencaoICMSFrete();
    }
    AbreValorFrete();
}

// The carrier's setup gives the screen values in automatic mode. A freight altered by hand
// (with its justification) or already closed keeps its values.
void TF_Faturamento_Detalhe_Romaneio::ValoresTelaAutomatico() {
    // The permissions fall to false before any check, so each early return below leaves nothing
    // alterable. b_AlterarFreteClick hands these four flags to its dialog.
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    // The fields further down are written without a call to Edit, so the load list must already be
    // in edit mode here.
    if (!Q_Parametros->Active() || MainTable->State() != db::DataSetState::Edit || !Q_FretePedidoAutomatico->Active() ||
        ParametroInt("CALCULA_FRETE_AUTOMATICO") != 1)
        return;
    const std::int64_t romaneio = contexto_.romaneio;
    auto pedidos = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::QuantidadePedidos);
    pedidos->ParamByName("R")->SetAsInteger(romaneio);
    pedidos->Open();
    db::Query* q = Q_ValoresTelaAutomatico;
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(R("SEQUENCIAL_TRANSPORTADORA")->Value());
    q->ParamByName("CODIGO_EMPRESA")->SetValue(R("CODIGO_EMPRESA")->Value());
    q->ParamByName("ID_SETOR_ENTREGA")->SetValue(R("ID_SETOR_ENTREGA")->Value());
    q->ParamByName("CODIGO_VEICULO")->SetValue(R("CODIGO_VEICULO")->Value());
    // The query is given a plain 1 or 0: a null or any other number counts as not paying the
    // delivery.
    q->ParamByName("PAGAR_ENTREGA")->SetAsInteger(R("PAGAR_ENTREGA")->AsInteger() == 1 ? 1 : 0);
    q->ParamByName("QUANTIDADE_PEDIDO")->SetAsInteger(pedidos->FieldByName("QTD")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    // An expense may be altered only when the carrier's setup both uses it and permits the change.
    // With use at 1 and permission at 0 the flag stays false.
    auto um = [q](const char* campo) { return q->FieldByName(campo)->AsInteger() == 1; };
    vPermiteAlterarPedagio = um("UTILIZA_DESPESAS_PEDAGIO") && um("PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = um("UTILIZA_DESPESAS_SEGURO") && um("PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = um("UTILIZA_DESPESAS_DESCARGA") && um("PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = um("UTILIZA_DESPESAS_ADICIONAIS") && um("PERMITE_ALTERAR_DESP_ADICIO");
    LbValorFrete->SetCaption(q->FieldByName("LABEL_FRETE")->AsString());
    // The permissions and the caption are set before this point, so a closed or hand-altered
    // freight still gets them; only its values are left alone.
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull() || !R("JUSTIFICATIVA_ALTERACAO_FRETE")->IsNull()) return;
    R("VALOR_FRETE_TABELA")->SetValue(q->FieldByName("VALOR_FRETE")->Value());
    R("VALOR_PEDAGIO")->SetValue(q->FieldByName("VALOR_PEDAGIO")->Value());
    R("VALOR_SEGURO")->SetValue(q->FieldByName("VALOR_SEGURO")->Value());
    R("DESPESA_ADICIONAL_FRETE")->SetValue(q->FieldByName("VALOR_DESPESAS_ADICIONAIS")->Value());
    // Unloading is paid on the vehicle's capacity while the load fits in it, else on the
    // gross weight.
    const double porKg = q->FieldByName("VALOR_DESCARGA_TONELADA")->AsFloat() / 1000;
    const double capacidade = R("CAPACIDADE_CARGA")->AsFloat();
    // A weight query that is closed or has no row counts as a weight of 0, which a capacity of
    // zero or more covers.
    const double pesoBruto =
        Q_PesoBruto->Active() && !Q_PesoBruto->IsEmpty() ? Q_PesoBruto->FieldByName("PESO_BRUTO")->AsFloat() : 0;
    // At 50 per tonne the rate is 0.05 per kg. With a capacity of 10000 and a gross weight of 8000
    // the unloading costs 500; with 12000 it costs 600. If DESCONSIDERAR_CAPACIDADE is 1, the 8000
    // kg cost 400.
    const bool naCapacidade = capacidade >= pesoBruto && q->FieldByName("DESCONSIDERAR_CAPACIDADE")->AsInteger() != 1;
    R("VALOR_DESCARGA")->SetAsFloat(core::DecimalValue(porKg * (naCapacidade ? capacidade : pesoBruto)));
}

// Compares the freight entered on the load list's containers with the one on this window and, if
// they differ, lets the user choose. Without a container, with equal values or after a "no",
// nothing changes.
void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::FreteContainer);
    q->ParamByName("R")->SetAsInteger(contexto_.romaneio);
    q->Open();
    if (q->FieldByName("QTD_CONTAINER")->AsInteger() < 1) return;
    const double container = q->FieldByName("VALOR_FRETE")->AsFloat();
    db::Field* frete = R("VALOR_FRETE");
    if (container == frete->AsFloat()) return;
    // Both figures are written in the field's own display format, so the question shows them as
    // the window does. A field without a format falls back to plain decimal text.
    auto formata = [frete](double v) {
        return frete->DisplayFormat().empty() ? core::DecimalText(v) : core::FormatFloat(frete->DisplayFormat(), v);
    };
    if (ui::Application->MessageBox("O Valor do Frete informado no Container(" + formata(container) +
                                        ") está diferente do valor informado no Fechamento dessa tela(" +
                                        formata(frete->AsFloat()) + ").\rDeseja usar o valor informado no Container?",
                                    ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
        return;
    if (!MainTable->Editing()) MainTable->Edit();
    frete->SetAsFloat(container);
    // With false the recalculation is left to the caller. DBEdit101Exit passes it because its next
    // step is RecalculaFrete, and true would do the work twice.
    if (recalcularTotal) RecalculaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component*) {
    if (ui::MessageDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Saved before the checks, because the price table query and the package both read the load
    // list from the database.
    if (MainTable->Editing()) GravaRomaneio();
    Q_VerificaTipoTabelaFrete->Close();
    Q_VerificaTipoTabelaFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_VerificaTipoTabelaFrete->Open();
    if (!Q_VerificaTipoTabelaFrete->IsEmpty() &&
        Q_VerificaTipoTabelaFrete->FieldByName("TIPO_VALOR")->AsString() == "K")
        RecusaFrete(
            "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no "
            "programa de Fechamento Frete Venda.",
            ui::mtError);
    if (!R("DATA_FECHAMENTO_FRETE")->IsNull())
        RecusaFrete(
            "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá "
            "ser desfeito o fechamento do mesmo !",
            ui::mtError);
    // The message names the box by its caption on the screen, which ValoresTelaAutomatico takes
    // from the carrier's setup and which may therefore change from one carrier to another.
    if (R("VALOR_FRETE_TABELA")->IsNull() || R("VALOR_FRETE_TABELA")->AsFloat() == 0)
        RecusaFrete("ATENÇÃO: Para calcular o frete é necessário informar o " + LbValorFrete->Caption() +
                        ", existente no quadro \"Fretes\" !",
                    ui::mtError);
    validarFreteContainer(false);
    // An order still being edited in the grid is posted first, so that the calculation does not
    // miss its last change.
    if (Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->State() == db::DataSetState::Edit)
        Q_FretePedidoAutomatico->Post();
    ChamaPacote(U_Faturamento_Detalhe_Romaneio_sql::CalculaFreteAutomatico, contexto_.romaneio);
    // What the package wrote is read back in turn: the load list's freight, the orders' shares and
    // the displayed value. Without this the window would go on showing the figures from before the
    // calculation.
    LeValorFrete();
    AbreFretePedidoAutomatico();
    AbreValorFrete();
    ui::MessageDlg("Frete Calculado !", ui::mtInformation, {ui::mbOK});
    // The distance and the price table, read again together.
    AtualizaTabelaFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component*) {
    // One right covers both directions: a user who may not close the freight may not reopen it
    // either. The refusals come before the question, so nobody confirms a step that is then
    // denied.
    if (!PermiteFecharFrete()) RecusaFrete("Usuário sem permissão para fechar o cálculo do frete !", ui::mtError);
    if (R("SEQUENCIAL_TRANSPORTADORA")->IsNull() || R("SEQUENCIAL_TRANSPORTADORA")->AsInteger() <= 0)
        RecusaFrete("Atenção! É necessário informar a Transportadora. Por favor verifique.", ui::mtWarning);
    if (R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsInteger() <= 0)
        RecusaFrete("Atenção! É necessário informar o Veículo. Por favor verifique.", ui::mtWarning);
    // The closing date is the whole state: null is open, anything else is closed. It is read once,
    // before the question, so the text shown and the action taken agree.
    const bool aberto = R("DATA_FECHAMENTO_FRETE")->IsNull();
    if (ui::MessageDlg(
            aberto ? "Deseja fechar o cálculo do frete ?" : "Deseja desfazer o fechamento do cálculo do frete ?",
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Closing and reopening both write to the row, so outside edit mode the click ends here with
    // nothing changed.
    if (!MainTable->Editing()) return;
    if (aberto) {
        // The time comes from the server, so closings made at different workstations share one
        // clock. Date and user are set together and cleared together.
        R("DATA_FECHAMENTO_FRETE")->SetAsDateTime(DataHoraServidor());
        R("USUARIO_FECHAMENTO_FRETE")->SetAsString(UsuarioAtual());
    } else {
        R("DATA_FECHAMENTO_FRETE")->Clear();
        R("USUARIO_FECHAMENTO_FRETE")->Clear();
    }
    GravaRomaneio();
    // BotoesFrete reads the closing date from the row, so it runs after the change to switch the
    // caption and the enabled buttons.
    BotoesFrete();
}

// Another user with the right confirms; the dialog edits the load list itself, and its
// save demands the justification while GravandoFreteRomaneio is set.
void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(ui::Component*) {
    // The dialog works on the load list itself, so a pending edit is saved first and does not
    // compete with the dialog's own.
    if (MainTable->Editing()) GravaRomaneio();
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(this));
    login->ShowModal();
    if (!login->conectou) return;
    // The right checked is that of the user who has just confirmed in the login dialog, not of the
    // one working in this window. No row, a null or 0 all refuse.
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PermissaoAlterarFrete);
    q->ParamByName("usuario")->SetAsString(login->current_user);
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 0)
        RecusaFrete("Usuário sem permissão para alterar o frete !", ui::mtError);
    bool& gravandoFrete = *contexto_.gravandoFrete;
    gravandoFrete = true;
    // Cleans up on every way out, also when the dialog raises an error: a flag left set would make
    // later ordinary saves demand the justification too.
    struct Fim {
        bool& gravandoFrete;
        TF_Faturamento_Detalhe_Romaneio& janela;
        ~Fim() {
            gravandoFrete = false;
            delete F_Faturamento_Detalhe_Romaneio_Frete;
            F_Faturamento_Detalhe_Romaneio_Frete = nullptr;
            // The window goes back to edit mode because ValoresTelaAutomatico and
            // b_FecharFreteClick do nothing without it.
            if (janela.MainTable && !janela.MainTable->Editing()) janela.MainTable->Edit();
        }
    } fim{gravandoFrete, *this};
    // The permissions are those of the last ValoresTelaAutomatico run. The function passed along
    // lets the dialog offer the container's freight by the same check this window uses.
    F_Faturamento_Detalhe_Romaneio_Frete = new TF_Faturamento_Detalhe_Romaneio_Frete(
        this, {Q_ValoresTelaAutomatico, vPermiteAlterarDescarga, vPermiteAlterarPedagio, vPermiteAlterarSeguro,
               vPermiteAlterarDespAdic, [this] { validarFreteContainer(false); }});
    F_Faturamento_Detalhe_Romaneio_Frete->AlteraRegistro(contexto_.romaneios);
}

// ---- the freight price table ("Tabela Frete") ----------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_Distancia_kmAfterOpen(db::DataSet* d) {
    d->FieldByName("DISTANCIA_KM")->SetDisplayFormat("#,###,###,##0.00");
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteAfterOpen(db::DataSet* d) {
    d->FieldByName("VALOR_FRETE")->SetDisplayFormat("#,###,###,##0.0000");
}

void TF_Faturamento_Detalhe_Romaneio::Q_Distancia_kmBeforeOpen(db::DataSet*) {
    // The sector is taken from the row at each opening, so a sector changed on the screen counts
    // from the next opening on.
    Q_Distancia_km->ParamByName("CODIGO_SETOR_ENTREGA")->SetValue(R("CODIGO_SETOR_ENTREGA")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoBeforeOpen(db::DataSet*) {
    Q_TabelaPreco->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    // The distance comes from whatever Q_Distancia_km holds at this moment, so that query must be
    // opened first. An unknown distance goes in as null, while an unknown weight goes in as 0.
    db::Param* km = Q_TabelaPreco->ParamByName("DISTANCIA_KM");
    if (Q_Distancia_km->Active() && !Q_Distancia_km->IsEmpty())
        km->SetValue(Q_Distancia_km->FieldByName("DISTANCIA_KM")->Value());
    else km->Clear();
    db::Param* peso = Q_TabelaPreco->ParamByName("PESO_BRUTO_ROMANEIO");
    if (Q_PesoBruto->Active() && !Q_PesoBruto->IsEmpty())
        peso->SetValue(Q_PesoBruto->FieldByName("PESO_BRUTO")->Value());
    else peso->SetAsFloat(0);
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoAfterOpen(db::DataSet* d) {
    for (const char* campo : {"CAPACIDADE_CARGA", "CAPACIDADE_KG"}) d->FieldByName(campo)->SetDisplayFormat(",0.000");
    for (const char* campo : {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE"})
        d->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValorFreteBeforeOpen(db::DataSet*) {
    Q_ValorFrete->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
}

void TF_Faturamento_Detalhe_Romaneio::AbreValorFrete() {
    // No parameter is set here: Q_ValorFreteBeforeOpen supplies the load list's number as the
    // query opens.
    Q_ValorFrete->Close();
    Q_ValorFrete->Open();
}

// A km table shows its factor instead of a value; a fixed value with bonuses shows how
// the total is made. Without a vehicle the fleet's capacity stands for the vehicle's.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTabelaFrete() {
    // The distance is read before the price table because Q_TabelaPrecoBeforeOpen passes it on. In
    // the other order the table would be looked up with the previous distance.
    Q_Distancia_km->Close();
    Q_Distancia_km->Open();
    Q_TabelaPreco->Close();
    Q_TabelaPreco->Open();
    const bool linha = !Q_TabelaPreco->IsEmpty();
    // Without a price row the type is empty, so neither special layout applies and the plain one
    // is shown.
    const std::string tipoValor = linha ? Q_TabelaPreco->FieldByName("TIPO_VALOR")->AsString() : std::string();
    const bool porKm = tipoValor == "M", bonus = tipoValor == "FB";
    L_PorKm->SetVisible(porKm);
    if (porKm) {
        const std::string tipo = Q_TabelaPreco->FieldByName("TIPO")->AsString();
        const std::string fator = Q_TabelaPreco->FieldByName("FATOR")->AsString();
        if (tipo == "R") L_PorKm->SetCaption("- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade");
        else if (tipo == "C") L_PorKm->SetCaption("- Fator:" + fator + " Capacidade Frota");
    }
    // For "FB" the bonus panel replaces the description, the value and its label, and the box
    // grows from 96 to 142. For "M" only the description gives way, to the factor text.
    pnBonusKm->SetVisible(bonus);
    DBT_descricao->SetVisible(!porKm && !bonus);
    DBText26->SetVisible(!bonus);
    lblValorTabela->SetVisible(!bonus);
    gbTabelaFrete->SetHeight(bonus ? 142 : 96);
    const bool semVeiculo = R("CODIGO_VEICULO")->IsNull() || R("CODIGO_VEICULO")->AsInteger() <= 0;
    DBT_CapacidadeKg->SetVisible(semVeiculo);
    DBT_CapacidadeCarga->SetVisible(!semVeiculo);
}

// ---- the manual per-order grid and the ICMS retention ---------------------------------------

// Whether this load list retains is decided once, when the window shows.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraRetencao() {
    // The orders are needed here because one of the three inputs to the decision, whether there is
    // an interstate order, comes with them.
    if (!Q_PedidoFrete->Active()) AbrePedidoFrete();
    // With the setup closed or empty this gives a null, and the decision is left to ReterICMSFrete
    // instead of failing on a missing row.
    auto parametro = [this](const char* campo) {
        if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return Variant();
        db::Field* f = Q_Parametros->FieldByName(campo);
        return Variant::FromValue(f->Value(), f->DataType());
    };
    // A load list without orders counts as having no interstate order.
    const Variant possui = Q_PedidoFrete->IsEmpty()
                               ? Variant(0)
                               : Variant::FromValue(Q_PedidoFrete->FieldByName("POSSUI_PEDIDO_INTERESTADUAL")->Value(),
                                                    db::FieldType::Float);
    const Variant frete = Variant::FromValue(R("FRETE")->Value(), db::FieldType::String);
    vReterICMSFrete = ReterICMSFrete(possui, parametro("RETENCAO_ICMS_FRETE"), frete);
    for (ui::GridColumn* c : {colManualBase, colManualAliquota, colManualValorRetido, colManualCFOP})
        c->SetVisible(vReterICMSFrete);
}

void TF_Faturamento_Detalhe_Romaneio::RetencaoICMSFrete() {
    // Created on first use and then kept. The grid handlers test it for null, so until the first
    // retention run they leave the typed values alone.
    if (!cPedidoFrete) cPedidoFrete = std::make_unique<TPedidoFrete>();
    if (!Q_PedidoFrete->Active()) AbrePedidoFrete();
    auto parametro = [this](const char* campo, db::FieldType tipo) {
        return Variant::FromValue(Q_Parametros->FieldByName(campo)->Value(), tipo);
    };
    RetencaoICMSFretePedidos(Q_PedidoFrete, *cPedidoFrete,
                             parametro("RETENCAO_ICMS_FRETE_ALIQUOTA", db::FieldType::Float),
                             parametro("RETENCAO_ICMS_FRETE_CFOP", db::FieldType::Integer));
}

// The row's own values: after a weight import the texts may use another separator.
void TF_Faturamento_Detalhe_Romaneio::CarregaPedidoFreteDaGrade() { CarregaPedidoFrete(*cPedidoFrete, Q_PedidoFrete); }

// The typed base or rate (empty is 0) gives the retained value at once; the row takes it
// to the database when it is posted.
void TF_Faturamento_Detalhe_Romaneio::ValidaRetencao(bool base, std::string& texto) {
    if (!cPedidoFrete || Q_PedidoFrete->IsEmpty()) return;
    // The whole row is loaded first and the typed value then replaces one operand. Typing a new
    // rate thus works with the row's current base, and the other way round.
    CarregaPedidoFreteDaGrade();
    const std::string limpo = core::Trim(texto);
    double valor = 0;
    // Text that is no number is refused by an exception before the row is touched, so the retained
    // value stays as it was.
    if (!limpo.empty() && !core::TryStrToFloat(limpo, valor))
        throw core::Exception("\"" + limpo + "\" não é um número válido.");
    (base ? cPedidoFrete->FBase : cPedidoFrete->FAliquota) = valor;
    const Variant retido = cPedidoFrete->CalcularManualRetencaoICMSFrete(false);
    if (!Q_PedidoFrete->Editing()) Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO")->SetAsFloat(retido.AsFloat());
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    ValidaRetencao(true, DisplayValue);
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    ValidaRetencao(false, DisplayValue);
}

// Outgoing natures only; the chosen one is stored with the row at once.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick(ui::GridColumn*) {
    // The search window is shared, so its query is closed and its old text cleared before this
    // search is put in.
    TF_PesquisaGlobal* p = F_PesquisaGlobal;
    p->Query->Close();
    p->Query->SQL().Clear();
    for (const std::string& l : U_Faturamento_Detalhe_Romaneio_sql::PesquisaCFOP) p->Query->SQL().Add(l);
    p->WordSearch = true;
    p->ResultField = 1;
    const Variant v = p->Open();
    // A null means nothing was chosen, and the row keeps its nature.
    if (v.IsNull()) return;
    if (!Q_PedidoFrete->Editing()) Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO")->SetAsInteger(v.AsInteger());
    // The post runs Q_PedidoFreteAfterPost, which sends the row to the database and opens the
    // orders again.
    Q_PedidoFrete->Post();
}

// An unknown nature is cleared, not stored.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(
    ui::GridColumn*, std::string& DisplayValue, std::string&, bool&) {
    const std::string limpo = core::Trim(DisplayValue);
    if (limpo.empty()) return;
    // Text that is no code is no nature either: the same message, nothing kept. A whole
    // number ("5102" or "5102,00") is read as one; a fraction names no nature.
    std::int64_t inteiro = 0;
    const Variant chave = core::TryStrToWhole(limpo, inteiro) ? Variant(inteiro) : Variant();
    if (!ConfereCFOPRetencao(Q_PedidoFrete, chave)) DisplayValue.clear();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter(ui::Component*) {
    // Pending load-list changes are stored before work on its orders begins, since posting an
    // order may recalculate the freight from the stored data.
    if (MainTable->Editing()) GravaRomaneio();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit(ui::Component*) {
    if (!Q_PedidoFrete->Active()) return;
    // A row left half edited is posted, not lost, when the grid is left; the reopening then shows
    // the orders as the database has them.
    if (Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    Q_PedidoFrete->Close();
    Q_PedidoFrete->Open();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1EditKeyDown(ui::Component*, ui::GridColumn*, ui::Word& Key,
                                                                     ui::ShiftState) {
    // Enter and Tab post the order at once, without waiting for the cursor to leave the row, so
    // the sharing of the freight follows each confirmed value.
    if ((Key == ui::VK_RETURN || Key == ui::VK_TAB) && Q_PedidoFrete->Editing()) Q_PedidoFrete->Post();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1EditChanged(ui::Component*, ui::GridColumn*) {
    if (cPedidoFrete) cPedidoFrete->FIndexGrid = cxGrid1DBTableView1->FocusedRow();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterOpen(db::DataSet* d) {
    FormatosPedidoFrete(d);
    Q_PedidoFreteAfterScroll(d);  // opening lands on the first order
    // Orders with no freight to pay yet leave the load list's freight as it is: opening the
    // window must not wipe it.
    if (d->IsEmpty() || !R("DATA_FECHAMENTO_FRETE")->IsNull() || d->FieldByName("TOTAL_FRETE_PAGAR")->IsNull()) return;
    if (!MainTable->Editing()) MainTable->Edit();
    R("VALOR_FRETE")->SetValue(d->FieldByName("TOTAL_FRETE_PAGAR")->Value());
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost(db::DataSet* d) {
    db::Field* f = d->FieldByName("RATEIO_FRETE");
    // The earlier apportionment has to be kept now: after the post the changes are committed and
    // the query reopened, and the old value can no longer be read. Q_PedidoFreteAfterPost compares
    // against it.
    oldRateioFreteManual = Variant::FromValue(f->OldValue(), db::FieldType::Float);
}

// The load list's expenses are its orders'; a changed expense or apportionment shares the
// freight again.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::DataSet* d) {
    Q_PedidoFrete->ApplyUpdates();
    Q_PedidoFrete->CommitUpdates();
    // Reopening loses the cursor's place, so the order's key is kept and used to return to the
    // same order.
    const db::Value pedido = d->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    auto reabre = [this, &pedido] {
        Q_PedidoFrete->Close();
        Q_PedidoFrete->Open();
        Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", pedido);
    };
    reabre();
    // The reopening just above puts MainTable in edit mode when the freight is open and the orders
    // have a total. If it is still not editing, no recalculation follows.
    if (!MainTable->Editing()) return;
    GravaRomaneio();
    const double total = core::DecimalValue(Q_PedidoFrete->FieldByName("DESPESA_ADICIONAL_TOTAL")->AsFloat());
    db::Field* despesaPedido = R("DESPESA_ADICIONAL_PEDIDO");
    // If the stored expense is 50 and the orders now add up to 80, both expense fields take 80 and
    // the freight is shared again. With 50 on both sides only the apportionment is left to check.
    if (despesaPedido->IsNull() || core::DecimalValue(despesaPedido->AsFloat()) != total) {
        despesaPedido->SetAsFloat(total);
        R("DESPESA_ADICIONAL_FRETE")->SetAsFloat(total);
        RecalculaFrete();
    } else {
        db::Field* rateio = Q_PedidoFrete->FieldByName("RATEIO_FRETE");
        // Null and a number count as different, so going from null to 0 is a change, while null to
        // null is not.
        const bool mudou = rateio->IsNull() != oldRateioFreteManual.IsNull() ||
                           (!rateio->IsNull() && rateio->AsFloat() != oldRateioFreteManual.AsFloat());
        if (mudou) RecalculaFrete();
    }
    // Opened once more so that the grid shows the shares after a recalculation, with the cursor
    // back on the order just edited.
    reabre();
}

// An order that does not charge its freight to the customer has nothing to receive.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterScroll(db::DataSet* d) {
    if (d->IsEmpty()) return;
    db::Field* f = d->FieldByName("HABILITA_FRETE_CLIENTE");
    // Only an explicit 0 locks the column; a null leaves it editable.
    colManualFreteReceber->SetReadOnly(!f->IsNull() && f->AsInteger() == 0);
}

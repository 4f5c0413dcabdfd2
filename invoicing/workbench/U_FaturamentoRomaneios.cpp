// The invoicing tab (TFaturamentoRomaneios: its components in U_FaturamentoRomaneios.form,
// its statements in U_FaturamentoRomaneios.sql): the grid's colours and selection; and
// the workbench's side of its load lists: after open, the buttons that follow the row in
// hand, and the checks a load-list row passes when it is posted.
#include <cmath>

#include "invoicing/workbench/U_FaturamentoRomaneios.h"

#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

namespace {

// Turns a field value into text for comparing an old value with a new one. A Null and any kind not
// listed give an empty text, so "was Null" and "was empty" look the same to the seal-number
// checks.
std::string Texto(const db::Value& v) {
    if (v.IsNull()) return "";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FloatToStr(v.Float());
    return "";
}

// Marks come back as integers or floats depending on how they were written.
bool Igual(const db::Value& a, const db::Value& b) {
    // An integer is widened to a floating value before comparing, so a mark stored as 1 equals one
    // stored as 1.0. Without this SoMudouSelecao would see a change where only the type differs.
    if (a.IsNumber() && b.IsNumber())
        return (a.IsInteger() ? double(a.Integer()) : a.Float()) == (b.IsInteger() ? double(b.Integer()) : b.Float());
    return a == b;
}

// True for modalities 2 and 9. For these the checks of carrier, driver, deliverers, weighing and
// CT-e order are left out and the delivery sector is cleared; the vehicle is still checked.
bool FreteProprio(int modalidade) { return modalidade == 2 || modalidade == 9; }

// Null and not above zero are "not set" for the keys of the parties.
bool Informado(db::Field* f) { return !f->IsNull() && f->AsFloat() > 0; }

}  // namespace

// ---- the tab -------------------------------------------------------------------------------

void TFaturamentoRomaneios::Cria(TF_Faturamento* bancada_, ui::Component* dono, ui::WinControl* pai) {
    // Stored before the components are created, because the grid's edit event goes through this
    // pointer to the workbench.
    bancada = bancada_;
    CriaComponentes(this, dono, pai);
    for (const std::string& linha : U_FaturamentoRomaneios_sql::Upd_Romaneio) Upd_Romaneio->ModifySQL().Add(linha);
    // "Selecionar Todos" and "Desmarcar Todos" re-open the list; when nothing it reads
    // changed since, the rows as read are loaded again instead of running the statement.
    // Its result depends on the tables and the binds alone (no clock, user, sequence), and
    // whatever the session could change the engine's stamp covers.
    Q_Romaneio->SetReusableRows(true);
    // The list sorts by date, then by load list.
    Data->SetSortOrder(ui::TSortOrder::soAscending);
    // This order is also what the ticked rows are gathered in: while the user has not sorted
    // otherwise, Selecionado gives the ticked load list with the latest date and, within that
    // date, the highest number.
    Data->SetSortIndex(0);
    Romaneio->SetSortOrder(ui::TSortOrder::soAscending);
    Romaneio->SetSortIndex(1);
}

// Only a change in the tick column is passed on; edits in other columns must not switch
// grava_romaneio off.
void TFaturamentoRomaneios::cxGrid1DBTableView1EditValueChanged(ui::Component* Sender, ui::GridColumn* Column) {
    if (Column == cxRomaneio) bancada->cxRomaneioPropertiesEditValueChanged(Sender, Column);
}

// ---- after open, buttons, colours ---------------------------------------------------------

void TF_Faturamento::Q_RomaneioAfterOpen(db::DataSet* DataSet) {
    // Uses FindField, which gives null for a column the result does not have, so a missing column
    // is passed over instead of stopping the opening.
    auto formato = [DataSet](const char* campo, const char* mascara) {
        if (db::Field* f = DataSet->FindField(campo)) f->SetDisplayFormat(mascara);
    };
    formato("QUANTIDADE_GANCHO", "##,##0");
    formato("QUANTIDADE_PALLET", "##,##0");
    formato("VALOR_FRETE", "##,##0.0000");
    formato("VALOR_FRETE_TABELA", "##,##0.0000");
    for (const char* campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO",
                              "VALOR_SEGURO", "CAPACIDADE_CARGA"})
        formato(campo, "##,##0.00");
    formato("DESPESA_ADICIONAL_FRETE", ",0.00");
    if (db::Field* f = DataSet->FindField("DATA_ROMANEIO")) f->SetDisplayFormat("dd/mm/yyyy");
    if (db::Field* f = DataSet->FindField("DATA_FATURAMENTO")) f->SetDisplayFormat("dd/mm/yyyy hh:nn");

    // Under "<Todas>" the current company row is 0, which has no parameters.
    AbreParametros(Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger());
    // Moves to the first row, so a caller that wants another row has to locate it after the
    // opening, as ReabreRomaneios does. An empty list leaves the workbench's company as it was.
    if (!DataSet->IsEmpty()) {
        b_ordem_entrega->SetEnabled(true);
        DataSet->First();
        // The company is taken from the first row only when it has no fiscal notes yet: with 0
        // notes it is taken over, with 3 the previous one stays.
        if (DataSet->FieldByName("NOTAS_FISCAIS")->AsFloat() <= 0)
            empresa = DataSet->FieldByName("CODIGO_EMPRESA")->AsInteger();
    } else {
        b_ordem_entrega->SetEnabled(false);
    }
}

// Puts the freight and invoicing buttons into their basic state first and then decides about the
// distribution button. The early returns leave b_distribuir as it was.
void TF_Faturamento::AtualizaBotoesRomaneio() {
    b_frete->SetVisible(false);
    Frete1->SetVisible(false);
    b_faturar->SetCaption("&Faturar");
    b_faturar->SetHint("Gerar Notas Fiscais para os Pedidos do Romaneio");
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    std::string ramo = RamoAtividadeEmpresa(Q_Romaneio->FieldByName("codigo_empresa")->AsInteger());
    // For companies outside these two lines of business the visibility of b_distribuir is not
    // touched here.
    if (ramo != "FRIG" && ramo != "SOAP") return;
    // The button needs a reason to distribute, either a marchant above zero or the mark C, and
    // then also type P. Marchant 0 with mark C and type P shows it; the same row with type F hides
    // it.
    if (Q_Romaneio->FieldByName("marchant")->AsFloat() <= 0 && Q_Romaneio->FieldByName("distribuir")->AsString() != "C")
        b_distribuir->SetVisible(false);
    else b_distribuir->SetVisible(Q_Romaneio->FieldByName("tipo_romaneio")->AsString() == "P");
}

void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged(ui::Component*) { AtualizaBotoesRomaneio(); }

// The type is read from the current row of Q_Romaneio, so this relies on the dataset standing on
// the row being drawn. The colours come from the fonts of the filter boxes, which thus serve as
// the legend: changing a box's font changes its rows. Other types stay black.
void TFaturamentoRomaneios::cxGrid1DBTableView1CustomDrawCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    Style.fontColor = ui::clBlack;
    std::string tipo = Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString();
    if (tipo == "A") Style.fontColor = cbAptosFaturar->Font().Color;
    else if (tipo == "P") Style.fontColor = cbPendentes->Font().Color;
    else if (tipo == "F") Style.fontColor = cbFaturados->Font().Color;
    else if (tipo == "I") Style.fontColor = cbAutorizados->Font().Color;
    // Has to come after the colours by type, because the selected row replaces them with white on
    // dark blue.
    if (cxGrid1DBTableView1->RowDrawnSelected(Q_Romaneio->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(10, 36, 106);
    }
}

// ---- selection ----------------------------------------------------------------------------

int TFaturamentoRomaneios::QuantidadeSelecionados() const {
    // Counts among the rows the grid displays, by cell text and without moving the dataset.
    int n = 0;
    const int linhas = cxGrid1DBTableView1->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (cxGrid1DBTableView1->CellText(i, cxRomaneio) == cxRomaneio->ValueChecked()) ++n;
    return n;
}

void TFaturamentoRomaneios::MarcaTodos(int marca) {
    // A real re-open (marks and cached edits dropped, every open event run), reading the
    // rows again only when the database could give other ones.
    Q_Romaneio->Reopen();
    Q_Romaneio->First();
    // The rows as the grid shows them, each reached by its bookmark: one pass, however
    // many load lists the period holds.
    const std::vector<db::Bookmark> linhas = cxGrid1DBTableView1->DisplayRows();
    db::Field* selecao = Q_Romaneio->FieldByName("SELECAO_EDOC");
    // Keeps the grid from redrawing at every step. It has to be paired with EnableControls on both
    // paths, otherwise the grid would stay frozen after an error.
    Q_Romaneio->DisableControls();
    try {
        for (db::Bookmark linha : linhas) {
            Q_Romaneio->GotoBookmark(linha);
            // Edit comes before the new mark is set, because Q_RomaneioAfterEdit notes the old
            // mark at that point and the checks at the post compare against it.
            Q_Romaneio->Edit();
            selecao->SetAsInteger(marca);
            Q_Romaneio->Post();
        }
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
}

// Works on the rows already loaded, without the re-open MarcaTodos does, so ticks set by hand are
// what gets turned round.
void TFaturamentoRomaneios::InverteSelecao() {
    if (Q_Romaneio->IsEmpty()) return;
    // The row number is kept so that the user gets back to the row they were on; the loop leaves
    // the cursor on the last one displayed.
    int registro = Q_Romaneio->RecNo();
    const std::vector<db::Bookmark> linhas = cxGrid1DBTableView1->DisplayRows();
    db::Field* marca = Q_Romaneio->FieldByName("SELECAO_EDOC");
    Q_Romaneio->DisableControls();
    auto restaura = [&] {
        Q_Romaneio->SetRecNo(registro);
        Q_Romaneio->EnableControls();
    };
    try {
        for (db::Bookmark linha : linhas) {
            Q_Romaneio->GotoBookmark(linha);
            Q_Romaneio->Edit();
            // A mark of 1 becomes 0 and anything else becomes 1. The mark therefore differs from
            // the one before the edit each time, and the post counts as a mere tick.
            marca->SetAsInteger(marca->AsInteger() == 1 ? 0 : 1);
            Q_Romaneio->Post();
        }
    } catch (...) {
        // An edit left open by the failure is dropped before restaura moves the cursor, so that
        // the half-made change is not carried along.
        if (Q_Romaneio->State() == db::DataSetState::Edit) Q_Romaneio->Cancel();
        restaura();
        throw;
    }
    restaura();
}

void TFaturamentoRomaneios::b_SelecionarTodosClick(ui::Component*) { MarcaTodos(1); }
void TFaturamentoRomaneios::b_DesmarcarTodosClick(ui::Component*) { MarcaTodos(0); }
void TFaturamentoRomaneios::b_InverterSelecaoClick(ui::Component*) { InverteSelecao(); }

// A tick is not a change of the load list itself. The flag stays off until Q_RomaneioAfterPost
// sees a post that leaves the mark alone.
void TF_Faturamento::cxRomaneioPropertiesEditValueChanged(ui::Component*, ui::GridColumn*) { grava_romaneio = false; }

// Runs the list again and returns to the load list given, or with 0 to the one in hand. The
// outcome of Locate is not used, so a load list that has dropped out of the list is no error.
void TF_Faturamento::ReabreRomaneios(std::int64_t romaneio) {
    Q_Romaneio->DisableControls();
    try {
        // The key has to be read before Close, while there is still a row. On an empty list it
        // stays 0.
        if (romaneio == 0 && !Q_Romaneio->IsEmpty())
            romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
    } catch (...) {
        Q_Romaneio->EnableControls();
        throw;
    }
    Q_Romaneio->EnableControls();
}

// ---- the checks of a posted load list ------------------------------------------------------

void TF_Faturamento::Recusa(const std::string& texto, ui::TMsgDlgType tipo) {
    // Counterpart of Aviso with a choice of message type. Called during the checks before a post,
    // the exception from Abort keeps the row from being written, so the lines after a call may
    // assume that the condition held.
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

// Gives two results: whether the carrier is a third party, as the return value, and its
// transport-document setting in transp_conhecimento_tr. ValidaFechamento reads that member
// directly after the call.
bool TF_Faturamento::VerificaTransportadoraTerceira(std::int64_t transportadora) {
    auto q = NovaQuery(U_FaturamentoRomaneios_sql::TRANSPORTADORA_TERCEIRA);
    q->ParamByName("sequencial_transportadora")->SetAsInteger(transportadora);
    q->Open();
    bool terceira = !q->IsEmpty();
    auto c = NovaQuery(U_FaturamentoRomaneios_sql::TRANSPORTADORA_CONHECIMENTO);
    c->ParamByName("sequencial_transportadora")->SetAsInteger(transportadora);
    c->Open();
    // Set to 0 when the carrier has no row, so the value of a carrier checked earlier does not
    // remain.
    transp_conhecimento_tr = c->IsEmpty() ? 0 : c->FieldByName("gerar_conhecimento_transporte")->AsFloat();
    return terceira;
}

// The order matters: the seal and operation-type rules come first and depend on grava_romaneio,
// then a mere tick leaves, and only a real change goes through the closing, warehouse,
// justification, party and vehicle checks. Any refusal ends the post.
void TF_Faturamento::Q_RomaneioBeforePost(db::DataSet* ds) {
    bool fechamentoAberto = JanelaFechamento.Form != nullptr;
    db::Field* lacre = ds->FieldByName("NUMERO_LACRE");
    // Applies only to a seal number that is new or changed and not empty: from empty to 4471 is
    // refused while no user has released the invoicing, whereas clearing the number passes.
    if (grava_romaneio && frete && lacre->AsString() != Texto(lacre->OldValue()) && !lacre->AsString().empty() &&
        ds->FieldByName("USUARIO_LIBERACAO_FATURAMENTO")->AsString().empty())
        Recusa("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning);

    if (fechamentoAberto && grava_romaneio) {
        // Without the integration the operation type is emptied rather than checked, so no
        // leftover value is saved. With it, a Null, 0 or negative type is refused.
        if (ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") != 1) ds->FieldByName("ID_TIPO_OPERACAO_TRANSP")->Clear();
        else if (ds->FieldByName("ID_TIPO_OPERACAO_TRANSP")->AsInteger() <= 0)
            Recusa("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.",
                   ui::mtInformation);
    }

    // A tick of the selection goes through without the checks.
    if (SoMudouSelecao(ds)) return;

    // Must stay behind the test for an open window, as ValidaFechamento uses the window's form
    // without testing it.
    if (fechamentoAberto) ValidaFechamento(ds);

    // For shipping location A with a return note given, the note, the warehouse and the load list
    // have to match together in one query; no row means refusal. Without a note nothing is asked.
    if (ds->FieldByName("local_expedicao")->AsString() == "A" &&
        !ds->FieldByName("sequencial_nota_entrada")->IsNull()) {
        auto q = NovaQuery(U_FaturamentoRomaneios_sql::NOTA_RETORNO_ARMAZEM);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(ds->FieldByName("sequencial_nota_entrada")->AsInteger());
        q->ParamByName("ID_ARMAZEM_EXPORTACAO")->SetAsInteger(ds->FieldByName("ID_ARMAZEM_EXPORTACAO")->AsInteger());
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(ds->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
        q->Open();
        if (q->IsEmpty())
            Recusa(
                "Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro "
                "Romaneio! ",
                ui::mtError);
    }

    // Blanks at either end do not count: fourteen letters followed by spaces are still too short.
    if (GravandoFreteRomaneio &&
        core::Length(core::Trim(ds->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")->AsString())) < 15)
        Recusa("É Necessário informar uma Justificativa maior que 15 caracteres", ui::mtWarning);

    // Parties are checked only when FreteProprio is false, the vehicle in either case.
    if (!FreteProprio(int(ds->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger()))) ValidaPartes(ds);
    ValidaVeiculo(ds);
}

// Checks what the closing window is about to save. The part under grava_romaneio guards the seal,
// carrier, hooks and weighing; the delivery sector and the CT-e order are handled whatever that
// flag says.
void TF_Faturamento::ValidaFechamento(db::DataSet* ds) {
    int modalidade = int(ds->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger());
    const std::int64_t romaneio = ds->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    if (grava_romaneio) {
        db::Field* lacre = ds->FieldByName("NUMERO_LACRE");
        // Asked only when the seal goes from empty to filled, the moment at which open orders in
        // shipping matter; replacing one number with another does not run the query.
        if (Texto(lacre->OldValue()).empty() && !lacre->AsString().empty()) {
            auto q = NovaQuery(U_FaturamentoRomaneios_sql::PEDIDOS_NAO_EXPEDIDOS);
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
            q->Open();
            if (q->FieldByName("QTD_PEDIDOS")->AsInteger() > 0) {
                ui::Application->MessageBox(
                    "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
                    "encerrados na Expedição. Por favor, verifique!",
                    ".:: Advertência ::.", ui::MB_ICONWARNING);
                // The callback is optional, so it is tested before use. Focus moves before Abort,
                // because nothing after Abort runs.
                if (JanelaFechamento.FocaNumeroLacre) JanelaFechamento.FocaNumeroLacre();
                core::Abort();
            }
        }
        if (!FreteProprio(modalidade) && (ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull() ||
                                          ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsString().empty()))
            Recusa("É necessário selecionar a Transportadora !", ui::mtError);
        double ganchos = ds->FieldByName("QUANTIDADE_GANCHO")->AsFloat();
        // Zero hooks skip the test altogether. Otherwise the load must contain bone-in meat, and
        // no row from the query already means refusal.
        if (ganchos != 0) {
            auto q = NovaQuery(U_FaturamentoRomaneios_sql::CARGA_COM_OSSO);
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
            q->Open();
            if (q->IsEmpty())
                Recusa(
                    "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui "
                    "carregamento de carne com osso!",
                    ui::mtError);
            // Both figures are compared without their sign, so a quantity stored as -10 allows up
            // to 10 hooks and refuses 12.
            const double quantidadeCarregada = std::fabs(q->FieldByName("QUANTIDADE")->AsFloat());
            if (std::fabs(ganchos) > quantidadeCarregada)
                Recusa("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (" +
                           core::FloatToStr(quantidadeCarregada) + ")!",
                       ui::mtError);
        }
        if (!FreteProprio(modalidade) && ParametroInt("SOLICITA_PLACA_EXPEDICAO") == 1 &&
            ds->FieldByName("ID_PESAGEM")->IsNull()) {
            ui::Application->MessageBox("É necessário informar uma pesagem para este romaneio.", "Faturamento",
                                        ui::MB_ICONERROR);
            core::Abort();
        }
    }

    db::Field* setor = ds->FieldByName("ID_SETOR_ENTREGA");
    // The sector's id is derived from its code at each real save. When the code is Null, or the
    // modality is 2 or 9, the id is cleared so that it does not outlive the code it came from.
    if (FreteProprio(modalidade) || ds->FieldByName("CODIGO_SETOR_ENTREGA")->IsNull()) setor->Clear();
    else
        setor->SetAsVariant(
            BuscaValor("korva_ven.setor_entrega", "id_setor_entrega", "codigo_setor_entrega",
                       Variant::FromValue(ds->FieldByName("CODIGO_SETOR_ENTREGA")->Value(), db::FieldType::Float))
                .ToValue());

    bool semPedidoCTe = ds->FieldByName("id_cte_pedido")->IsNull();
    // The order inside this condition counts: the carrier lookup has to run before
    // transp_conhecimento_tr is read, since it fills it. With a window that is not visible, or
    // with modality 2 or 9, the lookup is not made at all.
    if (JanelaFechamento.Form->Visible() && !FreteProprio(modalidade) &&
        VerificaTransportadoraTerceira(ds->FieldByName("sequencial_transportadora")->AsInteger()) &&
        transp_conhecimento_tr == 1 && semPedidoCTe) {
        ui::MessageDlg(
            "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
            "Transporte.\nÉ necessário informar o Pedido CT-e. ",
            ui::mtInformation, {ui::mbOK});
        if (JanelaFechamento.FocaPedidoCTe) JanelaFechamento.FocaPedidoCTe();
        core::Abort();
    }

    if (!FreteProprio(modalidade) && !semPedidoCTe) {
        auto q = NovaQuery(U_FaturamentoRomaneios_sql::PEDIDO_CTE);
        q->ParamByName("ID_CTE_PEDIDO")->SetAsInteger(ds->FieldByName("id_cte_pedido")->AsInteger());
        q->Open();
        // Like Recusa, but puts the cursor into the CT-e field before leaving, so the user lands
        // where the correction is needed.
        auto recusaCTe = [this](const std::string& texto, ui::TMsgDlgType tipo) {
            ui::MessageDlg(texto, tipo, {ui::mbOK});
            if (JanelaFechamento.FocaPedidoCTe) JanelaFechamento.FocaPedidoCTe();
            core::Abort();
        };
        // Has to stay first, because the comparisons below read from the row found. They stop at
        // the first failure: another carrier, then situation F or C, then a balance of zero or
        // less.
        if (q->IsEmpty()) recusaCTe("Atenção! Pedido CT-e não cadastrado.", ui::mtInformation);
        if (q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger() !=
            ds->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger())
            recusaCTe("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
                      ui::mtConfirmation);
        std::string situacao = q->FieldByName("SITUACAO")->AsString();
        if (situacao == "F") recusaCTe("Atenção! O Pedido CT-e informado já está Fechado.", ui::mtConfirmation);
        if (situacao == "C") recusaCTe("Atenção! O Pedido CT-e informado foi Cancelado.", ui::mtConfirmation);
        if (q->FieldByName("saldo")->AsFloat() <= 0)
            recusaCTe("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::mtInformation);
    }
}

void TF_Faturamento::ValidaPartes(db::DataSet* ds) {
    struct Parte {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* campo;
        const char* chave;
        const char* mensagem;
    };
    // Each entry names the code and name fields of the row, then the table, result column and key
    // column used to find the party's entity, and last the message. A further party needs only
    // another entry. The two deliverers and the driver share one table and differ in the fields
    // they read.
    static const Parte partes[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "KORVA_VEN.transportadora", "id_entidade",
         "Sequencial_Transportadora",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Parte& p : partes) {
        db::Field* codigo = ds->FieldByName(p.codigo);
        // A party is passed over when its code is Null or not above zero, or when its name is
        // empty; a driver code of 0 is thus never looked up.
        if (!Informado(codigo) || ds->FieldByName(p.nome)->AsString().empty()) continue;
        Variant entidade = BuscaValor(p.tabela, p.campo, p.chave, Variant(codigo->AsInteger()));
        // A party with no entity on record has nothing that could be inactive.
        if (entidade.IsNull() || entidade.IsEmpty()) continue;
        // Any answer other than 1 counts as inactive. The parties are taken in table order and the
        // first inactive one ends the post, so the user sees one message at a time.
        if (EntidadeAtiva(entidade.AsInteger()) != 1) Recusa(p.mensagem, ui::mtError);
    }
}

void TF_Faturamento::ValidaVeiculo(db::DataSet* ds) {
    db::Field* veiculo = ds->FieldByName("CODIGO_VEICULO");
    // Only a Null means "no vehicle" here. A code of 0 is looked up and refused if it is not
    // found, unlike the parties, where 0 counts as not set.
    if (veiculo->IsNull()) return;
    auto q =
        NovaQuery(U_FaturamentoRomaneios_sql::VEICULO);
    q->ParamByName("CODIGO")->SetAsInteger(veiculo->AsInteger());
    q->Open();
    if (q->IsEmpty()) Recusa("Atenção! Veículo não localizado. Verifique!", ui::mtWarning);
    // Reached only with a row, since Recusa does not return. Any status other than A is refused,
    // an empty one included.
    if (q->FieldByName("ativo_inativo")->AsString() != "A")
        Recusa("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning);
}

void TF_Faturamento::Q_RomaneioAfterPost(db::DataSet* ds) {
    // Turns the full checks on again once a real change has been saved; after a tick the flag
    // stays as cxRomaneioPropertiesEditValueChanged left it.
    if (!SoMudouSelecao(ds)) grava_romaneio = true;
}

// The mark as the row had it when this edit began. The field's old value is the row as
// read, and the marks stay in the cache: once a row is ticked that old value differs for
// good, and every later post (the closing window's among them) would pass as a tick.
void TF_Faturamento::Q_RomaneioAfterEdit(db::DataSet* ds) { selecaoAntesEdicao = ds->FieldByName("selecao_edoc")->Value(); }

// Looks at the mark alone, comparing it with the one Q_RomaneioAfterEdit took when the edit began.
// Q_RomaneioBeforePost and Q_RomaneioAfterPost both ask it about the same edit, so
// selecaoAntesEdicao must not change between the two.
bool TF_Faturamento::SoMudouSelecao(db::DataSet* ds) const {
    return !Igual(ds->FieldByName("selecao_edoc")->Value(), selecaoAntesEdicao);
}

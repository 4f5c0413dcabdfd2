// The invoiced-note list's changing actions: the clerk's side (selection, questions,
// messages); each writes through one step of EdicaoNotas.h.
#include "freight/ctrc/U_GerarFrete.h"
#include "freight/ctrc/U_Nota_Faturada_CTRC.h"
#include "invoicing/invoiced_notes/EdicaoNotas.h"
#include "invoicing/invoiced_notes/U_AtualizaObservacaoNota.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/CamposNota.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.sql.h"
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Volumes.h"
#include "invoicing/invoiced_notes/U_Receituarios.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace {

using notas_faturadas::TAcaoNota;

using notas_faturadas::Inteiro;
using notas_faturadas::Texto;

// Runs the clerk's changing actions on the list, from adding a note to generating freight. A
// handler first checks its button, copies what it needs from the current row, the selection or
// Bancada(), hands the write to a notas_faturadas function or a window, and, where the list may
// have changed, reloads it with Ativa_Query. Adding and editing go through the windows made by
// CriaEditores, which must therefore run first. Their saves come back as events of Q_Nota_Fiscal,
// which share novo_registro and gravacaoPendente_ with the handlers.
struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

}  // namespace

void TF_Nota_Faturada::ExigeSelecao() {
    // The current row has to be among the marked ones as well, because the release action reads
    // its audit number from that row. IsEmpty is tested first, so no bookmark is asked of an empty
    // list.
    const bool cursorSelecionado = !Q_Nota_Fiscal->IsEmpty() && DBGrid1->RowSelected(Q_Nota_Fiscal->GetBookmark());
    if (DBGrid1->SelCount() == 0 || !cursorSelecionado) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, {ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        // Leaves by exception, so a caller can go straight on after the call without testing a
        // result.
        core::Abort();
    }
}

std::vector<std::int64_t> TF_Nota_Faturada::ChavesSelecionadas() {
    std::vector<std::int64_t> chaves;
    for (const notas_faturadas::TLinhaNota& l : LinhasSelecionadas()) chaves.push_back(l.sequencial);
    return chaves;
}

// The current note's audit line, kept in Log_Korva and recorded.
void TF_Nota_Faturada::Audita(int acao) {
    // The action arrives as an int and is turned back into the enum, so callers must pass a
    // TAcaoNota value. Number and total are read from the current row, which means the call
    // belongs before any reload or deletion.
    const auto a = static_cast<TAcaoNota>(acao);
    const std::string nota = Texto(Q_Nota_Fiscal, "NOTA_SAIDA");
    const std::string total = Texto(Q_Nota_Fiscal, "VALOR_TOTAL");
    Log_Korva = notas_faturadas::TextoAuditoria(a, nota, total, UsuarioAtual(), DataHoraServidor());
    notas_faturadas::RegistraAuditoria(a, nota, total);
}

void TF_Nota_Faturada::AtualizaRodape() {
    // The quantity is the LINHA value of the current row, not a count, so the cursor has to be on
    // the last row first, as B_DesfazerClick arranges.
    lblQuantidade->SetCaption(Q_Nota_Fiscal->IsEmpty() ? "0" : Texto(Q_Nota_Fiscal, "LINHA"));
    lblValorTotal->SetCaption(core::FormatFloat("###,###,##0.00", Q_Total->FieldByName("VALOR_TOTAL")->AsFloat()));
}

// The note editor and the volumes editor live as long as the list; the row rules of the
// list's query are what both save through.
void TF_Nota_Faturada::CriaEditores() {
    auto linhas = [](core::StringList& destino, const std::vector<std::string>& texto) {
        destino.Clear();
        for (const std::string& l : texto) destino.Add(l);
    };
    linhas(Upd_Nota_Fiscal->InsertSQL(), U_Nota_Faturada_sql::Upd_Nota_Fiscal_InsertSQL);
    linhas(Upd_Nota_Fiscal->ModifySQL(), U_Nota_Faturada_sql::Upd_Nota_Fiscal_ModifySQL);
    linhas(Upd_Nota_Fiscal->DeleteSQL(), U_Nota_Faturada_sql::Upd_Nota_Fiscal_DeleteSQL);
    // The context carries functions instead of values because the editor lives on while the clerk
    // moves between load lists: each call asks Bancada() again. They capture this, so the editor
    // must not outlive the list.
    TContextoNotaSaida c;
    c.nota = DS_Nota_Fiscal;
    c.marchant = [this] { return Bancada().Marchant(); };
    c.lotesDistribuidos = [this]() -> std::int64_t {
        // A closed query counts as no distributed lots, which avoids reading a field from it.
        return Q_Distribuido->Active() ? Q_Distribuido->FieldByName("QUANTIDADE")->AsInteger() : 0;
    };
    c.romaneio = [this] { return Bancada().romaneio; };
    c.empresaRomaneio = [this] { return Bancada().empresa; };
    c.releNotas = [this] { Ativa_Query(Bancada().romaneio); };
    c.fechou = [this](std::int64_t romaneio) {
        // Ends the permission to insert that b_AdicionaClick gave; from here on an insert is
        // cancelled again by Q_Nota_FiscalAfterInsert.
        novo_registro = 0;
        Q_Total->Close();
        Q_Total->ParamByName("romaneio")->SetAsInteger(romaneio);
        Q_Total->Open();
        lblValorTotal->SetCaption(core::FormatFloat("###,###,##0.00", Q_Total->FieldByName("VALOR_TOTAL")->AsFloat()));
    };
    // The context is moved into the editor, so c must not be used after this line.
    editor_ = ui::CreateForm<TF_Faturamento_Nota_Saida>(this, F_Faturamento_Nota_Saida, std::move(c));
    volumes_ = ui::CreateForm<TF_Nota_Faturada_Volumes>(this, F_Nota_Faturada_Volumes, DS_Nota_Fiscal);
    receituarios_ = ui::CreateForm<TF_Receituarios>(this, F_Receituarios, [this] { Imprime_Receituario(); });
    // A save passes through these in turn: the insert fills the defaults, the post is checked and
    // may be aborted, and a successful post prepares the audit line that RegistraGravacao writes
    // later.
    Q_Nota_Fiscal->AfterInsert = [this](db::DataSet* d) { Q_Nota_FiscalAfterInsert(d); };
    Q_Nota_Fiscal->BeforePost = [this](db::DataSet* d) { Q_Nota_FiscalBeforePost(d); };
    Q_Nota_Fiscal->AfterPost = [this](db::DataSet* d) { Q_Nota_FiscalAfterPost(d); };
}

void TF_Nota_Faturada::b_AdicionaClick(ui::Component*) {
    if (!b_Adiciona->Enabled()) return;
    Audita(int(TAcaoNota::Inclusao));
    // Must be set before NovoRegistro, since the insert event drops the new row unless it finds 1
    // here.
    novo_registro = 1;
    // Emptied so that a line left by an earlier edit is not recorded as this one's when the clerk
    // gives up without saving.
    gravacaoPendente_.clear();
    editor_->NovoRegistro(Q_Nota_Fiscal);
    // Has to come before the reload: it looks at the pending updates and at the current row to see
    // whether the save held and whether the note got a number.
    RegistraGravacao();
    Ativa_Query(Bancada().romaneio);
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(ui::Component*) {
    if (!b_modifica->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    Audita(int(TAcaoNota::Alteracao));
    gravacaoPendente_.clear();
    editor_->AlteraRegistro(Q_Nota_Fiscal);
    RegistraGravacao();
    const TBancadaNotas bancada = Bancada();
    Ativa_Query(bancada.romaneio);
    // Done after the reload so that the disabled state is the one that remains. The list is
    // checked for rows first because the company is read from the current one.
    if (!Q_Nota_Fiscal->IsEmpty() && FrigSoap(Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA")) && bancada.distribuido)
        b_Adiciona->SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_volumesClick(ui::Component*) {
    if (!b_volumes->Visible() || Q_Nota_Fiscal->IsEmpty()) return;
    // Unlike the note editor, this window is opened without an audit line of its own; a trace is
    // left only if a row is posted and the save holds.
    gravacaoPendente_.clear();
    volumes_->AlteraRegistro(Q_Nota_Fiscal);
    RegistraGravacao();
}

// A note is inserted only through "&Adiciona"; it starts as the load list's, generated.
void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert(db::DataSet* d) {
    // An insert that starts elsewhere, for instance from the grid itself, is undone and stopped
    // before any field is filled.
    if (novo_registro != 1) {
        d->Cancel();
        core::Abort();
    }
    const TBancadaNotas bancada = Bancada();
    // A closed parameter query gives an empty series instead of an error.
    const std::string serie = Q_Parametros->Active() ? Texto(Q_Parametros, "SERIE") : std::string();
    const core::TDateTime hoje = core::Date();
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(ChaveLivreNotaSaida());
    d->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(bancada.romaneio);
    d->FieldByName("CODIGO_EMPRESA")->SetAsInteger(bancada.empresa);
    d->FieldByName("TIPO_FRETE")->SetAsString("C");
    d->FieldByName("ESPECIE")->SetAsString("NF");
    d->FieldByName("SERIE")->SetAsString(serie);
    d->FieldByName("FRETE")->SetAsFloat(0);
    d->FieldByName("ALIQUOTA_FRETE")->SetAsFloat(0);
    d->FieldByName("SITUACAO")->SetAsString("G");
    d->FieldByName("BOLETO")->SetAsString("Não");
    d->FieldByName("DUPLICATA")->SetAsString("Não");
    d->FieldByName("DATA_EMISSAO")->SetAsDateTime(hoje);
    d->FieldByName("DATA_SAIDA")->SetAsDateTime(hoje);
    if (FrigSoap(bancada.empresa)) {
        // Only FRIG and SOAP companies get a number here. Other notes start without one, and
        // RegistraGravacao deletes a note that is still without it after the save.
        d->FieldByName("NOTA_SAIDA")->SetAsInteger(notas_faturadas::ProximoNumeroSerie(serie));
        const Variant transportadora = BuscaValor("KORVA_VEN.PARAMETROS", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA",
                                                  Variant(bancada.empresa));
        if (!transportadora.IsNull() && !transportadora.IsEmpty())
            d->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsString(transportadora.AsString());
        d->FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(0);
        d->FieldByName("ESPECIE_VOLUMES")->SetAsString("CARNE BOVINA");
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(db::DataSet* d) {
    // Both flags are taken from the order at every post, so the "Não" set on insert, or a value
    // typed since, does not survive.
    const notas_faturadas::TCobrancaNota cobranca = notas_faturadas::CobrancaDoPedido(Inteiro(d, "SEQUENCIAL_PEDIDO"));
    d->FieldByName("BOLETO")->SetAsString(cobranca.boleto);
    d->FieldByName("DUPLICATA")->SetAsString(cobranca.duplicata);
    notas_faturadas::TGravacaoNota g;
    g.nota = Inteiro(d, "SEQUENCIAL_NOTA_SAIDA");
    // A null order stays unset, which is not the same as 0: the 0 given to new FRIG and SOAP notes
    // counts as a present order in the tests below.
    if (db::Field* f = d->FindField("SEQUENCIAL_PEDIDO"); f && !f->IsNull()) g.pedido = f->AsInteger();
    g.romaneio = Bancada().romaneio;
    g.inserindo = d->State() == db::DataSetState::Insert;
    g.utilizaSeloFiscal = utiliza_selo_fiscal;
    g.seloFiscal = Texto(d, "SELO_FISCAL");
    // Abort stops the post, so the row stays in the editor for the clerk to correct and the event
    // after the post does not run.
    if (auto recusa = notas_faturadas::RecusaGravacao(g)) {
        ui::MessageDlg(*recusa, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    // A note without a condition, of an order the customer sells to itself as representative,
    // takes the condition typed on the editor's titles tab.
    if (!Inteiro(d, "SEQUENCIAL_CONDICAO_PAGAMENTO") && g.pedido &&
        notas_faturadas::RepresentanteEOCliente(*g.pedido, Inteiro(d, "CODIGO_CLIENTE"))) {
        const std::string codigo = core::Trim(editor_->Edit3->Text());
        // Blank and "0" both mean that no condition was typed. Anything else is a code that is
        // looked up for its key, and a code that is not found leaves the field as it was.
        if (codigo != "0" && !codigo.empty()) {
            const Variant c = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                         "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo));
            if (!c.IsNull() && !c.IsEmpty()) d->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(c.AsInteger());
        }
    }
}

// Every saved row leaves its line in the audit log. The log commits the session, so the
// line is written once the editor's save transaction is over (RegistraGravacao).
void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(db::DataSet* d) {
    // Only the text is kept here. When several rows are posted in one edit, the last one replaces
    // the earlier text.
    gravacaoPendente_ = notas_faturadas::TextoAuditoria(TAcaoNota::Gravacao, Texto(d, "NOTA_SAIDA"),
                                                        Texto(d, "VALOR_TOTAL"), UsuarioAtual(), DataHoraServidor());
}

void TF_Nota_Faturada::RegistraGravacao() {
    // Empty means that nothing was posted, as when the clerk closed the editor without saving.
    if (gravacaoPendente_.empty()) return;
    Log_Korva = gravacaoPendente_;
    // Cleared before the check that follows, so the line of a failed save cannot be recorded by a
    // later call.
    gravacaoPendente_.clear();
    // A save that did not hold leaves its row pending: nothing was recorded.
    if (Q_Nota_Fiscal->UpdatesPending()) return;
    RegistraLogAuditoria(Log_Korva, notas_faturadas::PalavraAuditoria(TAcaoNota::Gravacao), "F_Nota_Faturada");
    // A note saved without a number does not stay.
    if (!Q_Nota_Fiscal->IsEmpty() && Texto(Q_Nota_Fiscal, "NOTA_SAIDA").empty())
        notas_faturadas::ExcluiNotaSemNumero(Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA"));
}

// "&Exclui": the note and, for FRIG and SOAP, its loaded rows and titles, in one transaction.
void TF_Nota_Faturada::b_excluirClick(ui::Component*) {
    if (!b_excluir->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    // Recorded before the question, so the line is there even when the clerk answers no.
    Audita(int(TAcaoNota::Exclusao));
    numero_nota = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // A copy taken before the deletion; the steps after the reload still need the load list and
    // its distributed flag.
    const TBancadaNotas bancada = Bancada();
    const bool frigSoap = FrigSoap(Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA"));
    notas_faturadas::ExcluiNota({numero_nota, bancada.romaneio, frigSoap, bancada.Marchant()});
    Ativa_Query(bancada.romaneio);
    if (frigSoap && bancada.distribuido) b_Adiciona->SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_CancelarClick(ui::Component*) {
    if (!b_Cancelar->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    // Comes before the audit call, so a refused cancellation leaves no line.
    if (auto recusa = notas_faturadas::RecusaCancelamento(utiliza_nfe, tipo_ambiente, tipo_emissor)) {
        ui::MessageDlg(*recusa, ui::mtInformation, {ui::mbOK});
        return;
    }
    Audita(int(TAcaoNota::Cancelamento));
    const TBancadaNotas bancada = Bancada();
    TContextoCancelaNota c;
    // The dialog receives the row's values and not the row, so it does not depend on where the
    // cursor stands once the list is reloaded.
    c.nota.nota = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
    c.nota.pedido = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO");
    c.nota.empresa = Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA");
    c.nota.situacao = Texto(Q_Nota_Fiscal, "SITUACAO");
    c.nota.ramo = RamoAtividadeEmpresa(c.nota.empresa);
    const Variant calculo = LeConfiguracao("calculo_faturamento");
    c.nota.calculo = calculo.IsNull() || calculo.IsEmpty() ? std::string() : calculo.AsString();
    c.nota.marchant = bancada.marchant;
    c.nota.distribuir = bancada.distribuir;
    // The load list's number is captured by value, so the dialog reloads the one it was opened
    // for.
    c.recarrega = [this, romaneio = bancada.romaneio] { Ativa_Query(romaneio); };
    auto* dialogo = ui::CreateForm<TF_Nota_Fiscal_Cancela>(this, F_Nota_Fiscal_Cancela, std::move(c));
    {
        // The inner block ends the guard's life before the next statement: the window is freed,
        // even on an exception, and then the global pointer is cleared.
        Liberta l{dialogo};
        dialogo->ShowModal();
    }
    F_Nota_Fiscal_Cancela = nullptr;
    // Reloads whatever the dialog's outcome was, since its result is not examined.
    Ativa_Query(bancada.romaneio);
    CalculaPeso();
}

// "Alterar Obs".
void TF_Nota_Faturada::SpeedButton2Click(ui::Component*) {
    if (!SpeedButton2->Enabled()) return;
    // The keys come from the selection but the text from the current row alone.
    TContextoObservacaoNota c{ChavesSelecionadas(), Texto(Q_Nota_Fiscal, "OBSERVACOES_CORPO")};
    auto* dialogo = ui::CreateForm<TF_AtualizaObservacaoNota>(this, F_AtualizaObservacaoNota, std::move(c));
    {
        Liberta l{dialogo};
        dialogo->ShowModal();
    }
    F_AtualizaObservacaoNota = nullptr;
    Ativa_Query(Bancada().romaneio);
}

// "Liberar Notas": only the printed notes of the selection are released.
void TF_Nota_Faturada::SpeedButton1Click(ui::Component*) {
    if (!SpeedButton1->Enabled()) return;
    ExigeSelecao();
    // Copied before the question and the write, so the release works on what was selected at the
    // click.
    const std::vector<std::int64_t> chaves = ChavesSelecionadas();
    if (ui::MessageDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    Log_Korva = notas_faturadas::TextoAuditoria(TAcaoNota::Liberacao, Texto(Q_Nota_Fiscal, "NOTA_SAIDA"), "",
                                                UsuarioAtual(), DataHoraServidor());
    // The audit text is built before the write but recorded after it, so a release that throws
    // leaves no line. That line names the current note only, even when several were released.
    notas_faturadas::LiberaNotas(chaves);
    notas_faturadas::RegistraAuditoria(TAcaoNota::Liberacao, Texto(Q_Nota_Fiscal, "NOTA_SAIDA"), "");
    ui::MessageDlg("Processo concluído com sucesso!", ui::mtInformation, {ui::mbOK});
    Ativa_Query(Bancada().romaneio);
}

// "&Desfazer": the invoicing of the current note's order, in one transaction.
void TF_Nota_Faturada::B_DesfazerClick(ui::Component*) {
    if (!B_Desfazer->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    // Answering no aborts here, where b_excluirClick simply returns; either way nothing has been
    // written yet.
    if (ui::MessageDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) core::Abort();
    const std::int64_t romaneio = Bancada().romaneio;
    notas_faturadas::DesfazFaturamento(romaneio, Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO"));
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    Ativa_Query(romaneio);
    // AtualizaRodape takes the quantity from the current row, so without this step the footer
    // would show the position where the reload left the cursor.
    Q_Nota_Fiscal->Last();
    AtualizaRodape();
}

// The freight bills of the selected notes: generated, or edited and generated from "Opções".
void TF_Nota_Faturada::b_Exportacao_FreteClick(ui::Component*) {
    if (!b_Exportacao_Frete->Enabled()) return;
    // Only the number of marked rows matters here; the current row need not be one of them, as
    // ExigeSelecao would demand.
    if (DBGrid1->SelCount() == 0) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    const std::int64_t romaneio = Bancada().romaneio;
    // The freight windows get the selected notes with their orders and companies, and the
    // load list with its freight payer.
    TContextoCTRC contexto;
    contexto.romaneio = romaneio;
    const Variant frete = BuscaValor("KORVA_VEN.ROMANEIO", "FRETE", "SEQUENCIAL_ROMANEIO", Variant(romaneio));
    // A load list without a freight payer gives an empty text.
    contexto.frete = frete.IsNull() ? "" : frete.AsString();
    for (const notas_faturadas::TLinhaNota& l : LinhasSelecionadas())
        contexto.notas.push_back({l.sequencial, l.pedido, l.empresa});
    // The current row's company goes along separately from the selected notes, and keeps its
    // default when the list is empty or has no such field.
    if (db::Field* e = Q_Nota_Fiscal->FindField("CODIGO_EMPRESA"); e && !Q_Nota_Fiscal->IsEmpty())
        contexto.empresaAtual = e->AsInteger();
    // The button's caption is what chooses the window, so rewording it, here or in LegendaFrete,
    // changes which branch runs.
    if (b_Exportacao_Frete->Caption() == "Gerar CTRC") {
        // Owned by the application and not by this list, but the guard still frees it as soon as
        // it closes.
        auto* f = ui::CreateForm<TF_GerarFrete>(ui::Application, F_GerarFrete, contexto);
        {
            Liberta l{f};
            f->ShowModal();
        }
    } else {
        auto* f = ui::CreateForm<TF_Nota_Faturada_CTRC>(this, F_Nota_Faturada_CTRC, contexto);
        Liberta l{f};
        f->ShowModal();
    }
    // Worked out again after the window closes, because what was done there can change which
    // action comes next; a hidden button is left alone.
    if (b_Exportacao_Frete->Visible()) b_Exportacao_Frete->SetCaption(notas_faturadas::LegendaFrete(romaneio));
}

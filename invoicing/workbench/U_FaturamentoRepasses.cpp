// The hand-offs of the invoicing tab: the buttons that pass the ticked load lists on to
// the order list, the closing window, the document manager, grouping, the transport
// integration, trip monitoring and the marchant distribution.
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

namespace {

// The quotation mark put around field names and status names inside the messages below.
const std::string kAspas = "\"";

// Shows the warning and then leaves by the exception Abort raises, so it does not come back to its
// caller. The handlers below rely on this: they go straight on to linhas.back() after the empty
// check, which would be invalid on an empty vector if Aviso returned.
void Aviso(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    core::Abort();
}

// Compared as the grid shows them; a Null is an empty text.
std::string Texto(db::Field* f) { return f->IsNull() ? "" : f->AsString(); }

}  // namespace

// What the hand-offs keep: the load lists grouped under those handed to the document
// manager, and the rows handed to the grouping dialog.
void TF_Faturamento::CriaConsultasRepasses() {
    // Built once here and then closed and opened again by b_eDocClick each time, because its
    // result has to follow the load lists ticked at that moment.
    Q_RomaneioMestre = NovaQuery(this, "Q_RomaneioMestre", U_FaturamentoRomaneios_sql::Q_RomaneioMestre);
    Q_AgruparRomaneios = Own(std::make_unique<db::MemoryTable>(), "Q_AgruparRomaneios");
    Q_AgruparRomaneios->SetName("Q_AgruparRomaneios");
    // These eight names are also the list b_AgruparClick copies from Q_Romaneio, field by field
    // and under the same name. A column added or renamed here has to change in that loop too, and
    // has to exist in Q_Romaneio.
    Q_AgruparRomaneios->AddFieldDef("PEDIDOS", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("NOTAS_FISCAIS", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("SEQUENCIAL_ROMANEIO", db::FieldType::Integer);
    Q_AgruparRomaneios->AddFieldDef("CODIGO_EMPRESA", db::FieldType::Integer);
    Q_AgruparRomaneios->AddFieldDef("DATA_ROMANEIO", db::FieldType::DateTime);
    Q_AgruparRomaneios->AddFieldDef("SEQUENCIAL_TRANSPORTADORA", db::FieldType::Integer);
    Q_AgruparRomaneios->AddFieldDef("PLACA_VEICULO", db::FieldType::String, 8);
    Q_AgruparRomaneios->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    DS_AgruparRomaneios = NovaFonte(this, "DS_AgruparRomaneios", Q_AgruparRomaneios);
}

// The ticked rows in grid order, with what the hand-offs read of them. Each row is read
// where it lies: the key comes from its field, never back from the text the grid shows.
std::vector<TFaturamentoRomaneios::LinhaMarcada> TFaturamentoRomaneios::Marcados() const {
    std::vector<LinhaMarcada> linhas;
    auto* g = cxGrid1DBTableView1;
    // The rows come in the order the grid displays them, so callers that take the last element get
    // the lowest ticked row on screen, not the one ticked last.
    for (db::Bookmark b : g->DisplayRows()) {
        g->ReadRecord(b, [&] {
            // Both readers take a column without a field as nothing: an empty text here and 0 in
            // the integer one, instead of going through a null pointer.
            auto texto = [](ui::GridColumn* c) {
                db::Field* f = c->Field();
                return f ? f->DisplayText() : std::string();
            };
            auto inteiro = [](ui::GridColumn* c) {
                db::Field* f = c->Field();
                return f ? f->AsInteger() : std::int64_t{0};
            };
            // The tick is compared as display text with the column's checked value, the same test
            // QuantidadeSelecionados makes on the cell text. The return leaves only the lambda for
            // this row; the loop goes on with the next one.
            if (texto(cxRomaneio) != cxRomaneio->ValueChecked()) return;
            LinhaMarcada l;
            l.romaneio = inteiro(Romaneio);
            l.tipo = texto(TIPO_ROMANEIO);
            l.localExpedicao = texto(cxGrid1DBTableLocal_Expedicao);
            l.modalidadeFrete = inteiro(cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE);
            linhas.push_back(l);
        });
    }
    return linhas;
}

// Several ticks are not an error here: with 120, 125 and 131 ticked in that grid order the answer
// is 131. With nothing ticked it is 0, which ReabreRomaneios in turn reads as "keep the row in
// hand".
std::int64_t TFaturamentoRomaneios::Selecionado() const {
    std::vector<LinhaMarcada> linhas = Marcados();
    return linhas.empty() ? 0 : linhas.back().romaneio;
}

// Keeps the grid order of the ticked rows and gives an empty vector when none is ticked; it shows
// no message, so the caller has to decide what an empty selection means.
std::vector<std::int64_t> TF_Faturamento::RomaneiosSelecionados() const {
    std::vector<std::int64_t> chaves;
    for (const LinhaMarcada& l : RomaneiosMarcados()) chaves.push_back(l.romaneio);
    return chaves;
}

std::int64_t TF_Faturamento::RomaneioSelecionado() const { return romaneios.Selecionado(); }

// The answer is only whether the statement returns a row for this load list; no value is read from
// it. It decides whether the invoicing button is offered after the freight and closing windows.
bool TF_Faturamento::RomaneioComQuantidade(std::int64_t romaneio) {
    auto q = NovaQuery(U_FaturamentoRomaneios_sql::ROMANEIO_COM_QUANTIDADE);
    q->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    q->Open();
    return !q->IsEmpty();
}

bool TF_Faturamento::cobrarFreteCliente(std::int64_t sequencialRomaneio) {
    // One order that charges the freight is enough, because the maximum is taken over all orders
    // of the load list: 0, Null and 1 give 1 and so true. NVL turns a Null mark into 0, and a load
    // list without orders gives a Null maximum, which the next line takes as false.
    Variant v = BuscaValor("KORVA_VEN.PEDIDO", "MAX(NVL(COBRAR_FRETE_VENDA, 0))", "SEQUENCIAL_ROMANEIO",
                           Variant(sequencialRomaneio));
    return !v.IsNull() && !v.IsEmpty() && v.AsFloat() > 0;
}

// Besides answering, it tells the user why the closing is refused. The caller therefore only has
// to return on true, and calling it as a plain question would bring up the message as well.
bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(std::int64_t sequencial_romaneio) {
    auto q = NovaQuery(U_FaturamentoRomaneios_sql::ORDEM_TRANSFERENCIA_ABATE);
    q->ParamByName("sequencial_romaneio")->SetAsInteger(sequencial_romaneio);
    q->Open();
    if (q->IsEmpty()) return false;
    ui::MessageDlg(
        "Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de "
        "Transferência Abate",
        ui::mtInformation, {ui::mbOK});
    return true;
}

void TF_Faturamento::b_PedidosClick(ui::Component*) {
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty()) Aviso("Não foi selecionado um romaneio para exibir os pedidos.");
    if (linhas.size() > 1) Aviso("É permitido selecionar apenas 1 romaneio para exibir os pedidos .");
    // The timer stands still while the window is open and is started again through HabilitaTimer,
    // so that it does not fire underneath the window.
    Timer1->SetEnabled(false);
    janelas::DetalheRomaneio(*this, linhas.back().romaneio);
    HabilitaTimer();
}

// The closing window edits the workbench's row; the list is read again afterwards.
void TF_Faturamento::AbreFechamento() {
    janelas::FechamentoRomaneio(*this);
    // The 0 asks ReabreRomaneios to return to the load list the dataset is on, so the user finds
    // the same row after the closing.
    ReabreRomaneios(0);
}

void TF_Faturamento::b_fechamentoClick(ui::Component*) {
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty()) Aviso("Não foi selecionado um romaneio para realizar o Fechamento.");
    if (linhas.size() > 1) Aviso("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .");
    const LinhaMarcada& l = linhas.back();
    // The closing window works on the current row of Q_Romaneio, and a ticked row need not be the
    // focused one. The cursor is moved to the ticked load list first; if it is no longer in the
    // list, nothing is opened.
    if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(l.romaneio))) return;
    if (RomaneioOrdemTransferenciaAbate(l.romaneio)) return;
    // This check applies when the invoicing mode is R, in either case of the letter, and the load
    // list ships from location L. Any row returned means items still open in shipping, and the
    // closing is given up before a flag or the timer has been touched.
    if (core::UpperCase(LeConfiguracao("forma_faturamento").AsString()) == "R" && l.localExpedicao == "L") {
        auto q = NovaQuery(U_FaturamentoRomaneios_sql::ITENS_LEITOR_NAO_EXPEDIDOS);
        q->ParamByName("sequencial_romaneio")->SetAsInteger(l.romaneio);
        q->Open();
        if (!q->IsEmpty()) {
            ui::MessageDlg(
                "Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! ",
                ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    // Decides whether the window opens with freight. Unless FECHAMENTO_FRETE_FATURAMENTO is 1 the
    // answer is no. With it, modality 0 means yes, modality 3 means yes only if some order of the
    // load list charges the customer, and any other modality, such as 1, means no.
    if (!Q_Parametros->Active() || ParametroInt("FECHAMENTO_FRETE_FATURAMENTO") != 1) frete = false;
    else if (l.modalidadeFrete == 0) frete = true;
    else if (l.modalidadeFrete == 3) frete = cobrarFreteCliente(l.romaneio);
    else frete = false;
    Timer1->SetEnabled(false);
    // With grava_romaneio off, the checks that depend on it in Q_RomaneioBeforePost and
    // ValidaFechamento are passed over. Q_RomaneioAfterPost turns it on again after a post that
    // was not a tick.
    if (frete) grava_romaneio = false;
    AbreFechamento();
    // The list was opened again in AbreFechamento, so the buttons are worked out afresh from the
    // row now in hand. The key comes from the copy in linhas, which the re-open does not touch.
    if (RomaneioComQuantidade(l.romaneio)) AtualizaBotoesRomaneio();
    HabilitaTimer();
}

// Opens the same closing window as b_fechamentoClick, but always with freight and on the row in
// hand; the ticks are not looked at.
void TF_Faturamento::b_freteClick(ui::Component*) {
    frete = true;
    grava_romaneio = false;
    Timer1->SetEnabled(false);
    try {
        janelas::FechamentoRomaneio(*this);
    } catch (...) {
        // The frete flag is shared with the row's checks before posting, so it is put back on the
        // failing path as well as at the end. Left on, it would make a later change of the seal
        // number be judged as a freight closing.
        frete = false;
        throw;
    }
    // The emptiness test comes first because the key can only be read from a row. With an empty
    // list both ways to invoice, the button and the menu item, are switched off.
    bool quantidade =
        !Q_Romaneio->IsEmpty() && RomaneioComQuantidade(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    b_faturar->SetEnabled(quantidade);
    Faturar1->SetEnabled(quantidade);
    HabilitaTimer();
    frete = false;
}

void TF_Faturamento::b_eDocClick(ui::Component*) {
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty()) Aviso("Selecione um romaneio para continuar.");
    // The list is emptied first, so that load lists handed over by an earlier click do not join
    // the ones ticked now. Clearing and inserting have to use the same number, 14.
    LimpaClausulaIn(14);
    for (const LinhaMarcada& l : linhas) {
        if (l.tipo != "F" && l.tipo != "I")
            Aviso("Para continuar todos os romaneios selecionados devem estar na situação " + kAspas + "Faturado" +
                  kAspas + " ou " + kAspas + "Autorizado" + kAspas + ".");
        InsereClausulaIn(14, Variant(l.romaneio));
    }
    Q_RomaneioMestre->Close();
    Q_RomaneioMestre->Open();
    // The grouped keys are gathered completely before the first one is inserted, so list 14 is not
    // extended while Q_RomaneioMestre is still being walked.
    std::vector<std::int64_t> agrupados;
    for (Q_RomaneioMestre->First(); !Q_RomaneioMestre->Eof(); Q_RomaneioMestre->Next())
        agrupados.push_back(Q_RomaneioMestre->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    for (std::int64_t r : agrupados) InsereClausulaIn(14, Variant(r));
    try {
        janelas::GerenciaRomaneio(*this, FparametroControleDataFaturamento == 1,
                                  core::DateToStr(edtDataFaturamentoControle->Date()), EmpresaEscolhida());
    } catch (...) {
        // Put back to 0 whether the document manager closes normally or fails, so the flag does
        // not outlast the window.
        SetexibindoNotasPaineis(0);
        throw;
    }
    SetexibindoNotasPaineis(0);
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    // Set before the list is opened again, because Q_RomaneioAfterOpen may then replace it with
    // the company of the first row when that row has no fiscal notes.
    empresa = EmpresaDaOperacao();
    ReabreRomaneios(0);
}

// The question is asked before the rows are checked. The checks run row by row, and the first one
// that fails ends the whole operation before the grouping window opens; up to there only list 14,
// the memory table and the position in Q_Romaneio have changed.
void TF_Faturamento::b_AgruparClick(ui::Component*) {
    if (RomaneiosMarcados().empty()) Aviso("Selecione um romaneio para continuar.");
    if (ui::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    LimpaClausulaIn(14);
    Q_AgruparRomaneios->Close();
    Q_AgruparRomaneios->Open();
    // The bookmarks are taken once, before the cursor of Q_Romaneio starts to move, and every
    // displayed row is visited; those without the mark are skipped below.
    const std::vector<db::Bookmark> linhas = cxGrid1DBTableView1->DisplayRows();
    struct Referencia {
        std::string data, dataFaturamento, placa, veiculo, transportadora, motorista;
    } ref;
    bool primeiro = true;
    const std::string ser = "Para continuar todos os romaneios selecionados devem ser da mesma ";
    for (db::Bookmark b : linhas) {
        Q_Romaneio->GotoBookmark(b);
        if (Q_Romaneio->FieldByName("SELECAO_EDOC")->AsInteger() != 1) continue;
        Referencia r{Texto(Q_Romaneio->FieldByName("DATA_ROMANEIO")),
                     Texto(Q_Romaneio->FieldByName("DATA_FATURAMENTO")),
                     Texto(Q_Romaneio->FieldByName("PLACA_VEICULO")),
                     Texto(Q_Romaneio->FieldByName("CODIGO_VEICULO")),
                     Texto(Q_Romaneio->FieldByName("SEQUENCIAL_TRANSPORTADORA")),
                     Texto(Q_Romaneio->FieldByName("CODIGO_MOTORISTA"))};
        // The first ticked row becomes the reference and is then compared with itself, which
        // passes. Since a Null reads as empty text, two rows without a plate agree, while one
        // without and one with a plate are refused.
        if (primeiro) {
            ref = r;
            primeiro = false;
        }
        if (r.data != ref.data) Aviso(ser + kAspas + "Data" + kAspas + ".");
        if (r.dataFaturamento != ref.dataFaturamento) Aviso(ser + kAspas + "Data Faturamento" + kAspas + ".");
        if (r.placa != ref.placa)
            Aviso("Para continuar todos os romaneios selecionados devem ter a mesma " + kAspas + "Placa" + kAspas +
                  ".");
        if (r.veiculo != ref.veiculo)
            Aviso("Para continuar todos os romaneios selecionados devem ter o mesmo " + kAspas + "Veículo" + kAspas +
                  ".");
        if (r.transportadora != ref.transportadora)
            Aviso("Para continuar todos os romaneios selecionados devem ser a mesma " + kAspas + "Transportadora" +
                  kAspas + ".");
        if (r.motorista != ref.motorista)
            Aviso("Para continuar todos os romaneios selecionados devem o mesmo " + kAspas + "Motorista" + kAspas +
                  ".");
        if (Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString() != "I")
            Aviso("Para continuar todos os romaneios selecionados devem estar " + kAspas + "Faturados" + kAspas +
                  " e " + kAspas + "Autorizados" + kAspas + ".");
        // A value of blanks counts as none here and in the master check below; only real content
        // refuses the row.
        if (!core::Trim(Texto(Q_Romaneio->FieldByName("ID_MDFE"))).empty())
            Aviso("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.");
        if (!core::Trim(Texto(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO_MESTRE"))).empty())
            Aviso("Para continuar nenhum romaneio selecionado pode ter " + kAspas + "Romaneio Mestre" + kAspas + ".");
        if (Texto(Q_Romaneio->FieldByName("RM")) == "1")
            Aviso("Para continuar nenhum romaneio selecionado pode ser um " + kAspas + "Romaneio Mestre" + kAspas +
                  ".");
        InsereClausulaIn(14, Variant(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()));
        Q_AgruparRomaneios->Append();
        // Copied by name as values, without going through text, so dates and numbers keep their
        // type. The names are those defined for the table in CriaConsultasRepasses.
        for (const char* campo : {"PEDIDOS", "NOTAS_FISCAIS", "SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO",
                                  "SEQUENCIAL_TRANSPORTADORA", "PLACA_VEICULO", "RAZAO_SOCIAL"})
            Q_AgruparRomaneios->FieldByName(campo)->SetValue(Q_Romaneio->FieldByName(campo)->Value());
        Q_AgruparRomaneios->Post();
    }
    janelas::AgrupaRomaneios(*this);
    ReabreRomaneios(0);
}

void TF_Faturamento::b_MultiCTeClick(ui::Component*) {
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty()) Aviso("Não foi selecionado um romaneio para realizar a integração Multi CTe.");
    if (linhas.size() > 1) Aviso("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe.");
    if (linhas.back().tipo != "I")
        Aviso("Para continuar todas as NFes devem estar na situação " + kAspas + "Autorizado" + kAspas + ".");
    // The button's own state is tested again, so the integration window opens only while the
    // button is enabled, even if this handler is reached another way. The warnings above come up
    // regardless of it.
    if (romaneios.b_MultiCTe->Enabled()) janelas::MultiCTe(*this, linhas.back().romaneio);
}

void TF_Faturamento::b_MonitoramentoClick(ui::Component*) {
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty()) Aviso("Não foi selecionado um romaneio para realizar o monitoramento.");
    // Every ticked load list has to be of type I, although only the last one in grid order is
    // handed to the window.
    for (const LinhaMarcada& l : linhas)
        if (l.tipo != "I")
            Aviso("Para continuar todas as NFes devem estar na situação " + kAspas + "Autorizado" + kAspas + ".");
    if (!romaneios.b_Monitoramento->Enabled()) return;
    const std::int64_t romaneio = linhas.back().romaneio;
    const std::string layout = ParametroStr("LAYOUT_INTEGRACAO");
    // With layout T a statement is executed for the load list before the window opens, so the
    // window already finds its effect. Layout X runs nothing here and is passed to the window as a
    // flag; other layouts do neither.
    if (layout == "T") {
        auto q =
            NovaQuery(U_FaturamentoRomaneios_sql::MONITORAMENTO_PENDENTE);
        q->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
        q->ExecSQL();
    }
    janelas::MonitoramentoViagens(*this, EmpresaEscolhida(), romaneio, layout == "X");
    // Clicks the search button in code, so the list is read again the way the user would do it
    // after the window closes.
    B_Localiza->Click();
}

// Three ways, chosen by a parameter: A distributes by piece, M by weight, and anything else, an
// empty value included, goes to the outgoing-note window.
void TF_Faturamento::b_distribuirClick(ui::Component*) {
    const std::string modo = ParametroStr("DISTRIBUICAO_MARCHANT");
    if (modo == "A") {
        janelas::DistribuicaoMarchantPeca(*this);
    } else if (modo == "M") {
        janelas::DistribuicaoMarchantPeso(*this);
    } else {
        Timer1->SetEnabled(false);
        TF_Gera_Nota_Saida* gera =
            ui::CreateForm<TF_Gera_Nota_Saida>(this, F_Gera_Nota_Saida, ContextoGeraNotaSaida(*this));
        try {
            gera->ShowModal();
        } catch (...) {
            // The form is released on both paths, here before the exception goes on and below
            // after a normal close, so no instance is left behind.
            gera->Release();
            throw;
        }
        gera->Release();
        HabilitaTimer();
    }
}

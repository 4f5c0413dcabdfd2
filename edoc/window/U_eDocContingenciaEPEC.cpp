// The EPEC list: its counters, ticks, the transmission through the document manager's
// resolve and the regeneration of a note before it.
#include "edoc/window/U_eDocContingenciaEPEC.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC = nullptr;

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(ui::Component* AOwner, TContextoContingenciaEPEC contexto)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    FormCreate(this);
    // The notes sent from here stay listed while the list is open, and only then.
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    reabreLista();
}

void TF_eDocContingenciaEPEC::reabreLista() {
    Q_Nota->Close();
    Q_Nota->Open();
}

void TF_eDocContingenciaEPEC::exibirContadores() {
    const int total = Q_Nota->IsEmpty() ? 0 : static_cast<int>(Q_Nota->FieldByName("QTD_TOTAL")->AsInteger());
    lblTransmQTD->SetCaption(std::to_string(qtdEnvio) + " / " + std::to_string(total));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen(db::DataSet*) {
    const bool vazia = Q_Nota->IsEmpty();
    lblAutorizadosQTD->SetCaption(vazia ? "0" : Q_Nota->FieldByName("QTD_AUTORIZADOS")->AsString());
    lblErrosQTD->SetCaption(vazia ? "0" : Q_Nota->FieldByName("QTD_ERROS")->AsString());
    exibirContadores();
}

void TF_eDocContingenciaEPEC::Q_NotaAfterScroll(db::DataSet*) {
    if (vEnviandoSefaz) ++qtdEnvio;
    if (!Q_Nota->IsEmpty())
        qtdEnvio = std::min(qtdEnvio, static_cast<int>(Q_Nota->FieldByName("QTD_TOTAL")->AsInteger()));
    exibirContadores();
}

void TF_eDocContingenciaEPEC::marcarSelecao(int modo) {
    if (!Q_Nota->Active()) reabreLista();
    Q_Nota->First();
    // The grid's rows in the order it shows them, each found in the list by its note.
    std::vector<std::int64_t> notas;
    for (db::Bookmark b : grdNotas->DisplayRows())
        grdNotas->ReadRecord(b, [&] { notas.push_back(Q_Nota->FieldByName("ID_NOTA_FISCAL")->AsInteger()); });
    for (std::int64_t id : notas) {
        if (!Q_Nota->Locate("ID_NOTA_FISCAL", db::Value(id))) continue;
        Q_Nota->Edit();
        const int marca = modo == 2 ? (Q_Nota->FieldByName("SEL")->AsInteger() == 1 ? 0 : 1) : modo;
        Q_Nota->FieldByName("SEL")->SetAsInteger(marca);
        Q_Nota->Post();
    }
}

void TF_eDocContingenciaEPEC::b_SelecionarTodosClick(ui::Component*) { marcarSelecao(1); }
void TF_eDocContingenciaEPEC::b_DesmarcarTodosClick(ui::Component*) { marcarSelecao(0); }
void TF_eDocContingenciaEPEC::b_InverterSelecaoClick(ui::Component*) { marcarSelecao(2); }

void TF_eDocContingenciaEPEC::habilitarAcoes(bool habilitar) {
    B_Grava->SetEnabled(habilitar);
    b_Resolver->SetEnabled(habilitar);
    btnGrava->SetEnabled(habilitar);
    colSel->SetReadOnly(!habilitar);
}

void TF_eDocContingenciaEPEC::exibirProgresso(const std::string& texto, ui::TColor cor) {
    RichProgresso->AppendLine(texto, cor, cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold));
}

void TF_eDocContingenciaEPEC::copiarProgresso() {
    RichProgresso->ClearLog();
    if (!contexto_.log) return;
    for (const ui::RichEdit::Line& l : contexto_.log()) RichProgresso->AppendLine(l.text, l.color, l.style);
}

void TF_eDocContingenciaEPEC::regerarNFe(std::int64_t id_nota_fiscal) {
    auto q = NovaQuery(U_eDocContingenciaEPEC_sql::RegerarNFe);
    q->ParamByName("P_ID_NOTA_FISCAL")->SetAsInteger(id_nota_fiscal);
    try {
        q->ExecSQL();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(e.what());
    }
}

void TF_eDocContingenciaEPEC::transmitir(bool regerar) {
    habilitarAcoes(false);
    vEnviandoSefaz = true;
    struct Reabilita {
        TF_eDocContingenciaEPEC& f;
        ~Reabilita() {
            f.habilitarAcoes(true);
            f.vEnviandoSefaz = false;
            if (f.RichProgresso->CanFocus()) f.RichProgresso->SetFocus();
        }
    } reabilita{*this};

    if (!Q_Nota->Active()) reabreLista();
    Q_Nota->First();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    std::vector<std::int64_t> marcadas;
    for (; !Q_Nota->Eof(); Q_Nota->Next())
        if (Q_Nota->FieldByName("SEL")->AsInteger() == 1)
            marcadas.push_back(Q_Nota->FieldByName("ID_NOTA_FISCAL")->AsInteger());
    for (std::int64_t id : marcadas) {
        if (regerar) regerarNFe(static_cast<std::int64_t>(id));
        InsereClausulaIn(1, Variant(id));
        InsereClausulaIn(2, Variant(id));
    }

    RichProgresso->ClearLog();
    exibirProgresso("Aguarde o processamento em vermelho", ui::clRed);
    Q_Nota->First();
    qtdEnvio = 0;
    exibirContadores();
    if (contexto_.resolver)
        contexto_.resolver([this](std::int64_t id) {
            // Each note reached moves the list there, which counts it as sent; one the
            // list already stands on is counted all the same.
            const bool naLinha = !Q_Nota->IsEmpty() && Q_Nota->FieldByName("ID_NOTA_FISCAL")->AsInteger() == id;
            if (!Q_Nota->Locate("ID_NOTA_FISCAL", db::Value(id)) || naLinha)
                Q_NotaAfterScroll(Q_Nota);
        });
    copiarProgresso();
    exibirProgresso("Processo Concluído", ui::clBlack);
}

void TF_eDocContingenciaEPEC::B_GravaClick(ui::Component*) { transmitir(false); }
void TF_eDocContingenciaEPEC::b_ResolverClick(ui::Component*) { transmitir(true); }
void TF_eDocContingenciaEPEC::b_localizaClick(ui::Component*) { reabreLista(); }

void TF_eDocContingenciaEPEC::B_SairClick(ui::Component*) { Close(); }

void TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick(ui::Component*) {
    if (Q_Nota->Active() && !Q_Nota->IsEmpty()) ExportaGridExcel(grdNotas);
}

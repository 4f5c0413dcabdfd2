// The invoiced-note list: its components in U_Nota_Faturada.form, its statements in
// U_Nota_Faturada.sql, the print steps in ImpressaoNotas.cpp.
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/CamposNota.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "invoicing/invoiced_notes/EdicaoNotas.h"
#include "invoicing/invoiced_notes/U_Faturamento_Mensagem.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoicing/invoiced_notes/U_Numero_Nota.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

// Shows the notes of one load list, sets the buttons for the note under the cursor and runs the
// print actions on the selected rows. FormShow reads the switches, opens the list through
// Ativa_Query and then sets what depends on the first note's line of business. Each cursor move
// runs Q_Nota_FiscalAfterScroll, which decides the buttons again. A print action reads the
// selection into plain rows, writes the keys to the shared key list and `clausula_in`, and then
// calls the layout or the electronic-document window. Keys must be written before the layout is
// called.
TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// Frees a window made for one click, also when the click stops on the way.
struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

using notas_faturadas::Inteiro;
using notas_faturadas::Texto;

}  // namespace

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* AOwner, TContextoNotaFaturada contexto)
    : TF_EntryGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    MainTable = Q_Nota_Fiscal;
    Grid = DBGrid1;
    Q_Nota_Fiscal->SetCachedUpdates(true);
    // Only the base's close button stays; the grid's menu is the window's own.
    for (ui::Control* c : {static_cast<ui::Control*>(B_Novo), static_cast<ui::Control*>(B_Altera),
                           static_cast<ui::Control*>(B_Exclui), static_cast<ui::Control*>(B_Filtro),
                           static_cast<ui::Control*>(B_Print), static_cast<ui::Control*>(ToolButton1),
                           static_cast<ui::Control*>(ToolButton2)})
        c->SetVisible(false);
    for (ui::MenuItem* m : {Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1, Permisses1})
        m->SetVisible(false);
    Q_Nota_Fiscal->AfterOpen = [this](db::DataSet* d) { Q_Nota_FiscalAfterOpen(d); };
    Q_Nota_Fiscal->AfterScroll = [this](db::DataSet* d) { Q_Nota_FiscalAfterScroll(d); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { OnCliqueTitulo(c); };
    // The trade bill form has 36 lines of 80 columns: at six lines and ten characters per inch
    // that is six inches high and eight wide. A layout that prints past these sizes no longer fits
    // the form.
    RDPrintDup.SetTamanhoQteLinhas(36);
    RDPrintDup.SetTamanhoQteColunas(80);
    RDPrintDup.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    RDPrintDup.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S10cpp);
    RDPrintDup.SetModeloImpressora(print::TModeloImpressora::Epson);
    RDPrintDup.SetPortaComunicacao("LPT1");
    RDPrintDup.SetUsaGerenciadorImpr(true);
    RDPrintDup.SetAcentuacao(print::TAcentuacao::Transliterate);
    RDPrintDup.OpcoesPreview().SetPreview(false);
    CriaDocumento();
    CriaEditores();
    // Called by ImprimeNotas once for each run of keys. Every run gets its own window, which `l`
    // frees on the way out, also when gerarNFe raises.
    GeraNFe = [this](const TNronf& nronf, int count, std::int64_t nfini) {
        TF_NFe* nfe = ui::CreateForm<TF_NFe>(this);
        Liberta l{nfe};
        nfe->Show();
        nfe->gerarNFe(nronf, count, "F", nfini, 1);
    };
}

TF_Nota_Faturada* TF_Nota_Faturada::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Nota_Faturada>(AOwner, TContextoNotaFaturada{});
}

// With no load list found, the result still carries the company, and the other members keep their
// defaults, so callers need no separate test for failure.
TBancadaNotas TF_Nota_Faturada::UltimoRomaneioComNotas(std::int64_t empresa) {
    auto q = NovaQuery(U_Nota_Faturada_sql::UltimoRomaneioComNotas);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->Open();
    TBancadaNotas b;
    b.empresa = empresa;
    if (q->IsEmpty()) return b;
    b.romaneio = q->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    b.distribuir = q->FieldByName("DISTRIBUIR")->AsString();
    return b;
}

// Asks the callback anew each time, so the scroll rules and print actions see the workbench as it
// is now. `bancada_` is the copy FormShow took when the window was shown. Without a callback a
// default workbench comes back.
TBancadaNotas TF_Nota_Faturada::Bancada() const {
    return contexto_.bancada ? contexto_.bancada() : TBancadaNotas{};
}

// The layouts take a reference to a window pointer. The global one is handed over when it names
// this window; otherwise the window's own `eu_` is used, so a second window does not print through
// the first.
TF_Nota_Faturada*& TF_Nota_Faturada::Referencia() { return F_Nota_Faturada == this ? F_Nota_Faturada : eu_; }

bool TF_Nota_Faturada::FrigSoap(std::int64_t empresa) {
    const std::string ramo = core::UpperCase(RamoAtividadeEmpresa(empresa));
    return ramo == "FRIG" || ramo == "SOAP";
}

// The rules that follow "the first note's company" read the list's first row.
bool TF_Nota_Faturada::PrimeiraFrigSoap() {
    // A closed or empty list counts as not FRIG or SOAP, which sends the callers down the ordinary
    // path.
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty()) return false;
    std::int64_t empresa = 0;
    // Reads the first row through its bookmark rather than moving the cursor with First. The
    // company is copied out inside the callback, while the fields stand for that row.
    DBGrid1->ReadRecord(Q_Nota_Fiscal->RecordBookmark(0),
                        [&] { empresa = Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA"); });
    return FrigSoap(empresa);
}

// ---- text helpers of the layouts -----------------------------------------------------

std::string TF_Nota_Faturada::RetRec(const std::string& Rec, int QUANT) const {
    // Pads on the left, so "12" with 5 becomes three blanks and "12". Text already longer than
    // QUANT comes back whole, not cut.
    const int falta = QUANT - int(Rec.size());
    return falta > 0 ? std::string(std::size_t(falta), ' ') + Rec : Rec;
}

// The same padding with zeros: "45" with 6 gives "000045", and longer text is again kept whole.
std::string TF_Nota_Faturada::RetZero(const std::string& ZEROS, int QUANT) const {
    const int falta = QUANT - int(ZEROS.size());
    return falta > 0 ? std::string(std::size_t(falta), '0') + ZEROS : ZEROS;
}

// Unlike the two helpers above, this one pads on the right and also cuts, so the result is exactly
// QUANT long: "ABCDEF" with 4 gives "ABCD". A negative QUANT gives an empty string.
std::string TF_Nota_Faturada::RetSpace(const std::string& Space, int QUANT) const {
    std::string s = Space;
    if (int(s.size()) < QUANT) s += std::string(std::size_t(QUANT - int(s.size())), ' ');
    return s.substr(0, std::size_t(std::max(QUANT, 0)));
}

// Appends `num` line breaks to the text in `F`; callers set `num` first, and zero adds nothing.
void TF_Nota_Faturada::pula_linha(ui::Component*) {
    for (int i = 0; i < num; ++i) F += "\r\n";
}

// ---- showing ----------------------------------------------------------------------------

void TF_Nota_Faturada::FormShow(ui::Component* Sender) {
    // The base reads the rights; the list is opened once, below, for the load list.
    MainTable = nullptr;
    TF_EntryGrid2::FormShow(Sender);
    MainTable = Q_Nota_Fiscal;
    bancada_ = Bancada();

    {
        // These three switches belong to the session's company, while Q_Parametros below is read
        // for the workbench's. A company without a row leaves all three at 0, which the print step
        // treats as plain paper.
        auto q = NovaQuery(U_Nota_Faturada_sql::Q_ParametrosNFe);
        Variant empresa = EmpresaAtual();
        q->ParamByName("empresa")->SetValue(empresa.ToValue());
        q->Open();
        utiliza_nfe = q->IsEmpty() ? 0 : int(q->FieldByName("UTILIZA_NFE")->AsInteger());
        tipo_ambiente = q->IsEmpty() ? 0 : int(q->FieldByName("IDENTIFICACAO_AMBIENTE_NFE")->AsInteger());
        tipo_emissor = q->IsEmpty() ? 0 : int(q->FieldByName("TIPO_EMISSOR")->AsInteger());
    }
    novo_registro = 0;
    {
        Variant v = LeConfiguracao("controla_formulario");
        double n = 0;
        // An unset or unreadable value counts as 0: "2" gives 2, "abc" gives 0. ImprimeNotas goes
        // by the sign: 0 prints without asking for a number, a positive value asks for one and a
        // negative value prints nothing.
        controla_formulario = v.IsNull() || v.IsEmpty() ? 0 : core::TryStrToFloat(v.AsString(), n) ? n : 0;
        Variant f = LeConfiguracao("forma_faturamento");
        forma_faturamento = f.IsNull() ? std::string() : f.AsString();
    }
    SetCaption("Notas Faturadas  -  Romaneio: " + std::to_string(bancada_.romaneio));

    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->SetAsInteger(bancada_.empresa);
    Q_Parametros->Open();
    utiliza_selo_fiscal = Q_Parametros->IsEmpty() ? 0 : int(Inteiro(Q_Parametros, "UTILIZA_SELO_FISCAL"));
    // Width 0 hides the column without removing it, so the column numbers used further down stay
    // the same.
    DBGrid1->Columns(10)->SetWidth(utiliza_selo_fiscal == 1 ? 70 : 0);

    B_Desfazer->SetVisible(forma_faturamento == "P");
    {
        Variant m = LeConfiguracao("faturamento_manual");
        const bool manual = !m.IsNull() && !m.IsEmpty() && m.AsString() == "1";
        for (ui::Control* c : {static_cast<ui::Control*>(b_Adiciona), static_cast<ui::Control*>(b_modifica),
                               static_cast<ui::Control*>(b_excluir)})
            c->SetVisible(manual);
        for (ui::MenuItem* m2 : {Adiciona1, Modifica1, Exclui2}) m2->SetVisible(manual);
    }

    lblQuantidade->SetCaption("");
    lblValorTotal->SetCaption("");
    // Opened only now because the scroll rules read `utiliza_selo_fiscal` and
    // `controla_formulario`, which must already be set.
    Ativa_Query(bancada_.romaneio);

    Q_Nota_Fiscal->First();
    // An empty list gives company 0 and an empty line of business, so every test below takes its
    // ordinary branch.
    const std::int64_t primeiraEmpresa = Q_Nota_Fiscal->IsEmpty() ? 0 : Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA");
    const std::string ramo = primeiraEmpresa ? core::UpperCase(RamoAtividadeEmpresa(primeiraEmpresa)) : "";
    const bool frigSoap = ramo == "FRIG" || ramo == "SOAP";
    b_volumes->SetVisible(ramo == "OUTR");
    b_volumes->SetWidth(ramo == "OUTR" ? 102 : 1);
    {
        const Variant exporta = LeConfiguracao("EXPORTACAO_FRETE");
        auto propria = NovaQuery(U_Nota_Faturada_sql::Q_Romaneio);
        propria->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(bancada_.romaneio);
        propria->Open();
        // Either the configuration value "1" or a row found by Q_Romaneio for this load list is
        // enough to show the button.
        const bool frete =
            (!exporta.IsNull() && !exporta.IsEmpty() && exporta.AsString() == "1") || !propria->IsEmpty();
        b_Exportacao_Frete->SetVisible(frete);
        b_Exportacao_Frete->SetWidth(frete ? 75 : 1);
        if (frete) b_Exportacao_Frete->SetCaption(notas_faturadas::LegendaFrete(bancada_.romaneio));
    }

    for (db::Query* q : {Q_VerificaMarchant, Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(bancada_.romaneio);
        q->Open();
    }

    // Stays closed unless the Marchant branch below opens it, which is why the scroll rules test
    // Active before reading QUANTIDADE.
    Q_Distribuido->Close();
    if (!frigSoap) {
        // Columns 4 and 5 take turns: the one that does not suit the company gets width 0. FRIG
        // and SOAP companies see column 5, others column 4.
        DBGrid1->Columns(4)->SetWidth(225);
        DBGrid1->Columns(5)->SetWidth(0);
        SpeedButton1->SetVisible(false);
    } else {
        if (bancada_.distribuido) b_Adiciona->SetEnabled(false);
        DBGrid1->Columns(4)->SetWidth(0);
        DBGrid1->Columns(5)->SetWidth(utiliza_selo_fiscal == 1 ? 192 : 225);
        // Shown only when form control is exactly 1, and hidden when NF-e use, environment and
        // issuer are all 1. With NF-e in homologation (environment 2) it therefore stays visible.
        SpeedButton1->SetVisible(controla_formulario == 1 &&
                                 !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
        if (bancada_.Marchant()) {
            Q_Distribuido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(bancada_.romaneio);
            Q_Distribuido->Open();
            // With nothing distributed yet, adding and deleting both follow the note's own
            // permission. After that, only deleting is opened, and only if the workbench allows
            // open notes.
            if (Q_Distribuido->FieldByName("QUANTIDADE")->AsInteger() == 0) {
                const bool pode = Inteiro(Q_Nota_Fiscal, "ALTERAR_NOTA_SAIDA") == 1;
                b_Adiciona->SetEnabled(pode);
                b_excluir->SetEnabled(pode);
            } else if (bancada_.geraNotaSaidaAberta) {
                b_excluir->SetEnabled(true);
            }
        }
    }
    EscolheDuplicata();
    CalculaPeso();

    {
        auto q = NovaQuery(U_Nota_Faturada_sql::Q_Funcionario);
        q->Open();
        Permite_Cancelar = !q->IsEmpty() && Inteiro(q.get(), "CANCELAR_PEDIDO") == 1;
        // The list was opened before this right was read, so the cancel button is decided again
        // here for the current note.
        b_Cancelar->SetEnabled(Texto(Q_Nota_Fiscal, "SITUACAO") == "I" && Permite_Cancelar);
    }
    if (ramo == "AGRI") {
        b_ordem_entrega->SetVisible(true);
        b_receituario->SetVisible(Texto(Q_Nota_Fiscal, "SITUACAO") == "I" &&
                                  Texto(Q_Nota_Fiscal, "OPERACAO_PEDIDO") != "R");
        b_receituario->SetTop(b_Adiciona->Visible() ? 120 : 31);
    } else {
        b_ordem_entrega->SetVisible(false);
        b_receituario->SetVisible(false);
    }
}

// The trade-bill row source the trade-bill layouts open.
void TF_Nota_Faturada::EscolheDuplicata() {
    namespace sql = U_Nota_Faturada_sql;
    auto texto = [](db::Query* q) { return q->SQL().Text(); };
    // Companies outside FRIG and SOAP use the ordinary statement, and Marchant load lists have
    // their own. The rest use MetodoC, unless the check below replaces it. Only the text is kept
    // here; nothing is opened.
    if (!PrimeiraFrigSoap()) {
        sql_impressao_duplicata = texto(Q_Impressao_Duplicata);
    } else if (bancada_.Marchant()) {
        sql_impressao_duplicata = texto(Q_Duplicata_Marchant);
    } else {
        sql_impressao_duplicata = texto(Q_Impressao_Duplicata_MetodoC);
        if (!Q_Nota_Fiscal->IsEmpty()) {
            // The check uses the load list recorded in the first note, not the workbench's. A
            // count above zero switches to the statement for bills without titles.
            auto q = NovaQuery(sql::Q_VerificaMarchant);
            std::int64_t romaneio = 0;
            DBGrid1->ReadRecord(Q_Nota_Fiscal->RecordBookmark(0),
                                [&] { romaneio = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_ROMANEIO"); });
            q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
            q->Open();
            if (q->FieldByName("QUANTIDADE")->AsInteger() > 0) sql_impressao_duplicata = texto(Q_DuplicataSemTitulo);
        }
    }
}

void TF_Nota_Faturada::Ativa_Query(std::int64_t Sequencial_Romaneio) {
    const bool tinha = Q_Nota_Fiscal->Active() && !Q_Nota_Fiscal->IsEmpty();
    // The key has to be read before Close, since the fields no longer hold the row afterwards. On
    // the first load there is no row to return to, and the cursor stays where Open puts it.
    const std::int64_t atual = tinha ? Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA") : 0;
    Q_Nota_Fiscal->Close();
    Q_Nota_Fiscal->ParamByName("romaneio")->SetAsInteger(Sequencial_Romaneio);
    Q_Nota_Fiscal->Open();
    // Searches by key rather than by position, because a reload can add, remove or reorder notes.
    if (tinha) Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(atual));
    Q_Total->Close();
    Q_Total->ParamByName("romaneio")->SetAsInteger(Sequencial_Romaneio);
    Q_Total->Open();
    // The footers follow the list; a reload that kept the cursor where it was moved nothing,
    // so the buttons are set for the note as it now is (printed, cancelled).
    lblQuantidade->SetCaption(Q_Nota_Fiscal->IsEmpty() ? "0" : Texto(Q_Nota_Fiscal, "LINHA"));
    lblValorTotal->SetCaption(core::FormatFloat("###,###,##0.00", Q_Total->FieldByName("VALOR_TOTAL")->AsFloat()));
    if (tinha) Q_Nota_FiscalAfterScroll(Q_Nota_Fiscal);
}

void TF_Nota_Faturada::CalculaPeso() {
    Q_Peso_Romaneio->Close();
    Q_Peso_Romaneio->ParamByName("romaneio")->SetAsInteger(Bancada().romaneio);
    Q_Peso_Romaneio->Open();
    lblPesoTotal->SetCaption(core::FormatFloat("###,###,##0.000", Q_Peso_Romaneio->FieldByName("PESO")->AsFloat()));
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterOpen(db::DataSet*) {
    // FindField gives null for a column the statement does not return, so such a column is skipped
    // instead of raising an error.
    for (const char* c : {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"})
        if (db::Field* f = Q_Nota_Fiscal->FindField(c)) f->SetDisplayFormat(",0.00");
}

// The buttons for the note under the cursor; a later rule overrides an earlier one.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(db::DataSet*) {
    db::Query* q = Q_Nota_Fiscal;
    const std::string situacao = Texto(q, "SITUACAO");
    const std::string descricao = Texto(q, "DESCRICAO_SITUACAO");
    const bool alterar = Inteiro(q, "ALTERAR_NOTA_SAIDA") == 1;
    const bool frigSoap = !q->IsEmpty() && FrigSoap(Inteiro(q, "CODIGO_EMPRESA"));
    const TBancadaNotas bancada = Bancada();

    SpeedButton2->SetEnabled(situacao == "G");
    // Cells can be edited only when the company uses the fiscal seal and the note is not yet
    // printed: switch 1 with status "G" opens the grid, status "I" locks it.
    DBGrid1->SetReadOnly(utiliza_selo_fiscal != 1 || situacao == "I");
    // Only the highest note can be undone, and only before printing. If MAIOR_NOTA is 120, note
    // 120 enables the button and note 119 does not.
    B_Desfazer->SetEnabled(situacao != "I" && !q->IsEmpty() &&
                           Inteiro(q, "NOTA_SAIDA") == Inteiro(q, "MAIOR_NOTA"));
    // The empty test must come first, because `situacao[0]` is read only when there is a first
    // character.
    if (b_Exportacao_Frete->Visible())
        b_Exportacao_Frete->SetEnabled(situacao.empty() || (situacao[0] != 'C' && situacao[0] != 'R'));
    // This is the starting value for the add button; the distributed rule just below and the
    // "Gerada" case may still change it.
    b_Adiciona->SetEnabled(alterar);
    if (frigSoap) {
        SpeedButton1->SetEnabled(situacao == "I");
        if (bancada.distribuido) b_Adiciona->SetEnabled(false);
    }
    if (descricao == "Cancelada" || descricao == "Denegada") {
        for (ui::Control* c : {static_cast<ui::Control*>(b_Cancelar), static_cast<ui::Control*>(b_modifica),
                               static_cast<ui::Control*>(b_excluir), static_cast<ui::Control*>(b_imprime_nota)})
            c->SetEnabled(false);
        NotaFiscal1->SetEnabled(false);
    } else if (descricao == "Impressa") {
        b_modifica->SetEnabled(false);
        b_excluir->SetEnabled(false);
        b_Cancelar->SetEnabled(Permite_Cancelar);
        NotaFiscal1->SetEnabled(true);
        // A printed note can be printed again only when forms are not controlled. The menu item
        // stays enabled either way, and its click checks this button.
        b_imprime_nota->SetEnabled(controla_formulario == 0);
    } else if (descricao == "Gerada") {
        b_imprime_nota->SetEnabled(true);
        NotaFiscal1->SetEnabled(true);
        b_Cancelar->SetEnabled(false);
        if (alterar) {
            b_modifica->SetEnabled(true);
            // Turns adding back on for a Marchant load list with nothing distributed, even if the
            // rule above had just turned it off.
            if (bancada.Marchant() && Q_Distribuido->Active() && Q_Distribuido->FieldByName("QUANTIDADE")->AsInteger() == 0)
                b_Adiciona->SetEnabled(true);
            auto v = NovaQuery(U_Nota_Faturada_sql::Q_VerificaBExcluir);
            v->ParamByName("sequencial_pedido")->SetAsInteger(Inteiro(q, "SEQUENCIAL_PEDIDO"));
            v->Open();
            // Deleting is offered only when the query counts nothing for the note's order, so this
            // is looked up again on each move to an editable generated note.
            b_excluir->SetEnabled(v->FieldByName("QUANTIDADE")->AsInteger() == 0);
        } else {
            b_modifica->SetEnabled(false);
            b_excluir->SetEnabled(false);
        }
    }
    // For FRIG and SOAP companies the trade-bill button is left as it was; elsewhere it follows
    // the DUPLICATA column.
    if (!frigSoap) b_imprime_duplicata->SetEnabled(Texto(q, "DUPLICATA") == "Sim");
    // Has to come after the status cases, so that an empty list ends with printing disabled.
    if (q->IsEmpty()) b_imprime_nota->SetEnabled(false);
    if (!q->IsEmpty() && core::UpperCase(RamoAtividadeEmpresa(Inteiro(q, "CODIGO_EMPRESA"))) == "AGRI") {
        b_receituario->SetVisible(!situacao.empty() && situacao[0] != 'C' && situacao[0] != 'R' &&
                                  Texto(q, "OPERACAO_PEDIDO") != "R");
        b_receituario->SetTop(b_Adiciona->Visible() ? 120 : 31);
    } else {
        b_receituario->SetVisible(false);
    }
}

void TF_Nota_Faturada::DBGrid1DrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // Selected rows are settled first and return at once; otherwise the status colour would
    // replace the white text on the highlight.
    if (DBGrid1->RowDrawnSelected(Q_Nota_Fiscal->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        return;
    }
    const std::string d = Texto(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
    if (d == "Cancelada") Style.fontColor = ui::RGB(128, 128, 128);
    else if (d == "Denegada") Style.fontColor = ui::TColor(10853917);
    else if (d == "Impressa") Style.fontColor = ui::clBlack;
    else if (d == "Gerada") Style.fontColor = ui::RGB(0, 128, 0);
}

void TF_Nota_Faturada::b_SelecionarClick(ui::Component*) {
    Q_Nota_Fiscal->DisableControls();
    for (db::Bookmark b : DBGrid1->DisplayRows()) DBGrid1->SelectRow(b, true);
    // Leaves the cursor on a row that has just been selected, which ImprimeNotas demands before it
    // prints.
    Q_Nota_Fiscal->First();
    Q_Nota_Fiscal->EnableControls();
}

void TF_Nota_Faturada::NotaFiscal1Click(ui::Component* s) {
    // The menu item follows the button, so the rules that disable the button also block the menu
    // path.
    if (b_imprime_nota->Enabled()) b_imprime_notaClick(s);
}
void TF_Nota_Faturada::Duplicata1Click(ui::Component* s) {
    if (b_imprime_duplicata->Enabled()) b_imprime_duplicataClick(s);
}
void TF_Nota_Faturada::Boleto1Click(ui::Component* s) {
    if (b_imprime_boleto->Enabled()) b_imprime_boletoClick(s);
}

// ---- the rows of the print actions ------------------------------------------------------

notas_faturadas::TLinhaNota TF_Nota_Faturada::LinhaAtual() {
    db::Query* q = Q_Nota_Fiscal;
    notas_faturadas::TLinhaNota l;
    l.sequencial = Inteiro(q, "SEQUENCIAL_NOTA_SAIDA");
    l.empresa = Inteiro(q, "CODIGO_EMPRESA");
    l.pedido = Inteiro(q, "SEQUENCIAL_PEDIDO");
    l.descricaoSituacao = Texto(q, "DESCRICAO_SITUACAO");
    l.geraDocSemValidade = int(Inteiro(q, "GERA_DOC_SEM_VALIDADE_FISCAL"));
    l.codigoPais = Texto(q, "CODIGO_PAIS");
    l.operacaoPedido = Texto(q, "OPERACAO_PEDIDO");
    l.existeTitulo = Inteiro(q, "EXISTE_TITULO");
    l.serieCategoria = Texto(q, "SERIE_CATEGORIA");
    l.especieCategoria = Texto(q, "ESPECIE_CATEGORIA");
    // `frigSoap` is still false here. Callers fill it in themselves, because it needs a lookup by
    // company.
    return l;
}

// The selected rows in list order, read where they lie (keys as integers from the field).
std::vector<notas_faturadas::TLinhaNota> TF_Nota_Faturada::LinhasSelecionadas() {
    std::vector<notas_faturadas::TLinhaNota> linhas;
    // Remembers the answer for each company, so fifty notes of two companies cost two lookups.
    // They run after all rows have been read, not inside ReadRecord.
    std::map<std::int64_t, bool> ramo;
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        if (!DBGrid1->RowSelected(b)) continue;
        DBGrid1->ReadRecord(b, [&] { linhas.push_back(LinhaAtual()); });
    }
    for (auto& l : linhas) {
        auto it = ramo.find(l.empresa);
        if (it == ramo.end()) it = ramo.emplace(l.empresa, FrigSoap(l.empresa)).first;
        l.frigSoap = it->second;
    }
    return linhas;
}

// ---- "&Nota Fiscal" -----------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_notaClick(ui::Component*) {
    // A refusal inside leaves through Abort, so the reload below is skipped and the cursor stays
    // on the refused note. A plain return still reloads the list.
    ImprimeNotas();
    Ativa_Query(Bancada().romaneio);
}

void TF_Nota_Faturada::ImprimeNotas() {
    using namespace notas_faturadas;
    // A selection alone is not enough: the current row must be part of it, because the number
    // suggestion and the duplicate check work from that row.
    const bool cursorSelecionado = !Q_Nota_Fiscal->IsEmpty() && DBGrid1->RowSelected(Q_Nota_Fiscal->GetBookmark());
    if (DBGrid1->SelCount() == 0 || !cursorSelecionado) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, {ui::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        core::Abort();
    }
    clausula_in.clear();
    LimpaClausulaIn(0);
    const TLinhaNota atual = [&] {
        TLinhaNota l = LinhaAtual();
        l.frigSoap = FrigSoap(l.empresa);
        return l;
    }();
    const std::vector<TLinhaNota> linhas = LinhasSelecionadas();
    const TAmbienteNFe ambiente = Ambiente();

    // The value check, note by note; a refusal leaves the cursor on that note.
    const bool travado = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                         Inteiro(Q_Parametros, "TRAVAR_FAT_VALOR_DIVERGENTE") == 1;
    // All differences are settled before any key is written, so a refusal at the third note also
    // holds back the first two.
    for (const TLinhaNota& l : linhas) {
        if (l.Cancelada()) continue;
        std::optional<TDivergenciaValor> d = ConfereValor(l);
        if (!d) continue;
        auto* m = ui::CreateForm<TF_Faturamento_Mensagem>(this);
        Liberta lm{m};
        m->Label1->SetCaption(TextoDivergencia1(l, *d));
        m->Label2->SetCaption(TextoDivergencia2(*d, travado));
        m->BitBtn3->SetVisible(!travado);
        m->BitBtn2->SetCaption(travado ? "&Sair" : "&Não");
        m->BitBtn2->SetLeft(travado ? 240 : 320);
        m->BitBtn2->SetFontColor(travado ? ui::clBlack : ui::clRed);
        m->ShowModal();
        // `confirma` starts false, so closing the box in any way other than "&Sim" counts as a
        // refusal. When locked, that button is hidden and the print always stops here.
        if (!m->confirma) {
            Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(l.sequencial));
            core::Abort();
        }
    }
    const TSelecaoNotas selecao = MontaSelecao(linhas, ambiente);
    // Key 0 and `clausula_in` come from the same selection: the first holds the FRIG and SOAP
    // notes, the second the others. Both must be ready before a layout is called.
    GravaSelecao(selecao);
    clausula_in = selecao.clausulaIn;

    const std::int64_t empresa = Bancada().empresa;
    auto* numero = ui::CreateForm<TF_Numero_Nota>(this, std::int64_t{0});
    Liberta ln{numero};
    if (controla_formulario > 0) {
        v_numero_aux = NumeroSugerido(atual, ambiente, empresa);
        numero->sugerido = v_numero_aux;
        numero->ShowModal();
        v_aux = numero->v_aux;
        std::optional<std::int64_t> n = LeNumero(v_aux);
        if (!n) {
            ui::MessageDlg("Número Inválido!", ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        numero_nota_inicial = *n;
        // These checks matter only for paper forms. With 1500 suggested and 1502 typed, the clerk
        // must confirm; typing 1500 goes straight on. An existing note with the same number stops
        // the print only for FRIG and SOAP companies.
        if (ambiente.Papel()) {
            if (v_numero_aux != numero_nota_inicial &&
                ui::MessageDlg("A última Nota de Saída impressa foi a " + std::to_string(v_numero_aux) +
                                   "\n" + "Confirma a Impressão da Nota de número: " +
                                   std::to_string(numero_nota_inicial) + "?",
                               ui::mtInformation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
                core::Abort();
            if (atual.frigSoap && ExisteNotaComNumero(numero_nota_inicial, empresa, atual)) {
                ui::MessageDlg(" Já existe uma Nota impressa com este mesmo número!", ui::mtError, {ui::mbOK});
                core::Abort();
            }
        }
    }
    if (controla_formulario < 0 || (controla_formulario > 0 && !numero->ok)) return;

    // The two paths do not exclude each other. Without NF-e only the paper layout runs, in
    // production only the electronic window, and in homologation both, the electronic one first.
    if (ambiente.Eletronico()) {
        // -1 tells the run that no first number was asked for.
        const std::int64_t nfini = controla_formulario > 0 ? numero_nota_inicial : -1;
        // A run holds at most 200 keys, so 450 notes need at least three calls, each with the same
        // `nfini`.
        for (const TRodadaNFe& r : RodadasNFe(selecao.nfe)) GeraNFe(r.nronf, r.count, nfini);
        if (selecao.docSemValidade) MostraDocumento();
    }
    if (ambiente.Papel() && !DespachaNotaSaida(Referencia()))
        ui::MessageDlg("Não foi possível executar a impressão da(s) nota(s)!", ui::mtError, {ui::mbOK});
}

// ---- "&Duplicata" and "&Boleto" -----------------------------------------------------------

void TF_Nota_Faturada::b_imprime_duplicataClick(ui::Component*) {
    if (DBGrid1->SelCount() == 0) {
        ui::MessageDlg("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !", ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    clausula_in.clear();
    // The keys are stored and `clausula_in` is set before the layout is called, since the layout
    // gets nothing but the window reference.
    clausula_in = notas_faturadas::GravaSelecaoDuplicatas(LinhasSelecionadas());
    VerificouCondEspeciais = false;
    if (!notas_faturadas::DespachaDuplicata(Referencia()))
        ui::MessageDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, {ui::mbOK});
}

// The bank-slip print window over the list's load list and the current note's company.
void TF_Nota_Faturada::b_imprime_boletoClick(ui::Component*) {
    clausula_in.clear();
    const TBancadaNotas bancada = Bancada();
    // The company comes from the note under the cursor, the rest from the workbench. The note list
    // starts empty and is filled from the selection below; with nothing selected the window still
    // opens, with no notes listed.
    TContextoBoletoNotas c{bancada.romaneio, Inteiro(Q_Nota_Fiscal, "CODIGO_EMPRESA"), bancada.marchant,
                           bancada.distribuir, {}};
    for (const notas_faturadas::TLinhaNota& l : LinhasSelecionadas()) c.notas.push_back(l.sequencial);
    auto* boleto = ui::CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(this, c);
    Liberta l{boleto};
    boleto->Prepara();
    boleto->ShowModal();
}

void TF_Nota_Faturada::b_ordem_entregaClick(ui::Component*) {
    // Tests visibility as well as the enabled state, because the button is hidden for companies
    // outside AGRI. If no callback was supplied, the click does nothing.
    if (!b_ordem_entrega->Visible() || !b_ordem_entrega->Enabled() || Q_Nota_Fiscal->IsEmpty()) return;
    if (contexto_.ordemEntrega) contexto_.ordemEntrega(Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_ROMANEIO"));
}

/*
 * Prints a certificate or a transit guide for one outgoing note through a layout chosen by company
 * configuration. A click loads the note's rows, sets the page size from the tables below by the
 * configured layout name, opens a print job and lets the layout draw into it; the job is closed
 * only if a layout was found and ran to its end. RDprint1 lives as long as the window, so its
 * settings carry over from one print to the next, and the order of defaults, resets and table rows
 * decides the final page. The report query is shared in the same way and must be open on the note
 * before a layout runs.
 */
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <optional>
#include <string_view>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"

TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

using print::TFonteTamanhoPadrao;
using print::TTamanhoQteLPP;

// One row of the geometry tables: an empty cell (nullopt) leaves the job's setting as the
// design or an earlier print of the same window left it.
struct Geometria {
    std::string_view nome;
    std::optional<int> linhas, colunas;
    std::optional<TTamanhoQteLPP> lpp;
    std::optional<TFonteTamanhoPadrao> cpp;
};

constexpr auto Seis = TTamanhoQteLPP::Seis;
constexpr auto Oito = TTamanhoQteLPP::Oito;
constexpr auto S17 = TFonteTamanhoPadrao::S17cpp;
constexpr auto S20 = TFonteTamanhoPadrao::S20cpp;
// Stands for an empty cell, so that the rows below stay readable as tables.
constexpr std::nullopt_t _ = std::nullopt;

// Named because the click handler compares against these layouts as well as looking them up; the
// spelling must match the configured text exactly.
constexpr std::string_view kOrdane = "ex_impressao_guia_transito_avulso_ordane";
constexpr std::string_view kTavessa = "ex_impressao_guia_transito_tavessa";
constexpr std::string_view kParvela = "ex_impressao_guia_transito_parvela";

// The ordane guide has two rows; which one applies is decided by layout_comestivel.
const Geometria kGuias[] = {
    {"ex_impressao_guia_transito_belmira_para", 51, _, _, _},
    {"ex_impressao_guia_transito_quarvio", 57, 155, Oito, S20},
    {"ex_ImpressaoGuiaTransitoQuarvioParvela", 57, 155, Oito, S20},
    {"ex_impressao_guia_transito_quarvio_dornela", 57, 155, Oito, S20},
    {kParvela, _, _, Seis, S20},
    {"ex_impressao_guia_transito_cormeta", 64, 160, Oito, S17},
    {"ex_impressao_guia_transito_astrelo", 51, 136, Seis, S17},
    {"ex_ImpressaoGuiaTransitoKelvara", 48, 133, Seis, S17},
    {"ex_impressao_guia_transito_caruvel", 64, 133, Oito, S17},
    {"ex_impressao_guia_transito_zentara_ulvessa", 48, _, _, _},
    {kTavessa, 44, 136, Seis, S17},
};
// Kept out of kGuias because Procura returns the first row with a given name and could not tell
// the two apart. An edible product prints on 63 lines by 140 columns, any other on 44 by 136.
const Geometria kOrdaneComestivel{kOrdane, 63, 140, Oito, S17};
const Geometria kOrdaneNaoComestivel{kOrdane, 44, 136, Seis, S17};

// Kelvara's and ordane's rows carry the names their layouts are exported under, or the
// layout would never get its page.
const Geometria kCertificados[] = {
    {"ex_impressao_certificado_sanitario_quintarel", 51, _, _, _},
    {"ex_impressao_certificado_sanitario_belmira_para", 51, _, _, _},
    {"ex_impressao_certificado_sanitario_quarvio", 57, 155, Oito, S20},
    {"ex_impressao_certificado_sanitario_rivalta", 57, 155, Oito, S20},
    {"ex_impressao_certificado_sanitario_quarvio_dornela", 57, 155, Oito, S20},
    {"ex_ImpressaoCertificadoSanitarioQuarvioParvela", 57, 155, Oito, S20},
    {"ex_impressao_certificado_sanitario_quarvio_olvena", 57, 155, Oito, S20},
    {"ex_impressao_certificado_sanitario_cormeta", 64, 160, Oito, S17},
    {"ex_impressao_certificado_sanitario_kelvara", 48, 133, Seis, S17},
    {"ex_impressao_certificado_sanitario_caruvel", 64, 133, Oito, S17},
    {"ex_impressao_certificado_sanitario_avulso_ordane", 44, 136, Seis, S17},
    {"ex_impressao_certificado_sanitario_tavessa", 48, 136, Seis, S17},
};
// Used when the configured certificate is not in the table. It sets 44 lines only; columns, line
// spacing and font stay as they were.
const Geometria kCertificadoOutro{"", 44, _, _, _};

// Writes only the filled cells. A row such as {51, _, _, _} changes the number of lines and
// nothing else.
void Aplica(print::TRDprint& rd, const Geometria& g) {
    if (g.linhas) rd.SetTamanhoQteLinhas(*g.linhas);
    if (g.colunas) rd.SetTamanhoQteColunas(*g.colunas);
    if (g.lpp) rd.SetTamanhoQteLPP(*g.lpp);
    if (g.cpp) rd.SetFonteTamanhoPadrao(*g.cpp);
}

// Exact, case-sensitive search that gives the first match, or null when the name is not listed.
// The pointer leads into a table that lasts for the whole program, so it may be kept; N is deduced
// from the table.
template <std::size_t N>
const Geometria* Procura(const Geometria (&tabela)[N], std::string_view nome) {
    for (const Geometria& g : tabela)
        if (g.nome == nome) return &g;
    return nullptr;
}

// A setting that is null gives an empty name, which matches no row of the tables and none of the
// special layouts.
std::string NomeConfigurado(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() ? std::string() : core::Trim(v.AsString());
}

// Only the lookup turns into the failure report: a layout's own error or silent abort
// reaches the caller as it was raised.
template <entrypoints::Familia F>
bool Despacha(const char* coluna, const char* falha, TF_Rel_Nota_Avulsa_Certificado_Inspecao* janela) {
    // The configured name is resolved within one family, so a guide and a certificate are looked
    // up separately. Null means that no layout was found.
    auto* layout = entrypoints::DaConfiguracaoOuNulo<F>(coluna);
    if (!layout) {
        ui::MessageDlg(falha, ui::mtError, {ui::mbOK});
        // The user has been told, so false only asks ImprimeJob to throw the empty job away.
        return false;
    }
    // The layouts take the window's variable; an opener that did not fill it still hands
    // this window over.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* propria = janela;
    layout(F_Rel_Nota_Avulsa_Certificado_Inspecao == janela ? F_Rel_Nota_Avulsa_Certificado_Inspecao : propria);
    return true;
}

}  // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* AOwner,
                                                                                 TContextoCertificado contexto)
    : TF_Print_Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    // Reads the member, because the parameter was moved from in the initialiser list. A note
    // number of zero or less shows as blank.
    lblNumeroNota->SetCaption(contexto_.numeroNota > 0 ? std::to_string(contexto_.numeroNota) : std::string());
    // The starting page for the first print. Later prints overwrite it without coming back here:
    // after a row with 57, 155, Oito and S20, a row that fills only the lines still prints with
    // Oito and S20.
    RDprint1.SetTamanhoQteLinhas(44);
    RDprint1.SetTamanhoQteColunas(142);
    RDprint1.SetTamanhoQteLPP(Seis);
    RDprint1.SetFonteTamanhoPadrao(S17);
    RDprint1.SetModeloImpressora(print::TModeloImpressora::Epson);
    RDprint1.SetPortaComunicacao("LPT1");
    RDprint1.SetUsaGerenciadorImpr(true);
    RDprint1.SetAcentuacao(print::TAcentuacao::SemAcento);
    RDprint1.SetNumeroDeCopias(1);
    // Only a starting value; each click sets the preview again from the button that was pressed.
    RDprint1.OpcoesPreview().SetPreview(false);
    RDprint1.SetTitulo("Certificado / Guia");
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(ui::Component* Sender) {
    TF_Print_Form::FormShow(Sender);
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_Verifica_Imprime_Dados->Open();

    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_Parametro_Impressao->Open();
    // A company without print parameters keeps whatever the three boxes already hold.
    if (!Q_Parametro_Impressao->IsEmpty()) {
        edSerie->SetText(Q_Parametro_Impressao->FieldByName("SERIE")->AsString());
        edGrau1->SetText(Q_Parametro_Impressao->FieldByName("GRAUS")->AsString());
        edVias->SetValue(Q_Parametro_Impressao->FieldByName("VIAS")->AsFloat());
    }
    // Tests for an empty result before reading the field, so a company without parameters counts
    // as not asking for the number.
    const bool informaSif = !Q_Parametro_Impressao->IsEmpty() &&
                            Q_Parametro_Impressao->FieldByName("INFORMAR_NUMERO_SIF")->AsInteger() == 1;
    if (!informaSif) {
        // Cleared as well as hidden, or a number from an earlier showing would remain in the
        // invisible box.
        EdtSif->Clear();
        EdtSif->SetVisible(false);
        LblSIF->SetVisible(false);
    } else {
        EdtSif->SetVisible(true);
        LblSIF->SetVisible(true);
        // The SIF of the module's company, not of the note's.
        const Variant empresa = EmpresaAtual();
        auto q = NovaQuery(U_Rel_Nota_Avulsa_Certificado_Inspecao_sql::SifEmpresa);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa.IsNull() ? 0 : empresa.AsInteger());
        q->Open();
        if (!q->IsEmpty() && !q->FieldByName("SIF")->IsNull())
            EdtSif->SetText(q->FieldByName("SIF")->AsString());
        else
            EdtSif->Clear();
    }
    // Closed last, since the series, the degrees, the copies and the choice above are all read
    // from its current row.
    Q_Parametro_Impressao->Close();
}

template <class Despacho>
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeJob(Despacho despacho) {
    // The job is opened before the layout is looked up because the layout draws straight into it.
    // From here each way out either closes it or discards it.
    RDprint1.Abrir();
    bool achou = false;
    try {
        achou = despacho();
    } catch (...) {
        // A layout that stopped half-way must not put a partial certificate on a form.
        if (RDprint1.Aberto()) RDprint1.Descarta();
        throw;
    }
    if (!achou) {
        // Nothing was drawn; closing the job instead would send it on as a finished print.
        RDprint1.Descarta();
        return;
    }
    RDprint1.Fechar();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(ui::Component* Sender) {
    if (rgTipoDocumento->ItemIndex() < 0) {
        ui::MessageDlg("Informe o tipo de Documento para imprimir!", ui::mtInformation, {ui::mbOK});
        return;
    }
    const std::string guia = NomeConfigurado("imprime_guia_transito");
    // The Parvela guide's text serves every print of the window from then on.
    if (guia == kParvela && !textoZentara_) {
        Q_Relatorio->Close();
        Q_Relatorio->SQL().Clear();
        for (const std::string& linha : U_Rel_Nota_Avulsa_Certificado_Inspecao_sql::Q_RelatorioZentara)
            Q_Relatorio->SQL().Add(linha);
        // Set once so that the statement is replaced a single time in the life of the window. It
        // is not put back if the configuration later names another guide.
        textoZentara_ = true;
    }
    // Closed and opened on every click, since the query may still be open from the previous print
    // and its text may just have been replaced, which is also why the parameter is set afterwards.
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsInteger(contexto_.sequencialNota);
    Q_Relatorio->Open();
    if (Q_Relatorio->IsEmpty()) core::ShowAndAbort("Não há produtos para imprimir!", core::MsgKind::Error);

    // The handler tells its buttons apart by Sender: B_Visualiza shows the preview, any other
    // sender prints directly.
    RDprint1.OpcoesPreview().SetPreview(Sender == B_Visualiza);

    if (rgTipoDocumento->ItemIndex() == 0) {
        // Guides start from 44 by 136 each time, so a row with empty cells does not inherit the
        // size of the last print: a row with only 48 lines gives 48 by 136, and an unlisted guide
        // stays at 44 by 136. Line spacing and font are not reset.
        RDprint1.SetTamanhoQteLinhas(44);
        RDprint1.SetTamanhoQteColunas(136);
        // Asked before the page is chosen, because the ordane size depends on the answer. For
        // tavessa it does not change the page here, whose size comes from its row in kGuias.
        if (guia == kOrdane || guia == kTavessa) layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        if (guia == kOrdane)
            Aplica(RDprint1, layout_comestivel != 0 ? kOrdaneComestivel : kOrdaneNaoComestivel);
        else if (const Geometria* g = Procura(kGuias, guia))
            Aplica(RDprint1, *g);
        ImprimeJob([this] { return ExecutaLayoutGuiaTransito(); });
    } else {
        const std::string certificado = NomeConfigurado("imprime_certificado_inspecao");
        const Geometria* g = Procura(kCertificados, certificado);
        // No reset comes first here, so columns, spacing and font that the row leaves empty are
        // those of the previous print or of the constructor.
        Aplica(RDprint1, g ? *g : kCertificadoOutro);
        ImprimeJob([this] { return ExecutaLayoutCertificado(); });
    }
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaLayoutCertificado() {
    return Despacha<entrypoints::Familia::certificado_sanitario>(
        "imprime_certificado_inspecao", "Não foi possível executar a impressão do(s) certificado(s) sanitário!", this);
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaLayoutGuiaTransito() {
    return Despacha<entrypoints::Familia::guia_transito>(
        "imprime_guia_transito", "Não foi possível executar a impressão da(s) guia(s) de transito!", this);
}

// Needs Q_Relatorio on a row. The two _Fim values are refreshed on every call, but the comparison
// is made only once, until ChecouDiversos is cleared. Both fields must differ from their _Ini
// values: A/X against B/Y gives true, A/X against B/X gives false.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    Consignatario_Fim = Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
    Destino_Fim = Q_Relatorio->FieldByName("DESTINO")->AsString();
    if (ChecouDiversos) return;
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
    ChecouDiversos = true;
}

// Replaces each line-break character with one blank and so keeps the length: a CR LF pair leaves
// two blanks.
std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const std::string& Line) {
    std::string r = Line;
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    auto q = NovaQuery(U_Rel_Nota_Avulsa_Certificado_Inspecao_sql::ProdutoComestivel);
    q->ParamByName("NOTA_SAIDA")->SetAsInteger(contexto_.numeroNota);
    q->Open();
    if (q->IsEmpty()) core::ShowAndAbort("Não há produtos para imprimir!", core::MsgKind::Error);
    // A note of both kinds takes the edible design: the query has no order, so its first row
    // would choose by the engine.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("COMESTIVEL")->AsInteger() == 1) return 1;
    // The loop has run past the last row, so the cursor must go back before a field can be read.
    // No row holds 1 at this point, and the first row's value is returned; the caller treats
    // anything but 0 as edible.
    q->First();
    return static_cast<int>(q->FieldByName("COMESTIVEL")->AsInteger());
}

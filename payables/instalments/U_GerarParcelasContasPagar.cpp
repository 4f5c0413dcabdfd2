/*
 * Drives the instalment dialog: it gathers the count, term and origin from the controls, hands
 * them to parcelas::GeraParcelas and shows the outcome. The radio group positions carry meaning,
 * since the term's index is cast straight to TPrazo and origin index 1 means forecast. b_okClick
 * saves the edited title before generating, because the generation reads the stored row. The
 * result for the opener is left in v_new_sequencial, which is zeroed on show and again before each
 * run.
 */
#include "payables/instalments/U_GerarParcelasContasPagar.h"

#include "payables/instalments/GerarParcelas.h"
#include "payables/instalments/GerarParcelas.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

// Ends every line with a break, so the last word of one SQL line cannot run into the first word of
// the next.
std::string Juntar(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\n";
    return s;
}

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(ui::Component* AOwner, TContextoGerarParcelas contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    // Must come first: the statements below use the controls it creates.
    CriaComponentes(this);
    // Index 2 is ProjecaoDias, the same default as TPedidoParcelas.
    rgPrazo->SetItemIndex(2);
    rgOrigem->SetItemIndex(0);
    rgPrazoClick(rgPrazo);
    // "Data Fixa" starts from the title's first due date.
    rgPrazo->OnClick = [this](ui::Component* s) {
        rgPrazoClick(s);
        // Without a title, or with a null original due date, the date editor keeps what it holds.
        if (rgPrazo->ItemIndex() == 0 && contexto_.titulo && !contexto_.titulo->FieldByName("DATA_VENCIMENTO_ORIGINAL")->IsNull())
            edtDataInicial->SetDate(contexto_.titulo->FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    };
}

// Builds the form with an empty context; the handlers that use the title or the save callback test
// for them first.
TF_GerarParcelasContasPagar* TF_GerarParcelasContasPagar::Exemplo(ui::Component* AOwner) {
    return new TF_GerarParcelasContasPagar(AOwner, {});
}

void TF_GerarParcelasContasPagar::FormShow(ui::Component*) {
    std::int64_t n = 0;
    // Normalises the count the opener has set: "03" becomes "3" and "0" becomes blank. Text that
    // is not a number is left alone.
    if (core::TryStrToInt64(core::Trim(edtParcelas->Text()), n)) edtParcelas->SetText(n == 0 ? "" : std::to_string(n));
    v_new_sequencial = 0;
    rgOrigem->SetItemIndex(0);
    pnlPrevisao->SetVisible(false);
}

// Rejects only blank text; b_okClick converts the text to a number.
void TF_GerarParcelasContasPagar::edtParcelasExit(ui::Component*) {
    if (!core::Trim(edtParcelas->Text()).empty()) return;
    ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, {ui::mbOK});
    if (edtParcelas->CanFocus()) edtParcelas->SetFocus();
    core::Abort();
}

// The index picks the one editor to show. Hiding the date editor does not clear it, and b_okClick
// reads its date under all three terms.
void TF_GerarParcelasContasPagar::rgPrazoClick(ui::Component*) {
    edtDataInicial->SetVisible(rgPrazo->ItemIndex() == 0);
    edtDiaFixo->SetVisible(rgPrazo->ItemIndex() == 1);
    edtDias->SetVisible(rgPrazo->ItemIndex() == 2);
}

void TF_GerarParcelasContasPagar::rgOrigemClick(ui::Component*) {
    const bool previsao = rgOrigem->ItemIndex() == 1;
    pnlPrevisao->SetVisible(previsao);
    // A forecast starts from the title's own local company and emission date, which the user can
    // then change.
    if (!previsao || !contexto_.titulo) return;
    db::DataSet& t = *contexto_.titulo;
    edtLocal->SetText(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsString());
    lblRazaoLocal->SetCaption(t.FieldByName("RAZAO_SOCIAL_LOCAL")->AsString());
    if (!t.FieldByName("DATA_EMISSAO")->IsNull()) edtEmissao->SetDate(t.FieldByName("DATA_EMISSAO")->AsDateTime());
}

void TF_GerarParcelasContasPagar::edtLocalExit(ui::Component*) {
    if (core::Trim(edtLocal->Text()).empty()) return;
    const Variant nome = BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Variant(core::Trim(edtLocal->Text())));
    // A code that is not found blanks the name beside it.
    lblRazaoLocal->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

void TF_GerarParcelasContasPagar::edtLocalKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_localClick(b_local);
}

void TF_GerarParcelasContasPagar::b_localClick(ui::Component*) {
    const Variant v = PesquisaGlobal2().Open(Juntar(GerarParcelas_sql::RazaoSocialLocal), 1, 2, 1, pgWordSearch);
    // A search that returns no value leaves the current local company in place.
    if (v.IsNull() || v.IsEmpty()) return;
    edtLocal->SetText(v.AsString());
    // Called directly so the company name follows the code just set.
    edtLocalExit(edtLocal);
}

void TF_GerarParcelasContasPagar::b_okClick(ui::Component*) {
    // Converted before the question is asked, so a text that is not a whole number stops here,
    // before the title is saved.
    const int quantidade = core::StrToInt(core::Trim(edtParcelas->Text()));
    if (ui::MessageDlg("Confirma a criação das parcelas?", ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        if (edtParcelas->CanFocus()) edtParcelas->SetFocus();
        return;
    }
    if (contexto_.gravaTitulo) contexto_.gravaTitulo();
    parcelas::TPedidoParcelas pedido;
    pedido.quantidade = quantidade;
    // Relies on the radio items standing in the order DataFixa, DiaFixo, ProjecaoDias (0, 1, 2).
    pedido.prazo = static_cast<parcelas::TPrazo>(rgPrazo->ItemIndex());
    pedido.inicio = edtDataInicial->Date();
    // Text that is not a number counts as 0 days, which puts all projected dates on the start
    // date.
    pedido.dias = core::StrToIntDef(core::Trim(edtDias->Text()), 0);
    pedido.previsao = rgOrigem->ItemIndex() == 1;
    // Blank text becomes 0, which GeraParcelas refuses for a forecast.
    pedido.empresaLocal = core::StrToInt64Def(core::Trim(edtLocal->Text()), 0);
    pedido.emissao = edtEmissao->Date();
    // Cleared before the call, so a refusal or an exception does not leave the key of an earlier
    // run.
    v_new_sequencial = 0;
    const parcelas::TResultadoParcelas r =
        parcelas::GeraParcelas(contexto_.titulo ? contexto_.titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger() : 0,
                               pedido, contexto_.verificaRateio);
    if (r.recusa) {
        ui::MessageDlg(r.recusa->mensagem,
                       r.recusa->tipo == titulos::TTipoAviso::Advertencia ? ui::mtWarning : ui::mtError, {ui::mbOK});
        if (r.recusa->foco == "Local" && edtLocal->CanFocus()) edtLocal->SetFocus();
        if (r.recusa->foco == "Emissao" && edtEmissao->CanFocus()) edtEmissao->SetFocus();
        return;
    }
    v_new_sequencial = static_cast<double>(r.ultimaChave);
    // Shows what the last instalment took, which can differ from the title's value when it closed
    // an invoice.
    if (r.geradas > 0) edtValorParcela->SetText(core::FormatFloat("##,###,##0.00", r.valorUltima));
    ui::MessageDlg("Parcelas geradas com sucesso !", ui::mtInformation, {ui::mbOK});
    if (edtParcelas->CanFocus()) edtParcelas->SetFocus();
}

/*
 * Keeps a purchase item's social-security figures in step with its tax type, its bases and rates,
 * and its suspension processes. Leaving the tax-type edit loads the rates into the item and runs
 * the stored procedure; its two results go into the item's retention fields unless the matching
 * release box is ticked, and the totals are derived from those fields. The item's dataset row is
 * the shared state: the calculation reads fields, not edits, and stores its results only while the
 * row is in edit. Showing the item or the tab refreshes captions and enabled states without the
 * warnings the exit handlers give.
 */
#include "purchasing/items/RetencoesItem.h"

#include <memory>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/Foco.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/items/PaginaItem.h"
#include "purchasing/items/RetencoesItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

using compras::ChaveDoCampo;
using compras::NumeroDoCampo;
using compras::ParametroNumero;

constexpr ui::Word kTeclaF3 = 114;
constexpr ui::TColor kCorLiberada = 0xAEFFFF;

// The description a lookup gives the item, where the item's dataset brings one.
void PoeDescricao(db::DataSet* item, const char* campo, const std::string& descricao) {
    // An item query that lacks the description column, or has it read-only, is skipped silently;
    // callers set the visible caption themselves, so the tab shows the text either way.
    db::Field* f = item ? item->FindField(campo) : nullptr;
    if (!f || f->ReadOnly()) return;
    if (descricao.empty()) f->Clear();
    else f->SetAsString(descricao);
}

}  // namespace

// The controls are created before the page is tied to the item's data source. The item itself is
// not read here: the context hands over a function, called anew at each use, so its query may be
// set later.
TRetencoesItem::TRetencoesItem(ui::Component* dono, ui::WinControl* pagina, TContextoRetencoesItem contexto)
    : contexto_(std::move(contexto)), dono_(dono) {
    CriaComponentes(this, dono, pagina);
    compras::LigaPaginaAoItem(pagina, contexto_.dsItem);
}

void TRetencoesItem::MostraItem() {
    TotalizaRetencoesPrevidencia();
    pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
    HabilitaPrevidencia(chkPossuiContribuicao->Checked());
    // HabilitaPrevidencia does not reach the check boxes, so the two release boxes are switched
    // here, as they are in the click handler.
    chkLiberaRetencaoPrincipal->SetEnabled(chkPossuiContribuicao->Checked());
    chkLiberaRetencaoAdicional->SetEnabled(chkPossuiContribuicao->Checked());
    MostraTipoImposto();
    MostraTipoServico();
}

// Switches the tab in two ways: the click handlers are attached or removed, and the controls are
// enabled or disabled. Both matter, because the F3 handlers look at the button's enabled state and
// at its OnClick before calling it.
void TRetencoesItem::HabilitaPrevidencia(bool Ativo) {
    btnTipoImposto->OnClick = Ativo ? ui::NotifyEvent([this](ui::Component* s) { btnTipoImpostoClick(s); }) : nullptr;
    btnTipoServico->OnClick = Ativo ? ui::NotifyEvent([this](ui::Component* s) { btnTipoServicoClick(s); }) : nullptr;
    lblPrevProcessoPrincipal->OnClick =
        Ativo ? ui::NotifyEvent([this](ui::Component* s) { lblPrevProcessoPrincipalClick(s); }) : nullptr;
    lblPrevProcessoAdicional->OnClick =
        Ativo ? ui::NotifyEvent([this](ui::Component* s) { lblPrevProcessoAdicionalClick(s); }) : nullptr;
    // The walk covers the owner's components, which can include the rest of the form, so the
    // parent test limits it to controls placed directly on these four containers. A control nested
    // one panel deeper is not touched.
    for (int i = 0; i < dono_->ComponentCount(); ++i) {
        auto* c = dynamic_cast<ui::Control*>(dono_->Components(i));
        if (!c) continue;
        ui::Component* pai = c->Parent();
        if (pai != pnlPrevClient && pai != pnlTotalPrev && pai != tbPrincipal && pai != tbAdicional) continue;
        const std::string classe = c->ClassName();
        // Classes are matched by exact name, so a control of another class, even a derived one
        // with its own name, keeps its state.
        if (classe != "TLabel" && classe != "TSpeedButton" && classe != "TDBEdit") continue;
        c->SetEnabled(Ativo);
        // Only edits with Tag 1 change colour and read-only state; other edits are just enabled or
        // disabled, which leaves their read-only setting to methods such as LiberaRetencao.
        if (auto* e = dynamic_cast<ui::DBEdit*>(c); e && e->Tag() == 1) {
            e->SetColor(Ativo ? ui::clWhite : ui::clBtnFace);
            e->SetReadOnly(!Ativo);
        }
    }
}

void TRetencoesItem::chkPossuiContribuicaoClick(ui::Component*) {
    if (!ItemEmEdicao()) return;
    // An invoice with SITUACAO "F" stops here, before any control is switched or the base is
    // filled in.
    if (Nota("SITUACAO")->AsString() == "F") core::Abort();
    const bool ativo = chkPossuiContribuicao->Checked();
    HabilitaPrevidencia(ativo);
    // Only a zero base is proposed, so a figure already entered survives unticking and ticking the
    // box again. With goods of 1000.00, expenses of 50.00 and a discount of 30.00 the base becomes
    // 1020.00, or 1050.00 when the discount is left out.
    if (ativo && NumeroDoCampo(Item("PREV_BASE_CALCULO")) == 0) {
        double base = NumeroDoCampo(Item("VALOR_MERCADORIA")) + NumeroDoCampo(Item("DESPESAS_ACESSORIAS"));
        if (!(contexto_.naoConsideraDesconto && contexto_.naoConsideraDesconto())) base -= NumeroDoCampo(Item("DESCONTO_NOTA"));
        Item("PREV_BASE_CALCULO")->SetAsFloat(base);
    }
    chkLiberaRetencaoPrincipal->SetEnabled(ativo);
    chkLiberaRetencaoAdicional->SetEnabled(ativo);
}

void TRetencoesItem::LiberaAliquotasPrevidencia(bool livres) {
    for (ui::DBEdit* e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->SetReadOnly(!livres);
        e->SetColor(livres ? ui::clWindow : ui::clBtnFace);
    }
}

// Works in two steps: the item's code is looked for among the types listed for the invoice's
// category, and only then is its full row opened. The list comes from the same SQL as the search
// window, so a typed code is held to what the search offers. The caller owns the query returned
// and must test it for null.
std::unique_ptr<db::Query> TRetencoesItem::TipoImpostoPrevidencia() {
    auto tipos = NovaQuery(RetencoesItem_sql::PesquisaTipoImposto);
    ParametroNumero(tipos.get(), "categoria", NumeroDoCampo(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
    tipos->Open();
    const std::int64_t codigo = ChaveDoCampo(Item("CODIGO_TIPO_IMPOSTO"));
    bool achou = false;
    for (tipos->First(); !tipos->Eof() && !achou; tipos->Next()) achou = ChaveDoCampo(tipos->Fields(0)) == codigo;
    if (!achou) return nullptr;
    auto q = NovaQuery(RetencoesItem_sql::Q_TipoImposto);
    q->ParamByName("codigo")->SetDataType(db::FieldType::Integer);
    q->ParamByName("codigo")->SetAsInteger(codigo);
    q->Open();
    return q;
}

// Touches the caption only and stays silent when the type is not found, so it can run on display,
// when the row may not be in edit.
void TRetencoesItem::MostraTipoImposto() {
    txtTipoImposto->SetCaption("");
    if (Item("CODIGO_TIPO_IMPOSTO")->IsNull()) return;
    auto q = TipoImpostoPrevidencia();
    if (q) txtTipoImposto->SetCaption(q->FieldByName("DESCRICAO")->AsString());
}

void TRetencoesItem::MostraTipoServico() {
    txtTipoServico->SetCaption("");
    if (Item("CODIGO_TIPO_SERVICO")->IsNull()) return;
    auto q = NovaQuery(RetencoesItem_sql::Q_TipoServico);
    ParametroNumero(q.get(), "codigo", NumeroDoCampo(Item("CODIGO_TIPO_SERVICO")));
    q->Open();
    if (!q->IsEmpty()) txtTipoServico->SetCaption(q->Fields(0)->AsString());
}

// Validates the tax type and copies its rates into the item, overwriting those there before. A
// blank code clears the description and ends; a code that is not accepted also warns and returns
// the focus to the edit. In both cases the rates and retentions are left as they were.
void TRetencoesItem::edtTipoImpostoExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    if (edtTipoImposto->Text().empty() || Item("CODIGO_TIPO_IMPOSTO")->IsNull()) {
        PoeDescricao(Tabela(), "DESCRICAO_TIPO_IMPOSTO", "");
        txtTipoImposto->SetCaption("");
        return;
    }
    auto q = TipoImpostoPrevidencia();
    if (!q) {
        PoeDescricao(Tabela(), "DESCRICAO_TIPO_IMPOSTO", "");
        txtTipoImposto->SetCaption("");
        ui::MessageDlg("Código tipo imposto informado não foi encontrado.\n Verifique o cadastro de Tipo Imposto!",
                       ui::mtWarning, {ui::mbOK});
        compras::Foca(edtTipoImposto);
        return;
    }
    const std::string descricao = q->FieldByName("DESCRICAO")->AsString();
    PoeDescricao(Tabela(), "DESCRICAO_TIPO_IMPOSTO", descricao);
    txtTipoImposto->SetCaption(descricao);
    auto cprb = NovaQuery(RetencoesItem_sql::Q_FornecedorCPRB);
    ParametroNumero(cprb.get(), "fornecedor", NumeroDoCampo(Nota("CODIGO_FORNECEDOR")));
    cprb->Open();
    // The supplier's row chooses the source of the principal rate: a value of 1 takes
    // REINF_ALIQUOTA_CPRB, while any other value, or no row, takes REINF_ALIQUOTA_PRINCIPAL.
    const bool receitaBruta = !cprb->IsEmpty() && NumeroDoCampo(cprb->Fields(0)) == 1;
    Item("PREV_ALIQUOTA")
        ->SetAsFloat(NumeroDoCampo(q->FieldByName(receitaBruta ? "REINF_ALIQUOTA_CPRB" : "REINF_ALIQUOTA_PRINCIPAL")));
    for (const char* anos : {"15", "20", "25"})
        Item((std::string("PREV_ALIQUOTA_") + anos + "_ANOS").c_str())
            ->SetAsFloat(NumeroDoCampo(q->FieldByName((std::string("REINF_ALIQUOTA_") + anos + "_ANOS").c_str())));
    // Only null fields become zero; amounts already entered are kept.
    for (const char* campo : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
                              "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (Item(campo)->IsNull()) Item(campo)->SetAsFloat(0);
    // Must come after the rates and zeros are stored, because the calculation reads them back from
    // the item's fields.
    CalculaRetencoesPrevidencia();
    LiberaAliquotasPrevidencia(NumeroDoCampo(q->FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS")) != 0);
}

void TRetencoesItem::btnTipoImpostoClick(ui::Component*) {
    compras::Foca(edtTipoImposto);
    const Variant v = PesquisaGlobal2().Open(
        compras::TextoSql(RetencoesItem_sql::PesquisaTipoImposto),
        {{"categoria", Variant(NumeroDoCampo(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")))}}, 1, 1, 1, pgWordSearch);
    // Closing the search without a choice, or having the row out of edit, leaves the item
    // unchanged.
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_TIPO_IMPOSTO")->SetAsString(v.AsString());
    // Called directly so that the picked code is validated and its rates loaded at once, without
    // waiting for the edit to lose focus.
    edtTipoImpostoExit(edtTipoImposto);
}

void TRetencoesItem::edtTipoImpostoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // OnClick is tested as well because HabilitaPrevidencia removes it while the item has no
    // contribution.
    if (Key == kTeclaF3 && btnTipoImposto->Enabled() && btnTipoImposto->OnClick) btnTipoImposto->OnClick(btnTipoImposto);
}

// Follows the tax-type handler, but the service only supplies a description: no rate changes and
// nothing is recalculated. An unknown code blanks the description before the warning, so the
// previous service's text does not remain beside it.
void TRetencoesItem::edtTipoServicoExit(ui::Component*) {
    if (!ItemEmEdicao()) return;
    if (edtTipoServico->Text().empty() || Item("CODIGO_TIPO_SERVICO")->IsNull()) {
        PoeDescricao(Tabela(), "DESCRICAO_TIPO_SERVICO", "");
        txtTipoServico->SetCaption("");
        return;
    }
    auto q = NovaQuery(RetencoesItem_sql::Q_TipoServico);
    ParametroNumero(q.get(), "codigo", NumeroDoCampo(Item("CODIGO_TIPO_SERVICO")));
    q->Open();
    const std::string descricao = q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
    PoeDescricao(Tabela(), "DESCRICAO_TIPO_SERVICO", descricao);
    txtTipoServico->SetCaption(descricao);
    if (q->IsEmpty()) {
        ui::MessageDlg("Código tipo serviço informado não foi encontrado.", ui::mtWarning, {ui::mbOK});
        compras::Foca(edtTipoServico);
    }
}

void TRetencoesItem::btnTipoServicoClick(ui::Component*) {
    compras::Foca(edtTipoServico);
    const Variant v = PesquisaGlobal2().Open(compras::TextoSql(RetencoesItem_sql::PesquisaTipoServico), 1, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty() || !ItemEmEdicao()) return;
    Item("CODIGO_TIPO_SERVICO")->SetAsString(v.AsString());
    edtTipoServicoExit(edtTipoServico);
}

void TRetencoesItem::edtTipoServicoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == kTeclaF3 && btnTipoServico->Enabled() && btnTipoServico->OnClick) btnTipoServico->OnClick(btnTipoServico);
}

// Sends the base and rate of the principal retention and of the 15, 20 and 25 year bands to the
// procedure, then stores its two results. The procedure runs even when the row is not in edit;
// only the storing is skipped.
void TRetencoesItem::CalculaRetencoesPrevidencia() {
    db::StoredProc& sp = *strprcdCalculaPrevidencia;
    // The same procedure component serves each run, so the parameters of the previous one are
    // dropped before new ones are created.
    sp.Params().Clear();
    const auto entrada = [&](const char* nome, const char* campo) {
        sp.Params().CreateParam(nome, db::FieldType::Float, db::ParamDir::In)->SetAsFloat(NumeroDoCampo(Item(campo)));
    };
    entrada("P_PREV_BASE_CALCULO", "PREV_BASE_CALCULO");
    entrada("P_PREV_ALIQUOTA", "PREV_ALIQUOTA");
    sp.Params().CreateParam("P_VALOR_PRINCIPAL", db::FieldType::Float, db::ParamDir::InOut)->SetAsFloat(0);
    // Field and parameter names differ only by the prefix: "15" gives PREV_BASE_15_ANOS, sent as
    // P_PREV_BASE_15_ANOS, and likewise for the rate.
    for (const char* anos : {"15", "20", "25"}) {
        const std::string base = std::string("PREV_BASE_") + anos + "_ANOS";
        const std::string aliquota = std::string("PREV_ALIQUOTA_") + anos + "_ANOS";
        entrada(("P_" + base).c_str(), base.c_str());
        entrada(("P_" + aliquota).c_str(), aliquota.c_str());
    }
    sp.Params().CreateParam("P_VALOR_ADICIONAL", db::FieldType::Float, db::ParamDir::InOut)->SetAsFloat(0);
    sp.ExecProc();
    if (!ItemEmEdicao()) return;
    // A ticked release box means the retention is typed by hand, so the procedure's figure is
    // dropped for that field; the totals below then use the typed one.
    if (!chkLiberaRetencaoPrincipal->Checked())
        Item("PREV_RETENCAO_PRINCIPAL")->SetAsFloat(sp.ParamByName("P_VALOR_PRINCIPAL")->AsFloat());
    if (!chkLiberaRetencaoAdicional->Checked())
        Item("PREV_RETENCAO_ADICIONAL")->SetAsFloat(sp.ParamByName("P_VALOR_ADICIONAL")->AsFloat());
    TotalizaRetencoesPrevidencia();
}

void TRetencoesItem::TotalizaRetencoesPrevidencia() {
    if (!ItemEmEdicao()) return;
    // Exact in cents: each figure is a money value of the item.
    const auto c = [this](const char* campo) { return core::RoundDecimal(NumeroDoCampo(Item(campo)), 2); };
    // Each amount is rounded before subtracting and the result again after, so binary fractions do
    // not build up. A retention of 110.00 less 20.00 subcontracted and 10.00 in processes gives
    // 80.00; with an additional 30.00 less 5.00, the overall total is 105.00.
    const double principal =
        core::RoundDecimal(c("PREV_RETENCAO_PRINCIPAL") - c("PREV_RETENCAO_SUBCONTRATADO") -
                               c("PREV_VALOR_PROCESSO_PRINCIPAL"),
                           2);
    const double adicional = core::RoundDecimal(c("PREV_RETENCAO_ADICIONAL") - c("PREV_VALOR_PROCESSO_ADICIONAL"), 2);
    Item("PREV_TOTAL_PRINCIPAL")->SetAsFloat(principal);
    Item("PREV_TOTAL_ADICIONAL")->SetAsFloat(adicional);
    Item("PREV_TOTAL_GERAL")->SetAsFloat(core::RoundDecimal(principal + adicional, 2));
}

// Opens the retention's edit for typing when its box is ticked and locks it when it is not.
void TRetencoesItem::LiberaRetencao(ui::DBCheckBox* caixa, ui::DBEdit* valor) {
    const bool liberada = caixa->Checked();
    valor->SetEnabled(liberada);
    valor->SetReadOnly(!liberada);
    valor->SetColor(liberada ? kCorLiberada : ui::clBtnFace);
    valor->SetFontColor(liberada ? ui::clBlack : ui::clGray);
    // Locking recalculates, so while the row is in edit the procedure's figure replaces the one
    // typed. The item is tested first because the calculation reads its fields.
    if (!liberada && Tabela()) CalculaRetencoesPrevidencia();
}

void TRetencoesItem::chkLiberaRetencaoPrincipalClick(ui::Component*) {
    LiberaRetencao(chkLiberaRetencaoPrincipal, edtPrincipalRetApurada);
}

void TRetencoesItem::chkLiberaRetencaoAdicionalClick(ui::Component*) {
    LiberaRetencao(chkLiberaRetencaoAdicional, edtAdicionalApurada);
}

std::string TRetencoesItem::TipoProcessoPrevidencia(int Tipo) { return Tipo == 0 ? "P" : "A"; }

// Order matters: the item is saved before the window opens on its key, and the total is read after
// the window closes but before it is destroyed. Writing Campo relies on gravaItem leaving the row
// in edit, as no check is made here. The recalculation then carries the new process value into the
// totals.
void TRetencoesItem::InformaProcessosPrevidencia(int Tipo, const char* Campo,
                                                                     std::int64_t CodigoEmpresa,
                                                                     std::int64_t SequencialItemEntrada) {
    if (contexto_.gravaItem) contexto_.gravaItem();
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Processos> janela(new TF_Nota_Entrada_Detalhe_Item_Processos(
        dono_, SequencialItemEntrada, TipoProcessoPrevidencia(Tipo), CodigoEmpresa));
    janela->ShowModal();
    Item(Campo)->SetAsFloat(janela->valorTotalDosProcessos());
    CalculaRetencoesPrevidencia();
}

void TRetencoesItem::lblPrevProcessoPrincipalClick(ui::Component*) {
    InformaProcessosPrevidencia(0, "PREV_VALOR_PROCESSO_PRINCIPAL", ChaveDoCampo(Nota("CODIGO_EMPRESA")),
                                ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
}

void TRetencoesItem::lblPrevProcessoAdicionalClick(ui::Component*) {
    InformaProcessosPrevidencia(1, "PREV_VALOR_PROCESSO_ADICIONAL", ChaveDoCampo(Nota("CODIGO_EMPRESA")),
                                ChaveDoCampo(Item("SEQUENCIAL_ITEM_ENTRADA")));
}

void TRetencoesItem::tbPrevidenciaShow(ui::Component*) {
    // The rates stay locked unless the item has a tax type, the invoice's category accepts it, and
    // its PERMITIR_ALIQUOTAS_DIVERSAS is not zero.
    bool livres = false;
    if (Tabela() && Tabela()->Active() && !Item("CODIGO_TIPO_IMPOSTO")->IsNull()) {
        auto q = TipoImpostoPrevidencia();
        livres = q && NumeroDoCampo(q->FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS")) != 0;
    }
    LiberaAliquotasPrevidencia(livres);
    MostraTipoImposto();
    MostraTipoServico();
}

void TRetencoesItem::edtPrevBaseCalculoExit(ui::Component*) { CalculaRetencoesPrevidencia(); }
void TRetencoesItem::edtPrincipalAliqExit(ui::Component*) { CalculaRetencoesPrevidencia(); }
// A retention typed by hand changes only the sums, so the procedure is not run again for this edit
// or the additional one.
void TRetencoesItem::edtPrincipalRetApuradaExit(ui::Component*) { TotalizaRetencoesPrevidencia(); }
void TRetencoesItem::edtAdicionalApuradaExit(ui::Component*) { TotalizaRetencoesPrevidencia(); }

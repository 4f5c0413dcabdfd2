// The frame of the load-list closing window: building it (its form file) and what only
// code wires, showing, page changes, the closed look, sizes, the Enter rule and closing.
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

// The destructor resets this pointer only when it still points to the window being destroyed, so
// another window registered here keeps its place.
TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

// The context is moved in, and the flag pointers are completed before anything else runs. The
// order of the body matters: statements the form's sources read first, then the form's components,
// then LigaCodigo, which fills objects that CriaComponentes has built.
TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(ui::Component* AOwner,
                                                                 TContextoFechamentoRomaneio contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    // A missing flag pointer is replaced by a member of this window, so later code can dereference
    // `*contexto_.frete` without a null test. A flag that the workbench does pass stays shared: a
    // change on either side is seen by the other.
    if (!contexto_.frete) contexto_.frete = &freteLocal_;
    if (!contexto_.gravaRomaneio) contexto_.gravaRomaneio = &gravaRomaneioLocal_;
    if (!contexto_.gravandoFrete) contexto_.gravandoFrete = &gravandoFreteLocal_;
    PastaArquivosPeso = PastaPesosConfigurada();
    // The pause is held as a function so that a caller can replace it and avoid a real sleep of
    // the calling thread.
    Pausa = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The freight work's statements come first: the form's sources read them.
    Q_PagamentoFrete = CriaQ_PagamentoFrete(this, "");
    Q_CteValePedagio = CriaQ_CteValePedagio(this, "");
    Q_PedidoFrete = CriaQ_PedidoFrete(this);
    CriaComponentes(this);
    LigaCodigo();
}

// With the empty context the three flags fall back to the window's own members, all false.
// FormShow then stops early as long as no MainTable has been set.
TF_Faturamento_Detalhe_Romaneio* TF_Faturamento_Detalhe_Romaneio::Exemplo(ui::Component* AOwner) {
    return new TF_Faturamento_Detalhe_Romaneio(AOwner, {});
}

// The workbench's hooks were cleared when the window closed: the workbench (its owner)
// may already be going away here.
TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    if (F_Faturamento_Detalhe_Romaneio == this) F_Faturamento_Detalhe_Romaneio = nullptr;
}

namespace {

// Lines are appended and the destination is not cleared first, so each list must be filled once
// per window; a second pass would repeat the statement's lines.
void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

// A statement as the credit box sets it: one text, its lines joined.
std::string Texto(const std::vector<std::string>& linhas) {
    // The separator goes in only once the text has content: "a", "b" becomes "a\nb", with no
    // newline at the end. An empty first line therefore leaves no trace.
    std::string t;
    for (const std::string& l : linhas) t += (t.empty() ? "" : "\n") + l;
    return t;
}

}  // namespace

// Runs once, from the constructor, after CriaComponentes: it dereferences the update objects and
// the label that the form's set-up creates.
void TF_Faturamento_Detalhe_Romaneio::LigaCodigo() {
    namespace sql = U_Faturamento_Detalhe_Romaneio_sql;
    // A second name for the same label, not a new component; changing one changes the other.
    lblPedidoCTe = lbledtPedidoCTe;
    // The statements each cached-update object writes with.
    Linhas(Upd_Item_Pedido->ModifySQL(), sql::Upd_Item_Pedido_ModifySQL);
    Linhas(UpdateSQLCertificado->InsertSQL(), sql::UpdateSQLCertificado_InsertSQL);
    Linhas(UpdateSQLCertificado->ModifySQL(), sql::UpdateSQLCertificado_ModifySQL);
    Linhas(UpdateSQLCertificado->DeleteSQL(), sql::UpdateSQLCertificado_DeleteSQL);
    Linhas(Upd_Pedido->ModifySQL(), sql::Upd_Pedido_ModifySQL);
    Linhas(UPD_ItemPedidoExportacao->DeleteSQL(), sql::UPD_ItemPedidoExportacao_DeleteSQL);
    Linhas(UPD_FretePedidoAutomatico->ModifySQL(), sql::UPD_FretePedidoAutomatico_ModifySQL);
    Q_CreditoCliente = Texto(sql::Q_CreditoCliente);
    Q_CreditoClienteRPL = Texto(sql::Q_CreditoClienteRPL);
    LigaPaginas();
    LigaFrete();
    LigaPesquisas();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PesoBrutoAfterOpen(db::DataSet* d) {
    for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO"}) d->FieldByName(c)->SetDisplayFormat("#,###,###,##0.000");
}

void TF_Faturamento_Detalhe_Romaneio::Q_PesagemAfterOpen(db::DataSet* d) {
    d->FieldByName("PESO_LIQUIDO")->SetDisplayFormat("#,###,###,##0.00");
}

void TF_Faturamento_Detalhe_Romaneio::grdFamiliaGrupoEditValueChanged(ui::Component* Sender, ui::GridColumn* Column) {
    // The grid reports edits of any of its columns here; only colEmFalta is passed on to its own
    // handler, and edits in the others are ignored.
    if (Column == colEmFalta) grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(Sender);
}

// Needs MainTable to be set. FormShow returns before its first use when there is none, and
// FormClose tests for it.
db::Field* TF_Faturamento_Detalhe_Romaneio::R(const char* campo) const { return MainTable->FieldByName(campo); }

// The tests run from left to right and stop at the first failure, so a null, closed or empty
// dataset or an absent field gives false instead of an access to it. Only the value 1 counts as
// on; 2 would be off.
bool TF_Faturamento_Detalhe_Romaneio::ParametroBancada(const char* campo) const {
    db::DataSet* p = contexto_.parametros;
    return p && p->Active() && !p->IsEmpty() && p->FindField(campo) && p->FieldByName(campo)->AsInteger() == 1;
}

// A closed or empty Q_Parametros reads as 0, which callers take as "option off". FormShow must
// therefore open the query before the first option is tested, or the options would silently seem
// disabled.
int TF_Faturamento_Detalhe_Romaneio::ParametroInt(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    return int(Q_Parametros->FieldByName(campo)->AsInteger());
}

// The two masks differ only in the blank after the letters: "SP" gives "lll 9a99", while an empty
// or unlisted state gives "lll9a99". The comparison is exact, so "sp" counts as unlisted.
std::string TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const std::string& uf) {
    static const char* const estados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                          "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                          "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* e : estados)
        if (uf == e) return "lll 9a99";
    return "lll9a99";
}

// The steps build on each other: parameters are opened before options are read, vRamoAtividade is
// set before the item pages are chosen, page visibility is settled before the height is computed,
// and the closed look comes near the end so that earlier steps can't undo it.
void TF_Faturamento_Detalhe_Romaneio::FormShow(ui::Component* Sender) {
    mostrando_ = true;
    // The guard's destructor resets mostrando_ on every way out, including the early return below
    // and an exception from a query.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{mostrando_};
    // Shown without a load list only by the tests that open every window.
    if (!MainTable) return;
    // The workbench is told before the first change to the row's fields, so it already knows this
    // window if a later step writes to the load list.
    if (contexto_.mostrou) contexto_.mostrou(this);
    DS_Romaneio->SetDataSet(MainTable);
    const std::int64_t romaneio = contexto_.romaneio;
    // 1-3
    R("PLACA_VEICULO")->SetEditMask(MascaraPlaca(R("UF_PLACA")->AsString()));
    vCodigoModalidadeFrete = R("CODIGO_MODALIDADE_FRETE")->AsInteger();
    FirstTabField = DBEdit2;
    PageControl1->SetActivePageIndex(0);
    // Keeps the vehicle as it was when the window was shown, before the user can change it.
    vCodigoVeiculoOld = R("CODIGO_VEICULO")->AsInteger();
    TF_DetailGrid2::FormShow(Sender);
    // 4-6
    bool semNotas = R("NOTAS_FISCAIS")->AsFloat() <= 0;
    // These panels can be used only while NOTAS_FISCAIS is zero or less. HabilitaDadosRomaneio
    // repeats the same test for the colours and buttons inside them.
    for (ui::Panel* p : {Panel1, Panel2, Panel5}) p->SetEnabled(semNotas);
    B_importar->SetEnabled(contexto_.pendentes);
    vExecutouAtualizacaoLimiteCredCliente = false;
    // 7
    Q_Parametros->Close();
    // The general parameters follow the company of the load list, whereas the export parameters
    // below follow the workbench's company; the two may differ. Each query is closed first so that
    // showing the window again reads with the new values.
    Q_Parametros->ParamByName("codigo_empresa")->SetAsInteger(R("CODIGO_EMPRESA")->AsInteger());
    Q_Parametros->Open();
    Q_ParametrosExportacao->Close();
    Q_ParametrosExportacao->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa);
    Q_ParametrosExportacao->Open();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    Q_Certificado->Close();
    Q_Certificado->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Certificado->Open();
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_PesoBruto->Open();
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("PLACA")->SetAsString(R("PLACA_VEICULO")->AsString());
    Q_Pesagem->ParamByName("CODIGO_EMPRESA")->SetAsInteger(R("CODIGO_EMPRESA")->AsInteger());
    {
        // The integer part of a date value is the day, so the time of departure is dropped. A
        // departure at 45000.75 gives 45000, and the weighings are asked for from 44999 to 45000,
        // the day before up to the day itself.
        const double saida = std::floor(R("DATA_SAIDA")->AsFloat());
        Q_Pesagem->ParamByName("DATA_INICIAL")->SetAsDateTime(saida - 1);
        Q_Pesagem->ParamByName("DATA_FINAL")->SetAsDateTime(saida);
    }
    Q_Pesagem->Open();
    Variant mascara = LeConfiguracao("MASCARA_CNPJ");
    MASK_CNPJ = mascara.IsNull() ? std::string() : mascara.AsString();
    AbrePaginasTransporte();
    // 8
    v_pedido_exportacao = false;
    // Shared by the two cases that mark an export: a company outside Brazil and a customer of type
    // "E". Calling it more than once does no harm, since it only clears the masks and sets the
    // flag.
    auto semMascaras = [this] {
        for (const char* c : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"}) R(c)->SetEditMask("");
        v_pedido_exportacao = true;
    };
    // Brazil is 55, or 1058 where the countries carry their central-bank codes.
    int pais = int(Q_Parametros->FieldByName("codigo_pais")->AsInteger());
    if (pais != 55 && pais != 1058) semMascaras();
    // 9
    ConfiguraTipoOperacaoTransportadora();
    // 10
    Q_Cliente->Close();
    Q_Cliente->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Cliente->Open();
    if (!Q_Cliente->IsEmpty()) {
        std::string tipo = Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString();
        if (tipo == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
        else if (tipo == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
        // Every customer of the load list is looked at, because one of type "E" is enough. The
        // loop ends past the last row, hence the First() after it. The limit caption above was
        // taken from the first customer only.
        for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
            if (Q_Cliente->FieldByName("tipo_entidade")->AsString() == "E") {
                semMascaras();
                colNrLote->SetReadOnly(false);
            }
        Q_Cliente->First();
    }
    // 11
    if (!Q_ParametrosExportacao->IsEmpty()) {
        std::string m = Q_ParametrosExportacao->FieldByName("mascara_numero_container")->AsString();
        if (!m.empty()) R("NUMERO_CONTAINER")->SetEditMask(m);
    }
    // 12
    bool semPesagem = R("ID_PESAGEM")->IsNull();
    // Once a weighing is linked, plate and state can't be typed here.
    DBEdit1->SetEnabled(semPesagem);
    cmbUF->SetEnabled(semPesagem);
    // A linked weighing with no plate on the row runs the same handler as leaving DBEdit13 by
    // hand.
    if (!semPesagem && R("PLACA_VEICULO")->IsNull()) DBEdit13Exit(DBEdit13);
    // 13-14
    if (*contexto_.frete) {
        CheckBox1->SetVisible(false);
        b_ImportaPesos->SetVisible(false);
        Panel2->SetVisible(false);
        GroupBox4->SetVisible(false);
        TBS_frete->SetTabVisible(true);
        // The hook is a std::function that may be unset, and calling an empty one throws
        // std::bad_function_call, hence the test.
        if (ConfiguraModoFrete) ConfiguraModoFrete();
        // Modalities of freight by the recipient or without freight hide the table panel.
        int d = std::to_string(vCodigoModalidadeFrete)[0] - '0';
        bool automatico = ParametroInt("CALCULA_FRETE_AUTOMATICO") == 1;
        if (d == 1 || d == 2 || d == 4 || d == 9) {
            Panel9->SetVisible(false);
            if (!automatico) {
                edtValorFrete->SetEnabled(false);
                edtValorFrete->SetColor(ui::clMenu);
            }
        } else if (d == 0 || d == 3) {
            Panel9->SetVisible(true);
            if (!automatico) {
                edtValorFrete->SetEnabled(true);
                edtValorFrete->SetColor(ui::clWindow);
            }
        }
        // An empty value differs from "OUTR", so in freight mode EscondePaginasItens can only pick
        // TabPedidoSemLeitor.
        vRamoAtividade.clear();
    } else {
        // Done before Q_Item_Pedido is opened further down, so the items are read after the
        // import.
        if (ParametroInt("IMPORTA_PESOS_PEDIDO") == 1) ImportaPesosPedido();
        Panel2->SetVisible(true);
        GroupBox4->SetVisible(true);
        b_ImportaPesos->SetVisible(true);
        for (ui::TabSheet* t : {TabSheet2, TabFreteAutomatico, TBS_frete}) t->SetTabVisible(false);
        b_CalcularFrete->SetVisible(false);
        b_FecharFrete->SetVisible(false);
        PanelSetorEntrega->SetVisible(false);
        Variant ramo =
            BuscaValor("KORVA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant(R("CODIGO_EMPRESA")->AsInteger()));
        vRamoAtividade = ramo.IsNull() ? std::string() : ramo.AsString();
    }
    // 15
    try {
        // A null value or a failed lookup counts as 0. The exception is swallowed on purpose of
        // continuity: this one setting must not stop the window from showing.
        vUtilizaLimiteCreditoRpl =
            BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_LIMITE_CREDITO_RPL", "CODIGO_EMPRESA", EmpresaAtual());
        if (vUtilizaLimiteCreditoRpl.IsNull()) vUtilizaLimiteCreditoRpl = Variant(0);
    } catch (...) {
        vUtilizaLimiteCreditoRpl = Variant(0);
    }
    // 16-17
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Item_Pedido->Open();
    bool temItens = !Q_Item_Pedido->IsEmpty();
    CheckBox1->SetVisible(temItens);
    b_ImportaPesos->SetVisible(temItens);
    CheckBox1Click(CheckBox1);
    // 18
    Q_Container->Close();
    Q_Container->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Container->Open();
    if (!Q_Container->IsEmpty()) {
        Panel5->SetVisible(true);
        // The container's number is written to the load list only when the two differ, so an equal
        // value causes no change to the row.
        if (R("NUMERO_CONTAINER")->AsString() != Q_Container->FieldByName("NUMERO_CONTAINER")->AsString())
            R("NUMERO_CONTAINER")->SetAsString(Q_Container->FieldByName("NUMERO_CONTAINER")->AsString());
    } else {
        Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        // The number already stored with the load list stays as it is.
        Panel5->SetVisible(!pais.IsNull() && pais.AsString() == "5860");
    }
    // 19-20
    bool csn = ParametroInt("UTILIZA_CONTROLE_CSN") == 1 && !*contexto_.frete;
    // The certificates' page and the loading field appear together, and not when the load list is
    // opened for its freight.
    TabSheet3->SetTabVisible(csn);
    lblCarregamento->SetVisible(csn);
    DBEditCarregamento->SetVisible(csn);
    bool selo = ParametroInt("UTILIZA_SELO_FISCAL") == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblSeloFiscal, lblSerie, DBEdit16, DBEdit19, DBEdit20})
        c->SetVisible(selo);
    if (selo) Panel1->SetWidth(Panel1->Width() - 22);
    // 21-22
    AbreCreditoCliente();
    DBEdit2Exit(DBEdit2);
    // 23-24
    MostraExpedicaoArmazem();
    // 25
    if (ParametroBancada("SOLICITA_PLACA_EXPEDICAO") && !semPesagem)
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit13, btn_pesagem, DBEdit1, cmbUF}) {
            // Applies only when the option is 1 and a weighing is linked. It goes further than
            // step 12, locking the weighing number and its search button as well, and the menu
            // colour shows the lock.
            c->SetEnabled(false);
            c->SetColor(ui::clMenu);
        }
    // 26
    usuario = UsuarioAtual();
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->ParamByName("usuario")->SetAsString(usuario);
    Q_PermissaoFuncionario->Open();
    // A user without a permission row has neither right. The emptiness test comes first so that no
    // field is read from an empty result.
    bool ganchos = !Q_PermissaoFuncionario->IsEmpty() &&
                   Q_PermissaoFuncionario->FieldByName("PERMITE_INF_QTDE_GANCHOS_ROMAN")->AsInteger() != 0;
    bool pallets = !Q_PermissaoFuncionario->IsEmpty() &&
                   Q_PermissaoFuncionario->FieldByName("PERMITE_INF_QTDE_PALLET_ROMAN")->AsInteger() != 0;
    DBEditGancho->SetEnabled(ganchos);
    DBEditGancho->SetColor(ganchos ? ui::clWindow : ui::clBtnFace);
    DBEditPallet->SetEnabled(pallets);
    DBEditPallet->SetColor(pallets ? ui::clWindow : ui::clBtnFace);
    // 27-28
    Q_UF->Close();
    Q_UF->Open();
    // Cleared before filling, or the states would be listed twice when the window is shown again.
    cmbUF->Items().Clear();
    for (Q_UF->First(); !Q_UF->Eof(); Q_UF->Next()) cmbUF->Items().Add(Q_UF->FieldByName("UF")->AsString());
    // Without items the column is locked and the flag is not read. Otherwise the flag of the item
    // the query stands on at this moment decides for the whole column.
    colPesoBruto->SetReadOnly(!temItens ||
                              Q_Item_Pedido->FieldByName("inf_peso_bruto_fecha_romaneio")->AsInteger() == 0);
    // 29-31
    if (ParametroInt("CALCULA_FRETE_AUTOMATICO") == 0 && ConfiguraRetencaoICMS) ConfiguraRetencaoICMS();
    // Created at the first showing and kept for later ones.
    if (!cPedidoFrete) cPedidoFrete = std::make_unique<TPedidoFrete>();
    colNrLote->SetVisible(ParametroInt("INF_NUMERO_LOTE_PRODUTO") == 1);
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("VERSAO_XML_NFE")
        ->SetAsString(Q_Parametros->FieldByName("VERSAO_XML_NFE")->AsString());
    Q_ModalidadePadrao->Open();
    // Only what the box shows: the load list keeps no modality until the user picks one.
    if (R("CODIGO_MODALIDADE_FRETE")->IsNull() && !Q_ModalidadePadrao->IsEmpty())
        dblkModalidadeFrete->SetKeyValue(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
    else dblkModalidadeFrete->SetKeyValue(R("CODIGO_MODALIDADE_FRETE")->Value());
    // 32
    EscondePaginasItens();
    if (TabPedidoSemLeitorLotavia->TabVisible()) AbreSemLeitor();
    // 36 before the size: the export-lot page counts among the pages shown
    ConfiguraRemessaFormacaoLote();
    // 33-34: the carrier's transport page and the size
    PageControl1->SetVisible(false);
    // The page control was hidden just above; a single visible page is enough to bring it back.
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->TabVisible()) PageControl1->SetVisible(true);
    // Without pages the window gives up the page control's height and regains Panel5's if that
    // panel shows. For example, a height of 770 with a page control of 300 and a Panel5 of 40
    // becomes 770 - 300 + 40 = 510.
    int altura = Height();
    if (!PageControl1->Visible()) {
        altura -= PageControl1->Height();
        if (Panel5->Visible()) altura += Panel5->Height();
    }
    SetHeight(altura);
    if (PageControl1->Visible()) PageControl1->SetActivePageIndex(0);
    // 35: the transport page
    if (tbsTransporte->TabVisible()) MostraTransporte();
    // 37-41
    HabilitaDadosRomaneio();
    DBEdit2Exit(DBEdit2);
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    if (PageControl1->Visible()) PageControl1->SetActivePageIndex(0);
    grdFamiliaGrupo->FullExpand();
    // An invoiced load list can be neither closed nor reopened from here.
    btnEncerrar->SetEnabled(R("DATA_FATURAMENTO")->IsNull());
    // Must follow HabilitaDadosRomaneio, which enables speed buttons by the invoices alone; in the
    // opposite order it could release buttons that the closed look had just locked.
    AjustaTelaEncerramento(R("NUMERO_LACRE")->AsString());
    LiberaEdicaoItemAtual();
    // Pending messages are handled while mostrando_ is still true, because the guard resets it
    // only when the method ends.
    ui::Application->ProcessMessages();
}

void TF_Faturamento_Detalhe_Romaneio::ConfiguraTipoOperacaoTransportadora() {
    // Relies on Q_Parametros being open; otherwise the option reads as 0 and both controls are
    // hidden.
    bool multi = ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
    lblTipoOperacao->SetVisible(multi);
    cmbTipoOperacaoTransportadora->SetVisible(multi);
}

// Only items shipped without reader have a page; companies of other lines of business
// type them on the simpler one.
void TF_Faturamento_Detalhe_Romaneio::EscondePaginasItens() {
    // Both pages are hidden first, so at most one of them is visible afterwards, and none when the
    // count is zero.
    TabPedidoSemLeitor->SetTabVisible(false);
    TabPedidoSemLeitorLotavia->SetTabVisible(false);
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::QuantidadeItensSemLeitor);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    if (q->FieldByName("QTD")->AsInteger() > 0) {
        if (vRamoAtividade != "OUTR") TabPedidoSemLeitor->SetTabVisible(true);
        else TabPedidoSemLeitorLotavia->SetTabVisible(true);
        // Shown in either mode, even after FormShow has hidden it for freight, because there are
        // items to display.
        GroupBox4->SetVisible(true);
    }
}

// The rows of the page without reader are read when it shows, never re-posted to load.
void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(ui::Component*) {
    if (PageControl1->ActivePage() == TabPedidoSemLeitorLotavia) AbreSemLeitor();
    if (PageControl1->ActivePage() == tbsTransporte) {
        PageControl3->SetActivePage(tbsProdutoPredominante);
        AbreTiposCarga(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(ui::Component*) {
    if (!TBS_frete->TabVisible()) return;
    // Pending edits are saved before the weights and the price table are read again, so those
    // queries work from the stored row and not from its earlier state.
    if (MainTable->Editing()) GravaRomaneio();
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    AtualizaTabelaFrete();
}

// Closed when the seal is there: the data containers are locked by their tag and the
// button reopens.
void TF_Faturamento_Detalhe_Romaneio::AjustaTelaEncerramento(const std::string& numeroLacre) {
    // The seal number is the only sign of a closed load list, and blanks don't count: "123" locks
    // the controls and offers to reopen, while "  " is treated as open.
    bool fechado = !core::Trim(numeroLacre).empty();
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{
             pnlPainelDados, TabSheet2, TabSheet3, TabFreteAutomatico, TabExpedicaoArmazem, tabRemessaFormacaoLote})
        HabilitaControlesTag(c, !fechado, 99);
    btnEncerrar->SetCaption(fechado ? "&Reabrir Romaneio" : "&Fechar Romaneio");
    // The open look gives the freight button back to the freight rules.
    if (fechado || !TBS_frete->TabVisible() || !HabilitaBotoesFrete) b_FecharFrete->SetEnabled(!fechado);
    else HabilitaBotoesFrete();
}

// With pages the height is fixed at 770. Without them it is 460 plus each visible panel: a Panel2
// of 50 alone gives 510.
void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaTela() {
    if (PageControl1->Visible()) {
        SetHeight(770);
        return;
    }
    int h = 460;
    if (Panel2->Visible()) h += Panel2->Height();
    if (Panel5->Visible()) h += Panel5->Height();
    SetHeight(h);
}

void TF_Faturamento_Detalhe_Romaneio::HabilitaDadosRomaneio() {
    bool semNotas = R("NOTAS_FISCAIS")->AsFloat() <= 0;
    // Only the direct children of each panel are visited; controls inside a nested container are
    // not reached. Edits and combo boxes merely change colour here, since the panels themselves do
    // the enabling, while speed buttons are switched one by one.
    for (ui::WinControl* painel : std::initializer_list<ui::WinControl*>{Panel1, Panel2, Panel5, PanelNumeroRomaneio,
                                                                         PanelRomaneioSetorEntrega, pnlPlacaVeiculo})
        for (int i = 0; i < painel->ControlCount(); ++i) {
            ui::Control* c = painel->Controls(i);
            if (dynamic_cast<ui::DBEdit*>(c) || dynamic_cast<ui::DBComboBox*>(c))
                c->SetColor(semNotas ? ui::clWindow : ui::clMenu);
            else if (dynamic_cast<ui::SpeedButton*>(c)) c->SetEnabled(semNotas);
        }
}

// Enter walks the controls; in a grid it walks the columns, and on the last column of
// the certificates it starts a new certificate.
void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(ui::Component*, ui::Char& Key) {
    if (Key != '\r') return;
    ui::Control* ativo = ActiveControl();
    if (auto* g = dynamic_cast<ui::DBGrid*>(ativo)) {
        auto cols = g->VisibleColumns();
        // With no visible column there is nowhere to move, and the key is left for the grid to
        // handle.
        if (cols.empty()) return;
        // If the focused column isn't among the visible ones, the index stays 0 and the walk goes
        // on from the first column.
        int i = 0;
        for (size_t k = 0; k < cols.size(); ++k)
            if (cols[k] == g->FocusedColumn()) i = int(k);
        // With four columns, index 1 moves to 2, while index 3 gives 4 >= 4 and wraps to 0.
        if (i + 1 >= int(cols.size())) {
            // The new certificate is added before the selection returns to the first column, so
            // typing goes on at the start of the new row.
            if (PageControl1->ActivePage() == TabSheet3) btn_AdicionaClick(btn_Adiciona);
            g->SetSelectedIndex(0);
        } else {
            g->SetSelectedIndex(i + 1);
        }
        // Setting the key to 0 marks it as handled, so the grid doesn't act on the same Enter
        // again.
        Key = 0;
        return;
    }
    SelectNext(ativo, true, true);
    Key = 0;
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    // The base class decides first. If it answers caNone the window stays open, so nothing is
    // posted, the mask stays and the workbench isn't told.
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;
    // Rows still in Edit state are posted before the workbench is told of the closing, so its
    // checks for this window still apply to these posts.
    if (Q_Item_Pedido->Active() && Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    if (MainTable) R("PLACA_VEICULO")->SetEditMask("");
    // The workbench's post checks of the closing window end with it.
    if (contexto_.fechou) contexto_.fechou(this);
}

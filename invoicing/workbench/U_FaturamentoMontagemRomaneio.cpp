// The load-list tab (TAbaMontagemRomaneio): the expedited orders on offer, the load list
// being built in two in-memory tables (header and orders), its loading order, transport
// data, and the save that binds the orders, checks customers and freight modalities and
// releases it, in one transaction.
#include "invoicing/workbench/U_FaturamentoMontagemRomaneio.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/forms/U_Login_Confirmacao.h"

using FT = db::FieldType;

namespace {

// One column of an in-memory table. The constructor turns each entry into a field definition;
// tamanho is the length of a String column and stays 0 for the other types.
struct CampoTmp {
    const char* nome;
    FT tipo;
    int tamanho;
};
// Columns of the order table. CopiaCampos matches by name, so a column added here is filled when
// the source query returns one of the same name and is left untouched when it does not. SELECIONA
// is the tick of the grid row and ORDEM_CARREGAMENTO the position in the load.
const CampoTmp kCamposPedidoTmp[] = {
    {"SELECIONA", FT::Integer, 0},
    {"CODIGO_EMPRESA", FT::Integer, 0},
    {"SEQUENCIAL_PEDIDO", FT::Integer, 0},
    {"NUMERO_PEDIDO", FT::Integer, 0},
    {"DATA_EMISSAO", FT::DateTime, 0},
    {"DATA_ENTREGA", FT::DateTime, 0},
    {"VALOR_TOTAL", FT::Float, 0},
    {"CODIGO_CLIENTE", FT::Integer, 0},
    {"NOME_CLIENTE", FT::String, 100},
    {"LOCAL_ENTREGA", FT::String, 250},
    {"PESO_TOTAL_PEDIDO", FT::Float, 0},
    {"CODIGO_MODALIDADE_FRETE", FT::Integer, 0},
    {"SEQUENCIAL_REGIAO_VENDA", FT::Integer, 0},
    {"CIDADE", FT::String, 60},
    {"BAIRRO", FT::String, 60},
    {"ORDEM_CARREGAMENTO", FT::Integer, 0},
    {"COMPOSICAO", FT::String, 1},
    {"QTDE_MARCHANT", FT::Integer, 0},
    {"QUANTIA_ITENS", FT::Integer, 0},
    {"COUNT_EXPEDIDO", FT::Integer, 0},
};
// Columns of the header table. The codes are what GravaRomaneio writes; RAZAO_SOCIAL, the person
// names, VEICULO_DESCRICAO and CAPACIDADE_CARGA are filled for the screen and are not part of the
// save. HORARIO_LACRE is kept as five characters of text, such as "08:30", and becomes a date-time
// again in ParamHorario.
const CampoTmp kCamposRomaneioTmp[] = {
    {"SEQUENCIAL_ROMANEIO", FT::Integer, 0},
    {"CODIGO_EMPRESA", FT::Integer, 0},
    {"DATA", FT::DateTime, 0},
    {"DATA_SAIDA", FT::DateTime, 0},
    {"SEQUENCIAL_REGIAO_VENDA", FT::Integer, 0},
    {"USUARIO_VISTO", FT::String, 30},
    {"CODIGO_OBJETO_CUSTO", FT::String, 20},
    {"CODIGO_MODALIDADE_FRETE", FT::Integer, 0},
    {"FRETE", FT::String, 20},
    {"NUMERO_LACRE", FT::String, 100},
    {"HORARIO_LACRE", FT::String, 5},
    {"OBSERVACOES", FT::String, 4000},
    {"UF_PLACA", FT::String, 2},
    {"PLACA_VEICULO", FT::String, 8},
    {"SEQUENCIAL_TRANSPORTADORA", FT::Integer, 0},
    {"CODIGO_VEICULO", FT::Integer, 0},
    {"CODIGO_MOTORISTA", FT::Integer, 0},
    {"CODIGO_ENTREGADOR", FT::Integer, 0},
    {"CODIGO_ENTREGADOR2", FT::Integer, 0},
    {"ID_CTE_PEDIDO", FT::Integer, 0},
    {"RAZAO_SOCIAL", FT::String, 100},
    {"MOTORISTA_NOME", FT::String, 100},
    {"ENTREGADOR_NOME", FT::String, 100},
    {"ENTREGADOR_NOME2", FT::String, 100},
    {"VEICULO_DESCRICAO", FT::String, 100},
    {"CAPACIDADE_CARGA", FT::Float, 0},
};

// Copies the same-named fields of the source's current row into the target's.
void CopiaCampos(db::DataSet* origem, db::DataSet* destino) {
    // The loop runs over the target's fields, so extra columns of the source are ignored and
    // target fields without a counterpart keep what they have. The target must already be in
    // insert or edit state; posting is left to the caller, which can still overwrite single
    // fields, as btnAdicionarClick does.
    for (int i = 0; i < destino->FieldCount(); ++i) {
        db::Field* d = destino->Fields(i);
        if (db::Field* o = origem->FindField(d->FieldName())) {
            db::Value v = o->Value();
            // The seal time travels as "hh:nn" in the header.
            if (d->DataType() == FT::String && !v.IsNull() && !v.IsText()) {
                // A date-time of 08:30 reaches the String column as "08:30". Any other non-text
                // value going into a String column takes its ordinary text form, while text and
                // Null pass through unchanged.
                if (d->FieldName() == "HORARIO_LACRE") v = db::Value(core::FormatDateTime("hh:nn", o->AsDateTime()));
                else v = db::Value(o->AsString());
            }
            d->SetValue(v);
        }
    }
}

// Values with cents and weights with grams, in both order grids.
void FormataPedidos(db::DataSet* d) {
    // Only the display changes; the stored values keep their precision. Called after each open of
    // either order table, and FindField lets a query without one of the columns pass.
    if (db::Field* f = d->FindField("VALOR_TOTAL")) f->SetDisplayFormat(",0.00");
    if (db::Field* f = d->FindField("PESO_TOTAL_PEDIDO")) f->SetDisplayFormat(",0.000");
}

// The cast drops the decimals: 12.0 gives "12", where std::to_string on the double itself would
// give "12.000000".
std::string Inteiro(double v) { return std::to_string(static_cast<std::int64_t>(v)); }

// An order's key as the statements bind it: a 64-bit integer, whatever the column's type.
std::int64_t Chave(const db::Value& v) { return v.IsInteger() ? v.Integer() : std::int64_t(v.Float()); }

// The order's key of the grid's n-th row shown, read from the row itself, never parsed back
// from the text on screen.
db::Value ChaveDaLinha(ui::DBGrid* grade, const std::vector<db::Bookmark>& linhas, int n, db::DataSet* dados) {
    // The field is read inside the callback, while the dataset stands on the wanted row. n must be
    // an index into linhas, and linhas must be the rows taken from this same grid.
    db::Value chave;
    grade->ReadRecord(linhas[size_t(n)], [&] { chave = dados->FieldByName("SEQUENCIAL_PEDIDO")->Value(); });
    return chave;
}

// Text parameters store Null when empty, as Oracle does.
void ParamTexto(db::Query* q, const char* nome, const std::string& texto) {
    db::Param* p = q->ParamByName(nome);
    // The type is set before the value so that a Null is bound as text too, instead of as a
    // parameter of unknown type.
    p->SetDataType(FT::String);
    if (texto.empty()) p->Clear();
    else p->SetAsString(texto);
}

// A transport code typed as a floating-point number (Null when empty).
void ParamNumero(db::Query* q, const char* nome, db::Field* campo) {
    db::Param* p = q->ParamByName(nome);
    p->SetDataType(FT::Float);
    // An emptied edit box can leave empty text rather than Null in the field; both are stored as
    // Null, not as code 0.
    if (campo->IsNull() || campo->AsString().empty()) p->Clear();
    else p->SetAsFloat(campo->AsFloat());
}

// Seal time "hh:nn" as a date-time (Null when empty).
void ParamHorario(db::Query* q, const char* nome, const std::string& texto) {
    db::Param* p = q->ParamByName(nome);
    p->SetDataType(FT::DateTime);
    std::string t = core::Trim(texto);
    // An edit mask with nothing typed in it leaves just its separator after trimming, which counts
    // as no time at all.
    if (t.empty() || t == ":") {
        p->Clear();
        return;
    }
    p->SetAsDateTime(core::StrToTime(t));
}

}  // namespace

// The components must exist before anything else here touches them, and the field definitions must
// be in place before the header table is opened. The grids also get their second names, which
// point to the same objects.
TAbaMontagemRomaneio::TAbaMontagemRomaneio(ui::Component* dono, ui::WinControl* aba,
                                           TContextoAbaMontagemRomaneio contexto)
    : dono_(dono), contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, aba);
    grdPedidosExpedidos = viewPedidosExpedidos;
    grdRomaneio = viewRomaneio;
    for (const CampoTmp& c : kCamposPedidoTmp) Q_Pedido_RomaneioTMP->AddFieldDef(c.nome, c.tipo, c.tamanho);
    for (const CampoTmp& c : kCamposRomaneioTmp) Q_RomaneioTMP->AddFieldDef(c.nome, c.tipo, c.tamanho);
    Q_RomaneioTMP->Open();
    // Kept before the first substitution, with the filter mark still in the text.
    // AtualizaPedidosExpedidos starts from this copy each time; otherwise an exclusion list from
    // an earlier refresh would stay in the statement.
    PedidosExpedidosSQL = Q_PedidosExpedidos->SQL().Text();
    HabilitaEdicaoRomaneio(false);
}

// F3 in a transport box does what its search button does. The sender is compared with each pair,
// so a new transport box needs its pair in this list as well as this handler on its key event.
void TAbaMontagemRomaneio::EditTransporteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    struct Par {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
    };
    for (Par p : {Par{DBEdit2, b_transportadora}, Par{DBEdit7, b_veiculo}, Par{DBEdit8, b_motorista},
                  Par{DBEdit9, b_entregador}, Par{DBE_Entregador2, b_entregador2}})
        if (p.edit == Sender) p.botao->Click();
}

// An empty footer stays empty, so the unit does not stand alone when there is no total.
void TAbaMontagemRomaneio::viewRomaneioPESO_TOTAL_PEDIDOGetFooterText(ui::GridColumn*, std::string& t) {
    if (!t.empty()) t += " KG";
}

// The footer arrives as a count: "0" is blanked and "12" becomes "12 Pedidos".
void TAbaMontagemRomaneio::viewRomaneioSEQUENCIAL_PEDIDOGetFooterText(ui::GridColumn*, std::string& t) {
    if (t == "0") t.clear();
    else t += " Pedidos";
}

// The six tick buttons differ just in the grid they act on and in the mode they pass to
// MarcaSelecao: 1 ticks, 0 unticks, -1 inverts.
void TAbaMontagemRomaneio::SpeedButton4Click(ui::Component*) {
    MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, 1);
}
void TAbaMontagemRomaneio::SpeedButton5Click(ui::Component*) {
    MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, 0);
}
void TAbaMontagemRomaneio::SpeedButton6Click(ui::Component*) {
    MarcaSelecao(viewPedidosExpedidos, Q_PedidosExpedidos, -1);
}
void TAbaMontagemRomaneio::SpeedButton3Click(ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, 1); }
void TAbaMontagemRomaneio::SpeedButton7Click(ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, 0); }
void TAbaMontagemRomaneio::SpeedButton8Click(ui::Component*) { MarcaSelecao(viewRomaneio, Q_Pedido_RomaneioTMP, -1); }

// ---- helpers ------------------------------------------------------------------------------

void TAbaMontagemRomaneio::HabilitaEdicaoRomaneio(bool habilita) {
    // What can be used only while a load list is being built. Callers pass whether the order table
    // has rows, so emptying the list locks the header again. btnAdicionar, btnRemover and the
    // combo of open lists are not in the list, since they are the way into an empty one.
    std::vector<ui::Control*> controles = {btnGravaRomaneio,
                                           btnCancelaRomaneio,
                                           SpeedButton3,
                                           SpeedButton7,
                                           SpeedButton8,
                                           deDataRomaneio,
                                           dblkModalidadeFrete,
                                           deDataSaida,
                                           dbeLacre,
                                           teHorarioLacre,
                                           mmObservacoes,
                                           cmbUF,
                                           DBEdit1,
                                           DBEdit2,
                                           DBEdit7,
                                           DBEdit8,
                                           DBEdit9,
                                           DBE_Entregador2,
                                           b_transportadora,
                                           b_veiculo,
                                           b_motorista,
                                           b_entregador,
                                           b_entregador2,
                                           DBText5,
                                           DBText4,
                                           DBText6,
                                           DBText10,
                                           DBText13};
    for (ui::Control* c : controles) c->SetEnabled(habilita);
    // Just the boxes one types in change colour, to show them as locked; buttons, labels and the
    // state combo rely on their disabled look.
    for (ui::Control* c :
         std::vector<ui::Control*>{deDataRomaneio, dblkModalidadeFrete, deDataSaida, dbeLacre, teHorarioLacre,
                                   mmObservacoes, DBEdit1, DBEdit2, DBEdit7, DBEdit8, DBEdit9, DBE_Entregador2})
        c->SetColor(habilita ? ui::clWindow : ui::clMenu);
    // The grid stays enabled so that it can be scrolled; only editing in it, ticks included,
    // follows the state.
    viewRomaneio->SetAllowEditing(habilita);
}

// Closes the gaps left by removed or refused orders: rows numbered 1, 2, 5 become 1, 2, 3.
// MoveOrdemCarregamento counts on this unbroken run when it looks for a neighbour by number. Only
// the in-memory table changes here.
void TAbaMontagemRomaneio::RenumeraOrdemCarregamento() {
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    // In the order the grid shows them (by loading order), numbered again from 1.
    const std::vector<db::Bookmark> linhas = viewRomaneio->DisplayRows();
    int n = 0;
    Q_Pedido_RomaneioTMP->DisableControls();
    for (db::Bookmark b : linhas) {
        Q_Pedido_RomaneioTMP->GotoBookmark(b);
        Q_Pedido_RomaneioTMP->Edit();
        Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(++n);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->EnableControls();
    Q_Pedido_RomaneioTMP->First();
}

// Drops rows that carry no order key, which could not be bound to a list.
void TAbaMontagemRomaneio::RemovePedidosSemNumero() {
    if (!Q_Pedido_RomaneioTMP->Active()) return;
    Q_Pedido_RomaneioTMP->First();
    while (!Q_Pedido_RomaneioTMP->Eof()) {
        // Delete leaves the cursor on the following row, so Next is called only when nothing was
        // deleted; calling both would skip a row.
        if (Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO")->IsNull()) Q_Pedido_RomaneioTMP->Delete();
        else Q_Pedido_RomaneioTMP->Next();
    }
    Q_Pedido_RomaneioTMP->First();
}

// The keys are written as integers: nothing but digits reaches the statement.
std::string TAbaMontagemRomaneio::ListaPedidosRomaneio() {
    // Returns the keys joined by commas, such as "101,102,105", or empty text when the table is
    // closed or has no keyed row. Callers must test for empty, since an empty NOT IN list is not
    // valid SQL.
    std::string lista;
    if (!Q_Pedido_RomaneioTMP->Active()) return lista;
    // The scan moves the cursor, so the current row is remembered and restored. 0 stands for an
    // empty table, which has no row to return to.
    db::Bookmark atual = Q_Pedido_RomaneioTMP->IsEmpty() ? 0 : Q_Pedido_RomaneioTMP->GetBookmark();
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        db::Field* f = Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO");
        if (f->IsNull()) continue;
        if (!lista.empty()) lista += ",";
        lista += std::to_string(f->AsInteger());
    }
    if (atual) Q_Pedido_RomaneioTMP->GotoBookmark(atual);
    return lista;
}

// Counts the ticked rows of the offer and, in the same pass, rebuilds two members that
// btnAdicionarClick reads straight after: qtde_marchant, how many of them are Marchant orders, and
// pedidoMarchant, their numbers joined for the question on screen. Both are reset even when the
// offer is closed, so nothing of an earlier count remains.
int TAbaMontagemRomaneio::ContaPedidosSelecionados() {
    pedidoMarchant.clear();
    qtde_marchant = 0;
    int n = 0;
    if (!Q_PedidosExpedidos->Active()) return 0;
    const int linhas = viewPedidosExpedidos->RowCount();
    ui::GridColumn* composicao = viewPedidosExpedidos->ColumnByField("COMPOSICAO");
    ui::GridColumn* marchant = viewPedidosExpedidos->ColumnByField("QTDE_MARCHANT");
    for (int i = 0; i < linhas; ++i) {
        if (viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSELECIONA) != "1") continue;
        ++n;
        int qtde = 0;
        // A blank or non-numeric cell leaves qtde at 0, and the order then counts as an ordinary
        // one.
        core::TryStrToInt(viewPedidosExpedidos->CellText(i, marchant), qtde);
        // The Marchant rule: COMPOSICAO is "R" and the quantity is above zero. btnAdicionarClick
        // applies the same test to the dataset fields when it skips these orders, so the two must
        // change together.
        if (viewPedidosExpedidos->CellText(i, composicao) == "R" && qtde > 0) {
            ++qtde_marchant;
            if (!pedidoMarchant.empty()) pedidoMarchant += ", ";
            pedidoMarchant += viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSEQUENCIAL_PEDIDO);
        }
    }
    return n;
}

// The counterpart for the list being built. It reads the ticks as the grid shows them, the same
// source btnRemoverClick uses to collect the rows.
int TAbaMontagemRomaneio::ContaPedidosRomaneioSelecionados() {
    if (!Q_Pedido_RomaneioTMP->Active()) return 0;
    int n = 0;
    const int linhas = viewRomaneio->RowCount();
    for (int i = 0; i < linhas; ++i)
        if (viewRomaneio->CellText(i, viewRomaneioSELECIONA) == "1") ++n;
    return n;
}

// Gives empty text, not Null, both when the order has no row and when the column is empty, so the
// caller has one case to test.
Variant TAbaMontagemRomaneio::ObjetoCustoPedido(std::int64_t pedido) {
    auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::ObjetoCustoPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    if (q->IsEmpty()) return Variant(std::string());
    return Variant(q->FieldByName("CODIGO_OBJETO_CUSTO")->AsString());
}

// Closed and opened again at each call, so a permission changed during the session counts at the
// next save. GravaRomaneio calls it before it chooses the insert statement.
void TAbaMontagemRomaneio::CarregaPermissoesUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
}

// Works on the rows the grid shows, so rows hidden by a grid filter keep their tick. With modo 0
// or 1 every shown row gets that value; with a negative modo each one is flipped.
void TAbaMontagemRomaneio::MarcaSelecao(ui::DBGrid* grade, db::DataSet* dados, int modo) {
    if (!dados->Active() || dados->IsEmpty()) return;
    db::Bookmark atual = dados->GetBookmark();
    const std::vector<db::Bookmark> linhas = grade->DisplayRows();
    db::Field* marca = dados->FieldByName("SELECIONA");
    dados->DisableControls();
    try {
        for (db::Bookmark b : linhas) {
            dados->GotoBookmark(b);
            // In invert mode anything other than "1", Null included, counts as unticked and
            // becomes 1.
            int valor = modo >= 0 ? modo : (marca->AsString() == "1" ? 0 : 1);
            // Rows that already hold the value are not posted again, which spares needless edits
            // on long lists.
            if (marca->AsString() == std::to_string(valor)) continue;
            dados->Edit();
            marca->SetAsInteger(valor);
            dados->Post();
        }
        // Puts the user back on the row they were on. The controls are enabled again on the
        // failure path too, as the grid would otherwise stay frozen.
        dados->GotoBookmark(atual);
    } catch (...) {
        dados->EnableControls();
        throw;
    }
    dados->EnableControls();
}

// ---- tab, offer, choice -------------------------------------------------------------------

void TAbaMontagemRomaneio::AjustaLarguraOferta() {
    // The offer takes half of the panel and the list being built the rest; the integer division
    // gives an odd pixel to the second half.
    pnlRomaneioPedidosExpedido->SetWidth(pnlBackgroudPedidoRomaneio->Width() / 2);
}

// Brings the tab to the state of a new list. The order table is emptied before the offer is read,
// since the offer leaves out whatever that table holds.
void TAbaMontagemRomaneio::PreparaAbaRomaneio() {
    AjustaLarguraOferta();
    edtRomaneio->SetText("Novo");
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    FormataPedidos(Q_Pedido_RomaneioTMP);
    AtualizaPedidosExpedidos();
    // The caption of the customer column is configurable and is set alike in both grids, falling
    // back to a fixed text when the parameter is empty.
    std::string titulo = contexto_.parametroStr("DESC_NOME_CLIENTE");
    if (titulo.empty()) titulo = "Nome Fantasia";
    viewPedidosExpedidosNOME_CLIENTE->SetCaption(titulo);
    viewRomaneioNOME_CLIENTE->SetCaption(titulo);
    // The default freight modality depends on the invoice layout version, with "3.10" used when
    // none is configured. Q_RomaneioTMPNewRecord reads its result, so it has to be open before the
    // first header row is inserted for the default to apply.
    Q_ModalidadePadrao->Close();
    std::string versao = contexto_.parametroStr("VERSAO_XML_NFE");
    Q_ModalidadePadrao->ParamByName("VERSAO_XML_NFE")->SetAsString(versao.empty() ? "3.10" : versao);
    Q_ModalidadePadrao->Open();
    Q_UF->Close();
    Q_UF->Open();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Reads the offer again without the orders already in the list being built. For orders 101 and 102
// the filter mark becomes " AND P.SEQUENCIAL_PEDIDO NOT IN ( 101,102 )"; with no orders the mark
// stays, as a plain SQL comment. Call it after changing the order table, not before.
void TAbaMontagemRomaneio::AtualizaPedidosExpedidos() {
    Q_PedidosExpedidos->Close();
    Q_PedidosExpedidos->SQL().SetText(PedidosExpedidosSQL);
    std::string lista = ListaPedidosRomaneio();
    if (!lista.empty())
        SubstituiNoSQL(Q_PedidosExpedidos, "/*FILTRO_ADICIONADOS*/",
                       " AND P.SEQUENCIAL_PEDIDO NOT IN ( " + lista + " )");
    Q_PedidosExpedidos->Open();
    FormataPedidos(Q_PedidosExpedidos);
}

// Bound before each open, so a reopen takes the company chosen on the workbench at that moment.
void TAbaMontagemRomaneio::Q_RomaneiosNaoFaturadosBeforeOpen(db::DataSet*) {
    Q_RomaneiosNaoFaturados->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa());
}

// Loads the list picked in the combo. The order matters: CarregaRomaneio tests the text of
// edtRomaneio, so the number is written first, and the offer is refreshed last, when the loaded
// orders are there to be excluded.
void TAbaMontagemRomaneio::ComboRomaneioPropertiesCloseUp(ui::Component*) {
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText(Q_RomaneiosNaoFaturados->FieldByName("SEQUENCIAL_ROMANEIO")->AsString());
    CarregaRomaneio();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Fills both in-memory tables from the database. Closing and opening them empties them first, so
// nothing of the previous list mixes in; for "Novo" that is all that happens.
void TAbaMontagemRomaneio::CarregaRomaneio() {
    Q_RomaneioTMP->Close();
    Q_RomaneioTMP->Open();
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    FormataPedidos(Q_Pedido_RomaneioTMP);
    if (edtRomaneio->Text() == "Novo") return;
    Q_BuscaRomaneio->Close();
    Q_BuscaRomaneio->Open();
    for (Q_BuscaRomaneio->First(); !Q_BuscaRomaneio->Eof(); Q_BuscaRomaneio->Next()) {
        Q_RomaneioTMP->Append();
        // Runs after the new-record default, so a stored modality replaces the default one.
        CopiaCampos(Q_BuscaRomaneio, Q_RomaneioTMP);
        Q_RomaneioTMP->Post();
    }
    // Must come after Q_BuscaRomaneio has been opened, because this query takes its parameters
    // from that one.
    Q_BuscaPedidosRomaneio->Close();
    Q_BuscaPedidosRomaneio->Open();
    for (Q_BuscaPedidosRomaneio->First(); !Q_BuscaPedidosRomaneio->Eof(); Q_BuscaPedidosRomaneio->Next()) {
        Q_Pedido_RomaneioTMP->Append();
        CopiaCampos(Q_BuscaPedidosRomaneio, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->First();
}

// The key is company plus number, both from the current row of the lists not yet invoiced, which
// is the row picked in the combo.
void TAbaMontagemRomaneio::Q_BuscaRomaneioBeforeOpen(db::DataSet*) {
    Q_BuscaRomaneio->ParamByName("CODIGO_EMPRESA")
        ->SetAsInteger(Q_RomaneiosNaoFaturados->FieldByName("CODIGO_EMPRESA")->AsInteger());
    Q_BuscaRomaneio->ParamByName("SEQUENCIAL_ROMANEIO")
        ->SetAsInteger(core::StrToInt64(Q_RomaneiosNaoFaturados->FieldByName("SEQUENCIAL_ROMANEIO")->AsString()));
}

// Copies the key from the header query instead of from the combo, so header and orders belong to
// the same list.
void TAbaMontagemRomaneio::Q_BuscaPedidosRomaneioBeforeOpen(db::DataSet*) {
    for (const char* p : {"CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO"})
        Q_BuscaPedidosRomaneio->ParamByName(p)->SetValue(Q_BuscaRomaneio->ParamByName(p)->Value());
}

// Proposes the default modality for a new header row. It leaves the field Null when the default
// query is closed or empty, and does not replace a value that is already there.
void TAbaMontagemRomaneio::Q_RomaneioTMPNewRecord(db::DataSet* DataSet) {
    if (DataSet->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull() && Q_ModalidadePadrao->Active() &&
        !Q_ModalidadePadrao->IsEmpty())
        DataSet->FieldByName("CODIGO_MODALIDADE_FRETE")
            ->SetValue(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
}

// Editing the header does not open the fields by itself: a list without orders stays locked.
void TAbaMontagemRomaneio::Q_RomaneioTMPAfterEdit(db::DataSet*) {
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->Active() && !Q_Pedido_RomaneioTMP->IsEmpty());
}

// ---- adding, removing, loading order ------------------------------------------------------

void TAbaMontagemRomaneio::btnAdicionarClick(ui::Component*) {
    // The count also sets qtde_marchant and pedidoMarchant, so it must run before the question
    // below. Adding goes in four steps: check the choice, create the header if there is none, copy
    // the ticked orders, then renumber and refresh both sides.
    const int selecionados = ContaPedidosSelecionados();
    if (selecionados == 0) {
        ui::MessageDlg("Não foi selecionado nenhum pedido para adicionar o Romaneio.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (qtde_marchant > 0 && (qtde_marchant != selecionados || selecionados > 1) &&
        ui::MessageDlg("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao "
                       "continuar, os pedidos " +
                           pedidoMarchant + " não serão incluidos no romaneio. Deseja Continuar?",
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();
    if (!Q_RomaneioTMP->Active()) Q_RomaneioTMP->Open();
    sequencial_romaneio.clear();
    const bool novo = edtRomaneio->Text() == "Novo";
    // The header is created with the first orders added to a new list. Adding more orders later
    // finds it there and keeps it, along with whatever the user has typed in it.
    if (novo && Q_RomaneioTMP->IsEmpty()) {
        db::DataSet* p = Q_PedidosExpedidos;
        std::string frete;
        // The freight comes from the order if it has a modality, then from the company's default,
        // and is "0" when neither is found.
        if (!p->FieldByName("CODIGO_MODALIDADE_FRETE")->IsNull()) {
            frete = p->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString();
        } else {
            auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::FretePadrao);
            q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(p->FieldByName("CODIGO_EMPRESA")->AsInteger());
            q->Open();
            frete = q->IsEmpty() ? "0" : q->FieldByName("FRETE_PADRAO")->AsString();
        }
        Q_RomaneioTMP->Insert();
        // The number is drawn from the sequence here, before any save, so that the caption can
        // show it and GravaRomaneio can insert the list under it.
        Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(ProximaSequencia("Korva_Ven.SQ_Romaneio"));
        Q_RomaneioTMP->FieldByName("CODIGO_EMPRESA")->SetAsInteger(p->FieldByName("CODIGO_EMPRESA")->AsInteger());
        Q_RomaneioTMP->FieldByName("DATA")->SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP->FieldByName("DATA_SAIDA")->SetValue(p->FieldByName("DATA_EMISSAO")->Value());
        Q_RomaneioTMP->FieldByName("USUARIO_VISTO")->SetAsString(UsuarioAtual());
        Q_RomaneioTMP->FieldByName("SEQUENCIAL_REGIAO_VENDA")
            ->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
        Q_RomaneioTMP->FieldByName("FRETE")->SetAsString(frete);
        Variant objeto = ObjetoCustoPedido(p->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        if (!objeto.AsString().empty())
            Q_RomaneioTMP->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsString(objeto.AsString());
        Q_RomaneioTMP->Post();
        sequencial_romaneio = std::to_string(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
        lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio);
    }
    // Set for every case, so the member also holds the number when the header was loaded or
    // created earlier; ClientesLiberadosSefaz shows it in its message.
    sequencial_romaneio = std::to_string(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    if (!Q_Pedido_RomaneioTMP->Active()) {
        Q_Pedido_RomaneioTMP->Open();
        FormataPedidos(Q_Pedido_RomaneioTMP);
    }
    auto maximo = NovaQuery(U_FaturamentoMontagemRomaneio_sql::MaiorOrdemCarregamento);
    maximo->ParamByName("Sequencial_Romaneio")
        ->SetAsInteger(Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    maximo->Open();
    int ordem_carregamento = int(maximo->FieldByName("ORDEM")->AsInteger());

    // The ticked rows as the grid shows them, first to last.
    std::vector<db::Value> marcados;
    // The keys are collected before the copying starts, because the copying moves the dataset's
    // cursor. Keys keep their meaning through that.
    const std::vector<db::Bookmark> linhas = viewPedidosExpedidos->DisplayRows();
    for (int i = 0; i < int(linhas.size()); ++i)
        if (viewPedidosExpedidos->CellText(i, viewPedidosExpedidosSELECIONA) == "1")
            marcados.push_back(ChaveDaLinha(viewPedidosExpedidos, linhas, i, Q_PedidosExpedidos));
    for (const db::Value& chave : marcados) {
        // A key that can no longer be found in the offer is passed over without stopping the
        // others.
        if (!Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", chave)) continue;
        if (Q_PedidosExpedidos->FieldByName("COMPOSICAO")->AsString() == "R" &&
            Q_PedidosExpedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 0)
            continue;
        ++ordem_carregamento;
        Q_Pedido_RomaneioTMP->Append();
        CopiaCampos(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(ordem_carregamento);
        // The tick was copied along with the other fields; without this reset the order would
        // arrive in the list already marked for removal.
        Q_Pedido_RomaneioTMP->FieldByName("SELECIONA")->SetAsInteger(0);
        Q_Pedido_RomaneioTMP->Post();
        // The orders of a new list live in memory until the save, when GravaRomaneio binds them. A
        // list that already exists in the database gets each order at once, through the statement
        // below.
        if (edtRomaneio->Text() == "Novo") continue;
        try {
            auto u = NovaQuery(U_FaturamentoMontagemRomaneio_sql::PoeNoRomaneio);
            u->ParamByName("sequencial_romaneio")->SetAsInteger(core::StrToInt64(edtRomaneio->Text()));
            u->ParamByName("usuario_inclusao_romaneio")->SetAsString(UsuarioAtual());
            u->ParamByName("data_inclusao_romaneio")->SetAsDateTime(DataHoraServidor());
            u->ParamByName("ordem_carregamento")->SetAsInteger(ordem_carregamento);
            u->ParamByName("sequencial_pedido")->SetAsInteger(Chave(chave));
            u->ExecSQL();
        } catch (const std::exception& e) {
            // The cursor is still on the row just appended, so this takes back exactly the order
            // the database refused; the loop then goes on with the next one.
            Q_Pedido_RomaneioTMP->Delete();
            ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
        }
    }
    // Renumbering comes first and the offer last, since its exclusion list is read from the
    // finished order table.
    RenumeraOrdemCarregamento();
    RemovePedidosSemNumero();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Takes the ticked orders out of the list. As in adding, the keys are gathered first and the rows
// found again by key, because each deletion shifts the rows that follow.
void TAbaMontagemRomaneio::btnRemoverClick(ui::Component*) {
    if (ContaPedidosRomaneioSelecionados() == 0) {
        ui::MessageDlg("Não foi selecionado um pedido para remover do Romaneio.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    std::vector<db::Value> marcados;
    const std::vector<db::Bookmark> linhas = viewRomaneio->DisplayRows();
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (viewRomaneio->CellText(i, viewRomaneioSELECIONA) == "1")
            marcados.push_back(ChaveDaLinha(viewRomaneio, linhas, i, Q_Pedido_RomaneioTMP));
    for (const db::Value& chave : marcados) {
        if (!Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", chave)) continue;
        // Only a list already in the database has bindings to undo there; for a new one, removing
        // the row from memory is enough.
        if (edtRomaneio->Text() != "Novo") {
            try {
                auto u = NovaQuery(U_FaturamentoMontagemRomaneio_sql::TiraDoRomaneio);
                u->ParamByName("sequencial_pedido")->SetAsInteger(Chave(chave));
                u->ExecSQL();
            } catch (const std::exception& e) {
                ui::MessageDlg(e.what(), ui::mtWarning, {ui::mbOK});
            }
        }
        Q_Pedido_RomaneioTMP->Delete();
    }
    // With the rows gone, the numbers close up, and the refreshed offer no longer excludes the
    // removed orders. If the last order was removed, the header fields are locked.
    RenumeraOrdemCarregamento();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Swaps the current order with the neighbour passo positions away. With passo -1 on order 3, the
// row numbered 2 becomes 3 and the moved one becomes 2. At either end of the list nothing happens.
void TAbaMontagemRomaneio::MoveOrdemCarregamento(int passo) {
    db::MemoryTable* t = Q_Pedido_RomaneioTMP;
    if (!t->Active() || t->RecordCount() <= 1) return;
    const int total = t->RecordCount();
    db::Bookmark movido = t->GetBookmark();
    const int o = int(t->FieldByName("ORDEM_CARREGAMENTO")->AsInteger());
    const int destino = o + passo;
    if (destino < 1 || destino > total) return;
    t->DisableControls();
    // The neighbour is changed first. If the moved row took the new number first, two rows would
    // hold it and Locate could find the moved row itself.
    if (t->Locate("ORDEM_CARREGAMENTO", db::Value(destino))) {
        t->Edit();
        t->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(o);
        t->Post();
    }
    t->GotoBookmark(movido);
    t->Edit();
    t->FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(destino);
    t->Post();
    t->EnableControls();
    // Positioned once more after the grid is live again, so the moved order stays current and
    // repeated clicks keep moving the same one.
    t->GotoBookmark(movido);
}

void TAbaMontagemRomaneio::btnOrdemUpClick(ui::Component*) { MoveOrdemCarregamento(-1); }
void TAbaMontagemRomaneio::btnOrdemDownClick(ui::Component*) { MoveOrdemCarregamento(1); }

// ---- saving and cancelling ----------------------------------------------------------------

std::optional<std::string> TAbaMontagemRomaneio::RecusaGravacao() {
    // The one check made before any question: a closed table and an empty one are refused alike.
    // No value means the save may go on.
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) return "Não há pedidos selecionados.";
    return std::nullopt;
}

// The checks before and after the write, the questions on screen and the write, in one
// transaction: any refusal leaves nothing of the save.
void TAbaMontagemRomaneio::btnGravaRomaneioClick(ui::Component*) {
    // The save reports a refusal by message and then core::Abort, whose exception carries control
    // out through the catch below. Answering No to the release question is a plain return, since
    // nothing has been started yet.
    if (auto recusa = RecusaGravacao()) {
        ui::MessageDlg(*recusa, ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (ui::MessageDlg("Deseja liberar o Romaneio para o Faturamento?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    Q_RomaneioTMP->DisableControls();
    Q_Pedido_RomaneioTMP->DisableControls();
    // Enables the controls again on every way out, exceptions included. The scans of the save
    // would otherwise make the grid and the header fields jump from row to row.
    struct Reativa {
        TAbaMontagemRomaneio* f;
        ~Reativa() {
            f->Q_RomaneioTMP->EnableControls();
            f->Q_Pedido_RomaneioTMP->EnableControls();
        }
    } reativa{this};
    try {
        db::Transaction transacao(*contexto_.banco);
        // A header still being typed in is posted first, so that the last edits are part of the
        // save.
        if (Q_RomaneioTMP->Editing()) Q_RomaneioTMP->Post();
        const std::int64_t numero = Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        sequencial_romaneio = std::to_string(numero);
        const bool novo = edtRomaneio->Text() == "Novo";
        // PedidosAceitos runs first and may ask about overdue customers and demand a login; its
        // result is the list of orders to bind.
        GravaRomaneio(PedidosAceitos());
        if (novo) lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio);
        // The checks from here on follow the write on purpose: they look the list up by its number
        // in the database, so the orders have to be bound already. They run before the commit, so
        // a refusal still undoes the write.
        if (auto recusa = RecusaModalidadesFrete(numero)) {
            ui::Application->MessageBox(*recusa, "Atenção", ui::MB_ICONWARNING);
            core::Abort();
        }
        if (!ClientesLiberadosSefaz(std::int64_t(numero))) core::Abort();
        if (auto recusa = RecusaParametrosVendas()) {
            ui::MessageDlg(*recusa, ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        transacao.Commit();
    } catch (...) {
        // The list stays on screen and editable, so the user can correct it and save again; the
        // exception goes on to the caller.
        HabilitaEdicaoRomaneio(true);
        throw;
    }
    pgcRomaneio->SetActivePageIndex(0);
    // Closed before the offer is refreshed: a closed table yields no exclusion list, so the offer
    // is governed by the database alone. The rest puts the tab back to a new, locked list.
    Q_Pedido_RomaneioTMP->Close();
    AtualizaPedidosExpedidos();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    Q_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText("Novo");
    HabilitaEdicaoRomaneio(false);
}

// Collects key, position and inclusion data of each order whose customer passes
// ValidaClienteInadimplente. A refused customer leaves out that order only; a customer with
// several orders is checked once per order.
std::vector<TPedidoRomaneio> TAbaMontagemRomaneio::PedidosAceitos() {
    std::vector<TPedidoRomaneio> pedidos;
    db::DataSet* p = Q_Pedido_RomaneioTMP;
    for (p->First(); !p->Eof(); p->Next()) {
        TPedidoRomaneio pedido;
        if (!ValidaClienteInadimplente(p->FieldByName("CODIGO_EMPRESA")->AsInteger(),
                                       p->FieldByName("CODIGO_CLIENTE")->AsInteger(), pedido))
            continue;
        pedido.pedido = p->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        pedido.ordemCarregamento = p->FieldByName("ORDEM_CARREGAMENTO")->AsInteger();
        pedidos.push_back(std::move(pedido));
    }
    return pedidos;
}

// Writes the list: the header if it is new, the binding of the accepted orders, the optional
// renumbering, and last the header's transport data. Its callers hand it just the orders to bind;
// the header is read from the in-memory table.
void TAbaMontagemRomaneio::GravaRomaneio(const std::vector<TPedidoRomaneio>& pedidos) {
    db::Transaction transacao(*contexto_.banco);
    db::DataSet* h = Q_RomaneioTMP;
    if (h->Editing()) h->Post();
    const std::int64_t numero = h->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
    auto texto = [h](const char* c) { return h->FieldByName(c)->AsString(); };
    if (edtRomaneio->Text() == "Novo") {
        CarregaPermissoesUsuario();
        // A user with no permission row counts as one without the permission. The answer chooses
        // between the short insert and the complete one, which also takes date, seal, plate,
        // vehicle and crew.
        const bool altera =
            !Q_VerificaPermissao->IsEmpty() && Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS")->AsInteger() == 1;
        std::unique_ptr<db::Query> ins;
        if (!altera) {
            ins = NovaQuery(U_FaturamentoMontagemRomaneio_sql::InsereRomaneio);
            ParamTexto(ins.get(), "frete", texto("FRETE"));
        } else {
            ins = NovaQuery(U_FaturamentoMontagemRomaneio_sql::InsereRomaneioCompleto);
            ins->ParamByName("Data")->SetAsDateTime(h->FieldByName("DATA")->AsDateTime());
            ParamNumero(ins.get(), "codigo_modalidade_frete", h->FieldByName("CODIGO_MODALIDADE_FRETE"));
            ParamTexto(ins.get(), "frete", texto("FRETE"));
            ParamTexto(ins.get(), "numero_lacre", texto("NUMERO_LACRE"));
            ParamHorario(ins.get(), "horario_lacre", texto("HORARIO_LACRE"));
            ParamTexto(ins.get(), "observacoes", texto("OBSERVACOES"));
            ParamTexto(ins.get(), "uf_placa", texto("UF_PLACA"));
            ParamTexto(ins.get(), "placa_veiculo", texto("PLACA_VEICULO"));
            for (const char* c : {"sequencial_transportadora", "codigo_veiculo", "codigo_motorista",
                                  "codigo_entregador", "codigo_entregador2"})
                ParamNumero(ins.get(), c, h->FieldByName(core::UpperCase(c)));
        }
        // These parameters exist in both insert statements and are bound once for either.
        ins->ParamByName("Sequencial_Romaneio")->SetAsInteger(numero);
        ins->ParamByName("Codigo_Empresa")->SetAsInteger(h->FieldByName("CODIGO_EMPRESA")->AsInteger());
        ins->ParamByName("Data_Saida")->SetDataType(FT::DateTime);
        // Copied as a value, not through AsDateTime, so that a departure date left empty stays
        // Null; the type is set beforehand for that case.
        ins->ParamByName("Data_Saida")->SetValue(h->FieldByName("DATA_SAIDA")->Value());
        ParamNumero(ins.get(), "Sequencial_Regiao_Venda", h->FieldByName("SEQUENCIAL_REGIAO_VENDA"));
        ins->ParamByName("Usuario_Visto")->SetAsString(UsuarioAtual());
        ParamTexto(ins.get(), "codigo_objeto_custo", texto("CODIGO_OBJETO_CUSTO"));
        ins->ExecSQL();
    }

    for (const TPedidoRomaneio& p : pedidos) {
        auto u = NovaQuery(U_FaturamentoMontagemRomaneio_sql::PoeNoRomaneio);
        u->ParamByName("sequencial_romaneio")->SetAsInteger(numero);
        // The user and time come from the check of the customer. For an overdue one that is the
        // person who authorised the order, which need not be the user of the session.
        u->ParamByName("usuario_inclusao_romaneio")->SetAsString(p.usuarioInclusao);
        u->ParamByName("data_inclusao_romaneio")->SetAsDateTime(p.dataInclusao);
        u->ParamByName("ordem_carregamento")->SetAsInteger(p.ordemCarregamento);
        u->ParamByName("sequencial_pedido")->SetAsInteger(p.pedido);
        u->ExecSQL();
    }

    // A company without its sales parameters is refused after the write (RecusaParametrosVendas).
    auto param = NovaQuery(U_FaturamentoMontagemRomaneio_sql::UtilizaOrdemEntrega);
    param->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa());
    param->Open();
    // Where the company works by delivery order, the positions just written are replaced by 1, 2,
    // 3 and so on, in the sequence Q_Inverte_Ordem returns. It runs after the binding because that
    // query finds the orders by the list's number.
    if (!param->IsEmpty() && param->FieldByName("utiliza_ordem_entrega")->AsInteger() == 1) {
        Q_Inverte_Ordem->Close();
        Q_Inverte_Ordem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(numero);
        Q_Inverte_Ordem->Open();
        auto u = NovaQuery(U_FaturamentoMontagemRomaneio_sql::NumeraOrdemCarregamento);
        int n = 0;
        for (Q_Inverte_Ordem->First(); !Q_Inverte_Ordem->Eof(); Q_Inverte_Ordem->Next()) {
            u->ParamByName("ORDEM")->SetAsInteger(++n);
            u->ParamByName("SEQUENCIAL_PEDIDO")
                ->SetAsInteger(Q_Inverte_Ordem->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
            u->ExecSQL();
        }
        Q_Inverte_Ordem->Close();
    }

    // Runs for new and existing lists alike; for an existing one it is how changes to the header
    // reach the database.
    db::Query* a = Q_AtualizaRomaneio;
    a->ParamByName("DATA")->SetDataType(FT::DateTime);
    a->ParamByName("DATA")->SetValue(h->FieldByName("DATA")->Value());
    a->ParamByName("DATA_SAIDA")->SetDataType(FT::DateTime);
    a->ParamByName("DATA_SAIDA")->SetValue(h->FieldByName("DATA_SAIDA")->Value());
    ParamHorario(a, "HORARIO_LACRE", texto("HORARIO_LACRE"));
    for (const char* c :
         {"CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO",
          "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2", "PLACA_VEICULO", "UF_PLACA"}) {
        db::Field* f = h->FieldByName(c);
        // All these go as text, codes included, and an empty one is stored as Null. A code held as
        // a floating-point field loses its decimals first, so 12.0 is sent as "12".
        ParamTexto(a, c,
                   f->IsNull() ? std::string() : (f->DataType() == FT::Float ? Inteiro(f->AsFloat()) : f->AsString()));
    }
    a->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(numero);
    a->ExecSQL();
    transacao.Commit();
}

// Consults the customers of the list and decides whether the save may go on. A blocked customer
// ends it with no way round. Customers that could not be consulted leave the choice to the user,
// and a Yes must still be confirmed by validarPedidosSemConsulta.
bool TAbaMontagemRomaneio::ClientesLiberadosSefaz(std::int64_t numero) {
    std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(new TF_ExpedicaoNovoConsultaClienteSefaz(dono_));
    // The integration's window keeps the key as it was written.
    consulta->gerenciaConsultaClienteSefaz(numero);
    if (consulta->bloqueado) {
        ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio +
                           ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                       ui::mtError, {ui::mbOK});
        return false;
    }
    if (consulta->qtdeNaoConsultado > 0) {
        if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                           "para Expedição?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return false;
        if (!consulta->validarPedidosSemConsulta()) return false;
    }
    return true;
}

// Repeats the query of GravaRomaneio, which passes over a missing row in silence; here the missing
// row becomes a refusal, and the caller's abort undoes the write.
std::optional<std::string> TAbaMontagemRomaneio::RecusaParametrosVendas() {
    auto param = NovaQuery(U_FaturamentoMontagemRomaneio_sql::UtilizaOrdemEntrega);
    param->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa());
    param->Open();
    if (param->IsEmpty())
        return "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ";
    return std::nullopt;
}

// Decides whether an order may join the list, and fills in who included it and when. The pedido is
// completed only when the result is true; after false the caller must discard it.
bool TAbaMontagemRomaneio::ValidaClienteInadimplente(std::int64_t empresa_, std::int64_t cliente,
                                                     TPedidoRomaneio& pedido) {
    auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::ClienteInadimplente);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa_);
    q->Open();
    // No row means nothing overdue: the session's user is recorded and no question is asked.
    if (q->IsEmpty()) {
        pedido.usuarioInclusao = UsuarioAtual();
        pedido.dataInclusao = DataHoraServidor();
        return true;
    }
    std::string texto = "O cliente \"" + q->Fields(0)->AsString() + " - " + q->Fields(1)->AsString() +
                        "\" possui título vencido desde " + core::DateToStr(q->Fields(3)->AsDateTime()) +
                        ". Confirma a inclusão deste pedido no Romaneio?";
    // For an overdue customer three things must hold in turn: the question is answered Yes, the
    // login succeeds, and the user who logged in has the permission. Only the last failure shows a
    // message, since the user brought about the other two.
    if (ui::Application->MessageBox(texto, ".:Aviso:.", ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES) return false;
    std::unique_ptr<TF_Login_Confirmacao> login(new TF_Login_Confirmacao(dono_));
    login->ShowModal();
    if (!login->conectou) return false;
    if (!login->permiteClienteDevRomaneio()) {
        ui::Application->MessageBox(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!",
            ".:Aviso:.", ui::MB_ICONERROR);
        return false;
    }
    // The user of the confirmation login is recorded, so the order shows who took responsibility
    // for it.
    pedido.usuarioInclusao = login->current_user;
    pedido.dataInclusao = DataHoraServidor();
    return true;
}

// Refuses a list that mixes freight modalities. Parameter 0 turns the check off. The query gives
// the figure in Registros: 1 passes, 2 is refused, and no row at all passes.
std::optional<std::string> TAbaMontagemRomaneio::RecusaModalidadesFrete(std::int64_t romaneio) {
    if (contexto_.parametroInt("VALIDAR_TIPO_FRETE_ROMANEIO") == 0) return std::nullopt;
    auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::ModalidadesFreteRomaneio);
    q->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("Registros")->AsInteger() != 1)
        return "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. "
               "Verifique!";
    return std::nullopt;
}

// Drops the list from the screen and returns to a new, locked one; it runs no write of its own.
// The tables are closed before the offer is read again, so the dropped orders are no longer
// excluded from it.
void TAbaMontagemRomaneio::btnCancelaRomaneioClick(ui::Component*) {
    if (ui::MessageDlg("Deseja cancelar a liberação do Romaneio?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption("&Romaneio");
    edtRomaneio->SetText("Novo");
    HabilitaEdicaoRomaneio(false);
    AtualizaPedidosExpedidos();
}

// ---- transport data -----------------------------------------------------------------------

void TAbaMontagemRomaneio::DBEdit2Exit(ui::Component*) {
    db::DataSet* h = Q_RomaneioTMP;
    // Outside edit state there is nothing to update, and writing to the fields would fail; the
    // other exit handlers start with the same test.
    if (!h->Editing()) return;
    // An emptied code also clears what was shown for the previous carrier, so the name on screen
    // cannot belong to another code. An unknown code is treated the same way, without a message.
    if (h->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull()) {
        h->FieldByName("RAZAO_SOCIAL")->Clear();
        h->FieldByName("ID_CTE_PEDIDO")->Clear();
        return;
    }
    auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::Transportadora);
    q->ParamByName("sequencial_transportadora")->SetAsInteger(h->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        h->FieldByName("RAZAO_SOCIAL")->Clear();
        h->FieldByName("ID_CTE_PEDIDO")->Clear();
        return;
    }
    h->FieldByName("RAZAO_SOCIAL")->SetAsString(q->FieldByName("razao_social")->AsString());
    // The carrier's standing is kept on its entity, hence the lookup by id_entidade and not by the
    // carrier's own code.
    if (EntidadeAtiva(q->FieldByName("id_entidade")->AsInteger()) != 1) {
        ui::MessageDlg(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// Leaving the vehicle box does two things: it checks the vehicle and shows its description and
// capacity, then proposes the crew and plate registered for it. Anything already typed for the
// crew or the plate takes precedence.
void TAbaMontagemRomaneio::DBEdit7Exit(ui::Component*) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Editing()) return;
    if (core::Trim(DBEdit7->Text()).empty()) {
        h->FieldByName("VEICULO_DESCRICAO")->Clear();
        return;
    }
    const std::int64_t codigo = h->FieldByName("CODIGO_VEICULO")->AsInteger();
    // The vehicle is looked up when the code differs from the last one handled; the crew proposal
    // below does not depend on that.
    if (codigo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = codigo;
        auto q = NovaQuery(U_FaturamentoMontagemRomaneio_sql::Veiculo);
        q->ParamByName("CODIGO")->SetAsInteger(codigo);
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        if (q->FieldByName("ATIVO_INATIVO")->AsString() != "A") {
            ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, {ui::mbOK});
            core::Abort();
        }
        h->FieldByName("VEICULO_DESCRICAO")->SetAsString(q->FieldByName("Descricao")->AsString());
        h->FieldByName("CAPACIDADE_CARGA")->SetValue(q->FieldByName("capacidade_carga")->Value());
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    }
    // One filled box, driver or first deliverer, is enough to leave the crew as the user has it.
    if (!core::Trim(DBEdit8->Text()).empty() || !core::Trim(DBEdit9->Text()).empty()) return;
    auto c = NovaQuery(U_FaturamentoMontagemRomaneio_sql::TripulacaoVeiculo);
    c->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(codigo);
    c->Open();
    const std::int64_t motorista = c->IsEmpty() ? 0 : c->FieldByName("CODIGO_MOTORISTA")->AsInteger();
    const std::int64_t entregador = c->IsEmpty() ? 0 : c->FieldByName("CODIGO_ENTREGADOR")->AsInteger();
    // A plate already in the header is kept; plate and state are filled as a pair, so they come
    // from the same record.
    auto placaDaTripulacao = [&] {
        if (!h->FieldByName("PLACA_VEICULO")->AsString().empty()) return;
        h->FieldByName("PLACA_VEICULO")->SetValue(c->FieldByName("PLACA")->Value());
        h->FieldByName("UF_PLACA")->SetValue(c->FieldByName("uf_placa")->Value());
    };
    // Without a registered crew the codes and names are cleared together, and the plate is taken
    // from the vehicle's own record instead of the crew's.
    if (c->IsEmpty() || (motorista == 0 && entregador == 0)) {
        for (const char* f : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            h->FieldByName(f)->Clear();
        if (h->FieldByName("PLACA_VEICULO")->AsString().empty()) {
            auto p = NovaQuery(U_FaturamentoMontagemRomaneio_sql::PlacaVeiculo);
            p->ParamByName("CODIGO_EQUIPAMENTO")->SetAsInteger(codigo);
            p->Open();
            if (!p->IsEmpty()) {
                h->FieldByName("PLACA_VEICULO")->SetValue(p->FieldByName("PLACA")->Value());
                h->FieldByName("UF_PLACA")->SetValue(p->FieldByName("uf_placa")->Value());
            }
        }
        return;
    }
    h->FieldByName("CODIGO_MOTORISTA")->SetAsInteger(motorista);
    // Setting the field from code does not raise the exit event, so the handler is called by hand
    // to fetch the name and check that the person is active. The same goes for the deliverer
    // below.
    DBEdit8Exit(DBEdit8);
    if (entregador == 0) {
        h->FieldByName("CODIGO_ENTREGADOR")->Clear();
        DBEdit9Exit(DBEdit9);
        h->FieldByName("ENTREGADOR_NOME")->Clear();
    } else {
        h->FieldByName("CODIGO_ENTREGADOR")->SetAsInteger(entregador);
        DBEdit9Exit(DBEdit9);
    }
    placaDaTripulacao();
}

// Shared by the driver and both deliverers: turns the employee code into a name and warns when the
// employee's entity is inactive. mensagem is the warning, worded for the role. An empty code
// clears the name.
void TAbaMontagemRomaneio::ConsultaPessoa(ui::DBEdit*, const char* campoCodigo, const char* campoNome, ui::DBText*,
                                          const char* mensagem) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Editing()) return;
    db::Field* codigo = h->FieldByName(campoCodigo);
    if (codigo->IsNull()) {
        h->FieldByName(campoNome)->Clear();
        return;
    }
    Variant nome = BuscaValor("KORVA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", Variant(codigo->AsInteger()));
    h->FieldByName(campoNome)->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
    // An unknown code just blanks the name; there is no employee whose entity could be checked.
    if (nome.IsNull() || nome.AsString().empty()) return;
    Variant entidade =
        BuscaValor("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO", Variant(codigo->AsInteger()));
    // An employee with no entity linked is accepted; an inactive one stops the action after the
    // message.
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsInteger()) != 1) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// The three person boxes differ in code field, name field and message. Code and name must be of
// the same role, or one person's name would appear beside another's code.
void TAbaMontagemRomaneio::DBEdit8Exit(ui::Component*) {
    ConsultaPessoa(DBEdit8, "CODIGO_MOTORISTA", "MOTORISTA_NOME", DBText6,
                   "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}
void TAbaMontagemRomaneio::DBEdit9Exit(ui::Component*) {
    ConsultaPessoa(DBEdit9, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", DBText10,
                   "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}
void TAbaMontagemRomaneio::DBE_Entregador2Exit(ui::Component*) {
    ConsultaPessoa(DBE_Entregador2, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", DBText13,
                   "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

// Opens the search for one transport box and puts the chosen code in the header. veiculo selects
// the search dialog with its own column arguments; carriers and employees share the other one,
// which is set up through its members.
void TAbaMontagemRomaneio::PesquisaTransporte(ui::DBEdit* edit, const char* campo, bool veiculo,
                                              const std::string& sql) {
    db::DataSet* h = Q_RomaneioTMP;
    if (!h->Active()) return;
    // Edit state must come before the search result: both the assignment and the exit handler
    // called at the end need it. Entering it also runs Q_RomaneioTMPAfterEdit.
    if (!h->Editing()) h->Edit();
    if (edit->CanFocus()) edit->SetFocus();
    Variant v;
    if (veiculo) {
        v = PesquisaGlobal5().Open(sql, 2, 1, 3, pgWordSearch);
    } else {
        TF_PesquisaGlobal& p = PesquisaGlobal();
        p.Query->Close();
        p.Query->SQL().SetText(sql);
        p.ResultField = 2;
        p.WordSearch = true;
        v = p.Open();
    }
    // Closing the search without a choice leaves the code as it was.
    if (v.IsNull()) return;
    h->FieldByName(campo)->SetAsInteger(v.AsInteger());
    // Runs the box's own exit handler, so a code chosen in the search goes through the same lookup
    // and active check as a typed one.
    edit->OnExit(edit);
}

namespace {
// A statement of one line, as the search dialogs take it.
const std::string& Linha(const std::vector<std::string>& sql) { return sql.front(); }
}  // namespace

// Each search button names its edit box, the header field the code goes to, and the statement to
// search with. The field must be the one that the box's exit handler reads.
void TAbaMontagemRomaneio::b_transportadoraClick(ui::Component*) {
    PesquisaTransporte(DBEdit2, "SEQUENCIAL_TRANSPORTADORA", false,
                       Linha(U_FaturamentoMontagemRomaneio_sql::PesquisaTransportadora));
}
void TAbaMontagemRomaneio::b_veiculoClick(ui::Component*) {
    PesquisaTransporte(DBEdit7, "CODIGO_VEICULO", true, Linha(U_FaturamentoMontagemRomaneio_sql::PesquisaVeiculo));
}
// The driver and both deliverers are searched among the same employees, with one statement for the
// three buttons.
void TAbaMontagemRomaneio::b_motoristaClick(ui::Component*) {
    PesquisaTransporte(DBEdit8, "CODIGO_MOTORISTA", false,
                       Linha(U_FaturamentoMontagemRomaneio_sql::PesquisaFuncionarios));
}
void TAbaMontagemRomaneio::b_entregadorClick(ui::Component*) {
    PesquisaTransporte(DBEdit9, "CODIGO_ENTREGADOR", false,
                       Linha(U_FaturamentoMontagemRomaneio_sql::PesquisaFuncionarios));
}
void TAbaMontagemRomaneio::b_entregador2Click(ui::Component*) {
    PesquisaTransporte(DBE_Entregador2, "CODIGO_ENTREGADOR2", false,
                       Linha(U_FaturamentoMontagemRomaneio_sql::PesquisaFuncionarios));
}

/*
 * Gathers orders into a load list, numbers their loading positions and releases the list for
 * dispatch. Q_Pedidos holds the orders still available and Q_Pedido_Romaneio those already linked;
 * an addition or removal writes to the database and then reopens both. The number in
 * sequencial_romaneio is the shared state: empty means that no load list is in hand, and the next
 * addition obtains one through ObtemRomaneio. existe_romaneio set to 1 marks a list that was
 * chosen rather than created, which keeps additions from renumbering it. The carregamento_ flag
 * switches to the loading-order variant, with its own statements, add methods and closing rule.
 */
#include "orders/carga/U_Adiciona_Pedido_Romaneio.h"

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <algorithm>
#include <memory>

#include "orders/carga/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;
TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

namespace sql = U_Adiciona_Pedido_Romaneio_sql;

namespace {

const char* const kSelecione = "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
const char* const kUmPorMarchant = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

// Values as money, weights to the gram.
void Formata(db::DataSet* d) {
    d->FieldByName("VALOR_TOTAL")->SetDisplayFormat(",0.00");
    d->FieldByName("PESO_TOTAL_PEDIDO")->SetDisplayFormat("###,###0.000");
}

// Each line gets its own line break, so OrdenaPorColuna can later split the statement back into
// the same lines.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

}  // namespace

// The public way in builds the ordinary window; the loading-order variant passes true to the
// constructor below.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* AOwner, TContextoAtribuicaoCarga contexto)
    : TF_AdicionaPedidoRomaneio(AOwner, std::move(contexto), false) {}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* AOwner, TContextoAtribuicaoCarga contexto,
                                                     bool carregamento)
    : TF_Single_Form5(AOwner), carregamento_(carregamento), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    // Both names lead to one query, so a change to the statement through either reaches the same
    // text. Region or team is decided later by the POR_EQUIPE parameter.
    Q_PedidosRegiao = Q_PedidosEquipe = Q_PedidosDisponiveis;
    if (!carregamento_) return;
    SetName("F_AdicionaPedidoRomaneioCarregamento");
    SetCaption("-");
    // FormShow turns this value into regiao_, so the variant works by region unless the field is
    // changed before showing.
    vFiltro_digitacao_pedido = "R";
    // The text has to be exchanged before the window shows, because FormShow copies it into
    // sqlRomaneio_ and the list is built from that copy.
    Q_PedidosDisponiveis->SQL().SetText(Texto(sql::CarregamentoPedidosDisponiveis));
    Q_Pedido_Romaneio->SQL().SetText(Texto(sql::CarregamentoPedidoRomaneio));
    DBGrid2->OnTitleClick = [this](ui::Component* s, ui::GridColumn* c) { DBGrid2TitleClick(s, c); };
    chkMeusPedidos->SetVisible(false);
    b_Remove->SetEnabled(true);
    b_Remove_Todos->SetEnabled(true);
}

// An empty number gives 0 and "1234" gives 1234, so statements bound before a load list exists
// receive 0.
std::int64_t TF_AdicionaPedidoRomaneio::Romaneio() const {
    return sequencial_romaneio.empty() ? 0 : static_cast<std::int64_t>(core::StrToFloat(sequencial_romaneio));
}

// ---- showing and the lists ----------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::FormShow(ui::Component*) {
    // No load list has been chosen yet; ObtemRomaneio or MostraRomaneio raises this to 1.
    existe_romaneio = 0;
    b_enviar->SetLeft(0);
    regiao_ = vFiltro_digitacao_pedido == "R";
    // The statement is copied at showing, not in the constructor, so changes a caller makes in
    // between are kept. It must come before the check box is ticked below, whose click already
    // opens the list from this copy.
    sqlRomaneio_ = Q_PedidosDisponiveis->SQL().Text();
    if (!carregamento_ && contexto_.visualizaPedidosUsuario == 1) {
        chkMeusPedidos->SetChecked(true);  // reloads through its click
        chkMeusPedidos->SetEnabled(false);
    }
    AbrePedidos(false);
    HabilitaBotaoRomaneio();
    if (!carregamento_) rdgNomeSocialRazaoSocialClick(this);
}

// Starts again from the statement kept at showing, which drops any column sort put into Q_Pedidos.
// The parameters that depend on the date filter are bound here, the rest in RecarregaPedidos,
// which also opens the query.
void TF_AdicionaPedidoRomaneio::AbrePedidos(bool filtrarData) {
    Q_Pedidos->Close();
    Q_Pedidos->SQL().SetText(sqlRomaneio_);
    Q_Pedidos->ParamByName("FILTRAR_ENTREGA")->SetAsInteger(filtrarData ? 1 : 0);
    Q_Pedidos->ParamByName("DATA_INICIAL_FILTRO")->SetAsDateTime(EDT_DataInicial->Date());
    Q_Pedidos->ParamByName("DATA_FINAL_FILTRO")->SetAsDateTime(EDT_DataFinal->Date());
    if (!carregamento_) {
        // The order list handed its rows over: their period does not narrow them again,
        // until the delivery dates do.
        bool entregues = false;
        // With the delivery filter on, the question is not asked and FILTRAR_DATA becomes 1. With
        // it off, an answer of 1 gives FILTRAR_DATA 0, and any other answer gives 1.
        if (!filtrarData) {
            auto q = NovaQuery(sql::FiltrarPorPedido);
            q->Open();
            entregues = q->FieldByName("FILTRAR_POR_PEDIDO")->AsInteger() == 1;
        }
        Q_Pedidos->ParamByName("FILTRAR_DATA")->SetAsInteger(entregues ? 0 : 1);
        // A team's list counts a marchant's orders of any delivery day until the dates are filtered.
        Q_Pedidos->ParamByName("MARCHANT_MESMA_ENTREGA")->SetAsInteger(regiao_ || filtrarData ? 1 : 0);
    }
    RecarregaPedidos();
}

// Runs the list again without touching its text, so a column sort and the date parameters from
// AbrePedidos survive. The add and remove methods use it to make linked orders disappear and freed
// ones return. It needs AbrePedidos to have run once, since the date parameters are not bound
// here.
void TF_AdicionaPedidoRomaneio::RecarregaPedidos() {
    Q_Pedidos->Close();
    Q_Pedidos->ParamByName("POR_EQUIPE")->SetAsInteger(regiao_ ? 0 : 1);
    Q_Pedidos->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(contexto_.regVenda);
    Q_Pedidos->ParamByName("CODIGO_EQUIPE_VENDA")->SetAsString(contexto_.eqpVenda);
    Q_Pedidos->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_Pedidos->ParamByName("DATA")->SetAsDateTime(contexto_.data);
    Q_Pedidos->ParamByName("DATA_FINAL")->SetAsDateTime(contexto_.dataFinal);
    if (!carregamento_)
        Q_Pedidos->ParamByName("VISUALIZA_PEDIDOS_USUARIO")->SetAsInteger(chkMeusPedidos->Checked() ? 1 : 0);
    Q_Pedidos->Open();
}

// Runs on each opening: the display formats are applied again, an empty list disables both add
// buttons, and the cleared selection makes the user choose anew before the next addition.
void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen(db::DataSet*) {
    Formata(Q_Pedidos);
    const bool linhas = !Q_Pedidos->IsEmpty();
    b_Adiciona->SetEnabled(linhas);
    b_Adiciona_Todos->SetEnabled(linhas);
    DBGrid1->ClearSelection();
}

// Shows the load list in hand. Without a number it asks for load list 0. The count on screen comes
// from a column of the row itself, so an empty result has to be given its "0" separately.
void TF_AdicionaPedidoRomaneio::AbreRomaneio() {
    Q_Pedido_Romaneio->Close();
    Q_Pedido_Romaneio->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_Pedido_Romaneio->ParamByName("ROMANEIO")->SetAsInteger(Romaneio());
    Q_Pedido_Romaneio->Open();
    DBGrid2->ClearSelection();
    lblQtdePedidos->SetCaption(Q_Pedido_Romaneio->IsEmpty()
                                   ? "0"
                                   : Q_Pedido_Romaneio->FieldByName("QUANTIDADE_REGISTROS")->AsString());
}

// The order matters: the remove buttons are first enabled by the presence of rows, then the scroll
// handler may disable them again because of picked items.
void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen(db::DataSet*) {
    Formata(Q_Pedido_Romaneio);
    const bool linhas = !Q_Pedido_Romaneio->IsEmpty();
    b_Remove->SetEnabled(linhas);
    b_Remove_Todos->SetEnabled(linhas);
    // In the loading-order variant the exit stays shut while the load list holds orders;
    // FormCloseQuery applies the same rule to other ways of closing.
    if (carregamento_) B_Sair->SetEnabled(!linhas);
    Q_Pedido_RomaneioAfterScroll(nullptr);
}

// Sets the arrow and remove buttons for the current order. It is also called directly after
// opening, so it must cope with a closed or empty list, where both arrows go off.
void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll(db::DataSet*) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) {
        b_Sobe->SetEnabled(false);
        b_Desce->SetEnabled(false);
        return;
    }
    // Once any order of the load list has items picked into lots, nothing leaves it.
    const bool livre = Q_Pedido_Romaneio->FieldByName("QDTE_EXPEDIDO")->AsFloat() <= 0;
    b_Remove->SetEnabled(livre);
    b_Remove_Todos->SetEnabled(livre);
    const int ordem = Q_Pedido_Romaneio->FieldByName("ORDEM_CARREGAMENTO")->AsInteger();
    // The highest position is asked of the database instead of being taken from the last row,
    // since the grid may be sorted by another column. With positions 1 to 3, the order at 1 cannot
    // go up and the one at 3 cannot go down.
    auto q = NovaQuery(sql::MaiorOrdem);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    q->Open();
    b_Sobe->SetEnabled(ordem != 1);
    b_Desce->SetEnabled(ordem != q->FieldByName("ORDEM")->AsInteger());
}

// The button for picking an existing load list appears only while the query finds an open one. It
// is checked again after a release, which can take the last one away.
void TF_AdicionaPedidoRomaneio::HabilitaBotaoRomaneio() {
    auto q = NovaQuery(sql::RomaneioAberto);
    q->Open();
    b_Romaneio->SetVisible(!q->IsEmpty());
    b_Romaneio->SetEnabled(!q->IsEmpty());
}

// ---- filters ----------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(ui::Component*) {
    if (!Visible() && sqlRomaneio_.empty()) return;  // set while showing: the show opens the list
    AbrePedidos(false);
    HabilitaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(ui::Component*) {
    const bool marcado = CHK_FiltroData->Checked();
    EDT_DataInicial->SetEnabled(marcado);
    EDT_DataFinal->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
    // Ticking only prepares the dates, both set to today; the list is not narrowed until
    // B_FiltrarClick. Unticking takes effect at once.
    if (marcado) {
        const core::TDateTime hoje = core::Date();
        EDT_DataInicial->SetDate(hoje);
        EDT_DataFinal->SetDate(hoje);
    } else {
        EDT_DataInicial->SetDate(0);
        EDT_DataFinal->SetDate(0);
        // Unticked, the delivery dates no longer narrow the list.
        if (!sqlRomaneio_.empty()) AbrePedidos(false);
    }
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(ui::Component*) {
    // Without the tick both dates are 0, which would be no usable period.
    if (!CHK_FiltroData->Checked()) return;
    AbrePedidos(true);
}

// Switches the name column of both grids between two fields the rows already carry, so neither
// list is reopened. A later click on that title sorts by the field now shown.
void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(ui::Component*) {
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (ui::GridColumn* c : {colNome1, colNome2}) {
        c->SetFieldName(razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA");
        c->SetCaption(razao ? "Razão Social" : "Nome Fantasia");
    }
}

void TF_AdicionaPedidoRomaneio::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) {
    OrdenaPorColuna(Q_Pedidos, Column);
}

// The variant with a loading order sorts its load list too; the positions stay as stored.
void TF_AdicionaPedidoRomaneio::DBGrid2TitleClick(ui::Component*, ui::GridColumn* Column) {
    OrdenaPorColuna(Q_Pedido_Romaneio, Column);
}

// Sorts by rewriting the end of the statement and running it again, not by rearranging rows. The
// column name becomes part of the SQL text, so it must first be found among the query's fields;
// otherwise nothing happens.
void TF_AdicionaPedidoRomaneio::OrdenaPorColuna(db::Query* q, ui::GridColumn* Column) {
    if (!Column || Column->FieldName().empty() || !q->FindField(Column->FieldName())) return;
    // Only a field of the open list is ever written into the statement.
    std::vector<std::string> linhas = core::SplitString(q->SQL().Text(), "\n");
    size_t ultima = linhas.size();
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].find("/* Clausula ORDER BY */") != std::string::npos) ultima = i;
    if (ultima == linhas.size()) linhas.push_back("/* Clausula WHERE */");
    else linhas.resize(ultima);
    for (const std::string& l : sql::OrdemPorColuna) linhas.push_back(SubstituiTexto(l, "/*COLUNA*/", Column->FieldName()));
    struct Guardado {
        std::string nome;
        db::FieldType tipo;
        db::Value valor;
    };
    // The parameters are saved before the text is replaced and put back by name afterwards, so the
    // sorted list answers the same filters as before.
    std::vector<Guardado> guardados;
    for (int i = 0; i < q->Params().Count(); ++i) {
        const db::Param* p = q->Params()[i];
        guardados.push_back({p->Name(), p->DataType(), p->Value()});
    }
    q->Close();
    q->SQL().SetText(Texto(linhas));
    for (const Guardado& g : guardados) {
        db::Param* p = q->ParamByName(g.nome);
        // The type is restored along with the value because a null value alone does not tell its
        // type.
        p->SetDataType(g.tipo);
        p->SetValue(g.valor);
    }
    q->Open();
}

// ---- the load list ------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::ValidaRomaneioIntegrado(std::int64_t romaneio) {
    auto q = NovaQuery(sql::Q_VerificaRoteirizacao);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("POSSUI_ROTEIRIZACAO")->AsInteger() != 1) return;
    if (q->FieldByName("PERMITE_ALTERAR_ROM_INTEGRADO")->AsInteger() == 1) return;
    ui::MessageDlg("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                       q->FieldByName("ROTEIRIZADOR")->AsString() + "! Verifique!",
                   ui::mtWarning, {ui::mbOK});
    core::Abort();
}

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(ui::Component*) {
    Variant v = PesquisaGlobal5().Open(Texto(sql::PesquisaRomaneio), 1, 1, 1, pgWordSearch);
    // A search left without a choice gives nothing to show, and the current load list stays in
    // hand.
    if (v.IsNull() || v.AsString().empty()) return;
    MostraRomaneio(v.AsInteger());
}

// Takes an existing load list in hand. The check comes first, so a refusal leaves the number and
// the lists as they were.
void TF_AdicionaPedidoRomaneio::MostraRomaneio(std::int64_t romaneio) {
    ValidaRomaneioIntegrado(romaneio);
    sequencial_romaneio = std::to_string(romaneio);
    // Only the loading-order variant marks the list as existing here. In the ordinary one the flag
    // keeps its value, and AdicionaSelecionados renumbers the whole list unless the flag is 1.
    if (carregamento_) existe_romaneio = 1;
    AbreRomaneio();
    gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    AtualizaPeso();
    for (ui::Button* b : {b_Adiciona, b_Adiciona_Todos}) b->SetEnabled(!Q_Pedidos->IsEmpty());
    // From here the way out leads through release or removal, even if the list shown has no
    // orders.
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
}

// Puts a load list number into sequencial_romaneio, either a new one or one chosen in the dialog,
// and returns true. On false nothing was created and the callers clear the number. The reference
// order supplies the company, date, region, freight and cost object of a new list.
bool TF_AdicionaPedidoRomaneio::ObtemRomaneio(std::int64_t pedidoReferencia) {
    auto ref = NovaQuery(sql::PedidoReferencia);
    ref->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoReferencia);
    ref->Open();
    const std::int64_t empresa = ref->FieldByName("CODIGO_EMPRESA")->AsInteger();
    db::Value frete = ref->FieldByName("CODIGO_MODALIDADE_FRETE")->Value();
    // The freight mode falls back in steps: the order's own, then the company's default, then 0
    // when the company has no default row.
    if (frete.IsNull()) {
        auto p = NovaQuery(sql::FretePadrao);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        p->Open();
        frete = p->IsEmpty() ? db::Value(0) : p->FieldByName("FRETE_PADRAO")->Value();
    }
    // The question is put only when alterarPedidos is 1; with any other value a new load list is
    // created without asking.
    bool novo = contexto_.alterarPedidos != 1;
    if (!novo)
        novo = ui::MessageDlg("Deseja gerar um novo romaneio? ", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
    if (!novo) {
        std::unique_ptr<TF_DigitacaoPedidoSelecionaRomaneio> dialogo(new TF_DigitacaoPedidoSelecionaRomaneio(this));
        dialogo->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        dialogo->ShowModal();
        // Both a cancelled dialog and one closed without a valid number count as no load list.
        if (dialogo->cancela == 1 || dialogo->escolhido <= 0) return false;
        const std::int64_t escolhido = dialogo->escolhido;
        // A chosen list must pass the integration check and must hold no marchant order, and only
        // then is it taken in hand.
        ValidaRomaneioIntegrado(escolhido);
        auto m = NovaQuery(sql::Q_Marchant);
        m->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(escolhido);
        m->Open();
        if (m->FieldByName("QTDE")->AsInteger() > 0) {
            ui::MessageDlg(kUmPorMarchant, ui::mtError, {ui::mbOK});
            return false;
        }
        sequencial_romaneio = std::to_string(escolhido);
        // Tells the add methods to place new orders behind the existing ones instead of numbering
        // the whole list again.
        existe_romaneio = 1;
        return true;
    }
    // Stays null when the order has no category or the category yields no cost object.
    db::Value custo;
    if (!ref->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull()) {
        auto c = NovaQuery(sql::ObjetoCusto);
        c->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(ref->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger());
        c->Open();
        if (!c->IsEmpty()) custo = c->FieldByName("CODIGO_OBJETO_CUSTO")->Value();
    }
    // The number is drawn before the insert so that the same value can be stored in the row and
    // kept by the window.
    const auto numero = static_cast<std::int64_t>(ProximaSequencia("KORVA_VEN.SQ_ROMANEIO"));
    auto ins = NovaQuery(sql::InsereRomaneio);
    ins->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(numero);
    ins->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    ins->ParamByName("DATA_SAIDA")->SetAsDateTime(ref->FieldByName("DATA_EMISSAO")->AsDateTime());
    ins->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetValue(ref->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
    ins->ParamByName("USUARIO_VISTO")->SetAsString(UsuarioAtual());
    // The cost object may be null, so the parameter's type is stated explicitly; the freight mode
    // below is treated the same way.
    ins->ParamByName("CODIGO_OBJETO_CUSTO")->SetDataType(db::FieldType::Float);
    ins->ParamByName("CODIGO_OBJETO_CUSTO")->SetValue(custo);
    ins->ParamByName("CODIGO_MODALIDADE_FRETE")->SetDataType(db::FieldType::Float);
    ins->ParamByName("CODIGO_MODALIDADE_FRETE")->SetValue(frete);
    ins->ExecSQL();
    sequencial_romaneio = std::to_string(numero);
    return true;
}

// Judges the row Q_Pedidos stands on, so callers must position the query first. Both conditions
// are needed: composition "R" and a marchant count above zero.
bool TF_AdicionaPedidoRomaneio::EhMarchant() const {
    return Q_Pedidos->FieldByName("COMPOSICAO")->AsString() == "R" &&
           Q_Pedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 0;
}

// Copies the current row's keys, because the lists are reopened while a batch is being linked and
// row positions do not last that long.
TF_AdicionaPedidoRomaneio::PedidoLote TF_AdicionaPedidoRomaneio::Atual() const {
    return {Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), Q_Pedidos->FieldByName("CODIGO_CLIENTE")->AsInteger(),
            Q_Pedidos->FieldByName("CODIGO_EMPRESA")->AsInteger(), Q_Pedidos->FieldByName("NUMERO_PEDIDO")->AsString()};
}

// Adds the selected orders, sorting them into marchant and other orders first. A marchant order
// travels alone, so a new load list takes either the ordinary orders or one marchant order, and a
// list already in hand takes only ordinary ones.
void TF_AdicionaPedidoRomaneio::AdicionaSelecionados() {
    if (carregamento_) return AdicionaSelecionadosCarregamento();
    if (!Q_Pedidos->Active() || DBGrid1->SelectedRows().empty()) {
        ui::MessageDlg(kSelecione, ui::mtError, {ui::mbOK});
        core::Abort();
    }
    // Walking the selection moves the cursor, so the focused row is remembered and restored; it
    // serves as the reference order below.
    const db::Bookmark foco = Q_Pedidos->GetBookmark();
    std::vector<PedidoLote> marchant, outros;
    std::string numerosMarchant;
    // Goes through the rows as displayed, not as clicked, so the batch follows the order on
    // screen.
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        if (!DBGrid1->RowSelected(b)) continue;
        Q_Pedidos->GotoBookmark(b);
        if (EhMarchant()) {
            marchant.push_back(Atual());
            numerosMarchant += Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + ", ";
        } else {
            outros.push_back(Atual());
        }
    }
    Q_Pedidos->GotoBookmark(foco);
    const bool referenciaMarchant = EhMarchant();
    const PedidoLote referencia = Atual();
    const std::string aviso = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
                              numerosMarchant + "não serão incluidos no romaneio!";
    std::vector<PedidoLote> lote;
    const bool haviaRomaneio = !sequencial_romaneio.empty();
    if (!haviaRomaneio) {
        // Two marchant orders and nothing else cannot share one list, so nothing is created.
        if (marchant.size() > 1 && outros.empty()) {
            ui::MessageDlg(kUmPorMarchant, ui::mtError, {ui::mbOK});
            return;
        }
        if (!marchant.empty() && !outros.empty()) ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
        // With one marchant and three ordinary orders selected, the user is warned and the three
        // are linked. With one marchant order alone, that order is the batch.
        lote = outros.empty() ? marchant : outros;
        // The reference must be an order that suits the batch: the focused one, unless it is a
        // marchant order among ordinary ones, in which case the first ordinary order stands in.
        if (!ObtemRomaneio(outros.empty() ? referencia.pedido : (referenciaMarchant ? outros.front().pedido : referencia.pedido))) {
            // An empty number makes the next attempt ask for a load list again.
            sequencial_romaneio.clear();
            return;
        }
        gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    } else {
        // A load list that already holds a marchant order accepts nothing more.
        if (Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty() &&
            Q_Pedido_Romaneio->FieldByName("MARCHANT")->AsInteger() > 0) {
            ui::MessageDlg("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                           {ui::mbOK});
            return;
        }
        if (referenciaMarchant) {
            ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
            if (outros.empty()) return;
        }
        // Marchant orders stay out of a list already in hand, whichever row has the focus.
        lote = outros;
    }
    // Chosen in the dialog, the orders follow its highest position; otherwise the whole
    // load list is numbered again after the link.
    Vincula(lote, existe_romaneio == 1);
    if (existe_romaneio != 1) Renumera();
    AtualizaPeso();
}

// Adds each listed order under the same marchant rules as AdicionaSelecionados. The list is
// reloaded first, so orders linked elsewhere since the last opening are not taken along.
void TF_AdicionaPedidoRomaneio::AdicionaTodos() {
    if (carregamento_) return AdicionaTodosCarregamento();
    RecarregaPedidos();
    if (Q_Pedidos->IsEmpty()) return;
    std::vector<PedidoLote> marchant, outros;
    std::string numerosMarchant;
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        Q_Pedidos->GotoBookmark(b);
        if (EhMarchant()) {
            marchant.push_back(Atual());
            numerosMarchant += Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + ", ";
        } else {
            outros.push_back(Atual());
        }
    }
    // Returns from the walk to the first row, which here plays the part that the focused row plays
    // for a selection.
    DBGrid1->GotoRow(0);
    const bool referenciaMarchant = EhMarchant();
    const std::string aviso = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
                              numerosMarchant + "não serão incluidos no romaneio!";
    const bool haviaRomaneio = !sequencial_romaneio.empty();
    std::vector<PedidoLote> lote;
    if (!haviaRomaneio) {
        if (marchant.size() > 1 && outros.empty()) {
            ui::MessageDlg(kUmPorMarchant, ui::mtError, {ui::mbOK});
            return;
        }
        if (!marchant.empty() && !outros.empty()) ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
        lote = outros.empty() ? marchant : outros;
        // The batch cannot be empty at this point, because the list had rows and each went into
        // one of the two groups.
        if (!ObtemRomaneio(lote.front().pedido)) {
            sequencial_romaneio.clear();
            return;
        }
        gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    } else {
        if (Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty() &&
            Q_Pedido_Romaneio->FieldByName("MARCHANT")->AsInteger() > 0) {
            ui::MessageDlg("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                           {ui::mbOK});
            return;
        }
        if (referenciaMarchant) {
            ui::MessageDlg(aviso, ui::mtInformation, {ui::mbOK});
            if (outros.empty()) return;
        }
        lote = outros;
    }
    Vincula(lote, true);
    // Only a list created just now is numbered from 1; one that was already in hand or chosen
    // keeps its positions, with the new orders behind them.
    if (!haviaRomaneio && existe_romaneio != 1) Renumera();
    AtualizaPeso();
}

// Links a batch to the load list one order at a time. With numeraAntes each order gets the next
// free position; without it they are stored at 0 and the caller must run Renumera afterwards.
void TF_AdicionaPedidoRomaneio::Vincula(const std::vector<PedidoLote>& lote, bool numeraAntes) {
    auto maior = NovaQuery(sql::Q_OrdemCarregamento);
    maior->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    maior->Open();
    int ordem = maior->FieldByName("ORDEM")->AsInteger();
    std::string recusados;
    for (const PedidoLote& p : lote) {
        std::string usuario;
        core::TDateTime quando = 0;
        // The customer check is optional. When present, it can leave an order out and supplies the
        // user and time to record; when absent, the current user and the server's clock are used.
        if (contexto_.validaCliente && !contexto_.validaCliente(p.cliente, p.empresa, usuario, quando)) continue;
        if (!contexto_.validaCliente) {
            usuario = UsuarioAtual();
            quando = DataHoraServidor();
        }
        auto u = NovaQuery(sql::VinculaPedido);
        u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        u->ParamByName("ORDEM_CARREGAMENTO")->SetAsInteger(numeraAntes ? ordem + 1 : 0);
        u->ParamByName("USUARIO_INCLUSAO_ROMANEIO")->SetAsString(usuario);
        u->ParamByName("DATA_INCLUSAO_ROMANEIO")->SetAsDateTime(quando);
        u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(p.pedido);
        u->ExecSQL();
        // No row changed means the order was not linked, and its number goes into the closing
        // message. The position advances only on success: from a highest position of 4, with the
        // second of three orders refused, the first gets 5 and the third 6.
        if (u->RowsAffected() == 0) recusados += (recusados.empty() ? "" : ", ") + p.numero;
        else if (numeraAntes) ++ordem;
    }
    // Both lists are refreshed before the message, so the user reads it beside the actual result.
    RecarregaPedidos();
    AbreRomaneio();
    // Another user linked these first; they stay where they are.
    if (!recusados.empty())
        ui::MessageDlg("Os pedidos " + recusados + " já foram incluídos em outro romaneio e não foram incluídos neste!",
                       ui::mtWarning, {ui::mbOK});
}

// Gives the orders the positions 1, 2, 3 and so on, in the sequence the open query returns them;
// positions 2, 5 and 9 become 1, 2 and 3. A closed list is left alone.
void TF_AdicionaPedidoRomaneio::Renumera() {
    if (!Q_Pedido_Romaneio->Active()) return;
    // The keys are collected before the first update, so the walk over the list is finished when
    // the positions begin to change.
    std::vector<std::int64_t> pedidos;
    for (Q_Pedido_Romaneio->First(); !Q_Pedido_Romaneio->Eof(); Q_Pedido_Romaneio->Next())
        pedidos.push_back(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    int ordem = 1;
    for (std::int64_t pedido : pedidos) {
        auto u = NovaQuery(sql::OrdemPedido);
        u->ParamByName("ORDEM_CARREGAMENTO")->SetAsInteger(ordem++);
        u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        u->ExecSQL();
    }
    AbreRomaneio();
}

// Shows the load list's weight as the database totals it, and also locks the exit and opens the
// release once the list has orders. The add methods rely on that second effect.
void TF_AdicionaPedidoRomaneio::AtualizaPeso() {
    auto q = NovaQuery(sql::PesoRomaneio);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    q->Open();
    lblPesoRomaneio->SetCaption(core::FormatFloat("###,###,##0.000", q->FieldByName("PESO")->AsFloat()) + " KG");
    if (Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty()) {
        B_Sair->SetEnabled(false);
        b_enviar->SetEnabled(true);
    }
}

// Lets go of the load list on screen without changing the database. Clearing the number is what
// makes the next addition obtain a list again.
void TF_AdicionaPedidoRomaneio::Reinicia() {
    Q_Pedido_Romaneio->Close();
    sequencial_romaneio.clear();
    lblQtdePedidos->SetCaption("0");
    lblPesoRomaneio->SetCaption("0.000");
    gbRomaneio->SetCaption("Romaneio");
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Remove->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
    b_Sobe->SetEnabled(false);
    b_Desce->SetEnabled(false);
}

// Takes the selected orders, or all that may leave, out of the load list. Everything is checked
// before the first change, the orders go out in a single statement, and a list left empty is
// deleted.
void TF_AdicionaPedidoRomaneio::RemoveSelecionados(bool todos) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;  // nothing to take out
    // Key 0 is emptied first, since a leftover entry would be removed along with the chosen
    // orders.
    LimpaClausulaIn(0);
    if (todos) {
        // Removing everything is done by selecting the rows and continuing on the common path.
        DBGrid2->ClearSelection();
        // The loading-order variant leaves the orders with lots where they are.
        for (db::Bookmark b : DBGrid2->DisplayRows()) {
            bool livre = true;
            if (carregamento_)
                DBGrid2->ReadRecord(b, [&] { livre = Q_Pedido_Romaneio->FieldByName("QDTE_EXPEDIDO")->AsFloat() <= 0; });
            if (livre) DBGrid2->SelectRow(b, true);
        }
        if (carregamento_ && DBGrid2->SelectedRows().empty()) return;  // every order has lots: nothing to do
    }
    if (DBGrid2->SelectedRows().empty()) {
        ui::MessageDlg(kSelecione, ui::mtError, {ui::mbOK});
        core::Abort();
    }
    std::vector<std::int64_t> remover;
    for (db::Bookmark b : DBGrid2->DisplayRows()) {
        if (!DBGrid2->RowSelected(b)) continue;
        Q_Pedido_Romaneio->GotoBookmark(b);
        // One invoiced order stops the whole removal; nothing has been written yet, so the orders
        // before it stay too. The exception from Abort reaches FormCloseQuery, which then keeps
        // the window open.
        if (Q_Pedido_Romaneio->FieldByName("SITUACAO")->AsString() == "F") {
            ui::MessageDlg("Operação não Permitida! O Pedido (" +
                               Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + "), está Faturado!",
                           ui::mtError, {ui::mbOK});
            LimpaClausulaIn(0);
            core::Abort();
        }
        remover.push_back(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    }
    // The removing statement receives no parameters; the orders entered under key 0 tell it what
    // to take out.
    for (std::int64_t p : remover) InsereClausulaIn(0, Variant(p));
    NovaQuery(sql::RemovePedidos)->ExecSQL();
    RecarregaPedidos();
    AbreRomaneio();
    if (!Q_Pedido_Romaneio->IsEmpty()) {
        AtualizaPeso();
        // Closes the gap: after the second of four orders leaves, the others stand at 1, 2 and 3.
        Renumera();
    } else {
        auto d = NovaQuery(carregamento_ ? sql::CarregamentoExcluiRomaneio : sql::ExcluiRomaneio);
        // The number must be read before Reinicia clears it.
        d->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        d->ExecSQL();
        Reinicia();
        b_Romaneio->SetEnabled(false);
        b_Romaneio->SetVisible(false);
    }
    // Here the variant lets go of the list even when orders with picked items stayed in it; they
    // remain linked in the database and only leave the screen.
    if (carregamento_ && todos) Reinicia();
    LimpaClausulaIn(0);
}

// Moves the current order one way through a single statement, then reopens the list.
void TF_AdicionaPedidoRomaneio::Move(bool sobe) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    const std::int64_t pedido = Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    auto q = NovaQuery(sobe ? sql::Adianta : sql::Retarda);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->ExecSQL();
    AbreRomaneio();
    // Reopening loses the place, so the moved order is found again and a repeated click moves the
    // same one.
    Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", db::Value(pedido));
}

// ---- release and closing ----------------------------------------------------------------------

// The delivery order turned round first where the company delivers in reverse of the loading.
void TF_AdicionaPedidoRomaneio::ExpedeRomaneio(std::int64_t romaneio, const std::string& observacoes,
                                               bool inverteOrdem) {
    auto e = NovaQuery(sql::Expede);
    // The transaction begins before the order is turned round, so inversion and release are
    // committed together, and Commit is reached only when both statements have run.
    db::Transaction transacao(*e->Database());
    if (inverteOrdem) {
        auto inv = NovaQuery(sql::Q_Inverte_Ordem);
        inv->ParamByName("p_sequencial_romaneio")->SetAsInteger(romaneio);
        inv->ExecSQL();
    }
    e->ParamByName("OBSERVACOES")->SetAsString(observacoes);
    e->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    e->ExecSQL();
    transacao.Commit();
}

// Releases the load list if each check in turn agrees: freight, the customers' state at the tax
// authority, and the company's order setting. It returns true only after the release, and
// FormCloseQuery uses that to decide whether the window may close.
bool TF_AdicionaPedidoRomaneio::EnviaExpedicao() {
    if (sequencial_romaneio.empty()) return false;
    const std::int64_t romaneio = Romaneio();
    // The freight check is optional; without one the release goes on.
    if (contexto_.validaFrete && !contexto_.validaFrete(romaneio)) return false;
    {
        std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(new TF_ExpedicaoNovoConsultaClienteSefaz(this));
        consulta->gerenciaConsultaClienteSefaz(romaneio);
        // A blocked customer ends the release with no way round it.
        if (consulta->bloqueado) {
            ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio +
                               ") possui Cliente(s) Bloqueado(s). \n" + consulta->sMsg,
                           ui::mtError, {ui::mbOK});
            return false;
        }
        // Customers who could not be consulted need two agreements: the user's Yes and then the
        // dialog's own validation.
        if (consulta->qtdeNaoConsultado > 0) {
            if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                               "Expedição?",
                               ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
                return false;
            if (!consulta->validarPedidosSemConsulta()) return false;
        }
    }
    bool inverteOrdem = false;
    // Only the ordinary window reads the setting; the loading-order variant releases the order as
    // loaded.
    if (!carregamento_) {
        auto p = NovaQuery(sql::UtilizaOrdemEntrega);
        p->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa);
        p->Open();
        // A company without the setting cannot release, because the direction of the delivery
        // order would be unknown.
        if (p->IsEmpty()) {
            ui::MessageDlg("É necessário configurar o tipo da ordem do romaneio \nno programa de parâmetros de vendas. ",
                           ui::mtWarning, {ui::mbOK});
            return false;
        }
        inverteOrdem = p->FieldByName("UTILIZA_ORDEM_ENTREGA")->AsInteger() == 1;
    }
    ExpedeRomaneio(romaneio, Edit1->Text(), inverteOrdem);
    // The screen is reset only after the release has gone through, so a failure leaves the number
    // and the notes for another try.
    Reinicia();
    Edit1->SetText("");
    HabilitaBotaoRomaneio();
    return true;
}

void TF_AdicionaPedidoRomaneio::b_enviarClick(ui::Component*) { EnviaExpedicao(); }

// Keeps a load list from being left behind unreleased. With no orders in it the window closes as
// requested; in the ordinary window the user either releases it or has it undone.
void TF_AdicionaPedidoRomaneio::FormCloseQuery(ui::Component*, bool& CanClose) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    if (carregamento_) {
        CanClose = false;  // release or empty the load list first
        return;
    }
    if (ui::MessageDlg("Deseja enviar o romaneio gerado para expedição ?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) ==
        ui::mrYes) {
        // A Yes whose checks then fail keeps the window open.
        CanClose = EnviaExpedicao();
        return;
    }
    try {
        // A No takes the orders out again and deletes the emptied load list.
        RemoveSelecionados(true);
    } catch (const core::EAbort&) {
        CanClose = false;
        return;
    }
    // The window closes only if the removal really left nothing.
    CanClose = !Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty();
}

void TF_AdicionaPedidoRomaneio::FormResize(ui::Component*) {
    // The space beside the two panels is shared between the grids, the order list taking five
    // units more than half. With 910 free it gets (910 + 10) / 2 = 460.
    const int livre = ClientWidth() - pnlSetas->Width() - pnlOrdem->Width();
    gbPedidos->SetWidth((livre + 10) / 2);
    lblObservacoes->SetLeft(gbPedidos->Width() + pnlSetas->Width());
    Edit1->SetLeft(lblObservacoes->Left());
}

// ---- the loading-order variant ------------------------------------------------------------

bool TF_AdicionaPedidoRomaneio::VinculaNaPosicao(const std::vector<PedidoLote>& lote, int posicao) {
    LimpaClausulaIn(0);
    // The checking statement finds the batch under key 0, which is emptied again right after the
    // reading so that no later use picks it up.
    for (const PedidoLote& p : lote) InsereClausulaIn(0, Variant(p.pedido));
    auto c = NovaQuery(sql::ValidaObjetoCusto);
    c->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    c->Open();
    LimpaClausulaIn(0);
    // A non-null order in the answer is the one that does not fit; null means that the batch
    // agrees.
    if (!c->FieldByName("SEQUENCIAL_PEDIDO")->IsNull()) {
        ui::MessageDlg("A categoria do pedido (" + c->FieldByName("SEQUENCIAL_PEDIDO")->AsString() +
                           ") não possui o mesmo objeto de custo do romaneio!",
                       ui::mtError, {ui::mbOK});
        return false;
    }
    std::string recusados;
    for (const PedidoLote& p : lote) {
        // User and time have values before the optional customer check, which may replace them.
        std::string usuario = UsuarioAtual();
        core::TDateTime quando = DataHoraServidor();
        if (contexto_.validaCliente && !contexto_.validaCliente(p.cliente, p.empresa, usuario, quando)) continue;
        auto u = NovaQuery(sql::VinculaPedido);
        u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        u->ParamByName("ORDEM_CARREGAMENTO")->SetAsInteger(posicao);
        u->ParamByName("USUARIO_INCLUSAO_ROMANEIO")->SetAsString(usuario);
        u->ParamByName("DATA_INCLUSAO_ROMANEIO")->SetAsDateTime(quando);
        u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(p.pedido);
        u->ExecSQL();
        if (u->RowsAffected() == 0) recusados += (recusados.empty() ? "" : ", ") + p.numero;
    }
    if (!recusados.empty())
        ui::MessageDlg("Os pedidos " + recusados + " já foram incluídos em outro romaneio e não foram incluídos neste!",
                       ui::mtWarning, {ui::mbOK});
    return true;
}

// The loading-order counterpart of AdicionaSelecionados. It does not split the batch: a forbidden
// mix is refused as a whole instead of being reduced to the ordinary orders.
void TF_AdicionaPedidoRomaneio::AdicionaSelecionadosCarregamento() {
    if (!Q_Pedidos->Active() || DBGrid1->SelectedRows().empty()) {
        ui::MessageDlg(kSelecione, ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const db::Bookmark foco = Q_Pedidos->GetBookmark();
    std::vector<PedidoLote> lote;
    int marchant = 0;
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        if (!DBGrid1->RowSelected(b)) continue;
        Q_Pedidos->GotoBookmark(b);
        if (EhMarchant()) ++marchant;
        lote.push_back(Atual());
    }
    Q_Pedidos->GotoBookmark(foco);
    // A marchant order goes only alone.
    if (marchant > 1 || (marchant == 1 && lote.size() > 1)) {
        ui::MessageDlg(kUmPorMarchant, ui::mtError, {ui::mbOK});
        return;
    }
    const bool haviaRomaneio = !sequencial_romaneio.empty();
    if (!haviaRomaneio) {
        // The cursor is back on the focused row, so that order is the reference for a new load
        // list.
        if (!ObtemRomaneio(Atual().pedido)) {
            sequencial_romaneio.clear();
            return;
        }
        gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    } else if (Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty() &&
               Q_Pedido_Romaneio->FieldByName("MARCHANT")->AsInteger() > 0 &&
               Q_Pedidos->FieldByName("COMPOSICAO")->AsString() == "R") {
        ui::MessageDlg("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                       {ui::mbOK});
        return;
    }
    auto maior = NovaQuery(sql::Q_OrdemCarregamento);
    maior->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
    maior->Open();
    // One addition shares one position.
    const int posicao = maior->FieldByName("ORDEM")->AsInteger() + static_cast<int>(lote.size());
    if (!VinculaNaPosicao(lote, posicao)) {
        RecarregaPedidos();
        AbreRomaneio();
        return;
    }
    RecarregaPedidos();
    AbreRomaneio();
    // For a list already in hand that was not chosen as existing, the shared position is replaced
    // by the number of orders now linked. If one of three was refused after four earlier ones, the
    // count is 6 and the added orders move from 7 to 6.
    if (existe_romaneio != 1 && haviaRomaneio) {
        auto n = NovaQuery(sql::QuantidadePedidos);
        n->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        n->Open();
        // The batch may still hold refused orders, so the load list's number is passed along with
        // each order.
        for (const PedidoLote& p : lote) {
            auto u = NovaQuery(sql::PosicaoPedido);
            u->ParamByName("ORDEM_CARREGAMENTO")->SetAsInteger(n->FieldByName("QTDE")->AsInteger());
            u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(p.pedido);
            u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
            u->ExecSQL();
        }
        AbreRomaneio();
    } else if (existe_romaneio != 1) {
        Renumera();
    }
    AtualizaPeso();
}

// Adds each listed order in the loading-order variant. A new load list takes them as one batch,
// while a list already in hand takes them one by one.
void TF_AdicionaPedidoRomaneio::AdicionaTodosCarregamento() {
    // Reads the count from the current row of the list as it stands, before the reload.
    if (Q_Pedidos->Active() && !Q_Pedidos->IsEmpty() && Q_Pedidos->FieldByName("QTDE_MARCHANT")->AsInteger() > 1) {
        ui::MessageDlg(kUmPorMarchant, ui::mtError, {ui::mbOK});
        return;
    }
    RecarregaPedidos();
    if (Q_Pedidos->IsEmpty()) return;
    std::vector<PedidoLote> lote;
    for (db::Bookmark b : DBGrid1->DisplayRows()) {
        Q_Pedidos->GotoBookmark(b);
        lote.push_back(Atual());
    }
    DBGrid1->GotoRow(0);
    auto maior = NovaQuery(sql::Q_OrdemCarregamento);
    if (sequencial_romaneio.empty()) {
        if (!ObtemRomaneio(lote.front().pedido)) {
            sequencial_romaneio.clear();
            return;
        }
        gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
        // The parameter is bound in each branch and not above, because a new list has its number
        // only after ObtemRomaneio.
        maior->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        maior->Open();
        // The batch shares one position at first; Renumera then spreads it out, unless the list
        // was a chosen one.
        if (VinculaNaPosicao(lote, maior->FieldByName("ORDEM")->AsInteger() + static_cast<int>(lote.size()))) {
            RecarregaPedidos();
            AbreRomaneio();
            if (existe_romaneio != 1) Renumera();
        }
    } else {
        // Each order on its own, at the next place; a mismatching cost object stops there.
        maior->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(Romaneio());
        maior->Open();
        int posicao = maior->FieldByName("ORDEM")->AsInteger();
        for (const PedidoLote& p : lote) {
            // From a highest position of 4, three orders are offered 5, 6 and 7. The number
            // advances even when an order is skipped, so a gap can remain. On a mismatch the
            // orders linked before it stay.
            if (!VinculaNaPosicao({p}, ++posicao)) break;
            AbreRomaneio();
        }
    }
    // Both lists are refreshed here also after a stopped batch, so the screen shows what was
    // really linked.
    RecarregaPedidos();
    AbreRomaneio();
    AtualizaPeso();
}

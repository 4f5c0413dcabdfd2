// The outgoing-note editor: its components in U_Faturamento_Nota_Saida.form, its
// statements in U_Faturamento_Nota_Saida.sql, its totals in TotaisNota.cpp.
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.h"

#include <utility>

#include "invoicing/invoiced_notes/CamposNota.h"
#include "invoicing/outgoing_note/TitulosNota.h"
#include "invoicing/outgoing_note/TotaisNota.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

// Drives the editor of one outgoing note, whose row arrives through the data source in the
// context. Showing the form locks the header, opens items, taxes, discounts and titles by the
// note's key, then works out the totals, which need the item list open. The searches write the
// chosen key into the note row, putting it in editing first, and run the matching rule. Steps that
// work from stored data, such as the taxes or a new item, save the note beforehand and go on
// editing it. Line of business and invoicing method decide which statements run.
TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

namespace sql = U_Faturamento_Nota_Saida_sql;

namespace {

// A named statement as one text (the searches take the whole of it).
std::string Sql(const std::vector<std::string>& linhas) {
    // The line break goes in front of a line once there is text before it, so {"a", "b"} becomes
    // "a", a break and "b", with none at the end.
    std::string texto;
    for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
    return texto;
}

using notas_faturadas::Inteiro;
using notas_faturadas::Texto;
std::string Dinheiro(core::Currency v) { return core::FormatFloat(",0.00", v.ToDouble()); }

}  // namespace

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(ui::Component* AOwner, TContextoNotaSaida contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    // The components must exist before anything below, which works through their pointers.
    CriaComponentes(this);
    for (ui::DBEdit* e : {edNumero, edEspecie, edSerie, edEmissao, edSaida, edPedido, edCliente, edCategoria,
                          edSeloNumero, edSeloDigito, edSeloSerie, edEspecieVolumes, edQuantidadeVolumes, edMarca,
                          edPesoLiquido, edPesoBruto, edTransportadora, edFrete, edAliquotaFrete})
        e->SetDataSource(contexto_.nota);
    for (ui::DBText* t : {txtCliente, txtCategoria, txtTotalProdutosItens, txtTransportadora})
        t->SetDataSource(contexto_.nota);
    for (ui::DBMemo* m : {mmObservacaoCorpo, mmObservacoes}) m->SetDataSource(contexto_.nota);
    rgTipoFrete->SetDataSource(contexto_.nota);
    FirstTabField = edNumero;
    // The full height is kept here because FormShow may shorten the header. It subtracts from this
    // value, not from the current height, so showing the form twice does not shorten it twice.
    alturaCabecalho_ = pnlCabecalho->Height();
    for (auto [destino, texto] : {std::pair{&Upd_Item_Saida->InsertSQL(), &sql::Upd_Item_Saida_InsertSQL},
                                  std::pair{&Upd_Item_Saida->ModifySQL(), &sql::Upd_Item_Saida_ModifySQL}}) {
        // Clear comes first so that the named statement replaces whatever text the component
        // already holds instead of being appended to it.
        destino->Clear();
        for (const std::string& l : *texto) destino->Add(l);
    }
    Q_Item_Saida->SetCachedUpdates(true);
    TContextoNotaSaidaItem item;
    item.itens = DS_Item_Saida;
    item.nota = contexto_.nota;
    // Narrower than FrigSoap(): a SOAP company gives false here, as does a note without a company
    // code. The callbacks of this context capture the form, so they may be called just as long as
    // it exists.
    item.frig = [this] {
        const std::int64_t empresa = Inteiro(Nota(), "CODIGO_EMPRESA");
        return empresa && core::UpperCase(RamoAtividadeEmpresa(empresa)) == "FRIG";
    };
    item.calculo = [this] { return Calculo(); };
    // The text coming from the item form replaces the one AdicionaItem left in Log_Korva; nothing
    // is appended.
    item.auditoria = [this](const std::string& texto) { Log_Korva = texto; };
    item.recalculaPeso = [this] { RecalculaPesoB(); };
    item_ = ui::CreateForm<TF_Faturamento_Nota_Saida_Item>(this, F_Faturamento_Nota_Saida_Item, std::move(item));
}

// Builds the form on an empty context: Nota() is then null and the optional callbacks are unset,
// which is why they are tested before being called.
TF_Faturamento_Nota_Saida* TF_Faturamento_Nota_Saida::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Faturamento_Nota_Saida>(AOwner, F_Faturamento_Nota_Saida, TContextoNotaSaida{});
}

db::DataSet* TF_Faturamento_Nota_Saida::Nota() const { return contexto_.nota ? contexto_.nota->DataSet() : nullptr; }
std::int64_t TF_Faturamento_Nota_Saida::Chave() const { return Inteiro(Nota(), "SEQUENCIAL_NOTA_SAIDA"); }

// The company code is tested before the lookup, so a note without one counts as neither line.
// Upper-casing lets a line stored as "frig" match.
bool TF_Faturamento_Nota_Saida::FrigSoap() const {
    const std::int64_t empresa = Inteiro(Nota(), "CODIGO_EMPRESA");
    if (!empresa) return false;
    const std::string ramo = core::UpperCase(RamoAtividadeEmpresa(empresa));
    return ramo == "FRIG" || ramo == "SOAP";
}

// A setting that is null or empty gives an empty string, which equals none of the METODO_ names;
// such an installation therefore falls in the "any other method" branches, for instance freight
// without IPI in the totals.
std::string TF_Faturamento_Nota_Saida::Calculo() const {
    const Variant v = LeConfiguracao("calculo_faturamento");
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}

// The query is closed before its text is replaced, and the parameter is bound after, since it
// comes from the new text. A statement passed here must have SEQUENCIAL_NOTA_SAIDA and no other
// parameter left to fill; Q_Titulos has more, so AbreTitulos repeats these steps itself.
void TF_Faturamento_Nota_Saida::Abre(db::Query* q, const std::vector<std::string>& texto) {
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : texto) q->SQL().Add(l);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(Chave());
    q->Open();
}

// FormShow runs this ahead of the marchant branch and of the rules of the searches, so a control
// they enable later stays enabled. Called after them, it would undo their work.
void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (ui::Control* c : {static_cast<ui::Control*>(edFrete), static_cast<ui::Control*>(edAliquotaFrete),
                           static_cast<ui::Control*>(edNumero), static_cast<ui::Control*>(edEmissao),
                           static_cast<ui::Control*>(edSaida), static_cast<ui::Control*>(edPedido),
                           static_cast<ui::Control*>(edCliente), static_cast<ui::Control*>(edCategoria),
                           static_cast<ui::Control*>(b_pedido), static_cast<ui::Control*>(b_cliente),
                           static_cast<ui::Control*>(b_categoria), static_cast<ui::Control*>(grdDescontos)})
        c->SetEnabled(false);
}

void TF_Faturamento_Nota_Saida::FormShow(ui::Component* Sender) {
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(Sender);
    {
        const Variant p = LeConfiguracao("plano_contas_unificado");
        double n = 0;
        // The setting is text: "1" gives 1 and a fraction is cut, while null, empty or non-numeric
        // text gives 0. A value of 1 makes the titles grid head its column "Conta Contábil"
        // further down.
        plano_contas_unificado = p.IsNull() || p.IsEmpty() ? 0 : core::TryStrToFloat(p.AsString(), n) ? int(n) : 0;
    }
    const bool frigSoap = FrigSoap();
    // The statement depends on the line of business, so a column may be missing from one of them;
    // the formats below use FindField and skip a column that is not there.
    Abre(Q_Item_Saida, frigSoap ? sql::Q_Item_Saida_MetodoC : sql::Q_Item_Saida);
    for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "QUANTIDADE"})
        if (db::Field* f = Q_Item_Saida->FindField(c)) f->SetDisplayFormat(",0.000");
    if (db::Field* f = Q_Item_Saida->FindField("VALOR_TOTAL")) f->SetDisplayFormat(",0.00");
    if (db::Field* f = Q_Item_Saida->FindField("DESCONTO")) f->SetDisplayFormat("0.00");
    Abre(Q_Tributacao_Saida, sql::Q_Tributacao_Saida);
    LeDescontos();
    grdTitulos->Columns(5)->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    AbreTitulos();
    edEspecie->SetEnabled(!frigSoap);
    edSerie->SetEnabled(!frigSoap);
    // The note stores the condition's key but the box shows its code, hence the lookup. "0" stands
    // for no condition: Edit3Exit looks nothing up for it and RecusaGeracao refuses it.
    const std::int64_t condicao = Inteiro(Nota(), "SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (!condicao) {
        Edit3->SetText("0");
    } else {
        const Variant codigo = BuscaValor("KORVA_VEN.Condicao_pagamento", "Codigo_Condicao_Pagamento",
                                          "Sequencial_Condicao_Pagamento", Variant(condicao));
        Edit3->SetText(codigo.IsNull() || codigo.IsEmpty() ? "0" : codigo.AsString());
    }
    // RegraPedido compares a chosen order with this number to tell a change from the order the
    // note was shown with.
    numero_pedido = Texto(Nota(), "NUMERO_PEDIDO");
    PageControl1->SetActivePage(tsItens);
    // Without the marchant callback the header stays locked. With it, a missing lot count or one
    // of zero or less opens the controls; once lots are distributed, say 2, this branch enables
    // just the exit button.
    if (contexto_.marchant && contexto_.marchant()) {
        if (!contexto_.lotesDistribuidos || contexto_.lotesDistribuidos() <= 0) HabilitaControles(this, true);
        else B_Sair->SetEnabled(true);
    }
    // A company without fiscal seals: the seal row is left out of the header.
    const Variant selo = BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA",
                                    Variant(Inteiro(Nota(), "CODIGO_EMPRESA")));
    // Null, empty or a value other than "1" counts as no seals.
    const bool usaSelo = !selo.IsNull() && !selo.IsEmpty() && selo.AsString() == "1";
    for (ui::Control* c : {static_cast<ui::Control*>(edSeloNumero), static_cast<ui::Control*>(edSeloDigito),
                           static_cast<ui::Control*>(edSeloSerie), static_cast<ui::Control*>(lblSeloFiscal),
                           static_cast<ui::Control*>(lblSeloSerie)})
        c->SetVisible(usaSelo);
    pnlCabecalho->SetHeight(usaSelo ? alturaCabecalho_ : alturaCabecalho_ - 22);
    // Last, because it walks Q_Item_Saida, opened above, and writes to the note row. A note that
    // was in Browse is in editing from here on.
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::LeDescontos() {
    Abre(Q_Desconto_Nota, sql::Q_Desconto_Nota);
    for (const char* c : {"VALOR"})
        if (db::Field* f = Q_Desconto_Nota->FindField(c)) f->SetDisplayFormat(",0.00");
}

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    db::DataSet* nota = Nota();
    // Without an open note that has a key there is nothing to total. A note not stored yet may
    // come here, and its labels are then left as they are.
    if (!nota || !nota->Active() || !Chave()) return;
    const notas_saida::TTotaisNota t = notas_saida::TotaisNota(Chave(), FrigSoap(), Calculo());
    double quantidade = 0;
    // The quantity is summed from the open item list, while the three amounts come from the
    // database: rows of 2.5 and 3 give 5.5 volumes. An empty list gives 0.
    for (Q_Item_Saida->First(); !Q_Item_Saida->Eof(); Q_Item_Saida->Next())
        quantidade += Q_Item_Saida->FieldByName("QUANTIDADE")->AsFloat();
    LeDescontos();
    lblTotalProdutos->SetCaption(Dinheiro(t.produtos));
    lblTotalDescontos->SetCaption(Dinheiro(t.descontos));
    lblTotalNota->SetCaption(Dinheiro(t.total));
    // Edit is called just from Browse; a note being inserted or edited already takes values, and
    // calling it there could disturb the pending row. The amounts stay in the row until the note
    // is saved.
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("VALOR_TOTAL")->SetAsCurrency(t.total);
    nota->FieldByName("TOTAL_PRODUTOS")->SetAsCurrency(t.produtos);
    nota->FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(quantidade);
}

// Reads the discounts again at a change of page, so a page opened after other work shows what the
// database holds by then.
void TF_Faturamento_Nota_Saida::PageControl1Change(ui::Component*) { LeDescontos(); }

void TF_Faturamento_Nota_Saida::edTransportadoraExit(ui::Component*) {
    db::DataSet* nota = Nota();
    if (!nota || !nota->Active()) return;
    const Variant nome = BuscaValor("KORVA_VEN.Transportadora", "Razao_Social", "Sequencial_Transportadora",
                                    Variant(Inteiro(nota, "SEQUENCIAL_TRANSPORTADORA")));
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    // A carrier that is not found clears the name, so the note does not keep the name of the one
    // before. b_transportadoraClick calls this handler directly, because setting the key from code
    // does not make the box lose focus.
    nota->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_Faturamento_Nota_Saida::edTransportadoraKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_transportadoraClick(Sender);
}

void TF_Faturamento_Nota_Saida::b_transportadoraClick(ui::Component*) {
    if (edTransportadora->CanFocus()) edTransportadora->SetFocus();
    const Variant v = PesquisaGlobal2().Open(Sql(sql::PesquisaTransportadora), 2, 1, 1, pgWordSearch);
    // A null or empty result means nothing was chosen; the method leaves before Edit, so a
    // cancelled search does not put the note in editing. The other searches do the same.
    if (v.IsNull() || v.IsEmpty()) return;
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(v.AsInteger());
    edTransportadoraExit(edTransportadora);
}

// ---- the searches of a marchant load list's note ------------------------------------------

void TF_Faturamento_Nota_Saida::b_pedidoClick(ui::Component*) {
    if (edPedido->CanFocus()) edPedido->SetFocus();
    // Without the callback the load list is 0, and the search is narrowed by that number.
    const std::int64_t romaneio = contexto_.romaneio ? contexto_.romaneio() : 0;
    const Variant v =
        PesquisaGlobal2().Open(Sql(sql::PesquisaPedido), {{"ROMANEIO", Variant(romaneio)}}, 1, 3, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("NUMERO_PEDIDO")->SetAsString(v.AsString());
    RegraPedido(v.AsString());
}

// A FRIG/SOAP note takes only an order of the load list it is invoiced from; another order
// than the one shown brings its own category, and a number of no order frees the category.
void TF_Faturamento_Nota_Saida::RegraPedido(const std::string& numero) {
    const std::int64_t romaneio = contexto_.romaneio ? contexto_.romaneio() : 0;
    // This check comes before the comparison with numero_pedido, so a FRIG/SOAP note has even its
    // present order looked up in the load list. Abort then ends the step before the order and
    // category fields below are written.
    if (FrigSoap()) {
        auto q = NovaQuery(sql::Q_ValidaPedido);
        q->ParamByName("PEDIDO")->SetAsString(numero);
        q->ParamByName("ROMANEIO")->SetAsInteger(romaneio);
        q->Open();
        if (q->IsEmpty()) {
            ui::ShowMessage("O Pedido digitado não consta no Romaneio a ser Faturado !!!");
            if (edPedido->CanFocus()) edPedido->SetFocus();
            core::Abort();
        }
    }
    // The order the note was shown with keeps the category in the row. With "1520" shown, choosing
    // "1520" stops here; "1521" goes on to the lookup.
    if (numero == numero_pedido) return;
    auto q = NovaQuery(sql::PedidoDaEmpresa);
    q->ParamByName("PEDIDO")->SetAsString(numero);
    q->ParamByName("EMPRESA")->SetAsInteger(contexto_.empresaRomaneio ? contexto_.empresaRomaneio() : 0);
    q->Open();
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    // Found or not, the three fields are written together, so the row does not mix two orders. A
    // found order brings its category and locks the box and its button; otherwise the keys become
    // 0, the description is emptied and both are enabled.
    const bool achou = !q->IsEmpty();
    nota->FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(achou ? q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0);
    nota->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        ->SetAsInteger(achou ? q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger() : 0);
    nota->FieldByName("DESCRICAO_CATEGORIA")
        ->SetAsString(achou ? q->FieldByName("DESCRICAO_CATEGORIA")->AsString() : std::string());
    edCategoria->SetEnabled(!achou);
    b_categoria->SetEnabled(!achou);
}

bool TF_Faturamento_Nota_Saida::ClienteBloqueado(std::int64_t cliente) {
    auto q = NovaQuery(sql::BloqueioCliente);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    q->Open();
    // No row means not blocked, and so does a row of another type; the type is read from the first
    // row.
    return !q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "B";
}

void TF_Faturamento_Nota_Saida::b_clienteClick(ui::Component*) {
    if (edCliente->CanFocus()) edCliente->SetFocus();
    // Outside method C a note of an order takes a customer of the order's representative.
    const std::int64_t pedido = Inteiro(Nota(), "SEQUENCIAL_PEDIDO");
    // Both conditions are needed: a note without an order has no representative to narrow by, and
    // under METODO_C even a note of order 45 searches the general customer list.
    const bool doRepresentante = Calculo() != "METODO_C" && pedido != 0;
    const Variant v = doRepresentante ? PesquisaGlobal2().Open(Sql(sql::PesquisaClienteDoRepresentante),
                                                               {{"PEDIDO", Variant(pedido)}}, 3, 1, 1, pgWordSearch)
                                      : PesquisaGlobal2().Open(Sql(sql::PesquisaCliente), 3, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("CODIGO_CLIENTE")->SetAsInteger(v.AsInteger());
    RegraCliente();
}

void TF_Faturamento_Nota_Saida::RegraCliente() {
    db::DataSet* nota = Nota();
    const std::int64_t cliente = Inteiro(nota, "CODIGO_CLIENTE");
    if (ClienteBloqueado(cliente)) {
        ui::MessageDlg("Não é possível realizar esta operação com um cliente bloqueado !", ui::mtError, {ui::mbOK});
        if (edCliente->CanFocus()) edCliente->SetFocus();
        return;
    }
    const Variant nome = BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", Variant(cliente));
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("RAZAO_SOCIAL")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_Faturamento_Nota_Saida::edCategoriaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // The key respects the button's state, so a category locked by RegraPedido cannot be changed
    // through F3 either.
    if (Key == ui::VK_F3 && b_categoria->Enabled()) b_categoriaClick(Sender);
}

void TF_Faturamento_Nota_Saida::edCategoriaExit(ui::Component*) {
    db::DataSet* nota = Nota();
    if (!nota || !nota->Active()) return;
    const Variant d = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 Variant(Inteiro(nota, "SEQUENCIAL_CATEGORIA_PEDIDO")));
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    // An unknown category empties the description instead of leaving the former one beside the new
    // key.
    nota->FieldByName("DESCRICAO_CATEGORIA")->SetAsString(d.IsNull() ? std::string() : d.AsString());
}

// Choosing the category of a marchant note is how its item is added.
void TF_Faturamento_Nota_Saida::b_categoriaClick(ui::Component*) {
    if (edCategoria->CanFocus()) edCategoria->SetFocus();
    const Variant v = PesquisaGlobal2().Open(Sql(sql::PesquisaCategoria), 2, 1, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(v.AsInteger());
    // The description is filled in before AdicionaItem, which saves the note: called the other way
    // round, the row would be stored with the former category's text.
    edCategoriaExit(edCategoria);
    AdicionaItem();
}

// A new item of the note through the item form; the note is stored first, so that the item
// has its note in the database.
void TF_Faturamento_Nota_Saida::AdicionaItem() {
    db::DataSet* nota = Nota();
    // The text is put together before the save and before the item exists, so its total is the one
    // the note had without the new item.
    Log_Korva = "(Inclusão - Itens NF) - Nota Saída: " + Texto(nota, "NOTA_SAIDA") + " - Valor Total: " +
                Texto(nota, "VALOR_TOTAL") + " - Usuário: " + UsuarioAtual() + " - Data: " +
                core::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
    RegistraLogAuditoria(Log_Korva, "insert", "F_Faturamento_Nota_Saida");
    SalvaEContinua();
    item_->NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    // The key is held because RecalculaPesoB may have the caller read its list again, and the
    // current row could then be another note. The second totals run just when the same note is
    // still current; otherwise they would be written into the wrong row.
    const std::int64_t chave = Chave();
    RecalculaPesoB();
    // Method B reads the list again, which drops the totals just put in the note row: they
    // are worked out again on the weights the block left.
    if (Calculo() == "METODO_B" && Chave() == chave) Atualiza_Totais();
}

// Recomputes the weights in the database, then has the caller read the notes again so the row
// shows them. Outside METODO_B it returns at once, so both AdicionaItem and the item form's
// callback can call it without testing the method.
void TF_Faturamento_Nota_Saida::RecalculaPesoB() {
    if (Calculo() != "METODO_B") return;
    const std::int64_t chave = Chave();
    auto q = NovaQuery(sql::CalculaPesoB);
    q->ParamByName("SEQUENCIAL")->SetAsInteger(chave);
    q->ExecSQL();
    if (contexto_.releNotas) contexto_.releNotas();
    db::DataSet* nota = Nota();
    // Reading the list again leaves the note in Browse. Editing is resumed just when the row is
    // still the note whose weights were computed, so another note that became current is not
    // opened for changes.
    if (nota && !nota->IsEmpty() && Chave() == chave && nota->State() == db::DataSetState::Browse) nota->Edit();
}

// The note is saved first (its taxes are computed from what is stored) and stays in editing.
void TF_Faturamento_Nota_Saida::SalvaEContinua() {
    db::DataSet* nota = Nota();
    // A note in Browse has nothing pending and is left in Browse; that is why the callers that
    // write to the row afterwards test the state again.
    if (nota->State() == db::DataSetState::Edit || nota->State() == db::DataSetState::Insert) {
        Grava();
        nota->Edit();
    }
}

void TF_Faturamento_Nota_Saida::b_gerarClick(ui::Component*) {
    // Moving the focus off the box being typed in lets it hand its text to the field, so the save
    // below includes it.
    if (grdTributacao->CanFocus()) grdTributacao->SetFocus();
    SalvaEContinua();
    auto q = NovaQuery(sql::GeraTributacao);
    q->ParamByName("sequencial_nota_saida")->SetAsInteger(Chave());
    q->ExecSQL();
    // The grid still holds the rows read before the generation, so it is opened again. The
    // operation nature is also read from the database after the generation and copied into the
    // note being edited.
    Abre(Q_Tributacao_Saida, sql::Q_Tributacao_Saida);
    auto n = NovaQuery(sql::NaturezaNota);
    n->ParamByName("sequencial_nota_saida")->SetAsInteger(Chave());
    n->Open();
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString(n->FieldByName("CODIGO")->AsString());
    nota->FieldByName("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(n->FieldByName("DESCRICAO")->AsString());
}

void TF_Faturamento_Nota_Saida::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    // The base class closes first, then the caller is told the load list's key, read from the note
    // row, which must still be reachable at that point.
    TF_DetailGrid2::FormClose(Sender, Action);
    if (contexto_.fechou) contexto_.fechou(Inteiro(Nota(), "SEQUENCIAL_ROMANEIO"));
}

// ---- the titles tab ---------------------------------------------------------------------

struct TRecusaTitulosTela {
    std::string mensagem;
    // Not owned. Recusa uses it without a null test, so it must point to a box of the form;
    // CampoDa returns one for each value it is given.
    ui::Edit* campo;
};

// Text that is not a number gives 0, and a fraction is cut toward zero. The exit handlers and the
// refusals read 0 as nothing informed, so "abc" and an empty box are treated like "0".
std::int64_t TF_Faturamento_Nota_Saida::Numero(ui::Edit* e) const {
    double n = 0;
    return core::TryStrToFloat(e->Text(), n) ? std::int64_t(n) : 0;
}

// The note's titles; generation is offered only while it has none.
void TF_Faturamento_Nota_Saida::AbreTitulos() {
    Q_Titulos->Close();
    Q_Titulos->SQL().Clear();
    for (const std::string& l : sql::Q_Titulos) Q_Titulos->SQL().Add(l);
    const std::int64_t pedido = Inteiro(Nota(), "SEQUENCIAL_PEDIDO");
    Q_Titulos->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(Chave());
    Q_Titulos->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    // Just FRIG/SOAP passes the order in this second parameter too: for order 45 it is 45 there
    // and 0 in the other lines of business.
    Q_Titulos->ParamByName("PEDIDO_VAZIO")->SetAsInteger(FrigSoap() ? pedido : 0);
    Q_Titulos->Open();
    if (db::Field* f = Q_Titulos->FindField("VALOR_RECEBIDO")) f->SetDisplayFormat("0.00");
    // Each title's value in its own index's mask; without a mask, the general number format.
    if (db::Field* f = Q_Titulos->FindField("VALOR"))
        f->OnGetText = [this](db::Field* campo, std::string& texto, bool) {
            if (campo->IsNull()) {
                texto.clear();
                return;
            }
            const std::string mascara = Texto(Q_Titulos, "MASCARA");
            texto = mascara.empty() ? core::FloatToStr(campo->AsFloat()) : core::FormatFloat(mascara, campo->AsFloat());
        };
    const bool vazio = Q_Titulos->IsEmpty();
    // The boxes take the species and agent of the row the list opens on. They are read again by
    // b_adicionar_titulosClick, so a further title starts from the same pair.
    edEspecieCobranca->SetText(std::to_string(Inteiro(Q_Titulos, "ID_ESPECIE_COBRANCA")));
    edAgente->SetText(std::to_string(Inteiro(Q_Titulos, "CODIGO_REPRESENTANTE")));
    lblEspecieCobrancaNome->SetCaption(Texto(Q_Titulos, "DESCRICAO_ESPECIE_COBRANCA"));
    lblAgenteNome->SetCaption(Texto(Q_Titulos, "RAZAO_SOCIAL_REPRESENTANTE"));
    // With titles present these controls are locked, which prevents a second generation over the
    // first. The button that adds a single title is not among them and keeps its state.
    for (ui::Control* c : {static_cast<ui::Control*>(b_gerar_titulos), static_cast<ui::Control*>(edAgente),
                           static_cast<ui::Control*>(edEspecieCobranca), static_cast<ui::Control*>(Edit3)})
        c->SetEnabled(vazio);
}

void TF_Faturamento_Nota_Saida::edAgenteExit(ui::Component*) {
    // Zero looks nothing up and leaves the label as it is; a code that is not found clears it. The
    // species box follows the same rule.
    if (Numero(edAgente) == 0) return;
    const Variant v = BuscaValor("KORVA_FIN.Representante", "Nome", "Codigo_Representante", Variant(Numero(edAgente)));
    lblAgenteNome->SetCaption(v.IsNull() ? std::string() : v.AsString());
}

void TF_Faturamento_Nota_Saida::edEspecieCobrancaExit(ui::Component*) {
    if (Numero(edEspecieCobranca) == 0) return;
    const Variant v = BuscaValor("KORVA_FIN.Especie_Cobranca", "Descricao", "Id_Especie_Cobranca",
                                 Variant(Numero(edEspecieCobranca)));
    lblEspecieCobrancaNome->SetCaption(v.IsNull() ? std::string() : v.AsString());
}

void TF_Faturamento_Nota_Saida::Edit3Exit(ui::Component*) {
    // Here the code is compared and looked up as text, not through Numero, so a code that is not a
    // plain number can be found too.
    if (Edit3->Text() == "0") return;
    const Variant v = BuscaValor("KORVA_VEN.Condicao_Pagamento", "Descricao", "codigo_condicao_pagamento",
                                 Variant(Edit3->Text()));
    lblCondicaoNome->SetCaption(v.IsNull() ? std::string() : v.AsString());
}

// Shows the reason, returns the focus to the box at fault and ends in core::Abort. The callers
// have no return after it: they count on the abort to keep a refused request from going on to the
// titles.
void TF_Faturamento_Nota_Saida::Recusa(const TRecusaTitulosTela& r) {
    ui::MessageDlg(r.mensagem, ui::mtWarning, {ui::mbOK});
    if (r.campo->CanFocus()) r.campo->SetFocus();
    core::Abort();
}

namespace {
ui::Edit* CampoDa(TF_Faturamento_Nota_Saida& f, notas_saida::TCampoTitulo c) {
    switch (c) {
        case notas_saida::TCampoTitulo::Agente: return f.edAgente;
        case notas_saida::TCampoTitulo::Especie: return f.edEspecieCobranca;
        // Condicao is the value that lands here. A value added to the enum would also send the
        // focus to the condition box until it had a case of its own.
        default: return f.Edit3;
    }
}
}  // namespace

void TF_Faturamento_Nota_Saida::b_gerar_titulosClick(ui::Component*) {
    std::int64_t condicao = 0;
    // When nothing is refused, condicao has been replaced by the key of the typed code; the
    // generation takes that key, not the code.
    if (auto r = notas_saida::RecusaGeracao(Numero(edAgente), Numero(edEspecieCobranca), Edit3->Text(), condicao))
        Recusa({r->mensagem, CampoDa(*this, r->campo)});
    notas_saida::GeraTitulos(Chave(), Numero(edAgente), Numero(edEspecieCobranca), condicao);
    // Reading the list again shows the new titles and, now that it has rows, locks the generation
    // controls.
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::b_adicionar_titulosClick(ui::Component*) {
    db::DataSet* nota = Nota();
    // A note being inserted has no row in the database yet, so it is stored before a title can
    // refer to it. One in editing is already stored and is not saved here.
    if (nota->State() == db::DataSetState::Insert) SalvaEContinua();
    if (auto r = notas_saida::RecusaAdicao(Numero(edAgente), Numero(edEspecieCobranca)))
        Recusa({r->mensagem, CampoDa(*this, r->campo)});
    AbreTitulo(true);
}

void TF_Faturamento_Nota_Saida::b_modificar_titulosClick(ui::Component*) {
    // The title to change is the list's current row, so an empty list has nothing to open.
    if (Q_Titulos->IsEmpty()) return;
    AbreTitulo(false);
}

// The receivable-title windows for one title of the note, released when the detail closes.
void TF_Faturamento_Nota_Saida::AbreTitulo(bool novo) {
    db::DataSet* nota = Nota();
    TContextoTituloReceber c;
    c.notaSaida = Chave();
    c.pedido = Inteiro(nota, "SEQUENCIAL_PEDIDO");
    c.editorNotaAberto = true;
    auto* lista = ui::CreateForm<TF_Titulo_Receber_Novo>(this, F_Titulo_Receber_Novo, std::move(c));
    // The list window is made just to lend its query and its detail window. The destructor
    // releases it on each way out, including an exception from a lookup or from the modal window;
    // being declared before the rest, it outlives their use.
    struct Libera {
        TF_Titulo_Receber_Novo* l;
        ~Libera() { ui::Free(l); }
    } libera{lista};
    TF_Titulo_Receber_Novo_Detalhe* detalhe = lista->Detalhe();
    db::Query* q = lista->Q_Titulo_Receber;
    if (novo) {
        lista->Abre(Inteiro(nota, "CODIGO_EMPRESA"), 0);
        // The detail window is pointed at the query before Novo(), and the fields are filled after
        // it, once there is a new row to receive them.
        detalhe->MainTable = q;
        detalhe->Novo();
        const std::int64_t especie = Numero(edEspecieCobranca);
        // Two lookups in a row: the charge species gives the key of the title species, and that
        // key gives its code. If the first finds nothing, both title fields keep what Novo() left
        // in them.
        const Variant especieTitulo = BuscaValor("korva_fin.especie_cobranca", "sequencial_especie_titulo",
                                                 "id_especie_cobranca", Variant(especie));
        q->FieldByName("CODIGO_CLIENTE")->SetAsInteger(Inteiro(nota, "CODIGO_CLIENTE"));
        q->FieldByName("ORIGEM")->SetAsString("F");
        if (!especieTitulo.IsNull() && !especieTitulo.IsEmpty()) {
            q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsString(especieTitulo.AsString());
            const Variant codigo = BuscaValor("korva_fin.especie_titulo", "codigo_especie", "sequencial_especie_titulo",
                                              especieTitulo);
            if (db::Field* f = q->FindField("CODIGO_ESPECIE"); f && !codigo.IsNull()) f->SetAsString(codigo.AsString());
        }
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(Inteiro(nota, "CODIGO_EMPRESA"));
        q->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(Numero(edAgente));
        const Variant empenho = BuscaValor("korva_fin.especie_cobranca", "codigo_empenho", "id_especie_cobranca",
                                           Variant(especie));
        if (!empenho.IsNull() && !empenho.IsEmpty()) q->FieldByName("CODIGO_EMPENHO")->SetAsString(empenho.AsString());
        q->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(especie);
        // The issue date is copied when the note has that field and a value in it; otherwise the
        // title keeps its own.
        if (db::Field* f = nota->FindField("DATA_EMISSAO"); f && !f->IsNull())
            q->FieldByName("DATA_EMISSAO")->SetAsDateTime(f->AsDateTime());
        // An empty list proposes 1, so note 812 gives "812-1"; otherwise the number comes from
        // CONTADOR in the list's current row, and 3 gives "812-3".
        const std::string numero = notas_saida::NumeroProposto(FrigSoap(), Texto(nota, "NOTA_SAIDA"),
                                                               Q_Titulos->IsEmpty() ? 1 : Inteiro(Q_Titulos, "CONTADOR"));
        // An empty proposal means another line of business: both the number and the value are then
        // left to the user, and the note's total is not suggested.
        if (!numero.empty()) {
            q->FieldByName("VALOR")->SetAsCurrency(nota->FieldByName("VALOR_TOTAL")->AsCurrency());
            q->FieldByName("NUMERO_TITULO")->SetAsString(numero);
        }
        // The origin was set to "F" above, and disabling the group keeps it from being changed in
        // the window.
        detalhe->RG_Origem->SetEnabled(false);
    } else {
        // An existing title is opened by the company and key of its own row in the list, not by
        // the note's company as for a new one.
        lista->Abre(Inteiro(Q_Titulos, "CODIGO_EMPRESA"), Inteiro(Q_Titulos, "SEQUENCIAL_TITULO_RECEBER"));
        detalhe->MainTable = q;
        q->Edit();
    }
    // The window serves one title of this note, so the ways to start another are hidden; the menu
    // item is disabled as well.
    detalhe->B_Novo->SetVisible(false);
    detalhe->Novo1->SetVisible(false);
    detalhe->Novo1->SetEnabled(false);
    detalhe->ShowModal();
    // A row still pending when the window closes was not saved, so it is dropped while the query
    // still exists.
    if (q->Active() && (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit)) q->Cancel();
    // Reading the titles again shows what was stored and sets the generation controls anew, which
    // matters when this was the note's first title.
    AbreTitulos();
}

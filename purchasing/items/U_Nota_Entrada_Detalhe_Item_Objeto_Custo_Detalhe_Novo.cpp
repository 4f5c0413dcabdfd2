/*
 * Edits one share of an invoice item's distribution, the current row of MainTable, with the
 * header, the item and the running total reached through the context passed to the constructor.
 * FormShow rebuilds the layout, the locks and the proposals at each showing. The account, cost
 * object, asset and order fields follow one pattern: a button or key opens a search, the choice is
 * written to the row, and the edit's exit handler checks the code and fetches its description. A
 * refused code mostly ends in a message and an Abort. The account check leaves its result in
 * Q_ContaContabil, which the cost object list reads, so it has to run before that list is built.
 */
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/items/DistribuicaoItem.sql.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

// Points to the first instance made while it was null. Later instances leave it alone, and the
// registered one resets it in its destructor.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

namespace {

// Virtual key code of F3, the key that opens the search from the edits below.
constexpr ui::Word kF3Parte = 114;

// DBEdit2Exit picks among these three messages in the same order in which ListaContas picks its
// query, so the text matches the list that refused the code. A change to one choice has to be made
// in the other.
constexpr const char* kContaInvalidaAplicacao =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste "
    "material! Verifique o cadastro de Conta Contábil!";
constexpr const char* kContaInvalidaUnificada =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!";
constexpr const char* kEmpenhoInvalido =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
    "empenho financeiro! Verifique no cadastro de empenho!";

}  // namespace

// Leaves MainTable unset: whoever makes the form assigns it before the first showing, since
// FormShow reads the row at once.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(
    ui::Component* AOwner, TContextoObjetoCustoItem contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    // The controls have to exist before the lines below can wire B_Novo or name DBEdit3 as the
    // first tab stop.
    CriaComponentes(this);
    TF_DetailGrid2::FormCreate(this);
    // Set after the base FormCreate, so these two handlers replace any it assigned. Both call the
    // base version themselves.
    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    FirstTabField = DBEdit3;
    if (!F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo) F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = this;
}

// Builds a stand-alone form over queries that match nothing: the header and item select with 1 =
// 0, and the shares are bound to zero keys. The context holds plain pointers to these queries, so
// they have to live as long as the form.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Exemplo(
    ui::Component* AOwner) {
    db::Query* nota = NovaQuery(AOwner, "Q_Nota_Entrada", {"SELECT N.* FROM KORVA_MAT.NOTA_ENTRADA N WHERE 1 = 0"});
    nota->Open();
    db::Query* item = NovaQuery(AOwner, "Q_Item_Entrada", {"SELECT I.* FROM KORVA_MAT.ITEM_ENTRADA I WHERE 1 = 0"});
    item->Open();
    // Gives a parameter its type and a zero value, so the query can be opened without a real key.
    const auto chave = [](db::Query* q, const char* nome) {
        q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
        q->ParamByName(nome)->SetAsInteger(0);
    };
    db::Query* total = NovaQuery(AOwner, "Q_Total_Custo", DistribuicaoItem_sql::Q_Total_Custo);
    db::Query* partes = NovaQuery(AOwner, "Q_Objeto_Custo_Empenho", DistribuicaoItem_sql::Q_Objeto_Custo_Empenho);
    for (const char* p : {"MATERIAL", "ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"}) chave(partes, p);
    partes->Open();
    TContextoObjetoCustoItem c;
    c.notaEntrada = nota;
    c.item = [item] { return item; };
    c.totalCusto = total;
    // Closes before binding and opens again, so each call reads fresh totals through the same
    // query object. The helper is captured by copy because this callback outlives the function
    // that defines it.
    c.abreTotalCusto = [total, chave] {
        total->Close();
        for (const char* p : {"MATERIAL", "NOTA_ENTRADA"}) chave(total, p);
        total->ParamByName("VALOR_DESCONTO")->SetDataType(db::FieldType::Float);
        total->ParamByName("VALOR_DESCONTO")->SetAsFloat(0);
        total->Open();
    };
    // Opened once here, so the total is already active if B_NovoClick tests it before any showing.
    c.abreTotalCusto();
    c.materialCombustivel = [] { return false; };
    // An empty result makes FormShow propose no order.
    c.ordensServicoIndustrial = [](std::int64_t) {
        auto q = NovaQuery({"SELECT I.SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA I WHERE 1 = 0"});
        q->Open();
        return q;
    };
    c.aplicacaoDireta = [] { return false; };
    auto* f = new TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(AOwner, std::move(c));
    f->MainTable = partes;
    return f;
}

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() {
    // An instance that was never registered must not clear the pointer to another one.
    if (F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
}

std::int64_t TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Empresa() const {
    return Nota("CODIGO_EMPRESA")->AsInteger();
}

// Reads an empty field as 0. Handlers that must tell an empty code from a typed 0 test IsNull on
// the field first, as DBEdit4Exit does.
std::int64_t TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Codigo(const char* campo) const {
    db::Field* f = MainTable->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
}

// Called before fields are written, because a dataset takes values only while editing or
// inserting. A row being inserted stays in insert, which FormShow relies on to recognise a new
// share.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::EmEdicao() {
    if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert)
        MainTable->Edit();
}

// Runs after the form is shown and when DBEdit3 is left, so the totals on screen are read again
// and not worked out here.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() { contexto_.abreTotalCusto(); }

// Prepares one showing. The form can be shown again for another row, so whatever depends on the
// row or the category is set in both directions here, never just switched on.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(ui::Component* Sender) {
    DS_Objeto_Custo->SetDataSet(MainTable);
    DS_Total_Custo->SetDataSet(contexto_.totalCusto);
    const Variant plano = LeConfiguracao("plano_contas_unificado");
    // Read before anything that checks an account, since the account query, the messages and the
    // cost object rules all branch on it. A missing or empty setting counts as 0.
    plano_contas_unificado = plano.IsNull() || plano.IsEmpty() ? 0 : static_cast<int>(plano.AsFloat());
    db::Field* valor = MainTable->FieldByName("VALOR");
    // Hands the caller the share's value as it stood on opening, with 0 for an empty one. The
    // target is optional.
    if (contexto_.valorAntigo) *contexto_.valorAntigo = valor->IsNull() ? 0 : valor->AsFloat();
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
    Atualiza_Valores();

    auto categoria = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_INFORMAR_EQUIPAMENTO);
    categoria->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetDataType(db::FieldType::Integer);
    categoria->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Codigo("SEQUENCIAL_NOTA_ENTRADA"));
    categoria->Open();
    // No category row, or a flag other than 1, hides the asset controls.
    const bool equipamento = !categoria->IsEmpty() && categoria->FieldByName("INFORMAR_EQUIPAMENTO")->AsInteger() == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{Label6, DBEdit4, b_equipamento, DBText5})
        c->SetVisible(equipamento);
    // Without the asset the cost object takes its row.
    const int linhaObjeto = equipamento ? 78 : 48;
    // Texts sit 4 below the top of their edit to line up with it: with the asset row the edit is
    // at 78 and its label at 82, without it 48 and 52.
    Label1->SetTop(linhaObjeto + 4);
    DBEdit1->SetTop(linhaObjeto);
    b_objeto_custo->SetTop(linhaObjeto);
    DBText1->SetTop(linhaObjeto + 4);
    DBEdit4->SetTabOrder(1);
    DBEdit1->SetTabOrder(equipamento ? 2 : 1);
    GroupBox1->SetHeight(equipamento ? 110 : 80);

    // For a share locked by trip expenses this is the only account check of the showing, because
    // DBEdit2Exit returns at once when DBEdit2 is disabled.
    if (MainTable->State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(Codigo("CODIGO_EMPENHO"));

    // Fuel for the fleet asks its quantity and the odometer, below the asset row when shown.
    const bool frotas = equipamento && contexto_.materialCombustivel();
    gpbFrotas->SetVisible(frotas);
    if (frotas) gpbFrotas->SetTop(DBEdit4->Visible() ? 245 : 215);
    // Sets an absolute height at each showing. The order group below adds its own height to it,
    // and without this reset the window would grow each time it was shown.
    SetHeight(frotas ? 352 : 276);

    // Undoes what an earlier showing left: the lock and both order groups. The conditions below
    // then turn on what this row needs.
    Trava(false);
    grpManutencaoIndustrial->SetVisible(false);
    gpOrdemServicoFrotas->SetVisible(false);
    if (!categoria->IsEmpty() && categoria->FieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA")->AsInteger() == 1) {
        const std::string tipo = categoria->FieldByName("TIPO_OS_APLICACAO_DIRETA")->AsString();
        // "M" shows the industrial maintenance group and "F" the fleet one. Any other type shows
        // neither and leaves the height as it is.
        ui::GroupBox* grupo = tipo == "M" ? grpManutencaoIndustrial : tipo == "F" ? gpOrdemServicoFrotas : nullptr;
        if (grupo) {
            // The group goes 5 below the lowest box in view, the fleet box when it is shown and
            // GroupBox1 otherwise. This needs the top and height set above.
            ui::Control* acima = gpbFrotas->Visible() ? static_cast<ui::Control*>(gpbFrotas) : GroupBox1;
            grupo->SetTop(acima->Top() + acima->Height() + 5);
            grupo->SetVisible(true);
            SetHeight(Height() + grupo->Height());
        }
        // A new share proposes the first order the invoice's purchase orders were made for.
        if (tipo == "M" && MainTable->State() == db::DataSetState::Insert) {
            auto ordens = contexto_.ordensServicoIndustrial(0);
            if (!ordens->IsEmpty()) {
                // The proposed quantity is the item's QUANTIDADE_CONVERSAO. No EmEdicao is needed,
                // as the row is known to be in insert.
                MainTable->FieldByName("QUANTIDADE_OS_MANUTENCAO")->SetValue(Item("QUANTIDADE_CONVERSAO")->Value());
                MainTable->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->SetAsInteger(ordens->Fields(0)->AsInteger());
                // Writing the field from code does not leave the edit, so its exit is called by
                // hand to fetch the description, or to drop the number if no order has it.
                DBEditNROSExit(DBEditNROS);
            }
        }
    }
    auto viagem = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_Viagem_Despesa);
    for (const char* p : {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO"}) {
        viagem->ParamByName(p)->SetDataType(db::FieldType::Integer);
        viagem->ParamByName(p)->SetAsInteger(Codigo(p));
    }
    viagem->Open();
    // A first column above 0 means trip expenses stand behind this share, so it is locked. With 0
    // the release made earlier stays.
    if (viagem->Fields(0)->AsInteger() > 0) Trava(true);
    // Comes after the locks on purpose. Trava(false) enabled the cost object button whatever the
    // account, and with the unified plan this exit checks the account again and disables the
    // button where no choice is allowed. It also loads the account's description.
    DBEdit2Exit(DBEdit2);
}

// A share made of trip expenses keeps what the expenses decided.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Trava(bool travado) {
    // The two order edits and their search buttons are not in these lists, so they stay usable on
    // a locked share.
    for (ui::SpeedButton* b : {b_empenho, b_objeto_custo, b_equipamento}) b->SetEnabled(!travado);
    for (ui::DBEdit* e : {DBEdit3, DBEdit2, DBEdit1, DBEdit4, edtQuantidadeComb, edtKMAtual}) {
        // Disabling does more than stop typing: the exits of DBEdit1 to DBEdit4 return early on a
        // disabled edit, so a locked share is not checked again or overwritten.
        e->SetEnabled(!travado);
        e->SetFontColor(travado ? ui::clNavy : ui::clBlack);
        e->SetFontStyle(travado ? ui::FontStyles{ui::fsBold} : ui::FontStyles{0});
        e->SetColor(travado ? ui::clMenu : ui::clWhite);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_NovoClick(ui::Component* Sender) {
    db::Query* total = contexto_.totalCusto;
    // Refuses a new share only when nothing is left and something was distributed. With 100 to
    // distribute and 100 in shares it stops; an item worth 0 has 0 left but 0 distributed, so its
    // first share passes. A closed or empty total also passes.
    if (total->Active() && !total->IsEmpty() && total->FieldByName("A_DISTRIBUIR")->AsFloat() == 0 &&
        total->FieldByName("VALOR_DISTRIBUIDO")->AsFloat() > 0) {
        ui::MessageDlg("Não há mais Saldo a ser Distribuído!!!", ui::mtWarning, {ui::mbOK});
        // Abort leaves the handler here, so the base never starts the insert.
        core::Abort();
    }
    TF_DetailGrid2::B_NovoClick(Sender);
}

// Sets the cost object from the account's rules. One cost centre flag and a single object: the
// object is filled in and fixed. Any other nonzero flag, say 1 with 3 objects: the user chooses.
// Flag 0, or an account the query does not find: the object is cleared and fixed.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(std::int64_t codigo_empenho) {
    // Kept as a member and left open, because ListaObjetos reads its counts and account code
    // afterwards.
    Q_ContaContabil = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_ContaContabil);
    Q_ContaContabil->ParamByName("codigo_empenho")->SetDataType(db::FieldType::Integer);
    Q_ContaContabil->ParamByName("codigo_empenho")->SetAsInteger(codigo_empenho);
    Q_ContaContabil->ParamByName("codigo_empresa")->SetDataType(db::FieldType::Integer);
    Q_ContaContabil->ParamByName("codigo_empresa")->SetAsInteger(Empresa());
    Q_ContaContabil->Open();
    // Runs before the cases are told apart, so a check puts the row in edit even when no field is
    // written.
    EmEdicao();
    const std::int64_t centro = Q_ContaContabil->IsEmpty() ? 0 : Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger();
    const std::int64_t objetos =
        Q_ContaContabil->IsEmpty() ? 0 : Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger();
    if (centro == 1 && objetos == 1) {
        MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(
            Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger());
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString(Q_ContaContabil->FieldByName("DESCRICAO")->AsString());
        b_objeto_custo->SetEnabled(false);
        // Read-only and not disabled: DBEdit1Exit still runs on the edit, and DBEdit4Exit tests
        // this property to see whether the object is fixed.
        DBEdit1->SetReadOnly(true);
    } else if (centro != 0) {
        b_objeto_custo->SetEnabled(true);
        DBEdit1->SetReadOnly(false);
    } else {
        MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
        b_objeto_custo->SetEnabled(false);
        DBEdit1->SetReadOnly(true);
    }
}

bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::AplicacaoDireta() const {
    return contexto_.aplicacaoDireta();
}

// Chooses the account query. A direct application comes first, whatever the plan setting; then the
// unified plan, then the plain one. The search passes 0 and the exit passes the typed code, so
// both go by the same rules. The query is returned unopened.
std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ListaContas(std::int64_t empenho) {
    if (AplicacaoDireta()) {
        auto q =
            ListaContas(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaContaAplicacao, empenho);
        // Bound here because the application query alone takes a material; the shared overload
        // below knows nothing of it.
        q->ParamByName("MATERIAL")->SetAsInteger(Item("CODIGO_MATERIAL")->IsNull()
                                                     ? 0
                                                     : Item("CODIGO_MATERIAL")->AsInteger());
        return q;
    }
    return ListaContas(plano_contas_unificado == 1
                           ? U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaContaUnificada
                           : U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaEmpenho,
                       empenho);
}

// Uses the unified plan's query without looking at the plan setting or at direct application.
std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ListaContasUnificadas(
    std::int64_t empenho) {
    return ListaContas(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaContaUnificada, empenho);
}

// Binds the parameters the account queries share. A consulta passed here must declare EMPRESA,
// EMPENHO, NOTA and REFERENCIADA.
std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ListaContas(
    const std::vector<std::string>& consulta, std::int64_t empenho) {
    const std::int64_t nota = Nota("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    auto referenciada = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_Referenciada);
    referenciada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetDataType(db::FieldType::Integer);
    referenciada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(nota);
    referenciada->Open();
    auto q = NovaQuery(consulta);
    q->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    q->ParamByName("EMPENHO")->SetAsInteger(empenho);
    q->ParamByName("NOTA")->SetAsInteger(nota);
    // An invoice with no referenced one, by a missing row or an empty column, binds 0.
    q->ParamByName("REFERENCIADA")->SetAsInteger(
        referenciada->IsEmpty() || referenciada->Fields(0)->IsNull() ? 0 : referenciada->Fields(0)->AsInteger());
    return q;
}

// Lists the cost objects allowed for the row's account. The result depends on the last
// verifica_conta_contabil, so with the unified plan the callers run that first.
std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ListaObjetos(std::int64_t objeto) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaObjeto);
    const bool unificado = plano_contas_unificado == 1;
    // True only with the unified plan and an account of more than one object. With 3 objects
    // VARIOS is 1 and the account code is bound; with 1 object both are 0. The pointer is null
    // until the first account check, hence the test.
    const bool varios = unificado && Q_ContaContabil && Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty() &&
                        Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1;
    q->ParamByName("UNIFICADO")->SetAsInteger(unificado ? 1 : 0);
    q->ParamByName("EMPENHO")->SetAsInteger(Codigo("CODIGO_EMPENHO"));
    q->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    q->ParamByName("VARIOS")->SetAsInteger(varios ? 1 : 0);
    q->ParamByName("CONTA_CONTABIL")->SetAsInteger(
        varios ? Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger() : 0);
    q->ParamByName("OBJETO")->SetAsInteger(objeto);
    return q;
}

std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::BemDaDistribuicao(std::int64_t codigo) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_BemDistribuicao);
    q->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    q->ParamByName("CODIGO_BEM")->SetAsInteger(codigo);
    return q;
}

// Runs a search and treats the choice as if it had been typed. The query passed in is never
// opened: its SQL and parameters are handed to the search, and it is freed on return.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Escolhe(ui::DBEdit* edit, const char* campo,
                                                                     std::unique_ptr<db::Query> lista, int resultado) {
    std::vector<std::pair<std::string, Variant>> binds;
    for (int i = 0; i < lista->Params().Count(); ++i) {
        db::Param* p = lista->Params().Items(i);
        // Values travel as integers, with an empty Variant for an unset one, so a list given to
        // this method can have only integer parameters.
        binds.push_back({p->Name(), p->IsNull() ? Variant() : Variant(p->AsInteger())});
    }
    const Variant v = PesquisaGlobal2().Open(lista->SQL().Text(), binds, resultado, 1, 1, pgWordSearch);
    // No choice made: the row is left untouched and is not put in edit.
    if (v.IsNull() || v.IsEmpty()) return;
    EmEdicao();
    MainTable->FieldByName(campo)->SetAsString(v.AsString());
    // The same exit serves typed and picked codes, so the check and the description live in one
    // place.
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(ui::Component*) {
    if (DBEdit2->Showing() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
    Escolhe(DBEdit2, "CODIGO_EMPENHO", ListaContas(0), 2);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(ui::Component*) {
    // A locked, hidden or empty account is not checked, so an empty one is not refused here.
    if (!DBEdit2->Enabled() || !DBEdit2->Visible() || MainTable->FieldByName("CODIGO_EMPENHO")->IsNull()) return;
    const std::int64_t empenho = Codigo("CODIGO_EMPENHO");
    // Runs before the code is known to be accepted, so the cost object may already have been
    // filled or cleared when the message below appears.
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho);
    auto q = ListaContas(empenho);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(AplicacaoDireta()              ? kContaInvalidaAplicacao
                       : plano_contas_unificado == 1 ? kContaInvalidaUnificada
                                                     : kEmpenhoInvalido,
                       ui::mtWarning, {ui::mbOK});
        // The focus goes back before Abort, since nothing after Abort runs. Abort also keeps the
        // code below from reading a row that is not there.
        if (DBEdit2->Showing() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
        core::Abort();
    }
    EmEdicao();
    // Takes the first column by position, so the three account queries must keep the description
    // first.
    MainTable->FieldByName("DESCRICAO_EMPENHO")->SetAsString(q->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2KeyDown(ui::Component*, ui::Word& Key,
                                                                            ui::ShiftState) {
    // Testing the button ties the key to the lock: a locked share opens no search from the
    // keyboard either.
    if (Key == kF3Parte && b_empenho->Enabled()) b_empenhoClick(b_empenho);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(ui::Component*) {
    // Refreshes Q_ContaContabil for the account now in the row, which ListaObjetos needs to decide
    // between one object and several.
    if (plano_contas_unificado == 1) verifica_conta_contabil(Codigo("CODIGO_EMPENHO"));
    if (DBEdit1->Showing() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    Escolhe(DBEdit1, "CODIGO_OBJETO_CUSTO", ListaObjetos(0), 2);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(ui::Component*) {
    if (!DBEdit1->Enabled() || !DBEdit1->Visible()) return;
    // Comes before the empty test because it can change the field: an account without a cost
    // centre clears the object, and the next line then ends the exit with nothing to check.
    if (plano_contas_unificado == 1) verifica_conta_contabil(Codigo("CODIGO_EMPENHO"));
    if (MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) return;
    auto q = ListaObjetos(Codigo("CODIGO_OBJETO_CUSTO"));
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!", ui::mtWarning,
                       {ui::mbOK});
        // A read-only cost object cannot be corrected by the user, so the focus goes to the asset
        // instead, if that edit can take it.
        ui::DBEdit* volta = DBEdit1->ReadOnly() ? DBEdit4 : DBEdit1;
        if (volta->Showing() && volta->CanFocus()) volta->SetFocus();
        core::Abort();
    }
    EmEdicao();
    MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString(q->Fields(0)->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1KeyDown(ui::Component*, ui::Word& Key,
                                                                            ui::ShiftState) {
    if (Key == kF3Parte && b_objeto_custo->Enabled()) b_objeto_custoClick(b_objeto_custo);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(ui::Component*) {
    if (DBEdit4->Showing() && DBEdit4->CanFocus()) DBEdit4->SetFocus();
    // This list gets no parameters here; the company is bound when the edit is left, in
    // BemDaDistribuicao.
    Escolhe(DBEdit4, "CODIGO_BEM", NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaBem),
            2);
}

// Checks the asset, then lets it decide the cost object. A code of 0 is not looked up or refused:
// idBem stays 0 and the cost object query runs with that.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(ui::Component*) {
    if (!DBEdit4->Enabled() || !DBEdit4->Visible() || MainTable->FieldByName("CODIGO_BEM")->IsNull()) return;
    const std::int64_t codigo = Codigo("CODIGO_BEM");
    std::int64_t idBem = 0;
    if (codigo != 0) {
        auto q = BemDaDistribuicao(codigo);
        q->Open();
        // An asset found but with ATIVO other than 1 is refused as firmly as one that does not
        // exist; only the message differs.
        const char* recusa = q->IsEmpty()                                  ? "ATENÇÃO: O Bem não foi localizado !"
                             : q->FieldByName("ATIVO")->AsInteger() != 1 ? "ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"
                                                                         : nullptr;
        if (recusa) {
            ui::MessageDlg(recusa, ui::mtError, {ui::mbOK});
            if (DBEdit4->Showing() && DBEdit4->CanFocus()) DBEdit4->SetFocus();
            core::Abort();
        }
        EmEdicao();
        MainTable->FieldByName("DESCRICAO_BEM")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
        idBem = q->FieldByName("ID_BEM")->AsInteger();
    }
    auto objeto = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::Q_ObjCusto);
    objeto->ParamByName("ID_BEM")->SetDataType(db::FieldType::Integer);
    objeto->ParamByName("ID_BEM")->SetAsInteger(idBem);
    objeto->Open();
    // When the account has fixed the cost object, the asset must not replace it. Otherwise the
    // asset's object overwrites the one in the row, and an asset without one clears it.
    if (!DBEdit1->ReadOnly()) {
        EmEdicao();
        db::Field* destino = MainTable->FieldByName("CODIGO_OBJETO_CUSTO");
        if (objeto->IsEmpty() || objeto->Fields(0)->IsNull()) destino->Clear();
        else destino->SetAsInteger(objeto->Fields(0)->AsInteger());
        // Called by hand, as the value came from code: it checks the asset's object against the
        // account's rules and loads its description.
        DBEdit1Exit(DBEdit1);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4KeyDown(ui::Component*, ui::Word& Key,
                                                                            ui::ShiftState) {
    if (Key == kF3Parte && b_equipamento->Enabled()) b_equipamentoClick(b_equipamento);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit3Exit(ui::Component*) {
    if (DBEdit3->Enabled() && DBEdit3->Visible()) Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(ui::Component*) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaOrdemManutencao);
    q->ParamByName("ORDEM")->SetAsInteger(0);
    if (DBEditNROS->Showing() && DBEditNROS->CanFocus()) DBEditNROS->SetFocus();
    Escolhe(DBEditNROS, "NUM_OS_MANUTENCAO_INDUSTRIAL", std::move(q), 1);
}

// The order's description, or nothing (and no order) for a number no order has.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(ui::Component*) {
    // Unlike the other exits, an unknown number brings no message and no Abort. FormShow calls
    // this for a proposed order, and a number not found then simply leaves the fields empty.
    const std::int64_t ordem = Codigo("NUM_OS_MANUTENCAO_INDUSTRIAL");
    if (ordem == 0) return;
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaOrdemManutencao);
    q->ParamByName("ORDEM")->SetAsInteger(ordem);
    q->Open();
    EmEdicao();
    if (q->IsEmpty()) {
        MainTable->FieldByName("DESC_ORDEM_SERVICO")->Clear();
        MainTable->FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL")->Clear();
        return;
    }
    // Read by its accented column name, so the query's alias has to keep this exact spelling.
    MainTable->FieldByName("DESC_ORDEM_SERVICO")->SetAsString(q->FieldByName("Descrição")->AsString());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSKeyDown(ui::Component*, ui::Word& Key,
                                                                               ui::ShiftState) {
    if (Key == kF3Parte && b_pesquisaOrdemServicoFrotas->Enabled())
        b_pesquisaOrdemServicoFrotasClick(b_pesquisaOrdemServicoFrotas);
}

// Guards the fleet order search and its exit: both filter by the row's asset, and an empty one
// would be bound as 0.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::ExigeBem() {
    if (!MainTable->FieldByName("CODIGO_BEM")->IsNull()) return;
    ui::MessageDlg("É Necessário Infromar o Bem!", ui::mtWarning, {ui::mbOK});
    core::Abort();
}

std::unique_ptr<db::Query> TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::OrdensFrotas(std::int64_t ordem) {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo_sql::PesquisaOrdemFrotas);
    q->ParamByName("CODIGO_BEM")->SetAsInteger(Codigo("CODIGO_BEM"));
    q->ParamByName("ORDEM")->SetAsInteger(ordem);
    return q;
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(ui::Component*) {
    ExigeBem();
    if (DBEdit6->Showing() && DBEdit6->CanFocus()) DBEdit6->SetFocus();
    Escolhe(DBEdit6, "NUM_OS_FROTAS", OrdensFrotas(0), 1);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(ui::Component*) {
    // An empty order ends here, before the asset is demanded, so the user can pass through the
    // field without one.
    const std::int64_t ordem = Codigo("NUM_OS_FROTAS");
    if (ordem == 0) return;
    ExigeBem();
    auto q = OrdensFrotas(ordem);
    q->Open();
    EmEdicao();
    if (q->IsEmpty()) {
        ui::MessageDlg("ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.", ui::mtWarning, {ui::mbOK});
        // The number is cleared before Abort, so the refused order does not stay in the row.
        MainTable->FieldByName("NUM_OS_FROTAS")->Clear();
        core::Abort();
    }
    // A fleet order shows the date in the query's second column, as day/month/year, in place of a
    // text. DESC_ORDEM_SERVICO is the same field the industrial order fills, so the last one
    // checked is what it holds.
    MainTable->FieldByName("DESC_ORDEM_SERVICO")->SetAsString(core::FormatDateTime("dd/mm/yyyy", q->Fields(1)->AsDateTime()));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6KeyDown(ui::Component*, ui::Word& Key,
                                                                            ui::ShiftState) {
    if (Key == kF3Parte && b_OrdemServicoFrotas->Enabled()) b_OrdemServicoFrotasClick(b_OrdemServicoFrotas);
}

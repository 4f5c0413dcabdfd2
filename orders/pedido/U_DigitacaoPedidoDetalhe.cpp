/*
 * Drives the order header window: it sets the controls up from the order's state, completes and
 * checks the header as fields are left, and passes the record to the base form's save. Most lookup
 * buttons write the chosen key into MainTable and then call the field's own exit handler, so
 * typing and searching share one set of checks. The exits raise the _OK flags, and
 * VerificaProntidao opens the first item once none is missing. GravandoPedido, sair, permiteFechar
 * and exibeMensagem carry the state of saving and closing between the checks. Most refusals end in
 * core::Abort, which unwinds the running handler.
 */
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "orders/itens/PedidoItens.sql.h"
#include "orders/pedido/ClientePedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.sql.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/CreditoCliente.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace consultas = U_DigitacaoPedidoDetalhe_sql;

namespace {
// A code typed in a field: a text that is not a number is refused as the lookups always did;
// a whole number is read as one (every digit kept), a fraction names the code below it.
std::int64_t CodigoDigitado(const std::string& texto) {
    std::int64_t inteiro = 0;
    // The integer reading comes first because a double holds whole numbers exactly only up to
    // 2^53; a longer code read through it could come back as a neighbouring one.
    if (core::TryStrToInt64(core::Trim(texto), inteiro)) return inteiro;
    double valor = 0;
    // Infinity and NaN are refused together with plain text, since converting either to an integer
    // has no defined result in C++.
    if (!core::TryStrToFloat(texto, valor) || !std::isfinite(valor))
        throw core::EConvertError("'" + texto + "' não é um valor numérico válido");
    // The cast drops the fraction towards zero, so a value of 12.7 gives code 12.
    return static_cast<std::int64_t>(valor);
}

// Joins SQL fragments in the order given, so the order of the list is the order of the statement's
// text. It takes pointers to avoid copying the constant fragments; they must not be null.
std::vector<std::string> Junta(const std::vector<const std::vector<std::string>*>& partes) {
    std::vector<std::string> r;
    for (const auto* p : partes) r.insert(r.end(), p->begin(), p->end());
    return r;
}

// Puts a line break between lines and none at the end: {"a", "b"} gives "a", a break, "b". The
// break is left out while the result is still empty, so empty lines at the start disappear.
std::string TextoDe(const std::vector<std::string>& linhas) {
    std::string r;
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\n") + l;
    return r;
}
}  // namespace

// The order here matters: the controls have to exist before the base FormCreate and the handler
// assignments use them, so CriaComponentes runs first. The form registers itself with the list
// last, when its handlers are already in place.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* AOwner, TContextoPedidoDetalhe contexto)
    : TF_DetailGrid5(AOwner), contexto_(contexto) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = DBEdit1;
    FEdicaoDoRomaneio = contexto_.edicaoDoRomaneio;
    // The wait used by the credit refresh is held in a function member, so it can be replaced; by
    // default it blocks the calling thread for the given milliseconds.
    Pausa = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    OnCommit = [this](bool excluindo) { confirmaObservacoes(excluindo); };
    // These two handlers run the order's own checks and then call the base form's click
    // themselves, so the base save and the base new record still happen.
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaPedidoClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoPedidoClick(s); };
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{DBEdit1, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit11,
                                                                   dbEquipeVenda, DBEdit9, DBEdit14, DBEdit15,
                                                                   edtNotaDevolucao})
        c->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { TeclasCabecalho(s, k, sh); };
    // The list's save rules read this form while it exists.
    if (contexto_.lista.registra) contexto_.lista.registra(this, true);
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    // Pairs with the registration in the constructor. Without it the list would go on holding a
    // pointer to a form that no longer exists.
    if (contexto_.lista.registra) contexto_.lista.registra(this, false);
}

// The list's callbacks are optional. An unset one reads as empty text here and as false in the
// three readers below, so a form made with an empty context works in neither region mode ("R") nor
// team mode ("E").
std::string TF_DigitacaoPedidoDetalhe::ModoDigitacao() const {
    return contexto_.lista.modoDigitacao ? contexto_.lista.modoDigitacao() : std::string();
}

bool TF_DigitacaoPedidoDetalhe::QtdeNegociadaMix() const {
    return contexto_.lista.qtdeNegociadaMix && contexto_.lista.qtdeNegociadaMix();
}

bool TF_DigitacaoPedidoDetalhe::QtdeNegociadaPorItem() const {
    return contexto_.lista.qtdeNegociadaPorItem && contexto_.lista.qtdeNegociadaPorItem();
}

bool TF_DigitacaoPedidoDetalhe::ExpedicaoManualSimplificada() const {
    return contexto_.lista.expedicaoManualSimplificada && contexto_.lista.expedicaoManualSimplificada();
}

// A table that varies the unit sold shows the items' count and their minimum price.
void TF_DigitacaoPedidoDetalhe::ExibeColunasVariacao(double variacao) {
    if (!itens_) return;
    itens_->colNumeroItens->SetVisible(variacao > 0);
    itens_->colPrecoMinimo->SetVisible(variacao > 0);
    itens_->AjustaLarguraColunas();
}

void TF_DigitacaoPedidoDetalhe::DefineQtdeNegociada(bool mix, bool porItem) {
    if (contexto_.lista.defineQtdeNegociada) contexto_.lista.defineQtdeNegociada(mix, porItem);
}

TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedidoDetalhe::Exemplo(ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalhe(AOwner, {});
}

// Reads the company's switches into a context that the form then keeps. A company without a
// parameter row leaves the switches at the defaults of the context type, and the two flags count
// as on only when the stored value is exactly 1.
TContextoPedidoDetalhe TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(std::int64_t empresa, bool edicaoDoRomaneio) {
    TContextoPedidoDetalhe c;
    c.empresa = empresa;
    c.edicaoDoRomaneio = edicaoDoRomaneio;
    auto q = NovaQuery(consultas::ParametrosEmpresa);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (!q->IsEmpty()) {
        c.filtroCategoria = static_cast<int>(q->FieldByName("FILTRO_CATEGORIA_PEDIDO")->AsInteger());
        c.tabelaDescentralizada = q->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger() == 1;
        c.buscaEspecieCobrancaVenda = static_cast<int>(q->FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA")->AsInteger());
        c.limiteCreditoReplicado = q->FieldByName("UTILIZA_LIMITE_CREDITO_RPL")->AsInteger() == 1;
    }
    return c;
}

// The focus goes only where it can: a field of a hidden window or a disabled one is passed over.
void TF_DigitacaoPedidoDetalhe::Foca(ui::WinControl* controle) {
    if (controle && Visible() && controle->CanFocus()) controle->SetFocus();
}

// True only in Insert or Edit. Handlers that are about to write a field test it and call
// MainTable->Edit() when it is false, and clean-up code uses it so that showing an order does not
// change it.
bool TF_DigitacaoPedidoDetalhe::EmEdicao() const {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit);
}

namespace {
// A value looked up that may not exist: no row reads as 0.
int Inteiro(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : static_cast<int>(v.AsInteger()); }
}  // namespace

// A column the list's query does not carry (category flags read by later parts) reads as 0
// or empty.
double TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const {
    const db::Field* f = MainTable->FindField(nome);
    return f ? f->AsFloat() : 0;
}

// Keys have their own reader because Campo goes through a double, which cannot hold every 64-bit
// integer exactly.
std::int64_t TF_DigitacaoPedidoDetalhe::CampoChave(const char* nome) const {
    const db::Field* f = MainTable->FindField(nome);
    return f ? f->AsInteger() : 0;
}

std::string TF_DigitacaoPedidoDetalhe::Texto(const char* nome) const {
    const db::Field* f = MainTable->FindField(nome);
    return f ? f->AsString() : std::string();
}

// Does not return normally, so code after a call can count on the value having been accepted:
// DBEdit5Exit reads the query's row right after refusing an empty result. The focus is moved
// before the abort because nothing after the abort runs.
void TF_DigitacaoPedidoDetalhe::Recusa(const std::string& mensagem, ui::WinControl* controle) {
    ui::MessageDlg(mensagem, ui::mtWarning, {ui::mbOK});
    Foca(controle);
    core::Abort();
}

// ---- frame ---------------------------------------------------------------------------------

// Showing, in its steps; a step whose work belongs to a part of the form not built yet
// calls that part's named member, which does nothing until it arrives.
void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component* Sender) {
    DS_MainTable->SetDataSet(MainTable);
    lblEmpresa->SetCaption(RazaoSocialEmpresa(contexto_.empresa));
    // An open table that is only being browsed leaves both novo and alterado false, so the steps
    // for a new order and those for a changed one are both passed over.
    const bool ativo = MainTable && MainTable->Active();
    const bool novo = ativo && MainTable->State() == db::DataSetState::Insert;
    const bool alterado = ativo && MainTable->State() == db::DataSetState::Edit;
    inseriu = false;
    B_Novo->SetEnabled(!FEdicaoDoRomaneio);
    // 1. The base show (focus to the first tab control) comes last, once step 12 has
    // chosen that control. 2. The commit hook is set when the form is made.
    // 3 once the items are there; they choose their update statement (9) and open (19).
    PreparaItens();
    ConfiguraColunasTabelaItem();                                      // 3
    AbreObservacoes();                                                 // 4 (credit text: AtualizaCreditoCliente), 5
    ValidaIndiceDolar();                                               // 6
    vExigeInfPedidoCompraXML = 0;                                      // 7
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    // permiteFechar answers FormCloseQuery for a closed order, and exibeMensagem lets FormClose
    // ask about unsaved changes. Both start as true and the checks that run later may lower them.
    permiteFechar = exibeMensagem = true;
    if (ativo) {
        const std::string tipo = Texto("TIPO_QTDE_NEGOCIADA");
        const bool variacao = Campo("VARIACAO_UNIDADE_VENDIDA") == 1;
        // At most one of the two modes is on, and neither without the unit variation: type "P"
        // with variation 1 gives (true, false), type "I" with 1 gives (false, true), and type "P"
        // with 0 gives (false, false). DBEdit5Exit applies the same rule when the table changes.
        DefineQtdeNegociada(tipo == "P" && variacao, tipo == "I" && variacao);
    }
    pedidoMostrado = ativo ? CampoChave("SEQUENCIAL_PEDIDO") : 0;
    // The steps below read fields of the current order, so without an open table only the base
    // show runs.
    if (!ativo) {
        TF_DetailGrid5::FormShow(Sender);
        return;
    }
    // The customer's state has to be known before ConfiguraAbasCategoria runs, because that method
    // shows the export tab for a customer in "EX" and clears the port when the tab is not shown. A
    // new order gets the state later, from the customer exit.
    if (!novo && !MainTable->FieldByName("CODIGO_CLIENTE")->IsNull()) {  // 8
        auto c = NovaQuery(consultas::UfCliente);
        c->ParamByName("p_codigo_cliente")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
        c->Open();
        vUf_Cliente = c->IsEmpty() ? std::string() : c->FieldByName("UF")->AsString();
    }
    ConfiguraAbasCategoria();
    ConfiguraCortes();                                                 // 10
    ConfiguraObservacoes();                                            // 11
    const bool porEquipe = ModoDigitacao() == "E";                     // 12
    Panel_EquipeVenda->SetVisible(porEquipe);
    FirstTabField = porEquipe ? static_cast<ui::WinControl*>(dbEquipeVenda) : static_cast<ui::WinControl*>(DBEdit1);
    // A missing setting or one that is not a number gives 0.
    limite_itens_pedido = LeConfiguracao("LIMITE_ITENS_PEDIDO").IsNull()  // 13
                              ? 0
                              : core::StrToFloatDef(LeConfiguracao("LIMITE_ITENS_PEDIDO").AsString(), 0);
    pnlNumeroReservado->SetVisible(false);
    // Remembered so that DBEdit4Exit can pass it to AvaliaCliente, which reports whether the
    // customer is another one than before.
    clienteAnterior_ = CampoChave("CODIGO_CLIENTE");
    pnlOrdem->SetVisible(!contexto_.lista.geraRomaneioPedido || !contexto_.lista.geraRomaneioPedido());
    modifica_item = false;                                             // 14
    // These are the flags VerificaProntidao looks at. They are lowered on each show, so on a new
    // order every one has to be earned again by its field. The return note and the planned
    // quantity start as satisfied, and the note is demanded later only where the category calls
    // for it.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    DataEntrega_OK = Inteiro(BuscaValor("KORVA_VEN.PARAMETROS", "NVL(LAYOUT_EXPORTACAO_DADOS, 0)", "CODIGO_EMPRESA",
                                        Variant(contexto_.empresa))) != 3;
    // Until a commercial section is chosen it does not hold a header back that has none.
    Secao_OK = true;
    // The category can be changed only while the order's situation is not "F" and the order was
    // not derived from another one.
    const bool categoriaAberta =                                       // 15
        MainTable->FieldByName("SITUACAO")->AsString() != "F" && MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    DBEdit3->SetEnabled(categoriaAberta);
    B_Categoria->SetEnabled(categoriaAberta);
    DBEdit3->SetColor(categoriaAberta ? ui::clWindow : ui::clMenu);
    Panel_Secao->SetVisible(false);
    if (alterado) {                                                    // 16
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = static_cast<int>(Campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE"));
        ExibeNumeroReservado();
        auto c = NovaQuery(consultas::ExigenciasCliente);
        c->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
        c->Open();
        if (!c->IsEmpty()) {
            vExigeInfPedidoCompraXML = static_cast<int>(c->FieldByName("EXIGE")->AsInteger());
            // The panel's visibility is more than display: DefaultsDoCliente reads it as the sign
            // that the price table comes from the section and not from the customer.
            Panel_Secao->SetVisible(c->FieldByName("TEM_SECAO")->AsInteger() > 0);
        }
        ExibeLimitesRede();
    } else if (novo) {
        tsRemessa->SetTabVisible(false);
        tsDescontos->SetTabVisible(false);
    }
    AbreLocalEntrega();                                                // 17
    // Lowered before the credit is read, so that with replicated limits the first reading of this
    // show also refreshes the customer's history.
    vExecutouAtualizacaoLimiteCredCliente = false;                     // 18
    AtualizaCreditoCliente();
    sair = false;                                                      // 19
    if (alterado) {                                                    // 20
        auto q = NovaQuery(consultas::EspeciesPadraoCliente);
        q->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
        q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"));
        q->Open();
        // Only zero or not zero matters here. Not zero means that the customer has species of its
        // own: DBEdit11Exit then checks the species against the customer instead of the
        // representative, and ValidaValorMinimoEspecie does not run its check.
        especie_pagamento_cliente = q->FieldByName("N")->AsInteger() > 0 ? 1 : 0;
    }
    // The box must be set from the stored date before HabilitaDataEntrega runs, because that
    // method clears the date of an order in edit when it finds the box unticked.
    CheckBox1->SetChecked(!MainTable->FieldByName("DATA_ENTREGA")->IsNull());  // 21
    HabilitaDataEntrega();
    const std::string sintegra = MainTable->FieldByName("SITUACAO_SINTEGRA")->AsString();  // 22
    btnHabilitaPedido->SetEnabled(sintegra == "N");
    txtSituacaoConsultaSefaz->SetCaption(MainTable->FieldByName("DESCRICAO_SITUACAO_SINTEGRA")->AsString());
    ConfiguraFrete();                                                  // 23
    HabilitaBotoesItens();                                             // 24
    RepresentanteDoUsuario(novo, porEquipe);                           // 25
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit4, B_Cliente})  // 26
        c->SetEnabled(novo);
    DBEdit4->SetColor(novo ? ui::clWindow : ui::clMenu);
    // Comes after RepresentanteDoUsuario, which may have opened the agent field for any order that
    // is still open; on a stored order this lock has the last word.
    if (!novo) {
        DBEdit1->SetEnabled(false);
        b_representante->SetEnabled(false);
        DBEdit1->SetColor(ui::clMenu);
    }
    if (itens_) {                                                      // 27
        itens_->B_Altera->SetEnabled(true);
        itens_->colUnidade->SetVisible(false);
    }
    // An error while asking whether the category uses the SEFAZ query hides the group and lets the
    // rest of the window open.
    try {                                                              // 28
        gbSituacaoSefaz->SetVisible(ativaConsultaSEFAZ(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO")));
    } catch (const std::exception&) {
        gbSituacaoSefaz->SetVisible(false);
    }
    AjustaPainelSituacao();                                            // 29
    v_codigo_pais_empresa = core::StrToInt64Def(core::Trim(LeConfiguracao("CODIGO_PAIS_EMPRESA").AsString()), 0);
    v_total_itens_nota = core::StrToFloatDef(LeConfiguracao("TOTAL_ITENS_NOTA").AsString(), 0);
    // A changed order that names a return note shows the panel with its flag down;
    // DBNotaDevolucaoExit raises the flag when it finds the note.
    const bool nota = alterado && !MainTable->FieldByName("NOTA_DEVOLUCAO")->IsNull();  // 30
    pnlNotaDevolucao->SetVisible(nota);
    NotaDevolucao_Ok = !nota;
    BloqueiaPedidoTransferencia();                                     // 31
    atualizaEstadoFechamento();                                        // 32
    vPERMITE_LIBERAR_PRECO_VENDA =                                     // 33
        Inteiro(BuscaValor("KORVA_RH.FUNCIONARIO", "NVL(PERMITE_LIBERAR_PRECO_VENDA,0)", "USERNAME",
                           Variant(UsuarioAtual()))) == 1;
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    // The caption of the close button serves as the test of the order's state, so this must follow
    // atualizaEstadoFechamento, and a change to the text "&Fechar" would leave the price release
    // disabled.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" &&
                                     MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    ExibeColunasVariacao(Campo("VARIACAO_UNIDADE_VENDIDA"));
    AtualizaPrecoMinimoGrid();                                         // 34
    if (itens_) itens_->AjustaLarguraColunas();
    ConfiguraDistribuicaoRede();                                       // 35
    AplicaEstadoPedido();                                              // 36
    atualizaCorSituacaoPedido();
    // The list is opened for every order, so a stored modality shows; only a new order
    // takes the default.
    CarregaModalidadeFretePadrao();
    // The combo takes its value after the default has been written, so a new order shows the
    // default too. The close-up handler then decides whether that modality accepts a freight
    // charge.
    dblkModalidadeFrete->SetKeyValue(MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    AjustaAlturaPaineis();
    ConfiguraSolicitacaoCredito();                                     // 37
    if (contexto_.buscaEspecieCobrancaVenda == 1) {                    // 38
        DBEdit11->SetEnabled(false);
        DBEdit11->SetColor(ui::clMenu);
        B_EspeciePagamento->SetEnabled(false);
    }
    // alterarPedido refuses an order that has an origin, yet its customer number can still be
    // corrected: DBEdit12Exit stores it with a statement of its own.
    if (PedidoDerivadoSemNFeAutorizada()) {                            // 39
        DBEdit12->SetEnabled(true);
        DBEdit12->SetReadOnly(false);
    }
    PageControl1->SetActivePage(tsEntrega);                            // 40
    ExibeSituacaoPagamento();                                          // 41
    AjustaPainelSituacao();
    vValidarCotaEstoqueComercial = Campo("UTILIZA_COTA_ESTOQUE") == 1;  // 42
    ConfiguraHistoricoReentrega();                                     // 43
    HabilitaCondicaoPagamento();
    TF_DetailGrid5::FormShow(Sender);
}

// Step 23: the freight value and charge only for a company that charges freight on orders
// and a user who may see it.
void TF_DigitacaoPedidoDetalhe::ConfiguraFrete() {
    // A missing row counts as 0 through Inteiro, so a company or user without a record does not
    // see the freight fields. Hiding them leaves the stored values alone.
    const bool empresa = Inteiro(BuscaValor("KORVA_VEN.PARAMETROS", "NVL(UTILIZA_FRETE_PEDIDO, 0)", "CODIGO_EMPRESA",
                                            Variant(contexto_.empresa))) == 1;
    const bool usuario = Inteiro(BuscaValor("KORVA_RH.FUNCIONARIO", "NVL(VISUALIZA_FRETE_PEDIDO, 0)", "USERNAME",
                                            Variant(UsuarioAtual()))) == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{chkCobrarFrete, lblValorFrete, edtValorFrete})
        c->SetVisible(empresa && usuario);
}

// Step 24: the first item can be added while the order is not invoiced.
void TF_DigitacaoPedidoDetalhe::HabilitaBotoesItens() {
    // With this calculation method the button keeps the state it already has.
    if (LeConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_C") return;
    const bool faturado = Texto("CONDICAO_PEDIDO") == "FATURADO" || Campo("PEDIDO_REFATURADO") == 1;
    bool habilita = !faturado;
    // Form "R" replaces the test above with one on the seal number. Without a seal items can be
    // added; with one, the order needs a shipping mode above 0 and must not be invoiced. A sealed
    // order in mode 1 that is not "Faturado" or reinvoiced passes, and the same order in mode 0
    // does not.
    if (LeConfiguracao("FORMA_FATURAMENTO").AsString() == "R")
        habilita = Texto("NUMERO_LACRE").empty() ||
                   (Campo("MODO_EMBARQUE") > 0 && Texto("SITUACAO_PED") != "Faturado" && Campo("PEDIDO_REFATURADO") != 1);
    B_Adiciona->SetEnabled(habilita);
}

// Step 25: a clerk who is a representative enters orders as that representative; by team
// only supervisors and managers ('S', 'G') may change it.
void TF_DigitacaoPedidoDetalhe::RepresentanteDoUsuario(bool novo, bool porEquipe) {
    auto q = NovaQuery(consultas::RepresentanteDoUsuario);
    q->Open();
    // A row means that the user is a representative. The flag is read again in VerificaAgente, and
    // the type found here decides further down who may change the agent in team mode.
    vRepresentanteDigitando = !q->IsEmpty();
    vTipoRepresentante = q->IsEmpty() ? std::string() : q->FieldByName("TIPO_AGENTE")->AsString();
    const std::string condicao = Texto("CONDICAO_PEDIDO");
    const bool aberto = condicao != "FATURADO" && condicao != "CANCELADO" && Campo("PEDIDO_REFATURADO") != 1;
    auto edita = [this](bool sim) {
        DBEdit1->SetEnabled(sim);
        DBEdit1->SetReadOnly(!sim);
        DBEdit1->SetColor(sim ? ui::clWindow : ui::clMenu);
        b_representante->SetEnabled(sim);
    };
    if (!vRepresentanteDigitando) {
        // A user who is not a representative starts a new order with no agent, so whatever the new
        // record brought in these columns is removed.
        if (novo)
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE",
                                  "FORMA_PEDIDO"})
                MainTable->FieldByName(c)->Clear();
        if (aberto) edita(true);
        return;
    }
    if (novo) {
        MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(q->FieldByName("CODIGO_ENTIDADE")->AsInteger());
        MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger());
        MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->FieldByName("FANTASIA")->AsString());
        MainTable->FieldByName("FORMA_PEDIDO")->SetValue(q->FieldByName("VENDA_PADRAO")->Value());
        Agente_OK = true;
        // The default team is taken only while the order has none. Its exit handler is then called
        // to turn the code into the team's key and description.
        if (porEquipe && MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->IsNull()) {
            const std::string equipe = buscaEquipeVendaPadrao(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger());
            if (!equipe.empty()) {
                MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
                dbEquipeVendaExit(dbEquipeVenda);
            }
        }
    }
    // In team mode with an open order the representative's type decides. Outside it a new order
    // stays editable, and a stored order is left untouched here because FormShow locks the agent
    // afterwards.
    if (porEquipe && aberto) edita(vTipoRepresentante == "S" || vTipoRepresentante == "G");
    else if (novo) edita(true);
}

// Step 31: an order a transfer order generated is only looked at.
void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia() {
    auto q = NovaQuery(consultas::PedidoDeTransferencia);
    q->ParamByName("PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    q->Open();
    // The row is read without testing for an empty result, so the statement must return one even
    // when nothing matches, as a count does. Other queries in this form that read "N" depend on
    // the same thing.
    v_gerado_automatico_ordem_transferencia = q->FieldByName("N")->AsInteger() > 0;
    if (!v_gerado_automatico_ordem_transferencia) return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{gbVenda, gbComercial, PageControl1, B_Adiciona, B_Novo,
                                                              B_Grava, gbObservacoes})
        c->SetEnabled(false);
    // The exit button is enabled explicitly after the locking, so the user can always leave an
    // order that is only for viewing.
    B_Sair->SetEnabled(true);
    ui::MessageDlg("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido "
                   "visualizar os dados",
                   ui::mtInformation, {ui::mbOK});
}

void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado() {
    const Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    // For any other country code the panel keeps its state, which FormShow has set to hidden. The
    // empty text is tested before the conversion to a number so that a blank setting is not
    // converted.
    if (pais.IsNull() || pais.AsString().empty() || pais.AsFloat() != 5860) return;
    const Variant usa = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0)",
                                   "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO")));
    pnlNumeroReservado->SetVisible(!usa.IsNull() && usa.AsInteger() == 1);
}

// Shows the observations of the current order through the list's own query, which is closed and
// reopened because its parameter changed. It is left in Edit so that the memos accept text at
// once, and confirmaObservacoes posts it when the order is committed.
void TF_DigitacaoPedidoDetalhe::AbreObservacoes() {
    db::Query* observacoes = contexto_.lista.observacoes;
    if (!observacoes || !MainTable || !MainTable->Active()) return;
    observacoes->Close();
    observacoes->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    observacoes->Open();
    observacoes->Edit();
    DS_Observacoes->SetDataSet(observacoes);
}

// The save used when the window closes. Unlike the button it does not ask about closing the order,
// and it saves only if the record is in edit. GravandoPedido must be up during the checks, because
// the minimum value is enforced only while saving or closing; it is lowered on the error path as
// well, or later checks would still believe a save was running.
void TF_DigitacaoPedidoDetalhe::GravaPedido() {
    PostaDistribuicaoPendente();
    GravandoPedido = true;
    try {
        ValidaValorMinimoEspecie();
        ValidaPedidoCliente();
        if (EmEdicao()) Grava();
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaPedidoClick(ui::Component* Sender) {
    GravandoPedido = true;
    try {
        ValidaValorMinimoEspecie();
        ValidaPedidoCliente();
        // The question about closing the order comes after both checks, so it is not asked for an
        // order they refuse.
        PerguntaFechamento();
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoPedidoClick(ui::Component* Sender) {
    // FormShow locks these controls on a stored order, and the new order needs them open.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(true);
    GravandoPedido = true;
    try {
        ValidaValorMinimoEspecie();
        ValidaPedidoCliente();
        if (contexto_.lista.terminaAlteracao) contexto_.lista.terminaAlteracao();
        atualizaEstadoFechamento();
        PerguntaFechamento();
        TF_DetailGrid5::B_NovoClick(Sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    realiza_consulta = 1;
    GravandoPedido = false;
    // Reached only when the base form has made the new record. The list is told about it, and the
    // credit flag is lowered so that the new order's customer has its history refreshed again.
    if (contexto_.lista.novoPedido) contexto_.lista.novoPedido();
    vExecutouAtualizacaoLimiteCredCliente = false;
}

// Compares the order's total with the minimum of its payment species when the customer has no
// species of its own. It answers through flags and an abort instead of a result: a refusal aborts,
// while a return lets the save or the close go on. For an order in edit that passes, and that is
// not being left, it also saves and goes back to Edit.
void TF_DigitacaoPedidoDetalhe::ValidaValorMinimoEspecie() {
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0 || !MainTable || !MainTable->Active()) return;
    auto q = NovaQuery(consultas::ItensParaMinimoEspecie);
    q->ParamByName("P")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    q->ParamByName("E")->SetAsInteger(CampoChave("ID_ESPECIE_COBRANCA"));
    q->ParamByName("R")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
    q->Open();
    const auto expedidos = q->FieldByName("EXPEDIDOS")->AsInteger();
    // With nothing dispatched there is nothing to check if the species has no minimum or the order
    // has no items. exibeMensagem stays true on this way out, so FormClose can still ask about
    // unsaved changes.
    if (expedidos == 0 && (q->FieldByName("TEM_MINIMO")->AsInteger() == 0 || q->FieldByName("ITENS")->AsInteger() == 0))
        return;
    const core::Currency minimo = q->FieldByName("MINIMO")->AsCurrency();
    // The order's value as its item list shows it: a piece item counts at its weight.
    auto itens = NovaQuery(PedidoItens_sql::Q_Item_Pedido);
    itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    itens->Open();
    const core::Currency total =
        itens->IsEmpty() ? core::Currency() : itens->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsCurrency();
    // The comparison is strict: a minimum of 500.00 against a total of 420.00 is refused, and a
    // total of exactly 500.00 passes. An order with dispatched items is not refused whatever its
    // total is.
    if (minimo > total && expedidos == 0 && (GravandoPedido || FechandoPedido)) {
        exibeMensagem = false;
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                                  core::FormatFloat("##,###,##0.00", minimo.ToDouble()) +
                                  " ) para a Espécie Pagamento ( " +
                                  MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsString() + " )!";
        // In an ordinary save the user gets no choice. The flags are lowered before the abort
        // because nothing after it runs, and permiteFechar goes down with them.
        if (!sair) {
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            GravandoPedido = permiteFechar = FechandoPedido = false;
            core::Abort();
        }
        if (ui::MessageDlg(texto + "\rDeseja continuar digitando o pedido?", ui::mtConfirmation,
                           {ui::mbOK, ui::mbCancel}) == ui::mrOk) {
            // OK means going on with the typing. sair is lowered so that the next save is treated
            // as an ordinary one, and the abort is what FormCloseQuery catches to keep the window
            // open.
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            core::Abort();
        }
        // Leaving below the minimum keeps the stored items: they belong to a saved order.
        permiteFechar = true;
        FechandoPedido = false;
        return;
    }
    exibeMensagem = false;
    // The record returns to Edit after this save, so a caller such as GravaPedido still finds it
    // in edit and carries out its own save. While the window is being left nothing is saved here;
    // FormClose asks first.
    if (EmEdicao() && !sair) {
        Grava();
        MainTable->Edit();
    }
    permiteFechar = true;
}

// The credit request: offered where the company controls credit, open to whom may ask.
void TF_DigitacaoPedidoDetalhe::ConfiguraSolicitacaoCredito() {
    // The button depends on whether the external analysis panel is visible, so
    // Q_Credito_ClienteAfterOpen sets that panel before calling this method. A query without a row
    // hides the button and disables it.
    auto q = NovaQuery(consultas::ValidaBotaoSolicitaCredito);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(static_cast<double>(contexto_.empresa));
    q->Open();
    // A customer whose credit is analysed outside asks there, not here.
    const bool ativo = !q->IsEmpty() && q->FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO")->AsInteger() == 1 &&
                       !pnlLogoAnaliseCredito->Visible();
    const bool pode = !q->IsEmpty() && q->FieldByName("SOLICITAR_CREDITO")->AsInteger() == 1;
    B_SolicitaCredito->SetVisible(ativo);
    B_SolicitaCredito->SetEnabled(pode);
    B_SolicitaCredito->SetHint(pode ? "Criar Solicitação de Crédito" : "Você não possui permissão para Solicitar Crédito!");
}

// ---- saving --------------------------------------------------------------------------------

pedidos::FormularioGravacao TF_DigitacaoPedidoDetalhe::EstadoGravacao() {
    // The plain values are a snapshot taken now, whereas the three functions at the end run
    // against the form when they are called. They capture this form, so the returned object must
    // not be used after the form is gone.
    pedidos::FormularioGravacao f;
    f.numeroReservadoVisivel = pnlNumeroReservado->Visible();
    f.notaDevolucaoVisivel = pnlNotaDevolucao->Visible();
    f.tabelaPrecoHabilitada = B_TabelaPreco->Enabled();
    f.exportacaoVisivel = tsExportacao->TabVisible();
    f.especiePagamentoCliente = especie_pagamento_cliente;
    f.promocionalAte = promocional_ate;
    f.especialAte = especial_ate;
    f.financeiroAte = financeiro_ate;
    // Until the form offers other delivery places the order keeps the one it has.
    if (MainTable && !MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull())
        f.localEntrega = CampoChave("SEQUENCIAL_LOCAL_ENTREGA");
    f.modificaItem = modifica_item;
    // Counted by query at this moment. Without a table the order counts as having no items.
    f.itensVazios = MainTable == nullptr || QuantidadeItensPedido(CampoChave("SEQUENCIAL_PEDIDO")) == 0;
    f.ultrapassouLimiteCredito = [this] { return UltrapassouLimiteCredito(false, 0); };
    f.ultrapassouLimitePedido = [this] { return UltrapassouLimitePedido(0); };
    f.ativaConsultaSefaz = [this](std::int64_t categoria) { return ativaConsultaSEFAZ(categoria); };
    return f;
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoSintegra(const std::string& situacao) {
    txtSituacaoConsultaSefaz->SetCaption(pedidos::DescricaoSituacaoSintegra(situacao));
    // The same rule as in FormShow: only the situation "N" lets the user enable the order by hand.
    btnHabilitaPedido->SetEnabled(situacao == "N");
}

void TF_DigitacaoPedidoDetalhe::MostraRecusa(const pedidos::ERecusaGravacao& recusa) {
    if (recusa.categoriaInvalida) Categoria_OK = false;
    // Foca passes over a control that cannot take the focus, so some cases prepare it first. The
    // species field may have been locked by the customer's defaults and is unlocked, the delivery
    // date needs its box ticked to become writable, and the port needs its page in front.
    switch (recusa.foco) {
        case pedidos::Foco::Categoria: Foca(DBEdit3); break;
        case pedidos::Foco::Agente: Foca(DBEdit1); break;
        case pedidos::Foco::Equipe: Foca(dbEquipeVenda); break;
        case pedidos::Foco::Especie:
            DBEdit11->SetEnabled(true);
            DBEdit11->SetReadOnly(false);
            DBEdit11->SetColor(ui::clWindow);
            Foca(DBEdit11);
            break;
        case pedidos::Foco::NotaDevolucao: Foca(edtNotaDevolucao); break;
        case pedidos::Foco::DataEntrega:
            CheckBox1->SetChecked(true);
            HabilitaDataEntrega();
            Foca(edtDataEntrega);
            break;
        case pedidos::Foco::Porto:
            PageControl1->SetActivePage(tsExportacao);
            Foca(DBEdit14);
            break;
        case pedidos::Foco::Nenhum: break;
    }
}

void TF_DigitacaoPedidoDetalhe::TabelaGravada() {
    // The lock also reaches the next save, because EstadoGravacao reports the state of this button
    // to the save rules as tabelaPrecoHabilitada.
    DBEdit5->SetEnabled(false);
    DBEdit5->SetColor(ui::clBtnFace);
    B_TabelaPreco->SetEnabled(false);
}

bool TF_DigitacaoPedidoDetalhe::DataEntregaMarcada() const { return CheckBox1->Checked(); }

void TF_DigitacaoPedidoDetalhe::FocaAgente() { Foca(DBEdit1); }

// Runs as the commit hook set in the constructor, so the observations are posted together with the
// order. A deletion has nothing to post, and the state is tested because only a query left in Edit
// holds text waiting to be written.
void TF_DigitacaoPedidoDetalhe::confirmaObservacoes(bool excluindo) {
    if (excluindo) return;
    db::Query* observacoes = contexto_.lista.observacoes;
    if (observacoes && observacoes->Active() && observacoes->State() == db::DataSetState::Edit) observacoes->Post();
}

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    const bool marcada = CheckBox1->Checked();
    edtDataEntrega->SetReadOnly(!marcada);
    edtDataEntrega->SetColor(marcada ? ui::clWindow : ui::clBtnFace);
    // The date is removed only from an order in edit that has one, so showing a stored order
    // without the tick does not change it.
    if (!marcada && MainTable && EmEdicao() && !MainTable->FieldByName("DATA_ENTREGA")->IsNull())
        MainTable->FieldByName("DATA_ENTREGA")->Clear();
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(ui::Component*) {
    // Unticking the box on an order that is only being browsed has to start the edit first;
    // otherwise HabilitaDataEntrega would lock the field and leave the old date stored. Ticking it
    // changes no data yet.
    if (MainTable && MainTable->Active() && !EmEdicao() && !CheckBox1->Checked()) MainTable->Edit();
    HabilitaDataEntrega();
}

void TF_DigitacaoPedidoDetalhe::FormActivate(ui::Component* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    // A changed order's species must still be one the customer (or, without any of its own,
    // the agent) may use; every return to the window checks it again.
    if (!MainTable || !MainTable->Active() || MainTable->State() == db::DataSetState::Insert ||
        contexto_.buscaEspecieCobrancaVenda != 0 || MainTable->IsEmpty() ||
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->IsNull())
        return;
    auto q = NovaQuery(consultas::EspecieAutorizada);
    q->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
    q->ParamByName("ESPECIE")->SetAsInteger(CampoChave("ID_ESPECIE_COBRANCA"));
    q->ParamByName("REPRESENTANTE")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
    q->Open();
    // The customer's own species win over the agent's. With PROPRIAS 2 and DO_CLIENTE 0 the
    // species is refused even if the agent has it; with PROPRIAS 0 only DO_REPRESENTANTE decides.
    const bool autorizada = q->FieldByName("PROPRIAS")->AsInteger() > 0 ? q->FieldByName("DO_CLIENTE")->AsInteger() > 0
                                                                         : q->FieldByName("DO_REPRESENTANTE")->AsInteger() > 0;
    if (autorizada) return;
    ui::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, {ui::mbOK});
    // The field may be locked, and a locked field would be passed over by Foca, so it is opened
    // before the focus moves to it.
    DBEdit11->SetEnabled(true);
    DBEdit11->SetReadOnly(false);
    DBEdit11->SetColor(ui::clWindow);
    B_EspeciePagamento->SetEnabled(true);
    Foca(DBEdit11);
    core::Abort();
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(ui::Component*, bool& CanClose) {
    // sair tells the checks that the user is leaving, so the minimum value check asks instead of
    // simply refusing. GravandoPedido has to be up as well, or that check would not compare the
    // total at all.
    sair = true;
    GravandoPedido = true;
    // A closed order is not checked again; whether it may be left depends on what the earlier
    // checks put in permiteFechar.
    if (MainTable && MainTable->Active() && Campo("FECHADO") == 1) {
        CanClose = permiteFechar;
        GravandoPedido = false;
        return;
    }
    try {
        ValidaValorMinimoEspecie();
        // Both checks report a refusal by aborting, and the handler below turns the abort into a
        // window that stays open. Only EAbort is caught, so other errors go on to the caller.
        ValidaPedidoCliente();
    } catch (const core::EAbort&) {
        CanClose = false;
        GravandoPedido = false;
        return;
    }
    GravandoPedido = false;
    CanClose = true;
}

void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component*, ui::TCloseAction& Action) {
    sair = true;
    // The save question; Yes saves through the order's own save, with its checks.
    if (exibeMensagem && MainTable && !NO_Update) {
        if (EmEdicao()) {
            // ExecutaOnExit runs the exit of the field that still has the focus, so that its last
            // text is taken. The flag stops VerificaProntidao from opening an item window while
            // this one is closing.
            saindo_ = true;
            try {
                ExecutaOnExit();
            } catch (...) {
                saindo_ = false;
                throw;
            }
            saindo_ = false;
        }
        // A change may still sit in the current record without being among the pending updates, so
        // both places are looked at before the question is asked.
        if (MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
            switch (ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), ui::mtConfirmation,
                                   ui::mbYesNoCancel)) {
                case ui::mrYes:
                    try {
                        // Leaving has been confirmed, so the save runs with the rules of an
                        // ordinary one: an order below the minimum is refused without offering the
                        // choice to go on.
                        sair = false;
                        GravaPedido();
                    } catch (...) {
                        // A failed save keeps the window open with the typed data, and the error
                        // still reaches the user.
                        Action = ui::TCloseAction::caNone;
                        throw;
                    }
                    break;
                case ui::mrNo: Cancela(); break;
                default: Action = ui::TCloseAction::caNone; break;
            }
        }
    }
    // Skipped when the user cancelled, because the order then stays on screen.
    if (Action != ui::TCloseAction::caNone) ValidaFecharAutomatico();
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(true);
}

// The positions matter: VerificaProntidao uses the place of the first missing flag as an index
// into its own list of nine fields. A flag added or moved here needs the same change there.
pedidos::Prontidao TF_DigitacaoPedidoDetalhe::Prontidao() const {
    return {Cliente_OK,           Secao_OK,      Categoria_OK,   TabelaPreco_OK,       CondicaoPagamento_OK,
            EspeciePagamento_OK, NotaDevolucao_Ok, DataEntrega_OK, QuantidadePrevista_OK};
}

// The gate to the items, called by the exits after they raise their flag. When nothing is missing
// it presses the add button for the user; otherwise it moves the focus to the first field still
// pending.
void TF_DigitacaoPedidoDetalhe::VerificaProntidao() {
    // The exits the customer's defaults run leave the gate to the customer exit, so the
    // first item opens once.
    if (preenchendoCliente_ || abrindoPelaProntidao_ || saindo_) return;
    // Only a new order opens its first item by itself. Without a valid agent the method does
    // nothing, and it does not move the focus either, since the agent is not in the list of
    // pending fields.
    if (!MainTable || MainTable->State() != db::DataSetState::Insert || !Agente_OK) return;
    const int pendente = pedidos::PrimeiraPendencia(Prontidao());
    if (pendente < 0) {
        // The click can run field exits that come back to this method. The flag stops a second
        // opening and is lowered on both paths, or the gate would stay shut after an error.
        abrindoPelaProntidao_ = true;
        try {
            B_Adiciona->Click();
        } catch (...) {
            abrindoPelaProntidao_ = false;
            throw;
        }
        abrindoPelaProntidao_ = false;
        return;
    }
    // Each missing flag takes the user to its own field; a field that cannot take the
    // focus is passed over.
    ui::WinControl* campos[] = {DBEdit4, DBEdit9, DBEdit3, DBEdit5, DBEdit6, DBEdit11,
                                edtNotaDevolucao, edtDataEntrega, nullptr};
    // Position 3, the price table flag, leads to DBEdit5. The last position has no field, and Foca
    // accepts the null pointer and does nothing.
    Foca(campos[pendente]);
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(ui::Component*) {
    ++itensAbertos;
    if (!itens_) return;
    // The handler is taken off the button while the item is being added and is put back on both
    // paths. If the error path did not restore it, the button would stay without its action for
    // the rest of the session.
    auto handler = std::move(B_Adiciona->OnClick);
    try {
        itens_->Adiciona();
    } catch (...) {
        B_Adiciona->OnClick = std::move(handler);
        throw;
    }
    B_Adiciona->OnClick = std::move(handler);
}

// ---- agent and customer -------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* entidade = MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE");
    // A blank agent takes its representative key with it, so an order cannot keep the key of an
    // agent that is no longer shown. The key is touched only in edit.
    if (entidade->IsNull() || entidade->AsString().empty()) {
        if (EmEdicao()) MainTable->FieldByName("CODIGO_REPRESENTANTE")->Clear();
        Agente_OK = false;
        return;
    }
    // A record that has not changed was checked when it was entered, so moving through its fields
    // costs no queries and raises no messages. The other header exits use the same test.
    if (!RegistroAlterado(MainTable)) return;
    const std::int64_t codigo = core::StrToInt64(entidade->AsString());
    // An agent code of 0 clears the agent without any check.
    if (codigo == 0) {
        for (const char* c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            MainTable->FieldByName(c)->Clear();
        Agente_OK = false;
        return;
    }
    // While the window is being left the agent's region and team are not questioned, though the
    // data below is still completed.
    if (!sair) VerificaAgente(codigo);
    auto q = NovaQuery(consultas::AgenteDaEntidade);
    q->ParamByName("ENTIDADE")->SetAsInteger(codigo);
    q->Open();
    // An entity can exist without being a representative, so a row alone is not enough: the
    // representative code must be filled too.
    Agente_OK = !q->IsEmpty() && !q->FieldByName("CODIGO_REPRESENTANTE")->IsNull();
    if (!Agente_OK) {
        for (const char* c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            MainTable->FieldByName(c)->Clear();
        return;
    }
    MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger());
    const std::string fantasia = q->FieldByName("FANTASIA")->AsString();
    // The agent's own trade name is preferred, and the entity's name is used when that one is
    // empty.
    MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")
        ->SetAsString(fantasia.empty() ? q->FieldByName("NOME_FANTASIA")->AsString() : fantasia);
    MainTable->FieldByName("FORMA_PEDIDO")->SetValue(q->FieldByName("VENDA_PADRAO")->Value());
    // By team, an order without one takes the agent's only team of this user.
    if (ModoDigitacao() == "E" && MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->IsNull()) {
        const std::string equipe = buscaEquipeVendaPadrao(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger());
        if (!equipe.empty()) {
            MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
            dbEquipeVendaExit(dbEquipeVenda);
        }
    }
    Visualiza_Descontos();
    // Checked last, with the agent's data already on the order. The abort also stops a calling
    // handler: b_representanteClick would otherwise go on to recheck the customer.
    if (q->FieldByName("ATIVA")->AsInteger() == 0) {
        ui::MessageDlg("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// The agent must belong to the order's region (or, without one, to some region) where the
// user may work, or, by team, to one of the user's teams (the order's, when it has one).
void TF_DigitacaoPedidoDetalhe::VerificaAgente(std::int64_t entidade) {
    // Without the list's callback there is no entry mode, and the agent is accepted unchecked. The
    // same goes for a mode other than "R" and "E", which matches neither block below.
    if (!contexto_.lista.modoDigitacao) return;
    const std::string modo = ModoDigitacao();
    const int todas = contexto_.lista.visualizarPedidos ? contexto_.lista.visualizarPedidos() : 0;
    if (modo == "R") {
        // Region 0 stands for an order without a region, and the first of the three messages is
        // written for that case.
        const std::int64_t regiao = CampoChave("SEQUENCIAL_REGIAO_VENDA");
        auto q = NovaQuery(consultas::AgenteNaRegiao);
        q->ParamByName("ENTIDADE")->SetAsInteger(entidade);
        q->ParamByName("REGIAO")->SetAsInteger(regiao);
        q->ParamByName("TODAS")->SetAsInteger(todas);
        q->Open();
        if (q->FieldByName("N")->AsInteger() > 0) return;
        const std::string texto =
            regiao == 0 ? "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há "
                          "permissões nas regiões de venda para o usuário ! "
            : todas != 0 ? "Este representante não está relacionado com a região de venda ou \rnão há permissões na "
                           "região de venda para o usuário ! "
                         : "Este representante não está relacionado com pelo a região de venda ou \rnão há "
                           "permissões nas região de venda para o usuário ! ";
        Recusa(texto, DBEdit1);
    }
    if (modo == "E") {
        const std::string equipe = MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->AsString();
        // An empty code and "0" both mean that the order has no team. COM_EQUIPE passes that fact
        // to the query, since EQUIPE is bound either way.
        const bool comEquipe = !equipe.empty() && equipe != "0";
        auto q = NovaQuery(consultas::AgenteNaEquipe);
        q->ParamByName("ENTIDADE")->SetAsInteger(entidade);
        q->ParamByName("COM_EQUIPE")->SetAsInteger(comEquipe ? 1 : 0);
        q->ParamByName("EQUIPE")->SetAsString(equipe);
        q->Open();
        if (q->FieldByName("N")->AsInteger() > 0) return;
        ui::MessageDlg("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
                       ui::mtWarning, {ui::mbOK});
        if (!vRepresentanteDigitando) Foca(DBEdit1);
        core::Abort();
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component*) {
    // The steps build on one another: a missing agent is filled from the customer, the customer is
    // judged against the agent, its data is written, its defaults are applied, and only then do
    // the readiness gate and the credit follow. A refusal at any step aborts, so the later ones do
    // not run on a rejected customer.
    if (!MainTable || !MainTable->Active()) return;
    db::Field* cliente = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (cliente->IsNull() || cliente->AsString().empty()) {
        if (EmEdicao()) {
            MainTable->FieldByName("CODIGO_CLIENTE")->Clear();
            MainTable->FieldByName("NOME_CLIENTE")->Clear();
        }
        return;
    }
    // Without an agent the customer brings its region and, when it is the only one there,
    // its representative.
    if (MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() && RegistroAlterado(MainTable))
        PreencheRegiaoRepresentante();
    // With no representative even after the attempt above, the customer cannot be judged yet.
    // b_representanteClick calls this handler again once an agent has been chosen.
    if (!RegistroAlterado(MainTable) || MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull()) return;
    const std::int64_t entidade = CodigoDigitado(cliente->AsString());
    auto q = NovaQuery(consultas::ClienteDoRepresentante);
    q->ParamByName("EMPRESA")->SetAsInteger(contexto_.empresa);
    q->ParamByName("REPRESENTANTE")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
    q->ParamByName("ENTIDADE")->SetAsInteger(entidade);
    q->Open();
    // Left as it is when the query has no row, which means that the customer was not found. The
    // region is filled only when the column has a value, so a customer without a region can be
    // told from one with a region key.
    pedidos::TClienteDoRepresentante achado;
    if (!q->IsEmpty()) {
        achado.encontrado = true;
        achado.ligado = q->FieldByName("LIGADO")->AsInteger() != 0;
        achado.codigoCliente = q->FieldByName("CODIGO_CLIENTE")->AsInteger();
        if (!q->FieldByName("SEQUENCIAL_REGIAO_VENDA")->IsNull())
            achado.regiao = q->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger();
        achado.naRegiao = q->FieldByName("NA_REGIAO")->AsInteger() > 0;
    }
    // The judgement is made without touching the form. It receives the region mode, the order's
    // region, the current customer and the previous one, and its answer also says whether the
    // order takes over the customer's region.
    const pedidos::TDecisaoCliente decisao = pedidos::AvaliaCliente(
        {ModoDigitacao() == "R", CampoChave("SEQUENCIAL_REGIAO_VENDA"), CampoChave("CODIGO_CLIENTE"), clienteAnterior_},
        achado);
    if (decisao.recusa == pedidos::TRecusaCliente::NaoEDoRepresentante) Recusa(decisao.texto, DBEdit4);
    if (decisao.recusa == pedidos::TRecusaCliente::ForaDaRegiao) {
        ui::MessageDlg(decisao.texto, ui::mtWarning, {ui::mbOK});
        // A customer outside the region is removed from the field before the focus returns to it;
        // one that does not belong to the representative stays there to be corrected.
        cliente->Clear();
        Foca(DBEdit4);
        core::Abort();
    }
    const std::int64_t codigoCliente = achado.encontrado ? achado.codigoCliente : 0;
    const bool outroCliente = decisao.outroCliente;
    // While leaving, the customer's data and defaults are not written, so that closing the window
    // does not fill in an order the user is abandoning.
    if (!sair) {
        // The species belongs to the former customer. Left in place, it could remain on the order
        // when the new customer's defaults do not yield a species.
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->Clear();
        MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(codigoCliente);
        MainTable->FieldByName("NOME_CLIENTE")->SetAsString(q->FieldByName("NOME")->AsString());
        vUf_Cliente = q->FieldByName("UF")->AsString();
        vExigeInfPedidoCompraXML = static_cast<int>(q->FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML")->AsInteger());
        const bool temSecao = q->FieldByName("TEM_SECAO")->AsInteger() > 0;
        Panel_Secao->SetVisible(temSecao);
        if (MainTable->State() == db::DataSetState::Insert) {
            // For a customer with sections the price table comes from the section (DBEdit9Exit),
            // so on a new order the table field is closed to typing.
            DBEdit5->SetEnabled(!temSecao);
            B_TabelaPreco->SetEnabled(!temSecao);
            DBEdit5->SetColor(temSecao ? ui::clMenu : ui::clWindow);
        }
        Visualiza_Descontos();
        Cliente_OK = true;
        ExibeLimitesRede();
        AbreLocalEntrega();
        if (decisao.tomaRegiao) {
            // This text means that the customer has no region to give. The abort protects the line
            // below, which reads the optional region without testing it.
            if (!decisao.semRegiao.empty()) {
                ui::MessageDlg(decisao.semRegiao, ui::mtInformation, {ui::mbOK});
                core::Abort();
            }
            const Variant regiao(*achado.regiao);
            MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao.AsInteger());
            // The list's query may not carry the description column, so it is looked for before it
            // is written.
            if (MainTable->FindField("DESCRICAO_REGIAO_VENDA"))
                MainTable->FieldByName("DESCRICAO_REGIAO_VENDA")
                    ->SetAsString(BuscaValor("KORVA_FIN.REGIAO_VENDA", "DESCRICAO", "CODIGO_REGIAO_VENDA", regiao).AsString());
        }
        // The defaults call the category and species exits, and each of those tries the readiness
        // gate. The flag holds the gate until everything is filled; it is lowered on the error
        // path too, and the single try follows below.
        preenchendoCliente_ = true;
        try {
            DefaultsDoCliente();
            VerificaEnderecoCliente();
        } catch (...) {
            preenchendoCliente_ = false;
            throw;
        }
        preenchendoCliente_ = false;
        VerificaProntidao();
        atualizaEstadoFechamento();
    }
    // Another customer has its own history to refresh and its own freight terms.
    if (outroCliente) {
        // Must come before AtualizaCreditoCliente, which skips the history refresh while this flag
        // is up.
        vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFretePadrao();
    }
    // Updated only after AvaliaCliente and the block above have used the former value; set
    // earlier, every customer would look unchanged.
    clienteAnterior_ = codigoCliente;
    AtualizaCreditoCliente();
    if (Cliente_OK && BuscaValor("KORVA_VEN.ENTIDADE", "ATIVA", "CODIGO_ENTIDADE", Variant(cliente->AsInteger()))
                              .AsInteger() == 0) {
        ui::MessageDlg("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// Category, price table, condition and species a customer brings with it, from what is
// registered for it and for the agent.
void TF_DigitacaoPedidoDetalhe::DefaultsDoCliente() {
    // The order of the blocks follows what each one needs: the conditions are filtered by the
    // price table, and the species the system picks depends on both condition and category. Moving
    // a block up would make it search with values of the former customer.
    const bool inserindo = MainTable->State() == db::DataSetState::Insert;
    const std::int64_t cliente = CampoChave("CODIGO_CLIENTE"), representante = CampoChave("CODIGO_REPRESENTANTE");
    // Category: the only candidate, or a default one.
    if (auto consulta = pedidos::ConsultaCategorias(contexto_.filtroCategoria, static_cast<std::int64_t>(representante),
                                                    static_cast<std::int64_t>(cliente), contexto_.empresa)) {
        auto q = pedidos::AbreConsulta(*consulta);
        std::set<std::int64_t> distintas;
        // The same category can come in more than one row, so the distinct codes are counted apart
        // from the rows. Rows 12 and 12 give a row count of 2 but one distinct category, and the
        // rule receives both numbers.
        for (q->First(); !q->Eof(); q->Next()) distintas.insert(q->FieldByName("Código")->AsInteger());
        // The loop has left the cursor at the end. The default flag and the code used below are
        // those of the first row.
        q->First();
        const pedidos::TCandidatosCategoria candidatos{static_cast<std::size_t>(q->IsEmpty() ? 0 : q->RecordCount()),
                                                       distintas.size(),
                                                       !q->IsEmpty() && q->FieldByName("Padrão")->AsInteger() == 1};
        if (pedidos::TomaCategoria(candidatos, inserindo, CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
            MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(q->FieldByName("Código")->AsInteger());
            MainTable->FieldByName("DESCRICAO_CATEGORIA")->SetAsString(q->FieldByName("Descrição")->AsString());
            // Runs the checks for a typed category on the chosen one, which also sets up the tabs
            // and the return note. A refusal there aborts the remaining defaults.
            DBEdit3Exit(DBEdit3);
        }
    }
    Categoria_OK = CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO") != 0;
    // Price table: the customer's own (its default first), else the agent's only one.
    // A customer with sections gets its table from the section.
    Secao_OK = !Panel_Secao->Visible();
    if (Secao_OK) {
        auto q = pedidos::AbreConsulta(pedidos::ConsultaTabelasPreco(static_cast<std::int64_t>(cliente),
                                                                     static_cast<std::int64_t>(representante),
                                                                     contexto_.tabelaDescentralizada, contexto_.empresa));
        const int n = q->RecordCount();
        // The decision needs the number of tables and whether the first one is the customer's own,
        // marked "C". The count is tested first so that an empty result is not read.
        const pedidos::TDecisaoTabela tabela = pedidos::DecideTabela(n, n > 0 && q->FieldByName("ORIGEM")->AsString() == "C");
        if (tabela.toma) {
            MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(q->FieldByName("Número")->AsInteger());
            MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName("Descrição")->AsString());
            if (db::Field* variacao = q->FindField("VARIACAO_UNIDADE_VENDIDA")) ExibeColunasVariacao(variacao->AsFloat());
            TabelaPreco_OK = true;
        }
        // When the user has nothing to choose, the field and its button are locked, whether or not
        // a table was taken.
        const bool escolhe = tabela.escolhe;
        DBEdit5->SetEnabled(escolhe);
        B_TabelaPreco->SetEnabled(escolhe);
        DBEdit5->SetColor(escolhe ? ui::clWindow : ui::clBtnFace);
    }
    // Payment condition: the only one the customer may use with the table, else the
    // situation's main one, which the user still confirms.
    {
        const auto chaveCliente = static_cast<std::int64_t>(cliente);
        // Read from the order again because the block above may just have written another table.
        const auto tabela = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
        auto q = pedidos::AbreConsulta(pedidos::ConsultaCondicoes(chaveCliente, contexto_.empresa, tabela));
        auto escreve = [&](db::Query* c) {
            MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                ->SetAsInteger(c->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger());
            MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")
                ->SetAsString(c->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
            MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(c->FieldByName("DESCRICAO")->AsString());
        };
        // The first decision is made without knowing about a main condition, so the second query
        // is opened only when there is no single candidate. The single one is written, locked and
        // marked as accepted.
        if (pedidos::DecideCondicao(q->RecordCount(), false).unica) {
            escreve(q.get());
            DBEdit6->SetEnabled(false);
            B_CondicaoPagamento->SetEnabled(false);
            DBEdit6->SetColor(ui::clBtnFace);
            CondicaoPagamento_OK = true;
        } else {
            auto principal =
                pedidos::AbreConsulta(pedidos::ConsultaCondicoesPrincipais(chaveCliente, contexto_.empresa, tabela));
            if (pedidos::DecideCondicao(q->RecordCount(), !principal->IsEmpty()).principal) escreve(principal.get());
            // The flag is not raised on this path: a main condition is only a suggestion, and
            // DBEdit6Exit raises the flag when the user leaves the field.
            DBEdit6->SetEnabled(true);
            B_CondicaoPagamento->SetEnabled(true);
            DBEdit6->SetColor(ui::clWindow);
        }
    }
    // Species: the customer's only registered one; without any, the system's default or
    // the agent's only one.
    if (EmEdicao()) {
        auto proprias = NovaQuery(consultas::EspeciesPropriasDoCliente);
        proprias->ParamByName("CLIENTE")->SetAsInteger(cliente);
        proprias->Open();
        // Also decides which list DBEdit11Exit checks the species against, so it must be set
        // before that handler is called further down.
        especie_pagamento_cliente = proprias->RecordCount();
        std::int64_t especie = 0;
        switch (pedidos::DecideEspecie(proprias->RecordCount(), contexto_.buscaEspecieCobrancaVenda != 0)) {
            case pedidos::TOrigemEspecie::DoCliente:
                especie = proprias->Fields(0)->AsInteger();
                break;
            case pedidos::TOrigemEspecie::DoSistema:
                especie = pedidos::BuscaEspecieCobrancaPadrao(CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                              CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO"), cliente,
                                                              contexto_.empresa);
                break;
            case pedidos::TOrigemEspecie::DoRepresentante: {
                auto q = NovaQuery(consultas::EspeciesPropriasDoRepresentante);
                q->ParamByName("REPRESENTANTE")->SetAsInteger(representante);
                q->Open();
                // With several species, or none, there is no obvious choice, and the user has to
                // pick one.
                if (q->RecordCount() == 1) especie = q->Fields(0)->AsInteger();
                break;
            }
            case pedidos::TOrigemEspecie::Nenhuma:
                break;
        }
        if (especie != 0) {
            MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(especie);
            // Called before the field is locked: if the species is refused the abort skips the two
            // lines below, and the field stays open for another one.
            DBEdit11Exit(DBEdit11);
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        }
    }
    // Counts the species again, this time limited to those the payment condition allows, and
    // replaces especie_pagamento_cliente with that count.
    EspeciesPermitidas();
}

// The customer's own species the payment condition allows (its defaults first): how many,
// how many defaults; the only one, or the only default, or without a default the agent's
// only species, becomes the order's.
void TF_DigitacaoPedidoDetalhe::EspeciesPermitidas() {
    // A species already stored on an unchanged order is kept; only a changed order, or one without
    // a species, goes through the choice below.
    if (!MainTable->FieldByName("ID_ESPECIE_COBRANCA")->IsNull() && !RegistroAlterado(MainTable)) return;
    especie_pagamento_cliente_padrao = 0;
    auto q = NovaQuery(consultas::EspeciesDoCliente);
    q->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
    q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    q->Open();
    int especies = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        ++especies;
        if (q->FieldByName("PADRAO")->AsInteger() == 1) ++especie_pagamento_cliente_padrao;
    }
    especie_pagamento_cliente = especies;
    q->First();
    auto escreve = [this](db::Query* e) {
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(e->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger());
        MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->SetAsString(e->FieldByName("DESCRICAO")->AsString());
        MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->SetAsString(e->FieldByName("TIPO")->AsString());
        // Shows the smallest instalment as text, but only for a species that checks it; the others
        // show "Não há".
        MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")
            ->SetAsString(e->FieldByName("VALIDA_MINIMO_PARCELAS")->AsInteger() == 1
                              ? core::FormatFloat(",0.00", e->FieldByName("VALOR_MINIMO_PARCELA")->AsFloat())
                              : "Não há");
    };
    // With one species there is nothing to choose, so the field is locked and the flag raised at
    // once.
    if (especies == 1) {
        escreve(q.get());
        DBEdit11->SetEnabled(false);
        DBEdit11->SetColor(ui::clMenu);
        B_EspeciePagamento->SetEnabled(false);
        EspeciePagamento_OK = true;
        return;
    }
    // The cursor is on the first row and the defaults come first, so that row is the only default.
    // With 3 species and 1 default it is suggested and the field stays open, unless the system
    // chooses the species.
    if (especie_pagamento_cliente_padrao == 1) {
        escreve(q.get());
        const bool sistema = contexto_.buscaEspecieCobrancaVenda != 0;
        DBEdit11->SetEnabled(!sistema);
        DBEdit11->SetColor(sistema ? ui::clMenu : ui::clWindow);
        B_EspeciePagamento->SetEnabled(!sistema);
        return;
    }
    // Reached with several species and not exactly one default, for example 3 species with 0 or 2
    // defaults. The agent's species is used only if it has a single one; otherwise the order keeps
    // what it has.
    if (especies > 1) {
        auto r = NovaQuery(consultas::EspeciesDoRepresentante);
        r->ParamByName("REPRESENTANTE")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
        r->Open();
        if (r->RecordCount() == 1) escreve(r.get());
    }
}

// ---- payment terms -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO");
    if (codigo->IsNull() || codigo->AsString().empty()) {
        if (EmEdicao()) {
            MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
            MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
        }
        return;
    }
    const Variant chave = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                     "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo->AsString()));
    // A code "0" that has no record is let through without a message. An unchanged record is not
    // checked again.
    if ((chave.IsNull() && codigo->AsString() == "0") || !RegistroAlterado(MainTable)) return;
    if (chave.IsNull()) {
        MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
        MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    } else {
        MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(chave.AsInteger());
        MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
            ->SetAsString(BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", chave)
                              .AsString());
    }
    // An unknown code and a condition the customer may not use get the same answer. The null test
    // must stay first, because the key is read right after it.
    if (chave.IsNull() || !pedidos::CondicaoAutorizada(chave.AsInteger(), CampoChave("CODIGO_CLIENTE"), contexto_.empresa)) {
        ui::MessageDlg("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError, {ui::mbOK});
        Foca(DBEdit6);
        core::Abort();
    }
    if (!pedidos::CondicaoNaTabela(chave.AsInteger(), CampoChave("SEQUENCIAL_TABELA_PRECO")))
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", DBEdit6);
    // Raised only after both checks have passed, and before VerificaProntidao, which reads it. The
    // discounts and the credit follow because the credit query takes the payment condition as a
    // parameter.
    CondicaoPagamento_OK = true;
    VerificaProntidao();
    Visualiza_Descontos();
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* especie = MainTable->FieldByName("ID_ESPECIE_COBRANCA");
    if (especie->IsNull() || especie->AsString().empty()) {
        if (EmEdicao())
            for (const char* c : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                MainTable->FieldByName(c)->Clear();
        return;
    }
    const std::int64_t id = core::StrToInt64Def(especie->AsString(), 0);
    if (id == 0 || !RegistroAlterado(MainTable)) return;
    const std::int64_t condicao = CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO");
    // The species can be matched only against a chosen condition. Without one the description,
    // type and minimum instalment are not filled here, and the check goes on to the owner of the
    // species.
    if (condicao > 0) {
        auto r = NovaQuery(consultas::EspeciePermitida);
        r->ParamByName("ESPECIE")->SetAsInteger(id);
        r->ParamByName("CONDICAO")->SetAsInteger(condicao);
        r->Open();
        if (r->IsEmpty()) {
            MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")->Clear();
            Recusa("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!", DBEdit11);
        }
        MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->SetAsString(r->FieldByName("DESCRICAO")->AsString());
        MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->SetAsString(r->FieldByName("TIPO")->AsString());
        MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")
            ->SetAsString(r->FieldByName("VALIDA_MINIMO_PARCELAS")->AsString() == "1"
                              ? core::FormatFloat(",0.00", core::StrToFloatDef(
                                                               r->FieldByName("VALOR_MINIMO_PARCELA")->AsString(), 0))
                              : "Não há");
    }
    // When the system picks the species its owner is not checked. Otherwise it must belong to the
    // customer if the customer has any species, and to the representative if not.
    if (contexto_.buscaEspecieCobrancaVenda == 0) {
        const bool doCliente = especie_pagamento_cliente != 0;
        auto q = NovaQuery(doCliente ? consultas::EspecieDoCliente : consultas::EspecieDoRepresentante);
        q->ParamByName("ESPECIE")->SetAsInteger(id);
        // Each statement has a parameter of its own, so only the matching name is bound.
        if (doCliente) q->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
        else q->ParamByName("REPRESENTANTE")->SetAsInteger(CampoChave("CODIGO_REPRESENTANTE"));
        q->Open();
        if (q->FieldByName("N")->AsInteger() == 0)
            Recusa(doCliente ? "Essa Espécie Cobrança não é autorizada para este Cliente!"
                             : "Essa Espécie Cobrança não é deste Representante!",
                   DBEdit11);
    }
    EspeciePagamento_OK = true;
    VerificaProntidao();
    Foca(edtDataEntrega);
}

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(ui::Component*) {
    Foca(DBEdit6);
    const pedidos::ConsultaPedido pesquisa =
        pedidos::PesquisaCondicoes(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), contexto_.empresa,
                                   MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger());
    Variant v = PesquisaComCodigos(pesquisa.Texto(), pesquisa.Codigos(), 2, 1, 3);
    // Nothing chosen leaves the order untouched, without putting it in Edit. The other lookup
    // buttons of this form follow the same pattern: test the answer, start the edit if needed,
    // write the key, then complete and check it.
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(v.AsString());
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(ui::Component*) {
    if (contexto_.buscaEspecieCobrancaVenda != 0) return;  // the species is the system's
    const bool doCliente = especie_pagamento_cliente != 0;
    const std::vector<std::string>& sql =
        doCliente ? consultas::PesquisaEspeciesCliente : consultas::PesquisaEspeciesRepresentante;
    // The same pairs bind the trial query here and the search window below, so both look at the
    // same species.
    const std::vector<std::pair<std::string, Variant>> codigos = {
        {"CONDICAO", Variant(CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
        doCliente ? std::pair<std::string, Variant>{"CLIENTE", Variant(CampoChave("CODIGO_CLIENTE"))}
                  : std::pair<std::string, Variant>{"REPRESENTANTE", Variant(CampoChave("CODIGO_REPRESENTANTE"))}};
    auto q = NovaQuery(sql);
    for (const auto& [nome, valor] : codigos) q->ParamByName(nome)->SetAsInteger(valor.AsInteger());
    q->Open();
    // The statement is run once beforehand so that an empty result gets an explanation instead of
    // a search window with nothing in it.
    if (q->IsEmpty())
        Recusa(doCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"
                         : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, "
                           "verifique!",
               DBEdit11);
    Variant v = PesquisaComCodigos(TextoDe(sql), codigos, 2, 1, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(v.AsInteger());
    DBEdit11Exit(DBEdit11);
}

// ---- freight -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFretePadrao() {
    // Opened for every order because the freight combo takes its list from here. Only an order
    // being inserted goes on to receive the default, so a stored modality is not overwritten.
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_ModalidadePadrao->ParamByName("CODIGO_CLIENTE")->SetAsInteger(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger());
    Q_ModalidadePadrao->Open();
    if (Q_ModalidadePadrao->IsEmpty() || MainTable->State() != db::DataSetState::Insert) return;
    Q_ModalidadePadrao->First();
    MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")
        ->SetAsInteger(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger());
    // Must run before the test below: this handler enables or disables the charge box according to
    // the modality, and the test reads that state.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    if (chkCobrarFrete->Enabled() || !chkCobrarFrete->ReadOnly()) {
        MainTable->FieldByName("COBRAR_FRETE_VENDA")
            ->SetAsInteger(Q_ModalidadePadrao->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() == 1 ? 1 : 0);
        cxDBCheckBox1PropertiesChange(chkCobrarFrete);
    }
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const db::Field* modalidade = MainTable->FieldByName("CODIGO_MODALIDADE_FRETE");
    // Only the modality codes 0 and 3 accept a freight charge. The null test is separate because
    // an order without a modality must not be taken for one with code 0.
    const bool cobravel = !modalidade->IsNull() && (modalidade->AsInteger() == 0 || modalidade->AsInteger() == 3);
    if (!cobravel) {
        // Only a charge there is to take back changes the order.
        if (MainTable->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() == 1) {
            if (!EmEdicao()) MainTable->Edit();
            MainTable->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        }
        chkCobrarFrete->SetEnabled(false);
    } else if (MainTable->FieldByName("FECHADO")->AsInteger() == 0) {
        chkCobrarFrete->SetEnabled(true);
    }
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// Keeps the freight value in step with the charge. Without a charge the value is locked and, in
// edit, brought back to zero, so a freight of 50 does not stay on an order that no longer charges
// it. A value already at zero is not written, which avoids marking the order as changed.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() != 1) {
        edtValorFrete->SetReadOnly(true);
        edtValorFrete->SetColor(ui::clBtnFace);
        if (EmEdicao() && MainTable->FieldByName("VALOR_FRETE")->AsFloat() > 0)
            MainTable->FieldByName("VALOR_FRETE")->SetAsFloat(0);
    } else if (MainTable->FieldByName("FECHADO")->AsInteger() == 0) {
        edtValorFrete->SetReadOnly(false);
        edtValorFrete->SetColor(ui::clWindow);
    }
}

// ---- sales team ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(ui::Component*) {
    Foca(dbEquipeVenda);
    Variant v = PesquisaGlobal5().Open(TextoDe(consultas::PesquisaEquipes), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(v.AsInteger());
    dbEquipeVendaExit(dbEquipeVenda);
}

// Turns the typed team code into the team's key and description, looking only among the teams of
// the user. It is also called from code, after a default team has been written, so that both ways
// fill the same columns.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_EQUIPE_VENDA");
    if (codigo->IsNull() || codigo->AsString().empty() || !RegistroAlterado(MainTable)) return;
    auto q = NovaQuery(consultas::EquipeDoUsuario);
    q->ParamByName("CODIGO")->SetAsInteger(CodigoDigitado(codigo->AsString()));
    q->Open();
    // Another user's or an unknown team leaves the order without one; the save says so.
    if (q->IsEmpty()) {
        MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA")->Clear();
        MainTable->FieldByName("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    MainTable->FieldByName("ID_EQUIPE_VENDA")->SetAsInteger(q->FieldByName("ID_EQUIPE_VENDA")->AsInteger());
}

// ---- category ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(ui::Component*) {
    Foca(DBEdit3);
    auto pesquisa = pedidos::ConsultaCategorias(contexto_.filtroCategoria, MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(),
                                                MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), contexto_.empresa);
    // Without a search for this combination of filter, representative and customer there is
    // nothing to show, and the order stays as it is.
    if (!pesquisa) return;
    Variant v = PesquisaComCodigos(pesquisa->Texto(), pesquisa->Codigos(), 1, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(v.AsInteger());
    DBEdit3Exit(DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (codigo->IsNull() || codigo->AsString().empty()) {
        if (EmEdicao()) MainTable->FieldByName("DESCRICAO_CATEGORIA")->Clear();
        return;
    }
    if (codigo->AsInteger() == 0 || !RegistroAlterado(MainTable)) return;
    // Reopens the category and sets the tabs first, so the window already matches the typed
    // category when the checks below run.
    ConfiguraAbasCategoria();
    ExibeNumeroReservado();
    AjustaAlturaPaineis();
    Variant descricao = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                   Variant(codigo->AsInteger()), "ativa = 1");
    MainTable->FieldByName("DESCRICAO_CATEGORIA")->SetAsString(descricao.AsString());
    // The search used by the lookup button, narrowed to the typed code. A row means that this
    // customer or representative may use the category.
    auto consulta = pedidos::ConsultaCategorias(contexto_.filtroCategoria, MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(),
                                                MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), contexto_.empresa,
                                                codigo->AsInteger());
    bool achou = false;
    int faltaProduto = 0;
    if (consulta) {
        auto q = pedidos::AbreConsulta(*consulta);
        achou = !q->IsEmpty();
        if (achou) faltaProduto = static_cast<int>(q->FieldByName("FATURAMENTO_PRODUTO_FALTA")->AsInteger());
    }
    Categoria_OK = achou;
    AtualizaCreditoCliente();  // the tolerance depends on the category
    // A category that invoices missing products requires a return note, so the flag drops until
    // DBNotaDevolucaoExit accepts one. Any other category removes the note from the order and
    // counts the requirement as met.
    if (faltaProduto == 1) {
        pnlNotaDevolucao->SetVisible(true);
        NotaDevolucao_Ok = false;
    } else {
        MainTable->FieldByName("NOTA_DEVOLUCAO")->Clear();
        pnlNotaDevolucao->SetVisible(false);
        NotaDevolucao_Ok = true;
    }
    // The refusal waits until the flag is lowered and the panels follow the typed category,
    // because the abort would skip those steps.
    if (!achou)
        Recusa("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se "
               "está ativa!",
               DBEdit3);
    VerificaProntidao();
    // When the system chooses the species it follows the condition and the category.
    if (contexto_.buscaEspecieCobrancaVenda == 1) {
        const std::int64_t especie = pedidos::BuscaEspecieCobrancaPadrao(
            CampoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"), codigo->AsInteger(), CampoChave("CODIGO_CLIENTE"), contexto_.empresa);
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(especie);
        MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")
            ->SetAsString(BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", Variant(especie))
                              .AsString());
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
    }
}

// ---- price table ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(ui::Component*) {
    Foca(DBEdit5);
    // The exit checks the table against this same search, so a table picked here is one the exit
    // will find, leaving only the block test to refuse it.
    const pedidos::ConsultaPedido pesquisa = pedidos::ConsultaTabelasPreco(
        MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(),
        contexto_.tabelaDescentralizada, contexto_.empresa);
    Variant v = PesquisaComCodigos(pesquisa.Texto(), pesquisa.Codigos(), 2, 1, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(v.AsInteger());
    DBEdit5Exit(DBEdit5);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* numero = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO");
    if (numero->IsNull() || numero->AsString().empty()) {
        if (EmEdicao()) MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->Clear();
        return;
    }
    if (numero->AsFloat() == 0 || !RegistroAlterado(MainTable)) return;
    // A blocked table gets its own message before the ownership is looked at.
    if (pedidos::TabelaBloqueada(numero->AsInteger(), contexto_.tabelaDescentralizada, contexto_.empresa))
        Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", DBEdit5);
    auto q = pedidos::AbreConsulta(pedidos::ConsultaTabelasPreco(
        MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(),
        contexto_.tabelaDescentralizada, contexto_.empresa, numero->AsInteger()));
    // Recusa aborts, so the reads below can count on a row.
    if (q->IsEmpty()) Recusa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", DBEdit5);
    MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName("Descrição")->AsString());
    {
        // The same rule as in FormShow, applied to the table just chosen: a type counts only
        // together with the unit variation, and at most one of the two modes is on.
        const std::string tipo = q->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString();
        const bool variacao = q->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
        ExibeColunasVariacao(q->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsFloat());
        DefineQtdeNegociada(tipo == "P" && variacao, tipo == "I" && variacao);
    }
    TabelaPreco_OK = true;
    atualizaEstadoFechamento();
    VerificaProntidao();
}

// ---- limits and the payment-condition lock ---------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacao() {
    pnlSituacao->SetHeight(116);
    // The credit request button sits inside this panel's height, so the panel shrinks by the
    // button's height when the button is hidden: with a button of 25 it goes from 35 to 10.
    pnlVencimentos->SetHeight(B_SolicitaCredito->Visible() ? 35 : 35 - B_SolicitaCredito->Height());
    // altura is the next free position. With the payment panel visible and 40 high, that panel
    // goes to 168 and the next one to 208; a hidden panel adds nothing. What remains at the end is
    // the height of the customer group, and the SEFAZ group is placed right under it.
    int altura = 168;
    if (pnlSituacaoPagamento->Visible()) {
        pnlSituacaoPagamento->SetTop(altura);
        altura += pnlSituacaoPagamento->Height();
    }
    pnlVencimentos->SetTop(altura);
    if (pnlVencimentos->Visible()) altura += pnlVencimentos->Height();
    pnlLogoAnaliseCredito->SetTop(altura);
    if (pnlLogoAnaliseCredito->Visible()) altura += pnlLogoAnaliseCredito->Height();
    gbSituacaoCliente->SetHeight(altura);
    gbSituacaoSefaz->SetTop(gbSituacaoCliente->Top() + gbSituacaoCliente->Height());
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(db::DataSet* DataSet) {
    for (const char* campo : {"valor_limite_pedido_rede", "valor_limite_pedido", "valor_debito_total", "valor_credito_total",
                              "valor_disponivel", "valor_disponivel_exibicao", "valor_debito_financeiro",
                              "valor_tolerancia_ctg", "valor_debito_pedidos_pendentes", "valor_debito_ped_exibicao"})
        DataSet->FieldByName(campo)->SetDisplayFormat("#,###,###,##0.00");
    // A customer may have no credit row, and each column read below is guarded by this flag for
    // that reason.
    const bool vazio = DataSet->IsEmpty();
    dbObsAtualizacaoLimiteCredito->SetFontColor(
        !vazio && DataSet->FieldByName("situacao_atualizacao")->AsInteger() != 0 ? ui::clBlack : ui::clRed);
    const bool analiseExterna = !vazio && DataSet->FieldByName("forma_analise_credito")->AsInteger() == 2;
    pnlLogoAnaliseCredito->SetVisible(analiseExterna);
    // The former customer's logo is removed first, because the query below may bring none for this
    // one.
    imgLogoAnaliseCredito->SetPicture(std::string());
    if (analiseExterna) {
        auto logo = NovaQuery(consultas::Q_LogoAnaliseCredito);
        logo->ParamByName("codigo_cliente")->SetValue(DataSet->FieldByName("codigo_cliente")->Value());
        logo->Open();
        if (!logo->IsEmpty() && !logo->FieldByName("logotipo")->IsNull()) {
            const auto bytes = logo->FieldByName("logotipo")->AsBytes();
            imgLogoAnaliseCredito->SetPicture(std::string(bytes.begin(), bytes.end()));
        }
    }
    // The head office's figures are refreshed only where the form reads them.
    dbObsAtualizacaoLimiteCredito->SetVisible(contexto_.limiteCreditoReplicado && !analiseExterna);
    btnAtualizaLimiteCredito->SetVisible(contexto_.limiteCreditoReplicado && !analiseExterna);
    // Must follow the change to the logo panel, whose visibility decides whether a credit request
    // is offered. The panels are stacked after that, since the request button changes their
    // height.
    ConfiguraSolicitacaoCredito();
    AjustaPainelSituacao();
    // No row, a negative balance and a balance of exactly 0.00 all show in red.
    const bool semSaldo = vazio || DataSet->FieldByName("valor_disponivel")->AsFloat() <= 0;
    dbSaldoC->SetFontColor(semSaldo ? ui::clRed : ui::clNavy);
    dbSaldoR->SetFontColor(semSaldo ? ui::clRed : ui::clNavy);
    pnlDescricaoSituacao->SetCaption(vazio ? std::string() : DataSet->FieldByName("descricao_situacao")->AsString());
    pnlDescricaoSituacao->SetVisible(!pnlDescricaoSituacao->Caption().empty());
}

void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente() {
    // Clears the former customer's credit from the screen before anything else, so that the early
    // returns below leave the panel empty. They also leave the query closed, which
    // UltrapassouLimiteCredito reads as nothing to block.
    AjustaPainelSituacao();
    Q_Credito_Cliente->Close();
    pnlDescricaoSituacao->SetCaption(std::string());
    pnlDescricaoSituacao->SetVisible(false);
    pnlLogoAnaliseCredito->SetVisible(false);
    if (!MainTable || !MainTable->Active()) return;
    const db::Value cliente = MainTable->FieldByName("CODIGO_CLIENTE")->Value();
    if (cliente.IsNull() ||
        BuscaValor("KORVA_VEN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", Variant(CampoChave("CODIGO_CLIENTE"))).IsNull())
        return;
    std::string texto;
    // The two statements differ in where the figures come from: the replicated one is used when
    // the company works with replicated limits. The text is set again on each call, while the
    // query is closed.
    for (const std::string& linha : contexto_.limiteCreditoReplicado ? U_DigitacaoPedidoDetalhe_sql::Q_CreditoClienteRPL
                                                                     : U_DigitacaoPedidoDetalhe_sql::Q_Credito_Cliente)
        texto += linha + "\n";
    Q_Credito_Cliente->SQL().SetText(texto);
    // The refresh runs at most once for a customer, until another customer, a new order or a new
    // show lowers the flag. The flag goes up only after the call returns, so a failed refresh is
    // tried again next time.
    if (contexto_.limiteCreditoReplicado && !vExecutouAtualizacaoLimiteCredCliente) {
        // Inside the item save the refresh leaves the commit to the save.
        credito::AtualizaHistoricoCredito(*prcAtualizaHistCreditoCliente, *MainTable->Database(), cliente,
                                          db::Value(contexto_.empresa), Pausa);
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    Q_Credito_Cliente->ParamByName("codigo_cliente")->SetValue(cliente);
    // Looked up instead of demanded, because a statement may do without this parameter.
    if (db::Param* p = Q_Credito_Cliente->Params().FindParam("sequencial_pedido"))
        p->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    Q_Credito_Cliente->ParamByName("sequencial_categoria_pedido")
        ->SetValue(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    // A date bound as a date (a server will not cast a number to one), empty as an empty date.
    db::Field* entrega = MainTable->FieldByName("DATA_ENTREGA");
    db::Param* dataEntrega = Q_Credito_Cliente->ParamByName("data_entrega");
    if (entrega->IsNull()) {
        dataEntrega->Clear();
        dataEntrega->SetDataType(db::FieldType::DateTime);
    } else {
        dataEntrega->SetAsDateTime(entrega->AsDateTime());
    }
    Q_Credito_Cliente->ParamByName("sequencial_condicao_pagamento")
        ->SetValue(MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    Q_Credito_Cliente->ParamByName("codigo_empresa")->SetAsInteger(static_cast<double>(contexto_.empresa));
    Q_Credito_Cliente->Open();
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem, double valorPendente) {
    if (!MainTable || !MainTable->Active()) return false;
    const std::string tipo = MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString();
    // Orders with this species type are not held by the credit limit, and UltrapassouLimitePedido
    // makes the same exception.
    if (tipo == "CT") return false;
    // Without replicated limits the credit is read again on every call. With them an open result
    // is reused, since the figures change only with a refresh.
    if (!Q_Credito_Cliente->Active() || !contexto_.limiteCreditoReplicado) AtualizaCreditoCliente();
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty()) return false;
    const double disponivel = Q_Credito_Cliente->FieldByName("valor_disponivel")->AsFloat();
    // The item keeps the credit the customer had when it was saved.
    if (atualizaItem && itens_ && itens_->Q_Item_Pedido->Active()) {
        db::Query* item = itens_->Q_Item_Pedido;
        // Only a browsed item that exists is put in Edit. An item already being typed keeps its
        // state and just receives the value.
        if (item->State() == db::DataSetState::Browse && !item->IsEmpty()) item->Edit();
        if (item->State() == db::DataSetState::Edit || item->State() == db::DataSetState::Insert)
            item->FieldByName("LIMITE_CREDITO_CLIENTE")->SetAsFloat(disponivel);
    }
    const Variant bloqueio = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "BLOQUEIO_POR_LIMITE",
                                        "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO")));
    return pedidos::ExcedeLimiteCredito(
        tipo, bloqueio.IsNull() ? 0 : static_cast<int>(bloqueio.AsInteger()),  // a category without the flag does not block
        static_cast<int>(Q_Credito_Cliente->FieldByName("bloqueio_limite_cliente")->AsInteger()), valorPendente,
        disponivel);
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (!MainTable || !MainTable->Active()) return false;
    const std::string tipo = MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString();
    if (tipo == "CT") return false;
    // The order limit comes with the customer's credit row, so an open result is enough and is not
    // read again.
    if (!Q_Credito_Cliente->Active()) AtualizaCreditoCliente();
    double limite = 0;
    try {
        if (Q_Credito_Cliente->Active() && !Q_Credito_Cliente->IsEmpty())
            limite = pedidos::LimitePedidoVigente(Q_Credito_Cliente->FieldByName("valor_limite_pedido")->AsFloat(),
                                                  Q_Credito_Cliente->FieldByName("valor_limite_pedido_rede")->AsFloat());
    } catch (const std::exception&) {
        limite = 0;  // what cannot be read sets no limit
    }
    return pedidos::ExcedeLimitePedido(tipo, limite, Campo("VALOR_TOTAL"), valorPendente);
}

bool TF_DigitacaoPedidoDetalhe::PedidoDistribuidoComFilhos() {
    return pedidos::PedidoDistribuidoComFilhos(CampoChave("SEQUENCIAL_PEDIDO"),
                                               !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull(),
                                               static_cast<int>(MainTable->FieldByName("DISTRIBUICAO_REDE")->AsInteger()));
}

// Any one of these conditions closes the order to changes, and they are tested one after the
// other. A cancelled order passes only if it was distributed and has child orders, and even then
// the seal number must still be null.
bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    const std::string condicao = MainTable->FieldByName("CONDICAO_PEDIDO")->AsString();
    if (!MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    if (MainTable->FieldByName("FECHADO")->AsInteger() == 1) return false;
    if (MainTable->FieldByName("SITUACAO_PED")->AsString() == "Faturado") return false;
    if (MainTable->FieldByName("PEDIDO_REFATURADO")->AsInteger() == 1) return false;
    if (condicao == "FATURADO") return false;
    if (condicao == "CANCELADO" && !PedidoDistribuidoComFilhos()) return false;
    return MainTable->FieldByName("NUMERO_LACRE")->IsNull();
}

// The query is closed and opened on each call, so the answer follows items stored since the last
// one. Other methods use it to ask whether the order has items at all.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(std::int64_t seqPedido) {
    Q_QtdeItens->Close();
    Q_QtdeItens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(seqPedido);
    Q_QtdeItens->Open();
    return Q_QtdeItens->IsEmpty() ? 0 : Q_QtdeItens->FieldByName("QTD_ITENS")->AsFloat();
}

// The payment condition can be changed only while the order has no items; removing the last one
// opens it again the next time this runs.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    const bool semItens = QuantidadeItensPedido(CampoChave("SEQUENCIAL_PEDIDO")) == 0;
    DBEdit6->SetEnabled(semItens);
    DBEdit6->SetColor(semItens ? ui::clWindow : ui::clBtnFace);
    B_CondicaoPagamento->SetEnabled(semItens);
}

// ---- region, section, currency index ---------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::PreencheRegiaoRepresentante() {
    // Serves an order whose customer is known before its agent. It writes the customer and its
    // region, and takes the representative only when there is a single candidate. While the window
    // is being left it does nothing, so its messages do not get in the way of closing.
    if (!MainTable || !MainTable->Active() || sair || !RegistroAlterado(MainTable)) return;
    db::Field* entidade = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (entidade->IsNull() || entidade->AsString().empty()) return;
    auto c = NovaQuery(consultas::ClienteDaEntidade);
    c->ParamByName("EMPRESA")->SetAsInteger(contexto_.empresa);
    c->ParamByName("ENTIDADE")->SetAsInteger(core::StrToInt64(entidade->AsString()));
    c->Open();
    if (c->IsEmpty()) return;
    MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(c->FieldByName("CODIGO_CLIENTE")->AsInteger());
    MainTable->FieldByName("NOME_CLIENTE")->SetAsString(c->FieldByName("NOME")->AsString());
    vUf_Cliente = c->FieldByName("UF")->AsString();
    // The representatives are searched by region, so without one the search cannot go on. The
    // abort also stops the customer exit when it made the call.
    if (c->FieldByName("SEQUENCIAL_REGIAO_VENDA")->IsNull()) {
        ui::MessageDlg(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                       "informe uma região \r na tela de seleção de pedidos.",
                       ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    const std::int64_t regiao = c->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger();
    MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(regiao);
    if (MainTable->FindField("DESCRICAO_REGIAO_VENDA"))
        MainTable->FieldByName("DESCRICAO_REGIAO_VENDA")->SetAsString(c->FieldByName("REGIAO")->AsString());
    // The customer's live representatives of its region, where some user works.
    auto r = NovaQuery(consultas::RepresentantesDoCliente);
    r->ParamByName("REGIAO")->SetAsInteger(regiao);
    r->ParamByName("CLIENTE")->SetAsInteger(c->FieldByName("CODIGO_CLIENTE")->AsInteger());
    r->Open();
    if (r->IsEmpty()) {
        ui::MessageDlg("Não existe Representante relacionado com este cliente!", ui::mtWarning, {ui::mbOK});
        Foca(DBEdit4->CanFocus() ? static_cast<ui::WinControl*>(DBEdit4) : static_cast<ui::WinControl*>(gbVenda));
        core::Abort();
    }
    // With several candidates none is assumed, and the user picks the agent.
    if (r->RecordCount() != 1) return;
    MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(r->FieldByName("ENTIDADE_REPRESENTANTE")->AsInteger());
    // The representative found goes through the check for a typed one, which fills its code, name
    // and sales form and raises Agente_OK.
    DBEdit1Exit(DBEdit1);
}

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(ui::Component*) {
    Foca(DBEdit4);
    const bool regiao = ModoDigitacao() == "R";
    std::vector<const std::vector<std::string>*> partes = {&consultas::PesquisaClientes};
    // Each fragment that brings a parameter adds its value here in the same step. Keeping the two
    // together matters, because a value without its fragment, or the reverse, would not match the
    // statement.
    std::vector<std::pair<std::string, Variant>> codigos;
    const bool comRepresentante = !MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull();
    if (comRepresentante) {
        partes.push_back(&consultas::PesquisaClientesDoRepresentante);
        codigos.emplace_back("REPRESENTANTE", Variant(CampoChave("CODIGO_REPRESENTANTE")));
        // By region: the customers of the order's region, else of the representative's regions.
        if (regiao) {
            if (CampoChave("SEQUENCIAL_REGIAO_VENDA") != 0) {
                partes.push_back(&consultas::PesquisaClientesDaRegiao);
                codigos.emplace_back("REGIAO", Variant(CampoChave("SEQUENCIAL_REGIAO_VENDA")));
            } else {
                partes.push_back(&consultas::PesquisaClientesDasRegioesDoRepresentante);
            }
        }
    }
    // The ordering fragment must be the last part of the statement.
    partes.push_back(&consultas::PesquisaClientesOrdem);
    Variant v = PesquisaComCodigos(TextoDe(Junta(partes)), codigos, 1, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(v.AsInteger());
    // With a representative in region mode the full customer exit can judge the choice. In the
    // other cases this handler only fills in the region and, where it is the only one, the
    // representative.
    if (regiao && comRepresentante) {
        DBEdit4Exit(DBEdit4);
        return;
    }
    PreencheRegiaoRepresentante();
}

// The customer's address must name a postal code of a city the IBGE knows.
void TF_DigitacaoPedidoDetalhe::VerificaEnderecoCliente() {
    if (MainTable->FieldByName("CODIGO_CLIENTE")->IsNull()) return;
    if (auto problema = pedidos::ProblemaEnderecoCliente(CampoChave("CODIGO_CLIENTE"))) {
        ui::MessageDlg(*problema, ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
}

void TF_DigitacaoPedidoDetalhe::b_secaoClick(ui::Component*) {
    Foca(DBEdit9);
    // The sections belong to a customer, so without one there is nothing to search.
    if (MainTable->FieldByName("CODIGO_CLIENTE")->IsNull()) return;
    Variant v = PesquisaComCodigos(TextoDe(consultas::PesquisaSecoes),
                                   {{"CLIENTE", Variant(CampoChave("CODIGO_CLIENTE"))}}, 2, 1, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(v.AsInteger());
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* secao = MainTable->FieldByName("ID_SECAO_COMERCIAL");
    if (secao->IsNull() || secao->AsString().empty() || !RegistroAlterado(MainTable)) return;
    auto q = NovaQuery(consultas::SecaoDoCliente);
    q->ParamByName("SECAO")->SetAsInteger(core::StrToInt64(secao->AsString()));
    q->ParamByName("CLIENTE")->SetAsInteger(CampoChave("CODIGO_CLIENTE"));
    q->Open();
    // A section without a price table for this customer changes nothing.
    if (q->IsEmpty()) return;
    MainTable->FieldByName("DESCRICAO_SECAO_COMERCIAL")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    // The section brings the price table, so both flags go up together. This is what releases the
    // gate for a customer with sections, since DefaultsDoCliente leaves the table alone for it.
    MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(q->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger());
    MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName("DESCRICAO_TABELA")->AsString());
    Secao_OK = true;
    TabelaPreco_OK = true;
    VerificaProntidao();
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    const Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    if (pais.IsNull() || pais.AsString().empty() || core::StrToFloatDef(pais.AsString(), 0) != 5860) return;
    // Reset before the search, so a table without an index gives 0 and not the index of the order
    // shown before. A company of another country returns earlier and keeps the value it had.
    vCodigoIndiceTabela = 0;
    if (!MainTable || !MainTable->Active()) return;
    auto q = NovaQuery(consultas::IndiceDaTabela);
    q->ParamByName("TABELA")->SetAsInteger(CampoChave("SEQUENCIAL_TABELA_PRECO"));
    q->ParamByName("EMPRESA")->SetAsInteger(contexto_.empresa);
    q->Open();
    if (!q->IsEmpty()) vCodigoIndiceTabela = q->FieldByName("CODIGO_INDICE")->AsInteger();
}

// ---- return note ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(ui::Component*) {
    Foca(edtNotaDevolucao);
    if (!MainTable || !MainTable->Active()) return;
    Variant v = PesquisaComCodigos(TextoDe(consultas::PesquisaNotasDevolucao),
                                   {{"EMPRESA", Variant(CampoChave("CODIGO_EMPRESA"))}}, 1, 4, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("NOTA_DEVOLUCAO")->SetAsInteger(v.AsInteger());
    DBNotaDevolucaoExit(edtNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(ui::Component*) {
    if (!MainTable || !MainTable->Active() || !EmEdicao()) return;
    db::Field* nota = MainTable->FieldByName("NOTA_DEVOLUCAO");
    // An empty field is not checked: the flag keeps what it had.
    if (nota->IsNull() || nota->AsString().empty() || core::StrToFloatDef(nota->AsString(), 0) == 0) return;
    auto q = NovaQuery(consultas::NotaDevolucao);
    // Text that is a number but not a whole one, such as 12.5, gets past the zero test above and
    // is searched as -1 instead of raising a conversion error. The customer is bound as a value,
    // so a missing one goes to the query as null.
    q->ParamByName("NOTA")->SetAsInteger(core::StrToInt64Def(nota->AsString(), -1));
    q->ParamByName("CLIENTE")->SetValue(MainTable->FieldByName("CODIGO_CLIENTE")->Value());
    q->Open();
    if (q->IsEmpty()) {
        // Lowered before the message, so a note that was valid earlier does not keep the gate open
        // after being replaced by a wrong one.
        NotaDevolucao_Ok = false;
        ui::MessageDlg("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por "
                       "favor Verifique!",
                       ui::mtError, {ui::mbOK});
        Foca(edtNotaDevolucao);
        core::Abort();
    }
    MainTable->FieldByName("DESC_ENTRADA_DEV")->SetAsString(q->FieldByName("DESC_ENTRADA_DEV")->AsString());
    MainTable->FieldByName("NRO_NOTA_DEV")->SetAsInteger(q->FieldByName("NOTA_ENTRADA")->AsInteger());
    NotaDevolucao_Ok = true;
    VerificaProntidao();
}

// ---- delivery, export and remittance ----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    if (!MainTable || !MainTable->Active()) return;
    // Opening the category sets its flags too (Q_CategoriaAfterOpen).
    db::Query* q = Q_Categoria;
    q->Close();
    q->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q->Open();
    // Touches the order only when there is something to remove. Without the first test, merely
    // opening a stored order would put it in Edit.
    auto limpa = [this](const char* campo) {
        if (MainTable->FieldByName(campo)->IsNull()) return;
        if (!EmEdicao()) MainTable->Edit();
        MainTable->FieldByName(campo)->Clear();
    };
    // The export tab shows for a category of sub-operation "EXP" or a customer in state "EX". When
    // neither holds, the port is removed from the order, because the field is no longer visible to
    // correct it.
    const bool exportacao = !q->IsEmpty() && (q->FieldByName("SUB_OPERACAO")->AsString() == "EXP" || vUf_Cliente == "EX");
    tsExportacao->SetTabVisible(exportacao);
    if (!exportacao) limpa("SEQUENCIAL_PORTO");
    // Without a category the remittance tab and its customer are left as they are.
    if (q->IsEmpty()) return;
    const bool remessa = q->FieldByName("GERAR_NOTA_REMESSA")->AsInteger() == 1;
    tsRemessa->SetTabVisible(remessa);
    if (remessa) return;
    limpa("CODIGO_CLIENTE_REMESSA");
    // The remittance note's observation goes with the remittance.
    if (db::Query* observacoes = contexto_.lista.observacoes;
        observacoes && observacoes->Active() && !observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->AsString().empty()) {
        // The observations are a separate query with its own state, so it is put in Edit here when
        // it is only being browsed.
        if (observacoes->State() == db::DataSetState::Browse) observacoes->Edit();
        observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->Clear();
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineis() {
    // The header keeps its designed layout; the SEFAZ group needs its room.
    if (gbSituacaoSefaz->Visible() && gbComercial->Height() < 150) gbComercial->SetHeight(150);
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(ui::Component*) {
    // The observations close once the order has an invoice date. Without an open table they stay
    // enabled.
    const bool aberto = !MainTable || !MainTable->Active() || MainTable->FieldByName("DATA_FATURAMENTO")->IsNull();
    memObservacaoPedido->SetEnabled(aberto);
    memObservacaoCorpoNota->SetEnabled(aberto);
    // The contents of these two tabs are loaded when the user opens them, so an order whose tabs
    // are not visited does not pay for the queries.
    if (PageControl1->ActivePage() == tabDistribuicaoRede) montaGridDistribuicao();
    if (PageControl1->ActivePage() == tsComissao) AbreComissao();
}

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega() {
    Q_LocalEntrega->Close();
    if (!MainTable || !MainTable->Active()) return;
    // A stored delivery place means another address than the main one. The two boxes, the combo
    // and the button all follow from this single fact, so they cannot contradict each other after
    // the order is read.
    const bool outro = !MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull();
    Q_LocalEntrega->ParamByName("CODIGO_CLIENTE")->SetAsInteger(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger());
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsInteger(0);
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA")->SetAsInteger(outro ? 1 : 0);
    Q_LocalEntrega->Open();
    check_enderecoprincipal->SetChecked(!outro);
    check_outro->SetChecked(outro);
    check_outro->SetEnabled(true);
    DBLookupComboBox2->SetEnabled(outro);
    B_Local_Entrega->SetEnabled(outro);
    MostraLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega() {
    ui::Label* labels[] = {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega};
    const char* campos[] = {"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA", "UF_LOCAL_ENTREGA"};
    // The order of the tests matters: Locate comes last, once the query is known to be open and
    // the order to name a place. It also moves the cursor to that place, which is the row the
    // labels below are read from.
    const bool mostra = Q_LocalEntrega->Active() && !Q_LocalEntrega->IsEmpty() && MainTable && MainTable->Active() &&
                        !MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull() &&
                        Q_LocalEntrega->Locate("SEQUENCIAL_LOCAL_ENTREGA",
                                               MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->Value());
    // Both arrays are read by the same index, so a label and its column must keep the same
    // position. With no place to show, the former texts are erased.
    for (int i = 0; i < 4; ++i) labels[i]->SetCaption(mostra ? Q_LocalEntrega->FieldByName(campos[i])->AsString() : "");
}

// Keeps the two boxes exclusive and reopens the list of places for the choice made. Ticking the
// main address takes the place off the order; unticking it only opens the combo, and the order
// changes when a place is picked.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const bool principal = check_enderecoprincipal->Checked();
    check_outro->SetChecked(!principal);
    check_outro->SetEnabled(!principal);
    DBLookupComboBox2->SetEnabled(!principal);
    B_Local_Entrega->SetEnabled(!principal);
    // The main address names no place.
    if (principal && !MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull()) {
        if (!EmEdicao()) MainTable->Edit();
        MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
    }
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName("CODIGO_CLIENTE")->SetAsInteger(MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger());
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsInteger(0);
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA")->SetAsInteger(principal ? 0 : 1);
    Q_LocalEntrega->Open();
    MostraLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::check_outroClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // The second box only sets the opposite state on the first and then runs the first one's
    // handler, so the rules for the address stay in one place.
    check_enderecoprincipal->SetChecked(!check_outro->Checked());
    check_enderecoprincipal->SetEnabled(!check_outro->Checked());
    check_enderecoprincipalClick(check_enderecoprincipal);
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(ui::Component*) { MostraLocalEntrega(); }

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(ui::Component*) { MostraLocalEntrega(); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(ui::Component*) {
    if (MainTable->FieldByName("CODIGO_CLIENTE")->IsNull()) {
        ui::MessageDlg("É necessário informar o Cliente!", ui::mtWarning, {ui::mbOK});
        // The customer field is locked on a stored order; the focus then goes to the group that
        // holds it.
        Foca(DBEdit4->CanFocus() ? static_cast<ui::WinControl*>(DBEdit4) : static_cast<ui::WinControl*>(gbVenda));
        core::Abort();
    }
    Foca(DBLookupComboBox2);
    Variant v = PesquisaComCodigos(TextoDe(consultas::PesquisaLocaisEntrega),
                                   {{"CLIENTE", Variant(CampoChave("CODIGO_CLIENTE"))}}, 1, 1, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsInteger(v.AsInteger());
    // Called after the key is written, because the boxes and the labels are set from the stored
    // place.
    AbreLocalEntrega();
    DBLookupComboBox2Exit(DBLookupComboBox2);
}

void TF_DigitacaoPedidoDetalhe::b_portoClick(ui::Component*) {
    Foca(DBEdit14);
    Variant v = PesquisaGlobal5().Open(TextoDe(consultas::PesquisaPortos), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(v.AsInteger());
    DBEdit14Exit(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* porto = MainTable->FieldByName("SEQUENCIAL_PORTO");
    if (porto->IsNull() || porto->AsString().empty()) return;
    // Text that is not a number is searched as -1 instead of raising an error. A port that is not
    // found leaves its description empty and the typed key in place.
    const Variant d = BuscaValor("KORVA_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO",
                                 Variant(core::StrToFloatDef(porto->AsString(), -1)));
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("DESCRICAO_PORTO")->SetAsString(d.IsNull() ? std::string() : d.AsString());
}

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(ui::Component*) {
    Foca(DBEdit15);
    const bool comRepresentante = !MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull();
    std::vector<std::pair<std::string, Variant>> codigos;
    if (comRepresentante) codigos.emplace_back("REPRESENTANTE", Variant(CampoChave("CODIGO_REPRESENTANTE")));
    const std::vector<std::string> sql =
        comRepresentante ? Junta({&consultas::PesquisaClientesRemessa, &consultas::PesquisaClientesRemessaDoRepresentante,
                                  &consultas::PesquisaClientesOrdem})
                         : Junta({&consultas::PesquisaClientesRemessa, &consultas::PesquisaClientesOrdem});
    // The lookup returns the customer key, the value the order stores and the exit checks.
    Variant v = PesquisaComCodigos(TextoDe(sql), codigos, 1, 2, 3);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(v.AsInteger());
    DBEdit15Exit(DBEdit15);
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* remessa = MainTable->FieldByName("CODIGO_CLIENTE_REMESSA");
    if (remessa->IsNull() || remessa->AsString().empty()) return;
    auto q = NovaQuery(consultas::ClienteRemessa);
    q->ParamByName("CLIENTE")->SetAsInteger(core::StrToInt64Def(remessa->AsString(), -1));
    // The representative is passed as a value, so an order without one sends null to the query.
    q->ParamByName("REPRESENTANTE")->SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE")->Value());
    q->Open();
    if (!EmEdicao()) MainTable->Edit();
    if (!q->IsEmpty()) {
        MainTable->FieldByName("RAZAO_CLIENTE_REMESSA")->SetAsString(q->FieldByName("NOME")->AsString());
        return;
    }
    ui::MessageDlg("Cliente não Encontrado", ui::mtError, {ui::mbOK});
    // An unknown remittance customer is removed and the handler ends without an abort, so the user
    // can carry on with the field empty.
    remessa->Clear();
    MainTable->FieldByName("RAZAO_CLIENTE_REMESSA")->Clear();
}

// True only for an order with an origin for which the query counts no authorised invoice. FormShow
// uses it to open the customer number and DBEdit12Exit to allow its storing, so the two cannot
// disagree.
bool TF_DigitacaoPedidoDetalhe::PedidoDerivadoSemNFeAutorizada() {
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    auto q = NovaQuery(consultas::NFeDoPedidoOrigem);
    q->ParamByName("PEDIDO")->SetAsInteger(CampoChave("SEQUENCIAL_PEDIDO"));
    q->Open();
    return q->FieldByName("N")->AsInteger() == 0;
}

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* numero = MainTable->FieldByName("PEDIDO_CLIENTE");
    if (numero->IsNull() || !PedidoDerivadoSemNFeAutorizada()) return;
    // On a derived order whose invoice is still open only this number may be corrected.
    GravaPedidoCliente(CampoChave("SEQUENCIAL_PEDIDO"), numero->AsString());
}

// Writes this one column in a transaction of its own, outside the save of the order. The commit is
// reached only when the update has run without an error.
void TF_DigitacaoPedidoDetalhe::GravaPedidoCliente(std::int64_t pedido, const std::string& numero) {
    auto u = NovaQuery(consultas::GravaPedidoCliente);
    db::Transaction t(*u->Database());
    u->ParamByName("PEDIDO_CLIENTE")->SetAsString(numero);
    u->ParamByName("sequencial_pedido")->SetAsInteger(pedido);
    u->ExecSQL();
    t.Commit();
}

void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    // The number is demanded only for a customer whose record requires it. An order without items
    // is let through, so a header just started can still be saved or left.
    if (!MainTable || !MainTable->Active() || vExigeInfPedidoCompraXML != 1) return;
    if (QuantidadeItensPedido(CampoChave("SEQUENCIAL_PEDIDO")) == 0) return;
    const std::string numero = MainTable->FieldByName("PEDIDO_CLIENTE")->AsString();
    // "S/N" counts as not informed, the same as an empty field.
    if (!numero.empty() && numero != "S/N") return;
    ui::MessageDlg("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!", ui::mtWarning,
                   {ui::mbOK});
    // The flags are lowered before the abort, since nothing after it runs. For a closed order
    // FormCloseQuery answers with permiteFechar.
    permiteFechar = false;
    GravandoPedido = false;
    Foca(DBEdit12);
    core::Abort();
}

// ---- lookup keys and the agent lookup -----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::TeclasCabecalho(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    // In the customer field this key goes back to the agent, or to the sales group when the agent
    // field is locked.
    if (Key == 27 && Sender == DBEdit4) {
        Foca(DBEdit1->CanFocus() ? static_cast<ui::WinControl*>(DBEdit1) : static_cast<ui::WinControl*>(gbVenda));
        return;
    }
    if (Key != 114) return;
    // Ties each header field to its lookup button. It holds the same fields the constructor gives
    // this key handler to, so a field added there needs its pair here for the key to work.
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[] = {
        {DBEdit3, B_Categoria},  {DBEdit4, B_Cliente},         {DBEdit5, B_TabelaPreco},
        {DBEdit6, B_CondicaoPagamento}, {DBEdit11, B_EspeciePagamento}, {DBEdit1, b_representante},
        {dbEquipeVenda, b_EquipeVenda}, {DBEdit9, b_secao},   {DBEdit14, b_porto},
        {DBEdit15, SpeedButton4},  {edtNotaDevolucao, b_nota_dev}};
    // A disabled button is not clicked, so locking the button also locks the search from the
    // keyboard.
    for (auto [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled()) {
            botao->Click();
            return;
        }
}

void TF_DigitacaoPedidoDetalhe::b_representanteClick(ui::Component*) {
    Foca(DBEdit1);
    if (!MainTable || !MainTable->Active()) return;
    const bool porRegiao = ModoDigitacao() == "R";
    std::vector<const std::vector<std::string>*> partes;
    std::vector<std::pair<std::string, Variant>> codigos;
    // Any mode other than region searches by team. An empty team or "0" leaves the search open to
    // the agents of the base fragment; otherwise it is narrowed to the order's team.
    if (!porRegiao) {
        partes.push_back(&consultas::PesquisaRepresentantesEquipe);
        const std::string equipe = MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->AsString();
        if (!equipe.empty() && equipe != "0") {
            partes.push_back(&consultas::PesquisaRepresentantesDaEquipe);
            codigos.emplace_back("EQUIPE", Variant(CodigoDigitado(equipe)));
        }
    } else {
        const int todas = contexto_.lista.visualizarPedidos ? contexto_.lista.visualizarPedidos() : 0;
        partes.push_back(&consultas::PesquisaRepresentantesRegiao);
        // The fragment for the current user is added only when the list does not show all orders.
        // The region and the customer then narrow the search further, each with its own value, and
        // only when the order has them.
        if (todas == 0) partes.push_back(&consultas::PesquisaRepresentantesDoUsuario);
        if (CampoChave("SEQUENCIAL_REGIAO_VENDA") != 0) {
            partes.push_back(&consultas::PesquisaRepresentantesDaRegiao);
            codigos.emplace_back("REGIAO", Variant(CampoChave("SEQUENCIAL_REGIAO_VENDA")));
        }
        const std::string cliente = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString();
        if (!cliente.empty()) {
            partes.push_back(&consultas::PesquisaRepresentantesDoCliente);
            codigos.emplace_back("ENTIDADE", Variant(CodigoDigitado(cliente)));
        }
    }
    Variant v = PesquisaComCodigos(TextoDe(Junta(partes)), codigos, 1, 2, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(v.AsInteger());
    DBEdit1Exit(DBEdit1);
    // The customer was accepted for the former agent, so it is judged again against the new one.
    // This runs only if the agent exit did not abort, and it must come second because the
    // judgement reads the representative that exit has just written.
    if (!MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->IsNull()) DBEdit4Exit(DBEdit4);
}

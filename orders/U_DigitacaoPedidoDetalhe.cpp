#include "orders/U_DigitacaoPedidoDetalhe.h"

#include <chrono>
#include <set>
#include <thread>

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.sql.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* AOwner, TContextoPedidoDetalhe contexto)
    : TF_DetailGrid5(AOwner), contexto_(contexto) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = DBEdit1;
    FEdicaoDoRomaneio = contexto_.edicaoDoRomaneio;
    Pausa = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    OnCommit = [this](bool excluindo) { confirmaObservacoes(excluindo); };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaPedidoClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoPedidoClick(s); };
    // The list's save rules read this form while it exists.
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(AOwner)) lista->detalheAberto = this;
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner()); lista && lista->detalheAberto == this)
        lista->detalheAberto = nullptr;
}

TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedidoDetalhe::Exemplo(ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalhe(AOwner, {});
}

TContextoPedidoDetalhe TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(double empresa, bool edicaoDoRomaneio) {
    TContextoPedidoDetalhe c;
    c.empresa = empresa;
    c.edicaoDoRomaneio = edicaoDoRomaneio;
    auto q = NovaQuery({"SELECT /*PRG#4189*/ NVL(FILTRO_CATEGORIA_PEDIDO, 0) FILTRO_CATEGORIA_PEDIDO, "
                        "NVL(TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA, "
                        "NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA, "
                        "NVL(UTILIZA_LIMITE_CREDITO_RPL, 0) UTILIZA_LIMITE_CREDITO_RPL "
                        "FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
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

bool TF_DigitacaoPedidoDetalhe::EmEdicao() const {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit);
}

double TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const { return MainTable->FieldByName(nome)->AsFloat(); }

void TF_DigitacaoPedidoDetalhe::Recusa(const std::string& mensagem, ui::WinControl* controle) {
    ui::MessageDlg(mensagem, ui::mtWarning, {ui::mbOK});
    Foca(controle);
    core::Abort();
}

// ---- frame ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component* Sender) {
    DS_MainTable->SetDataSet(MainTable);
    sair = false;
    permiteFechar = true;
    exibeMensagem = true;
    inseriu = false;
    lblEmpresa->SetCaption(RazaoSocialEmpresa(contexto_.empresa));
    const bool novo = MainTable && MainTable->State() == db::DataSetState::Insert;
    // The customer and the agent are chosen once, in a new order.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(novo);
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty()) {
        Agente_OK = !MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull();
        Cliente_OK = !MainTable->FieldByName("CODIGO_CLIENTE")->IsNull();
        Categoria_OK = Campo("SEQUENCIAL_CATEGORIA_PEDIDO") != 0;
        TabelaPreco_OK = Campo("SEQUENCIAL_TABELA_PRECO") != 0;
        CondicaoPagamento_OK = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO") != 0;
        EspeciePagamento_OK = Campo("ID_ESPECIE_COBRANCA") != 0;
    }
    // Sections, return notes, delivery date and predicted quantity have no rule of their
    // own yet: they do not hold the header back.
    Secao_OK = NotaDevolucao_Ok = DataEntrega_OK = QuantidadePrevista_OK = true;
    B_Novo->SetEnabled(!FEdicaoDoRomaneio);
    if (MainTable && MainTable->Active()) HabilitaCondicaoPagamento();
    AbreObservacoes();
    PreparaItens();
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner()))
        Panel_EquipeVenda->SetVisible(lista->vFiltro_digitacao_pedido == "E");
    pnlNumeroReservado->SetVisible(false);
    if (MainTable && MainTable->Active() && MainTable->State() == db::DataSetState::Edit) ExibeNumeroReservado();
    modifica_item = false;
    if (MainTable && MainTable->Active()) {
        CheckBox1->SetChecked(!MainTable->FieldByName("DATA_ENTREGA")->IsNull());
        HabilitaDataEntrega();
        const std::string sintegra = MainTable->FieldByName("SITUACAO_SINTEGRA")->AsString();
        btnHabilitaPedido->SetEnabled(sintegra == "N");
        txtSituacaoConsultaSefaz->SetCaption(MainTable->FieldByName("DESCRICAO_SITUACAO_SINTEGRA")->AsString());
        try {
            gbSituacaoSefaz->SetVisible(ativaConsultaSEFAZ(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")));
        } catch (const std::exception&) {
            gbSituacaoSefaz->SetVisible(false);
        }
        // A changed order that carries a return note shows it.
        const bool nota = MainTable->State() != db::DataSetState::Insert && !MainTable->FieldByName("NOTA_DEVOLUCAO")->IsNull();
        pnlNotaDevolucao->SetVisible(nota);
    }
    TF_DetailGrid5::FormShow(Sender);
}

void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado() {
    const Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
    if (pais.IsNull() || pais.AsString().empty() || pais.AsFloat() != 5860) return;
    const Variant usa = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0)",
                                   "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")));
    pnlNumeroReservado->SetVisible(!usa.IsNull() && usa.AsInteger() == 1);
}

void TF_DigitacaoPedidoDetalhe::AbreObservacoes() {
    auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner());
    if (!lista || !MainTable || !MainTable->Active()) return;
    lista->Q_Observacoes->Close();
    lista->Q_Observacoes->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Campo("SEQUENCIAL_PEDIDO"));
    lista->Q_Observacoes->Open();
    lista->Q_Observacoes->Edit();
    DS_Observacoes->SetDataSet(lista->Q_Observacoes);
}

void TF_DigitacaoPedidoDetalhe::GravaPedido() {
    GravandoPedido = true;
    try {
        ValidaValorMinimoEspecie();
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
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoPedidoClick(ui::Component* Sender) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(true);
    GravandoPedido = true;
    auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner());
    try {
        ValidaValorMinimoEspecie();
        if (lista) lista->altera = false;
        TF_DetailGrid5::B_NovoClick(Sender);
    } catch (...) {
        GravandoPedido = false;
        throw;
    }
    realiza_consulta = 1;
    GravandoPedido = false;
    if (lista) {
        lista->novo = true;
        lista->altera = false;
    }
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::ValidaValorMinimoEspecie() {
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0 || !MainTable || !MainTable->Active()) return;
    auto q = NovaQuery({"SELECT /*PRG#4189*/ (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                        "AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0) EXPEDIDOS, (SELECT COUNT(*) FROM "
                        "KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P) ITENS, (SELECT NVL(SUM(ROUND(NVL(QUANTIDADE, "
                        "0) * NVL(VALOR_UNITARIO, 0), 2)), 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                        "AND NVL(SITUACAO, 'A') <> 'C') TOTAL, (SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES "
                        "WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :R) TEM_MINIMO, (SELECT "
                        "NVL(MAX(PEDIDO_MINIMO), 0) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = "
                        ":E AND CODIGO_REPRESENTANTE = :R) MINIMO FROM DUAL"});
    q->ParamByName("P")->SetAsFloat(Campo("SEQUENCIAL_PEDIDO"));
    q->ParamByName("E")->SetAsFloat(Campo("ID_ESPECIE_COBRANCA"));
    q->ParamByName("R")->SetAsFloat(Campo("CODIGO_REPRESENTANTE"));
    q->Open();
    const auto expedidos = q->FieldByName("EXPEDIDOS")->AsInteger();
    if (expedidos == 0 && (q->FieldByName("TEM_MINIMO")->AsInteger() == 0 || q->FieldByName("ITENS")->AsInteger() == 0))
        return;
    const core::Currency minimo = q->FieldByName("MINIMO")->AsCurrency();
    const core::Currency total = q->FieldByName("TOTAL")->AsCurrency();
    if (minimo > total && expedidos == 0 && (GravandoPedido || FechandoPedido)) {
        exibeMensagem = false;
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                                  core::FormatFloat("##,###,##0.00", minimo.ToDouble()) +
                                  " ) para a Espécie Pagamento ( " +
                                  MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsString() + " )!";
        if (!sair) {
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            GravandoPedido = permiteFechar = FechandoPedido = false;
            core::Abort();
        }
        if (ui::MessageDlg(texto + "\rDeseja continuar digitando o pedido?", ui::mtConfirmation,
                           {ui::mbOK, ui::mbCancel}) == ui::mrOk) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            core::Abort();
        }
        // Leaving without reaching the minimum drops the items typed so far.
        db::Transaction t(*MainTable->Database());
        auto del = NovaQuery({"DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"});
        del->ParamByName("P")->SetAsFloat(Campo("SEQUENCIAL_PEDIDO"));
        del->ExecSQL();
        t.Commit();
        permiteFechar = true;
        FechandoPedido = false;
        return;
    }
    exibeMensagem = false;
    if (EmEdicao() && !sair) {
        Grava();
        MainTable->Edit();
    }
    permiteFechar = true;
}

// ---- saving --------------------------------------------------------------------------------

pedidos::FormularioGravacao TF_DigitacaoPedidoDetalhe::EstadoGravacao() {
    pedidos::FormularioGravacao f;
    f.numeroReservadoVisivel = pnlNumeroReservado->Visible();
    f.notaDevolucaoVisivel = pnlNotaDevolucao->Visible();
    f.tabelaPrecoHabilitada = B_TabelaPreco->Enabled();
    f.especiePagamentoCliente = especie_pagamento_cliente;
    f.promocionalAte = promocional_ate;
    f.especialAte = especial_ate;
    f.financeiroAte = financeiro_ate;
    // Until the form offers other delivery places the order keeps the one it has.
    if (MainTable && !MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull())
        f.localEntrega = Campo("SEQUENCIAL_LOCAL_ENTREGA");
    f.modificaItem = modifica_item;
    f.itensVazios = MainTable == nullptr || QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO")) == 0;
    f.ultrapassouLimiteCredito = [this] { return UltrapassouLimiteCredito(false, 0); };
    f.ultrapassouLimitePedido = [this] { return UltrapassouLimitePedido(0); };
    f.ativaConsultaSefaz = [this](double categoria) { return ativaConsultaSEFAZ(categoria); };
    return f;
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoSintegra(const std::string& situacao) {
    txtSituacaoConsultaSefaz->SetCaption(pedidos::DescricaoSituacaoSintegra(situacao));
    btnHabilitaPedido->SetEnabled(situacao == "N");
}

void TF_DigitacaoPedidoDetalhe::MostraRecusa(const pedidos::ERecusaGravacao& recusa) {
    if (recusa.categoriaInvalida) Categoria_OK = false;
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
        case pedidos::Foco::Porto:  // the export page arrives with the delivery data
        case pedidos::Foco::Nenhum: break;
    }
}

void TF_DigitacaoPedidoDetalhe::TabelaGravada() {
    DBEdit5->SetEnabled(false);
    DBEdit5->SetColor(ui::clBtnFace);
    B_TabelaPreco->SetEnabled(false);
}

bool TF_DigitacaoPedidoDetalhe::DataEntregaMarcada() const { return CheckBox1->Checked(); }

void TF_DigitacaoPedidoDetalhe::FocaAgente() { Foca(DBEdit1); }

void TF_DigitacaoPedidoDetalhe::confirmaObservacoes(bool excluindo) {
    if (excluindo) return;
    auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner());
    if (lista && lista->Q_Observacoes->Active() && lista->Q_Observacoes->State() == db::DataSetState::Edit)
        lista->Q_Observacoes->Post();
}

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    const bool marcada = CheckBox1->Checked();
    edtDataEntrega->SetReadOnly(!marcada);
    edtDataEntrega->SetColor(marcada ? ui::clWindow : ui::clBtnFace);
    if (!marcada && MainTable && EmEdicao() && !MainTable->FieldByName("DATA_ENTREGA")->IsNull())
        MainTable->FieldByName("DATA_ENTREGA")->Clear();
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(ui::Component*) {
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
    const std::string cliente = pedidos::LiteralNumero(Campo("CODIGO_CLIENTE"));
    const std::string especie = pedidos::LiteralNumero(Campo("ID_ESPECIE_COBRANCA"));
    auto q = NovaQuery(
        {"SELECT /*PRG#4189*/ (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = " + cliente +
         ") PROPRIAS, (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = " + cliente +
         " AND ID_ESPECIE_COBRANCA = " + especie + ") DO_CLIENTE, (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES "
         "WHERE CODIGO_REPRESENTANTE = " + pedidos::LiteralNumero(Campo("CODIGO_REPRESENTANTE")) +
         " AND ID_ESPECIE_COBRANCA = " + especie + ") DO_REPRESENTANTE FROM DUAL"});
    q->Open();
    const bool autorizada = q->FieldByName("PROPRIAS")->AsInteger() > 0 ? q->FieldByName("DO_CLIENTE")->AsInteger() > 0
                                                                         : q->FieldByName("DO_REPRESENTANTE")->AsInteger() > 0;
    if (autorizada) return;
    ui::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, {ui::mbOK});
    DBEdit11->SetEnabled(true);
    DBEdit11->SetReadOnly(false);
    DBEdit11->SetColor(ui::clWindow);
    B_EspeciePagamento->SetEnabled(true);
    Foca(DBEdit11);
    core::Abort();
}

void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component*, ui::TCloseAction& Action) {
    sair = true;
    // The save question; Yes saves through the order's own save, with its checks.
    if (exibeMensagem && MainTable && !NO_Update) {
        if (EmEdicao()) ExecutaOnExit();
        if (MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
            switch (ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), ui::mtConfirmation,
                                   ui::mbYesNoCancel)) {
                case ui::mrYes:
                    try {
                        sair = false;
                        GravaPedido();
                    } catch (...) {
                        Action = ui::TCloseAction::caNone;
                        throw;
                    }
                    break;
                case ui::mrNo: Cancela(); break;
                default: Action = ui::TCloseAction::caNone; break;
            }
        }
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(true);
}

pedidos::Prontidao TF_DigitacaoPedidoDetalhe::Prontidao() const {
    return {Cliente_OK,           Secao_OK,      Categoria_OK,   TabelaPreco_OK,       CondicaoPagamento_OK,
            EspeciePagamento_OK, NotaDevolucao_Ok, DataEntrega_OK, QuantidadePrevista_OK};
}

void TF_DigitacaoPedidoDetalhe::VerificaProntidao() {
    // The exits the customer's defaults run leave the gate to the customer exit, so the
    // first item opens once.
    if (preenchendoCliente_) return;
    if (!MainTable || MainTable->State() != db::DataSetState::Insert || !Agente_OK) return;
    const int pendente = pedidos::PrimeiraPendencia(Prontidao());
    if (pendente < 0) {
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
    Foca(campos[pendente]);
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(ui::Component*) {
    ++itensAbertos;
    if (abrindoPelaProntidao_ || !itens_) return;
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
    if (entidade->IsNull() || entidade->AsString().empty()) {
        if (EmEdicao()) MainTable->FieldByName("CODIGO_REPRESENTANTE")->Clear();
        Agente_OK = false;
        return;
    }
    if (!RegistroAlterado(MainTable)) return;
    auto q = NovaQuery({"SELECT /*PRG#4189*/ R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA FROM KORVA_FIN.REPRESENTANTE R "
                        "JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = " +
                        pedidos::LiteralNumero(entidade->AsString())});
    q->Open();
    if (q->IsEmpty()) Recusa("Agente não localizado!", DBEdit1);
    MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsFloat(q->FieldByName("CODIGO_REPRESENTANTE")->AsFloat());
    MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->FieldByName("NOME_FANTASIA")->AsString());
    Agente_OK = true;
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* cliente = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (cliente->IsNull() || cliente->AsString().empty()) {
        if (EmEdicao()) {
            MainTable->FieldByName("CODIGO_CLIENTE")->Clear();
            MainTable->FieldByName("NOME_CLIENTE")->Clear();
        }
        return;
    }
    if (!RegistroAlterado(MainTable) || MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull()) return;
    const std::string entidade = pedidos::LiteralNumero(cliente->AsString());
    auto q = NovaQuery({"SELECT /*PRG#4189*/ C.CODIGO_CLIENTE, KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE("
                        "C.CODIGO_CLIENTE, " + pedidos::LiteralNumero(contexto_.empresa) + ") NOME, "
                        "(SELECT COUNT(1) FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = "
                        "C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = " +
                        pedidos::LiteralNumero(Campo("CODIGO_REPRESENTANTE")) +
                        " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL) LIGADO "
                        "FROM KORVA_VEN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
                        "WHERE E.CODIGO_ENTIDADE = " + entidade});
    q->Open();
    if (q->IsEmpty() || q->FieldByName("LIGADO")->AsInteger() == 0)
        Recusa("Este Cliente não é deste Representante!", DBEdit4);
    const double codigoCliente = q->FieldByName("CODIGO_CLIENTE")->AsFloat();
    const bool outroCliente = codigoCliente != clienteAnterior_;
    if (!sair) {
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->Clear();
        MainTable->FieldByName("CODIGO_CLIENTE")->SetAsFloat(codigoCliente);
        MainTable->FieldByName("NOME_CLIENTE")->SetAsString(q->FieldByName("NOME")->AsString());
        Cliente_OK = true;
        preenchendoCliente_ = true;
        try {
            DefaultsDoCliente();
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
        vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFretePadrao();
    }
    clienteAnterior_ = codigoCliente;
    AtualizaCreditoCliente();
    if (Cliente_OK && BuscaValor("KORVA_VEN.ENTIDADE", "ATIVA", "CODIGO_ENTIDADE", Variant(cliente->AsFloat()))
                              .AsInteger() == 0) {
        ui::MessageDlg("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
}

// Category, price table, condition and species a customer brings with it, from what is
// registered for it and for the agent.
void TF_DigitacaoPedidoDetalhe::DefaultsDoCliente() {
    const bool inserindo = MainTable->State() == db::DataSetState::Insert;
    const double cliente = Campo("CODIGO_CLIENTE"), representante = Campo("CODIGO_REPRESENTANTE");
    // Category: the only candidate, or a default one.
    if (auto sql = pedidos::SqlCategorias(contexto_.filtroCategoria, representante, cliente, contexto_.empresa)) {
        auto q = NovaQuery({*sql});
        q->Open();
        std::set<double> distintas;
        for (q->First(); !q->Eof(); q->Next()) distintas.insert(q->FieldByName("Código")->AsFloat());
        q->First();
        if (!q->IsEmpty() && (distintas.size() == 1 || q->FieldByName("Padrão")->AsInteger() == 1) &&
            (inserindo || Campo("SEQUENCIAL_CATEGORIA_PEDIDO") == 0)) {
            MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(q->FieldByName("Código")->AsFloat());
            MainTable->FieldByName("DESCRICAO_CATEGORIA")->SetAsString(q->FieldByName("Descrição")->AsString());
            DBEdit3Exit(DBEdit3);
        }
    }
    Categoria_OK = Campo("SEQUENCIAL_CATEGORIA_PEDIDO") != 0;
    // Price table: the customer's own (its default first), else the agent's only one.
    Secao_OK = true;
    {
        auto q = NovaQuery({pedidos::SqlTabelasPreco(cliente, representante, contexto_.tabelaDescentralizada,
                                                     contexto_.empresa)});
        q->Open();
        const int n = q->RecordCount();
        const bool doCliente = n > 0 && q->FieldByName("ORIGEM")->AsString() == "C";
        // The customer's first (default) table, or the agent's when it is the only one.
        if (doCliente || n == 1) {
            MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(q->FieldByName("Número")->AsFloat());
            MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName("Descrição")->AsString());
            TabelaPreco_OK = true;
        }
        // A single table is fixed; with a choice the user may change it.
        const bool escolhe = n != 1;
        DBEdit5->SetEnabled(escolhe);
        B_TabelaPreco->SetEnabled(escolhe);
        DBEdit5->SetColor(escolhe ? ui::clWindow : ui::clBtnFace);
    }
    // Payment condition: the only one the customer may use with the table, else the
    // situation's main one, which the user still confirms.
    {
        const std::string filtro = pedidos::CondicoesDoPedido(cliente, contexto_.empresa, Campo("SEQUENCIAL_TABELA_PRECO"));
        auto q = NovaQuery({"SELECT /*PRG#270*/ P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO "
                            "FROM KORVA_VEN.CONDICAO_PAGAMENTO P WHERE " + filtro});
        q->Open();
        auto escreve = [&](db::Query* c) {
            MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                ->SetAsFloat(c->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat());
            MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")
                ->SetAsString(c->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
            MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(c->FieldByName("DESCRICAO")->AsString());
        };
        if (q->RecordCount() == 1) {
            escreve(q.get());
            DBEdit6->SetEnabled(false);
            B_CondicaoPagamento->SetEnabled(false);
            DBEdit6->SetColor(ui::clBtnFace);
            CondicaoPagamento_OK = true;
        } else {
            auto principal = NovaQuery(
                {"SELECT /*PRG#270*/ P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO FROM "
                 "KORVA_VEN.CONDICAO_PAGAMENTO P WHERE " + filtro +
                 " AND EXISTS (SELECT 1 FROM KORVA_VEN.CLIENTE C JOIN KORVA_FIN.CONDICAO_SITUACAO S ON "
                 "S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = " +
                 pedidos::LiteralNumero(cliente) +
                 " AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO AND S.PRINCIPAL = 1)"});
            principal->Open();
            if (!principal->IsEmpty()) escreve(principal.get());
            DBEdit6->SetEnabled(true);
            B_CondicaoPagamento->SetEnabled(true);
            DBEdit6->SetColor(ui::clWindow);
        }
    }
    // Species: the customer's only registered one; without any, the system's default or
    // the agent's only one.
    if (EmEdicao()) {
        auto unica = [&](const std::string& sql) -> double {
            auto q = NovaQuery({sql});
            q->Open();
            return q->RecordCount() == 1 ? q->Fields(0)->AsFloat() : 0;
        };
        auto proprias = NovaQuery({"SELECT /*PRG#4189*/ ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE "
                                   "WHERE CODIGO_CLIENTE = " + pedidos::LiteralNumero(cliente)});
        proprias->Open();
        especie_pagamento_cliente = proprias->RecordCount();
        double especie = 0;
        if (proprias->RecordCount() == 1)
            especie = proprias->Fields(0)->AsFloat();
        else if (proprias->IsEmpty() && contexto_.buscaEspecieCobrancaVenda != 0)
            especie = pedidos::BuscaEspecieCobrancaPadrao(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                          Campo("SEQUENCIAL_CATEGORIA_PEDIDO"), cliente, contexto_.empresa);
        else if (proprias->IsEmpty())
            especie = unica("SELECT /*PRG#4189*/ ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE "
                            "CODIGO_REPRESENTANTE = " + pedidos::LiteralNumero(representante));
        if (especie != 0) {
            MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(especie);
            DBEdit11Exit(DBEdit11);
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        }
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
    if ((chave.IsNull() && codigo->AsString() == "0") || !RegistroAlterado(MainTable)) return;
    if (chave.IsNull()) {
        MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
        MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    } else {
        MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsFloat(chave.AsFloat());
        MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
            ->SetAsString(BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", chave)
                              .AsString());
    }
    if (chave.IsNull() || !pedidos::CondicaoAutorizada(chave.AsFloat(), Campo("CODIGO_CLIENTE"), contexto_.empresa)) {
        ui::MessageDlg("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError, {ui::mbOK});
        Foca(DBEdit6);
        core::Abort();
    }
    if (!pedidos::CondicaoNaTabela(chave.AsFloat(), Campo("SEQUENCIAL_TABELA_PRECO")))
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", DBEdit6);
    CondicaoPagamento_OK = true;
    VerificaProntidao();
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
    const double id = core::StrToFloatDef(especie->AsString(), 0);
    if (id == 0 || !RegistroAlterado(MainTable)) return;
    const double condicao = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (condicao > 0) {
        auto r = BuscaRegistro("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA",
                               "ID_ESPECIE_COBRANCA", Variant(id),
                               "KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, " +
                                   pedidos::LiteralNumero(condicao) + ") = 1");
        if (!r) {
            MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")->Clear();
            Recusa("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!", DBEdit11);
        }
        MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->SetAsString(r->ParamByName("DESCRICAO")->AsString());
        MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->SetAsString(r->ParamByName("TIPO")->AsString());
        MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")
            ->SetAsString(r->ParamByName("VALIDA_MINIMO_PARCELAS")->AsString() == "1"
                              ? core::FormatFloat(",0.00", core::StrToFloatDef(
                                                               r->ParamByName("VALOR_MINIMO_PARCELA")->AsString(), 0))
                              : "Não há");
    }
    if (contexto_.buscaEspecieCobrancaVenda == 0) {
        const bool doCliente = especie_pagamento_cliente != 0;
        const std::string sql =
            doCliente ? "SELECT /*PRG#4189*/ COUNT(1) N FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE "
                        "ID_ESPECIE_COBRANCA = " + pedidos::LiteralNumero(id) +
                            " AND CODIGO_CLIENTE = " + pedidos::LiteralNumero(Campo("CODIGO_CLIENTE"))
                      : "SELECT /*PRG#4189*/ COUNT(1) N FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE "
                        "ID_ESPECIE_COBRANCA = " + pedidos::LiteralNumero(id) +
                            " AND CODIGO_REPRESENTANTE = " + pedidos::LiteralNumero(Campo("CODIGO_REPRESENTANTE"));
        auto q = NovaQuery({sql});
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
    const std::string sql =
        "SELECT /*PRG#270*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\" "
        "FROM KORVA_VEN.CONDICAO_PAGAMENTO P WHERE " +
        pedidos::CondicoesDoPedido(Campo("CODIGO_CLIENTE"), contexto_.empresa, Campo("SEQUENCIAL_TABELA_PRECO"));
    Variant v = PesquisaGlobal5().Open(sql, 2, 1, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(v.AsString());
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(ui::Component*) {
    if (contexto_.buscaEspecieCobrancaVenda != 0) return;  // the species is the system's
    const bool doCliente = especie_pagamento_cliente != 0;
    const std::string sql =
        "SELECT /*PRG#4189*/ DISTINCT C.DESCRICAO \"Descrição\", C.ID_ESPECIE_COBRANCA \"Código\", "
        "DECODE(C.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT', "
        "'Cartão de Crédito', C.TIPO) \"Tipo\" FROM KORVA_FIN.ESPECIE_COBRANCA C WHERE "
        "KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, " +
        pedidos::LiteralNumero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")) + ") = 1 AND C.ID_ESPECIE_COBRANCA IN " +
        (doCliente ? "(SELECT ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = " +
                         pedidos::LiteralNumero(Campo("CODIGO_CLIENTE")) + ")"
                   : "(SELECT ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = " +
                         pedidos::LiteralNumero(Campo("CODIGO_REPRESENTANTE")) + ")");
    auto q = NovaQuery({sql});
    q->Open();
    if (q->IsEmpty())
        Recusa(doCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"
                         : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, "
                           "verifique!",
               DBEdit11);
    Variant v = PesquisaGlobal5().Open(sql, 2, 1, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(v.AsFloat());
    DBEdit11Exit(DBEdit11);
}

// ---- freight -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFretePadrao() {
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("CODIGO_EMPRESA")->SetAsFloat(contexto_.empresa);
    Q_ModalidadePadrao->ParamByName("CODIGO_CLIENTE")->SetAsFloat(Campo("CODIGO_CLIENTE"));
    Q_ModalidadePadrao->Open();
    if (Q_ModalidadePadrao->IsEmpty() || MainTable->State() != db::DataSetState::Insert) return;
    Q_ModalidadePadrao->First();
    MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")
        ->SetAsInteger(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger());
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
    const bool cobravel = !modalidade->IsNull() && (modalidade->AsInteger() == 0 || modalidade->AsInteger() == 3);
    if (!cobravel) {
        if (!EmEdicao()) MainTable->Edit();
        MainTable->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        chkCobrarFrete->SetEnabled(false);
    } else if (MainTable->FieldByName("FECHADO")->AsInteger() == 0) {
        chkCobrarFrete->SetEnabled(true);
    }
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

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
    Variant v = PesquisaGlobal5().Open(
        "SELECT /*PRG#4189*/ DISTINCT EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\" FROM "
        "KORVA_VEN.EQUIPE_VENDA EQP JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA "
        "AND UPPER(U.USERNAME) = UPPER(USER) ORDER BY EQP.DESCRICAO",
        1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsFloat(v.AsFloat());
    dbEquipeVendaExit(dbEquipeVenda);
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_EQUIPE_VENDA");
    if (codigo->IsNull() || codigo->AsString().empty() || !RegistroAlterado(MainTable)) return;
    auto q = NovaQuery({"SELECT /*PRG#4189*/ EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO FROM KORVA_VEN.EQUIPE_VENDA EQP JOIN "
                        "KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND "
                        "UPPER(U.USERNAME) = UPPER(USER) WHERE EQP.CODIGO_EQUIPE_VENDA = " +
                        pedidos::LiteralNumero(codigo->AsString())});
    q->Open();
    // Another user's or an unknown team leaves the order without one; the save says so.
    if (q->IsEmpty()) {
        MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA")->Clear();
        MainTable->FieldByName("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
    MainTable->FieldByName("ID_EQUIPE_VENDA")->SetAsFloat(q->FieldByName("ID_EQUIPE_VENDA")->AsFloat());
}

// ---- category ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(ui::Component*) {
    Foca(DBEdit3);
    auto sql = pedidos::SqlCategorias(contexto_.filtroCategoria, Campo("CODIGO_REPRESENTANTE"), Campo("CODIGO_CLIENTE"),
                                      contexto_.empresa);
    if (!sql) return;
    Variant v = PesquisaGlobal5().Open(*sql, 1, 2, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsFloat(v.AsFloat());
    DBEdit3Exit(DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (codigo->IsNull() || codigo->AsString().empty()) {
        if (EmEdicao()) MainTable->FieldByName("DESCRICAO_CATEGORIA")->Clear();
        return;
    }
    if (codigo->AsFloat() == 0 || !RegistroAlterado(MainTable)) return;
    ConfiguraPaginasCategoria();
    ExibeNumeroReservado();
    Variant descricao = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                   Variant(codigo->AsFloat()), "ativa = 1");
    MainTable->FieldByName("DESCRICAO_CATEGORIA")->SetAsString(descricao.AsString());
    auto sql = pedidos::SqlCategorias(contexto_.filtroCategoria, Campo("CODIGO_REPRESENTANTE"), Campo("CODIGO_CLIENTE"),
                                      contexto_.empresa, codigo->AsFloat());
    bool achou = false;
    int faltaProduto = 0;
    if (sql) {
        auto q = NovaQuery({*sql});
        q->Open();
        achou = !q->IsEmpty();
        if (achou) faltaProduto = static_cast<int>(q->FieldByName("FATURAMENTO_PRODUTO_FALTA")->AsInteger());
    }
    Categoria_OK = achou;
    AtualizaCreditoCliente();  // the tolerance depends on the category
    if (faltaProduto == 1) {
        pnlNotaDevolucao->SetVisible(true);
        NotaDevolucao_Ok = false;
    } else {
        MainTable->FieldByName("NOTA_DEVOLUCAO")->Clear();
        pnlNotaDevolucao->SetVisible(false);
        NotaDevolucao_Ok = true;
    }
    if (!achou)
        Recusa("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se "
               "está ativa!",
               DBEdit3);
    VerificaProntidao();
    // When the system chooses the species it follows the condition and the category.
    if (contexto_.buscaEspecieCobrancaVenda == 1) {
        const double especie = pedidos::BuscaEspecieCobrancaPadrao(
            Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), codigo->AsFloat(), Campo("CODIGO_CLIENTE"), contexto_.empresa);
        MainTable->FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(especie);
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
    const std::string sql = pedidos::SqlTabelasPreco(Campo("CODIGO_CLIENTE"), Campo("CODIGO_REPRESENTANTE"),
                                                     contexto_.tabelaDescentralizada, contexto_.empresa);
    Variant v = PesquisaGlobal5().Open(sql, 2, 1, 3, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(v.AsFloat());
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
    if (pedidos::TabelaBloqueada(numero->AsFloat(), contexto_.tabelaDescentralizada, contexto_.empresa))
        Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", DBEdit5);
    auto q = NovaQuery({pedidos::SqlTabelasPreco(Campo("CODIGO_CLIENTE"), Campo("CODIGO_REPRESENTANTE"),
                                                 contexto_.tabelaDescentralizada, contexto_.empresa,
                                                 numero->AsFloat())});
    q->Open();
    if (q->IsEmpty()) Recusa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", DBEdit5);
    MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString(q->FieldByName("Descrição")->AsString());
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner())) {
        const std::string tipo = q->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString();
        const bool variacao = q->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
        lista->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao;
        lista->vQtdeNegociadaPorItem = tipo == "I" && variacao;
    }
    TabelaPreco_OK = true;
    atualizaEstadoFechamento();
    VerificaProntidao();
}

// ---- limits and the payment-condition lock ---------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente() {
    Q_Credito_Cliente->Close();
    if (!MainTable || !MainTable->Active()) return;
    const db::Value cliente = MainTable->FieldByName("CODIGO_CLIENTE")->Value();
    if (cliente.IsNull() ||
        BuscaValor("KORVA_VEN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", Variant(Campo("CODIGO_CLIENTE"))).IsNull())
        return;
    std::string texto;
    for (const std::string& linha : contexto_.limiteCreditoReplicado ? U_DigitacaoPedidoDetalhe_sql::Q_CreditoClienteRPL
                                                                     : U_DigitacaoPedidoDetalhe_sql::Q_Credito_Cliente)
        texto += linha + "\n";
    Q_Credito_Cliente->SQL().SetText(texto);
    if (contexto_.limiteCreditoReplicado && !vExecutouAtualizacaoLimiteCredCliente) {
        db::StoredProc* p = prcAtualizaHistCreditoCliente;
        if (!p->Prepared()) p->Prepare();
        p->ParamByName("P_CODIGO_CLIENTE")->SetValue(cliente);
        p->ParamByName("P_EMPRESA_LOCAL")->SetAsFloat(contexto_.empresa);
        db::Database& d = *MainTable->Database();
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            // Only a transaction the refresh started is its to commit: inside the item
            // save it leaves the commit to the save.
            db::Transaction t(d);
            bool atualizou = false;
            try {
                p->ParamByName("P_ATUALIZOU")->SetAsInteger(0);
                p->ExecProc();
                atualizou = p->ParamByName("P_ATUALIZOU")->AsInteger() == 1;
            } catch (const std::exception&) {
                t.Rollback();
                Pausa(1000);
                continue;
            }
            t.Commit();
            if (atualizou) break;
        }
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    Q_Credito_Cliente->ParamByName("codigo_cliente")->SetValue(cliente);
    if (db::Param* p = Q_Credito_Cliente->Params().FindParam("sequencial_pedido"))
        p->SetAsFloat(Campo("SEQUENCIAL_PEDIDO"));
    Q_Credito_Cliente->ParamByName("sequencial_categoria_pedido")
        ->SetValue(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Credito_Cliente->Open();
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem, double valorPendente) {
    if (!MainTable || !MainTable->Active()) return false;
    const std::string tipo = MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString();
    if (tipo == "CT") return false;
    if (!Q_Credito_Cliente->Active() || !contexto_.limiteCreditoReplicado) AtualizaCreditoCliente();
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty()) return false;
    const double disponivel = Q_Credito_Cliente->FieldByName("valor_disponivel")->AsFloat();
    (void)atualizaItem;  // the item's own copy of the figure arrives with the item form
    const Variant bloqueio = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "BLOQUEIO_POR_LIMITE",
                                        "SEQUENCIAL_CATEGORIA_PEDIDO", Variant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")));
    return pedidos::ExcedeLimiteCredito(
        tipo, bloqueio.IsNull() ? 0 : static_cast<int>(bloqueio.AsInteger()),  // a category without the flag does not block
        static_cast<int>(Q_Credito_Cliente->FieldByName("bloqueio_limite_cliente")->AsInteger()), valorPendente,
        disponivel);
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (!MainTable || !MainTable->Active()) return false;
    const std::string tipo = MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString();
    if (tipo == "CT") return false;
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
    return pedidos::PedidoDistribuidoComFilhos(Campo("SEQUENCIAL_PEDIDO"),
                                               !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull(),
                                               static_cast<int>(MainTable->FieldByName("DISTRIBUICAO_REDE")->AsInteger()));
}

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

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    Q_QtdeItens->Close();
    Q_QtdeItens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(seqPedido);
    Q_QtdeItens->Open();
    return Q_QtdeItens->IsEmpty() ? 0 : Q_QtdeItens->FieldByName("QTD_ITENS")->AsFloat();
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    const bool semItens = QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO")) == 0;
    DBEdit6->SetEnabled(semItens);
    DBEdit6->SetColor(semItens ? ui::clWindow : ui::clBtnFace);
    B_CondicaoPagamento->SetEnabled(semItens);
}

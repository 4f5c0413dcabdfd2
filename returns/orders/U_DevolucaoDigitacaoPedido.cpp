#include "returns/orders/U_DevolucaoDigitacaoPedido.h"

#include <cmath>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "returns/orders/CabecalhoDevolucao.sql.h"
#include "returns/orders/ItensDevolucao.sql.h"
#include "returns/orders/PedidoDevolucao.sql.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

namespace sqli = ItensDevolucao_sql;
namespace sqlj = U_DevolucaoDigitacaoPedido_sql;

using devolucao::Inteiro;
using devolucao::Texto;

std::int64_t Conta(const std::vector<std::string>& sql, const char* param, const db::Value& valor) {
    auto q = NovaQuery(sql);
    q->ParamByName(param)->SetValue(valor);
    q->Open();
    return q->IsEmpty() ? 0 : Inteiro(q->Fields(0)->Value());
}

bool EmEdicao(db::DataSet* d) {
    return d->State() == db::DataSetState::Insert || d->State() == db::DataSetState::Edit;
}

// The empty record and return a window of the whole tree opens over.
struct Vazio {
    devolucao::TContextoDevolucao contexto;
    std::unique_ptr<devolucao::TPedidoDevolucao> registro;
};

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(ui::Component* AOwner,
                                                         devolucao::TPedidoDevolucao& registro,
                                                         const devolucao::TContextoDevolucao& contexto)
    : TF_DetailGrid2(AOwner), registro_(registro), contexto_(contexto) {
    CriaComponentes(this);
    for (ui::DBEdit* e : {dbEmpresa, dbRegiao, dbEquipeVenda, dbRepresentante, dbCliente, dbCategoria, dbTabelaPreco,
                          dbCondicao, dbEspecie, dbSecao})
        e->SetDataSource(registro_.DS_Pedido);
    for (ui::DBText* t : {txtRazaoSocial, txtNumeroPedido, txtEmissao, txtRegiao, txtEquipe, txtRepresentante,
                          txtCliente, txtCategoria, txtTabela, txtCondicao, txtEspecie, txtSecao})
        t->SetDataSource(registro_.DS_Pedido);
    mmObservacao->SetDataSource(registro_.DS_Pedido);
    mmObservacaoNota->SetDataSource(registro_.DS_Pedido);
    Q_Item_Pedido->SQL().SetText(Texto(sqli::Q_Item_Pedido));
    Q_Peso->SQL().SetText(Texto(sqli::Q_Peso));
    Q_Item_Pedido->SetCachedUpdates(true);
    UPD_Item_Pedido->ModifySQL().SetText(Texto(sqli::UPD_Item_Pedido_ModifySQL));
    UPD_Item_Pedido->DeleteSQL().SetText(Texto(sqli::UPD_Item_Pedido_DeleteSQL));
    Q_Item_Pedido->BeforeInsert = [this](db::DataSet* d) { ItemBeforeInsert(d); };
    Q_Item_Pedido->BeforePost = [this](db::DataSet* d) { ItemBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](db::DataSet* d) { ItemAfterPost(d); };
    Q_Item_Pedido->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"}) d->FieldByName(c)->SetDisplayFormat(",0.00");
    };
    Q_Peso->AfterOpen = [](db::DataSet* d) { d->FieldByName("PESO")->SetDisplayFormat(",0.000"); };
    FirstTabField = dbEmpresa;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    B_Novo->SetEnabled(false);
    Novo1->SetEnabled(false);
}

TF_DevolucaoDigitacaoPedido* TF_DevolucaoDigitacaoPedido::Exemplo(ui::Component* AOwner) {
    static Vazio vazio;
    if (!vazio.registro) vazio.registro = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, vazio.contexto);
    return new TF_DevolucaoDigitacaoPedido(AOwner, *vazio.registro, vazio.contexto);
}

std::int64_t TF_DevolucaoDigitacaoPedido::Chave() const {
    return Pedido()->Active() ? Pedido()->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0;
}

void TF_DevolucaoDigitacaoPedido::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    auto p = NovaQuery(sqlj::ParametrosEmpresa);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    p->Open();
    vFiltroCategoriaVenda = int(p->FieldByName("FILTRO_CATEGORIA_PEDIDO")->AsInteger());
    vFiltro_digitacao_pedido = core::Trim(p->FieldByName("FILTRO_DIGITACAO_PEDIDO")->AsString());
    tabela_preco_descentralizada = int(p->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger());
    const bool criterio = p->FieldByName("HABILITA_CRITERIO_FATURAMENTO")->AsInteger() == 1;
    pnlEquipe->SetVisible(vFiltro_digitacao_pedido == "E");
    pnlRegiao->SetVisible(!pnlEquipe->Visible());
    LimiteItensPedido = int(Inteiro(LeConfiguracao("LIMITE_ITENS_PEDIDO").ToValue()));

    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
    visualizarPedidos_ = int(Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger());

    const db::Value cliente = Pedido()->Active() ? Pedido()->FieldByName("CODIGO_CLIENTE")->Value() : db::Value();
    especie_pagamento_cliente = Conta(sqlj::EspeciesDoCliente, "CODIGO_CLIENTE", cliente) > 0 ? 1 : 0;
    const bool temSecao = Conta(sqlj::TemSecao, "CODIGO_CLIENTE", cliente) > 0;
    pnlSecao->SetVisible(Pedido()->Active() && EmEdicao(Pedido()) && temSecao);
    B_TabelaPreco->SetEnabled(!temSecao);

    registro_.editor.filtroDigitacao = vFiltro_digitacao_pedido;
    registro_.editor.especiePagamentoCliente = especie_pagamento_cliente;
    registro_.editor.visualizarPedidos = visualizarPedidos_;
    registro_.editor.tabelaPrecoHabilitada = B_TabelaPreco->Enabled();

    for (ui::GridColumn* c : {colUnidadeFaturamento, colQuantidadeFaturamento, colUnitarioFaturamento})
        c->SetVisible(criterio);
    b_devolucao->SetVisible(Historico_Pedido);
    b_devolucao->SetEnabled(Historico_Pedido);
    AbreItens();
}

void TF_DevolucaoDigitacaoPedido::CampoExit(ui::Component* Sender) {
    db::Query* p = Pedido();
    auto* edit = dynamic_cast<ui::DBEdit*>(Sender);
    if (!edit || !p->Active() || !EmEdicao(p)) return;
    namespace cab = CabecalhoDevolucao_sql;
    const std::pair<ui::DBEdit*, const std::vector<std::string>*> descricoes[] = {
        {dbEmpresa, &cab::DescricaoEmpresa},       {dbRegiao, &cab::DescricaoRegiao},
        {dbEquipeVenda, &cab::DescricaoEquipe},    {dbRepresentante, &cab::DescricaoRepresentante},
        {dbCliente, &cab::DescricaoCliente},       {dbCategoria, &cab::DescricaoCategoria},
        {dbTabelaPreco, &cab::DescricaoTabela},    {dbCondicao, &cab::DescricaoCondicao},
        {dbEspecie, &cab::DescricaoEspecie},       {dbSecao, &cab::DescricaoSecao},
    };
    const std::vector<std::string>* sql = nullptr;
    for (const auto& [e, s] : descricoes)
        if (e == edit) sql = s;
    if (!sql) return;
    const db::Value codigo = p->FieldByName(edit->DataField())->Value();
    auto q = NovaQuery(*sql);
    q->ParamByName("CODIGO")->SetValue(codigo);
    q->Open();
    // What the code names, or nothing when it names nothing.
    for (int i = 0; i < q->FieldCount(); ++i)
        if (db::Field* destino = p->FindField(q->Fields(i)->FieldName()))
            destino->SetValue(q->IsEmpty() || codigo.IsNull() ? db::Value() : q->Fields(i)->Value());
    auto recusa = [](const char* mensagem) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        core::Abort();
    };
    auto conta = [&](const std::vector<std::string>& s, std::vector<std::pair<const char*, const char*>> campos) {
        auto c = NovaQuery(s);
        for (const auto& [param, campo] : campos) c->ParamByName(param)->SetValue(p->FieldByName(campo)->Value());
        c->Open();
        return Inteiro(c->Fields(0)->Value());
    };
    namespace reg = PedidoDevolucao_sql;
    if (codigo.IsNull()) return;
    if (edit == dbCliente) {
        if (conta(reg::ClienteBloqueado, {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"}}) > 0)
            recusa("Não é possível realizar esta operação com um Cliente Bloqueado!");
        if (!p->FieldByName("CODIGO_REPRESENTANTE")->IsNull() &&
            conta(reg::ClienteDoRepresentante,
                  {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"}, {"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"}}) == 0)
            recusa("Esse Cliente não é desse Representante!");
        especie_pagamento_cliente =
            Conta(sqlj::EspeciesDoCliente, "CODIGO_CLIENTE", p->FieldByName("CODIGO_CLIENTE")->Value()) > 0 ? 1 : 0;
        registro_.editor.especiePagamentoCliente = especie_pagamento_cliente;
    } else if (edit == dbCondicao) {
        if (conta(reg::CondicaoDoCliente,
                  {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"}}) ==
            0)
            recusa("Esta Condição de Pagamento não é autorizada para este Cliente!");
    } else if (edit == dbEspecie) {
        if (especie_pagamento_cliente == 1) {
            if (conta(reg::EspecieDoCliente,
                      {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"}, {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA"}}) == 0)
                recusa("Essa Espécie de Pagamento não é autorizada para este Cliente!");
        } else if (conta(reg::EspecieDoRepresentante, {{"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"},
                                                       {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA"}}) == 0) {
            recusa("Essa Espécie de Pagamento não é desse Representante!");
        }
    }
}

void TF_DevolucaoDigitacaoPedido::AbreItens(std::int64_t manter) {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
    Q_Item_Pedido->Open();
    if (manter) Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(manter));
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
    Q_Peso->Open();
}

void TF_DevolucaoDigitacaoPedido::GravaPedido() {
    db::Query* q = Pedido();
    if (!EmEdicao(q)) q->Edit();
    db::Transaction t(*q->Database());
    try {
        q->Post();
        q->ApplyUpdates();
        t.Commit();
    } catch (...) {
        if (q->Active() && q->State() == db::DataSetState::Browse) q->Edit();
        throw;
    }
    q->CommitUpdates();
}

void TF_DevolucaoDigitacaoPedido::Grava() {
    ExecutaOnExit();
    GravaPedido();
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(ui::Component*) {
    efetivado = true;
    Grava();
    Close();
}

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(ui::Component*) {
    if (b_adiciona->Enabled() && b_adiciona->Visible()) {
        if (EmEdicao(Pedido())) GravaPedido();
        devolucao::AdicionaItens(Chave(), contexto_);
        if (!EmEdicao(Pedido())) Pedido()->Edit();
    }
    AbreItens();
    if (gridItens->CanFocus()) gridItens->SetFocus();
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(ui::Component*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    db::Transaction t(*Q_Item_Pedido->Database());
    try {
        Q_Item_Pedido->Delete();
        Q_Item_Pedido->ApplyUpdates();
        t.Commit();
    } catch (...) {
        Q_Item_Pedido->CancelUpdates();
        throw;
    }
    Q_Item_Pedido->CommitUpdates();
    AbreItens();
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::ItemBeforeInsert(db::DataSet*) {
    core::Abort();  // items enter only from the returned goods
}

void TF_DevolucaoDigitacaoPedido::ItemBeforePost(db::DataSet* d) {
    db::Field* und = d->FieldByName("TIPO_UNIDADE_MEDIDA");
    if (und->AsString() == "KG") und->SetAsString("P");
    else if (und->AsString() == "UN") und->SetAsString("U");
    const std::int64_t pedido = Chave();
    const std::int64_t itens = Conta(sqli::ItensDoPedido, "SEQUENCIAL_PEDIDO", db::Value(pedido));
    if (LimiteItensPedido > 0 && itens > LimiteItensPedido) {
        ui::MessageDlg("Quantidade de itens maior que a quantidade permitida.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    db::Query* p = Pedido();
    const std::int64_t tabela = p->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
    const std::int64_t produto = d->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    {
        auto q = NovaQuery(sqli::ProdutoNaTabela);
        q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
        q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
        q->Open();
        if (Inteiro(q->Fields(0)->Value()) == 0) {
            ui::MessageDlg("Este produto não pertence à esta tabela! ", ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    const double tabelaAntes = d->FieldByName("VALOR_UNITARIO_TABELA")->AsFloat();
    const bool antesNulo = d->FieldByName("VALOR_UNITARIO_TABELA")->IsNull();
    double precoMinimo = 0;
    int utiliza = 0;
    try {
        utiliza = int(Inteiro(LeConfiguracao("UTILIZA_TABELA_PRECO").ToValue()));
    } catch (...) {
        utiliza = 0;
    }
    if (utiliza == 1) {
        db::Value condicao = p->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
        {
            auto v = NovaQuery(sqli::CondicaoVista);
            v->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
            v->Open();
            const std::string tipo = v->IsEmpty() ? "" : core::Trim(v->FieldByName("TIPO_PRECO")->AsString());
            if ((tipo == "CA" || tipo == "CO") && !v->FieldByName("CONDICAO_PAGAMENTO_VISTA")->IsNull())
                condicao = v->FieldByName("CONDICAO_PAGAMENTO_VISTA")->Value();
        }
        const bool unidade = und->AsString() == "U";
        const double quantidade = d->FieldByName("QUANTIDADE")->AsFloat();
        auto f = NovaQuery(sqli::Q_PPL_TABELA_PRECO);
        f->ParamByName("SEQ_TABELA_PRECO")->SetAsInteger(tabela);
        f->ParamByName("SEQ_PRODUTO")->SetAsInteger(produto);
        f->ParamByName("CODIGO_EMPRESA")->SetValue(p->FieldByName("CODIGO_EMPRESA")->Value());
        f->ParamByName("CODIGO_CLIENTE")->SetValue(p->FieldByName("CODIGO_CLIENTE")->Value());
        f->ParamByName("SEQ_CONDICAO_PAGAMENTO")->SetValue(condicao);
        f->ParamByName("DATA")->SetAsDateTime(p->FieldByName("DATA_EMISSAO")->AsFloat());
        // The item's own product line (nothing else gives the editor one).
        f->ParamByName("SEQUENCIAL_LINHA")->SetValue(d->FieldByName("SEQUENCIAL_LINHA")->Value());
        f->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
        f->ParamByName("CODIGO_REPRESENTANTE")->SetValue(p->FieldByName("CODIGO_REPRESENTANTE")->Value());
        f->ParamByName("SEQ_ESPECIE_COBRANCA")->SetValue(p->FieldByName("ID_ESPECIE_COBRANCA")->Value());
        f->ParamByName("ID_SECAO_COMERCIAL")->SetValue(p->FieldByName("ID_SECAO_COMERCIAL")->Value());
        f->ParamByName("PESO")->SetAsFloat(unidade ? quantidade * d->FieldByName("PESO_BRUTO")->AsFloat() : quantidade);
        f->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(0);
        f->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetValue(d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
        f->ParamByName("ID_CAMPANHA_FIFO")->SetAsFloat(0);
        f->Open();
        pedidos::FaixaPreco faixa;
        faixa.precoMinimo = f->FieldByName("PRECO_MINIMO")->AsFloat();
        faixa.tabelaPrecoBase = f->FieldByName("TABELA_PRECO_BASE")->AsFloat();
        faixa.numeroTabelaBase = f->FieldByName("NUMERO_TABELA_BASE")->AsFloat();
        if (!f->FieldByName("SEQUENCIAL_PRODUTO_BASE")->IsNull())
            faixa.sequencialProdutoBase = f->FieldByName("SEQUENCIAL_PRODUTO_BASE")->AsFloat();
        faixa.precoBase = f->FieldByName("PRECO_BASE")->AsFloat();
        faixa.precoLiberado = f->FieldByName("PRECO_LIBERADO")->AsFloat();
        faixa.precoPromocao = f->FieldByName("PRECO_PROMOCAO")->AsFloat();
        faixa.pesoMinimoNegociado = f->FieldByName("PESO_MINIMO_NEGOCIADO")->AsFloat();
        if (auto r = devolucao::ChecaPreco(faixa, d->FieldByName("VALOR_UNITARIO")->AsFloat(),
                                           d->FieldByName("CODIGO_PRODUTO")->AsString())) {
            devolucao::MostraRecusa(*r);
            core::Abort();
        }
        precoMinimo = faixa.precoMinimo;
        d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(faixa.precoMinimo);
        d->FieldByName("VALOR_UNITARIO_MINIMO")->SetAsFloat(faixa.precoMinimo);
        d->FieldByName("PESO_MINIMO_NEGOCIADO")->SetAsFloat(faixa.pesoMinimoNegociado);
    }
    if (contexto_.Refaturamento()) {
        if (antesNulo) d->FieldByName("VALOR_UNITARIO_TABELA")->Clear();
        else d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(tabelaAntes);
    } else if (Conta(sqli::ComposicaoPorTabela, "CODIGO_REPRESENTANTE",
                     p->FieldByName("CODIGO_REPRESENTANTE")->Value()) > 0) {
        double valor = precoMinimo;
        std::string config;
        try {
            config = core::Trim(LeConfiguracao("VALOR_UNITARIO_TABELA_PRECO").AsString());
        } catch (...) {
        }
        if (config == "T") {
            auto v = NovaQuery(sqli::ValorUnitarioTabela);
            v->ParamByName("SEQ_TABELA_PRECO")->SetAsInteger(tabela);
            v->ParamByName("SEQ_PRODUTO")->SetAsInteger(produto);
            v->ParamByName("SEQUENCIAL_LINHA")->SetValue(d->FieldByName("SEQUENCIAL_LINHA")->Value());
            v->ParamByName("SEQ_CONDICAO_PAGAMENTO")->SetValue(p->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
            v->ParamByName("CODIGO_CLIENTE")->SetValue(p->FieldByName("CODIGO_CLIENTE")->Value());
            v->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
            v->Open();
            valor = v->Fields(0)->AsFloat();
        }
        d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(valor);
    }
    tabelaAntes_ = tabelaAntes;
}

void TF_DevolucaoDigitacaoPedido::ItemAfterPost(db::DataSet* d) {
    const std::int64_t item = d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    {
        db::Transaction t(*Q_Item_Pedido->Database());
        Q_Item_Pedido->ApplyUpdates();
        t.Commit();
    }
    Q_Item_Pedido->CommitUpdates();
    AbreItens(item);
}

void TF_DevolucaoDigitacaoPedido::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;
    const std::int64_t pedido = registro_.pedido ? registro_.pedido : Chave();
    const devolucao::TSituacaoItens s = devolucao::SituacaoItens(pedido);
    if (s.itens == 0) {
        devolucao::ExcluiPedido(pedido, contexto_.idDevolucao);
    } else if (s.semValor > 0) {
        if (ui::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                           "Deseja continuar?",
                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            Action = ui::TCloseAction::caNone;
            return;
        }
        devolucao::ExcluiPedido(pedido, contexto_.idDevolucao);
    }
    if (!efetivado) return;
    // A load list only for orders that are still there.
    auto q = NovaQuery(sqlj::PedidosDaChave);
    q->Open();
    if (Inteiro(q->Fields(0)->Value()) == 0) return;
    db::Query* p = Pedido();
    const bool ativo = p->Active() && !p->IsEmpty();
    romaneio = devolucao::CriaRomaneio(contexto_, ativo ? p->FieldByName("CODIGO_EMPRESA")->AsInteger() : contexto_.empresa,
                                       ativo ? p->FieldByName("DATA_EMISSAO")->AsFloat() : 0,
                                       ativo ? p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value() : db::Value(),
                                       mmObsRomaneio->Text());
}

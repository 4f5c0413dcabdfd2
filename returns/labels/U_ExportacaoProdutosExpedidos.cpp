#include "returns/labels/U_ExportacaoProdutosExpedidos.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "returns/labels/BancoMaster.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace sql = U_ExportacaoProdutosExpedidos_sql;

namespace {

const char* const kLocal = "LOCAL";
const char* const kRemoto = "REMOTO";

db::Database& Local() {
    db::Database* d = db::Database::Find("Data_Base");
    if (!d) throw core::Exception("Conexão \"Data_Base\" não encontrada.");
    return *d;
}

// The database an order's link names; null for "REMOTO" without a master.
db::Database* Banco(const std::string& link) { return link == kRemoto ? etiquetas::BancoMaster() : &Local(); }

std::unique_ptr<db::Query> Consulta(db::Database& banco, const std::vector<std::string>& linhas) {
    auto q = std::make_unique<db::Query>(&banco);
    for (const std::string& l : linhas) q->SQL().Add(l);
    return q;
}

void Executa(db::Database& banco, const std::vector<std::string>& linhas,
             const std::vector<std::pair<const char*, std::int64_t>>& chaves) {
    auto q = Consulta(banco, linhas);
    for (const auto& [nome, valor] : chaves) q->ParamByName(nome)->SetAsInteger(valor);
    q->ExecSQL();
}

void Chama(db::Database& banco, const std::string& rotina, std::optional<std::int64_t> chave = std::nullopt) {
    auto q = Consulta(banco, {"BEGIN " + rotina + (chave ? "(:CHAVE)" : "") + "; END;"});
    if (chave) q->ParamByName("CHAVE")->SetAsInteger(*chave);
    q->ExecSQL();
}

std::int64_t Sequencia(db::Database& banco, const std::string& nome) {
    auto q = Consulta(banco, {"SELECT " + nome + ".NEXTVAL FROM DUAL"});
    q->Open();
    return q->Fields(0)->AsInteger();
}

// One side of a transfer: its database, its transaction and, for the side committed first,
// the steps that take its work back when the other side then fails.
struct Lado {
    db::Database* banco = nullptr;
    std::unique_ptr<db::Transaction> t;
    bool replicacao = false;
    std::vector<std::function<void(db::Database&)>> desfaz;
};

std::int64_t InsereControle(const std::string& numero, std::int64_t origem, std::int64_t destino,
                            core::TDateTime quando) {
    auto q = NovaQuery(sql::InsereControle);
    const std::int64_t id = ProximaSequencia("KORVA_VEN.SQ_CONTROLE_ETIQUETA");
    q->ParamByName("ID_CONTROLE_ETIQUETA")->SetAsInteger(id);
    q->ParamByName("NUMERO_CAIXA")->SetAsString(numero);
    q->ParamByName("SEQUENCIAL_PEDIDO_ORIGEM")->SetAsInteger(origem);
    q->ParamByName("SEQUENCIAL_PEDIDO_DESTINO")->SetAsInteger(destino);
    q->ParamByName("DATA_TRANSFERENCIA")->SetAsDateTime(quando);
    q->ExecSQL();
    return id;
}

std::string TextoSql(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

std::string Nome(const Lado& l) { return l.banco == &Local() ? "banco local" : "banco master"; }

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    CriaComponentes(this);
    auto aberta = [this](db::DataSet* d) {
        if (db::Field* f = d->FindField("PESO")) f->SetDisplayFormat("##,###,##0.0");
        EstadoBotoes();
    };
    Q_Origem->AfterOpen = aberta;
    Q_Destino->AfterOpen = aberta;
    Q_Origem->AfterScroll = [this](db::DataSet*) { EstadoBotoes(); };
    Q_Destino->AfterScroll = [this](db::DataSet*) { EstadoBotoes(); };
    for (db::Query* q : {Q_Origem, Q_Destino}) {
        for (const std::string& l : sql::Q_Pedido) q->SQL().Add(l);
    }
}

std::int64_t TF_ExportacaoProdutosExpedidos::PedidoOrigem() const { return nedtPedOrigem->AsInteger(); }
std::int64_t TF_ExportacaoProdutosExpedidos::PedidoDestino() const { return nedtPedDestino->AsInteger(); }
bool TF_ExportacaoProdutosExpedidos::Mostrando() const { return Visible(); }

void TF_ExportacaoProdutosExpedidos::Foca(ui::WinControl* c) {
    if (Mostrando() && c->CanFocus()) c->SetFocus();
}

// The two lists share the width, the move buttons between them.
void TF_ExportacaoProdutosExpedidos::FormResize(ui::Component*) {
    gbOrigem->SetWidth(std::max(300, (ClientWidth() - pnlBotoes->Width()) / 2));
}

void TF_ExportacaoProdutosExpedidos::EstadoBotoes() {
    const bool origem = Q_Origem->Active() && !Q_Origem->IsEmpty();
    const bool destino = Q_Destino->Active() && !Q_Destino->IsEmpty();
    btnInsere->SetEnabled(origem && Q_Destino->Active());
    btnInsereTodos->SetEnabled(origem && Q_Destino->Active());
    btnRetorna->SetEnabled(destino && Q_Origem->Active());
    btnRetornaTodos->SetEnabled(destino && Q_Origem->Active());
}

void TF_ExportacaoProdutosExpedidos::AbreLista(db::Query* lista, const std::string& link, std::int64_t pedido,
                                               std::int64_t codigoProduto) {
    lista->Close();
    db::Database* banco = Banco(link);
    if (!banco) return;
    lista->SetDatabase(banco);
    lista->ParamByName("TIPO")->SetAsString(link);
    lista->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    lista->ParamByName("TODOS")->SetAsInteger(codigoProduto == 0 ? 1 : 0);
    lista->ParamByName("CODIGO_PRODUTO")->SetAsString(std::to_string(codigoProduto));
    lista->Open();
}

// ---- order and item checks ------------------------------------------------------------------

// An order's check on leaving its field: looked up locally, then at the master; the label
// shows its client and the link says where it lives. Not found: the message, the focus back
// and the exit aborted, the last order checked kept.
void TF_ExportacaoProdutosExpedidos::ChecaPedido(bool origem) {
    const std::int64_t pedido = origem ? PedidoOrigem() : PedidoDestino();
    ui::Label* rotulo = origem ? lblPedidoOrigem : lblPedidoDestino;
    std::string& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    std::int64_t& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    TNumEdit* campo = origem ? nedtPedOrigem : nedtPedDestino;
    if (pedido == 0) {
        rotulo->SetCaption("-");
    } else if (pedido != antigo) {
        (origem ? Q_Origem : Q_Destino)->Close();
        link.clear();
        auto procura = [&](db::Database* banco) -> bool {
            if (!banco) return false;
            auto q = Consulta(*banco, origem ? sql::PedidoOrigem : sql::PedidoDestino);
            q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
            if (origem) q->ParamByName("CANCELAMENTO")->SetAsInteger(executandoCancelamentoNFe ? 1 : 0);
            q->Open();
            if (q->Eof()) return false;
            rotulo->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
            return true;
        };
        if (procura(&Local())) link = kLocal;
        else if (procura(etiquetas::BancoMaster())) link = kRemoto;
        else {
            rotulo->SetCaption("");
            ui::MessageDlg(origem ? "Pedido Inexistente ou já Faturado!" : "Pedido Inexistente, Cancelado ou já Faturado!",
                           ui::mtError, {ui::mbOK});
            Foca(campo);
            core::Abort();
        }
    }
    if (!origem && pedido == PedidoOrigem()) {
        ui::MessageDlg("Pedido de Origem e Destino iguais, verifique!", ui::mtError, {ui::mbOK});
        Foca(campo);
        core::Abort();
    }
    antigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(ui::Component*) { ChecaPedido(true); }
void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(ui::Component*) { ChecaPedido(false); }

std::string TF_ExportacaoProdutosExpedidos::ChecaComposicao(db::Database& banco, std::int64_t pedido) {
    auto c = Consulta(banco, sql::Q_Verifica_Composto);
    c->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    c->Open();
    // Only the first item read counts, as the expedition has always checked it.
    if (!c->Eof() && (c->FieldByName("ROMANEIO_COMPOSICAO")->AsInteger() == 1 ||
                      c->FieldByName("COMPOSICAO_VIRTUAL")->AsInteger() == 1))
        return "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!";
    auto s = Consulta(banco, sql::Q_Verifica_Similar);
    s->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    s->Open();
    if (s->FieldByName("QTD")->AsInteger() > 0)
        return "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!";
    return {};
}

void TF_ExportacaoProdutosExpedidos::ChecaItem(bool origem) {
    const std::int64_t pedido = origem ? PedidoOrigem() : PedidoDestino();
    if (pedido == 0) return;
    TNumEdit* campo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    ui::Label* rotulo = origem ? Lb_ItemOrigem : Lb_ItemDestino;
    std::int64_t& item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    const std::int64_t codigo = campo->AsInteger();
    auto procura = [&](db::Database* banco, const std::string& onde) -> bool {
        if (!banco) return false;
        auto q = Consulta(*banco, origem ? sql::ItemOrigem : sql::ItemDestino);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
        q->ParamByName("TODOS")->SetAsInteger(codigo == 0 ? 1 : 0);
        q->ParamByName("CODIGO_PRODUTO")->SetAsString(std::to_string(codigo));
        q->Open();
        if (q->Eof()) return false;
        if (codigo != 0) {
            rotulo->SetCaption(q->FieldByName("DESCRICAO")->AsString());
            item = q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
        } else {
            if (origem) {
                const std::string recusa = ChecaComposicao(*banco, pedido);
                if (!recusa.empty()) {
                    rotulo->SetCaption("");
                    ui::MessageDlg(recusa, ui::mtError, {ui::mbOK});
                    Foca(campo);
                    core::Abort();
                }
            }
            rotulo->SetCaption("<Todos>");
            item = 0;
        }
        AbreLista(origem ? Q_Origem : Q_Destino, onde, pedido, codigo);
        if (origem) Foca(nedtPedDestino);
        return true;
    };
    // The order's own database first; an order found nowhere has no items.
    if (procura(&Local(), kLocal)) return;
    if (procura(etiquetas::BancoMaster(), kRemoto)) return;
    rotulo->SetCaption("");
    ui::MessageDlg("Item Pedido inexistente!", ui::mtError, {ui::mbOK});
    Foca(campo);
    core::Abort();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(ui::Component*) { ChecaItem(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(ui::Component*) { ChecaItem(false); }

// ---- searches -------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnPesqPedOrigemClick(ui::Component*) {
    Foca(nedtPedOrigem);
    const Variant v = PesquisaComCodigos(
        TextoSql(sql::PesquisaPedidoOrigem), {{"CANCELAMENTO", Variant(std::int64_t(executandoCancelamentoNFe ? 1 : 0))}},
        1, 1, 1);
    if (v.IsNull()) return;
    nedtPedOrigem->SetAsInteger(v.AsInteger());
    nedtPedOrigemExit(nedtPedOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnPesqPedDestinoClick(ui::Component*) {
    Foca(nedtPedDestino);
    const Variant v = PesquisaComCodigos(TextoSql(sql::PesquisaPedidoDestino), {}, 1, 1, 1);
    if (v.IsNull()) return;
    nedtPedDestino->SetAsInteger(v.AsInteger());
    nedtPedDestinoExit(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemOrigemClick(ui::Component*) {
    Foca(Edt_ItemOrigem);
    const Variant v = PesquisaComCodigos(TextoSql(sql::PesquisaItem),
                                         {{"SEQUENCIAL_PEDIDO", Variant(PedidoOrigem())}}, 1, 1, 1);
    if (v.IsNull()) return;
    Edt_ItemOrigem->SetAsInteger(v.AsInteger());
    Edt_ItemOrigemExit(Edt_ItemOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemDestinoClick(ui::Component*) {
    Foca(Edt_ItemDestino);
    const Variant v = PesquisaComCodigos(TextoSql(sql::PesquisaItem),
                                         {{"SEQUENCIAL_PEDIDO", Variant(PedidoDestino())}}, 1, 1, 1);
    if (v.IsNull()) return;
    Edt_ItemDestino->SetAsInteger(v.AsInteger());
    Edt_ItemDestinoExit(Edt_ItemDestino);
}

void TF_ExportacaoProdutosExpedidos::CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    if (Sender == nedtPedOrigem) btnPesqPedOrigemClick(Sender);
    else if (Sender == nedtPedDestino) btnPesqPedDestinoClick(Sender);
    else if (Sender == Edt_ItemOrigem) btnPesqItemOrigemClick(Sender);
    else if (Sender == Edt_ItemDestino) btnPesqItemDestinoClick(Sender);
}

// ---- moves ----------------------------------------------------------------------------------

namespace {
const char* const kPerguntaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";
const char* const kPerguntaTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";

bool Confirma(const char* pergunta) {
    return ui::MessageDlgCaption(".:: Confirmação ::.", pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mbYes) ==
           ui::mrYes;
}
}  // namespace

void TF_ExportacaoProdutosExpedidos::Move(int todos, bool paraDestino) {
    const bool pergunta = todos == 0 || !executandoCancelamentoNFe;
    if (pergunta && !Confirma(todos == 0 ? kPerguntaSelecionadas : kPerguntaTodas)) return;
    nTodos = todos;
    if (paraDestino)
        TransferirEtiquetas(grdOrigem, grdDestino, PedidoOrigem(), PedidoDestino(), nSeqItemPedidoDestino,
                            link_PedidoOrigem, link_PedidoDestino, todos != 0);
    else
        TransferirEtiquetas(grdDestino, grdOrigem, PedidoDestino(), PedidoOrigem(), nSeqItemPedidoOrigem,
                            link_PedidoDestino, link_PedidoOrigem, todos != 0);
}

void TF_ExportacaoProdutosExpedidos::btnInsereClick(ui::Component*) { Move(0, true); }
void TF_ExportacaoProdutosExpedidos::btnInsereTodosClick(ui::Component*) { Move(1, true); }
void TF_ExportacaoProdutosExpedidos::btnRetornaClick(ui::Component*) { Move(0, false); }
void TF_ExportacaoProdutosExpedidos::btnRetornaTodosClick(ui::Component*) { Move(2, false); }

bool TF_ExportacaoProdutosExpedidos::ExcluirControleEtiqueta(const std::string& numeroCaixa, std::int64_t pedidoA,
                                                            std::int64_t pedidoB) {
    auto q = NovaQuery(sql::ControleDaCaixa);
    q->ParamByName("NUMERO_CAIXA")->SetAsString(numeroCaixa);
    q->Open();
    if (q->Eof()) return false;
    const std::int64_t o = q->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->AsInteger();
    const std::int64_t d = q->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->AsInteger();
    if (!((o == pedidoA && d == pedidoB) || (o == pedidoB && d == pedidoA))) return false;
    Executa(Local(), sql::ExcluiControle, {{"ID_CONTROLE_ETIQUETA", q->FieldByName("ID_CONTROLE_ETIQUETA")->AsInteger()}});
    return true;
}

void TF_ExportacaoProdutosExpedidos::TransferirEtiquetas(ui::DBGrid* origem, ui::DBGrid* outra,
                                                         std::int64_t pedidoOrigem, std::int64_t pedidoDestino,
                                                         std::int64_t itemDestino, const std::string& linkOrigem,
                                                         const std::string& linkDestino, bool todos) {
    db::DataSet* lista = origem->DataSource()->DataSet();
    db::DataSet* outraLista = outra->DataSource()->DataSet();
    if (!lista->Active() || lista->IsEmpty()) {
        if (vDesfazerTransferenciaPedido) return;
        ui::MessageDlg("Nenhum Registro encontrado para transferir !", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (Edt_ItemOrigem->Value() != 0 && Edt_ItemDestino->Value() == 0) {
        ui::MessageDlg("Selecione o item de destino!", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (todos) {
        origem->ClearSelection();
        for (lista->First(); !lista->Eof(); lista->Next()) origem->SelectRow(lista->GetBookmark(), true);
    }
    if (origem->SelCount() == 0) {
        ui::MessageDlg("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (pedidoOrigem == 0) {
        ui::MessageDlg("É necessário selecionar o pedido onde se encontram as etiquetas !", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (pedidoDestino == 0) {
        ui::MessageDlg("É necessário selecionar o pedido para onde serão movidas as etiquetas !", ui::mtError,
                       {ui::mbOK});
        core::Abort();
    }
    auto situacao = NovaQuery(sql::SituacaoPedido);
    situacao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoOrigem);
    situacao->Open();
    if (!executandoDevolucao && !executandoCancelamentoNFe && !situacao->Eof() &&
        situacao->FieldByName("SITUACAO")->AsString() == "F") {
        ui::MessageDlg("Não é permitido exportar caixas de Pedidos já Faturados!", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const bool geraConsistencia = !situacao->Eof() && situacao->FieldByName("GERA_CONSISTENCIA_ENTRADA")->AsInteger() == 1;

    // The boxes as the list holds them before the move: the control rows go by them.
    struct Caixa {
        std::int64_t id = 0, item = 0, produto = 0;
        std::string numero, produtoTexto;
    };
    auto le = [&]() {
        Caixa c;
        c.id = lista->FieldByName("ID_ITEM_PEDIDO_LOTE")->AsInteger();
        c.item = lista->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
        c.produto = lista->FieldByName("PRODUTO_EXPEDIDO")->AsInteger();
        c.numero = lista->FieldByName("NUMERO_CAIXA")->AsString();
        c.produtoTexto = lista->FieldByName("PRODUTO")->AsString();
        return c;
    };
    std::vector<Caixa> selecionadas;
    for (db::Bookmark b : origem->SelectedRows()) {
        lista->GotoBookmark(b);
        selecionadas.push_back(le());
    }
    std::vector<Caixa> todasOrigem, todasDestino;
    if (nTodos == 1 || nTodos == 2) {
        db::DataSet* l = nTodos == 1 ? Q_Origem : Q_Destino;
        if (l->Active())
            for (l->First(); !l->Eof(); l->Next())
                (nTodos == 1 ? todasOrigem : todasDestino)
                    .push_back({l->FieldByName("ID_ITEM_PEDIDO_LOTE")->AsInteger(),
                                l->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(),
                                l->FieldByName("PRODUTO_EXPEDIDO")->AsInteger(), l->FieldByName("NUMERO_CAIXA")->AsString(),
                                l->FieldByName("PRODUTO")->AsString()});
    }

    db::Database* bancoOrigem = Banco(linkOrigem);
    db::Database* bancoDestino = Banco(linkDestino);
    if (!bancoOrigem || !bancoDestino) throw core::Exception("Banco master não configurado ([Replicacao] BancoMaster).");
    const bool cruza = bancoOrigem != bancoDestino;

    // One transaction per database; the side that receives the boxes is committed first.
    Lado local, master;
    local.banco = &Local();
    master.banco = etiquetas::BancoMaster();
    const bool usaMaster = linkOrigem == kRemoto || linkDestino == kRemoto;
    Lado& primeiro = usaMaster && linkDestino == kRemoto ? master : local;
    Lado& segundo = &primeiro == &local ? master : local;
    lista->DisableControls();
    std::string faltam, ultimoFaltante;
    bool moveu = false, falhou = false;
    std::string erro;
    std::set<std::int64_t> itensOrigem, itensDestino;
    try {
        local.t = std::make_unique<db::Transaction>(*local.banco);
        if (usaMaster) master.t = std::make_unique<db::Transaction>(*master.banco);
        auto replica = [&](Lado& l) {
            if (l.replicacao) return;
            Chama(*l.banco, "KORVA.PKG_RPL.ENABLE_REPLICATION_MODE");
            l.replicacao = true;
        };
        Lado& ladoOrigem = bancoOrigem == local.banco ? local : master;
        if (cruza) {
            replica(local);
            replica(master);
        } else if (usaMaster) {
            replica(master);
        }
        auto destino = Consulta(*bancoDestino, sql::Q_Item_Pedido_Destino);
        for (const Caixa& c : selecionadas) {
            destino->Close();
            destino->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoDestino);
            destino->ParamByName("ITEM")->SetAsInteger(itemDestino);
            destino->ParamByName("PRODUTO")->SetAsInteger(c.produto);
            destino->Open();
            if (destino->Eof()) {
                if (c.produtoTexto != ultimoFaltante) faltam += "\r" + c.produtoTexto;
                ultimoFaltante = c.produtoTexto;
            } else {
                const std::int64_t item = destino->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
                if (!cruza) {
                    Executa(*bancoOrigem, sql::MoveCaixa, {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"ID_ITEM_PEDIDO_LOTE", c.id}});
                    if (&ladoOrigem == &primeiro)
                        primeiro.desfaz.push_back([c](db::Database& b) {
                            Executa(b, sql::MoveCaixa, {{"SEQUENCIAL_ITEM_PEDIDO", c.item}, {"ID_ITEM_PEDIDO_LOTE", c.id}});
                        });
                    Chama(*bancoOrigem, "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", c.id);
                } else {
                    auto caixa = Consulta(*bancoOrigem, sql::LeCaixa);
                    caixa->ParamByName("ID_ITEM_PEDIDO_LOTE")->SetAsInteger(c.id);
                    caixa->Open();
                    auto copia = Consulta(*bancoDestino, sql::CopiaCaixa);
                    const std::int64_t novo = Sequencia(*bancoDestino, "KORVA_VEN.SQ_ITEM_PEDIDO_LOTE");
                    copia->ParamByName("ID_ITEM_PEDIDO_LOTE")->SetAsInteger(novo);
                    copia->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
                    for (int i = 0; i < caixa->FieldCount(); ++i) {
                        db::Field* f = caixa->Fields(i);
                        db::Param* p = copia->ParamByName(f->FieldName());
                        p->SetDataType(f->DataType());
                        p->SetValue(f->Value());
                    }
                    copia->ExecSQL();
                    primeiro.desfaz.push_back([novo](db::Database& b) {
                        Executa(b, sql::ExcluiCaixa, {{"ID_ITEM_PEDIDO_LOTE", novo}});
                    });
                    Executa(*bancoOrigem, sql::ExcluiCaixa, {{"ID_ITEM_PEDIDO_LOTE", c.id}});
                }
                itensOrigem.insert(c.item);
                itensDestino.insert(item);
                moveu = true;
            }
            if (geraConsistencia) {
                auto q = NovaQuery(sql::ExcluiConsistencia);
                q->ParamByName("NUMERO_CAIXA")->SetAsString(c.numero);
                q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoOrigem);
                q->ExecSQL();
            }
        }
        if (moveu) {
            if (linkOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe)
                for (std::int64_t i : itensOrigem) Chama(Local(), "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", i);
            for (std::int64_t i : itensDestino) {
                Executa(*bancoDestino, sql::ItemExpedido, {{"SEQUENCIAL_ITEM_PEDIDO", i}});
                Chama(*bancoDestino, "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", i);
            }
            if (&primeiro == &(bancoDestino == local.banco ? local : master))
                primeiro.desfaz.push_back([itensDestino](db::Database& b) {
                    for (std::int64_t i : itensDestino) Chama(b, "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", i);
                });
        }
        if (faltam.empty()) {
            const std::vector<Caixa>& controle =
                nTodos == 1 ? todasOrigem : nTodos == 2 ? todasDestino : selecionadas;
            auto dataHora = core::Now();
            const bool desfazLocal = &primeiro == &local && segundo.t != nullptr;
            for (const Caixa& c : controle) {
                if (ExcluirControleEtiqueta(c.numero, pedidoOrigem, pedidoDestino)) {
                    // Undone, the box's trail of the move back is written again.
                    if (desfazLocal)
                        primeiro.desfaz.push_back([c, pedidoOrigem, pedidoDestino, dataHora](db::Database&) {
                            InsereControle(c.numero, pedidoDestino, pedidoOrigem, dataHora);
                        });
                    continue;
                }
                const std::int64_t id = InsereControle(c.numero, pedidoOrigem, pedidoDestino, dataHora);
                if (desfazLocal)
                    primeiro.desfaz.push_back(
                        [id](db::Database& b) { Executa(b, sql::ExcluiControle, {{"ID_CONTROLE_ETIQUETA", id}}); });
            }
        }
        for (Lado* l : {&local, &master})
            if (l->replicacao) {
                Chama(*l->banco, "KORVA.PKG_RPL.DISABLE_REPLICATION_MODE");
                l->replicacao = false;
            }
        primeiro.t->Commit();
        if (segundo.t) {
            try {
                segundo.t->Commit();
            } catch (...) {
                // The boxes were copied into the first database: take them out again, so each
                // box stays in exactly one database.
                segundo.t.reset();
                db::Transaction volta(*primeiro.banco);
                for (auto it = primeiro.desfaz.rbegin(); it != primeiro.desfaz.rend(); ++it) (*it)(*primeiro.banco);
                volta.Commit();
                throw;
            }
        }
    } catch (const std::exception& e) {
        falhou = true;
        erro = e.what();
        for (Lado* l : {&local, &master}) {
            if (l->replicacao) {
                try {
                    Chama(*l->banco, "KORVA.PKG_RPL.DISABLE_REPLICATION_MODE");
                } catch (...) {}
            }
            l->t.reset();
        }
    }
    lista->EnableControls();
    origem->ClearSelection();
    // Both lists again, whatever happened.
    auto reabre = [](db::DataSet* d) {
        if (!d->Active()) return;
        d->Close();
        d->Open();
    };
    reabre(lista);
    reabre(outraLista);
    if (falhou)
        throw core::Exception(erro + "\rNenhuma caixa foi transferida: as caixas continuam no pedido " +
                              std::to_string(pedidoOrigem) + " (" + Nome(linkOrigem == kLocal ? local : master) + ").");
    if (!faltam.empty())
        ui::MessageDlg("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos." +
                           faltam,
                       ui::mtInformation, {ui::mbOK});
}

// ---- show, close and the cancellation's operations ---------------------------------------

void TF_ExportacaoProdutosExpedidos::FormShow(ui::Component* Sender) {
    FormResize(Sender);
    for (ui::SpeedButton* b : {btnInsere, btnInsereTodos, btnRetorna, btnRetornaTodos}) b->SetEnabled(false);
    if (PedidoOrigem() != 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->SetEnabled(false);
    }
    if (PedidoDestino() != 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->SetEnabled(false);
    }
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->SetEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        Edt_ItemDestino->SetEnabled(true);
        Edt_ItemDestinoExit(Edt_ItemDestino);
        btnInsereTodos->SetEnabled(true);
        if (Q_Origem->Active() && !Q_Origem->IsEmpty()) btnInsereTodosClick(btnInsereTodos);
    }
    const bool e = vSimilarComposicao;
    for (ui::Control* c : std::initializer_list<ui::Control*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem,
                                                             Edt_ItemDestino, pnlOrigem, pnlDestino, pnlBotoes,
                                                             btnInsereTodos, btnRetorna, btnRetornaTodos,
                                                             btnPesqItemOrigem, btnPesqItemDestino})
        c->SetEnabled(e);
    btnPesqPedOrigem->SetEnabled(false);
    btnPesqPedDestino->SetEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose(ui::Component*, ui::TCloseAction&) {
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || PedidoOrigem() <= 0) return;
    if (vSimilarComposicao) {
        auto itens = NovaQuery(sql::ItensDoPedido);
        itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(PedidoOrigem());
        itens->Open();
        vFinalizadaTransferencia = !itens->Eof();
        Edt_ItemOrigem->SetEnabled(true);
        for (; !itens->Eof() && vFinalizadaTransferencia; itens->Next()) {
            const std::string codigo = itens->FieldByName("CODIGO_PRODUTO")->AsString();
            double valor = 0;
            try {
                valor = std::stod(codigo);
            } catch (...) {}
            Edt_ItemOrigem->SetValue(valor);
            ChecaItem(true);
            vFinalizadaTransferencia = Q_Origem->Active() && Q_Origem->IsEmpty();
        }
    } else {
        AbreLista(Q_Origem, link_PedidoOrigem.empty() ? kLocal : link_PedidoOrigem, PedidoOrigem(), 0);
        vFinalizadaTransferencia = Q_Origem->Active() && Q_Origem->IsEmpty();
    }
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(std::int64_t AOrigem, std::int64_t ADestino) {
    if (AOrigem == 0 || ADestino == 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetAsInteger(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetAsInteger(ADestino);
    Edt_ItemDestino->SetValue(0);
    vSimilarComposicao = !ChecaComposicao(Local(), AOrigem).empty();
    if (!vDesfazerTransferenciaPedido) ShowModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(std::int64_t AOrigem,
                                                                             std::int64_t ADestino) {
    if (AOrigem == 0 || ADestino == 0) return true;
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (ui::Control* c : std::initializer_list<ui::Control*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        c->SetEnabled(true);
    nedtPedOrigem->SetAsInteger(AOrigem);
    nedtPedDestino->SetAsInteger(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    FormShow(this);
    if (vSimilarComposicao) {
        auto q = NovaQuery(sql::CaixasDoPedido);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(ADestino);
        q->Open();
        if (q->FieldByName("QTD")->AsInteger() > 0) {
            ui::MessageDlg("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                           "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                           "Expedição\" de todos os Pedidos de Destino",
                           ui::mtError, {ui::mbOK});
            return false;
        }
        return true;
    }
    Edt_ItemOrigem->SetEnabled(true);
    Edt_ItemOrigemExit(Edt_ItemOrigem);
    Edt_ItemDestino->SetEnabled(true);
    Edt_ItemDestinoExit(Edt_ItemDestino);
    btnRetornaTodos->SetEnabled(true);
    btnRetornaTodosClick(btnRetornaTodos);
    return true;
}

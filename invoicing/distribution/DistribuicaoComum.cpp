#include "invoicing/distribution/DistribuicaoComum.h"

#include "shell/GlobalSessao.h"

namespace distribuicao {

const char* const kExcluiDistribuicao =
    "DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT";

const char* const kExcluiItemDistribuicao =
    "DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = "
    ":OLD_ID_DISTRIBUICAO_MARCHANT_ITEM AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT";

db::UpdateSQL* AtualizacaoEmCache(ui::Component* dono, db::Query* q, const char* nome, const char* insere,
                                  const char* modifica, const char* exclui) {
    db::UpdateSQL* upd = NovaAtualizacao(dono, nome, q);
    upd->InsertSQL().SetText(insere);
    upd->ModifySQL().SetText(modifica);
    upd->DeleteSQL().SetText(exclui);
    return upd;
}

void LeDisponivel(db::Query* q, double pedido, const std::string& codigo) {
    q->Close();
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q->Open();
}

double Disponivel(const db::Query* q) {
    if (!q->Active() || q->IsEmpty()) return 0;
    return q->FieldByName("QUANTIDADE")->AsFloat();
}

}  // namespace distribuicao

double TDistribuicaoMarchantBase::Pedido() const {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return 0;
    return Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat();
}

void TDistribuicaoMarchantBase::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F9) b_executa->Click();
}

void TDistribuicaoMarchantBase::Edit_ClienteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_cliente->Click();
}

void TDistribuicaoMarchantBase::Edit_CondicaoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_Condicao->Click();
}

void TDistribuicaoMarchantBase::AbreDistribuicao(double numero, double cliente, double pedido) {
    Q_Distribuicao->Close();
    Q_Distribuicao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    Q_Distribuicao->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    Q_Distribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    Q_Distribuicao->Open();
}

void TDistribuicaoMarchantBase::AbreItensDistribuicao(double numero) {
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    Q_ItemDistribuicao->Open();
}

void TDistribuicaoMarchantBase::Cancela() {
    Q_Distribuicao->CancelUpdates();
    Q_Distribuicao->Close();
    Q_Distribuicao->Open();
}

void TDistribuicaoMarchantBase::Atualiza() {
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Pedido());
    Q_Produto->Open();
}

void TDistribuicaoMarchantBase::ResolvePendente() {
    if (resolvendo_ || !Q_Distribuicao->Active()) return;
    resolvendo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{resolvendo_};
    auto estado = Q_Distribuicao->State();
    if (estado == db::DataSetState::Edit) {
        if (Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat() != sequencial_condicao) Grava();
        else Cancela();
    } else if (estado == db::DataSetState::Insert) {
        Cancela();
    }
}

void TDistribuicaoMarchantBase::FormClose(ui::Component*, ui::TCloseAction&) { ResolvePendente(); }
void TDistribuicaoMarchantBase::Q_DistribuicaoBeforeEdit(db::DataSet*) { ResolvePendente(); }
void TDistribuicaoMarchantBase::DBGrid2DblClick(ui::Component*) { b_modifica->Click(); }

void TDistribuicaoMarchantBase::LigaEventos() {
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { FormKeyDown(s, k, sh); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    b_cliente->OnClick = [this](ui::Component* s) { b_clienteClick(s); };
    Edit_Cliente->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        Edit_ClienteKeyDown(s, k, sh);
    };
    Edit_Cliente->OnExit = [this](ui::Component* s) { Edit_ClienteExit(s); };
    b_Condicao->OnClick = [this](ui::Component* s) { b_CondicaoClick(s); };
    Edit_Condicao->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        Edit_CondicaoKeyDown(s, k, sh);
    };
    Edit_Condicao->OnExit = [this](ui::Component* s) { Edit_CondicaoExit(s); };
    b_distribuicao->OnClick = [this](ui::Component* s) { b_distribuicaoClick(s); };
    Edit_Distribuicao->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        Edit_DistribuicaoKeyDown(s, k, sh);
    };
    Edit_Distribuicao->OnExit = [this](ui::Component* s) { Edit_DistribuicaoExit(s); };
    b_executa->OnClick = [this](ui::Component* s) { b_executaClick(s); };
    b_adiciona->OnClick = [this](ui::Component* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](ui::Component* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](ui::Component* s) { b_excluiClick(s); };
    DBGrid2->OnDblClick = [this](ui::Component* s) { DBGrid2DblClick(s); };
    b_desfaz->OnClick = [this](ui::Component* s) { b_desfazClick(s); };
    Q_Distribuicao->BeforeEdit = [this](db::DataSet* d) { Q_DistribuicaoBeforeEdit(d); };
    Q_Produto->AfterOpen = [this](db::DataSet* d) { Q_ProdutoAfterOpen(d); };
    Q_ItemDistribuicao->AfterOpen = [this](db::DataSet* d) { Q_ItemDistribuicaoAfterOpen(d); };
    Q_ItemDistribuicao->AfterInsert = [this](db::DataSet* d) { Q_ItemDistribuicaoAfterInsert(d); };
}

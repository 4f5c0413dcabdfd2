#include "invoicing/DistribuicaoComum.h"

#include <memory>

namespace distribuicao {

const char* const kExcluiDistribuicao =
    "DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT";

const char* const kExcluiItemDistribuicao =
    "DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = "
    ":OLD_ID_DISTRIBUICAO_MARCHANT_ITEM AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT";

db::UpdateSQL* AtualizacaoEmCache(ui::Component* dono, db::Query* q, const char* nome, const char* insere,
                                  const char* modifica, const char* exclui) {
    auto* upd = dono->Own(std::make_unique<db::UpdateSQL>(), nome);
    upd->InsertSQL().SetText(insere);
    upd->ModifySQL().SetText(modifica);
    upd->DeleteSQL().SetText(exclui);
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd);
    return upd;
}

void AbreDistribuicao(db::Query* q, double numero, double cliente, double pedido) {
    q->Close();
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    q->ParamByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
    q->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    q->Open();
}

void AbreItensDistribuicao(db::Query* q, double numero) {
    q->Close();
    q->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    q->Open();
}

void CancelaDistribuicao(db::Query* q) {
    q->CancelUpdates();
    q->Close();
    q->Open();
}

void ResolvePendente(db::Query* q, bool& resolvendo, double condicao, const std::function<void()>& grava,
                     const std::function<void()>& cancela) {
    if (resolvendo || !q->Active()) return;
    resolvendo = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{resolvendo};
    auto estado = q->State();
    if (estado == db::DataSetState::Edit) {
        if (q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat() != condicao) grava();
        else cancela();
    } else if (estado == db::DataSetState::Insert) {
        cancela();
    }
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

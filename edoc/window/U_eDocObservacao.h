#pragma once
// TF_eDocObservacao: the remarks of the first selected note, written on saving to every
// selected note of the same kind (one question when there are several), in one
// transaction. A cancelled first note shows them read-only.
#include <string>
#include <vector>

#include "edoc/window/U_eDocObservacao.form.h"
#include "shell/forms/C_Form5.h"

namespace db {
class DataSet;
class Query;
}  // namespace db

class TF_eDocObservacao : public TF_Single_Form5, public TF_eDocObservacao_Componentes {
    friend struct TF_eDocObservacao_Componentes;

public:
    // `observacoes`: the remarks query, open on the first note; `selecao`: the notes.
    TF_eDocObservacao(ui::Component* AOwner, db::Query* observacoes, db::DataSet* selecao);
    const char* ClassName() const override { return "TF_eDocObservacao"; }
    static TF_eDocObservacao* Exemplo(ui::Component* AOwner) { return new TF_eDocObservacao(AOwner, nullptr, nullptr); }

    void gravaObservacoes();
    // The same remarks on every note of the selection, keyed by its field `chave` (the
    // statement's parameter of that name), in one transaction.
    static void GravaNaSelecao(const std::vector<std::string>& sql, db::DataSet& selecao, const char* chave,
                               const std::string& texto);

private:
    db::Query* observacoes_;
    db::DataSet* selecao_;
    void gravarObservacao(bool saida);
    void gravarObservacaoCTe();
    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
};

extern TF_eDocObservacao* F_eDocObservacao;

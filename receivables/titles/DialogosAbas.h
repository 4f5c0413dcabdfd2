#pragma once
// The small windows of the title editor's tabs: the instruction editor
// (TF_Titulo_Receber_Novo_Detalhe_Instrucao, "Detalhes Instrução"), the instruction's remark
// viewer (TF_Titulo_Receber_Novo_Observacao_Instrucao) and the collection comment's
// follow-up dialog (TF_Acompanhamento_Titulo_Receber). Each edits or shows the current row
// of the tab's query, through the data source it is given.
#include <functional>

#include "receivables/titles/U_Acompanhamento_Titulo_Receber.form.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.form.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Observacao_Instrucao.form.h"
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/C_DetailGrid5.h"
#include "shell/forms/C_Filter.h"

namespace db {
class DataSource;
}

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2,
                                                 public TF_Titulo_Receber_Novo_Detalhe_Instrucao_Componentes {
    friend struct TF_Titulo_Receber_Novo_Detalhe_Instrucao_Componentes;

public:
    // `tituloNovo`: the editor's own title is being inserted (the date is then today's, fixed).
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* AOwner, db::DataSource* instrucoes,
                                             std::function<bool()> tituloNovo);
    static TF_Titulo_Receber_Novo_Detalhe_Instrucao* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Detalhe_Instrucao"; }

    void Novo() override;
    void FormShow(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void b_instrucaoClick(ui::Component* Sender);

private:
    std::function<bool()> tituloNovo_;
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter,
                                                    public TF_Titulo_Receber_Novo_Observacao_Instrucao_Componentes {
    friend struct TF_Titulo_Receber_Novo_Observacao_Instrucao_Componentes;

public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* AOwner, db::DataSource* instrucoes);
    static TF_Titulo_Receber_Novo_Observacao_Instrucao* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Observacao_Instrucao"; }
    // No scroll bar up to 500 characters, a vertical one beyond.
    void MostraObservacao();
    void B_OKClick(ui::Component* Sender);
};

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5, public TF_Acompanhamento_Titulo_Receber_Componentes {
    friend struct TF_Acompanhamento_Titulo_Receber_Componentes;

public:
    TF_Acompanhamento_Titulo_Receber(ui::Component* AOwner, db::DataSource* comentarios);
    static TF_Acompanhamento_Titulo_Receber* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Acompanhamento_Titulo_Receber"; }

    void FormShow(ui::Component* Sender);
    void CB_ProximoClick(ui::Component* Sender);
};

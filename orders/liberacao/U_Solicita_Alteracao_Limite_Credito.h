#pragma once
// TF_Solicita_Alteracao_Limite_Credito: the credit-limit requests of a period. Never shown:
// it holds the request data set with its new-record defaults (pending, by the session user
// at the server's time) and the editor, which lives and dies with it.
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito.form.h"
#include "shell/forms/C_EntryGrid5.h"

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5,
                                             public TF_Solicita_Alteracao_Limite_Credito_Componentes {
    friend struct TF_Solicita_Alteracao_Limite_Credito_Componentes;

public:
    explicit TF_Solicita_Alteracao_Limite_Credito(ui::Component* AOwner);
    ~TF_Solicita_Alteracao_Limite_Credito() override;
    const char* ClassName() const override { return "TF_Solicita_Alteracao_Limite_Credito"; }

    TF_Solicita_Alteracao_Limite_Credito_Detalhe* Detalhe() const { return detalhe_; }

    void FormShow(ui::Component* Sender);
    void MainTableAfterInsert(db::DataSet* DataSet);
    void MainTableAfterOpenSolicitacao(db::DataSet* DataSet);

private:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* detalhe_ = nullptr;
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

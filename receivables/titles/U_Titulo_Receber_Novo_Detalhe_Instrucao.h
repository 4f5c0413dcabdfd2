#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Instrucao ("Detalhes Instrução"): one instruction of the title
// editor's "Instruções" page, through the page's data source: its date, type and complement
// are typed only while it is new (the date fixed to today's while the title itself is new).
#include <functional>

#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.form.h"
#include "shell/forms/C_DetailGrid2.h"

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


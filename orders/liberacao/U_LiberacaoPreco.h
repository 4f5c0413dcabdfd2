#pragma once
// TF_LiberacaoPreco ("Liberação de Preço"): the price releases of the company chosen in its
// box. Never shown: the order form keeps it as the holder of the release data set with its
// new-record defaults and save rules (every post of MainTable runs them) and of the editor
// through which New and Change go.
#include <cstdint>
#include <memory>

#include "orders/liberacao/U_LiberacaoPreco.form.h"
#include "shell/forms/C_EntryGrid5.h"

class TF_LiberacaoPrecoDetalhe;

class TF_LiberacaoPreco : public TF_EntryGrid5, public TF_LiberacaoPreco_Componentes {
    friend struct TF_LiberacaoPreco_Componentes;

public:
    explicit TF_LiberacaoPreco(ui::Component* AOwner);
    ~TF_LiberacaoPreco() override;
    const char* ClassName() const override { return "TF_LiberacaoPreco"; }

    TF_LiberacaoPrecoDetalhe* Detalhe() const { return detalhe_; }

    // The company box: the current row of Q_Empresa.
    std::int64_t EmpresaSelecionada() const;
    void SelecionaEmpresa(std::int64_t empresa);
    // Tables belong to one company (the selected company's parameters).
    bool TabelaDescentralizada() const;

    // Reloads the list and the parameters of the selected company.
    void B_LocalizaClick(ui::Component* Sender);
    // B_Novo: a new release in the editor; B_Altera (or the grid): the current one;
    // B_Exclui: deletes the current one after the question.
    void B_NovoClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);
    void FormShow(ui::Component* Sender);

    void MainTableAfterInsert(db::DataSet* DataSet);
    void MainTableBeforePost(db::DataSet* DataSet);
    void MainTableAfterOpenLiberacao(db::DataSet* DataSet);

private:
    TF_LiberacaoPrecoDetalhe* detalhe_ = nullptr;
    void AbreParametros();
    // A refusal of the save: the box, the focus where it says, the silent abort.
    [[noreturn]] void Recusa(const std::string& mensagem, bool erro, ui::WinControl* foco = nullptr);
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;

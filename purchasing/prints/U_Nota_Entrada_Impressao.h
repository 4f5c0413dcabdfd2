#pragma once
// TF_Nota_Entrada_Impressao ("Impressão"): completes the list's current incoming invoice before
// it prints (client, rural property, carrier) and saves it on OK; the list prints only when the
// dialog answers OK. Which property register is searched follows the installation's
// invoicing method.
#include <string>
#include <vector>

#include "purchasing/prints/U_Nota_Entrada_Impressao.form.h"
#include "purchasing/prints/U_Relatorio_Nota_Entrada_Unica.h"
#include "shell/forms/C_Filter.h"

namespace db {
class DataSource;
}

class TF_Nota_Entrada_Impressao : public TFilter, public TF_Nota_Entrada_Impressao_Componentes {
    friend struct TF_Nota_Entrada_Impressao_Componentes;

public:
    TF_Nota_Entrada_Impressao(ui::Component* AOwner, TContextoImpressaoNotaEntrada contexto);
    ~TF_Nota_Entrada_Impressao() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_Impressao"; }
    static TF_Nota_Entrada_Impressao* Exemplo(ui::Component* AOwner) { return new TF_Nota_Entrada_Impressao(AOwner, {}); }

    void FormShow(ui::Component* Sender);
    void b_ClienteClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void b_propriedadeClick(ui::Component* Sender);
    void Edit_PropriedadeExit(ui::Component* Sender);
    void b_transportadoraClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Edit_PropriedadeKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);

private:
    TContextoImpressaoNotaEntrada contexto_;
    db::DataSource* fonte_ = nullptr;
    std::string metodo_;  // calculo_faturamento, read at show

    db::DataSet* Nota() const { return contexto_.notaEntrada; }
    void EmEdicao();
    // The code chosen in a search into the record's field; false when none was chosen.
    // The legal name in the register of the code the record's field holds; empty without one.
    std::string RazaoSocialDe(const char* tabela, const char* campo) const;
    bool EscolheCodigo(ui::Control* edit, const std::vector<std::string>& pesquisa, const char* campo);
};

extern TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao;

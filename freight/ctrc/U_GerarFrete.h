#pragma once
// TF_GerarFrete ("Gerar Frete"): the freight composition of the notes the invoiced-note
// list selected (sender, price or cargo type, nature of cargo, payer, weights, carrier and
// remark), handed to the freight package; then the freight-bill list.
#include <cstdint>
#include <string>
#include <vector>

#include "freight/ctrc/ContextoCTRC.h"
#include "freight/ctrc/FreteCtrc.h"
#include "freight/ctrc/U_GerarFrete.form.h"
#include "shell/forms/C_Form.h"

class TF_GerarFrete : public TF_Single_Form, public TF_GerarFrete_Componentes {
    friend struct TF_GerarFrete_Componentes;

public:
    TF_GerarFrete(ui::Component* AOwner, TContextoCTRC contexto);
    const char* ClassName() const override { return "TF_GerarFrete"; }
    static TF_GerarFrete* Exemplo(ui::Component* AOwner);

    const TContextoCTRC& Contexto() const { return contexto_; }
    bool Automatico() const { return automatico_; }
    // What "Gerar Frete" hands the package, read from the fields.
    frete_ctrc::TComposicaoFrete Composicao() const;

    // Filled when the sender is chosen; nothing reads them afterwards.
    std::string Cidade_Remetente;
    std::int64_t codigo_fornecedor = 0;

    void FormShow(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void NumEdit1Exit(ui::Component* Sender);
    void NumEdit2Exit(ui::Component* Sender);
    void NumEdit3Exit(ui::Component* Sender);
    void NumEdit9Exit(ui::Component* Sender);
    void Edit1Exit(ui::Component* Sender);
    void b_remetenteClick(ui::Component* Sender);
    void b_precoClick(ui::Component* Sender);
    void b_naturezaClick(ui::Component* Sender);
    void b_natureza2Click(ui::Component* Sender);
    void b_transportadoraClick(ui::Component* Sender);
    void b_obs_padraoClick(ui::Component* Sender);
    void b_obs_transporteClick(ui::Component* Sender);
    void CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Memo1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    TContextoCTRC contexto_;
    bool automatico_ = false;
    std::int64_t EmpresaDaLista() const;
};

extern TF_GerarFrete* F_GerarFrete;

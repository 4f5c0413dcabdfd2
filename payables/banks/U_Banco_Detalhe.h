#pragma once
// TF_Banco_Detalhe ("Detalhes do Banco"): the bank of the register's current row, with its
// electronic payment remittance, its cheque form and positions, and the lists that hang off
// it: barcode types with their field layouts, statement histories and financial products. A
// bank whose boletos are homologated on one of its accounts keeps its code, name and
// correspondent flag. Every list action first saves the bank, so the bank exists before
// what hangs off it.
#include "payables/banks/U_Banco_Detalhe.form.h"
#include "shell/forms/C_DetailGrid2.h"

namespace db {
class Query;
}
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

class TF_Banco_Detalhe : public TF_DetailGrid2, public TF_Banco_Detalhe_Componentes {
    friend struct TF_Banco_Detalhe_Componentes;

public:
    TF_Banco_Detalhe(ui::Component* AOwner, db::Query* bancos);
    ~TF_Banco_Detalhe() override;
    const char* ClassName() const override { return "TF_Banco_Detalhe"; }
    static TF_Banco_Detalhe* Exemplo(ui::Component* AOwner) { return new TF_Banco_Detalhe(AOwner, nullptr); }

    TF_TipoCodBar* EditorTipo() const { return tipo_; }
    TF_Banco_Detalhe_Extrato_Bancario* EditorExtrato() const { return extrato_; }
    // The bank's code as the record holds it (0 when empty).
    std::int64_t CodigoBanco() const;

    void FormShow(ui::Component* Sender);
    void AdicionaTipoClick(ui::Component* Sender);
    void ModificaTipoClick(ui::Component* Sender);
    void ExcluiTipoClick(ui::Component* Sender);
    void CopiaTipoClick(ui::Component* Sender);
    void ExtratoClick(ui::Component* Sender);
    void AdicionaProdutoClick(ui::Component* Sender);
    void ExcluiProdutoClick(ui::Component* Sender);
    void ChequePosicaoClick(ui::Component* Sender);

private:
    TF_TipoCodBar* tipo_ = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* extrato_ = nullptr;
    void edtCodigoBancoExit(ui::Component* Sender);
    void edtCodigoIspbKeyPress(ui::Component* Sender, ui::Char& Key);
    void TipoCodBarDblClick(ui::Component* Sender);
    void ExtratoDblClick(ui::Component* Sender);
    void MenuTipoClick(ui::Component* Sender);
    void MenuExtratoClick(ui::Component* Sender);
    void AbreListas();
    // A bank being edited is saved and put back into edit.
    void SalvaBanco();
    bool SomenteLeitura() const;
};

extern TF_Banco_Detalhe* F_Banco_Detalhe;

#pragma once
// TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo ("Detalhes Documentos Relacionados"):
// the editor of one row of the invoice form's related-document list. The invoice's kind
// (TIPO_DOCUMENTOS_RELACIONADOS) leaves one page: "Nota Entrada" (a purchase invoice found by
// its counterpart's CNPJ and number), "Nota Saída" (an outgoing invoice, or every one of a
// load list), "Recebimento de Gado" (a producer invoice and its cattle reception), "Nota
// Fiscal Produtor" (a producer invoice typed by hand) or "CT-e". It looks the document up as the user types or searches and leaves its key in
// nota_entrada_relacionada / nota_saida_relacionada; the list's save hook checks the row and
// stores it (DocumentosRelacionados.h). Searches bind every typed value.
#include <string>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/editors/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.form.h"
#include "shell/Variant.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo
    : public TF_DetailGrid5,
      public TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo_Componentes {
    friend struct TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo_Componentes;

public:
    // `cabecalho`: the invoice header (the invoice form's MainTable).
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(ui::Component* AOwner, db::Query* cabecalho);
    const char* ClassName() const override { return "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"; }
    static TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* Exemplo(ui::Component* AOwner) {
        return new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(AOwner, nullptr);
    }

    // ---- public fields the save hook reads ----
    Variant result;  // a search's answer, or the key found for a typed number
    std::string seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual;
    Variant nota_entrada_relacionada = Variant::Null();
    Variant nota_saida_relacionada = Variant::Null();
    double vPecuaristaOld = 0;  // the breeder code on entering its edit
    // Set by the save hook once a load list's invoices are related: the window closes after
    // that save instead of starting a new row.
    bool fechaAposGravar = false;

    void FormShow(ui::Component* Sender);
    void pc_NotasChange(ui::Component* Sender);
    void limparCampos();
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

    void edt_fornecedor_cliente_neEnter(ui::Component* Sender);
    void edt_fornecedor_cliente_neExit(ui::Component* Sender);
    void b_fornecedor_cliente_neClick(ui::Component* Sender);
    void edt_numero_nota_neEnter(ui::Component* Sender);
    void edt_numero_nota_neExit(ui::Component* Sender);
    void b_numero_nota_neClick(ui::Component* Sender);

    void edt_romaneio_nsEnter(ui::Component* Sender);
    void edt_romaneio_nsExit(ui::Component* Sender);
    void b_romaneio_nsClick(ui::Component* Sender);
    void edt_numero_nota_nsEnter(ui::Component* Sender);
    void edt_numero_nota_nsExit(ui::Component* Sender);
    void b_numero_nota_nsClick(ui::Component* Sender);

    // "Recebimento de Gado"
    void B_FORNClick(ui::Component* Sender);
    void edtfornExit(ui::Component* Sender);
    void BT_NFPClick(ui::Component* Sender);
    void EDTnfpExit(ui::Component* Sender);
    void b_recebimentoClick(ui::Component* Sender);
    void edtRecebimentoExit(ui::Component* Sender);

    // "Nota Fiscal Produtor"
    void DBLookupComboBox1CloseUp(ui::Component* Sender);
    void DBEdit2Enter(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton12Click(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);

    // "CT-e"
    void spbBuscaCTeClick(ui::Component* Sender);
    void edtNumeroCTeEnter(ui::Component* Sender);
    void edtNumeroCTeExit(ui::Component* Sender);

private:
    db::Query* cabecalho_;
    db::Field* Campo(const char* nome) const { return MainTable->FieldByName(nome); }
    std::string Tipo() const;
    std::int64_t ChaveNota() const;
    std::int64_t Fornecedor() const;
    // The search dialog over one of this window's statements, its values bound: the chosen
    // row's column goes into the edit's field and the edit's exit runs, or the edit is cleared.
    void b_pesquisaClick(ui::DBEdit* Edit, const std::vector<std::string>& SQL,
                         const std::vector<std::pair<std::string, Variant>>& parametros, ui::Component* Sender,
                         int ResultField, int operador = 1, int campo = 1);
    std::int64_t EntidadeDaNota() const;
    void Trava(ui::DBEdit* e, bool travada);
};

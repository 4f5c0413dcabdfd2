/*
 * Loads and shows the purchase-order history of one invoice item. Abre fills two queries in a
 * fixed order, because the second takes its order year, order number and material from the first
 * row of the first. MostraHistoricoOC calls it before the modal show, so the window appears with
 * its data already loaded.
 */
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include "platform/ui/Form.h"

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    // A history is only read.
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
}

TF_Nota_Entrada_Detalhe_OC_Novo* TF_Nota_Entrada_Detalhe_OC_Novo::Exemplo(ui::Component* AOwner) {
    auto* f = new TF_Nota_Entrada_Detalhe_OC_Novo(AOwner);
    f->Abre(0, 0);
    return f;
}

void TF_Nota_Entrada_Detalhe_OC_Novo::Abre(std::int64_t sequencialNotaEntrada, std::int64_t codigoMaterial) {
    Q_ItensOrdemCompra->Close();
    Q_ItensOrdemCompra->ParamByName("sequencial_nota_entrada")->SetAsInteger(sequencialNotaEntrada);
    Q_ItensOrdemCompra->ParamByName("codigo_material")->SetAsInteger(codigoMaterial);
    Q_ItensOrdemCompra->Open();
    // The formats belong to the fields of the opened query, so they are set after Open; they
    // change the display and not the stored values.
    for (const char* valor : {"VALOR_UNITARIO", "VALOR_IMPOSTOS", "FRETE", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL"})
        Q_ItensOrdemCompra->FieldByName(valor)->SetDisplayFormat("#,###,###,##0.00");
    for (const char* quantidade : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        Q_ItensOrdemCompra->FieldByName(quantidade)->SetDisplayFormat("#,###,###,##0.0000 UN");
    // The first order item (the query's order) names the invoices listed.
    Q_ItensOrdemCompra->First();
    Q_Notas->Close();
    // Field and parameter share one name, so a single name links both queries. When no order item
    // was found the fields are null and 0 is bound, which still lets Q_Notas open.
    auto liga = [this](const char* nome) {
        db::Field* f = Q_ItensOrdemCompra->FieldByName(nome);
        if (f->IsNull()) Q_Notas->ParamByName(nome)->SetAsInteger(0);
        else Q_Notas->ParamByName(nome)->SetAsInteger(f->AsInteger());
    };
    liga("ANO_ORDEM_COMPRA");
    liga("NUMERO_ORDEM_COMPRA");
    liga("CODIGO_MATERIAL");
    Q_Notas->Open();
    Q_Notas->FieldByName("QUANTIDADE")->SetDisplayFormat("#,###,###,##0.0000");
    for (const char* valor : {"VALOR_UNITARIO", "VALOR_TOTAL"})
        Q_Notas->FieldByName(valor)->SetDisplayFormat("#,###,###,##0.00");
}

namespace compras {

void MostraHistoricoOC(ui::Component* dono, std::int64_t sequencialNotaEntrada, std::int64_t codigoMaterial) {
    auto* f = new TF_Nota_Entrada_Detalhe_OC_Novo(dono);
    try {
        f->Abre(sequencialNotaEntrada, codigoMaterial);
        f->ShowModal();
    } catch (...) {
        // An error in Abre or in the modal loop still frees the window, then goes on to the
        // caller.
        ui::Free(f);
        throw;
    }
    ui::Free(f);
}

}  // namespace compras

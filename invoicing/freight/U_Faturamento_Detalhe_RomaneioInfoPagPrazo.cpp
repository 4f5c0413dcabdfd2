#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"

#include <memory>

#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo = nullptr;

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Detalhe_RomaneioInfoPagPrazo");
    SetCaption("Detalhes Informações do Pagamento a Prazo");
    SetBounds(0, 0, 360, 170);
    DS_Parcela = NovaFonte(this, "DS_Parcela", nullptr);
    Make<ui::Label>(this, "lblVencimento", this, "Vencimento", {12, 40, 100, 15});
    DBEVencimento = Make<ui::DBDateEdit>(this, "DBEVencimento", this, {120, 36, 130, 23});
    DBEVencimento->SetDataSource(DS_Parcela);
    DBEVencimento->SetDataField("DATA_VENCIMENTO");
    Make<ui::Label>(this, "lblValorParcela", this, "Valor Parcela", {12, 70, 100, 15});
    DBEValorParcela = Make<ui::DBEdit>(this, "DBEValorParcela", this, {120, 66, 130, 23});
    DBEValorParcela->SetDataSource(DS_Parcela);
    DBEValorParcela->SetDataField("VALOR_PARCELA");
    OnShow = [this](ui::Component* s) { FormShow(s); };
    FormCreate(this);
    FirstTabField = DBEVencimento;
}

void TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::FormShow(ui::Component* Sender) {
    DS_Parcela->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

std::string ConfereParcelaPagamentoPrazo(db::DataSet* p) {
    db::Field* vencimento = p->FieldByName("DATA_VENCIMENTO");
    if (vencimento->IsNull()) return "É necessário informar a Data de Vencimento. Por favor, verifique!";
    db::Field* valor = p->FieldByName("VALOR_PARCELA");
    if (valor->IsNull()) return "É necessário informar o Valor Parcela. Por favor, verifique!";
    if (valor->AsFloat() <= 0) return "O Valor Parcela deve ser maior que Zero. Por favor, verifique!";
    const db::Value antes = vencimento->OldValue();
    const bool mudou = p->State() == db::DataSetState::Insert || antes.IsNull() || !(antes == vencimento->Value());
    const double pagamento = p->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->AsFloat();
    if (mudou && pagamento > 0) {
        auto q = NovaQuery({"SELECT /*PRG#4407*/ COUNT(*) N FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                            " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :PAGAMENTO",
                            "   AND ID_ROMANEIO_PAGAMENTO_PRAZO <> :PARCELA", "   AND DATA_VENCIMENTO > :VENCIMENTO"});
        q->ParamByName("PAGAMENTO")->SetAsFloat(pagamento);
        q->ParamByName("PARCELA")->SetAsFloat(p->FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")->AsFloat());
        q->ParamByName("VENCIMENTO")->SetAsDateTime(vencimento->AsDateTime());
        q->Open();
        if (q->FieldByName("N")->AsInteger() > 0)
            return "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!";
    }
    return "";
}

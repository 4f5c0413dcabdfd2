/*
 * Edits one instalment of a term payment and supplies the checks that run before the row is
 * posted. The window only binds MainTable to its controls; the checks work on the dataset alone
 * and query the database to compare due dates.
 */
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"

#include <cstdint>

#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.sql.h"
#include "shell/GlobalSessao.h"

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo = nullptr;

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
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
    // The date is compared with the other instalments only when it is new or changed, so
    // correcting just the amount of an old row does not run the query.
    const bool mudou = p->State() == db::DataSetState::Insert || antes.IsNull() || !(antes == vencimento->Value());
    const std::int64_t pagamento = p->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")->AsInteger();
    // Without a positive payment key there is nothing to compare with, and the date passes.
    if (mudou && pagamento > 0) {
        auto q = NovaQuery(U_Faturamento_Detalhe_RomaneioInfoPagPrazo_sql::VencimentosPosteriores);
        q->ParamByName("PAGAMENTO")->SetAsInteger(pagamento);
        q->ParamByName("PARCELA")->SetAsInteger(p->FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")->AsInteger());
        q->ParamByName("VENCIMENTO")->SetAsDateTime(vencimento->AsDateTime());
        q->Open();
        if (q->FieldByName("N")->AsInteger() > 0)
            return "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!";
    }
    return "";
}

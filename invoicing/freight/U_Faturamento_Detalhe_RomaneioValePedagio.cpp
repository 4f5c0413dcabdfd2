#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;

namespace {

db::Query* Lista(ui::Component* owner, const char* nome, const char* view) {
    return NovaQuery(owner, nome,
                     {"SELECT /*PRG#4407*/ CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO DESCRITIVO",
                      std::string("  FROM ") + view, " ORDER BY CODIGO"});
}

// The dialog lives in its form variable for the call and goes with it, also on an error.
template <class F>
void ComDialogo(ui::Component* owner, F&& f) {
    auto* d = new TF_Faturamento_Detalhe_RomaneioValePedagio(owner);
    F_Faturamento_Detalhe_RomaneioValePedagio = d;
    struct Libera {
        TF_Faturamento_Detalhe_RomaneioValePedagio* d;
        ~Libera() {
            delete d;
            F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;
        }
    } libera{d};
    f(*d);
}

void Reabre(db::Query* q) {
    q->Close();
    q->Open();
}

}  // namespace

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Detalhe_RomaneioValePedagio");
    SetCaption("Detalhes CT-e Vale Pedagio");
    SetBounds(0, 0, 460, 250);
    Q_ViewTipo = Lista(this, "Q_ViewTipo", "KORVA_FIS.V_TIPO_VALE_PEDAGIO");
    Q_ViewCombinacaoVeicular = Lista(this, "Q_ViewCombinacaoVeicular", "KORVA_FIS.V_COMBINACAO_VEICULAR");
    DS_ViewTipo = NovaFonte(this, "DS_ViewTipo", Q_ViewTipo);
    DS_ViewCombinacaoVeicular = NovaFonte(this, "DS_ViewCombinacaoVeicular", Q_ViewCombinacaoVeicular);
    DS_CteValePedagio = NovaFonte(this, "DS_CteValePedagio", nullptr);

    struct Campo {
        ui::Label** rotulo;
        const char* texto;
        ui::DBEdit** edit;
        const char *nome, *campo;
    } campos[] = {
        {&Label1, "CNPJ Fornecedor", &edtCnpjFornecedor, "edtCnpjFornecedor", "FORNECEDOR_CNPJ"},
        {&Label2, "Número Comprovante", &edtNumComprovante, "edtNumComprovante", "NUM_COMPROVANTE"},
        {&Label3, "CNPJ Responsável Pagamento", &edtCnpjResponsavel, "edtCnpjResponsavel", "RESPONSAVEL_CNPJ"},
        {&Label4, "Valor Vale Pedágio", &edtValor, "edtValor", "VALOR"}};
    int top = 40;
    for (const Campo& c : campos) {
        *c.rotulo = Make<ui::Label>(this, std::string("Label") + std::to_string(&c - campos + 1), this, c.texto,
                                    {12, top + 3, 170, 15});
        *c.edit = Make<ui::DBEdit>(this, c.nome, this, {190, top, 170, 23});
        (*c.edit)->SetCharCase(ui::TCharCase::ecUpperCase);
        (*c.edit)->SetDataSource(DS_CteValePedagio);
        (*c.edit)->SetDataField(c.campo);
        top += 28;
    }
    Label5 = Make<ui::Label>(this, "Label5", this, "Tipo", {12, top + 3, 170, 15});
    cbTipo = Make<ui::DBLookupComboBox>(this, "cbTipo", this, {190, top, 250, 23});
    top += 28;
    Label6 = Make<ui::Label>(this, "Label6", this, "Combinação Veicular", {12, top + 3, 170, 15});
    cbCombinacaoVeicular = Make<ui::DBLookupComboBox>(this, "cbCombinacaoVeicular", this, {190, top, 250, 23});
    for (auto [combo, lista, campo] :
         {std::tuple{cbTipo, DS_ViewTipo, "TIPO"},
          std::tuple{cbCombinacaoVeicular, DS_ViewCombinacaoVeicular, "COMBINACAO_VEICULAR"}}) {
        combo->SetListSource(lista);
        combo->SetKeyField("CODIGO");
        combo->SetListField("DESCRITIVO");
        combo->SetDataSource(DS_CteValePedagio);
        combo->SetDataField(campo);
    }
    OnShow = [this](ui::Component* s) { FormShow(s); };
    FormCreate(this);
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormCreate(ui::Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = edtCnpjFornecedor;
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(ui::Component* Sender) {
    // The lists first, so the lookups find the voucher's codes when they bind.
    Reabre(Q_ViewTipo);
    Reabre(Q_ViewCombinacaoVeicular);
    DS_CteValePedagio->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

db::Query* CriaQ_CteValePedagio(ui::Component* owner, const std::string& mascaraCnpj) {
    db::Query* q =
        NovaQuery(owner, "Q_CteValePedagio",
                  {"SELECT /*PRG#4407*/ ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ,",
                   "       NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR",
                   "  FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO", " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                   " ORDER BY ID_ROMANEIO_VALE_PEDAGIO"});
    auto* upd = NovaAtualizacao(owner, "UPD_CteValePedagio", q);
    upd->InsertSQL().Add(
        "INSERT INTO KORVA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, "
        "NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR) VALUES (:ID_ROMANEIO_VALE_PEDAGIO, "
        ":SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, "
        ":COMBINACAO_VEICULAR)");
    upd->ModifySQL().Add(
        "UPDATE KORVA_FIS.ROMANEIO_VALE_PEDAGIO SET ID_ROMANEIO_VALE_PEDAGIO = :ID_ROMANEIO_VALE_PEDAGIO, "
        "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, "
        "NUM_COMPROVANTE = :NUM_COMPROVANTE, RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO, "
        "COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO");
    upd->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO");
    q->AfterOpen = [q, mascaraCnpj](db::DataSet*) {
        q->FieldByName("FORNECEDOR_CNPJ")->SetEditMask(mascaraCnpj);
        q->FieldByName("RESPONSAVEL_CNPJ")->SetEditMask(mascaraCnpj);
        q->FieldByName("VALOR")->SetDisplayFormat("#,0.00");
    };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(q->ParamByName("SEQUENCIAL_ROMANEIO")->Value());
        q->FieldByName("ID_ROMANEIO_VALE_PEDAGIO")->SetAsFloat(ProximaSequencia("korva_fis.sq_ROMANEIO_VALE_PEDAGIO"));
    };
    q->BeforePost = [q](db::DataSet*) {
        for (const char* campo : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
            if (q->FieldByName(campo)->IsNull()) {
                ui::MessageDlg("Todos os campos são de preenchimento obrigatório", ui::mtError, {ui::mbOK});
                core::Abort();
            }
    };
    q->AfterPost = [q](db::DataSet*) {
        q->ApplyUpdates();
        q->CommitUpdates();
    };
    return q;
}

void InsereValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.NovoRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}

void AlteraValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    if (!Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.AlteraRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}

void ExcluiValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    if (!Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.ExcluiRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}

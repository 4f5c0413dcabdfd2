#include "payables/banks/U_Banco.h"

#include <string>
#include <vector>

#include "payables/banks/U_Banco.sql.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

TF_Banco* F_Banco = nullptr;

namespace banco {

std::string Sql(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += (s.empty() ? "" : "\n") + l;
    return s;
}

bool Editando(const db::DataSet* d) {
    return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}


void NumeroInicialRemessa(db::DataSet& banco) {
    db::Field* f = banco.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    if (f->IsNull() || f->AsInteger() < 1) f->SetAsInteger(1);
}

void PadroesBancoNovo(db::DataSet& banco) {
    banco.FieldByName("BANCO_CORRESPONDENTE")->SetAsInteger(0);
    banco.FieldByName("TIPO_NUMERACAO_BOLETO")->SetAsString("B");
    banco.FieldByName("NUMERO_DOCUMENTO_BOLETO")->SetAsString("T");
    for (const char* c : {"COLUNA_VALOR_CHEQUE2",
                          "COLUNA_EXTENSO1_CHEQUE2",
                          "COLUNA_EXTENSO2_CHEQUE2",
                          "COLUNA_NOMINAL_CHEQUE2",
                          "COLUNA_DATA_CHEQUE2",
                          "COLUNA_ANO_CHEQUE2",
                          "COLUNA_VALOR_CHEQUE3",
                          "COLUNA_EXTENSO1_CHEQUE3",
                          "COLUNA_EXTENSO2_CHEQUE3",
                          "COLUNA_NOMINAL_CHEQUE3",
                          "COLUNA_DATA_CHEQUE3",
                          "COLUNA_ANO_CHEQUE3",
                          "IMPRESSAO_OITAVOS",
                          "COLUNA_ANO",
                          "LINHA_ANO",
                          "COLUNA_DATA",
                          "COLUNA_NOMINAL",
                          "COLUNA_EXTENSO2",
                          "COLUNA_EXTENSO1",
                          "COLUNA_VALOR",
                          "QUANTIDADE_CHEQUES",
                          "LINHA_DATA",
                          "LINHA_NOMINAL",
                          "LINHA_EXTENSO2",
                          "LINHA_EXTENSO1",
                          "LINHA_VALOR",
                          "LARGURA",
                          "QUANTIDADE_LINHAS"})
        banco.FieldByName(c)->SetAsInteger(0);
    banco.FieldByName("ANO_QUANTIDADE_CASAS")->SetAsInteger(4);
    banco.FieldByName("DESCRICAO_VENCIMENTO")->SetAsString("BOM PARA ");
    banco.FieldByName("LEIAUTE_PAGFOR")->SetAsString("CNAB 240");
    banco.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR")->SetAsInteger(1);
}

}  // namespace banco

TF_Banco::TF_Banco(ui::Component* AOwner) : TF_EntryGrid2(AOwner) {
    CriaComponentes(this);
    namespace sql = U_Banco_sql;
    Q_Banco->SQL().SetText(banco::Sql(sql::Q_Banco));
    UPD_Banco->InsertSQL().SetText(banco::Sql(sql::UPD_Banco_InsertSQL));
    UPD_Banco->ModifySQL().SetText(banco::Sql(sql::UPD_Banco_ModifySQL));
    UPD_Banco->DeleteSQL().SetText(banco::Sql(sql::UPD_Banco_DeleteSQL));
    Q_Banco->SetCachedUpdates(true);
    Q_Banco->BeforePost = [this](db::DataSet* d) { BeforePost(d); };
    Q_Banco->AfterInsert = [](db::DataSet* d) { banco::PadroesBancoNovo(*d); };
    MainTable = Q_Banco;
    Grid = GridBancos;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](ui::Component* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    editor_ = new TF_Banco_Detalhe(this, Q_Banco);
}

TF_Banco::~TF_Banco() = default;

void TF_Banco::FormShow(ui::Component* Sender) {
    TF_EntryGrid2::FormShow(Sender);
    if (!Q_Banco->Active()) Q_Banco->Open();
}

void TF_Banco::BeforePost(db::DataSet* d) { banco::NumeroInicialRemessa(*d); }

void TF_Banco::B_NovoClick(ui::Component*) {
    if (NO_Insert) return;
    editor_->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick(ui::Component*) {
    if (Q_Banco->IsEmpty()) return;
    editor_->AlteraRegistro(Q_Banco);
}

void TF_Banco::GridBancosDblClick(ui::Component* Sender) { B_AlteraClick(Sender); }

void TF_Banco::B_ExcluiClick(ui::Component*) {
    if (NO_Delete || Q_Banco->IsEmpty()) return;
    editor_->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick(ui::Component*) { Imprime(2, "Listagem " + Caption()); }

#include "payables/banks/U_Banco_Detalhe.h"

#include "payables/banks/U_Banco.sql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* AOwner, db::Query* bancos) : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    DS_Banco->SetDataSet(bancos);
    FirstTabField = edtCodigoBanco;
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_Banco_Detalhe::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (!MainTable || !MainTable->Active()) return;
    // The code and name of a bank with homologated boletos are what its slips were approved with.
    bool homologado = false;
    if (MainTable->State() != db::DataSetState::Insert) {
        auto q = NovaQuery(U_Banco_sql::BancoHomologado);
        q->ParamByName("CODIGO_BANCO")->SetAsInteger(MainTable->FieldByName("CODIGO_BANCO")->AsInteger());
        q->Open();
        homologado = q->FieldByName("QUANTIDADE")->AsInteger() > 0;
    }
    for (ui::DBEdit* e : {edtCodigoBanco, edtNome}) {
        e->SetReadOnly(homologado);
        e->SetColor(homologado ? ui::clMenu : ui::clWindow);
    }
    chkBancoCorrespondente->SetEnabled(!homologado);
}

void TF_Banco_Detalhe::edtCodigoBancoExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const db::DataSetState s = MainTable->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_BANCO");
    auto q = NovaQuery(U_Banco_sql::BancoDoCodigo);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(codigo->IsNull() ? 0 : codigo->AsInteger());
    q->Open();
    for (const char* c : {"NOME", "HOME_PAGE"}) {
        db::Field* f = MainTable->FieldByName(c);
        if (q->IsEmpty() || q->FieldByName(c)->IsNull()) f->Clear();
        else f->SetAsString(q->FieldByName(c)->AsString());
    }
}

void TF_Banco_Detalhe::edtCodigoIspbKeyPress(ui::Component*, ui::Char& Key) {
    if ((Key < '0' || Key > '9') && Key != 8) Key = 0;
}

#include "purchasing/invoice/FretesNota.h"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/FretesNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Frete_Novo.h"
#include "shell/GlobalSessao.h"

TFretesNota::TFretesNota(ui::Component* dono, ui::WinControl* pagina, TContextoFretesNota contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(Upd_Frete_Nota->InsertSQL(), FretesNota_sql::Upd_Frete_Nota_InsertSQL);
    compras::CarregaSql(Upd_Frete_Nota->ModifySQL(), FretesNota_sql::Upd_Frete_Nota_ModifySQL);
    compras::CarregaSql(Upd_Frete_Nota->DeleteSQL(), FretesNota_sql::Upd_Frete_Nota_DeleteSQL);
    Editor = new TF_Nota_Entrada_Frete_Novo(dono, contexto_.cabecalho);
}

TFretesNota::~TFretesNota() = default;

std::int64_t TFretesNota::Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }

void TFretesNota::Abre() {
    Q_Frete_Nota->Close();
    Q_Frete_Nota->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    Q_Frete_Nota->Open();
}

void TFretesNota::Q_Frete_NotaAfterOpen(db::DataSet* DataSet) {
    DataSet->FieldByName("VALOR_TOTAL")->SetDisplayFormat("###,###,##0.00");
}

void TFretesNota::Q_Frete_NotaAfterInsert(db::DataSet* DataSet) {
    auto q = NovaQuery(FretesNota_sql::ChaveFrete);
    q->Open();
    DataSet->FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA")->SetAsInteger(q->FieldByName("SEQUENCIAL")->AsInteger());
    DataSet->FieldByName("SEQUENCIAL_NOTA_FRETE")->SetAsInteger(Chave());
}

void TFretesNota::Q_Frete_NotaBeforePost(db::DataSet* DataSet) {
    const db::Field* carregada = DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // A link to no invoice would carry nobody's freight.
    if (carregada->IsNull()) {
        ui::MessageDlg("Nota de Entrada não encontrada para este Fornecedor!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    auto q = NovaQuery(FretesNota_sql::DataEntradaRateio);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(carregada->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    const db::Field* dela = q->FieldByName("DATA_ENTRADA");
    const db::Field* desta = Cabecalho("DATA_ENTRADA");
    auto dia = [](const db::Field* f) { return f->IsNull() ? -1.0 : std::floor(f->AsDateTime()); };
    if (dia(dela) == dia(desta)) return;
    auto texto = [](const db::Field* f) {
        return f->IsNull() ? std::string() : core::FormatDateTime("dd/mm/yyyy", f->AsDateTime());
    };
    if (ui::MessageDlg("A nota entrada " + q->FieldByName("NOTA_ENTRADA")->AsString() +
                           " a qual irá fazer o rateio possui data entrada " + texto(dela) +
                           " diferente da nota do frete " + texto(desta) + ", deseja prosseguir ?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        core::Abort();
}

void TFretesNota::B_Adiciona_NotaClick(ui::Component*) {
    if (!B_Adiciona_Nota->Enabled()) return;
    const db::DataSetState s = contexto_.cabecalho->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    contexto_.cabecalho->Edit();
    Q_Frete_Nota->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    if (!Q_Frete_Nota->Active()) Q_Frete_Nota->Open();
    Editor->NovoRegistro(Q_Frete_Nota);
    Q_Frete_Nota->Close();
    Q_Frete_Nota->Open();
}

void TFretesNota::B_Exclui_NotaClick(ui::Component*) {
    if (!B_Exclui_Nota->Enabled()) return;
    if (!Q_Frete_Nota->Active() || Q_Frete_Nota->IsEmpty()) return;
    Editor->ExcluiRegistro(Q_Frete_Nota);
}

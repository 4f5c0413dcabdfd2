// The grouping window: its components in U_Faturamento_Agrupar_Romaneios.form, its
// statements in U_Faturamento_Agrupar_Romaneios.sql.
#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Asks for confirmation and then merges the load lists of key 14 into the lowest of them. The
// window only shows the in-memory table it was handed, while the write step takes its load lists
// from key 14, so the workbench must fill both with the same ones. B_GravaClick links the two, and
// the write step can also run without the window.
TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios = nullptr;

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(ui::Component* AOwner,
                                                                   db::DataSource* romaneios)
    : TF_DetailGrid5(AOwner), DS_AgruparRomaneios(romaneios) {
    // Components come first: grdRomaneio, used on the next line, is expected to exist from here
    // on.
    CriaComponentes(this);
    viewRomaneio = grdRomaneio;
}

void TF_Faturamento_Agrupar_Romaneios::FormShow(ui::Component* Sender) {
    viewRomaneio->SetDataSource(DS_AgruparRomaneios);
    TF_DetailGrid5::FormShow(Sender);
}

// Answering No, or nothing to group, leaves the window open with nothing done.
void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(ui::Component*) {
    // The data source defaults to null, so it is tested before its data set is asked for.
    db::DataSet* romaneios = DS_AgruparRomaneios ? DS_AgruparRomaneios->DataSet() : nullptr;
    if (!romaneios || !romaneios->Active() || romaneios->IsEmpty()) return;
    if (ui::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    AgrupaRomaneiosClausula14();
    Close();
}

// Each moved order remembers its load list and goes to the end of its situation's
// loading sequence on the target.
std::optional<std::int64_t> AgrupaRomaneiosClausula14() {
    auto mestre = NovaQuery(U_Faturamento_Agrupar_Romaneios_sql::ALVO);
    mestre->Open();
    db::Field* rm = mestre->FieldByName("RM");
    // An empty key 14 shows as a null RM; returning here leaves before the transaction starts.
    if (rm->IsNull()) return std::nullopt;
    const std::int64_t alvo = rm->AsInteger();
    mestre->Close();

    db::Transaction transacao(*mestre->Database());
    auto pedidos = NovaQuery(U_Faturamento_Agrupar_Romaneios_sql::PEDIDOS);
    pedidos->ParamByName("ALVO")->SetAsInteger(alvo);
    pedidos->Open();
    auto move = NovaQuery(U_Faturamento_Agrupar_Romaneios_sql::MOVE_PEDIDO);
    for (; !pedidos->Eof(); pedidos->Next()) {
        // One execution per order, so each takes its place after those moved before it.
        move->ParamByName("ALVO")->SetAsInteger(alvo);
        move->ParamByName("SEQUENCIAL_PEDIDO")->SetValue(pedidos->FieldByName("SEQUENCIAL_PEDIDO")->Value());
        move->ExecSQL();
    }
    auto notas = NovaQuery(U_Faturamento_Agrupar_Romaneios_sql::MOVE_NOTAS);
    notas->ParamByName("ALVO")->SetAsInteger(alvo);
    notas->ExecSQL();
    // Orders and invoices share this commit; an exception in either step leaves before it is
    // reached.
    transacao.Commit();
    return alvo;
}

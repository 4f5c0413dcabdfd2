/*
 * Lists the attachments of a purchase invoice in a grid and opens the one whose file name is
 * clicked. The constructor loads the SQL, AbreNota binds the invoice and runs it, and the click
 * handler reads the query's current row.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include <optional>
#include <string>

#include "payables/Anexos.h"
#include "payables/NotaEntradaTitulo.sql.h"
#include "platform/ui/Dialogs.h"

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* AOwner)
    : TF_Single_Form(AOwner) {
    CriaComponentes(this);
    Q_AnexosNotaEntrada->SQL().Clear();
    for (const std::string& l : NotaEntradaTitulo_sql::Q_AnexosNotaEntrada) Q_AnexosNotaEntrada->SQL().Add(l);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Exemplo(ui::Component* AOwner) {
    auto* f = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(AOwner);
    f->AbreNota(0);
    return f;
}

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreNota(std::int64_t sequencialNotaEntrada) {
    // Closing first makes a repeated call run the query again with the new invoice number.
    Q_AnexosNotaEntrada->Close();
    Q_AnexosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNotaEntrada);
    Q_AnexosNotaEntrada->Open();
    return !Q_AnexosNotaEntrada->IsEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVCellClick(ui::Component*, ui::GridColumn* Column) {
    if (!Column || Column->FieldName() != "NOME_ARQUIVO" || Q_AnexosNotaEntrada->IsEmpty()) return;
    const std::int64_t id = Q_AnexosNotaEntrada->FieldByName("ID_ANEXO")->AsInteger();
    // TIPO decides which store ID_ANEXO belongs to: "N" goes to AbreAnexoNota, other values to
    // AbreAnexo. A returned text is shown as a warning.
    const std::optional<std::string> aviso = Q_AnexosNotaEntrada->FieldByName("TIPO")->AsString() == "N"
                                                 ? anexos::AbreAnexoNota(id)
                                                 : anexos::AbreAnexo(id);
    if (aviso) ui::MessageDlg(*aviso, ui::mtWarning, {ui::mbOK});
}

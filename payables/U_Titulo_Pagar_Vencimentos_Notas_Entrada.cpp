/*
 * Lists one purchase invoice's due dates through a single query. The constructor loads the
 * statement, FormShow opens it, and the BeforeOpen handler binds pb_Sequencial_Nota_Entrada, so
 * the caller has to set that key between creating and showing the window.
 */
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "payables/NotaEntradaTitulo.sql.h"

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* AOwner)
    : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    Q_VencimentosNotaEntrada->SQL().Clear();
    for (const std::string& l : NotaEntradaTitulo_sql::Q_VencimentosNotaEntrada) Q_VencimentosNotaEntrada->SQL().Add(l);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(ui::Component*) {
    // Closed first so that a repeated show runs the query again with the current key.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(db::DataSet*) {
    Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
        Q_VencimentosNotaEntrada->FieldByName(c)->SetDisplayFormat(",0.00");
}

/*
 * Builds the closing window's context from the workbench: copied ids and flags, plus pointers and
 * callbacks into the workbench itself, which must therefore outlive the context.
 */
#include "invoicing/closing/ContextoFechamento.h"

#include "invoicing/workbench/U_Faturamento.h"

TContextoFechamentoRomaneio ContextoFechamentoRomaneio(TF_Faturamento& bancada) {
    TContextoFechamentoRomaneio c;
    db::Query* romaneios = bancada.Q_Romaneio;
    // A closed or empty query gives 0; the company below follows the same rule.
    c.romaneio =
        romaneios->Active() && !romaneios->IsEmpty() ? romaneios->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger() : 0;
    db::Query* empresa = bancada.Q_Empresa;
    c.empresa = empresa->Active() && !empresa->IsEmpty() ? empresa->FieldByName("CODIGO_EMPRESA")->AsInteger() : 0;
    c.romaneios = romaneios;
    c.parametros = bancada.Q_Parametros;
    c.pendentes = bancada.cbPendentes->Checked();
    // These are pointers, so both windows work on the same values, while pendentes above is a
    // snapshot.
    c.frete = &bancada.frete;
    c.gravaRomaneio = &bancada.grava_romaneio;
    c.gravandoFrete = &bancada.GravandoFreteRomaneio;
    // While the window is open the workbench's post checks put the focus in it.
    c.mostrou = [&bancada](TF_Faturamento_Detalhe_Romaneio* j) {
        bancada.JanelaFechamento = {j, [j] { j->DBEdit6->SetFocus(); }, [j] { j->edtPedidoCTe->SetFocus(); }};
    };
    c.fechou = [&bancada](TF_Faturamento_Detalhe_Romaneio* j) {
        // Only its own registration is cleared, so that of another window stays.
        if (bancada.JanelaFechamento.Form == j) bancada.JanelaFechamento = {};
    };
    return c;
}

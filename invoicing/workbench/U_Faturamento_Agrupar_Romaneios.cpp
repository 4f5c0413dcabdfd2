#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"

#include <memory>

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios = nullptr;

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    SetName("F_Faturamento_Agrupar_Romaneios");
    SetCaption("Agrupar Romaneios");
    SetBounds(0, 0, 900, 420);
    SetPosition(ui::TPosition::poScreenCenter);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Agrupar");
    B_Sair->SetCaption("&Cancelar");

    grdRomaneio = Make<ui::GridTableView>(this, "grdRomaneio", this);
    viewRomaneio = grdRomaneio;
    viewRomaneio->SetAlign(ui::TAlign::alClient);
    viewRomaneio->SetReadOnly(true);
    viewRomaneio->SetAllowSorting(false);
    viewRomaneio->SetShowGroupByBox(false);
    viewRomaneio->SetShowFooter(true);
    viewRomaneio->SetContentEvenColor(ui::clWindow);
    viewRomaneio->SetContentOddColor(ui::TColor(0x00F0F0F0));
    struct Coluna {
        const char *campo, *titulo;
        int largura;
        const char* rodape;  // footer sum format, or none
    } colunas[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio", 80, nullptr},
                   {"DATA_ROMANEIO", "Data", 130, nullptr},
                   {"PEDIDOS", "Pedidos", 70, "00"},
                   {"NOTAS_FISCAIS", "Notas Fiscais", 90, "00"},
                   {"PLACA_VEICULO", "Placa", 80, nullptr},
                   {"SEQUENCIAL_TRANSPORTADORA", "Transportadora", 100, nullptr},
                   {"RAZAO_SOCIAL", "Razão Social", 260, nullptr}};
    for (const Coluna& c : colunas) {
        ui::GridColumn* coluna = viewRomaneio->AddColumn(c.campo, c.titulo);
        coluna->SetWidth(c.largura);
        if (c.rodape) coluna->SetFooter(ui::FooterKind::Sum, c.rodape);
        if (std::string(c.campo) == "SEQUENCIAL_ROMANEIO") coluna->SetSortOrder(ui::TSortOrder::soAscending);
    }
    viewRomaneio->AddColumn("CODIGO_EMPRESA", "CODIGO_EMPRESA")->SetVisible(false);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
}

void TF_Faturamento_Agrupar_Romaneios::FormShow(ui::Component* Sender) {
    viewRomaneio->SetDataSource(DS_AgruparRomaneios);
    TF_DetailGrid5::FormShow(Sender);
}

// Answering No, or nothing to group, leaves the window open with nothing done.
void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(ui::Component*) {
    db::DataSet* romaneios = DS_AgruparRomaneios ? DS_AgruparRomaneios->DataSet() : nullptr;
    if (!romaneios || !romaneios->Active() || romaneios->IsEmpty()) return;
    if (ui::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    Agrupa();
    Close();
}

// The lowest load list of key 14 receives the orders and invoices of the others. Each
// moved order remembers its load list and goes to the end of its situation's loading
// sequence on the target. All or nothing: an error rolls everything back.
void TF_Faturamento_Agrupar_Romaneios::Agrupa() {
    auto mestre = NovaQuery({" SELECT MIN(NUMERO) RM FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 "});
    mestre->Open();
    db::Value alvo = mestre->FieldByName("RM")->Value();
    mestre->Close();
    if (alvo.IsNull()) return;

    db::Database* banco = mestre->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        auto pedidos =
            NovaQuery({"SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO", "  FROM KORVA_VEN.PEDIDO P",
                       " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)",
                       "   AND P.SEQUENCIAL_ROMANEIO <> :ALVO",
                       " ORDER BY P.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"});
        pedidos->ParamByName("ALVO")->SetValue(alvo);
        pedidos->Open();
        auto move =
            NovaQuery({"UPDATE /*PRG# 4405*/ KORVA_VEN.PEDIDO P",
                       "   SET P.SEQUENCIAL_ROMANEIO_ANTERIOR = P.SEQUENCIAL_ROMANEIO,",
                       "       P.ORDEM_CARREGAMENTO = (SELECT NVL(MAX(NVL(ORDEM_CARREGAMENTO,0))+1,1)",
                       "                                 FROM KORVA_VEN.PEDIDO O",
                       "                                WHERE O.SEQUENCIAL_ROMANEIO = :ALVO",
                       "                                  AND O.SITUACAO = P.SITUACAO",
                       "                                  AND O.CODIGO_EMPRESA = P.CODIGO_EMPRESA),",
                       "       P.SEQUENCIAL_ROMANEIO = :ALVO", " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        for (; !pedidos->Eof(); pedidos->Next()) {
            move->ParamByName("ALVO")->SetValue(alvo);
            move->ParamByName("SEQUENCIAL_PEDIDO")->SetValue(pedidos->FieldByName("SEQUENCIAL_PEDIDO")->Value());
            move->ExecSQL();
        }
        auto notas =
            NovaQuery({"UPDATE /*PRG# 4405*/ KORVA_MAT.NOTA_SAIDA", "   SET SEQUENCIAL_ROMANEIO = :ALVO",
                       " WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)"});
        notas->ParamByName("ALVO")->SetValue(alvo);
        notas->ExecSQL();
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
}

#include "invoicing/workbench/U_Faturamento_Detalhe.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_Faturamento_Detalhe* F_Faturamento_Detalhe = nullptr;

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Faturamento_Detalhe");
    SetCaption("Detalhe do Romaneio");
    SetBounds(0, 0, 1140, 480);
    SetPosition(ui::TPosition::poScreenCenter);

    Q_Pedido = NovaQuery(
        this, "Q_Pedido",
        {"SELECT /*PRG #7843*/ p.sequencial_romaneio, p.numero_pedido, p.sequencial_pedido,",
         "       p.ordem_carregamento, p.data_emissao, p.data_chegada,", "       p.codigo_cliente, c.razao_social,",
         "       p.codigo_representante, rp.nome razao_social_representante,", "       p.situacao, p.expedido,",
         "       DECODE( p.situacao, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO' , 'CA', "
         "'CANCELADO') SITUACAO_PEDIDO",
         "  FROM korva_ven.pedido p, korva_ven.romaneio r, korva_ven.cliente c, "
         "korva_fin.representante rp",
         " WHERE r.sequencial_romaneio = p.sequencial_romaneio",
         "   AND nvl(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :sequencial_romaneio",
         "   AND c.codigo_cliente(+) = p.codigo_cliente", "   AND rp.codigo_representante(+) = p.codigo_representante",
         " ORDER BY p.ordem_carregamento, p.sequencial_romaneio, p.sequencial_pedido"});
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);
    Q_ContinuarExpedicao = NovaQuery(this, "Q_ContinuarExpedicao",
                                     {"BEGIN", "  UPDATE /*PRG #7843*/ korva_ven.pedido", "     SET expedido = 0",
                                      "   WHERE sequencial_pedido = :sequencial_pedido;", "  COMMIT;", "END;"});

    b_volta_expedicao =
        forms::ToolBarButton(this, "b_volta_expedicao", ToolBar1, "&Voltar para Expedição", "Continuar Expedição", 140);

    DBGrid2 = Make<ui::GridTableView>(this, "DBGrid2", this);
    DBGrid2->SetAlign(ui::TAlign::alClient);
    DBGrid2->SetDataSource(DS_Pedido);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetShowGroupByBox(false);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio", 70},
                   {"NUMERO_PEDIDO", "Número Pedido", 90},
                   {"ORDEM_CARREGAMENTO", "Sequência", 70},
                   {"DATA_EMISSAO", "Data Emissão", 130},
                   {"DATA_CHEGADA", "Data Chegada", 130},
                   {"CODIGO_CLIENTE", "Cliente", 60},
                   {"RAZAO_SOCIAL", "Razão Social", 200},
                   {"CODIGO_REPRESENTANTE", "Agente", 60},
                   {"RAZAO_SOCIAL_REPRESENTANTE", "Razão Social", 160},
                   {"SITUACAO_PEDIDO", "Situação", 90}};
    for (const Coluna& c : colunas) DBGrid2->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    Q_Pedido->AfterScroll = [this](db::DataSet* d) { Q_PedidoAfterScroll(d); };
    Q_Pedido->AfterOpen = [this](db::DataSet* d) { Q_PedidoAfterScroll(d); };
    b_volta_expedicao->OnClick = [this](ui::Component* s) { b_volta_expedicaoClick(s); };
}

void TF_Faturamento_Detalhe::FormShow(ui::Component*) {
    Variant forma = LeConfiguracao("forma_faturamento");
    v_forma_faturamento = forma.IsNull() ? std::string() : forma.AsString();
    b_volta_expedicao->SetVisible(v_forma_faturamento == "P");
    Q_PedidoAfterScroll(Q_Pedido);
}

// Only an order that was marked as shipped and is not cancelled can go back.
void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(db::DataSet*) {
    if (!b_volta_expedicao->Visible()) return;
    bool pode = Q_Pedido->Active() && !Q_Pedido->IsEmpty() && Q_Pedido->FieldByName("SITUACAO")->AsString() != "C" &&
                Q_Pedido->FieldByName("EXPEDIDO")->AsInteger() != 0;
    b_volta_expedicao->SetEnabled(pode);
}

void TF_Faturamento_Detalhe::b_volta_expedicaoClick(ui::Component*) {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    if (Q_Pedido->FieldByName("SITUACAO")->AsString() == "F") {
        ui::MessageDlg("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!",
                       ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    db::Value pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    Q_ContinuarExpedicao->ParamByName("sequencial_pedido")->SetValue(pedido);
    Q_ContinuarExpedicao->ExecSQL();
    Q_Pedido->Close();
    Q_Pedido->Open();
    Q_Pedido->Locate("SEQUENCIAL_PEDIDO", pedido);
}

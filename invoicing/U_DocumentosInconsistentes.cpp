// The documents of one dashboard counter. Every criterion is a named block, active in the
// text as written; the dashboard switches them off and then on by counter.
#include "invoicing/U_DocumentosInconsistentes.h"

#include <memory>

#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

// Builds a read-only list of outgoing invoices on the base consult form, all within the
// constructor. The query feeds a data source and the data source feeds the grid, so the three are
// created in that order. Nothing here opens the query: the company, the billing date and the
// choice of criteria have to be in place before it is opened.
TF_DocumentosInconsistentes* F_DocumentosInconsistentes = nullptr;

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(ui::Component* AOwner) : TF_Consult_Form5(AOwner) {
    SetName("F_DocumentosInconsistentes");
    SetCaption("Documentos Inconsistentes");
    SetBounds(0, 0, 980, 520);
    SetPosition(ui::TPosition::poScreenCenter);
    // The search button comes from the base form and takes a new caption and hint here, while the
    // base's detail and print buttons are hidden.
    B_Localiza->SetCaption("Exibir Notas");
    B_Localiza->SetWidth(90);
    B_Localiza->SetHint("Exibir as notas inconsistentes na tela principal");
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    // With every block active the conditions exclude each other (NF.SITUACAO = 'A' and 'D' at
    // once), so no row can match until some are switched off. The (I) and (F) marks delimit a
    // block by its exact name and must stay paired. The order joined is the remittance one when
    // filled, else the invoice's own: null and 812 join order 812.
    Q_DocumentosInconsistentes = NovaQuery(
        this, "Q_DocumentosInconsistentes",
        {"SELECT /*PRG# 4405*/ N.SERIE, N.NOTA_SAIDA NUMERO_DOCUMENTO, N.SEQUENCIAL_ROMANEIO,",
         "       NF.SITUACAO SITUACAO_NOTA, NF.FORMA_EMISSAO MODO,",
         "       DECODE(P.REENTREGA, 1, 'Sim', 'Não') REENTREGA,",
         "       N.DATA_SAIDA DATA_EMISSAO, TRUNC(T.DATA) DATA_ROMANEIO",
         "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO T, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO P",
         " WHERE T.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO",
         "   AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
         "   AND P.SEQUENCIAL_PEDIDO = nvl(n.sq_pedido_remessa_conta_ordem, n.sequencial_pedido)",
         "   AND N.ORIGEM = 'A'",
         "   AND N.CODIGO_EMPRESA = :codigo_empresa",
         "   /*CRITERIO-DATA-SAIDA(I)*/ AND TRUNC(N.DATA_SAIDA) = :data_faturamento /*CRITERIO-DATA-SAIDA(F)*/",
         "   /*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND N.DATA_SAIDA < :data_faturamento "
         "/*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/",
         "   /*CRITERIO-EMISSAO-NORMAL(I)*/ AND FORMA_EMISSAO = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/",
         "   /*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND FORMA_EMISSAO IN (2,3,4,5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/",
         "   /*CRITERIO-FATURADO(I)*/ AND P.SITUACAO = 'F' /*CRITERIO-FATURADO(F)*/",
         "   /*CRITERIO-AUTORIZADO(I)*/ AND NF.SITUACAO = 'A' /*CRITERIO-AUTORIZADO(F)*/",
         "   /*CRITERIO-DIGITACAO(I)*/ AND NF.SITUACAO = 'D' /*CRITERIO-DIGITACAO(F)*/",
         "   /*CRITERIO-PROCESSAMENTO(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-PROCESSAMENTO(F)*/",
         "   /*CRITERIO-CONTINGENCIA(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-CONTINGENCIA(F)*/",
         "   /*CRITERIO-DENEGADO(I)*/ AND NF.SITUACAO = 'G' /*CRITERIO-DENEGADO(F)*/",
         "   /*CRITERIO-CANCELADA(I)*/ AND NF.SITUACAO = 'C' /*CRITERIO-CANCELADA(F)*/",
         " ORDER BY NUMERO_DOCUMENTO"});
    DS_DocumentosInconsistentes =
        Own(std::make_unique<db::DataSource>(Q_DocumentosInconsistentes), "DS_DocumentosInconsistentes");

    cxGrid_Documentos = Make<ui::GridTableView>(this, "cxGrid_Documentos", this);
    cxGrid_Documentos->SetAlign(ui::TAlign::alClient);
    cxGrid_Documentos->SetDataSource(DS_DocumentosInconsistentes);
    cxGrid_Documentos->SetReadOnly(true);
    cxGrid_Documentos->SetShowGroupByBox(false);
    // Each campo has to match a column name or alias of the SELECT above. DATA_ROMANEIO is
    // selected too but gets no grid column.
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"SERIE", "Série", 50},
                   {"NUMERO_DOCUMENTO", "Documento", 90},
                   {"SEQUENCIAL_ROMANEIO", "Romaneio", 80},
                   {"SITUACAO_NOTA", "Situação", 70},
                   {"MODO", "Modo", 60},
                   {"REENTREGA", "Reentrega", 70},
                   {"DATA_EMISSAO", "Emissão", 90}};
    for (const Coluna& c : colunas) cxGrid_Documentos->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);
}

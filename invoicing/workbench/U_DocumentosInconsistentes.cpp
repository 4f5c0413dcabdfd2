// The documents of one dashboard counter. Every criterion is a named block, active in the
// text as written; the dashboard switches them off and then on by counter.
#include "invoicing/workbench/U_DocumentosInconsistentes.h"

#include <memory>

#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_DocumentosInconsistentes* F_DocumentosInconsistentes = nullptr;

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(ui::Component* AOwner, ExibeNotas exibeNotas)
    : TF_Consult_Form5(AOwner), exibeNotas_(std::move(exibeNotas)) {
    SetName("F_DocumentosInconsistentes");
    SetCaption("Documentos Inconsistentes");
    SetBounds(0, 0, 1060, 520);
    SetPosition(ui::TPosition::poScreenCenter);
    B_Localiza->SetCaption("Exibir Notas");
    B_Localiza->SetHint("Exibir as notas inconsistentes na tela principal");
    B_Localiza->SetWidth(100);
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    Q_DocumentosInconsistentes = NovaQuery(
        this, "Q_DocumentosInconsistentes",
        {"SELECT * FROM (", "SELECT /*PRG# 4405*/ NF.MODELO, 'NFE' ESPECIE, N.SERIE,",
         "       N.NOTA_SAIDA NUMERO_DOCUMENTO, N.SEQUENCIAL_ROMANEIO,",
         "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
         "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
         "       DECODE(P.REENTREGA, 1, 'Sim', 'Não') REENTREGA,",
         "       C.CODIGO_CLIENTE CODIGO_ENTIDADE_DEST, C.RAZAO_SOCIAL NOME_DEST,",
         "       N.DATA_SAIDA DATA_EMISSAO, TRUNC(T.DATA) DATA_ROMANEIO,",
         "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NO",
         "         WHERE NVL(NO.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NO.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
         "           AND NVL(NO.ORIGEM, 'A') <> 'M') NOTAS_FISCAIS,",
         "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NO",
         "         WHERE NVL(NO.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NO.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
         "           AND NVL(NO.ORIGEM, 'A') <> 'M'", "           AND (NO.SITUACAO IN ('C', 'R', 'I')",
         "                OR (NO.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 1) <> 0))) "
         "NOTAS_IMPRESSAS",
         "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO T, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO P,",
         "       KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CLIENTE C",
         " WHERE T.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO", "   AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
         "   AND P.SEQUENCIAL_PEDIDO = nvl(n.sq_pedido_remessa_conta_ordem, n.sequencial_pedido)",
         "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE", "   AND N.ORIGEM = 'A'",
         "   AND N.CODIGO_EMPRESA = :codigo_empresa",
         "   /*CRITERIO-DATA-SAIDA(I)*/ AND TRUNC(N.DATA_SAIDA) = :data_faturamento /*CRITERIO-DATA-SAIDA(F)*/",
         "   /*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND TRUNC(N.DATA_SAIDA) < :data_faturamento "
         "/*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/",
         "   /*CRITERIO-EMISSAO-NORMAL(I)*/ AND FORMA_EMISSAO = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/",
         "   /*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND FORMA_EMISSAO IN (2,3,4,5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/",
         "   /*CRITERIO-FATURADO(I)*/ AND P.SITUACAO = 'F' /*CRITERIO-FATURADO(F)*/",
         "   /*CRITERIO-AUTORIZADO(I)*/ AND NF.SITUACAO = 'A' /*CRITERIO-AUTORIZADO(F)*/",
         "   /*CRITERIO-DIGITACAO(I)*/ AND NF.SITUACAO = 'D' /*CRITERIO-DIGITACAO(F)*/",
         "   /*CRITERIO-PROCESSAMENTO(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-PROCESSAMENTO(F)*/",
         "   /*CRITERIO-CONTINGENCIA(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-CONTINGENCIA(F)*/",
         "   /*CRITERIO-DENEGADO(I)*/ AND NF.SITUACAO = 'G' /*CRITERIO-DENEGADO(F)*/",
         "   /*CRITERIO-CANCELADA(I)*/ AND NF.SITUACAO = 'C' /*CRITERIO-CANCELADA(F)*/", ") X",
         // The billing date stays a parameter whichever blocks are on.
         " WHERE NVL(:data_faturamento, SYSDATE) IS NOT NULL",
         "   /*CRITERIO-FATURADO-02(I)*/ AND X.NOTAS_IMPRESSAS < X.NOTAS_FISCAIS /*CRITERIO-FATURADO-02(F)*/",
         " ORDER BY X.NUMERO_DOCUMENTO"});
    DS_DocumentosInconsistentes = NovaFonte(this, "DS_DocumentosInconsistentes", Q_DocumentosInconsistentes);

    cxGrid_Documentos = Make<ui::GridTableView>(this, "cxGrid_Documentos", this);
    cxGrid_Documentos->SetAlign(ui::TAlign::alClient);
    cxGrid_Documentos->SetDataSource(DS_DocumentosInconsistentes);
    cxGrid_Documentos->SetReadOnly(true);
    cxGrid_Documentos->SetShowGroupByBox(false);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"MODELO", "Mod", 40},
                   {"ESPECIE", "Esp", 40},
                   {"SERIE", "Série", 45},
                   {"NUMERO_DOCUMENTO", "Documento", 80},
                   {"SEQUENCIAL_ROMANEIO", "Romaneio", 70},
                   {"SITUACAO_NOTA", "Situação", 130},
                   {"MODO", "Modo", 130},
                   {"REENTREGA", "Reentrega", 70},
                   {"CODIGO_ENTIDADE_DEST", "Destinatário", 80},
                   {"NOME_DEST", "Razão Social", 250},
                   {"DATA_EMISSAO", "Emissão", 130}};
    for (const Coluna& c : colunas) cxGrid_Documentos->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);

    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
}

// The workbench lists all four states again, with the period it had, pauses its
// automatic re-query and then shows the documents' load-list dates in its period edits.
void TF_DocumentosInconsistentes::B_LocalizaClick(ui::Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (exibeNotas_) {
        std::optional<TPeriodoDocumentos> periodo;
        db::Query* q = Q_DocumentosInconsistentes;
        if (q->Active() && !q->IsEmpty()) {
            core::TDateTime menor = 0, maior = 0;
            q->First();
            while (!q->Eof()) {
                core::TDateTime d = q->FieldByName("DATA_ROMANEIO")->AsDateTime();
                if (menor == 0 || d < menor) menor = d;
                if (d > maior) maior = d;
                q->Next();
            }
            periodo = TPeriodoDocumentos{menor, maior};
        }
        exibeNotas_(periodo);
    }
    Close();
}

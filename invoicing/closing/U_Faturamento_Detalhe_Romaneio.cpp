// The frame of the load-list closing window: components, queries, showing, page
// changes, the closed look, sizes, the Enter rule and closing.
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

namespace {

template <class T>
T* Campo(ui::Component* owner, const char* nome, ui::WinControl* pai, db::DataSource* ds, const char* campo,
         ui::Bounds b) {
    T* c = Make<T>(owner, nome, pai, b);
    c->SetDataSource(ds);
    c->SetDataField(campo);
    return c;
}

}  // namespace

TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(ui::Component* AOwner,
                                                                 TContextoFechamentoRomaneio contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    if (!contexto_.frete) contexto_.frete = &freteLocal_;
    if (!contexto_.gravaRomaneio) contexto_.gravaRomaneio = &gravaRomaneioLocal_;
    if (!contexto_.gravandoFrete) contexto_.gravandoFrete = &gravandoFreteLocal_;
    SetName("F_Faturamento_Detalhe_Romaneio");
    SetCaption("Detalhes Romaneio");
    SetBounds(0, 0, 1024, 770);
    SetWindowState(ui::TWindowState::wsMaximized);
    PastaArquivosPeso = PastaPesosConfigurada();
    Pausa = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    CriaConsultas();
    CriaConsultasFrete();
    CriaComponentes();
    CriaPaginas();
    LigaEventos();
    LigaFrete();
}

TF_Faturamento_Detalhe_Romaneio* TF_Faturamento_Detalhe_Romaneio::Exemplo(ui::Component* AOwner) {
    return new TF_Faturamento_Detalhe_Romaneio(AOwner, {});
}

// The workbench's hooks were cleared when the window closed: the workbench (its owner)
// may already be going away here.
TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() {
    if (F_Faturamento_Detalhe_Romaneio == this) F_Faturamento_Detalhe_Romaneio = nullptr;
}

void TF_Faturamento_Detalhe_Romaneio::CriaConsultas() {
    Q_Parametros = NovaQuery(
        this, "Q_Parametros",
        {"SELECT /*PRG#4407*/ p.importa_pesos_pedido, p.fechamento_frete_faturamento, p.calcula_frete_automatico,",
         "       p.validar_tipo_frete_romaneio, p.utiliza_controle_csn, pa.codigo_pais, p.utiliza_selo_fiscal,",
         "       p.desabilitar_pesagem_balancao, p.retencao_icms_frete, p.retencao_icms_frete_aliquota,",
         "       p.retencao_icms_frete_cfop, p.inf_numero_lote_produto, NVL(p.versao_xml_nfe,'3.10') versao_xml_nfe,",
         "       NVL(p.ativar_integracao_multi_cte,0) ativar_integracao_multi_cte, p.layout_integracao",
         "  FROM korva_ven.parametros p, korva_fis.empresa e, korva_fis.pais pa",
         " WHERE e.codigo_empresa(+) = p.codigo_empresa", "   AND pa.codigo_pais(+) = e.codigo_pais",
         "   AND p.codigo_empresa = :codigo_empresa"});
    Q_ParametrosExportacao =
        NovaQuery(this, "Q_ParametrosExportacao",
                  {"SELECT mascara_certificado_sanitario, mascara_numero_container",
                   "  FROM korva_ven.parametro_exportacao WHERE codigo_empresa = :codigo_empresa"});
    Q_Funcionario =
        NovaQuery(this, "Q_Funcionario",
                  {"SELECT permite_fechamento_frete_venda FROM korva_rh.funcionario WHERE username = user"});
    Q_PermissaoFuncionario = NovaQuery(this, "Q_PermissaoFuncionario",
                                       {"SELECT NVL(PERMITE_INF_QTDE_GANCHOS_ROMAN,0) PERMITE_INF_QTDE_GANCHOS_ROMAN,",
                                        "       NVL(PERMITE_INF_QTDE_PALLET_ROMAN,0) PERMITE_INF_QTDE_PALLET_ROMAN",
                                        "  FROM KORVA_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(:usuario)"});
    Q_Cliente = NovaQuery(this, "Q_Cliente",
                          {"SELECT e.tipo_entidade, c.tipo_limite_pedido",
                           "  FROM korva_ven.pedido p, korva_ven.cliente c, korva_ven.entidade e",
                           " WHERE p.sequencial_romaneio = :sequencial_romaneio",
                           "   AND c.codigo_cliente = p.codigo_cliente", "   AND e.id_entidade(+) = c.id_entidade"});
    Q_Container = NovaQuery(
        this, "Q_Container",
        {"SELECT c.SEQUENCIAL_PEDIDO, c.NUMERO_CONTAINER", "  FROM KORVA_VEN.CONTAINER c, KORVA_VEN.PEDIDO p",
         " WHERE p.SEQUENCIAL_PEDIDO = c.SEQUENCIAL_PEDIDO", "   AND p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    Q_PesoBruto = NovaQuery(
        this, "Q_PesoBruto",
        {"SELECT SUM(NVL(i.QUANTIDADE_PESO_BRUTO, NVL(i.QUANTIDADE_FATURAR,0) +",
         "           CASE WHEN NVL(pr.TIPO_CLASSIFICACAO,' ') = 'CCO' THEN 0",
         "                ELSE NVL(pr.TARA_PRODUCAO,0) * NVL(i.QUANTIDADE_FATURAR,0) END)) PESO_BRUTO,",
         "       SUM(i.QUANTIDADE_PESO) PESO_LIQUIDO",
         "  FROM KORVA_VEN.PEDIDO p, KORVA_VEN.ITEM_PEDIDO i, KORVA_MAT.PRODUTO pr",
         " WHERE p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND i.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO",
         "   AND pr.SEQUENCIAL_PRODUTO(+) = i.SEQUENCIAL_PRODUTO"});
    Q_PesoBruto->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO"}) d->FieldByName(c)->SetDisplayFormat("#,###,###,##0.000");
    };
    // The truck's newest weighing of the day before leaving or of the day itself, by its
    // plate written without separators.
    Q_Pesagem = NovaQuery(
        this, "Q_Pesagem",
        {"SELECT PE.PESO_LIQUIDO FROM KORVA_PEC.PESAGEM PE",
         " WHERE PE.ID_PESAGEM = (SELECT MAX(P.ID_PESAGEM) FROM KORVA_PEC.PESAGEM P",
         "   WHERE TRIM(REPLACE(REPLACE(P.PLACA,'-',''),' ','')) = TRIM(REPLACE(REPLACE(:PLACA,'-',''),' ',''))",
         "     AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.PESO_BRUTO > 0",
         "     AND TRUNC(P.DATA_PESO_BRUTO) BETWEEN :DATA_INICIAL AND :DATA_FINAL)"});
    Q_Pesagem->AfterOpen = [](db::DataSet* d) { d->FieldByName("PESO_LIQUIDO")->SetDisplayFormat("#,###,###,##0.00"); };
    DS_Pesagem = NovaFonte(this, "DS_Pesagem", Q_Pesagem);
    Q_Romaneio = NovaQuery(this, "Q_Romaneio",
                           {"SELECT arquivo_importado FROM korva_ven.romaneio WHERE sequencial_romaneio = "
                            ":sequencial_romaneio"});
    Q_UF = NovaQuery(this, "Q_UF",
                     {"SELECT NULL UF FROM DUAL UNION ALL", "SELECT * FROM (SELECT DISTINCT UF FROM KORVA_VEN.CLIENTE",
                      " WHERE UF IS NOT NULL AND UF <> '.' ORDER BY UF)"});
    Q_ModalidadePadrao = NovaQuery(
        this, "Q_ModalidadePadrao",
        {"SELECT M.CODIGO_MODALIDADE_FRETE,",
         "       SUBSTR(M.CODIGO_MODALIDADE_FRETE||' - '||M.DESCRICAO,1,120) DESC_MODALIDADE",
         "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M",
         " WHERE (TO_NUMBER(SUBSTR(:VERSAO_XML_NFE,1,1)) > 3 OR M.CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9))"});
    DS_ModalidadePadrao = NovaFonte(this, "DS_ModalidadePadrao", Q_ModalidadePadrao);

    // The value of an item: by weight, by units, or the ordered quantity when nothing is
    // shipped yet.
    const std::string valorItem =
        "ROUND(CASE WHEN i.tipo_unidade_medida = 'U' AND NVL(pr.codigo_unidade_peso, pr.unidade) = 'KG'"
        " THEN DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0) * NVL(pr.peso_liquido,0), i.quantidade_peso)"
        " WHEN i.tipo_unidade_medida = 'U'"
        " THEN DECODE(NVL(i.quantidade_expedido,0), 0, NVL(i.quantidade,0), i.quantidade_expedido)"
        " ELSE DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0), i.quantidade_peso) END"
        " * NVL(i.valor_unitario,0), 2)";
    Q_Item_Pedido = NovaQuery(
        this, "Q_Item_Pedido",
        {"SELECT /*PRG#4407*/ v.*,",
         "       SUM(v.valor_item_pedido_fechamento) OVER (PARTITION BY v.sequencial_pedido) "
         "valor_total_pedido_fechamento,",
         "       SUM(v.valor_item_pedido_fechamento) OVER () valor_total,",
         "       SUM(v.quantidade_peso) OVER () quantidade_quilos,",
         "       SUM(v.quantidade_peso_bruto) OVER () quantidade_quilos_bruto",
         "  FROM (SELECT p.sequencial_pedido, p.numero_pedido, p.data_emissao, p.codigo_cliente, p.codigo_empresa,",
         "               p.sequencial_categoria_pedido, cp.venda_exportacao_indireta, cp.tolerancia, "
         "cp.bloqueio_por_limite,",
         "               i.sequencial_item_pedido, i.sequencial_produto, pr.codigo_produto, pr.descricao, "
         "pr.peso_liquido,",
         "               NVL(pr.inf_peso_bruto_fecha_romaneio,0) inf_peso_bruto_fecha_romaneio,",
         "               NVL(pr.codigo_unidade_peso, pr.unidade) codigo_unidade_medida, i.tipo_unidade_medida,",
         "               i.quantidade, i.quantidade_original, NVL(i.quantidade_expedido,0) quantidade_expedido,",
         "               i.quantidade_peso, i.quantidade_peso_bruto, i.quantidade_faturar, i.expedido, "
         "i.valor_unitario,",
         "               i.numero_lote_produto, NVL(i.cancelado,0) cancelado, i.rotulo, i.modo_embarque,",
         "               c.cgc_matriz, NVL(c.ignorar_limite_credito_matriz,0) ignorar_limite_credito_matriz,",
         "               p.numero_pedido || ' - ' || c.razao_social descricao_pedido,",
         "               " + valorItem + " valor_item_pedido_fechamento",
         "          FROM korva_ven.item_pedido i, korva_ven.pedido p, korva_mat.produto pr, korva_ven.categoria_pedido "
         "cp,",
         "               korva_ven.cliente c, korva_ven.romaneio r",
         "         WHERE p.sequencial_romaneio = :sequencial_romaneio",
         "           AND p.situacao = 'A'",
         "           AND i.sequencial_pedido = p.sequencial_pedido",
         "           AND r.sequencial_romaneio = p.sequencial_romaneio",
         "           AND pr.sequencial_produto(+) = i.sequencial_produto",
         "           AND cp.sequencial_categoria_pedido(+) = p.sequencial_categoria_pedido",
         "           AND c.codigo_cliente(+) = p.codigo_cliente",
         "           AND (NVL(i.modo_embarque,' ') = 'B'",
         "                OR NVL(p.local_expedicao,' ') = 'A' OR NVL(r.local_expedicao,' ') IN ('M','A'))) v",
         " ORDER BY v.sequencial_pedido, v.codigo_produto"});
    Upd_Item_Pedido = NovaAtualizacao(this, "Upd_Item_Pedido", Q_Item_Pedido);
    for (const char* l : {"UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO",
                          "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,",
                          "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = "
                          ":QUANTIDADE_PESO_BRUTO,",
                          "       EXPEDIDO = NVL(:EXPEDIDO,1), NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO,",
                          "       CANCELADO = :CANCELADO, ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE",
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"})
        Upd_Item_Pedido->ModifySQL().Add(l);
    DS_Item_Pedido = NovaFonte(this, "DS_Item_Pedido", Q_Item_Pedido);

    Q_TotalItem = NovaQuery(
        this, "Q_TotalItem",
        {"SELECT /*PRG#4407*/ SUM(ROUND(CASE WHEN NVL(pr.codigo_unidade_peso, pr.unidade) = 'KG'",
         "                    THEN NVL(i.quantidade_peso,0) ELSE NVL(i.quantidade_expedido,0) END",
         "                    * NVL(i.valor_unitario,0), 2)) valor_total,",
         "       SUM(i.quantidade_peso) quantidade_quilos, SUM(i.quantidade_peso_bruto) quantidade_quilos_bruto",
         "  FROM korva_ven.item_pedido i, korva_ven.pedido p, korva_mat.produto pr",
         " WHERE p.sequencial_romaneio = :sequencial_romaneio AND p.situacao = 'A'",
         "   AND i.sequencial_pedido = p.sequencial_pedido AND i.modo_embarque = 'B'",
         "   AND pr.sequencial_produto(+) = i.sequencial_produto"});
    DS_TotalItem = NovaFonte(this, "DS_TotalItem", Q_TotalItem);

    const std::string comum =
        "SELECT UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) "
        "inscricao_estadual,\n"
        "       c.codigo_cliente, c.uf, c.tipo_pessoa, ' ' descricao_situacao, NVL(c.bloqueio_limite,0) "
        "bloqueio_limite_cliente,\n"
        "       NVL(c.limite_pedido,0) valor_limite_pedido,\n"
        "       NVL((SELECT MAX(m.limite_pedido) FROM korva_ven.cliente m WHERE m.cgc = c.cgc_matriz),0) "
        "valor_limite_pedido_rede,\n";
    Q_CreditoCliente =
        comum +
        "       x.credito valor_credito_total,\n"
        "       ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE "
        "sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,\n"
        "       x.debito valor_debito_financeiro, x.pendentes valor_debito_pedidos_pendentes, x.pendentes "
        "valor_debito_ped_exibicao,\n"
        "       x.debito + x.pendentes valor_debito_total,\n"
        "       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE "
        "sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes "
        "valor_disponivel,\n"
        "       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE "
        "sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes "
        "valor_disponivel_exibicao,\n"
        "       ' ' observacao_atualizacao, 1 situacao_atualizacao\n"
        "  FROM korva_ven.cliente c,\n"
        "       (SELECT KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:codigo_cliente) credito,\n"
        "               KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(:codigo_cliente) debito,\n"
        "               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:codigo_cliente, 0, 0) pendentes FROM DUAL) x\n"
        " WHERE c.codigo_cliente = :codigo_cliente";
    Q_CreditoClienteRPL =
        comum +
        "       NVL(h.valor_credito_total,0) valor_credito_total,\n"
        "       ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE "
        "sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,\n"
        "       NVL(h.valor_debito_financeiro,0) valor_debito_financeiro,\n"
        "       NVL(h.valor_debito_pedidos,0) valor_debito_pedidos_pendentes, NVL(h.valor_debito_pedidos,0) "
        "valor_debito_ped_exibicao,\n"
        "       NVL(h.valor_debito_total,0) - NVL((SELECT SUM(ROUND(NVL(i.quantidade_peso, i.quantidade) * "
        "NVL(i.valor_unitario,0),2)) FROM korva_ven.item_pedido i WHERE i.sequencial_pedido = :sequencial_pedido),0) "
        "valor_debito_total,\n"
        "       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM "
        "korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) "
        "valor_disponivel,\n"
        "       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM "
        "korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) "
        "valor_disponivel_exibicao,\n"
        "       NVL(h.observacao_atualizacao, 'LIMITE DESATUALIZADO!!!') observacao_atualizacao,\n"
        "       NVL(h.situacao_atualizacao, 0) situacao_atualizacao\n"
        "  FROM korva_ven.cliente c,\n"
        "       (SELECT * FROM (SELECT * FROM korva_ven.historico_limite_credito_rpl WHERE codigo_cliente = "
        ":codigo_cliente\n"
        "                        ORDER BY data_atualizacao DESC, id_historico_limite_credito DESC) WHERE ROWNUM = 1) "
        "h\n"
        " WHERE c.codigo_cliente = :codigo_cliente\n"
        "   AND h.codigo_cliente(+) = c.codigo_cliente";
    Q_Credito_Cliente = NovaQuery(this, "Q_Credito_Cliente");
    DS_Credito_Cliente = NovaFonte(this, "DS_Credito_Cliente", Q_Credito_Cliente);
    Q_Pedidos_Dia = NovaQuery(
        this, "Q_Pedidos_Dia",
        {"SELECT NVL(SUM(ROUND(CASE WHEN i.expedido = 1 THEN",
         "         CASE WHEN i.tipo_unidade_medida = 'U' AND NVL(pr.codigo_unidade_peso, pr.unidade) <> 'KG'",
         "              THEN NVL(i.quantidade_expedido,0) ELSE NVL(i.quantidade_peso,0) END",
         "       ELSE NVL(i.quantidade,0) END * NVL(i.valor_unitario,0), 2)),0) VALOR_TOTAL",
         "  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr",
         " WHERE p.codigo_cliente = :P_CODIGO_CLIENTE", "   AND p.sequencial_pedido <> :P_SEQUENCIAL_PEDIDO",
         "   AND TRUNC(p.data_emissao) = :P_DATA_EMISSAO", "   AND NVL(p.situacao,' ') <> 'C'",
         "   AND i.sequencial_pedido = p.sequencial_pedido", "   AND pr.sequencial_produto(+) = i.sequencial_produto"});
    Q_Categoria = NovaQuery(
        this, "Q_Categoria",
        {"SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO",
         "  FROM KORVA_VEN.CATEGORIA_PEDIDO", " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"});
    prcAtualizaHistCreditoCliente = Own(std::make_unique<db::StoredProc>(), "prcAtualizaHistCreditoCliente");
    prcAtualizaHistCreditoCliente->SetName("prcAtualizaHistCreditoCliente");
    prcAtualizaHistCreditoCliente->SetDatabaseName("Data_Base");
    prcAtualizaHistCreditoCliente->SetStoredProcName("KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");

    Q_Certificado = NovaQuery(this, "Q_Certificado",
                              {"SELECT /*PRG#4407*/ * FROM KORVA_VEN.ROMANEIO_CERTIFICADO",
                               " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    UpdateSQLCertificado = NovaAtualizacao(this, "UpdateSQLCertificado", Q_Certificado);
    UpdateSQLCertificado->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, "
        "CERTIFICADO_SANITARIO_NACIONAL) VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, "
        ":CERTIFICADO_SANITARIO_NACIONAL)");
    UpdateSQLCertificado->ModifySQL().Add(
        "UPDATE KORVA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO, "
        "SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL "
        "WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO");
    UpdateSQLCertificado->DeleteSQL().Add(
        "DELETE FROM KORVA_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO "
        "AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
    DS_Certificado = NovaFonte(this, "DS_Certificado", Q_Certificado);
}

void TF_Faturamento_Detalhe_Romaneio::CriaComponentes() {
    B_Novo->SetEnabled(false);
    B_Novo->SetVisible(false);
    Novo1->SetEnabled(false);
    Novo1->SetVisible(false);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    b_ImportaPesos = forms::ToolBarButton(this, "b_ImportaPesos", ToolBar1, "Importar Pesos", "Importar Pesos", 104);
    ToolButton2 = forms::ToolBarDivider(this, "ToolButton2", ToolBar1);
    b_CalcularFrete = forms::ToolBarButton(this, "b_CalcularFrete", ToolBar1, "Calcular Frete", "Calcular Frete", 90);
    b_FecharFrete = forms::ToolBarButton(this, "b_FecharFrete", ToolBar1, "Fechar Frete", "Fechar Frete", 90);
    btnEncerrar = forms::ToolBarButton(this, "btnEncerrar", ToolBar1, "&Fechar Romaneio",
                                       "Encerrar / Reabrir Encerramento do Frete", 110);

    DS_Romaneio = NovaFonte(this, "DS_Romaneio", nullptr);
    db::DataSource* ds = DS_Romaneio;

    pgc_dados_gerais = Make<ui::PageControl>(this, "pgc_dados_gerais", this);
    pgc_dados_gerais->SetAlign(ui::TAlign::alClient);
    TBS_dados_gerais = Make<ui::TabSheet>(this, "TBS_dados_gerais", pgc_dados_gerais, "Dados Gerais", {0, 0, 0, 0});
    TBS_dados_gerais->SetPageControl(pgc_dados_gerais);
    TBS_frete = Make<ui::TabSheet>(this, "TBS_frete", pgc_dados_gerais, "Frete", {0, 0, 0, 0});
    TBS_frete->SetPageControl(pgc_dados_gerais);
    pgc_dados_gerais->SetActivePage(TBS_dados_gerais);

    pnlPainelDados = Make<ui::Panel>(this, "pnlPainelDados", TBS_dados_gerais, {0, 0, 1016, 300});
    pnlPainelDados->SetAlign(ui::TAlign::alTop);
    Panel1 = Make<ui::Panel>(this, "Panel1", pnlPainelDados, {0, 0, 700, 300});
    Panel1->SetAlign(ui::TAlign::alLeft);
    PanelNumeroRomaneio = Make<ui::Panel>(this, "PanelNumeroRomaneio", Panel1, {0, 0, 700, 30});
    PanelNumeroRomaneio->SetAlign(ui::TAlign::alTop);
    Make<ui::Label>(this, "lblRomaneio", PanelNumeroRomaneio, "Romaneio", {8, 8, 60, 16});
    DBText1 = Campo<ui::DBText>(this, "DBText1", PanelNumeroRomaneio, ds, "SEQUENCIAL_ROMANEIO", {80, 8, 80, 16});
    Make<ui::Label>(this, "lblModalidade", PanelNumeroRomaneio, "Modalidade Frete", {180, 8, 100, 16});
    dblkModalidadeFrete = Campo<ui::DBLookupComboBox>(this, "dblkModalidadeFrete", PanelNumeroRomaneio, ds,
                                                      "CODIGO_MODALIDADE_FRETE", {290, 4, 180, 21});
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->SetListField("DESC_MODALIDADE");
    lblTipoOperacao = Make<ui::Label>(this, "lblTipoOperacao", PanelNumeroRomaneio, "Tipo Operação", {480, 8, 80, 16});
    cmbTipoOperacaoTransportadora = Campo<ui::DBComboBox>(this, "cmbTipoOperacaoTransportadora", PanelNumeroRomaneio,
                                                          ds, "ID_TIPO_OPERACAO_TRANSP", {560, 4, 76, 21});
    PanelRomaneioSetorEntrega = Make<ui::Panel>(this, "PanelRomaneioSetorEntrega", Panel1, {0, 30, 700, 240});
    PanelRomaneioSetorEntrega->SetAlign(ui::TAlign::alClient);

    struct Linha {
        const char* rotulo;
        ui::DBEdit** edit;
        const char *nome, *campo;
        ui::SpeedButton** botao;
        const char* nomeBotao;
        ui::DBText** texto;
        const char *nomeTexto, *campoTexto;
    } linhas[] = {
        {"Transportadora", &DBEdit2, "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", &b_transportadora, "b_transportadora",
         &DBText5, "DBText5", "RAZAO_SOCIAL"},
        {"Pedido CT-e", &edtPedidoCTe, "edtPedidoCTe", "ID_CTE_PEDIDO", &btnPesquisaPedidoCTe, "btnPesquisaPedidoCTe",
         nullptr, nullptr, nullptr},
        {"Setor Entrega", &DBEdit15, "DBEdit15", "CODIGO_SETOR_ENTREGA", &b_setor_entrega, "b_setor_entrega", &DBText16,
         "DBText16", "DESCRICAO_SETOR_ENTREGA"},
        {"Veículo", &DBEdit7, "DBEdit7", "CODIGO_VEICULO", &b_veiculo, "b_veiculo", &DBText4, "DBText4",
         "VEICULO_DESCRICAO"},
        {"Motorista", &DBEdit8, "DBEdit8", "CODIGO_MOTORISTA", &b_motorista, "b_motorista", &DBText6, "DBText6",
         "MOTORISTA_NOME"},
        {"Entregador 1", &DBEdit9, "DBEdit9", "CODIGO_ENTREGADOR", &b_entregador, "b_entregador", &DBText10, "DBText10",
         "ENTREGADOR_NOME"},
        {"Entregador 2", &DBE_Entregador2, "DBE_Entregador2", "CODIGO_ENTREGADOR2", &b_entregador2, "b_entregador2",
         &DBText13, "DBText13", "ENTREGADOR_NOME2"},
        {"Pesagem", &DBEdit13, "DBEdit13", "ID_PESAGEM", &btn_pesagem, "btn_pesagem", nullptr, nullptr, nullptr},
    };
    int y = 4;
    for (Linha& l : linhas) {
        ui::Label* r = Make<ui::Label>(this, std::string("lbl") + l.nome, PanelRomaneioSetorEntrega, l.rotulo,
                                       {8, y + 3, 100, 16});
        *l.edit = Campo<ui::DBEdit>(this, l.nome, PanelRomaneioSetorEntrega, ds, l.campo, {110, y, 80, 21});
        *l.botao = Make<ui::SpeedButton>(this, l.nomeBotao, PanelRomaneioSetorEntrega, "...", {192, y, 22, 21});
        if (l.texto)
            *l.texto = Campo<ui::DBText>(this, l.nomeTexto, PanelRomaneioSetorEntrega, ds, l.campoTexto,
                                         {220, y + 3, 260, 16});
        if (l.edit == &edtPedidoCTe) lblPedidoCTe = r;
        y += 26;
    }
    PanelSetorEntrega = Make<ui::Panel>(this, "PanelSetorEntrega", PanelRomaneioSetorEntrega, {0, 0, 0, 0});
    // The right column: seal, certificate, plates, fiscal seal.
    Make<ui::Label>(this, "lblLacre", PanelRomaneioSetorEntrega, "Lacre", {486, 7, 106, 16});
    DBEdit6 = Campo<ui::DBEdit>(this, "DBEdit6", PanelRomaneioSetorEntrega, ds, "NUMERO_LACRE", {594, 4, 96, 21});
    Make<ui::Label>(this, "lblHorarioLacre", PanelRomaneioSetorEntrega, "Horário Lacre", {486, 33, 106, 16});
    cxDBTimeEdit1 =
        Campo<ui::DBEdit>(this, "cxDBTimeEdit1", PanelRomaneioSetorEntrega, ds, "HORARIO_LACRE", {594, 30, 96, 21});
    Make<ui::Label>(this, "lblCertificado", PanelRomaneioSetorEntrega, "Número Certificado", {486, 59, 106, 16});
    DBEdit3 =
        Campo<ui::DBEdit>(this, "DBEdit3", PanelRomaneioSetorEntrega, ds, "NUMERO_CERTIFICADO", {594, 56, 96, 21});
    pnlPlacaVeiculo = Make<ui::Panel>(this, "pnlPlacaVeiculo", PanelRomaneioSetorEntrega, {486, 80, 210, 80});
    Make<ui::Label>(this, "lblPlaca", pnlPlacaVeiculo, "Placa Veículo / UF", {4, 2, 120, 16});
    DBEdit1 = Campo<ui::DBEdit>(this, "DBEdit1", pnlPlacaVeiculo, ds, "PLACA_VEICULO", {4, 18, 130, 21});
    cmbUF = Campo<ui::DBComboBox>(this, "cmbUF", pnlPlacaVeiculo, ds, "UF_PLACA", {138, 18, 60, 21});
    DBEdit17 = Campo<ui::DBEdit>(this, "DBEdit17", pnlPlacaVeiculo, ds, "PLACA_CARRETA", {4, 42, 95, 21});
    DBEdit18 = Campo<ui::DBEdit>(this, "DBEdit18", pnlPlacaVeiculo, ds, "PLACA_CARRETA2", {103, 42, 95, 21});
    lblCarregamento =
        Make<ui::Label>(this, "lblCarregamento", PanelRomaneioSetorEntrega, "Carregamento", {486, 167, 106, 16});
    DBEditCarregamento = Campo<ui::DBEdit>(this, "DBEditCarregamento", PanelRomaneioSetorEntrega, ds, "CARREGAMENTO",
                                           {590, 164, 40, 21});
    lblSeloFiscal =
        Make<ui::Label>(this, "lblSeloFiscal", PanelRomaneioSetorEntrega, "Selo Fiscal", {486, 193, 106, 16});
    DBEdit16 =
        Campo<ui::DBEdit>(this, "DBEdit16", PanelRomaneioSetorEntrega, ds, "SELO_FISCAL_NUMERO", {590, 190, 70, 21});
    DBEdit19 =
        Campo<ui::DBEdit>(this, "DBEdit19", PanelRomaneioSetorEntrega, ds, "SELO_FISCAL_DIGITO", {664, 190, 26, 21});
    lblSerie = Make<ui::Label>(this, "lblSerie", PanelRomaneioSetorEntrega, "Série", {486, 219, 106, 16});
    DBEdit20 =
        Campo<ui::DBEdit>(this, "DBEdit20", PanelRomaneioSetorEntrega, ds, "SELO_FISCAL_SERIE", {590, 216, 70, 21});

    Panel2 = Make<ui::Panel>(this, "Panel2", pnlPainelDados, {700, 0, 120, 300});
    Panel2->SetAlign(ui::TAlign::alLeft);
    Make<ui::Label>(this, "lblGanchos", Panel2, "Qtde. Ganchos", {8, 8, 80, 16});
    DBEditGancho = Campo<ui::DBEdit>(this, "DBEditGancho", Panel2, ds, "QUANTIDADE_GANCHO", {8, 24, 80, 21});
    Make<ui::Label>(this, "lblPallet", Panel2, "Qtde. Pallet", {8, 52, 80, 16});
    DBEditPallet = Campo<ui::DBEdit>(this, "DBEditPallet", Panel2, ds, "QUANTIDADE_PALLET", {8, 68, 80, 21});
    CheckBox1 = Make<ui::CheckBox>(this, "CheckBox1", Panel2, "Importar Pesos", {8, 100, 110, 17});
    Label3 = Make<ui::Label>(this, "Label3", Panel2, "", {8, 124, 110, 16});

    GroupBox4 = Make<ui::GroupBox>(this, "GroupBox4", pnlPainelDados, "Situação do Cliente ", {820, 0, 196, 300});
    GroupBox4->SetAlign(ui::TAlign::alClient);
    lblCliente = Make<ui::Label>(this, "lblCliente", GroupBox4, "Cliente", {112, 16, 80, 16});
    lblRede = Make<ui::Label>(this, "lblRede", GroupBox4, "Rede", {112, 16, 80, 16});
    struct Credito {
        const char *rotulo, *nome, *campo;
        ui::DBText** texto;
    } creditos[] = {{"Limite Crédito", "DBTLimiteCredito", "VALOR_CREDITO_TOTAL", &DBTLimiteCredito},
                    {"Tolerância Categ.", "DBTTolerancia", "VALOR_TOLERANCIA_CTG", &DBTTolerancia},
                    {"Débito", "DBTDebito", "VALOR_DEBITO_FINANCEIRO", &DBTDebito},
                    {"Pedidos Pendentes", "DBTPedidosPendentes", "VALOR_DEBITO_PED_EXIBICAO", &DBTPedidosPendentes},
                    {"Saldo", "DBTSaldo", "VALOR_DISPONIVEL_EXIBICAO", &DBTSaldo}};
    y = 36;
    for (Credito& c : creditos) {
        Make<ui::Label>(this, std::string("lbl") + c.nome, GroupBox4, c.rotulo, {8, y, 104, 16});
        *c.texto = Campo<ui::DBText>(this, c.nome, GroupBox4, DS_Credito_Cliente, c.campo, {112, y, 80, 16});
        y += 22;
    }
    lblLimitePedido = Make<ui::Label>(this, "lblLimitePedido", GroupBox4, "Limite p/ Pedido", {8, y, 104, 16});
    DBTLimitePedido = Campo<ui::DBText>(this, "DBTLimitePedido", GroupBox4, DS_Credito_Cliente, "VALOR_LIMITE_PEDIDO",
                                        {112, y, 80, 16});
    DBTLimitePedidoRede = Campo<ui::DBText>(this, "DBTLimitePedidoRede", GroupBox4, DS_Credito_Cliente,
                                            "VALOR_LIMITE_PEDIDO_REDE", {112, y, 80, 16});
    lblRede->SetVisible(false);
    DBTLimitePedidoRede->SetVisible(false);
    Panel9 = Make<ui::Panel>(this, "Panel9", pnlPainelDados, {1016, 0, 0, 300});
    Panel9->SetAlign(ui::TAlign::alRight);
    // The freight tab's table value (its panel comes with the freight work).
    DS_PesoBruto = NovaFonte(this, "DS_PesoBruto", Q_PesoBruto);
    {
        int yf = 8;
        auto rotulo = [&](const char* nome, const char* texto) {
            return Make<ui::Label>(this, nome, TBS_frete, texto, {8, yf + 2, 150, 16});
        };
        rotulo("lblPesoLiquido", "Peso Liquido Romaneio");
        DBTPesoLiquido =
            Campo<ui::DBText>(this, "DBTPesoLiquido", TBS_frete, DS_PesoBruto, "PESO_LIQUIDO", {160, yf + 2, 100, 16});
        yf += 24;
        rotulo("lblPesoBruto", "Peso Bruto Romaneio");
        DBTPesoBruto =
            Campo<ui::DBText>(this, "DBTPesoBruto", TBS_frete, DS_PesoBruto, "PESO_BRUTO", {160, yf + 2, 100, 16});
        yf += 24;
        rotulo("lblPesoBalancao", "Peso Balanção");
        DBTPesoBalancao =
            Campo<ui::DBText>(this, "DBTPesoBalancao", TBS_frete, DS_Pesagem, "PESO_LIQUIDO", {160, yf + 2, 100, 16});
        yf += 24;
        rotulo("lblCapacidade", "Capacidade Veículo");
        DBTCapacidade =
            Campo<ui::DBText>(this, "DBTCapacidade", TBS_frete, ds, "CAPACIDADE_CARGA", {160, yf + 2, 100, 16});
        yf += 24;
        LbValorFrete = rotulo("LbValorFrete", "Valor Frete (Kg)");
        edtValorFrete =
            Campo<ui::DBEdit>(this, "edtValorFrete", TBS_frete, ds, "VALOR_FRETE_TABELA", {160, yf, 100, 21});
        yf += 26;
        chkPagarEntrega =
            Campo<ui::DBCheckBox>(this, "chkPagarEntrega", TBS_frete, ds, "PAGAR_ENTREGA", {8, yf, 200, 20});
        chkPagarEntrega->SetCaption("Pagar Taxa No. Entregas");
        chkPagarEntrega->SetValueChecked("1");
        chkPagarEntrega->SetValueUnchecked("0");
        yf += 26;
        struct Extra {
            const char *nome, *texto, *campo;
            ui::DBEdit** edit;
        } extras[] = {{"edtValorDescarga", "Valor Descarga", "VALOR_DESCARGA", &edtValorDescarga},
                      {"edtValorPedagio", "Valor Pedágio", "VALOR_PEDAGIO", &edtValorPedagio},
                      {"edtValorSeguro", "Valor Seguro", "VALOR_SEGURO", &edtValorSeguro},
                      {"edtDespesaAdicional", "Desp. Adicional", "DESPESA_ADICIONAL_FRETE", &edtDespesaAdicional}};
        for (Extra& e : extras) {
            rotulo((std::string("lbl") + e.nome).c_str(), e.texto);
            *e.edit = Campo<ui::DBEdit>(this, e.nome, TBS_frete, ds, e.campo, {160, yf, 100, 21});
            yf += 26;
        }
        rotulo("lblTotalFrete", "Total Frete");
        DBTTotalFrete = Campo<ui::DBText>(this, "DBTTotalFrete", TBS_frete, ds, "VALOR_FRETE", {160, yf + 2, 100, 16});
    }

    Panel5 = Make<ui::Panel>(this, "Panel5", TBS_dados_gerais, {0, 300, 1016, 48});
    Panel5->SetAlign(ui::TAlign::alBottom);
    struct Exp {
        const char *rotulo, *nome, *campo;
        ui::DBEdit** edit;
    } exps[] = {{"Número Container", "DBEditContainer", "NUMERO_CONTAINER", &DBEditContainer},
                {"Lacre Agência", "DBEditLacreAgencia", "NUMERO_LACRE_AGENCIA", &DBEditLacreAgencia},
                {"Lacre Navio", "DBEditLacreNavio", "LACRE_NAVIO", &DBEditLacreNavio},
                {"Lacre Inspeção", "DBEditLacreInspecao", "LACRE_INSPECAO", &DBEditLacreInspecao}};
    int x = 8;
    for (Exp& e : exps) {
        Make<ui::Label>(this, std::string("lbl") + e.nome, Panel5, e.rotulo, {x, 4, 120, 16});
        *e.edit = Campo<ui::DBEdit>(this, e.nome, Panel5, ds, e.campo, {x, 20, 150, 21});
        x += 170;
    }

    Panel4 = Make<ui::Panel>(this, "Panel4", TBS_dados_gerais, {0, 300, 1016, 400});
    Panel4->SetAlign(ui::TAlign::alClient);
    PageControl1 = Make<ui::PageControl>(this, "PageControl1", Panel4);
    PageControl1->SetAlign(ui::TAlign::alClient);
    struct Pagina {
        ui::TabSheet** tab;
        const char *nome, *titulo;
    } paginas[] = {{&TabPedidoSemLeitor, "TabPedidoSemLeitor", "Pedidos Sem Leitor"},
                   {&TabPedidoSemLeitorLotavia, "TabPedidoSemLeitorLotavia", "Pedido Sem Leitor"},
                   {&TabSheet2, "TabSheet2", "Fretes por Pedido"},
                   {&TabSheet3, "TabSheet3", "Certificado Sanitário Nacional"},
                   {&TabFreteAutomatico, "TabFreteAutomatico", "Fretes por Pedido"},
                   {&TabExpedicaoArmazem, "TabExpedicaoArmazem", "Expedição Armazém"},
                   {&tbsTransporte, "tbsTransporte", "Transporte"},
                   {&tabRemessaFormacaoLote, "tabRemessaFormacaoLote", "Remessa Formação Lote"}};
    for (Pagina& p : paginas) {
        *p.tab = Make<ui::TabSheet>(this, p.nome, PageControl1, p.titulo, {0, 0, 0, 0});
        (*p.tab)->SetPageControl(PageControl1);
    }
    // Shown by the carrier's MDF-e set-up and by export-lot categories, which are not
    // built here.
    tbsTransporte->SetTabVisible(false);
    tabRemessaFormacaoLote->SetTabVisible(false);
    CriaGradeItens();
    CriaSemLeitor();
    CriaDados();

    DBGrid2 = Make<ui::GridTableView>(this, "DBGrid2", TabSheet3);
    DBGrid2->SetAlign(ui::TAlign::alClient);
    DBGrid2->SetDataSource(DS_Certificado);
    DBGrid2->SetShowGroupByBox(false);
    DBGrid2->AddColumn("CERTIFICADO_SANITARIO_NACIONAL", "CSN")->SetWidth(200);
    DBGrid2->SetPopupMenu(PopupMenu2);
    Panel7 = Make<ui::Panel>(this, "Panel7", TabSheet3, {0, 0, 100, 60});
    Panel7->SetAlign(ui::TAlign::alRight);
    btn_Adiciona = Make<ui::Button>(this, "btn_Adiciona", Panel7, "Adiciona", {8, 4, 84, 24});
    btn_excluir = Make<ui::Button>(this, "btn_excluir", Panel7, "Exclui", {8, 32, 84, 24});
    B_importar = Make<ui::Button>(this, "B_importar", TabExpedicaoArmazem, "&Importar", {8, 8, 100, 25});
    B_Detalhes = Make<ui::Button>(this, "B_Detalhes", TabExpedicaoArmazem, "&Detalhes", {112, 8, 100, 25});
    Modifica1->SetEnabled(false);
}

void TF_Faturamento_Detalhe_Romaneio::CriaGradeItens() {
    auto* rodape = Make<ui::Panel>(this, "pnlTotalItens", TabPedidoSemLeitor, {0, 0, 100, 32});
    rodape->SetAlign(ui::TAlign::alBottom);
    lblValorTotal = Make<ui::Label>(this, "lblValorTotal", rodape, "Valor Total", {8, 9, 70, 16});
    DBTValorTotal = Campo<ui::DBText>(this, "DBTValorTotal", rodape, DS_TotalItem, "VALOR_TOTAL", {80, 9, 110, 16});
    btnObterPeso = Make<ui::Button>(this, "btnObterPeso", rodape, "Obter Peso", {220, 4, 100, 25});

    grdFamiliaGrupo = Make<ui::GridTableView>(this, "grdFamiliaGrupo", TabPedidoSemLeitor);
    grdFamiliaGrupo->SetAlign(ui::TAlign::alClient);
    grdFamiliaGrupo->SetDataSource(DS_Item_Pedido);
    grdFamiliaGrupo->SetShowGroupByBox(false);
    grdFamiliaGrupo->SetAllowInserting(false);
    grdFamiliaGrupo->SetAllowDeleting(false);
    colPedido = grdFamiliaGrupo->AddColumn("DESCRICAO_PEDIDO", "Pedido");
    colPedido->SetVisible(false);
    colPedido->SetGroupIndex(0);
    colProduto = grdFamiliaGrupo->AddColumn("CODIGO_PRODUTO", "Produto");
    colProduto->SetReadOnly(true);
    colDescricao = grdFamiliaGrupo->AddColumn("DESCRICAO", "Descrição");
    colDescricao->SetReadOnly(true);
    colDescricao->SetWidth(300);
    colEmFalta = grdFamiliaGrupo->AddColumn("CANCELADO", "Em Falta");
    colEmFalta->SetEditor(ui::ColumnEditor::Check);
    colEmFalta->SetCheckValues("1", "0");
    colNrLote = grdFamiliaGrupo->AddColumn("NUMERO_LOTE_PRODUTO", "Nr. Lote");
    colNrLote->SetReadOnly(true);
    colQuantidade = grdFamiliaGrupo->AddColumn("QUANTIDADE_EXPEDIDO", "Quantidade");
    colQuantidade->SetWidth(90);
    colQuantidade->SetGroupFooter(ui::FooterKind::Sum, "#,##0.00");
    colPeso = grdFamiliaGrupo->AddColumn("QUANTIDADE_PESO", "Peso");
    colPeso->SetWidth(90);
    colPeso->SetGroupFooter(ui::FooterKind::Sum, "#,##0.000");
    colUnd = grdFamiliaGrupo->AddColumn("CODIGO_UNIDADE_MEDIDA", "Und");
    colUnd->SetReadOnly(true);
    colPesoBruto = grdFamiliaGrupo->AddColumn("QUANTIDADE_PESO_BRUTO", "Peso Bruto");
    colPesoBruto->SetWidth(90);
}

void TF_Faturamento_Detalhe_Romaneio::LigaEventos() {
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](ui::Component* s, ui::Char& k) { FormKeyPress(s, k); };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    Grava1->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    btnEncerrar->OnClick = [this](ui::Component* s) { btnEncerrarClick(s); };
    btnObterPeso->OnClick = [this](ui::Component* s) { btnObterPesoClick(s); };
    b_ImportaPesos->OnClick = [this](ui::Component* s) { b_ImportaPesosClick(s); };
    CheckBox1->OnClick = [this](ui::Component* s) { CheckBox1Click(s); };
    btn_pesagem->OnClick = [this](ui::Component* s) { btn_pesagemClick(s); };
    DBEdit13->OnExit = [this](ui::Component* s) { DBEdit13Exit(s); };
    DBEdit13->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit13KeyDown(s, k, sh); };
    btn_Adiciona->OnClick = [this](ui::Component* s) { btn_AdicionaClick(s); };
    Adiciona1->OnClick = [this](ui::Component* s) { btn_AdicionaClick(s); };
    btn_excluir->OnClick = [this](ui::Component* s) { btn_excluirClick(s); };
    Exclui1->OnClick = [this](ui::Component* s) { btn_excluirClick(s); };
    PageControl1->OnChange = [this](ui::Component* s) { PageControl1Change(s); };
    pgc_dados_gerais->OnChange = [this](ui::Component* s) { pgc_dados_geraisChange(s); };
    Q_Item_Pedido->AfterOpen = [this](db::DataSet* d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->AfterInsert = [this](db::DataSet* d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](db::DataSet* d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](db::DataSet* d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->AfterScroll = [this](db::DataSet* d) { Q_Item_PedidoAfterScroll(d); };
    grdFamiliaGrupo->OnEditValueChanged = [this](ui::Component* s, ui::GridColumn* c) {
        if (c == colEmFalta) grdFamiliaGrupoDBTableView1Column9PropertiesEditValueChanged(s);
    };
    Q_TotalItem->AfterOpen = [this](db::DataSet* d) { Q_TotalItemAfterOpen(d); };
    Q_Credito_Cliente->AfterOpen = [this](db::DataSet* d) { Q_Credito_ClienteAfterOpen(d); };
    Q_Certificado->AfterInsert = [this](db::DataSet* d) { Q_CertificadoAfterInsert(d); };
    Q_Certificado->BeforePost = [this](db::DataSet* d) { Q_CertificadoBeforePost(d); };
    Q_Certificado->AfterPost = [this](db::DataSet* d) { Q_CertificadoAfterPost(d); };
}

db::Field* TF_Faturamento_Detalhe_Romaneio::R(const char* campo) const { return MainTable->FieldByName(campo); }

bool TF_Faturamento_Detalhe_Romaneio::ParametroBancada(const char* campo) const {
    db::DataSet* p = contexto_.parametros;
    return p && p->Active() && !p->IsEmpty() && p->FindField(campo) && p->FieldByName(campo)->AsInteger() == 1;
}

int TF_Faturamento_Detalhe_Romaneio::ParametroInt(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    return int(Q_Parametros->FieldByName(campo)->AsInteger());
}

std::string TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const std::string& uf) {
    static const char* const estados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                          "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                          "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* e : estados)
        if (uf == e) return "lll 9a99";
    return "lll9a99";
}

void TF_Faturamento_Detalhe_Romaneio::FormShow(ui::Component* Sender) {
    mostrando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{mostrando_};
    // Shown without a load list only by the tests that open every window.
    if (!MainTable) return;
    if (contexto_.mostrou) contexto_.mostrou(this);
    DS_Romaneio->SetDataSet(MainTable);
    const std::int64_t romaneio = contexto_.romaneio;
    // 1-3
    R("PLACA_VEICULO")->SetEditMask(MascaraPlaca(R("UF_PLACA")->AsString()));
    vCodigoModalidadeFrete = int(R("CODIGO_MODALIDADE_FRETE")->AsInteger());
    FirstTabField = DBEdit2;
    PageControl1->SetActivePageIndex(0);
    vCodigoVeiculoOld = R("CODIGO_VEICULO")->AsFloat();
    TF_DetailGrid2::FormShow(Sender);
    // 4-6
    bool semNotas = R("NOTAS_FISCAIS")->AsFloat() <= 0;
    for (ui::Panel* p : {Panel1, Panel2, Panel5}) p->SetEnabled(semNotas);
    B_importar->SetEnabled(contexto_.pendentes);
    vExecutouAtualizacaoLimiteCredCliente = false;
    // 7
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->SetAsFloat(R("CODIGO_EMPRESA")->AsFloat());
    Q_Parametros->Open();
    Q_ParametrosExportacao->Close();
    Q_ParametrosExportacao->ParamByName("codigo_empresa")->SetAsInteger(contexto_.empresa);
    Q_ParametrosExportacao->Open();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    Q_Certificado->Close();
    Q_Certificado->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Certificado->Open();
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_PesoBruto->Open();
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("PLACA")->SetAsString(R("PLACA_VEICULO")->AsString());
    Q_Pesagem->ParamByName("CODIGO_EMPRESA")->SetAsFloat(R("CODIGO_EMPRESA")->AsFloat());
    {
        const double saida = std::floor(R("DATA_SAIDA")->AsFloat());
        Q_Pesagem->ParamByName("DATA_INICIAL")->SetAsDateTime(saida - 1);
        Q_Pesagem->ParamByName("DATA_FINAL")->SetAsDateTime(saida);
    }
    Q_Pesagem->Open();
    Variant mascara = LeConfiguracao("MASCARA_CNPJ");
    MASK_CNPJ = mascara.IsNull() ? std::string() : mascara.AsString();
    AbrePaginasTransporte();
    // 8
    v_pedido_exportacao = false;
    auto semMascaras = [this] {
        for (const char* c : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"}) R(c)->SetEditMask("");
        v_pedido_exportacao = true;
    };
    // Brazil is 55, or 1058 where the countries carry their central-bank codes.
    int pais = int(Q_Parametros->FieldByName("codigo_pais")->AsInteger());
    if (pais != 55 && pais != 1058) semMascaras();
    // 9
    ConfiguraTipoOperacaoTransportadora();
    // 10
    Q_Cliente->Close();
    Q_Cliente->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Cliente->Open();
    if (!Q_Cliente->IsEmpty()) {
        std::string tipo = Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString();
        if (tipo == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
        else if (tipo == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
        for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
            if (Q_Cliente->FieldByName("tipo_entidade")->AsString() == "E") {
                semMascaras();
                colNrLote->SetReadOnly(false);
            }
        Q_Cliente->First();
    }
    // 11
    if (!Q_ParametrosExportacao->IsEmpty()) {
        std::string m = Q_ParametrosExportacao->FieldByName("mascara_numero_container")->AsString();
        if (!m.empty()) R("NUMERO_CONTAINER")->SetEditMask(m);
    }
    // 12
    bool semPesagem = R("ID_PESAGEM")->IsNull();
    DBEdit1->SetEnabled(semPesagem);
    cmbUF->SetEnabled(semPesagem);
    if (!semPesagem && R("PLACA_VEICULO")->IsNull()) DBEdit13Exit(DBEdit13);
    // 13-14
    if (*contexto_.frete) {
        CheckBox1->SetVisible(false);
        b_ImportaPesos->SetVisible(false);
        Panel2->SetVisible(false);
        GroupBox4->SetVisible(false);
        TBS_frete->SetTabVisible(true);
        if (ConfiguraModoFrete) ConfiguraModoFrete();
        // Modalities of freight by the recipient or without freight hide the table panel.
        int d = std::to_string(vCodigoModalidadeFrete)[0] - '0';
        bool automatico = ParametroInt("CALCULA_FRETE_AUTOMATICO") == 1;
        if (d == 1 || d == 2 || d == 4 || d == 9) {
            Panel9->SetVisible(false);
            if (!automatico) {
                edtValorFrete->SetEnabled(false);
                edtValorFrete->SetColor(ui::clMenu);
            }
        } else if (d == 0 || d == 3) {
            Panel9->SetVisible(true);
            if (!automatico) {
                edtValorFrete->SetEnabled(true);
                edtValorFrete->SetColor(ui::clWindow);
            }
        }
        vRamoAtividade.clear();
    } else {
        if (ParametroInt("IMPORTA_PESOS_PEDIDO") == 1) ImportaPesosPedido();
        Panel2->SetVisible(true);
        GroupBox4->SetVisible(true);
        b_ImportaPesos->SetVisible(true);
        for (ui::TabSheet* t : {TabSheet2, TabFreteAutomatico, TBS_frete}) t->SetTabVisible(false);
        b_CalcularFrete->SetVisible(false);
        b_FecharFrete->SetVisible(false);
        PanelSetorEntrega->SetVisible(false);
        Variant ramo =
            BuscaValor("KORVA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", R("CODIGO_EMPRESA")->AsFloat());
        vRamoAtividade = ramo.IsNull() ? std::string() : ramo.AsString();
    }
    // 15
    try {
        vUtilizaLimiteCreditoRpl =
            BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_LIMITE_CREDITO_RPL", "CODIGO_EMPRESA", EmpresaAtual());
        if (vUtilizaLimiteCreditoRpl.IsNull()) vUtilizaLimiteCreditoRpl = Variant(0);
    } catch (...) {
        vUtilizaLimiteCreditoRpl = Variant(0);
    }
    // 16-17
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    Q_Item_Pedido->Open();
    bool temItens = !Q_Item_Pedido->IsEmpty();
    CheckBox1->SetVisible(temItens);
    b_ImportaPesos->SetVisible(temItens);
    CheckBox1Click(CheckBox1);
    // 18
    Q_Container->Close();
    Q_Container->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    Q_Container->Open();
    if (!Q_Container->IsEmpty()) {
        Panel5->SetVisible(true);
        if (R("NUMERO_CONTAINER")->AsString() != Q_Container->FieldByName("NUMERO_CONTAINER")->AsString())
            R("NUMERO_CONTAINER")->SetAsString(Q_Container->FieldByName("NUMERO_CONTAINER")->AsString());
    } else {
        Variant pais = LeConfiguracao("CODIGO_PAIS_EMPRESA");
        // The number already stored with the load list stays as it is.
        Panel5->SetVisible(!pais.IsNull() && pais.AsString() == "5860");
    }
    // 19-20
    bool csn = ParametroInt("UTILIZA_CONTROLE_CSN") == 1 && !*contexto_.frete;
    TabSheet3->SetTabVisible(csn);
    lblCarregamento->SetVisible(csn);
    DBEditCarregamento->SetVisible(csn);
    bool selo = ParametroInt("UTILIZA_SELO_FISCAL") == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblSeloFiscal, lblSerie, DBEdit16, DBEdit19, DBEdit20})
        c->SetVisible(selo);
    if (selo) Panel1->SetWidth(Panel1->Width() - 22);
    // 21-22
    AbreCreditoCliente();
    DBEdit2Exit(DBEdit2);
    // 23-24
    MostraExpedicaoArmazem();
    // 25
    if (ParametroBancada("SOLICITA_PLACA_EXPEDICAO") && !semPesagem)
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit13, btn_pesagem, DBEdit1, cmbUF}) {
            c->SetEnabled(false);
            c->SetColor(ui::clMenu);
        }
    // 26
    usuario = UsuarioAtual();
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->ParamByName("usuario")->SetAsString(usuario);
    Q_PermissaoFuncionario->Open();
    bool ganchos = !Q_PermissaoFuncionario->IsEmpty() &&
                   Q_PermissaoFuncionario->FieldByName("PERMITE_INF_QTDE_GANCHOS_ROMAN")->AsInteger() != 0;
    bool pallets = !Q_PermissaoFuncionario->IsEmpty() &&
                   Q_PermissaoFuncionario->FieldByName("PERMITE_INF_QTDE_PALLET_ROMAN")->AsInteger() != 0;
    DBEditGancho->SetEnabled(ganchos);
    DBEditGancho->SetColor(ganchos ? ui::clWindow : ui::clBtnFace);
    DBEditPallet->SetEnabled(pallets);
    DBEditPallet->SetColor(pallets ? ui::clWindow : ui::clBtnFace);
    // 27-28
    Q_UF->Close();
    Q_UF->Open();
    cmbUF->Items().Clear();
    for (Q_UF->First(); !Q_UF->Eof(); Q_UF->Next()) cmbUF->Items().Add(Q_UF->FieldByName("UF")->AsString());
    colPesoBruto->SetReadOnly(!temItens ||
                              Q_Item_Pedido->FieldByName("inf_peso_bruto_fecha_romaneio")->AsInteger() == 0);
    // 29-31
    if (ParametroInt("CALCULA_FRETE_AUTOMATICO") == 0 && ConfiguraRetencaoICMS) ConfiguraRetencaoICMS();
    if (!cPedidoFrete) cPedidoFrete = std::make_unique<TPedidoFrete>();
    colNrLote->SetVisible(ParametroInt("INF_NUMERO_LOTE_PRODUTO") == 1);
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("VERSAO_XML_NFE")
        ->SetAsString(Q_Parametros->FieldByName("VERSAO_XML_NFE")->AsString());
    Q_ModalidadePadrao->Open();
    // Only what the box shows: the load list keeps no modality until the user picks one.
    if (R("CODIGO_MODALIDADE_FRETE")->IsNull() && !Q_ModalidadePadrao->IsEmpty())
        dblkModalidadeFrete->SetKeyValue(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
    else dblkModalidadeFrete->SetKeyValue(R("CODIGO_MODALIDADE_FRETE")->Value());
    // 32
    EscondePaginasItens();
    if (TabPedidoSemLeitorLotavia->TabVisible()) AbreSemLeitor();
    // 36 before the size: the export-lot page counts among the pages shown
    ConfiguraRemessaFormacaoLote();
    // 33-34: the carrier's transport page and the size
    PageControl1->SetVisible(false);
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->TabVisible()) PageControl1->SetVisible(true);
    int altura = Height();
    if (!PageControl1->Visible()) {
        altura -= PageControl1->Height();
        if (Panel5->Visible()) altura += Panel5->Height();
    }
    SetHeight(altura);
    if (PageControl1->Visible()) PageControl1->SetActivePageIndex(0);
    // 35: the transport page
    if (tbsTransporte->TabVisible()) MostraTransporte();
    // 37-41
    HabilitaDadosRomaneio();
    DBEdit2Exit(DBEdit2);
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    if (PageControl1->Visible()) PageControl1->SetActivePageIndex(0);
    grdFamiliaGrupo->FullExpand();
    btnEncerrar->SetEnabled(R("DATA_FATURAMENTO")->IsNull());
    AjustaTelaEncerramento(R("NUMERO_LACRE")->AsString());
    LiberaEdicaoItemAtual();
    ui::Application->ProcessMessages();
}

void TF_Faturamento_Detalhe_Romaneio::ConfiguraTipoOperacaoTransportadora() {
    bool multi = ParametroInt("ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
    lblTipoOperacao->SetVisible(multi);
    cmbTipoOperacaoTransportadora->SetVisible(multi);
}

// Only items shipped without reader have a page; companies of other lines of business
// type them on the simpler one.
void TF_Faturamento_Detalhe_Romaneio::EscondePaginasItens() {
    TabPedidoSemLeitor->SetTabVisible(false);
    TabPedidoSemLeitorLotavia->SetTabVisible(false);
    auto q = NovaQuery({"SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
                        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                        "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'B'"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    q->Open();
    if (q->FieldByName("QTD")->AsInteger() > 0) {
        if (vRamoAtividade != "OUTR") TabPedidoSemLeitor->SetTabVisible(true);
        else TabPedidoSemLeitorLotavia->SetTabVisible(true);
        GroupBox4->SetVisible(true);
    }
}

// The rows of the page without reader are read when it shows, never re-posted to load.
void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(ui::Component*) {
    if (PageControl1->ActivePage() == TabPedidoSemLeitorLotavia) AbreSemLeitor();
    if (PageControl1->ActivePage() == tbsTransporte) {
        PageControl3->SetActivePage(tbsProdutoPredominante);
        AbreTiposCarga(true);
    }
}

void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(ui::Component*) {
    if (!TBS_frete->TabVisible()) return;
    if (MainTable->Editing()) GravaRomaneio();
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    AtualizaTabelaFrete();
}

// Closed when the seal is there: the data containers are locked by their tag and the
// button reopens.
void TF_Faturamento_Detalhe_Romaneio::AjustaTelaEncerramento(const std::string& numeroLacre) {
    bool fechado = !core::Trim(numeroLacre).empty();
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{
             pnlPainelDados, TabSheet2, TabSheet3, TabFreteAutomatico, TabExpedicaoArmazem, tabRemessaFormacaoLote})
        HabilitaControlesTag(c, !fechado, 99);
    btnEncerrar->SetCaption(fechado ? "&Reabrir Romaneio" : "&Fechar Romaneio");
    // The open look gives the freight button back to the freight rules.
    if (fechado || !TBS_frete->TabVisible() || !HabilitaBotoesFrete) b_FecharFrete->SetEnabled(!fechado);
    else HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaTela() {
    if (PageControl1->Visible()) {
        SetHeight(770);
        return;
    }
    int h = 460;
    if (Panel2->Visible()) h += Panel2->Height();
    if (Panel5->Visible()) h += Panel5->Height();
    SetHeight(h);
}

void TF_Faturamento_Detalhe_Romaneio::HabilitaDadosRomaneio() {
    bool semNotas = R("NOTAS_FISCAIS")->AsFloat() <= 0;
    for (ui::WinControl* painel : std::initializer_list<ui::WinControl*>{Panel1, Panel2, Panel5, PanelNumeroRomaneio,
                                                                         PanelRomaneioSetorEntrega, pnlPlacaVeiculo})
        for (int i = 0; i < painel->ControlCount(); ++i) {
            ui::Control* c = painel->Controls(i);
            if (dynamic_cast<ui::DBEdit*>(c) || dynamic_cast<ui::DBComboBox*>(c))
                c->SetColor(semNotas ? ui::clWindow : ui::clMenu);
            else if (dynamic_cast<ui::SpeedButton*>(c)) c->SetEnabled(semNotas);
        }
}

// Enter walks the controls; in a grid it walks the columns, and on the last column of
// the certificates it starts a new certificate.
void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(ui::Component*, ui::Char& Key) {
    if (Key != '\r') return;
    ui::Control* ativo = ActiveControl();
    if (auto* g = dynamic_cast<ui::DBGrid*>(ativo)) {
        auto cols = g->VisibleColumns();
        if (cols.empty()) return;
        int i = 0;
        for (size_t k = 0; k < cols.size(); ++k)
            if (cols[k] == g->FocusedColumn()) i = int(k);
        if (i + 1 >= int(cols.size())) {
            if (PageControl1->ActivePage() == TabSheet3) btn_AdicionaClick(btn_Adiciona);
            g->SetSelectedIndex(0);
        } else {
            g->SetSelectedIndex(i + 1);
        }
        Key = 0;
        return;
    }
    SelectNext(ativo, true, true);
    Key = 0;
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;
    if (Q_Item_Pedido->Active() && Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Post();
    if (Q_PedidoFrete->Active() && Q_PedidoFrete->State() == db::DataSetState::Edit) Q_PedidoFrete->Post();
    if (MainTable) R("PLACA_VEICULO")->SetEditMask("");
    // The workbench's post checks of the closing window end with it.
    if (contexto_.fechou) contexto_.fechou(this);
}

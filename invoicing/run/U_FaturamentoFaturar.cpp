// The invoice run of the workbench: "&Faturar" with its checks, the run itself in one
// transaction (the invoicing package, typed lines, title renumbering, marchant notes,
// MDF-e, reclassification notice), advance invoicing, the ICMS-ST check, order-export
// files and the boleto step.
#include <cmath>
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/U_Global.h"

namespace {

const std::string kAspas = "\"";

// The module's own error for an order-export procedure it cannot call; caught per order.
class ErroCarregandoDll : public core::Exception {
public:
    ErroCarregandoDll() : core::Exception("erro tratado") {}
};

void Aviso(const std::string& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    core::Abort();
}

bool Sim(const std::string& texto, ui::TMsgDlgType tipo = ui::mtConfirmation) {
    return ui::MessageDlg(texto, tipo, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// No entry-point family of this module takes an order, so nothing found by name is
// an order-export procedure.
bool ExportaPedido(const entrypoints::EntryPoint*) { return false; }

double Numero(db::Field* f) { return f->IsNull() ? 0 : f->AsFloat(); }

// Quantities as the messages show them: "12,5", "10".
std::string Quantidade(double v) { return core::FloatToStr(core::DecimalValue(v)); }

}  // namespace

// ---- queries -----------------------------------------------------------------------------

void TF_Faturamento::CriaConsultasFaturamento() {
    Q_ItemPedidoExportacao = NovaQuery(
        this, "Q_ItemPedidoExportacao",
        {"SELECT /*PRG# 4405*/ PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
         "       SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO",
         "  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO "
         "PR",
         " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO",
         "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO",
         " ORDER BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PRODUTO"});
    Q_ValidaPedidoSemLeitor = NovaQuery(
        this, "Q_ValidaPedidoSemLeitor",
        {"SELECT /*PRG# 4405*/ ip.sequencial_produto, SUM(NVL(ip.quantidade_peso,0)) QUANTIDADE_PESO",
         "  FROM korva_ven.item_pedido ip, korva_ven.pedido p",
         " WHERE p.sequencial_pedido             = ip.sequencial_pedido",
         "   AND ip.sequencial_pedido            = :SEQUENCIAL_PEDIDO",
         "   AND ip.sequencial_produto           = :SEQUENCIAL_PRODUTO", "   AND ip.modo_embarque              = 'B'",
         "   AND p.situacao                    = 'A'", " GROUP BY ip.sequencial_produto"});
    Q_Distribuicao = NovaQuery(
        this, "Q_Distribuicao",
        {"SELECT /*PRG# 4405*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_PEDIDO, D.CODIGO_CLIENTE",
         "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.PEDIDO P",
         " WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO", "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND EXISTS (SELECT 1 FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI",
         "                WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"});
    Q_ValidaRomaneio = NovaQuery(this, "Q_ValidaRomaneio",
                                 {"SELECT /*PRG# 4405*/ R.DISTRIBUIR FROM KORVA_VEN.ROMANEIO R",
                                  " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    Q_ContaTipoParametroCR = NovaQuery(
        this, "Q_ContaTipoParametroCR",
        {"SELECT /*PRG# 4405*/ COUNT(DISTINCT CC.SEQUENCIAL_CONTA_CORRENTE) QUANTIDADE_CONTAS",
         "  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE, KORVA_VEN.PEDIDO P,",
         "       KORVA_VEN.ROMANEIO RO", " WHERE CE.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE",
         "   AND CE.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA", "   AND CE.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
         "   AND CC.TIPO_REMESSA IN ('PM','PA')", "   AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
         "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO"});

    // The invoices of the load list and of those grouped under it that are still to
    // be sent: their receivable titles take the invoice's number.
    const char* const novoNumero =
        "DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') || "
        "TO_CHAR(REG.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))";
    Q_Atualiza_Nr_Titulo = NovaQuery(
        this, "Q_Atualiza_Nr_Titulo",
        {"BEGIN /*PRG#8110*/",
         "  FOR REG IN (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO",
         "                FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO,",
         "                     KORVA_FIS.EMPRESA E, KORVA_VEN.CATEGORIA_PEDIDO CP",
         "               WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "                 AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
         "                 AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO",
         "                 AND NVL(NS.SITUACAO,'G') <> 'I'",
         "                 AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
         "                 AND E.IDENTIFICACAO_AMBIENTE_NFE = 1",
         "                 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "                 AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,0) = 0",
         "                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ARQUIVO_TEXTO_NFE A",
         "                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) LOOP",
         "    UPDATE KORVA_FIN.TITULO_RECEBER T",
         std::string("       SET T.NUMERO_TITULO = ") + novoNumero,
         "     WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER",
         "                                             FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "                                            WHERE RT.SEQUENCIAL_PEDIDO = REG.SEQUENCIAL_PEDIDO",
         "                                              AND RT.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA)",
         std::string("       AND NVL(T.NUMERO_TITULO,' ') <> NVL(") + novoNumero + ",' ');",
         "  END LOOP;",
         "END;"});
    const char* const parteAntiga = "SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))";
    // Each marchant note's own titles take its number. Taking only the first invoice of
    // the load list and renumbering every title of its order after it would give the
    // order's invoice, and each marchant note, the same title numbers.
    Q_Atualiza_Nr_Titulo_Marchant = NovaQuery(
        this, "Q_Atualiza_Nr_Titulo_Marchant",
        {"BEGIN /*PRG#8110*/",
         "  FOR REG IN (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, ROWNUM POSICAO",
         "                FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_FIS.EMPRESA E,",
         "                     KORVA_VEN.CATEGORIA_PEDIDO CP",
         "               WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "                 AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO",
         "                 AND NS.ORIGEM = 'M'",
         "                 AND NVL(NS.SITUACAO,'G') <> 'I'",
         "                 AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
         "                 AND E.IDENTIFICACAO_AMBIENTE_NFE = 1",
         "                 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "                 AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,0) = 0",
         "                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ARQUIVO_TEXTO_NFE A",
         "                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) LOOP",
         "    UPDATE KORVA_FIN.TITULO_RECEBER T",
         std::string("       SET T.NUMERO_TITULO = ") + novoNumero,
         "     WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER",
         "                                             FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "                                            WHERE RT.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA)",
         std::string("       AND NVL(T.NUMERO_TITULO,' ') <> NVL(") + novoNumero + ",' ');",
         "    UPDATE KORVA_FIN.TITULO_PAGAR T",
         std::string("       SET T.NUMERO_TITULO = TRIM(REPLACE(KORVA.SO_CARACTER(T.NUMERO_TITULO),'-','')) ||") +
             " TO_CHAR(REG.NOTA_SAIDA) || NVL(" + parteAntiga + ", '-'||REG.POSICAO)",
         "     WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT RP.SEQUENCIAL_TITULO_PAGAR",
         "                                           FROM KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR RP",
         "                                          WHERE RP.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA);",
         "  END LOOP;",
         "END;"});

    Q_Notas = NovaQuery(this, "Q_Notas",
                        {"SELECT /*PRG# 4405*/ NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA",
                         "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ROMANEIO RO",
                         " WHERE RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
                         "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO"});
    Q_Documentos_Financeiros = NovaQuery(
        this, "Q_Documentos_Financeiros",
        {"SELECT /*PRG# 4405*/ NS.CODIGO_EMPRESA, RO.DISTRIBUIR,",
         "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NM WHERE NM.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
         "           AND NM.ORIGEM = 'M') MARCHANT,", "       RO.SEQUENCIAL_ROMANEIO,",
         "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA, NS.SEQUENCIAL_NOTA_SAIDA",
         "  FROM KORVA_MAT.NOTA_SAIDA NS",
         "  JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
         "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
         " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)",
         " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"});
    Q_Log_Korva = NovaQuery(this, "Q_Log_Korva",
                            {"INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO,",
                             "                             VALOR_ANTERIOR, VALOR_ATUAL)",
                             "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO, NULL, NULL, NULL)"});

    Q_RomaneioMestre =
        NovaQuery(this, "Q_RomaneioMestre",
                  {"SELECT /*PRG# 4405*/ SEQUENCIAL_ROMANEIO", "  FROM KORVA_VEN.ROMANEIO R",
                   " WHERE R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)"});
    Q_AgruparRomaneios = Own(std::make_unique<db::MemoryTable>(), "Q_AgruparRomaneios");
    Q_AgruparRomaneios->SetName("Q_AgruparRomaneios");
    Q_AgruparRomaneios->AddFieldDef("PEDIDOS", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("NOTAS_FISCAIS", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("SEQUENCIAL_ROMANEIO", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("CODIGO_EMPRESA", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("DATA_ROMANEIO", db::FieldType::DateTime);
    Q_AgruparRomaneios->AddFieldDef("SEQUENCIAL_TRANSPORTADORA", db::FieldType::Float);
    Q_AgruparRomaneios->AddFieldDef("PLACA_VEICULO", db::FieldType::String, 8);
    Q_AgruparRomaneios->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    DS_AgruparRomaneios = NovaFonte(this, "DS_AgruparRomaneios", Q_AgruparRomaneios);
}

// ---- helpers -------------------------------------------------------------------------------

double TF_Faturamento::ParametroNumero(const char* campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    db::Field* f = Q_Parametros->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsFloat();
}

bool TF_Faturamento::RamoFaturaComData(double empresaRomaneio) {
    std::string ramo = core::UpperCase(RamoAtividadeEmpresa(empresaRomaneio));
    return ramo == "FRIG" || ramo == "SOAP";
}

core::TDateTime TF_Faturamento::DataFaturamentoEscolhida() const {
    return core::DateOf(FparametroControleDataFaturamento == 1 ? edtDataFaturamentoControle->Date()
                                                               : edtDataFaturamento->Date());
}

// The chosen billing date must be open for the company.
void TF_Faturamento::VerificaDataFaturamento() {
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->Open();
    std::string situacao =
        Q_ControleDataFaturamento->IsEmpty() ? "" : Q_ControleDataFaturamento->FieldByName("SITUACAO")->AsString();
    if (situacao == "P" || situacao.empty())
        Aviso("Operação não permitida! A Data de Faturamento escolhida não foi aberta!");
    if (situacao == "F") Aviso("Operação não permitida! A Data de Faturamento escolhida está Fechada!");
}

// ---- "&Faturar" ----------------------------------------------------------------------------

void TF_Faturamento::b_faturarClick(ui::Component*) {
    const int marcados = QuantidadeRomaneiosSelecionados();
    if (marcados == 0) Aviso("Não foi selecionado um romaneio para gerar as notas fiscais.");
    if (marcados > 1) Aviso("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.");
    std::vector<LinhaMarcada> linhas = RomaneiosMarcados();
    if (linhas.empty() || !Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(linhas.back().romaneio))) return;
    const double romaneio = linhas.back().romaneio;

    if (ParametroInt("HORA_SAIDA_FATURAMENTO") == 1) {
        std::string saida = core::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA")->AsString());
        if (saida.empty() || saida == "0")
            Aviso("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar" + kAspas + ".");
        if (Q_Romaneio->FieldByName("EXPORTACAO")->AsInteger() == 1 &&
            core::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA_REMESSA")->AsString()).empty())
            Aviso("O horário de saída " + kAspas + "Simples Remessa" + kAspas +
                  " deve ser preenchido manualmente no Romaneio antes de faturar" + kAspas + ".");
    }
    if (Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString() != "A")
        Aviso("Para faturar o Romaneio deve estar com a situação " + kAspas + "Apto a Faturar" + kAspas + ".");
    if (FparametroControleDataFaturamento == 1) VerificaDataFaturamento();

    // The customers' taxpayer consultation, when a category of the orders asks for it.
    {
        auto q =
            NovaQuery({" SELECT COUNT(1) CONSULTA_SEFAZ ",
                       "   FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO, KORVA_VEN.CATEGORIA_PEDIDO CP ",
                       "  WHERE RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO ",
                       "    AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO ",
                       "    AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1 ",
                       "    AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO "});
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        q->Open();
        if (q->FieldByName("CONSULTA_SEFAZ")->AsFloat() > 0) {
            janelas::ResultadoConsultaSefaz r = janelas::ConsultaClienteSefaz(romaneio);
            if (r.bloqueado)
                Aviso("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + core::FloatToStr(romaneio) +
                          ") possui Cliente(s) Bloqueado(s). \r" + r.sMsg,
                      ui::mtError);
            if (r.qtdeNaoConsultado > 0) {
                if (!Sim("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                         "Faturar?"))
                    core::Abort();
                if (!janelas::ValidaPedidosSemConsulta()) core::Abort();
            }
        }
    }

    try {
        GeraArquivosExportacaoPedido(romaneio);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
    }

    double antecipado = 0;
    {
        auto q = NovaQuery({"SELECT NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO ",
                            "  FROM KORVA_VEN.CONTAINER C, KORVA_VEN.PEDIDO P ",
                            " WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO ",
                            "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        q->Open();
        if (!q->IsEmpty()) antecipado = Numero(q->FieldByName("FATURAMENTO_ANTECIPADO"));
    }

    if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
        if (!Sim("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido Anteriormente, porém "
                 "não foi encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja continuar?"))
            core::Abort();
        GeraLogKorva(romaneio);
    }

    if (antecipado != 0) {
        faturamentoAntecipado();
    } else if (core::UpperCase(LeConfiguracao("forma_faturamento").AsString()) != "P") {
        faturar();
    } else {
        janelas::ConsultaPedidos(*this, romaneio);
        if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    }

    LimpaEnviosArquivoFaturamento(romaneio);
    if (ParametroInt("PESQUISA_AUTOMATICA_ROMANEIO") != 1) ReabreRomaneios(romaneio);
    else Timer1->SetEnabled(true);
}

// ---- the run -------------------------------------------------------------------------------

void TF_Faturamento::faturar() {
    Timer1->SetEnabled(false);
    const double romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    const double empresaRomaneio = Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsFloat();
    const bool comData = RamoFaturaComData(empresaRomaneio);

    // Exported quantities must be those weighed without a reader.
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    Q_ItemPedidoExportacao->Open();
    for (Q_ItemPedidoExportacao->First(); !Q_ItemPedidoExportacao->Eof(); Q_ItemPedidoExportacao->Next()) {
        std::string descricao = Q_ItemPedidoExportacao->FieldByName("DESCRICAO_PRODUTO")->AsString();
        double exportada = Numero(Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_EXPORTADA"));
        Q_ValidaPedidoSemLeitor->Close();
        Q_ValidaPedidoSemLeitor->ParamByName("SEQUENCIAL_PEDIDO")
            ->SetAsFloat(Q_ItemPedidoExportacao->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        Q_ValidaPedidoSemLeitor->ParamByName("SEQUENCIAL_PRODUTO")
            ->SetAsFloat(Q_ItemPedidoExportacao->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat());
        Q_ValidaPedidoSemLeitor->Open();
        if (Q_ValidaPedidoSemLeitor->IsEmpty())
            Aviso("ATENÇÃO! Produto : " + descricao + ", não encontrato para o Faturamento!");
        double peso = Numero(Q_ValidaPedidoSemLeitor->FieldByName("QUANTIDADE_PESO"));
        if (core::DecimalValue(peso) != core::DecimalValue(exportada))
            Aviso("ATENÇÃO! O produto: " + descricao + ", possui a quantidade a faturar de ( " + Quantidade(peso) +
                  " ) e a quantidade exportada de ( " + Quantidade(exportada) + " ) !");
    }

    if (ParametroInt("FECHAMENTO_FRETE_FATURAMENTO") == 1) {
        auto q = NovaQuery({"SELECT CODIGO_MODALIDADE_FRETE, data_fechamento_frete ", "  FROM KORVA_VEN.ROMANEIO R",
                            " WHERE R.FRETE = 'E' ", "   AND NVL(R.VALOR_FRETE,0) = 0",
                            "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(std::int64_t(romaneio));
        q->Open();
        if (!q->IsEmpty() && Numero(q->FieldByName("CODIGO_MODALIDADE_FRETE")) == 0)
            Aviso("ATENÇÃO! Valor do Frete não informado no Romaneio.");
        if (Numero(Q_Romaneio->FieldByName("CODIGO_MODALIDADE_FRETE")) == 0 &&
            Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE")->IsNull())
            Aviso(
                "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o faturamento do "
                "Romaneio: " +
                core::FloatToStr(romaneio));
    }

    const bool marchant = Numero(Q_Romaneio->FieldByName("MARCHANT")) > 0;
    const bool distribuirC = Q_Romaneio->FieldByName("DISTRIBUIR")->AsString() == "C";
    if (ParametroStr("DISTRIBUICAO_MARCHANT") == "A" && (marchant || (distribuirC && comData))) {
        Q_Distribuicao->Close();
        Q_Distribuicao->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        Q_Distribuicao->Open();
        if (Q_Distribuicao->IsEmpty()) {
            ui::ShowMessage("É necessário fazer a distribuição! ");
            core::Abort();
        }
    }

    if (ParametroInt("DESABILITAR_PESAGEM_BALANCAO") == 0) {
        db::Field* pesagem = Q_Romaneio->FieldByName("ID_PESAGEM");
        if (pesagem->IsNull()) {
            if (Numero(Q_Romaneio->FieldByName("OBRIGA_CONFERENCIA_PESAGEM")) > 0)
                Aviso(
                    "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem "
                    "para continuar com o faturamento!",
                    ui::mtError);
        } else {
            auto q = NovaQuery({"SELECT P.ID_PESAGEM, ", "       TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY') DATA",
                                "  FROM KORVA_PEC.PESAGEM P", " WHERE NVL(P.PESO_BRUTO, 0) = 0",
                                "   AND P.ID_PESAGEM = :ID_PESAGEM"});
            q->ParamByName("ID_PESAGEM")->SetAsFloat(pesagem->AsFloat());
            q->Open();
            if (!q->IsEmpty())
                Aviso("ATENÇÃO! A Pesagem número " + q->FieldByName("ID_PESAGEM")->AsString() + " do dia " +
                      q->FieldByName("DATA")->AsString() + " não possui " + kAspas + "Peso Bruto" + kAspas +
                      " informado!");
        }
    }

    // The weighing against what was loaded on it: outside the tolerance the difference
    // is kept on every load list of the weighing until someone releases it.
    if (!ConfereDiferencaPeso(romaneio)) core::Abort();

    {
        auto q = NovaQuery({"SELECT /*PRG# 4405*/SUM(T.COUNT_TOTAL_PEDIDOS) COUNT_TOTAL_PEDIDOS,",
                            "       SUM(T.COUNT_PEDIDOS_PENDENTES) COUNT_PEDIDOS_PENDENTES", "  FROM (",
                            "SELECT 1 COUNT_TOTAL_PEDIDOS, CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END "
                            "COUNT_PEDIDOS_PENDENTES",
                            "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO",
                            " WHERE RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                            "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO",
                            "       ) T"});
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        q->Open();
        if (Numero(q->FieldByName("COUNT_TOTAL_PEDIDOS")) == Numero(q->FieldByName("COUNT_PEDIDOS_PENDENTES")))
            Aviso(
                "Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara faturar é necessário que "
                "haja pelo menos um pedido Aprovado.");
    }

    if (ui::MessageDlg("Confirma a geração do Faturamento ?", ui::mtInformation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        core::Abort();

    db::Database* banco = Q_Romaneio->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        LblMensagem->SetVisible(ParametroInt("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1);
        LblMensagem->SetCaption("Gerando o Faturamento...");
        ui::Application->ProcessMessages();

        auto bloco =
            comData
                ? NovaQuery({"BEGIN ", "  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ",
                             "                 FROM KORVA_VEN.ROMANEIO R ",
                             "                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ",
                             "                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP ",
                             "       KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data); ",
                             "  END LOOP;", "END;"})
                : NovaQuery({"BEGIN /*PRG# 4405*/ ", " KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); ", "END;"});
        bloco->ParamByName("seq_romaneio")->SetAsFloat(romaneio);
        if (comData) bloco->ParamByName("data")->SetAsDateTime(DataFaturamentoEscolhida());
        bloco->ExecSQL();

        Q_ContaTipoParametroCR->Close();
        Q_ContaTipoParametroCR->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        Q_ContaTipoParametroCR->Open();
        if (Numero(Q_ContaTipoParametroCR->FieldByName("QUANTIDADE_CONTAS")) <= 0 &&
            ParametroInt("INCLUIR_LINHA_DIGITAVEL_DANFE") == 1 &&
            Numero(Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS")) > 0) {
            LblMensagem->SetCaption("Atualizando Linha Digitável...");
            LblMensagem->SetCaption("Gerando Boleto para os Títulos do Romaneio " + core::FloatToStr(romaneio) +
                                    " ...");
            GeraBoletosRomaneio(true, romaneio);
            auto linha =
                NovaQuery({" begin ", "   korva_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio, ",
                           "                                                      :p_codigo_empresa);     ",
                           "   commit; ", " end;  "});
            linha->ParamByName("p_sequencial_romaneio")->SetAsFloat(romaneio);
            linha->ParamByName("p_codigo_empresa")->SetAsFloat(empresaRomaneio);
            linha->ExecSQL();
        }

        Q_Atualiza_Nr_Titulo->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
        Q_Atualiza_Nr_Titulo->ExecSQL();

        if (comData) {
            Q_ValidaRomaneio->Close();
            Q_ValidaRomaneio->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
            Q_ValidaRomaneio->Open();
            bool distribuirGravado =
                !Q_ValidaRomaneio->IsEmpty() && Q_ValidaRomaneio->FieldByName("DISTRIBUIR")->AsString() == "C";
            if (marchant || distribuirC || distribuirGravado) {
                if (ParametroStr("DISTRIBUICAO_MARCHANT") != "A") {
                    if (Sim("Deseja distribuir?")) {
                        distribuido = true;
                        TF_Gera_Nota_Saida* gera = ui::CreateForm<TF_Gera_Nota_Saida>(this, F_Gera_Nota_Saida);
                        try {
                            gera->ShowModal();
                        } catch (...) {
                            gera->Release();
                            throw;
                        }
                        gera->Release();
                    } else {
                        distribuido = false;
                    }
                } else {
                    distribuido = true;
                    auto notas = NovaQuery(
                        {" BEGIN /*PRG# 4405*/ ",
                         " KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio, :data); ", " END;  "});
                    notas->ParamByName("sequencial_romaneio")->SetAsFloat(romaneio);
                    notas->ParamByName("data")->SetAsDateTime(DataFaturamentoEscolhida());
                    notas->ExecSQL();
                    Q_Atualiza_Nr_Titulo_Marchant->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
                    Q_Atualiza_Nr_Titulo_Marchant->ExecSQL();
                }
            }
        }

        if (EmpresaGeraMDFeAutomatico(empresaRomaneio)) {
            auto mdfe =
                comData
                    ? NovaQuery({"BEGIN ", "  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ",
                                 "                 FROM KORVA_VEN.ROMANEIO R ",
                                 "                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ",
                                 "                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP ",
                                 "       KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(REG.SEQUENCIAL_ROMANEIO, 1); ",
                                 "  END LOOP;", "END;"})
                    : NovaQuery({"BEGIN  ", " KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); ", "END;"});
            mdfe->ParamByName("seq_romaneio")->SetAsFloat(romaneio);
            mdfe->ExecSQL();
        }

        EnviaReclassificacaoWebhook(core::FloatToStr(romaneio), "I");
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        LblMensagem->SetVisible(false);
        throw;
    }

    LblMensagem->SetCaption("Processamento Concluído!");
    ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
    LblMensagem->SetVisible(false);
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

void TF_Faturamento::faturamentoAntecipado() {
    const double romaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    double nota = 0;
    if (!janelas::FaturamentoAntecipadoContainer(*this, nota)) return;
    if (nota <= 0) {
        ui::MessageDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.", ui::mtError,
                       {ui::mbOK});
    } else {
        auto q = NovaQuery(
            {"BEGIN ", " KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(:SEQUENCIAL_ROMANEIO, :NOTA_ANTECIPADA); ",
             "END;"});
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
        q->ParamByName("NOTA_ANTECIPADA")->SetAsFloat(nota);
        q->ExecSQL();
    }
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

// ---- ICMS-ST retained before ---------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio) {
    auto q =
        NovaQuery({"SELECT /*PRG# 4405*/ NVL(SUM(CASE WHEN IG.CALCULA_ICMSST_RETIDO_ANT = 1 THEN 1 ELSE 0 END),0) QTDE",
                   "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR,",
                   "       KORVA_VEN.CLIENTE C, KORVA_MAT.ESTADO UF, KORVA_VEN.ITEM_GRUPO_ICMS IG",
                   " WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
                   "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO", "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                   "   AND UF.UF = C.UF", "   AND IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
                   "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                   "   AND UF.CODIGO_REGIAO_UF = IG.DESTINO", "   AND IG.CODIGO_SITUACAO_TRIBUTARIA  = '060'",
                   "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(ARomaneio);
    q->Open();
    return int(Numero(q->FieldByName("QTDE")));
}

bool TF_Faturamento::VerificaICMSRetido(double ASequencial) {
    auto q = NovaQuery({"SELECT I.SEQUENCIAL_PRODUTO, SUM(I.QUANTIDADE) QUANTIDADE ",
                        "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P",
                        " WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
                        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", " GROUP BY I.SEQUENCIAL_PRODUTO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(ASequencial);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        double material = RetornaMaterial(Numero(q->FieldByName("SEQUENCIAL_PRODUTO")));
        if (!ExisteQtdSuficiente(Numero(q->FieldByName("QUANTIDADE")), material, EmpresaEscolhida())) return false;
    }
    return true;
}

bool TF_Faturamento::ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa) {
    auto q = NovaQuery(
        {"SELECT SUM(I.QUANTIDADE) QUANTIDADE_TOTAL", "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N",
         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA", "   AND N.CODIGO_EMPRESA = :EMPRESA",
         "   AND I.CODIGO_MATERIAL = :MATERIAL", "   AND I.VALOR_ICMS_ST_RETIDO > 0",
         "   AND I.BASE_CALCULO_ICMS_ST_RETIDO > 0", "   AND I.QUANTIDADE > 0"});
    q->ParamByName("EMPRESA")->SetAsFloat(AEmpresa);
    q->ParamByName("MATERIAL")->SetAsFloat(AMaterial);
    q->Open();
    double total = q->IsEmpty() ? 0 : Numero(q->FieldByName("QUANTIDADE_TOTAL"));
    return core::DecimalValue(total) >= core::DecimalValue(AQtd);
}

double TF_Faturamento::RetornaMaterial(double ASequencial) {
    auto q = NovaQuery({"SELECT M.CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL M WHERE M.SEQUENCIAL_PRODUTO = :PRODUTO"});
    q->ParamByName("PRODUTO")->SetAsFloat(ASequencial);
    q->Open();
    return q->IsEmpty() ? 0 : Numero(q->FieldByName("CODIGO_MATERIAL"));
}

bool TF_Faturamento::GeraLogKorva(double sequencial) {
    Variant ativa = LeConfiguracao("ativa_log_auditoria");
    if (!ativa.IsNull() && !ativa.IsEmpty() && ativa.AsFloat() == 0) {
        Q_Log_Korva->ParamByName("FORM")->SetAsString("F_Faturamento");
        Q_Log_Korva->ParamByName("ACTION")->SetAsString("Insert");
        Q_Log_Korva->ParamByName("OBSERVACAO")
            ->SetAsString("SEQUENCIAL_ROMANEIO " + core::FloatToStr(sequencial) +
                          " - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi encontrado "
                          "quantidade suficiente de alguns produtos nas Notas de Entrada.");
        Q_Log_Korva->ExecSQL();
    }
    return false;
}

// ---- order-export files -----------------------------------------------------------------------

// The order-export procedures are looked up among this module's own entry points only.
// The module exports none of that kind, so a name found there belongs to another
// family (a print layout, DBSync...) and is refused like a missing one.
void TF_Faturamento::GeraArquivosExportacaoPedido(double romaneio) {
    auto q = NovaQuery(
        {"SELECT AF.COMANDO, PD.SEQUENCIAL_PEDIDO, PD.CODIGO_EMPRESA, :DIRETORIO DIRETORIO,",
         "       'D' SITUACAO_NOTA, 1 GERA_LOG",
         "  FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ROMANEIO RO, KORVA_VEN.CLIENTE C,",
         "       KORVA_VEN.ARQUIVO_FATURAMENTO AF", " WHERE RO.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO",
         "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO",
         "   AND C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE", "   AND AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO",
         "   AND AF.COMANDO IS NOT NULL", "   AND PD.SITUACAO = 'F'"});
    q->ParamByName("DIRETORIO")->SetAsString(DiretorioTemporarioWindows());
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        try {
            std::string nome = core::Trim(q->FieldByName("COMANDO")->AsString());
            const entrypoints::EntryPoint* ep = nome.empty() ? nullptr : entrypoints::Procura(nome);
            if (!ExportaPedido(ep)) throw ErroCarregandoDll();
        } catch (const ErroCarregandoDll&) {
            ui::MessageDlg("Não foi possível gerar os arquivos de Exportação de Pedido!", ui::mtError, {ui::mbOK});
        }
    }
}

// The private temporary folder of the settings, never the shared one.
std::string TF_Faturamento::DiretorioTemporarioWindows() {
    std::string pasta = PastaPreferencias();
    return pasta.size() > 260 ? pasta.substr(0, 260) : pasta;
}

void TF_Faturamento::LimpaEnviosArquivoFaturamento(double romaneio) {
    auto q = NovaQuery(
        {"DELETE KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO AF", " WHERE AF.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO",
         "                                  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO",
         "                                 WHERE RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
         "                                   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) "
         "= :SEQUENCIAL_ROMANEIO)",
         "   AND AF.SITUACAO_ENVIO = 0"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    q->ExecSQL();
}

// ---- boletos -------------------------------------------------------------------------------

void TF_Faturamento::GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio) {
    Q_Notas->Close();
    Q_Notas->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    Q_Notas->Open();
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    try {
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next()) {
            InsereClausulaIn(7, Variant(Q_Notas->FieldByName("ID_NOTA_FISCAL")->AsFloat()));
            InsereClausulaIn(9, Variant(Q_Notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat()));
        }
        Q_Documentos_Financeiros->Close();
        Q_Documentos_Financeiros->Open();
        double empresaNotas =
            Q_Documentos_Financeiros->IsEmpty() ? 0 : Numero(Q_Documentos_Financeiros->FieldByName("CODIGO_EMPRESA"));
        if (!Q_Notas->IsEmpty())
            janelas::GeraBoletos(*this, empresaNotas, somenteLinhaDigitavel, [this] { return BoletosHomologados(); });
    } catch (...) {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        throw;
    }
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
}

bool TF_Faturamento::BoletosHomologados() {
    auto q = NovaQuery(
        {"SELECT DISTINCT TR.ID_ESPECIE_COBRANCA,",
         "       nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente)) "
         "SEQUENCIAL_CONTA_CORRENTE,",
         "       cc.numero_conta || '-' || cc.digito conta", "  FROM KORVA_FIN.TITULO_RECEBER TR",
         "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA",
         "  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.CODIGO_BANCO",
         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE =",
         "       nvl(tr.seq_conta_correspondente, nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente))",
         " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)"});
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!BoletoHomologado(q->FieldByName("CONTA")->AsString(), true, Numero(q->FieldByName("ID_ESPECIE_COBRANCA")),
                              Numero(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE"))))
            return false;
    return true;
}

// ---- MDF-e and reclassification ------------------------------------------------------------

bool TF_Faturamento::EmpresaGeraMDFeAutomatico(double empresaRomaneio) {
    auto q = NovaQuery({" select nvl(t.gera_mdfe_automatico,0) gera_mdfe_automatico  ",
                        "   from korva_ven.transportadora t, korva_fis.empresa e ", "  where t.cgc = e.cgc ",
                        "    and e.codigo_empresa = :codigo_empresa "});
    q->ParamByName("codigo_empresa")->SetAsFloat(empresaRomaneio);
    q->Open();
    return !q->IsEmpty() && Numero(q->FieldByName("gera_mdfe_automatico")) == 1;
}

void TF_Faturamento::EnviaReclassificacaoWebhook(const std::string& romaneio, const std::string& situacao) {
    try {
        if (!RecursoIntegracaoHabilitado("BrivaltoWebhooks", "Reclassificacao")) return;
        if (!RomaneioComReclassificacao(core::StrToFloat(romaneio))) return;
        std::string resultado = janelas::PostReclassificacao(romaneio, situacao, "N", "FAT");
        if (resultado != "OK") throw core::Exception(resultado);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
    }
}

bool TF_Faturamento::RomaneioComReclassificacao(double romaneio) {
    auto q = NovaQuery({"SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO ip,",
                        "       KORVA_VEN.CONTA_CORRENTE_PRODUTO CCP, KORVA_MAT.MATERIAL M, KORVA_FIS.TIPO_ITEM_EFD TE",
                        " WHERE ip.sequencial_pedido = P.SEQUENCIAL_PEDIDO",
                        "   AND ip.seq_conta_corrente_entrada = CCP.SEQUENCIAL_CONTA_CORRENTE",
                        "   AND M.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO",
                        "   AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD",
                        "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
                        "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = ip.SEQUENCIAL_ITEM_PEDIDO",
                        "                  AND L.SEQUENCIAL_PRODUTO IS NOT NULL)",
                        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(romaneio);
    q->Open();
    return !q->IsEmpty();
}

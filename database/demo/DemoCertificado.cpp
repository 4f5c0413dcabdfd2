// The load certificate window's rows, added by SQL after every draw (so no drawn row moves):
// the frigorífico's SIF and a second plant's, each with its production line and its label
// numbering plant, and yesterday's invoiced load list of the frigorífico with the most
// printed notes (several customers) shipped in boxes and pieces read from the scales, every
// box a lot of one of the two plants; its products edible, inedible and unclassified (named
// for the invoice, the boneless cuts for the certificate too), its
// first three orders with certificate observations of 0, 100 and 300 characters and its
// last order of an agent with two customers there delivered to the other one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

using FT = db::FieldType;

// The company's own plant and a second one; the box number's last three characters name it.
struct Planta {
    const char* codigo;
    const char* sif;
    const char* linha;
};
const Planta kPlantas[] = {{"001", kSifFrigorifico, "DESOSSA - UNIDADE CAMPO GRANDE"},
                           {"002", kSifSegundaPlanta, "DESOSSA - UNIDADE CORUMBA"}};

const char* const kObservacao100 =
    "PRODUTOS DESTINADOS AO CONSUMO HUMANO. MANTER RESFRIADO DE 0 A 7 GRAUS. TRANSPORTE EM BAU ISOTERMICO";
const char* const kObservacao300 =
    "CARGA INSPECIONADA NA ORIGEM PELO SERVICO DE INSPECAO FEDERAL. PRODUTOS DE DUAS PLANTAS DO ESTABELECIMENTO, "
    "CADA LOTE COM SEU SIF NA ETIQUETA. DESCARGA SOB REFRIGERACAO NO ENTREPOSTO DO CLIENTE. MANTER A TEMPERATURA "
    "DE 0 A 7 GRAUS EM TODO O TRAJETO E APRESENTAR ESTE CERTIFICADO NA BARREIRA DO ESTADO";

struct ItemNota {
    std::int64_t item, pedidoItem, produto;
    std::string codigo;
    double quantidade, peso;
};

}  // namespace

std::int64_t RomaneioCertificado(db::Engine& e, core::TDateTime today) {
    const double ontem = core::DateOf(today) - 1;
    return Chave64(Escalar(
        e,
        "SELECT R.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = :E AND R.SITUACAO = 'F' "
        "AND TRUNC(R.DATA) = :D AND (SELECT COUNT(DISTINCT N.CODIGO_CLIENTE) FROM KORVA_MAT.NOTA_SAIDA N "
        "WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) > 1 "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "AND N.SITUACAO <> 'I') "
        "ORDER BY (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
        "DESC, R.SEQUENCIAL_ROMANEIO DESC",
        {BindChave("E", kEmpresaFrigorifico), BindData("D", ontem)}));
}

void CertificadoCarga(db::Engine& e, core::TDateTime today) {
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET SIF = :S WHERE CODIGO_EMPRESA = :E",
            {BindTexto("S", kSifFrigorifico), BindChave("E", kEmpresaFrigorifico)});
    for (size_t k = 0; k < 2; ++k) {
        Executa(e, "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, DESCRICAO, SIF) VALUES (:I, :D, :S)",
                {BindChave("I", k + 1), BindTexto("D", kPlantas[k].linha), BindTexto("S", kPlantas[k].sif)});
        Executa(
            e, "INSERT INTO KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_PLANTA, DESCRICAO, SIF) VALUES (:C, :D, :S)",
            {BindTexto("C", kPlantas[k].codigo), BindTexto("D", kPlantas[k].linha), BindTexto("S", kPlantas[k].sif)});
    }
    // Cuts and ribs go in boxes and are edible; the carcass stays inedible (as the purchase
    // prints have it); the quarters and offal are left unclassified.
    Executa(e,
            "UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1, ESPECIE_VOLUME = 'CAIXA' "
            "WHERE CODIGO_PRODUTO LIKE '02%' OR CODIGO_PRODUTO LIKE '03%'");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET ESPECIE_VOLUME = 'PECA' WHERE CODIGO_PRODUTO IN ('0101', '0102', '0103')");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET ESPECIE_VOLUME = 'CAIXA' WHERE CODIGO_PRODUTO LIKE '04%'");
    // The frigorífico's products print on the invoice under their names, and the boneless cuts
    // on the certificate under the inspection's name for them.
    Executa(e,
            "UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO WHERE DESCRICAO_FATURAMENTO IS NULL "
            "AND SUBSTR(CODIGO_PRODUTO, 1, 2) IN ('01', '02', '03', '04')");
    Executa(e,
            "UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_CERTIFICADO = 'CARNE BOVINA SEM OSSO RESFRIADA - ' || DESCRICAO "
            "WHERE CODIGO_PRODUTO LIKE '02%'");

    const std::int64_t romaneio = RomaneioCertificado(e, today);
    if (romaneio == 0) return;
    const double dia = core::DateOf(Numero(Escalar(
        e, "SELECT DATA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R", {BindChave("R", romaneio)})));

    // Observations on the first three orders; the last order of an agent with another
    // customer's order on the load list goes to that customer.
    std::vector<std::int64_t> pedidos;
    {
        db::Binds b{BindChave("R", romaneio)};
        db::ExecResult r = e.Execute(
            "SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'F' "
            "ORDER BY SEQUENCIAL_PEDIDO",
            b);
        while (r.rows && r.rows->Next()) pedidos.push_back(Chave64(r.rows->Get(0)));
    }
    const char* observacoes[] = {nullptr, kObservacao100, kObservacao300};
    for (size_t k = 0; k < pedidos.size() && k < 3; ++k)
        if (observacoes[k])
            Executa(e, "UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :O WHERE SEQUENCIAL_PEDIDO = :P",
                    {BindTexto("O", observacoes[k]), BindChave("P", pedidos[k])});
    Executa(
        e,
        "UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = (SELECT MIN(O.CODIGO_CLIENTE) FROM KORVA_VEN.PEDIDO O "
        "WHERE O.SEQUENCIAL_ROMANEIO = :R AND O.SITUACAO = 'F' AND O.CODIGO_REPRESENTANTE = "
        "KORVA_VEN.PEDIDO.CODIGO_REPRESENTANTE AND O.CODIGO_CLIENTE <> KORVA_VEN.PEDIDO.CODIGO_CLIENTE) "
        "WHERE SEQUENCIAL_PEDIDO = (SELECT MAX(P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P WHERE "
        "P.SEQUENCIAL_ROMANEIO = :R AND P.SITUACAO = 'F' AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO O "
        "WHERE O.SEQUENCIAL_ROMANEIO = :R AND O.SITUACAO = 'F' AND O.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
        "AND O.CODIGO_CLIENTE <> P.CODIGO_CLIENTE))",
        {BindChave("R", romaneio)});

    // The invoices' items and the order items they shipped (the invoice run keys its items as
    // the order's).
    std::vector<ItemNota> itens;
    {
        db::Binds b{BindChave("R", romaneio)};
        db::ExecResult r = e.Execute(
            "SELECT I.ID_ITEM_SAIDA_PRODUTO, NVL((SELECT IP.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO IP "
            "WHERE IP.SEQUENCIAL_ITEM_PEDIDO = I.ID_ITEM_SAIDA_PRODUTO AND IP.SEQUENCIAL_PEDIDO = "
            "N.SEQUENCIAL_PEDIDO), "
            "(SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = "
            "N.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)), I.SEQUENCIAL_PRODUTO, "
            "P.CODIGO_PRODUTO, "
            "I.QUANTIDADE, I.PESO FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I "
            "ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA JOIN KORVA_MAT.PRODUTO P "
            "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE N.SEQUENCIAL_ROMANEIO = :R "
            "ORDER BY N.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_SAIDA_PRODUTO",
            b);
        while (r.rows && r.rows->Next())
            itens.push_back({Chave64(r.rows->Get(0)), Chave64(r.rows->Get(1)), Chave64(r.rows->Get(2)),
                             r.rows->Get(3).Text(), Numero(r.rows->Get(4)), Numero(r.rows->Get(5))});
    }
    // The boxes and pieces: as many as the item counts (the closing's count), their weights
    // adding up to its kilos to the gram.
    std::vector<std::int64_t> caixas;
    size_t total = 0;
    for (const ItemNota& i : itens) {
        const std::int64_t gramas = std::llround(i.peso * 1000);
        const std::int64_t limite = EhPeca(i.codigo) ? 130000 : 30000;
        std::int64_t n = std::llround(i.quantidade);
        if (n < 1 || std::fabs(i.quantidade - double(n)) > 1e-9 || n > 999)
            n = std::clamp<std::int64_t>((gramas + limite - 1) / limite, 1, 999);
        caixas.push_back(n);
        total += size_t(n);
    }
    // Keys below the largest, so the weight import's and the invoice run's stay as they were.
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_VEN.ITEM_PEDIDO_LOTE", "ID_ITEM_PEDIDO_LOTE", total);
    const std::int64_t primeiroLote =
        Chave64(Escalar(e, "SELECT NVL(MAX(ID_LOTE_ENTRADA), 0) FROM KORVA_PCP.LOTE_ENTRADA")) + 1;
    size_t usadas = 0;
    for (size_t k = 0; k < itens.size(); ++k) {
        const ItemNota& i = itens[k];
        const Planta& planta = kPlantas[k % 2];
        const bool peca = EhPeca(i.codigo);
        const bool congelado = i.codigo.rfind("03", 0) == 0 || i.codigo.rfind("04", 0) == 0;
        const std::int64_t gramas = std::llround(i.peso * 1000);
        const std::int64_t n = caixas[k];
        for (std::int64_t c = 0; c < n; ++c, ++usadas) {
            const std::int64_t g = gramas / n + (c < gramas % n ? 1 : 0);
            const std::int64_t chave = chaves[usadas];
            char numero[32];
            std::snprintf(numero, sizeof numero, "%08lld%03lld%s", static_cast<long long>(i.item % 100000000),
                          static_cast<long long>(c + 1), planta.codigo);
            const double producao = dia - 1 - double(c % 3);
            const std::int64_t lote = primeiroLote + std::int64_t(usadas);
            const double linha = double(&planta - kPlantas + 1);
            Executa(e,
                    "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                    "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, ID_LOTE, QUANTIDADE, PESO, PESO_EMBALAGEM, DATA_PRODUCAO, "
                    "ID_ITEM_SAIDA_PRODUTO) VALUES (:I, :IP, :P, :C, :C, 1, :G, :E, :DP, :IS)",
                    {BindChave("I", chave), BindChave("IP", i.pedidoItem),
                     BindChave("P", i.produto), BindTexto("C", numero), BindNumero("G", double(g) / 1000),
                     BindNumero("E", peca ? 0 : 0.45), BindData("DP", producao), BindChave("IS", i.item)});
            Executa(
                e,
                "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                "ID_ITEM_SAIDA_PRODUTO, PESO) VALUES (:I, :IS, :G)",
                {BindChave("I", chave), BindChave("IS", i.item), BindNumero("G", double(g) / 1000)});
            Executa(e,
                    "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                    "DATA_ETIQUETA, DATA_PRODUCAO, DATA_VALIDADE, EXPEDIDO, QUANTIDADE, PESO_LIQUIDO, "
                    "ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, ID_LINHA_PRODUCAO) "
                    "VALUES (:L, :C, :P, :DP, :DP, :DV, 1, 1, :G, :I, :S, :LP)",
                    {BindChave("L", lote), BindTexto("C", numero), BindChave("P", i.produto),
                     BindData("DP", producao), BindData("DV", producao + (congelado ? 365 : 30)),
                     BindNumero("G", double(g) / 1000), BindChave("I", chave), BindTexto("S", planta.sif),
                     BindNumero("LP", linha)});
        }
    }
}

}  // namespace demo

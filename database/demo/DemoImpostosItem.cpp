// The tax codes a purchase item is checked against, by SQL after every draw (no draw): the
// ICMS situations with their taxation kinds (1 taxed, 2 exempt, 3 other, 5 tax
// substitution: taxed, with substitution, with a base reduction, exempt, not taxed, deferred
// "051", charged before by substitution "060", other "090"), the IPI situations of entry and
// exit, the PIS/COFINS situations of entry beside the exit ones, the entry CFOPs as entry
// operations within the state, across states and from abroad, the PIS/COFINS credit bases
// and credit types with the CFOPs that propose them, a supplier holding the injunction that
// takes the ICMS out of the PIS/COFINS base, and the agribusiness company deducting the ICMS
// from both bases.
#include <string>

#include "database/demo/DemoSql.h"

namespace demo {

void ImpostosItem(db::Engine& e) {
    const struct {
        const char* codigo;
        const char* descricao;
        int tipo, diferimento, substituicao, reducao;
    } icms[] = {
        {"000", "TRIBUTADA INTEGRALMENTE", 1, 0, 0, 0},
        {"010", "TRIBUTADA E COM COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA", 1, 0, 1, 0},
        {"020", "COM REDUCAO DE BASE DE CALCULO", 1, 0, 0, 1},
        {"040", "ISENTA", 2, 0, 0, 0},
        {"041", "NAO TRIBUTADA", 2, 0, 0, 0},
        {"051", "DIFERIMENTO", 3, 1, 0, 0},
        {"060", "ICMS COBRADO ANTERIORMENTE POR SUBSTITUICAO TRIBUTARIA", 5, 0, 0, 0},
        {"090", "OUTRAS", 3, 0, 0, 0},
    };
    for (const auto& s : icms) {
        // "020" and "090" are already there (the outgoing invoices name them).
        Executa(e,
                "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT :C, :D "
                "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE "
                "CODIGO_SITUACAO_TRIBUTARIA = :C)",
                {BindTexto("C", s.codigo), BindTexto("D", s.descricao)});
        Executa(e,
                "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = :T, DIFERIMENTO = :DI, "
                "SUBSTITUICAO_TRIBUTARIA = :ST, CODIGO_TIPO_REDUCAO = " +
                    std::string(s.reducao ? "1" : "NULL") + " WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                {BindNumero("T", s.tipo), BindNumero("DI", s.diferimento), BindNumero("ST", s.substituicao),
                 BindTexto("C", s.codigo)});
    }

    const struct {
        const char* codigo;
        const char* descricao;
        const char* operacao;
        int tipo, zero;
    } ipi[] = {
        {"00", "ENTRADA COM RECUPERACAO DE CREDITO", "E", 1, 0},
        {"01", "ENTRADA TRIBUTADA COM ALIQUOTA ZERO", "E", 1, 1},
        {"02", "ENTRADA ISENTA", "E", 2, 0},
        {"03", "ENTRADA NAO TRIBUTADA", "E", 2, 0},
        {"49", "OUTRAS ENTRADAS", "E", 3, 0},
        {"50", "SAIDA TRIBUTADA", "S", 1, 0},
        {"53", "SAIDA NAO TRIBUTADA", "S", 2, 0},
        {"99", "OUTRAS SAIDAS", "S", 3, 0},
    };
    for (const auto& s : ipi)
        Executa(e,
                "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES (:C, :D, :O, :T, :Z)",
                {BindTexto("C", s.codigo), BindTexto("D", s.descricao), BindTexto("O", s.operacao),
                 BindNumero("T", s.tipo), BindNumero("Z", s.zero)});

    // Entry codes beside the exit ones (1 and 6); the basic credit at 1,65 % and 7,6 % of the
    // non-cumulative regime lowers the stock's average cost.
    const struct {
        int codigo;
        const char* descricao;
        int tipo, zero, custo;
        double pis, cofins;
    } pisCofins[] = {
        {50, "CREDITO VINCULADO A RECEITA TRIBUTADA", 1, 0, 1, 1.65, 7.6},
        {70, "OPERACAO DE AQUISICAO SEM DIREITO A CREDITO", 2, 0, 0, 0, 0},
        {73, "OPERACAO DE AQUISICAO A ALIQUOTA ZERO", 1, 1, 0, 0, 0},
        {98, "OUTRAS OPERACOES DE ENTRADA", 3, 0, 0, 0, 0},
    };
    for (const auto& s : pisCofins)
        Executa(e,
                "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                "OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, INCIDE_CUSTO_MEDIO, "
                "ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES (:C, :D, 'E', :T, :Z, :CM, :P, :CO)",
                {BindNumero("C", s.codigo), BindTexto("D", s.descricao), BindNumero("T", s.tipo),
                 BindNumero("Z", s.zero), BindNumero("CM", s.custo), BindNumero("P", s.pis),
                 BindNumero("CO", s.cofins)});

    // Entry CFOPs: 1xxx within the state, 2xxx across states, 3xxx from abroad.
    const struct {
        int codigo;
        const char* descricao;
    } cfops[] = {
        {1101, "COMPRA PARA INDUSTRIALIZACAO"},
        {1102, "COMPRA PARA COMERCIALIZACAO"},
        {2101, "COMPRA PARA INDUSTRIALIZACAO FORA DO ESTADO"},
        {2102, "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO"},
        {3101, "COMPRA PARA INDUSTRIALIZACAO DO EXTERIOR"},
    };
    for (const auto& c : cfops)
        Executa(e,
                "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME) VALUES (:C, :D, :D)",
                {BindNumero("C", c.codigo), BindTexto("D", c.descricao)});
    Executa(e, "UPDATE KORVA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E', TIPO_NATUREZA = CASE "
               "WHEN CODIGO_NATUREZA_OPERACAO < 2000 THEN 'DE' WHEN CODIGO_NATUREZA_OPERACAO < 3000 THEN 'FE' "
               "ELSE 'EI' END WHERE CODIGO_NATUREZA_OPERACAO BETWEEN 1000 AND 3999");

    const struct {
        int codigo;
        const char* descricao;
    } bases[] = {
        {1, "AQUISICAO DE BENS PARA REVENDA"},
        {2, "AQUISICAO DE BENS UTILIZADOS COMO INSUMO"},
        {3, "AQUISICAO DE SERVICOS UTILIZADOS COMO INSUMO"},
    },
      tipos[] = {
          {101, "ALIQUOTA BASICA"},
          {106, "PRESUMIDO DA AGROINDUSTRIA"},
      };
    for (const auto& b : bases)
        Executa(e, "INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (:C, :D)",
                {BindNumero("C", b.codigo), BindTexto("D", b.descricao)});
    for (const auto& t : tipos)
        Executa(e, "INSERT INTO KORVA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (:C, :D)",
                {BindNumero("C", t.codigo), BindTexto("D", t.descricao)});
    // Goods for industry are inputs, goods for resale resale; the carriage bought an input
    // service. The basic credit first; cattle for industry may take the presumed one too.
    const struct {
        int cfop, base, tipo;
    } creditos[] = {
        {1101, 2, 101}, {1101, 0, 106}, {1102, 1, 101}, {2101, 2, 101},
        {2102, 1, 101}, {3101, 2, 101}, {2352, 3, 101},
    };
    for (const auto& c : creditos) {
        if (c.base)
            Executa(e,
                    "INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) "
                    "VALUES (:N, :B)",
                    {BindNumero("N", c.cfop), BindNumero("B", c.base)});
        Executa(e,
                "INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (:N, :T)",
                {BindNumero("N", c.cfop), BindNumero("T", c.tipo)});
    }

    Executa(e, "UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 9005");
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 3");
}

}  // namespace demo

// The social-security retention and ICMS-relief registers an entry item needs, added after
// every other row (no draw): the entry retention type "INSS RETIDO NA FONTE" of the REINF
// (11 %, 3.5 % on a supplier's gross revenue, 4/3/2 % for 15/20/25 years of special
// retirement), a judicial process of company 1 with its injunction (suspension indicator 01)
// and an administrative one with a deposit (03), company 1's benefit for its deferred ICMS
// situation 051 and the relieved-ICMS adjustment code of the goods-purchase category in MS;
// the entry tax types Brazil allows, and Paraguay's IVA (type 90) it does not.
// No invoice or item is added: the invoices' item counts and the sessions' lists stay. Keys
// no row holds; the processes' sequences are drawn past them.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

void AvancaSequencia(db::Engine& e, const std::string& sequencia, const std::string& tabela, const std::string& coluna) {
    const double maior = Numero(Escalar(e, "SELECT NVL(MAX(" + coluna + "), 0) FROM " + tabela));
    while (Numero(Escalar(e, "SELECT " + sequencia + ".NEXTVAL FROM DUAL")) < maior) {
    }
}

// One row under a key no row holds (:K), its sequence drawn past it.
void InsereComChave(db::Engine& e, const std::string& tabela, const std::string& coluna, const std::string& sequencia,
                    const std::string& sql) {
    const std::int64_t chave = ChavesLivres(e, tabela, coluna, 1)[0];
    Executa(e, sql, {BindChave("K", chave)});
    AvancaSequencia(e, sequencia, tabela, coluna);
}

}  // namespace

void ItemImpostos2(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").IsNull()) return;
    const std::int64_t tipo = ChavesLivres(e, "KORVA_FIS.TIPO_IMPOSTO", "CODIGO_TIPO_IMPOSTO", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, "
            "REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_15_ANOS, REINF_ALIQUOTA_20_ANOS, "
            "REINF_ALIQUOTA_25_ANOS, PERMITIR_ALIQUOTAS_DIVERSAS, PERMITIR_TODAS_CATEGORIAS) "
            "VALUES (:T, 'INSS RETIDO NA FONTE', 1, 1, 11, 3.5, 4, 3, 2, 0, 1)",
            {BindChave("T", tipo)});
    // The tax types each country allows: Brazil lists every entry type of the demo but the
    // IVA, an entry tax of Paraguay's list only, which a purchase of a Brazilian company
    // refuses.
    Executa(e, "INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, PERMITIR_TODAS_CATEGORIAS) "
               "VALUES (90, 'IVA', 1, 1)");
    if (Escalar(e, "SELECT 1 FROM KORVA_FIS.PAIS WHERE CODIGO_PAIS = 5860").IsNull())
        Executa(e, "INSERT INTO KORVA_FIS.PAIS (CODIGO_PAIS, NOME) VALUES (5860, 'PARAGUAI')");
    Executa(e, "INSERT INTO KORVA_FIS.PAIS_TIPO_IMPOSTO (CODIGO_PAIS, CODIGO_TIPO_IMPOSTO) "
               "SELECT 1058, CODIGO_TIPO_IMPOSTO FROM KORVA_FIS.TIPO_IMPOSTO WHERE ENTRADA = 1 AND CODIGO_TIPO_IMPOSTO <> 90");
    Executa(e, "INSERT INTO KORVA_FIS.PAIS_TIPO_IMPOSTO (CODIGO_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (5860, 90)");

    struct Processo {
        int tipo;  // 1 administrative, 2 judicial
        const char* numero;
        const char* indicativo;
        int decisao;  // days before today
    };
    const std::vector<Processo> processos{{2, "50012345620244036100", "01", 90}, {1, "10880721458202311000", "03", 200}};
    const std::vector<std::int64_t> chaves = ChavesLivres(e, "KORVA_FIS.REINF_PROCESSO", "ID_REINF_PROCESSO", 2);
    const std::vector<std::int64_t> suspensoes =
        ChavesLivres(e, "KORVA_FIS.REINF_PROCESSO_SUSPENSAO", "ID_REINF_PROCESSO_SUSPENSAO", 2);
    for (size_t k = 0; k < processos.size(); ++k) {
        const Processo& p = processos[k];
        Executa(e,
                "INSERT INTO KORVA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, "
                "NUMERO_PROCESSO, INICIO_VALIDADE) VALUES (:I, 1, :T, :N, :D)",
                {BindChave("I", chaves[k]), BindNumero("T", p.tipo), BindTexto("N", p.numero),
                 BindData("D", hoje - p.decisao - 30)});
        Executa(e,
                "INSERT INTO KORVA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, "
                "CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO, DATA_DECISAO) VALUES (:S, :I, 1, :C, :D)",
                {BindChave("S", suspensoes[k]), BindChave("I", chaves[k]),
                 BindTexto("C", p.indicativo), BindData("D", hoje - p.decisao)});
    }
    AvancaSequencia(e, "KORVA_FIS.SQ_REINF_PROCESSO", "KORVA_FIS.REINF_PROCESSO", "ID_REINF_PROCESSO");
    AvancaSequencia(e, "KORVA_FIS.SQ_REINF_PROCESSO_SUSPENSAO", "KORVA_FIS.REINF_PROCESSO_SUSPENSAO",
                    "ID_REINF_PROCESSO_SUSPENSAO");

    // The benefit only where the deferred situation is registered; the adjustment code of the
    // goods purchases (category 101) in the company's state.
    if (!Escalar(e, "SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '051'").IsNull())
        InsereComChave(e, "KORVA_FIS.EMPRESA_BENEFICIO_ICMS", "ID_EMPRESA_BENEFICIO_ICMS",
                       "KORVA_FIS.SQ_EMPRESA_BENEFICIO_ICMS",
                       "INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (ID_EMPRESA_BENEFICIO_ICMS, CODIGO_EMPRESA, "
                       "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO) VALUES (:K, 1, '051', 'MS810001')");
    if (!Escalar(e, "SELECT 1 FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE NUMERO_CATEGORIA = 101").IsNull())
        InsereComChave(e, "KORVA_MAT.CATEGORIA_AJUSTES_EFD", "ID_CATEGORIA_AJUSTES_EFD", "KORVA_MAT.SQ_CATEGORIA_AJUSTES_EFD",
                       "INSERT INTO KORVA_MAT.CATEGORIA_AJUSTES_EFD (ID_CATEGORIA_AJUSTES_EFD, "
                       "SEQUENCIAL_CATEGORIA_ENTRADA, UF, FINALIDADE, CODIGO_AJUSTE) VALUES (:K, 101, 'MS', 'ID', "
                       "'MS020001')");
}

}  // namespace demo

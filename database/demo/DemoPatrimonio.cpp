// A purchase item's fixed assets and cost shares: two entry categories that keep assets and
// credit their ICMS through CIAP (operation 'A', 48 instalments; 'T', the number chosen), two
// apportionment tables (60/40 over two cost objects, thirds over three), and a carrier's trip
// with three expenses on company 1's fuel account, not yet charged to any invoice item. Keys
// from the free ones of each table; the categories after the last one, so no list shifts.
#include <string>
#include <tuple>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

void Patrimonio(db::Engine& e) {
    const std::int64_t categoria = Chave64(Escalar(e, "SELECT NVL(MAX(NUMERO_CATEGORIA), 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA"));
    const struct {
        const char* descricao;
        const char* operacao;
    } categorias[] = {{"COMPRA DE ATIVO IMOBILIZADO CIAP", "A"}, {"TRANSFERENCIA DE ATIVO IMOBILIZADO CIAP", "T"}};
    std::int64_t n = categoria;
    for (const auto& c : categorias)
        Executa(e,
                "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (NUMERO_CATEGORIA, DESCRICAO, ATIVA, ID_MODELO_DOCUMENTO_EFD, "
                "ESTOQUE, CREDITA_ICMS, CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL, CREDITO_ICMS_ATIVO_PERMANENTE) "
                "VALUES (:N, :D, 1, 55, 0, 1, 1, :O, 1)",
                {BindNumero("N", static_cast<double>(++n)), BindTexto("D", c.descricao), BindTexto("O", c.operacao)});

    // The cost objects and the commitment the tables share to: the first of each there is.
    const db::Value empenho = Escalar(e, "SELECT MIN(CODIGO_EMPENHO) FROM KORVA_GER.EMPENHO");
    std::vector<std::int64_t> objetos;
    {
        db::Binds nada;
        db::ExecResult r = e.Execute("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO", nada);
        while (r.rows && r.rows->Next() && objetos.size() < 3) objetos.push_back(Chave64(r.rows->Get(0)));
    }
    if (objetos.size() == 3 && !empenho.IsNull()) {
        const auto tabelas = ChavesLivres(e, "KORVA_GER.TABELA_RATEIO", "ID_TABELA_RATEIO", 2);
        const auto linhas = ChavesLivres(e, "KORVA_GER.TABELA_RATEIO_ITEM", "ID_TABELA_RATEIO_ITEM", 5);
        Executa(e, "INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (:T, 'ADMINISTRATIVO E INDUSTRIAL')",
                {BindChave("T", tabelas[0])});
        Executa(e, "INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (:T, 'TRES SETORES EM TERCOS')",
                {BindChave("T", tabelas[1])});
        const struct {
            int tabela, objeto;
            double percentual;
        } partes[] = {{0, 0, 60}, {0, 1, 40}, {1, 0, 33.3333}, {1, 1, 33.3333}, {1, 2, 33.3334}};
        size_t i = 0;
        for (const auto& p : partes)
            Executa(e,
                    "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                    "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (:I, :T, :E, :O, :P)",
                    {BindNumero("I", static_cast<double>(linhas[i++])),
                     BindNumero("T", static_cast<double>(tabelas[static_cast<size_t>(p.tabela)])),
                     BindNumero("E", Numero(empenho)),
                     BindNumero("O", static_cast<double>(objetos[static_cast<size_t>(p.objeto)])),
                     BindNumero("P", p.percentual)});
    }

    // The carrier's trip: diesel twice and a toll, on company 1's first account.
    const db::Value conta = Escalar(e, "SELECT MIN(CODIGO_CONTA_CONTABIL) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = 1");
    // The carrier: the last supplier whose CT-e company 1 took in.
    const db::Value fornecedor = Escalar(
        e, "SELECT MAX(N.CODIGO_FORNECEDOR) FROM KORVA_MAT.NOTA_ENTRADA N JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
           "ON C.NUMERO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA WHERE C.EH_FRETE = 1 AND N.CODIGO_EMPRESA = 1");
    if (conta.IsNull() || fornecedor.IsNull() || objetos.empty()) return;
    const std::int64_t viagem = ChavesLivres(e, "KORVA_FIS.CTE_VIAGEM", "ID_CTE_VIAGEM", 1)[0];
    Executa(e, "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (:V, 1)",
            {BindChave("V", viagem)});
    const auto despesas = ChavesLivres(e, "KORVA_FIS.CTE_VIAGEM_DESPESA", "ID_CTE_VIAGEM_DESPESA", 3);
    const struct {
        double litros, valor;
    } linhas[] = {{80, 420.50}, {25, 130.25}, {0, 49.25}};
    for (size_t i = 0; i < 3; ++i)
        Executa(e,
                "INSERT INTO KORVA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, "
                "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, QUANTIDADE, DESPESA_VALOR) VALUES (:I, :V, :F, :C, :O, :Q, :D)",
                {BindNumero("I", static_cast<double>(despesas[i])), BindChave("V", viagem),
                 BindNumero("F", Numero(fornecedor)), BindNumero("C", Numero(conta)),
                 BindChave("O", objetos[0]), BindNumero("Q", linhas[i].litros),
                 BindNumero("D", linhas[i].valor)});
    // The sequences hand out keys after the rows made here.
    for (const auto& [seq, tabela, coluna] :
         {std::tuple{"KORVA_FIS.SQ_CTE_VIAGEM_DESPESA", "KORVA_FIS.CTE_VIAGEM_DESPESA", "ID_CTE_VIAGEM_DESPESA"}}) {
        const double maior = Numero(Escalar(e, std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela));
        while (Numero(Escalar(e, std::string("SELECT ") + seq + ".NEXTVAL FROM DUAL")) < maior) {
        }
    }
}

}  // namespace demo

// A customer network for the store-network distribution, added by SQL after the draws (no
// draw of its own, so the rows the seed gave stay as they were): the customer of the
// frigorífico's order that is approved and still open today becomes a head office (its
// own CNPJ as the network's), and four stores of its CNPJ root (branches 0002 to 0005,
// check digits worked out) open beside it in its city, served by its agents; the last
// store is blocked since last week. A customer drawn as a natural person has no network:
// nothing is added then. The approved open order of the head office is the one a clerk
// splits among the stores.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

std::string SoDigitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

void Rede(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    db::Binds dia{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje)}};
    const db::Value cliente = Escalar(
        e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'A' AND "
           "FECHADO = 0 AND TRUNC(DATA_EMISSAO) = :D",
        dia);
    if (cliente.IsNull()) return;
    const std::string matriz = N(Chave64(cliente));
    const db::Value cgc = Escalar(e, "SELECT CGC FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = " + matriz);
    const std::string digitos = cgc.IsText() ? SoDigitos(cgc.Text()) : std::string();
    if (digitos.size() != 14) return;
    Executa(e, "UPDATE KORVA_VEN.CLIENTE SET CGC_MATRIZ = CGC WHERE CODIGO_CLIENTE = " + matriz);
    // The network's order is still being split: typed with the wholesale table at 30 days
    // (as a clerk enters one today), with no delivery date of its own (each store agrees
    // its day), its goods will go through the reader and none was loaded by hand, so a clerk
    // without the expedition's right may change it.
    const std::string pedido = "(SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND "
                               "SITUACAO = 'A' AND FECHADO = 0 AND TRUNC(DATA_EMISSAO) = :D AND CODIGO_CLIENTE = " +
                               matriz + ")";
    Executa(e, "UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_PEDIDO = " + pedido, dia);
    Executa(e, "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2, SEQUENCIAL_CONDICAO_PAGAMENTO = (SELECT "
               "MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM KORVA_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = "
               "'30'), DATA_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = " + pedido,
            dia);
    std::int64_t codigo = Chave64(Escalar(e, "SELECT NVL(MAX(CODIGO_CLIENTE), 0) FROM KORVA_VEN.CLIENTE"));
    std::int64_t entidade = Chave64(Escalar(e, "SELECT NVL(MAX(ID_ENTIDADE), 0) FROM KORVA_VEN.ENTIDADE"));
    const struct {
        const char* fantasia;
        const char* bairro;
    } lojas[] = {{"LOJA CENTRO", "CENTRO"}, {"LOJA JARDIM", "JARDIM DOS ESTADOS"},
                 {"LOJA VILA NOVA", "VILA NOVA"}, {"LOJA PORTO SECO", "PORTO SECO"}};
    int filial = 1;
    for (const auto& l : lojas) {
        const std::string c = N(++codigo), ent = N(++entidade);
        const std::string doc = Cnpj(digitos.substr(0, 8), "000" + std::to_string(++filial));
        Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, ATIVA, "
                   "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF) SELECT " + ent + ", " + ent + ", C.RAZAO_SOCIAL || ' - "
                   "FILIAL " + std::to_string(filial) + "', '" + l.fantasia + "', '" + doc + "', 1, C.ENDERECO, "
                   "TO_CHAR(" + std::to_string(100 * filial) + "), '" + l.bairro + "', C.CEP, C.CIDADE, C.UF "
                   "FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = " + matriz);
        Executa(e, "INSERT INTO KORVA_VEN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE, "
                   "RAZAO_SOCIAL, NOME_FANTASIA, CGC, CGC_MATRIZ, CIDADE, UF, ENDERECO, NUMERO, CEP, BAIRRO, "
                   "TIPO_PESSOA, SEQUENCIAL_REGIAO_VENDA, TIPO_LIMITE_PEDIDO) SELECT " + c + ", " + ent + ", "
                   "C.SEQUENCIAL_SITUACAO_CLIENTE, C.RAZAO_SOCIAL || ' - FILIAL " + std::to_string(filial) + "', '" +
                       l.fantasia + "', '" + doc + "', C.CGC, C.CIDADE, C.UF, C.ENDERECO, TO_CHAR(" +
                       std::to_string(100 * filial) + "), C.CEP, '" + l.bairro + "', C.TIPO_PESSOA, "
                   "C.SEQUENCIAL_REGIAO_VENDA, C.TIPO_LIMITE_PEDIDO FROM KORVA_VEN.CLIENTE C "
                   "WHERE C.CODIGO_CLIENTE = " + matriz);
        Executa(e, "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
                   "SELECT " + c + ", CODIGO_REPRESENTANTE FROM KORVA_FIN.CLIENTE_REPRESENTANTE "
                   "WHERE CODIGO_CLIENTE = " + matriz);
    }
    Executa(e, "INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, "
               "MOTIVO, USUARIO) SELECT NVL(MAX(ID_HISTORICO_BLOQUEIO), 0) + 1, " + N(codigo) + ", :D - 6, 'B', "
               "'TITULOS EM ATRASO', 'KORVA' FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
            dia);
}

}  // namespace demo

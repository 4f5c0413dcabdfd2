/*
 * Builds the rows tests start from. Each builder fills a Row with defaults, lets Junta lay the
 * caller's columns over them, then hands it to TestDatabase::Insert, so the caller's value wins.
 */
#include "testing/db/Linhas.h"

namespace testing_db {

// Names match exactly, while Insert upper-cases them later: "uf" would not replace "UF" but add a
// second UF column. A column repeated in extra keeps its last value.
void Junta(Row& linha, const Row& extra) {
    for (const auto& [coluna, valor] : extra) {
        bool trocou = false;
        for (auto& [outra, atual] : linha)
            if (outra == coluna) atual = valor, trocou = true;
        if (!trocou) linha.push_back({coluna, valor});
    }
}

void Empresa(TestDatabase& t, int codigo, const std::string& ramo, const Row& extra) {
    Row r{{"CODIGO_EMPRESA", codigo}, {"RAMO_ATIVIDADE", ramo}};
    Junta(r, extra);
    t.Insert("KORVA_FIS.EMPRESA", r);
}

void Cliente(TestDatabase& t, int codigo, const std::string& uf, const Row& extra) {
    Row r{{"CODIGO_CLIENTE", codigo}, {"UF", uf}};
    Junta(r, extra);
    t.Insert("KORVA_VEN.CLIENTE", r);
}

// The items and the returned key use sequencial, even if colunas replaces SEQUENCIAL_PEDIDO.
int Pedido(TestDatabase& t, int sequencial, const Row& colunas, const std::vector<Row>& itens) {
    Row p{{"SEQUENCIAL_PEDIDO", sequencial}, {"NUMERO_PEDIDO", sequencial}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}};
    Junta(p, colunas);
    t.Insert("KORVA_VEN.PEDIDO", p);
    for (const Row& item : itens) {
        Row i{{"SEQUENCIAL_PEDIDO", sequencial}};
        Junta(i, item);
        bool temChave = false;
        for (const auto& [coluna, _] : i) temChave = temChave || coluna == "SEQUENCIAL_ITEM_PEDIDO";
        // Read after the previous item was inserted, so keys follow on: in an empty table NVL
        // gives 0, and two items get 1 and 2.
        if (!temChave)
            i.insert(i.begin(), {"SEQUENCIAL_ITEM_PEDIDO",
                                 t.Scalar("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) + 1 FROM KORVA_VEN.ITEM_PEDIDO")});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", i);
    }
    return sequencial;
}

void ParametrosNFe(TestDatabase& t, int empresa, const ServidorEdoc& servidor, const Row& extra) {
    Row r{{"CODIGO_EMPRESA", empresa},         {"EDOC_HOST", servidor.host},
          {"EDOC_PORTA", servidor.porta},      {"EDOC_GRUPO", servidor.grupo},
          {"EDOC_USUARIO", servidor.usuario},  {"EDOC_SENHA", servidor.senha}};
    Junta(r, extra);
    t.Insert("KORVA_NFE.PARAMETROS", r);
}

}  // namespace testing_db

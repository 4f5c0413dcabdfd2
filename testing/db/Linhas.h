#pragma once
// Builders of the rows most tests start from: a company with its line of business, a
// customer in a state, an order with its items, and the NF-e parameters pointed at a
// document-manager server (the loopback fake). Each writes only the columns that make the
// row what it is; the extra columns replace those of the same name or are added, so a test
// still writes, in its own text, the columns that show its fault.
#include <string>
#include <vector>

#include "testing/db/DatabaseFixture.h"

namespace testing_db {

// The extra columns replace the row's columns of the same name; the others are added.
void Junta(Row& linha, const Row& extra);

// KORVA_FIS.EMPRESA: the company and its line of business ("FRIG", "SOAP", "AGRI"...).
void Empresa(TestDatabase& t, int codigo, const std::string& ramo = "FRIG", const Row& extra = {});

// KORVA_VEN.CLIENTE: the customer and its state.
void Cliente(TestDatabase& t, int codigo, const std::string& uf, const Row& extra = {});

// KORVA_VEN.PEDIDO, an open order ("A") of company 1 numbered as its key unless the columns
// say otherwise, and its items in KORVA_VEN.ITEM_PEDIDO, each given the order's key (and,
// when the item does not name one, the next free item key). Returns the order's key.
int Pedido(TestDatabase& t, int sequencial, const Row& colunas = {}, const std::vector<Row>& itens = {});

// Where a company's documents go: a document-manager server and its identification.
struct ServidorEdoc {
    std::string host;
    int porta = 0;
    std::string grupo, usuario, senha;
};

// KORVA_NFE.PARAMETROS of a company, pointed at the server.
void ParametrosNFe(TestDatabase& t, int empresa, const ServidorEdoc& servidor, const Row& extra = {});

}  // namespace testing_db

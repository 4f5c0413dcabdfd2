// The average cost over a complement chain reads and writes only the rows it is about: each
// invoice's item of the material, and the item being worked. Decoy rows of another material in
// the chain's first invoice and another invoice's items stand beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/xmlimport/CustoMedioImportacao.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"

namespace {

using namespace xmlimport;

class MutantesCustoMedioImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }

    void Nota(std::int64_t seq, int numero, double totalProdutos, int complementa = 0) {
        testing_db::Row r{{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", numero},
                          {"SERIE", "1"}, {"CODIGO_FORNECEDOR", 10}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                          {"TOTAL_PRODUTOS", totalProdutos}, {"DESCONTOS", 0}, {"DESPESAS_ACESSORIAS", 0},
                          {"FRETE", 0}, {"SITUACAO", "A"}};
        if (complementa != 0) {
            r.push_back({"NOTA_COMPLEMENTO", complementa});
            r.push_back({"SERIE_COMPLEMENTO", "1"});
        }
        t.Insert("KORVA_MAT.NOTA_ENTRADA", r);
    }
    void Item(std::int64_t seqItem, std::int64_t seqNota, std::int64_t material, double quantidade,
              double mercadoria, double unitario) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", seqItem}, {"SEQUENCIAL_NOTA_ENTRADA", seqNota},
                                            {"CODIGO_MATERIAL", material}, {"QUANTIDADE_UND", quantidade},
                                            {"VALOR_MERCADORIA", mercadoria}, {"VALOR_UNITARIO", unitario}});
    }
    std::vector<std::string> Unitarios() {
        auto q = NovaQuery({"SELECT SEQUENCIAL_ITEM_ENTRADA, VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA"
                            " ORDER BY SEQUENCIAL_ITEM_ENTRADA"});
        q->Open();
        std::vector<std::string> r;
        for (; !q->Eof(); q->Next()) r.push_back(q->Fields(0)->AsString() + "|" + q->Fields(1)->AsString());
        return r;
    }
};

// Invoice 100 holds 10 boxes (1001) at 300,00 before 100 kg of paper (1000) at 1.000,00; its
// price complement 101 holds the paper's 50,00. The complement's paper costs
// (1.000,00 + 50,00) / 100 = 10,50, not the box's (300,00 + 50,00) / 10; the items of
// invoice 100 keep the unit costs they had.
TEST_F(MutantesCustoMedioImportacao, TheChainTakesTheMaterialsItemAndWritesOnlyTheInvoicesItems) {
    Nota(1, 100, 1300);
    Item(11, 1, 1001, 10, 300, 30);
    Item(12, 1, 1000, 100, 1000, 10);
    Nota(2, 101, 50, 100);
    Item(21, 2, 1000, 0, 50, 0);
    EXPECT_EQ(AtualizaDadosCustoMedioUnitario(2), 1);
    EXPECT_EQ(Unitarios(), (std::vector<std::string>{"11|30", "12|10", "21|10,5"}));
}

}  // namespace

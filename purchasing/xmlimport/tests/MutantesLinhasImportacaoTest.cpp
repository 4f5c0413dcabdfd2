// The item grid of an import reads its own entry category, beside decoy rows of the others:
// each test holds the rows of another category, supplier or company next to the ones the fill
// is about, and checks the fill took only its own.
#include <gtest/gtest.h>

#include <string>

#include "purchasing/xmlimport/LinhasImportacao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
using xmlimport_teste::Fixture;

class MutantesLinhasImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    // The NF-e of three packaging items of supplier 10 to company 1, filled under a category.
    GradeImportacao NfeTresItens(std::int64_t categoria) {
        ContextoLinhas c;
        c.empresa = 1;
        c.categoria = categoria;
        c.ufEmpresa = c.ufDestinatario = "MS";
        c.dataEntrada = core::EncodeDate(2024, 3, 18);
        c.emitente.idEntidade = 501;
        c.emitente.codigoFornecedor = 10;
        c.emitente.uf = "SP";
        c.cnpjEmitente = "02711845000110";
        GradeImportacao g;
        BuscaDeParaCategoria(g, LeDocumentoFornecedor(Fixture("nfe400_tres_itens.xml"), Especie::NFe), c);
        return g;
    }
};

// Category 5, registered first, asks for the auxiliary quantity; category 7 does not, and a
// grid filled under 7 does not ask for it either.
TEST_F(MutantesLinhasImportacao, TheGridTakesItsOwnCategorysSettings) {
    EXPECT_EQ(NfeTresItens(5).calculaQtd, 1);
    EXPECT_EQ(NfeTresItens(7).calculaQtd, 0);
}

// A unit typed for a row is the material's when the material converts to it: the box (1001)
// converts to CX; the tape (1003) does not, though the box does.
TEST_F(MutantesLinhasImportacao, ATypedUnitIsCheckedAgainstTheRowsOwnMaterial) {
    LinhaImportacao caixa, fita;
    caixa.produtoPara = "1001";
    fita.produtoPara = "1003";
    EXPECT_EQ(ValidaUnidadeMaterial(caixa, "CX"), "");
    EXPECT_EQ(ValidaUnidadeMaterial(fita, "CX"), "Unidade de Medida não cadastrada para este material!");
}

}  // namespace

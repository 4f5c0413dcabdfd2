// The dunesca and varenha return invoices: each form's cells, the 20-line guard, the entry
// note's remark in slices of 133 and the referenced invoices each form has room for.
#include "layouts/nota_devolucao/Dunesca.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using layouts::TPos;
using layouts::devolucao::dunesca::FirmaDunesca;

class DevolucaoDunesca : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeDunesca(FirmaDunesca f, const std::vector<int>& devolucoes) {
        return Imprime(f == FirmaDunesca::Dunesca ? ImprimeNotaDevolucaoDunesca : ImprimeNotaDevolucaoVarenha, devolucoes);
    }
    struct TLugaresDunesca {
        FirmaDunesca firma;
        const char* nome;
        TPos numero, cliente, documento;
        int primeira, total, aliquota, descricao;
        TPos frete, totalNota, carrier, bruto;
        int rotulo, ultima;
    };
    static constexpr TLugaresDunesca kFormas[] = {
        {FirmaDunesca::Dunesca, "dunesca", {6, 113}, {18, 12}, {18, 101}, 29, 133, 147, 22, {59, 23}, {59, 141},
         {63, 12}, {68, 120}, 72, 78},
        {FirmaDunesca::Varenha, "varenha", {1, 127}, {15, 12}, {15, 114}, 26, 145, 157, 21, {61, 23}, {61, 141},
         {65, 12}, {70, 120}, 74, 85},
    };
};

TEST_F(DevolucaoDunesca, EachFormPrintsTheReturnAtItsCells) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET FRETE = 12.5 WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    for (const TLugaresDunesca& f : kFormas) {
        SCOPED_TRACE(f.nome);
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
        const print::PrintDocument& d = ImprimeDunesca(f.firma, {kDevolucaoColvera});
        ASSERT_EQ(d.pages.size(), 1u);
        Goldens(std::string("devolucao_") + f.nome, d);
        EXPECT_EQ(Em(d, f.numero.linha, f.numero.coluna, 6), "003301");
        EXPECT_EQ(Em(d, f.cliente.linha, f.cliente.coluna, 28), "510 - ACOUGUE BOA CARNE LTDA");
        EXPECT_EQ(Em(d, f.documento.linha, f.documento.coluna, 18), "11.222.333/0001-81");
        // Products by code (101 before 202), then the discount; no body-remark rows.
        EXPECT_EQ(Em(d, f.primeira, f.total, 10) + "|" + Em(d, f.primeira, f.aliquota, 3), "    101,99|0,0");
        EXPECT_EQ(Em(d, f.primeira + 1, f.total, 10), "    105,59");
        EXPECT_EQ(core::Trim(Linha(d, f.primeira + 2)).substr(0, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
        EXPECT_EQ(Em(d, f.primeira + 2, 133, 10), "      5,00");
        EXPECT_EQ(core::Trim(Linha(d, f.primeira + 3)), "") << "one empty row";
        EXPECT_EQ(Em(d, f.primeira + 4, 22, 37), "DEVOLUÇÃO POR AVARIA CAIXAS AMASSADAS");
        EXPECT_EQ(Em(d, f.frete.linha, f.frete.coluna, 5), "12,50") << "the entry note's freight";
        EXPECT_EQ(Em(d, f.totalNota.linha, f.totalNota.coluna, 6), "202,58");
        EXPECT_EQ(Em(d, f.carrier.linha, f.carrier.coluna, 30), "TRANSPORTES RIO BRILHANTE LTDA");
        EXPECT_EQ(Em(d, f.bruto.linha, f.bruto.coluna, 9), "    9,875");
        EXPECT_EQ(Em(d, f.rotulo, 12, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(core::Trim(Linha(d, f.rotulo + 1)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
        EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
    }
}

TEST_F(DevolucaoDunesca, TwentyBodyLinesPassAndTheTwentyFirstDropsTheJob) {
    struct Caso {
        int itens, pedacos;
        bool passa;
    } casos[] = {{20, 0, true}, {19, 1, true}, {21, 0, false}, {19, 2, false}};
    int id = 890;
    for (const TLugaresDunesca& f : kFormas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.itens) + " + " + std::to_string(c.pedacos));
            ++id;
            DevolucaoDeItens(id, 1, 4000 + id, c.itens);
            Observacao(id, std::string(static_cast<std::size_t>(133 * c.pedacos), 'O'));
            const std::size_t antes = impressao.Sink().Documents().size();
            if (c.passa) {
                ImprimeDunesca(f.firma, {id});
                EXPECT_EQ(Estado(id), "I " + std::to_string(4000 + id));
            } else {
                robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
                EXPECT_THROW(ImprimeDunesca(f.firma, {id}), core::EAbort);
                EXPECT_EQ(impressao.Sink().Documents().size(), antes);
                EXPECT_EQ(Estado(id), "G -");
            }
        }
    }
}

TEST_F(DevolucaoDunesca, TheRemarkTakesSlicesOf133AndEachFormListsTheInvoicesItHasRowsFor) {
    for (int i = 0; i < 6; ++i)
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1200 + i}, {"ID_DEVOLUCAO_CLIENTE", 101},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 101}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    Observacao(kDevolucaoColvera, std::string(133, 'A') + "B");
    for (const TLugaresDunesca& f : kFormas) {
        SCOPED_TRACE(f.nome);
        const print::PrintDocument& d = ImprimeDunesca(f.firma, {kDevolucaoColvera});
        EXPECT_EQ(core::Trim(Em(d, f.primeira + 4, 22, 140)), std::string(133, 'A'));
        EXPECT_EQ(core::Trim(Em(d, f.primeira + 5, 22, 140)), "B");
        int listadas = 0;
        for (int l = f.rotulo + 1; l <= 86; ++l)
            if (Em(d, l, 12, 16) == "NOTA FISCAL Nro.") ++listadas;
        EXPECT_EQ(listadas, f.firma == FirmaDunesca::Dunesca ? 6 : 8) << "eight invoices: six rows on dunesca's form";
    }
}

}  // namespace
}  // namespace layouts_testes

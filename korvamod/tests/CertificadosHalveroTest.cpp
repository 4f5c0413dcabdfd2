// Halvero's load certificate printed from the certificate window through the host's part,
// cell by cell (row, column, text): its own 44 x 94 page at 10 cpi, ten product rows from
// row 12, the "*" line and three observation lines of 86, the lower block on rows 24 to
// 34 (fixture: CertificadosAsteriscosFixture.h; the order grid on order 102, whose
// observation is empty, unless a case moves it).
#include "korvamod/tests/CertificadosAsteriscosFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"

namespace {

using namespace certificados_testes;

constexpr char kDataFaturamento[] = "KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO";

class Halvero : public AsteriscosFixture {
protected:
    void SetUp() override {
        AsteriscosFixture::SetUp();
        // The billing date's own test moves it; the others print on a typed date.
        w->edit_data_emissao->SetDate(core::EncodeDate(2024, 3, 13));
    }
    void TearDown() override {
        if (original_) db::RoutineRegistry::Default().Register(*original_);
        AsteriscosFixture::TearDown();
    }
    // The company's billing date as the function answers it, for this test only.
    void FaturamentoResponde(std::function<void(db::RoutineCall&)> corpo) {
        if (!original_) original_ = db::RoutineRegistry::Default().Find(kDataFaturamento);
        db::Routine r = *original_;
        r.query.clear();
        r.body = std::move(corpo);
        db::RoutineRegistry::Default().Register(std::move(r));
    }
    const print::PrintDocument& ImprimeHalvero() { return Imprime("ex_impressao_certificado_sanitario_halvero"); }

    std::shared_ptr<const db::Routine> original_;
};

const std::string kLinha90(90, '*');

// Ten products and no observation: one page, no "*" line, every slot of the lower block.
TEST_F(Halvero, TenProductsOnItsOwnPageAndEverySlot) {
    Cortes(8);
    const print::PrintDocument& d = ImprimeHalvero();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].lines, 44);
    EXPECT_EQ(d.pages[0].columns, 94);
    EXPECT_EQ(Linhas(d, 1, 4, 10, 23), Intervalo(12, 21));
    EXPECT_EQ(Celula(d, 1, 22, 3), "");
    struct Caso {
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {12, 4, "AA CORTE 01"}, {12, 55, "    10,125"}, {12, 66, "   2,00"}, {12, 78, "CAIXA"},
        {21, 4, "SEBO BOVINO INDUSTRIAL"}, {21, 55, "   150,500"}, {21, 78, "TAMBOR"},
        {24, 12, "9001"}, {24, 45, "A1"}, {24, 75, "-12 GRAUS"},
        {26, 18, "FRIGORIFICO SUL LTDA"}, {26, 56, "MERCADO BOM PRECO LTDA"},
        {27, 17, "HALVERO - SIF 1234"}, {28, 23, "HALVERO"}, {28, 56, "FRIGORIFICO SUL LTDA"},
        {29, 18, "ABC1D23"}, {29, 53, "Dourados - MS"}, {30, 24, "07:45:00"}, {31, 13, "LAC-77"},
        {32, 55, "3"}, {34, 47, "Campo Grande - MS"}, {34, 66, "13"}, {34, 71, "Março"}, {34, 89, "24"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    // The description and the loading point in [comp17], the rest at the page's pitch.
    EXPECT_EQ(Fonte(d, 1, 12, 4), print::comp17);
    EXPECT_EQ(Fonte(d, 1, 34, 47), print::comp17);
    for (const print::PrintOp& op : d.pages[0].ops) {
        if (op.kind == print::PrintOp::Kind::Text && op.row == 12 && op.col == 55) {
            EXPECT_EQ(op.pitch, print::TFonteTamanhoPadrao::S10cpp);
        }
    }
    EXPECT_EQ(w->RDprint1.TamanhoQteColunas(), 94);
}

// A page that goes on: its lower block and "CONTINUA..." on the row after its last
// product; the next page takes the "*" line only after a product.
TEST_F(Halvero, PageBreaksWithTheObservation) {
    Cortes(8);
    Foco(101);
    const print::PrintDocument& dez = ImprimeHalvero();
    ASSERT_EQ(dez.pages.size(), 2u);
    EXPECT_EQ(Celula(dez, 1, 22, 4), "CONTINUA...");
    EXPECT_EQ(Celula(dez, 1, 24, 12), "9001");
    EXPECT_EQ(Celula(dez, 2, 12, 4), kObsPedido);
    EXPECT_EQ(Celula(dez, 2, 12, 3), "");
    EXPECT_EQ(Celula(dez, 2, 26, 18), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(dez, 2, 22, 4), "");

    SemCortes();
    Cortes(9);
    const print::PrintDocument& onze = ImprimeHalvero();
    ASSERT_EQ(onze.pages.size(), 2u);
    EXPECT_EQ(Celula(onze, 1, 22, 4), "CONTINUA...");
    EXPECT_EQ(Celula(onze, 2, 12, 4), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(onze, 2, 13, 3), kLinha90);
    EXPECT_EQ(Celula(onze, 2, 14, 4), kObsPedido);
}

// Three observation lines of 86 characters, the rest not printed; line breaks as blanks.
TEST_F(Halvero, ObservationLines) {
    std::string abc;
    for (char letra : {'A', 'B', 'C', 'D'}) abc += std::string(86, letra);
    struct Caso {
        std::string memo;
        std::vector<std::string> linhas;  // rows 15 on, after 2 products and the "*" line
    } casos[] = {
        {abc.substr(0, 173), {std::string(86, 'A'), std::string(86, 'B'), "C"}},
        {abc.substr(0, 300), {std::string(86, 'A'), std::string(86, 'B'), std::string(86, 'C')}},
        {"UM\r\nDOIS", {"UM  DOIS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo.size());
        w->Memo1->SetText(c.memo);
        const print::PrintDocument& d = ImprimeHalvero();
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, 14, 3), kLinha90);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Celula(d, 1, 15 + static_cast<int>(i), 4), i < c.linhas.size() ? c.linhas[i] : "") << i;
    }
}

// A description over 50 characters and a loading point over 21 are cut; several parties
// print "DIVERSOS" in the consignee and destination slots, even over a typed consignee.
TEST_F(Halvero, CutsAndSeveralParties) {
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_CERTIFICADO = '" + std::string(50, 'P') +
           "XYZ' WHERE SEQUENCIAL_PRODUTO = 1");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Sao Jose dos Campos Norte' WHERE CODIGO_EMPRESA = 1");
    w->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
    w->edVias->SetValue(0);
    const print::PrintDocument& d = ImprimeHalvero();
    EXPECT_EQ(Celula(d, 1, 12, 4), std::string(50, 'P'));
    EXPECT_EQ(Celula(d, 1, 34, 47), "Sao Jose dos Campos N");
    EXPECT_EQ(Celula(d, 1, 26, 56), "CONSIGNATARIO DIGITADO");
    EXPECT_EQ(Celula(d, 1, 32, 55), "");

    DoisClientes();
    const print::PrintDocument& e = ImprimeHalvero();
    EXPECT_EQ(Celula(e, 1, 26, 56), "DIVERSOS");
    EXPECT_EQ(Celula(e, 1, 29, 53), "DIVERSOS");
}

// The issue date: typed; else the company's billing date; today when the function fails
// or answers nothing.
TEST_F(Halvero, TheIssueDate) {
    w->edit_data_emissao->SetDate(core::EncodeDate(2025, 5, 2));
    const print::PrintDocument& digitada = ImprimeHalvero();
    EXPECT_EQ(Celula(digitada, 1, 34, 66), "02");
    EXPECT_EQ(Celula(digitada, 1, 34, 71), "Maio");
    EXPECT_EQ(Celula(digitada, 1, 34, 89), "25");

    w->edit_data_emissao->SetDate(0);
    std::int64_t empresa = 0;
    FaturamentoResponde([&](db::RoutineCall& c) {
        empresa = c.Arg(0).Integer();
        c.result = db::Value(core::EncodeDate(2024, 2, 5));
    });
    const print::PrintDocument& faturamento = ImprimeHalvero();
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(Celula(faturamento, 1, 34, 66), "05");
    EXPECT_EQ(Celula(faturamento, 1, 34, 71), "Fevereiro");
    EXPECT_EQ(Celula(faturamento, 1, 34, 89), "24");

    FaturamentoResponde([](db::RoutineCall& c) { c.Raise(-20001, "Data de faturamento fechada"); });
    const print::PrintDocument& falha = ImprimeHalvero();
    EXPECT_EQ(Celula(falha, 1, 34, 66), "13");
    EXPECT_EQ(Celula(falha, 1, 34, 71), "Março");

    FaturamentoResponde([](db::RoutineCall&) {});
    const print::PrintDocument& nula = ImprimeHalvero();
    EXPECT_EQ(Celula(nula, 1, 34, 66), "13");
    EXPECT_EQ(Celula(nula, 1, 34, 89), "24");
}

}  // namespace

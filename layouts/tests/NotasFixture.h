#pragma once
// The load list the outgoing-invoice layouts print: load list 1 of company 1 (FRIG, with
// its note sequence at 1234), a note routed to each plant (company 4, sequence 500;
// company 5, sequence 700), customers of every kind (a company "J", a person "F", a
// foreigner "E", one of state "EX"), SUFRAMA valid and expired on the issue date, notes
// without carrier, and the installation's configuration row. The notes have real shapes:
// weighed items (kilos with three decimals times prices with cents) and one billed by the
// unit, three instalments, a CIF freight, a body remark with CR LF, a remark of 300 and
// more characters, accents, and a note with more body lines than a form holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layouts/kit/Rodada.h"
#include "platform/core/DateTime.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace layouts_testes {

using testing_db::Row;

// The notes of the fixture, by key.
enum Nota : int {
    kNotaCompleta = 1,  // company 1, customer "J": every block
    kNotaPessoa = 2,    // company 1, customer "F", two items
    kNotaColvera = 3,   // company 4, customer "E"
    kNotaSenvara = 4,   // company 5, customer of state "EX"
    kNotaSuframa = 5,   // company 1, SUFRAMA valid on the issue date
    kNotaVencida = 6,   // company 1, SUFRAMA expired the day before
    kNotaCheia = 7,     // company 1, 21 products: more body lines than a form holds
};

// The returns of the fixture (after Devolucoes()), by key.
enum Devolucao : int {
    kDevolucaoColvera = 101,  // company 4, customer "J", two invoices, a discount, a remark, carrier
    kDevolucaoSenvara = 102,  // company 5, customer of state "EX", no carrier, a product by the unit
    kDevolucaoImpressa = 103, // company 1, already printed ('I') under 8800
    kDevolucaoCancelada = 104,// company 1, cancelled ('C')
};

// The standalone invoices of the fixture (after Avulsas()), by key.
enum Avulsa : int {
    kAvulsaColvera = 201,      // company 4 (4101), customer "J": goods by the kilo, a service of 170
                               // characters, three titles, CIF freight, a remark with CR LF, no carrier
    kAvulsaEstrangeira = 202,  // company 4 (4102), customer "E" abroad: FOB freight, carrier, a line of unit '0'
    kAvulsaSenvara = 203,      // company 5 (7101), customer "F"
    kAvulsaImpressa = 204,     // company 5 (7050), printed ('I') already
    kAvulsaAutomatica = 205,   // company 4, ORIGEM 'A': not a standalone invoice
    kAvulsaSemCategoria = 206, // company 4, without order category
    kAvulsaDravo = 207,        // company 3 (301): goods and services with income tax withheld
};

// A printer that refuses every job.
class Desligada : public print::PrintSink {
public:
    void Deliver(const print::PrintDocument&, const Target&) override;
    void DeliverPdf(const std::string&, const std::string&, const Target&) override;
};

// A page's row (1-based, as the form counts them) and `n` characters of it from `coluna`.
std::string Linha(const print::PrintDocument& d, int linha, int pagina = 0);
std::string Em(const print::PrintDocument& d, int linha, int coluna, int n, int pagina = 0);

class NotasFixture : public ::testing::Test {
protected:
    explicit NotasFixture(testing_db::Storage storage = testing_db::Storage::Memory) : t(storage) {}
    void SetUp() override;

    testing_db::TestDatabase t;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job{"RDprint"};
    // Wednesday, 13 March 2024, 10:00.
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

    // Key 0 of KORVA.CLAUSULA_IN becomes these notes.
    void Chave0(const std::vector<int>& notas);
    // What the list hands the run: the note under the cursor and the numbering mode.
    layouts::TJanelaNotas Janela(int notaAtual, double controla = 0, std::int64_t numeroInicial = 0);
    // A product note of `itens` weighed items for the guard.
    void NotaDeItens(int seq, int itens);
    // The note the invoice run makes of load list 5 (seal "L661906", carrier 3 of Corumbá)
    // for the company's customer, to its delivery place 7, without a freight type: 32 kg of
    // picanha at 66,26 less its 10 % discount and 8,5 kg of alcatra at 32,49; its key.
    std::int64_t NotaDoFaturamento();
    // The same note with its note discounts (no window writes them): a promotional one of
    // 5 %, a granted one of 2 % and a special one, which is not taken off.
    std::int64_t NotaComDescontos();
    // Four instalments of the person's note whose texts ("1235-A0001  12/04/2024  1.234.567,89")
    // are 36 characters each once the note is numbered 1235.
    void QuatroParcelas();
    // The delivered job against the goldens NAME.txt (text pages), NAME.escp and
    // NAME.pdf.txt (the text the PDF shows) in tests/golden.
    void Goldens(const std::string& nome, const print::PrintDocument& d);
    // The returns the return-invoice layouts print (kDevolucao* below): their entry notes,
    // the customers' entities, the products' ICMS group and a rural property.
    void Devolucoes();
    // A return of company `empresa`'s entry note `numero` for customer `cliente`, in
    // situation `situacao`, of the outgoing notes `notas` (an item of the first product
    // of each, 1,000 kg x 10,00 each, unless `itens` says how many of the first note).
    void Devolucao(int id, int empresa, int numero, int cliente, const std::string& situacao,
                   const std::vector<int>& notas, int itens = 0);
    // The standalone invoices (kAvulsa* above), on the returns' registers (Devolucoes()):
    // the entities carry their customers' addresses, company 3 and its series (300), a
    // title species, an ICMS group remark, the ICMS and ISS of the taxes.
    void Avulsas();
    // A standalone invoice of company `empresa` numbered `numero` for customer 10, with
    // `itens` goods lines of 1,000 kg x 10,00 (keys seq * 100 + i).
    void Avulsa(int seq, int empresa, int numero, int itens);
    // One text out of the database ("" for null).
    std::string Texto(const std::string& sql);
};

}  // namespace layouts_testes

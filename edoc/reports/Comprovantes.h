#pragma once
// The delivery receipts and the stub list of the notes selected in the document manager
// (key list 1). A receipt is one note's item lines in chunks of `linhas` lines, each chunk
// printed twice ("1a. Via", "2a. Via"), every copy on its page with "Pag." chunk "/" chunks;
// the totals and the note's receivable titles close the last chunk, the others end with a
// filler line; the page's foot is the payment receipt "RECIBO". Key list 13 collects the
// receipts' orders. The stub list: key list 13 refilled with the notes, one stub each
// grouped by load list, the access key as a Code 128 bar code.
#include <memory>
#include <vector>

namespace print {
class PrintSink;
namespace report {
class Report;
}
}  // namespace print

struct TQuebraComprovante {
    std::int64_t idNotaFiscal = 0;
    int quebra = 0, quebraFinal = 0, inicio = 0, fim = 0;
};

// The chunks of the notes of key list 1 (a note without items has none).
std::vector<TQuebraComprovante> QuebrasComprovante(int linhas);

// The receipt report of the chunks; null when there is none. The report reads its queries
// while it is laid out, so it is used before the next is built.
class TComprovante {
public:
    explicit TComprovante(int linhas);
    ~TComprovante();
    print::report::Report* Relatorio();

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// Shows (visualiza) or prints (to `sink`, the session's when null) the receipts.
void imprimeComprovante(int linhas, bool visualiza, print::PrintSink* sink = nullptr);
// Refills key list 13 with the notes of key list 1 and shows or prints their stubs;
// nothing when there is none. Answers how many stubs.
int imprimeCanhotos(bool visualiza, print::PrintSink* sink = nullptr);

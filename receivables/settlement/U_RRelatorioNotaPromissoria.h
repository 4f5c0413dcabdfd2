#pragma once
// TF_RRelatorioNotaPromissoria: one promissory note ("NOTA PROMISSÓRIA") per title of key
// list 0: due day, the amount in figures and in words, creditor, issuer with its tax number
// and address, place and day of issue, and the settled titles the note stands for. The date
// and the amount in words take two lines each, closed with asterisks; what does not fit
// two lines is dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace print::report {
class Report;
}

class TF_RRelatorioNotaPromissoria {
public:
    TF_RRelatorioNotaPromissoria();
    ~TF_RRelatorioNotaPromissoria();
    // The report over key list 0 as it stands now.
    print::report::Report& Relatorio();

    // Key list 0 refilled with the titles and their notes previewed.
    static void Imprime(const std::vector<std::int64_t>& titulos);
    // The notes of a conversion's destination titles.
    static void ImprimeConversao(std::int64_t conversao);
    // The destination titles of a conversion, the ones its notes are printed for.
    static std::vector<std::int64_t> DestinosConversao(std::int64_t conversao);

    // The due day in words: "<day> dia(s) do mês de <month> do ano de <year>".
    static std::string VencimentoPorExtenso(int dia, const std::string& mes, int ano);
    // A text cut into the first two lines of `largura` mm in the note's font, each closed
    // with a run of asterisks.
    static std::vector<std::string> DuasLinhas(const std::string& texto, double largura);

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

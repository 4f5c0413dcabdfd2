#pragma once
// The records of one note in the NF-e import text: pipe-separated fields, one record a
// line, each line ended by a single CR. The queries give every field already as text
// (amounts, dates, digits); the writer copies them, picks the records and the fields by
// the note's kind and by the items' tax situations, and numbers the items.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nfetexto {

// One row of a query: its columns by upper-case name, each as text ("" for null).
class Linha {
public:
    Linha() = default;
    Linha(std::initializer_list<std::pair<const std::string, std::string>> campos);
    void Define(std::string_view coluna, std::string valor);
    // "" for a column the row does not have.
    const std::string& operator[](std::string_view coluna) const;
    bool Tem(std::string_view coluna) const;

private:
    std::map<std::string, std::string> campos_;
};

struct Nota {
    std::string tpnf;            // "F", "ES"...
    long long nNF = 0;           // the number the run gives the note
    Linha cabecalho;             // the header query's row
    std::vector<Linha> itens;    // the item query's rows, in their order
    std::vector<Linha> titulos;  // the billing query's rows (kinds "F" and "A")
    std::string observacoes;     // the run's extra remarks, after infCpl in record Z
};

// The note's records, every line ended by CR.
std::string RegistrosNota(const Nota& nota);

// The item records of one item (nItem its row number).
std::string RegistrosItem(const Linha& item, int nItem);

// The file's text in Windows-1252: characters outside it become "?".
std::string ParaWindows1252(std::string_view utf8);

}  // namespace nfetexto

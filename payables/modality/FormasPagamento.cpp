/*
 * Holds the fixed payment-form lists as static data and answers two lookups over bank and form
 * codes. ListaDoBanco picks a bank's list, with the file layout deciding where a bank has two, and
 * the chosen position in that list then yields the code to store. CompensacaoDaForma works apart
 * from the lists, from the bank number and the form code alone, and so also serves banks that have
 * no list here. Both return nullptr for "nothing fixed", which callers must test before use.
 * Nothing here changes after it is built.
 */
#include "payables/modality/FormasPagamento.h"

#include "payables/modality/RegrasModalidade.h"

namespace modalidade {

// Items are found by position, so their order must stay that of the window's control: inserting or
// moving one here alone would store another form's code. Positions do not follow the codes; in
// bank 1's list position 5 is "10", position 6 is "30" and position 8 is "11". A code has meaning
// only together with its bank: "05" is a savings credit for bank 1 but a DARF Simples for bank
// 409.
const std::vector<TListaFormas>& ListasFormas() {
    // Built once, at the first call, and never changed, so references and pointers into it stay
    // valid while the program runs. Codes are text because leading zeros count, as in "01" or the
    // three-digit "071" of bank 745.
    static const std::vector<TListaFormas> l = {
        {1, -1, "dbFormaLancamento",
         {{"Crédito em Conta Corrente", "01"},
          {"Crédito Administrativo", "02"},
          {"DOC/TED - Documento de Crédito", "03"},
          {"Cartão Salário", "04"},
          {"Crédito em Conta Poupança", "05"},
          {"OP à disposição", "10"},
          {"Liquidação de Títulos do próprio Banco", "30"},
          {"Pagamento de Títulos de outros Bancos", "31"},
          {"Pagamento de Contas e Tributos com Código de Barras", "11"},
          {"Tributo - DARF Normal", "16"},
          {"Tributo - GPS (Guia da Previdência Social)", "17"},
          {"Tributo - DARF Simples", "18"},
          {"Tributo - DARJ", "21"},
          {"Tributo - GARE-SP ICMS", "22"},
          {"Tributo - GARE-SP DR", "23"},
          {"Tributo - GARE-SP ITCMD", "24"}}},
        {33, -1, "dbFormaLancamentoSantander",
         {{"Crédito em Conta Corrente", "01"},
          {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
          {"Crédito em Conta Poupança", "05"},
          {"Ordem de Pagamento/Recibo", "10"},
          {"Pagamento de Contas e Tributos com Código de Barras", "11"},
          {"Tributo - DARF Normal", "16"},
          {"Tributo - GPS (Guia da Previdência Social)", "17"},
          {"Tributo - DARF Simples", "18"},
          {"Caixa \"Autenticação\"", "20"},
          {"Tributo - GARE SP ICMS", "22"},
          {"Tributo - GARE SP DR", "23"},
          {"Tributo - GARE SP ITCMD", "24"},
          {"Tributo - IPVA SP, RS e MG", "25"},
          {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
          {"Tributo - DPVAT SP, RS e MG", "27"},
          {"Liquidação de Títulos do Próprio Banco", "30"},
          {"Liquidação de Títulos outros Bancos", "31"},
          {"Ordem de Crédito por Teleprocessamento - OCT", "35"}}},
        {237, 0, "DBComboBox1",
         {{"Crédito Conta Corrente", "01"},
          {"Cheque OP - Ordem Pagamento", "02"},
          {"DOC - Documento Ordem de Crédito", "03"},
          {"Crédito Conta Corrente Real Time", "05"},
          {"TED CIP", "07"},
          {"TED STR", "08"},
          {"Título de Terceiro (Boleto Bancário)", "31"},
          {"Rastreamento de Titulo (DDA)", "30"}}},
        {237, 1, "DBCBFormaLancamentoBradesco",
         {{"Cadastro de favorecidos", "99"},
          {"Cartão Salário", "04"},
          {"Cheque Pagamento / Administrativo", "02"},
          {"Crédito em Conta Corrente", "01"},
          {"Crédito em Conta Poupança", "05"},
          {"Débito em Conta Corrente", "50"},
          {"Depósito Judicial em Conta Corrente", "71"},
          {"Depósito Judicial em Poupança", "72"},
          {"DOC/TED", "03"},
          {"Extrato de Conta Corrente", "40"},
          {"Extrato de Conta Investimento", "73"},
          {"Extrato para Gestão de Caixa", "70"},
          {"Liquidação de Títulos do Próprio Banco", "30"},
          {"OP à Disposição", "10"},
          {"Pagamento com Autenticação", "20"},
          {"Pagamento de Contas e Tributos com Código de Barras", "11"},
          {"Pagamento de Títulos de Outros Bancos", "31"},
          {"Pix QR-CODE", "47"},
          {"Pix Transferência", "45"},
          {"TED - Mesma Titularidade", "43"},
          {"TED - Outra Titularidade", "41"},
          {"TED para Transferência de Conta Investimento", "44"},
          {"Tributo - DARF Normal", "16"},
          {"Tributo - DARF Simples", "18"},
          {"Tributo - DARJ", "21"},
          {"Tributo - DPVAT", "27"},
          {"Tributo - GARE-SP DR", "23"},
          {"Tributo - GARE-SP ICMS", "22"},
          {"Tributo - GARE-SP ITCMD", "24"},
          {"Tributo - GPS (Guia da Previdência Social)", "17"},
          {"Tributo - IPTU - Prefeituras", "19"},
          {"Tributo - IPVA", "25"},
          {"Tributo - Licenciamento", "26"}}},
        {341, -1, "dbFormaLancamentoItau",
         {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
          {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
          {"DOC \"C\"", "03"},
          {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
          {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
          {"DOC \"D\"", "07"},
          {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
          {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
          {"DARF NORMAL", "16"},
          {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
          {"DARF SIMPLES", "18"},
          {"IPTU", "19"},
          {"GARE - SP ICMS", "22"},
          {"IPVA", "25"},
          {"DPVAT", "27"},
          {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
          {"TED - OUTRO TITULAR", "41"},
          {"TED - MESMO TITULAR", "43"},
          {"CARTÃO SALÁRIO", "60"},
          {"PIX TRANSFERÊNCIA", "45"},
          {"PIX QR-CODE", "47"}}},
        {356, -1, "dbFormaLancamentoReal",
         {{"Crédito em Conta Corrente", "01"},
          {"Cheque Pagamento / Administrativo", "02"},
          {"DOC / TED", "03"},
          {"Recibo (OP à Disposição)", "10"},
          {"Pagamento de Contas e Tributos com Código de Barras", "11"},
          {"Tributo - DARF Normal", "16"},
          {"Tributo - GPS (Guia da Previdência Social)", "17"},
          {"Tributo - DARF Simples", "18"},
          {"Pagamento com Autenticação", "20"},
          {"Tributo - GARE SP ICMS", "22"},
          {"Tributo - GARE SP DR", "23"},
          {"Tributo - GARE SP ITCMD", "24"},
          {"Tributo - IPVA SP", "25"},
          {"Tributo - Licenciamento SP", "26"},
          {"Tributo - DPVAT SP", "27"},
          {"Liquidação de Títulos do Próprio Banco", "30"},
          {"Pagamento de Títulos de Outros Bancos", "31"},
          {"TED - Outra Titularidade", "41"},
          {"TED - Mesma Titularidade", "43"}}},
        {399, -1, "DBComboBox2",
         {{"Crédito Conta Corrente", "01"},
          {"Crédito Administrativo", "02"},
          {"DOC - Documento de Crédito", "03"},
          {"Crédito em Conta Poupança", "05"},
          {"Emissão de Cheque Salário", "07"},
          {"Arrecadação de Tributos Federais", "34"},
          {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
          {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
          {" ", ""}}},
        {409, -1, "dbFormaLancamentoUnb",
         {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
          {"Crédito em Conta Corrente do Unibanco", "02"},
          {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
          {"Ordem Pagamento/Cheque Administrativo", "04"},
          {"Liquidação de Títulos do Próprio Banco", "30"},
          {"Pagamento de Títulos de Outros Bancos", "31"},
          {"Tributo - DARF Simples", "05"},
          {"Tributo - DARF Normal", "06"},
          {"Tributo - GPS (Guia da Previdência Social)", "07"}}},
        {745, -1, "dbFormaLancamentoCtb",
         {{"DOC COMPE", "071"},
          {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
          {"Cheque administrativo", "073"},
          {"Pagamento de título bancário (Ficha de Compensação)", "081"},
          {"TED (novo)", "083"}}},
    };
    return l;
}

// Only bank 237 depends on the layout: "CNAB 240" gives DBCBFormaLancamentoBradesco and any other
// text, even an empty one, gives DBComboBox1. Bank 341 gets its list whatever the layout, and bank
// 41, which has none, gets nullptr. The result points into the static lists and must not be freed.
const TListaFormas* ListaDoBanco(int banco, const std::string& leiaute) {
    // The layout must match to the letter: "cnab 240" or a trailing space counts as another
    // layout.
    const int cnab = leiaute == "CNAB 240" ? 1 : 0;
    // The first match wins, so a bank may have either one entry with -1 or one for each layout; a
    // -1 entry placed ahead of a specific one would hide it.
    for (const TListaFormas& l : ListasFormas())
        if (l.banco == banco && (l.cnab240 < 0 || l.cnab240 == cnab)) return &l;
    return nullptr;
}

// Answers with a string literal, which needs no freeing, or nullptr when the form fixes no
// clearing house. AplicaFormaFixa writes CODIGO_COMPENSACAO only for a non-null answer, so nullptr
// must not be turned into "", which would empty the column.
const char* CompensacaoDaForma(int banco, std::string_view forma) {
    // The transfer lists of the database-list banks: DOC for "03", TED for the others, PIX
    // for "45" where the bank pays PIX through its clearing-house choice.
    struct TTransferencias {
        int banco;
        // The bank's transfer forms, "03" included, although that one is answered with the DOC
        // code and not the TED one.
        const char* ted;
        bool pix;
    };
    // The lists differ by bank, so the same form can have different answers: "44" gives "018" for
    // bank 637 and nullptr for 756, and "10" counts as a transfer only for bank 41.
    static const TTransferencias listas[] = {
        {41, "03, 41, 43, 10", true},
        {637, "03, 41, 43, 44", false},
        {756, "03, 41, 43", false},
    };
    for (const TTransferencias& t : listas) {
        if (t.banco != banco) continue;
        // Tested ahead of the transfer list, which does not hold "45" and would answer nullptr.
        // For banks 637 and 756 pix is false, so "45" goes on to that test and fixes nothing.
        if (t.pix && forma == "45") return "009";
        // Forms that are not transfers end here, such as "01" or "30" for bank 41. The return also
        // ends the search, as a bank has a single row.
        if (!FormaEm(forma, t.ted)) return nullptr;
        // For bank 41, "03" gives "700", while "41", "43" and "10" give "018".
        return forma == "03" ? "700" : "018";
    }
    // Of the banks in ListasFormas, only this one has codes fixed here. Its other forms, "05" for
    // example, fall through to nullptr.
    if (banco == 33) {
        if (forma == "01") return "000";
        if (forma == "03") return "700";
    }
    // Also the answer for a bank with no row above, such as 422 or 341, whatever the form.
    return nullptr;
}

}  // namespace modalidade

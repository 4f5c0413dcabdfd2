/*
 * Gathers the rules and helpers that the bank windows call on datasets and statements they own.
 * The functions keep no state here, but the search runs in the shared global search window and the
 * modality columns come from a query run at each call. Those that write to a bank record only
 * assign fields: they neither start the edit nor post it, which stays with the caller.
 */
#include "payables/banks/RegrasBanco.h"

#include <exception>
#include <string>
#include <vector>

#include "payables/banks/U_Config_Boleto.sql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace banco {

std::string Sql(const std::vector<std::string>& linhas) {
    std::string s;
    // The line break goes only between lines: "A" and "B" give "A\nB" with nothing trailing, and
    // an empty list gives an empty text.
    for (const std::string& l : linhas) s += (s.empty() ? "" : "\n") + l;
    return s;
}

bool Editando(const db::DataSet* d) {
    // A null dataset counts as not being edited, so callers may pass one.
    return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}


void NumeroInicialRemessa(db::DataSet& banco) {
    db::Field* f = banco.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    // Null, 0 and negatives become 1, while a stored 7 is kept and not written again, which leaves
    // the record unmodified.
    if (f->IsNull() || f->AsInteger() < 1) f->SetAsInteger(1);
}

void PadroesBancoNovo(db::DataSet& banco) {
    banco.FieldByName("BANCO_CORRESPONDENTE")->SetAsInteger(0);
    banco.FieldByName("TIPO_NUMERACAO_BOLETO")->SetAsString("B");
    banco.FieldByName("NUMERO_DOCUMENTO_BOLETO")->SetAsString("T");
    for (const char* c : {"COLUNA_VALOR_CHEQUE2",
                          "COLUNA_EXTENSO1_CHEQUE2",
                          "COLUNA_EXTENSO2_CHEQUE2",
                          "COLUNA_NOMINAL_CHEQUE2",
                          "COLUNA_DATA_CHEQUE2",
                          "COLUNA_ANO_CHEQUE2",
                          "COLUNA_VALOR_CHEQUE3",
                          "COLUNA_EXTENSO1_CHEQUE3",
                          "COLUNA_EXTENSO2_CHEQUE3",
                          "COLUNA_NOMINAL_CHEQUE3",
                          "COLUNA_DATA_CHEQUE3",
                          "COLUNA_ANO_CHEQUE3",
                          "IMPRESSAO_OITAVOS",
                          "COLUNA_ANO",
                          "LINHA_ANO",
                          "COLUNA_DATA",
                          "COLUNA_NOMINAL",
                          "COLUNA_EXTENSO2",
                          "COLUNA_EXTENSO1",
                          "COLUNA_VALOR",
                          "QUANTIDADE_CHEQUES",
                          "LINHA_DATA",
                          "LINHA_NOMINAL",
                          "LINHA_EXTENSO2",
                          "LINHA_EXTENSO1",
                          "LINHA_VALOR",
                          "LARGURA",
                          "QUANTIDADE_LINHAS"})
        banco.FieldByName(c)->SetAsInteger(0);
    banco.FieldByName("ANO_QUANTIDADE_CASAS")->SetAsInteger(4);
    // The trailing space is part of the default text.
    banco.FieldByName("DESCRICAO_VENCIMENTO")->SetAsString("BOM PARA ");
    banco.FieldByName("LEIAUTE_PAGFOR")->SetAsString("CNAB 240");
    // The same minimum that NumeroInicialRemessa enforces, so a new record already satisfies it.
    banco.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR")->SetAsInteger(1);
}


std::vector<std::string> ColunasDaModalidade() {
    auto q = NovaQuery(U_Config_Boleto_sql::ColunasModalidade);
    q->Open();
    std::vector<std::string> nomes;
    // The names come from the result's column list, not from its rows, so an empty result still
    // gives them all.
    for (int i = 0; i < q->FieldCount(); ++i) nomes.push_back(q->Fields(i)->FieldName());
    return nomes;
}

bool ColunaDaModalidade(const std::string& nome) {
    // The comparison is exact, including case. If the query fails the exception stops here and the
    // answer is false: a name that cannot be confirmed is treated as not being a column. Each call
    // runs the query again, which matters when checking many names.
    try {
        for (const std::string& c : ColunasDaModalidade())
            if (c == nome) return true;
    } catch (const std::exception&) {
    }
    return false;
}

Variant Pesquisa(const std::string& sql, int resultado, bool palavras) {
    TF_PesquisaGlobal& p = PesquisaGlobal();
    // The search window is shared, so its previous query is closed before the text changes, and
    // the result column and word mode are set at every call so that neither carries over from
    // another search.
    p.Query->Close();
    p.Query->SQL().SetText(sql);
    p.ResultField = resultado;
    p.WordSearch = palavras;
    return p.Open();
}

}  // namespace banco


/*
 * Splits a title into instalments by numbering on from the title's own instalment and inserting
 * one row per step. The title's number is first cut into prefix and counter; the loop then builds
 * each new number, looks for a duplicate and inserts the row in a transaction of its own. The keys
 * made so far go back to the caller together with any refusal.
 */
#include "receivables/titles/ParcelasTitulo.h"

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "receivables/titles/ParcelasTitulo.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace titulos {

// Separators are searched in a normalised copy, but prefix and suffix are cut from the original,
// whose positions match because the replacement is one character for one. With "-", "123/2-A"
// gives prefix "123", instalment "2", suffix "A" and next 3.
NumeroParcela DivideNumero(const std::string& numero, const std::string& separador) {
    // Both "/" and "-" read as the company's separator.
    std::string n = numero;
    const char sep = separador.empty() ? '-' : separador[0];
    for (char& c : n)
        if (c == '/' || c == '-') c = sep;
    NumeroParcela r;
    const size_t primeiro = n.find(sep);
    if (primeiro == std::string::npos) {
        r.parcela = core::Trim(numero);
    } else {
        r.prefixo = numero.substr(0, primeiro);
        const size_t segundo = n.find(sep, primeiro + 1);
        r.parcela = core::Trim(n.substr(primeiro + 1, segundo == std::string::npos ? std::string::npos
                                                                                    : segundo - primeiro - 1));
        if (segundo != std::string::npos) r.sufixo = numero.substr(segundo + 1);
    }
    // A number ending in its separator, such as "500-", counts as instalment 1, so the next is 2.
    if (r.parcela.empty()) r.parcela = "1";
    try {
        size_t fim = 0;
        const int p = std::stoi(r.parcela, &fim);
        // stoi stops at the first character it can't read, so "2A" parses as 2 with one of two
        // characters used and falls back to 1. Text without digits or out of range throws and also
        // gives 1.
        r.proximo = fim == r.parcela.size() ? p + 1 : 1;
    } catch (...) {
        r.proximo = 1;
    }
    return r;
}

ResultadoParcelas GeraParcelas(const PedidoParcelas& pedido) {
    ResultadoParcelas r;
    auto t = NovaQuery(ParcelasTitulo_sql::Q_TituloParcela);
    t->ParamByName("CHAVE")->SetAsInteger(pedido.titulo);
    t->Open();
    // An unknown title gives an empty result: no keys and no refusal.
    if (t->IsEmpty()) return r;
    const std::int64_t empresa = t->FieldByName("CODIGO_EMPRESA")->AsInteger();
    const NumeroParcela numero =
        DivideNumero(t->FieldByName("NUMERO_TITULO")->AsString(), t->FieldByName("SEPARADOR_SUFIXO_PARCELA")->AsString());
    core::TDateTime vencimento = core::DateOf(pedido.vencimento);
    int contador = numero.proximo;
    for (int i = 1; i <= pedido.quantidade; ++i, ++contador) {
        // The step comes before the insert, so with 30 days the first instalment falls 30 days
        // after the given date and the second 60.
        if (pedido.projecao) vencimento += pedido.dias;
        const std::string novoNumero =
            FormataNumeroTituloReceber(numero.prefixo, "", "", static_cast<double>(empresa), contador);
        auto d = NovaQuery(ParcelasTitulo_sql::Q_Duplicado);
        d->ParamByName("numero")->SetAsString(novoNumero);
        d->ParamByName("empresa")->SetAsInteger(empresa);
        d->ParamByName("especie")->SetAsInteger(t->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsInteger());
        d->ParamByName("data_emissao")->SetAsDate(t->FieldByName("DATA_EMISSAO")->AsDateTime());
        d->ParamByName("cliente")->SetAsInteger(t->FieldByName("CODIGO_CLIENTE")->AsInteger());
        d->Open();
        if (d->FieldByName("contador")->AsInteger() > 0) {
            // Instalments committed in earlier rounds stay, and their keys are returned with the
            // warning.
            r.recusa = RecusaTitulo{RecusaTitulo::Tipo::Aviso,
                                    "Operação não permitida! Já existe um título a receber com este mesmo número, "
                                    "cliente, data emissão, espécie e empresa!"};
            return r;
        }
        db::Transaction tr(*t->Database());
        auto s = NovaQuery(ParcelasTitulo_sql::Q_NovaChave);
        s->Open();
        const std::int64_t chave = s->FieldByName("sequencial")->AsInteger();
        InsereClausulaIn(33, Variant(static_cast<double>(chave)));
        auto ins = NovaQuery(ParcelasTitulo_sql::InsereParcela);
        ins->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
        ins->ParamByName("DATA_VENCIMENTO")->SetAsDate(vencimento);
        ins->ParamByName("PARCELA")->SetAsString(novoNumero);
        ins->ParamByName("SEQUENCIAL")->SetAsInteger(pedido.titulo);
        ins->ExecSQL();
        tr.Commit();
        // The key is reported only once its row is committed.
        r.chaves.push_back(chave);
    }
    return r;
}

}  // namespace titulos

/*
 * Seeds a fresh set of rows before each payables test and turns query results into short strings
 * that can be compared in one assertion. SetUp pins the moment, picks the company and reads the
 * database user first, because the permission rows and every title inserted later carry that user.
 * A test then adds its own titles or changes the species grants, opens the list form through Lista
 * and reads fields with Campo or tables with Texto, Conta and Valores. Campo works on the form
 * Lista created last, so Lista has to come first.
 */
#pragma once
// The fixture the payables tests start from: two permitted companies (1 and 2, in reais)
// and one that is not (3); the user's species DUP and TIT (NP exists, not granted);
// supplier 100 with two accounts (its own at Itaú, and favoured supplier 103's at the
// Banco do Brasil), an inactive supplier 101, 102 whose entity is inactive, 104 blocked;
// purchase invoice 500 of company 2 from supplier 100 (category 3, species NP).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace titulos_teste {

// A scalar as the tests compare it: "<nulo>", the text, the whole number, or up to four decimals.
inline std::string TextoDe(const db::Value& v) {
    // Null is ruled out before the type is asked for; whatever is neither text nor integer falls
    // through to the float format, so 4.9512 stays "4.9512" and 1000.0 becomes "1000".
    if (v.IsNull()) return "<nulo>";
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return core::FormatFloat("0.####", v.Float());
}

// The distinct keys a search statement lists for its words, in order, separated by blanks.
inline std::string CodigosDaPesquisa(const std::vector<std::string>& sql, const char* palavras,
                                     const char* coluna = "Código") {
    auto q = NovaQuery(sql);
    q->ParamByName("WordSearch")->SetAsString(palavras);
    q->Open();
    // The set drops keys repeated over several rows and sorts them by number, so the result says
    // nothing about the order the statement returns. Rows 7, 3, 7 give "3 7 " with a trailing
    // blank that expected strings must include; no rows give an empty string.
    std::set<std::int64_t> lidos;
    for (q->First(); !q->Eof(); q->Next()) lidos.insert(q->FieldByName(coluna)->AsInteger());
    std::string s;
    for (std::int64_t c : lidos) s += std::to_string(c) + " ";
    return s;
}

class Titulos : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;
    std::unique_ptr<TF_Titulo_Pagar> lista;

    void SetUp() override {
        // A fixed Wednesday morning keeps late and not-late cases stable: the titles written by
        // Titulo fall due on 30/03/2024, 17 days ahead.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        // Taken from the connection itself, so the tests run under any database account. It must
        // be set before the inserts below and before Concede or Titulo, which store it as the
        // row's user.
        usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
        t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}, {"MOEDA_ESTRANGEIRA1", 2}});
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"CIFRA", "R$"}});
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}, {"CIFRA", "US$"}});
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 3}, {"DESCRICAO", "EURO"}, {"CIFRA", "EUR"}});
        // The single rate is for currency 2 and dated 12 days before the pinned day; there is none
        // for the day itself, and none at all for currency 3.
        t.Insert("KORVA_FIN.COTACAO_INDICE",
                 {{"CODIGO_INDICE", 2}, {"DATA", core::EncodeDate(2024, 3, 1)}, {"VALOR", 4.9512}});
        for (int e : {1, 2, 3})
            t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", e},
                                           {"RAZAO_SOCIAL", e == 1 ? "FRIGORIFICO UM" : e == 2 ? "FILIAL DOIS" : "OUTRA TRES"},
                                           {"CODIGO_INDICE", 1}});
        for (int e : {1, 2}) t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", e}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 10}, {"CODIGO_ESPECIE", "DUP"},
                                              {"DESCRICAO", "DUPLICATA"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 11}, {"CODIGO_ESPECIE", "TIT"},
                                              {"DESCRICAO", "TITULO"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 12}, {"CODIGO_ESPECIE", "NP"},
                                              {"DESCRICAO", "PROMISSORIA"}});
        Concede({10, 11});
        t.Insert("KORVA_RH.FUNCIONARIO",
                 {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1}});
        for (int e : {1000, 1020, 1030, 1040})
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", e}, {"CODIGO_ENTIDADE", e}, {"NOME", "ENTIDADE"},
                                            {"ATIVA", e == 1020 ? 0 : 1}});
        Fornecedor(100, "CARNES SUL LTDA", 1000, "A");
        // Shares active entity 1000 with supplier 100, so its own status "I" is what tells the two
        // apart.
        Fornecedor(101, "INATIVO LTDA", 1000, "I");
        // The reverse case: the supplier is active, and the zero sits in ATIVA of entity 1020.
        Fornecedor(102, "SEM ENTIDADE ATIVA LTDA", 1020, "A");
        Fornecedor(103, "TRANSPORTES FAVORECIDA ME", 1030, "A");
        // Fornecedor writes a company with a 14-digit CGC, so the row is turned into a person with
        // 11 digits afterwards, matching the "F" of the favoured party in account 2.
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET TIPO_PESSOA = 'F', CGC = '12345678909' WHERE CODIGO_FORNECEDOR = 103");
        Fornecedor(104, "BLOQUEADO LTDA", 1040, "A");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET BLOQUEADO = 1 WHERE CODIGO_FORNECEDOR = 104");
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        // Both accounts hang on entity 1000, not on a supplier code, so supplier 101 reaches them
        // too. Here owner and favoured entity are the same; in the next row the favoured one is
        // 1030, the entity of supplier 103.
        t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
                 {{"ID_CONTA_CORRENTE_ENTIDADE", 1}, {"ID_ENTIDADE", 1000}, {"ID_ENTIDADE_FAVORECIDO", 1000},
                  {"CODIGO_BANCO", 341}, {"AGENCIA", "0415"}, {"DIGITO_AGENCIA", "0"}, {"CONTA", "12345"},
                  {"DIGITO_CONTA", "6"}, {"TIPO_PESSOA_FAVORECIDO", "J"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
                 {{"ID_CONTA_CORRENTE_ENTIDADE", 2}, {"ID_ENTIDADE", 1000}, {"ID_ENTIDADE_FAVORECIDO", 1030},
                  {"CODIGO_BANCO", 1}, {"AGENCIA", "3064"}, {"DIGITO_AGENCIA", "X"}, {"CONTA", "998877"},
                  {"DIGITO_CONTA", "1"}, {"TIPO_PESSOA_FAVORECIDO", "F"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "MERCADO SETE"}, {"CGC", "11222333000181"},
                                       {"TIPO_PESSOA", "J"}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 3}, {"DESCRICAO", "COMPRA"}, {"SEQUENCIAL_ESPECIE_TITULO", 12}});
        // No species is given, the counterpart to category 3, which points at species 12.
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 4}, {"DESCRICAO", "SERVICO"}});
    }

    // Destroys the form before any destructor of the test object runs, while the database and the
    // robot still exist.
    void TearDown() override { lista.reset(); }

    void Concede(std::initializer_list<int> especies) {
        // Without a WHERE the whole table is emptied, so a call replaces the earlier grants
        // instead of adding to them: Concede({12}) leaves just NP, and an empty list leaves no
        // grant.
        t.Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO");
        for (int e : especies) t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", e}, {"USUARIO", usuario}});
    }

    void Fornecedor(int codigo, const char* nome, int entidade, const char* situacao) {
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", codigo}, {"RAZAO_SOCIAL", nome}, {"ID_ENTIDADE", entidade},
                                          {"SITUACAO", situacao}, {"TIPO_PESSOA", "J"}, {"CGC", "88777666000155"}});
    }

    // Purchase invoice 500 as the entry holds it while adding a due date.
    static titulos::TNotaEntrada Nota() {
        // Builds the structure in memory and writes no row. Category and species have to agree
        // with SetUp, where category 3 leads to species 12, code NP.
        titulos::TNotaEntrada n;
        n.sequencial = 500;
        n.empresa = 2;
        n.fornecedor = 100;
        n.valorTotal = 1234.56;
        n.numero = 7788;
        n.categoria = 3;
        n.especie = "NP";
        n.flag = "Adiciona";
        n.insereDataVencimentoTitulo = "S";
        return n;
    }

    // A stored title of the user, company 1, species DUP, supplier 100, value 1000.00.
    void Titulo(int chave, const std::string& extra = "") {
        // The key also makes the number, so Titulo(5) stores 'T5', and a key can be used once per
        // test. The explicit date masks keep the statement independent of the session's date
        // format.
        t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
               "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_FORNECEDOR, VALOR, CODIGO_INDICE, "
               "USUARIO_CRIACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, "
               "MODALIDADE_PAGAMENTO, TIPO_DESCONTO, ABATIMENTO, MULTA, MORA_DIARIA, DESCONTO, DESCONTO_DIARIO, "
               "VALOR_JUROS, TAXA_BOLETO) VALUES (" +
               std::to_string(chave) + ", 1, 1, 'T" + std::to_string(chave) + "', 10, 'D', 100, 1000, 1, '" + usuario +
               "', TO_DATE('01/03/2024', 'DD/MM/YYYY'), TO_DATE('30/03/2024', 'DD/MM/YYYY'), "
               "TO_DATE('30/03/2024', 'DD/MM/YYYY'), 'N', '00', 'P', 0, 0, 0, 0, 0, 0, 0)");
        // The text goes in as a raw assignment list, for example "MULTA = 20, MORA_DIARIA = 1", so
        // string values need their own quotes. When empty the update is skipped, since SET with
        // nothing after it is not valid SQL.
        if (!extra.empty())
            t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET " + extra + " WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave));
    }

    TF_Titulo_Pagar& Lista(titulos::TContextoTituloPagar contexto = {}) {
        // The new form is built before the assignment destroys the previous one, so both exist for
        // a moment on a second call. References and fields obtained from the earlier form are
        // invalid afterwards.
        lista = std::make_unique<TF_Titulo_Pagar>(ui::Application, std::move(contexto));
        return *lista;
    }

    db::Field* Campo(const char* nome) { return lista->Q_TituloPagar->FieldByName(nome); }

    std::string Texto(const std::string& sql) { return TextoDe(t.Scalar(sql)); }
    int Conta(const std::string& sql) { return static_cast<int>(t.Scalar(sql).Integer()); }
    // The first column of every row, amounts with two decimals, separated by blanks.
    std::string Valores(const std::string& sql) {
        // Rows are joined in the order the statement returns them, so a test expecting several
        // values needs an ORDER BY.
        auto q = NovaQuery({sql});
        q->Open();
        std::string s;
        for (q->First(); !q->Eof(); q->Next()) {
            db::Field* f = q->Fields(0);
            if (!s.empty()) s += " ";
            // The column type picks the format: 1000, null and 30 March 2024 read "1000.00",
            // "<nulo>" and "30/03/2024". Times are cut off, and whole-number keys get decimals as
            // well, 500 becoming "500.00".
            s += f->IsNull() ? "<nulo>"
                 : f->DataType() == db::FieldType::Date || f->DataType() == db::FieldType::DateTime
                     ? core::FormatDateTime("dd/mm/yyyy", f->AsDateTime())
                 : f->DataType() == db::FieldType::String ? f->AsString()
                                                           : core::FormatFloat("0.00", f->AsFloat());
        }
        return s;
    }
};

}  // namespace titulos_teste

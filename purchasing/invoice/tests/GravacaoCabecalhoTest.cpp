// The header save's steps on a new header typed into the list's dataset and saved through the
// invoice form (the form hidden, as the transport window and the imports drive it): each
// refusal shows its text, leaves the row being inserted and writes nothing; the rows that pass
// are stored. The complement chain's walk ends on a loop.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Exceptions.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/ChaveSefazNota.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Dia;

// Fixture for the header save. The helpers work on the current row of the list's invoice query:
// Novo opens a new header, Campo changes a field and Grava runs the invoice form's save on that
// same row. What the case lambdas touch is public because they stand in a derived test class and
// receive a GravacaoCabecalho&, and C++ lets a derived class reach protected members only through
// an object of its own type.
class GravacaoCabecalho : public ::testing::Test, protected compras_teste::BaseCompras {
public:
    TF_Nota_Entrada_Novo* l = nullptr;
    // The dataset that l owns, taken from it in SetUp. The form's save works on this same row, so
    // a value set here is what the save checks and stores.
    db::Query* q = nullptr;

    // Category 7 serves the cases about the reception date, 8 the ones about the access key and 9
    // the complement chain. Category 11 is inserted by two of the tests, each for itself, so
    // adding it here too would insert it twice.
    void SetUp() override {
        // Category 7 receives goods physically; 8 is an NF-e of model 55; 9 complements.
        Categoria(7, "COMPRA COM RECEPCAO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"POSSUI_RECEPCAO_FISICA", 1}});
        Categoria(8, "COMPRA NF-E", {{"ID_MODELO_DOCUMENTO_EFD", 55}});
        Categoria(9, "COMPLEMENTO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"NOTA_COMPLEMENTO", 1}});
        l = Lista();
        q = l->Q_Nota_Entrada;
    }
protected:
    void TearDown() override {
        // A global that outlives the fixture, and one case turns it on. Left on, it would change
        // which step refuses a header without a party in a later test.
        compras::ImportacaoAutomatica = false;
        // Besides deleting the form this clears the global pointer, so the next test doesn't start
        // with a pointer to a deleted form.
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    // A new header as the clerk types it: supplier 10 of SP, goods category (paper model 01),
    // NF 5050 series 1 of 12/03/2024, 100.00.
    void Novo() {
        // Append puts the dataset in its insert state, which the field setters below need.
        // SITUACAO, ORIGEM, CONFERIDA and TIPO_FRETE are not typed here, yet the stored header is
        // expected to have A, M, N and C, so they come from the new row's defaults or from the
        // save.
        q->Append();
        db::DataSet& r = *q;
        r.FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
        // Name, tax number and state go in beside the code, as the form's lookups would fill them.
        // The save reads them from the row: a case that sets the state to XX is refused with XX in
        // the text.
        r.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FRIGOSUL FORNECEDORA LTDA");
        r.FieldByName("CGC_FORNECEDOR")->SetAsString("11222333000181");
        r.FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
        r.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(1);
        // The row holds the model twice, as an id and as a code. A case that needs another model
        // has to set the one its check reads: the CT-e cases change just the code, while the nfe
        // helper changes both.
        r.FieldByName("ID_MODELO_DOCUMENTO_EFD")->SetAsInteger(1);
        r.FieldByName("CODIGO_MODELO_DOCUMENTO")->SetAsString("01");
        r.FieldByName("IMPRIME_NOTA")->SetAsFloat(0);
        r.FieldByName("NOTA_ENTRADA")->SetAsInteger(5050);
        r.FieldByName("SERIE")->SetAsString("1");
        r.FieldByName("ESPECIE")->SetAsString("NF");
        // The same day as reception 900, so a header of category 7 passes the check of issue
        // against reception and goes on to the question about the entry date. With 13/03 it is
        // refused before that question.
        r.FieldByName("DATA_EMISSAO")->SetAsDateTime(Dia(12, 3));
        r.FieldByName("TOTAL_PRODUTOS")->SetAsFloat(100);
        r.FieldByName("VALOR_TOTAL")->SetAsFloat(100);
    }
public:
    // Sets one field of the open row, which must be in insert or edit state. Text goes through the
    // string setter and other values through SetValue; a default db::Value() is how the cases
    // blank a field, such as the supplier.
    void Campo(const char* nome, const db::Value& v) {
        if (v.IsText()) q->FieldByName(nome)->SetAsString(v.Text());
        else q->FieldByName(nome)->SetValue(v);
    }
protected:
    // True when the save went through.
    bool Grava() {
        // A refusal reaches this point as EAbort, after the step has shown its own message, and
        // becomes false. Other exceptions are not caught, so a database or conversion error fails
        // the test instead of passing for a refusal.
        try {
            l->Detalhe()->Grava();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }
};

// A dialog the save is expected to show, and the answer given to it. A plain refusal needs just
// type and text, since the answer defaults to OK; the questions name mrYes or mrNo, which decides
// whether the save goes on.
struct Mensagem {
    ui::TMsgDlgType tipo;  // mtCustom: a message box of its own caption
    std::string texto;
    int resposta = ui::mrOk;
};

// One row of the table of cases. The rows are filled by position, so a new field belongs at the
// end and needs a default, as editada and confere have; put in the middle, it would shift the
// values of the existing rows.
struct CasoGravacao {
    const char* nome;
    // Runs after the row is open and the form's state has been reset, so it may change both. It
    // gets the fixture as a parameter, which lets the helper lambdas build it before a case runs.
    std::function<void(GravacaoCabecalho&)> prepara;
    std::vector<Mensagem> mensagens;  // in order; the first refusal is the only one shown
    // Decides more than the result of Grava: also whether the count of invoices grows, and whether
    // the row ends in Browse or stays in the state it had.
    bool gravada;
    // The SEQUENCIAL_NOTA_ENTRADA of the invoice to edit. Zero means a new header, so a stored
    // invoice with key 0 could not be used here.
    int editada = 0;  // a stored invoice changed instead of a new one
    // An extra check on the saved row, run when the case expects to be stored. An empty function
    // means there is none, hence the test before the call.
    std::function<void(GravacaoCabecalho&)> confere = {};
};

// Stored invoices the new one may resemble: 901 (5001/1 "NF" of supplier 10), and one
// difference each: 903 another company, 904 another supplier, 905 another species, 906 another
// origin, 907 a rural property, 908 customer 10 (the same code as the supplier). Receptions:
// 900 of 5050/1 from supplier 10 on 12/03, and before it one that misses in each of type,
// company, number, series and supplier, all on 11/03; supplier 14 has none. Categories 10 check the orders' issue
// dates, 11 a complementary return, 12 does not move stock, 13 asks for the reception.
TEST_F(GravacaoCabecalho, EachStepRefusesOrLetsTheHeaderThroughInOrder) {
    // 901 is met by typing number 5001 with species "nf", which differs from "NF" in case alone,
    // so the save asks. The cases for 903 to 908 type the matching number with "nf" too, so the
    // one field named above is what keeps the question away; a row with two differences would
    // still pass if one condition were lost.
    Nota(901, {{"NOTA_ENTRADA", 5001}, {"ESPECIE", "NF"}});
    Nota(903, {{"NOTA_ENTRADA", 5003}, {"CODIGO_EMPRESA", 2}});
    Nota(904, {{"NOTA_ENTRADA", 5004}, {"CODIGO_FORNECEDOR", 13}});
    Nota(905, {{"NOTA_ENTRADA", 5005}, {"ESPECIE", "NFE"}});
    Nota(906, {{"NOTA_ENTRADA", 5006}, {"ORIGEM", "A"}});
    Nota(907, {{"NOTA_ENTRADA", 5007}, {"ID_PROPRIEDADE_RURAL", 5}});
    // Customer 10 and supplier 10 share a code, so a comparison that mixed up the two columns
    // would take this invoice for the supplier's and ask.
    Nota(908, {{"NOTA_ENTRADA", 5008}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 10}});
    Categoria(10, "COMPRA CONFERIDA COM A ORDEM", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"VALIDAR_EMISSAO_ORDEM_COMPRA", 1}});
    Categoria(11, "DEVOLUCAO COMPLEMENTAR", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1}, {"NOTA_COMPLEMENTO", 1}});
    Categoria(12, "ENTRADA SEM ESTOQUE", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"ATUALIZA_ESTOQUE_ENTRADA", "N"}});
    Categoria(13, "COMPRA COM NUMERO DE RECEPCAO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"SOLICITA_NUMERO_RECEPCAO", 1}});
    // 910 has an order issued on 08/03 and must pass, while 909 and 911 have orders of 13/03,
    // later than the invoice. A check that forgot to tie the orders to the invoice being saved
    // would find those and refuse 910.
    Nota(909, {{"NOTA_ENTRADA", 5009}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 10}});
    Nota(910, {{"NOTA_ENTRADA", 5010}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 10}});
    Nota(911, {{"NOTA_ENTRADA", 5011}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 10}});
    // Just the first entry spells out std::tuple. The element type of the list is deduced from it,
    // which is why the others can be bare braces.
    for (auto [nota, ordem, emissao] : {std::tuple{909, 1, Dia(13, 3)}, {910, 2, Dia(8, 3)}, {911, 3, Dia(13, 3)}})
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ANO_ORDEM_COMPRA", 2024},
                                                     {"NUMERO_ORDEM_COMPRA", ordem}, {"DATA_EMISSAO", emissao}});
    // 912 and 914 are edited without a change and differ in the ID_NOTA_FISCAL they name: saving
    // 912 must turn SITUACAO to C, while 914 must stay at A.
    Nota(912, {{"NOTA_ENTRADA", 5012}, {"ID_NOTA_FISCAL", 501}});
    // Category 5 is inactive. A new header with it is told that the category is not active, but
    // this stored invoice gets the text about the user's permission, so the two cases expect
    // different messages.
    Nota(913, {{"NOTA_ENTRADA", 5013}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5}});
    Nota(914, {{"NOTA_ENTRADA", 5014}, {"ID_NOTA_FISCAL", 500}});
    // The returns look for an invoice of customer 20 by number and series. 7001/1 is found; 7002/1
    // belongs to customer 10 and 7003 has series 2, so each of those two fails on one condition.
    Nota(920, {{"NOTA_ENTRADA", 7001}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}});
    Nota(921, {{"NOTA_ENTRADA", 7002}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 10}});
    Nota(922, {{"NOTA_ENTRADA", 7003}, {"SERIE", "2"}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}});
    // RJ is registered without an authority code, which gives a different refusal from XX, a state
    // that is not registered at all.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "RJ"}, {"NOME", "RIO DE JANEIRO"}});
    // Supplier 14 has to exist and be active, or its case would stop at the supplier step and
    // never get as far as the reception check.
    Fornecedor(14, 104, "CHARQUEADA BOM GOSTO LTDA", "12045078000101", 1, "A");
    Categoria(6, "COMPRA RESTRITA DO USUARIO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    // Category 4 does have a user row, but another user's. A check that just asked whether the
    // category has users would wrongly let the header through.
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"USUARIO", usuario}});
    // entidade is the id of the entity, not the supplier's code: supplier 10 is entity 100, and
    // supplier 14 is entity 104.
    struct Recepcao {
        int id, empresa, nota;
        const char* serie;
        int entidade;
        const char* tipo;
        core::TDateTime dia;
    };
    // The near misses are dated 11/03 and the true match 12/03. If the lookup lost one of its
    // conditions and took an earlier row, the message would name another reception and day and no
    // longer match the expected text.
    for (const Recepcao& r : {Recepcao{890, 1, 5050, "1", 100, "X", Dia(11, 3)}, {891, 2, 5050, "1", 100, "N", Dia(11, 3)},
                              {892, 1, 5051, "1", 100, "N", Dia(11, 3)}, {893, 1, 5050, "2", 100, "N", Dia(11, 3)},
                              {894, 1, 5050, "1", 103, "N", Dia(11, 3)}, {900, 1, 5050, "1", 100, "N", Dia(12, 3)}})
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", r.id}, {"CODIGO_EMPRESA", r.empresa},
                                                {"NUMERO_NOTA_ENTRADA", r.nota}, {"SERIE", r.serie},
                                                {"ID_ENTIDADE", r.entidade}, {"TIPO_DOCUMENTO", r.tipo},
                                                {"DATA_RECEPCAO", r.dia}});
    const std::string api = "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
                            "manutenção utilizar o cadastro de Manutenção Nota Entrada! ";
    const std::string serie = "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                              "verifique configuração nos Parametros Comerciais, aba Faturamento!";
    // The number 900 and the day 12/03/2024 are part of the expected text, so this string has to
    // change together with the last reception inserted above.
    const std::string recepcao = "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                                 "mercadorias! Recepção Física no. 900 feita na data: 12/03/2024! Deseja atualizar "
                                 "a Data Entrada da Nota? (S/N)";
    const std::string duplicada = "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                  "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\rDeseja realmente gravar "
                                  "essa Nota Fiscal?";
    const std::string semEstoque = "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção "
                                   "para esta nota.\rNão é possível gravar a nota.";
    // Left open at the bracket on purpose: the cases append number and series, so 7009 of series 1
    // ends as "(7009-1) não existe."
    const std::string origem = "A categoria Informada (DEVOLUCAO COMPLEMENTAR) é do tipo \"Nota de Complemento\" e "
                               "necessita da NF de Origem. \rA NF informada (";
    using G = GravacaoCabecalho;
    // Types a stored invoice's number with the species in lower case. The extra fields come last,
    // so they could also replace those two. The values are captured by copy, because the lambda
    // runs long after this helper has returned.
    auto duplicada5 = [](std::int64_t nota, testing_db::Row extra) {
        return [nota, extra](G& g) {
            g.Campo("NOTA_ENTRADA", nota);
            g.Campo("ESPECIE", "nf");
            for (const auto& [c, v] : extra) g.Campo(c.c_str(), v);
        };
    };
    // Setting vFluxoEntrada to "EN" switches on the goods-reception checks. The loop empties it
    // before the next case, so a case that needs the flow has to ask for it here.
    auto emFluxo = [](std::int64_t categoria, std::int64_t nota, const char* serie, std::int64_t fornecedor) {
        return [=](G& g) {
            g.l->vFluxoEntrada = "EN";
            g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", categoria);
            g.Campo("NOTA_ENTRADA", nota);
            g.Campo("SERIE", serie);
            g.Campo("CODIGO_FORNECEDOR", fornecedor);
        };
    };
    // Turns the header into a customer's return: the form is switched to the customer side, the
    // supplier is blanked and customer 20 takes its place. SITUACAO "F" matters, since the origin
    // invoice is demanded on closing; the case that sets it back to "A" is stored although 7009
    // doesn't exist.
    auto devolucao = [](double complemento, const char* serie) {
        return [=](G& g) {
            g.l->Detalhe()->HabilitaFornecedorOuCliente(1);
            g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 11);
            g.Campo("CODIGO_FORNECEDOR", db::Value());
            g.Campo("CODIGO_CLIENTE", 20);
            g.Campo("RAZAO_SOCIAL_CLIENTE", "MERCADO CENTRAL LTDA");
            g.Campo("SITUACAO", "F");
            g.Campo("NOTA_COMPLEMENTO", complemento);
            g.Campo("SERIE_COMPLEMENTO", serie);
        };
    };
    // Sets together what the NF-e steps read: category, both forms of the model, key and state.
    // The keys used with it differ in the issuer's tax number they contain; the one that carries
    // the supplier's own, as typed by Novo, passes without a message.
    auto nfe = [](const char* chave, const char* uf) {
        return [=](G& g) {
            g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 8);
            g.Campo("ID_MODELO_DOCUMENTO_EFD", 55);
            g.Campo("CODIGO_MODELO_DOCUMENTO", "55");
            g.Campo("CHAVE_ACESSO_NFE", chave);
            g.Campo("UF_CLIENTE_FORNECEDOR", uf);
        };
    };
    // Reads the row through q after the save, which works because the dataset is still positioned
    // on the invoice just saved.
    auto situacao = [](const char* s) {
        return [s](G& g) { EXPECT_EQ(g.q->FieldByName("SITUACAO")->AsString(), s); };
    };
    // The series range is checked when this flag is 1; with the loop's 0 the ordinary series 1
    // passes. The four cases stand on both sides of each limit: 919 and 970 are refused, 920 and
    // 969 are stored.
    auto produtor = [](const char* s) {
        return [s](G& g) {
            g.l->Detalhe()->vNFE_Produtor_Rural = 1;
            g.Campo("SERIE", s);
        };
    };
    const CasoGravacao casos[] = {
        {"a typed header", [](G&) {}, {}, true},
        {"an API import, the first refusal, before the missing party",
         [](G& g) {
             // Two reasons to refuse at once, the import and the missing party. Just the first
             // text is expected, which pins the order of the two steps.
             g.Campo("IMPORTACAO_BRIVALTO_API", 5);
             g.Campo("CODIGO_FORNECEDOR", db::Value());
         },
         {{ui::mtError, api}},
         false},
        {"a key cancelled at the tax authority",
         [](G& g) {
             // The situation refuses a header only together with a key: the case after this one
             // sets the same situation, leaves the key blank and is stored.
             g.l->Detalhe()->ChaveSefaz->ErroChaveAcessoSefaz = "CANCELADA";
             g.Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
         },
         {{ui::mtError, "Não é permitido gravar essa Nota com a Chave de acesso "
                        "35240311222333000181550010000050501000000019 pois ela se encontra com a situação "
                        "CANCELADA, na SEFAZ! Por favor,verifique! "}},
         false},
        {"a cancelled key's situation with a blank key",
         [](G& g) { g.l->Detalhe()->ChaveSefaz->ErroChaveAcessoSefaz = "CANCELADA"; }, {}, true},
        {"producer series 919", produtor("919"), {{ui::mtError, serie}}, false},
        {"producer series 970", produtor("970"), {{ui::mtError, serie}}, false},
        {"producer series 920", produtor("920"), {}, true},
        {"producer series 969", produtor("969"), {}, true},
        {"no party", [](G& g) { g.Campo("CODIGO_FORNECEDOR", db::Value()); },
         {{ui::mtError, "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"}}, false},
        {"no party in an import: the supplier step refuses",
         [](G& g) {
             // In an import the step that asks for the party lets the header pass, so the same
             // blank supplier is stopped later, by the supplier step and with another text.
             compras::ImportacaoAutomatica = true;
             g.Campo("CODIGO_FORNECEDOR", db::Value());
         },
         {{ui::mtError, "Fornecedor inexistente ou inativo!"}},
         false},
        {"the same invoice but the species' case, answered No", [](G& g) {
             g.Campo("NOTA_ENTRADA", 5001);
             g.Campo("ESPECIE", "nf");
         },
         {{ui::mtConfirmation,
           "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
           "minúsculo no campo \"Espécie\".\rDeseja realmente gravar essa Nota Fiscal?",
           ui::mrNo}},
         false},
        {"the same invoice but the species' case, answered Yes", [](G& g) {
             g.Campo("NOTA_ENTRADA", 5001);
             g.Campo("ESPECIE", "nf");
         },
         {{ui::mtConfirmation,
           "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou "
           "minúsculo no campo \"Espécie\".\rDeseja realmente gravar essa Nota Fiscal?",
           ui::mrYes}},
         true},
        {"the same number in another series asks nothing", [](G& g) {
             g.Campo("NOTA_ENTRADA", 5001);
             g.Campo("SERIE", "2");
         },
         {}, true},
        {"a supplier whose entity is inactive", [](G& g) {
             // Supplier 11 is refused because its entity is inactive. Supplier 12, further down,
             // is inactive as a supplier and gets a different message, so the two are not
             // interchangeable.
             g.Campo("CODIGO_FORNECEDOR", 11);
             g.Campo("RAZAO_SOCIAL_FORNECEDOR", "CURTUME PARADO LTDA");
         },
         {{ui::mtError, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}},
         false},
        {"no document model", [](G& g) { g.Campo("CODIGO_MODELO_DOCUMENTO", db::Value()); },
         {{ui::mtError, "É necessário informar o Modelo do Documento na Aba Dados! "}}, false},
        {"an inactive supplier", [](G& g) {
             g.Campo("CODIGO_FORNECEDOR", 12);
             g.Campo("RAZAO_SOCIAL_FORNECEDOR", "SEBO ENCERRADO LTDA");
         },
         {{ui::mtError, "Fornecedor inexistente ou inativo!"}}, false},
        {"an inactive category", [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 5); },
         {{ui::mtError, "Categoria informada não está ativa!"}}, false},
        {"an NF-e without its key", [](G& g) {
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 8);
             g.Campo("ID_MODELO_DOCUMENTO_EFD", 55);
             g.Campo("CODIGO_MODELO_DOCUMENTO", "55");
         },
         {{ui::mtWarning, "Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"}}, false},
        {"an NF-e of a letter series", [](G& g) {
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 8);
             g.Campo("ID_MODELO_DOCUMENTO_EFD", 55);
             g.Campo("CODIGO_MODELO_DOCUMENTO", "55");
             g.Campo("SERIE", "A");
             // The key is filled so that the step that demands it is satisfied and the series step
             // is the one that refuses.
             g.Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
         },
         {{ui::mtWarning, "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"}}, false},
        {"an NF-e with the key edit disabled is stored without a key", [](G& g) {
             g.l->Detalhe()->DBEdit_ChaveAcessoNFe->SetEnabled(false);
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 8);
             g.Campo("ID_MODELO_DOCUMENTO_EFD", 55);
             g.Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
         },
         {}, true},
        {"an invoice that complements itself (123/1)", [](G& g) {
             // Number and series must both agree for the refusal: 123/1 complementing 123/1 is
             // stopped, while 123/1 complementing 123/2, in the next case, is stored.
             g.Campo("NOTA_ENTRADA", 123);
             g.Campo("NOTA_COMPLEMENTO", 123);
             g.Campo("SERIE_COMPLEMENTO", "1");
         },
         {{ui::mtCustom, "O N° da NF(123/1) não pode ser igual ao N° da NF Complementar(123/1)"}}, false},
        {"the same number in another series complements", [](G& g) {
             g.Campo("NOTA_ENTRADA", 123);
             g.Campo("NOTA_COMPLEMENTO", 123);
             g.Campo("SERIE_COMPLEMENTO", "2");
         },
         {}, true},
        {"a total of -0.01", [](G& g) { g.Campo("VALOR_TOTAL", -0.01); },
         {{ui::mtWarning, "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total "
                          "dos Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota "
                          "com valor Negativo!"}},
         false},
        {"a total of 0", [](G& g) { g.Campo("VALOR_TOTAL", 0.0); }, {}, true},
        {"a restricted category given to the user", [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 6); }, {}, true},
        {"a category the user is not given", [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 4); },
         {{ui::mtError, "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"}}, false},
        {"a CT-e without its origin town", [](G& g) {
             // With the key edit disabled no access key is demanded, so the save gets as far as
             // the towns. The destination is filled, which leaves the origin as the one thing
             // missing; the next case does the reverse.
             g.l->Detalhe()->DBEdit_ChaveAcessoNFe->SetEnabled(false);
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 2);
             g.Campo("CODIGO_MODELO_DOCUMENTO", "57");
             g.Campo("DESTINO_FRETE", 2);
         },
         {{ui::mtError, "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                        "Origem. Por favor, verifique!"}},
         false},
        {"a CT-e without its destination town", [](G& g) {
             g.l->Detalhe()->DBEdit_ChaveAcessoNFe->SetEnabled(false);
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 2);
             g.Campo("CODIGO_MODELO_DOCUMENTO", "57");
             g.Campo("ORIGEM_FRETE", 1);
         },
         {{ui::mtError, "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                        "Destino. Por favor, verifique!"}},
         false},
        {"a received invoice entered on another day, answered No",
         [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7); }, {{ui::mtInformation, recepcao, ui::mrNo}}, false},
        {"a received invoice entered on another day, answered Yes",
         [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7); }, {{ui::mtInformation, recepcao, ui::mrYes}}, true},
        {"another company's invoice asks nothing", duplicada5(5003, {}), {}, true},
        {"another supplier's invoice asks nothing", duplicada5(5004, {}), {}, true},
        {"another species asks nothing", duplicada5(5005, {}), {}, true},
        {"another origin asks nothing", duplicada5(5006, {}), {}, true},
        {"another rural property asks nothing", duplicada5(5007, {{"ID_PROPRIEDADE_RURAL", 6}}), {}, true},
        {"the same rural property asks", duplicada5(5007, {{"ID_PROPRIEDADE_RURAL", 5}}),
         {{ui::mtConfirmation, duplicada, ui::mrNo}}, false},
        {"a customer's invoice of the supplier's code asks nothing", duplicada5(5008, {}), {}, true},
        {"the stored invoice saved again asks nothing", [](G&) {}, {}, true, 901},
        {"an inactive customer", [](G& g) {
             g.Campo("CODIGO_CLIENTE", 21);
             g.Campo("RAZAO_SOCIAL_CLIENTE", "MERCADO FECHADO LTDA");
         },
         {{ui::mtError, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}},
         false},
        {"an active customer", [](G& g) {
             g.Campo("CODIGO_CLIENTE", 20);
             g.Campo("RAZAO_SOCIAL_CLIENTE", "MERCADO CENTRAL LTDA");
         },
         {}, true},
        {"an inactive carrier", [](G& g) {
             // The inactive carrier is noticed through the name in the row. The following case
             // sets the same code without a name and is stored without a message.
             g.Campo("SEQUENCIAL_TRANSPORTADORA", 31);
             g.Campo("RAZAO_SOCIAL", "TRANSPORTES PARADO LTDA");
         },
         {{ui::mtError, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                        "Entidades! "}},
         false},
        {"an inactive carrier without its name is not asked", [](G& g) { g.Campo("SEQUENCIAL_TRANSPORTADORA", 31); },
         {}, true},
        {"an inactive requester", [](G& g) {
             g.Campo("CODIGO_FUNCIONARIO", 41);
             g.Campo("NOME", "PEDRO DESLIGADO");
         },
         {{ui::mtError, "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
                        "Entidades! "}},
         false},
        {"an NF-e whose key is the supplier's", nfe("35240311222333000181550010000050501123456782", "SP"), {}, true},
        {"an NF-e issued by the company positioned in the list", [&](G& g) {
             // Calls the lambda that nfe returns straight away, then moves the company list to
             // company 2, whose position the issuer check is expected to follow. The loop moves it
             // back to company 1 before the next case.
             nfe("35240398765432000198550010000050501123456781", "SP")(g);
             g.l->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(2));
         },
         {}, true},
        {"an NF-e of a party whose state is not registered", nfe("35240311222333000181550010000050501123456782", "XX"),
         {{ui::mtWarning, "Estado (XX) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por "
                          "Favor Verifique o Cadastro!"}},
         false},
        {"an NF-e of a state without its authority code", nfe("35240311222333000181550010000050501123456782", "RJ"),
         {{ui::mtWarning, "É Necessário informar o Código do Orgão Sefaz para o Estado RJ, Esse Código deve ser "
                          "informado no Cadastro de estado!"}},
         false},
        {"an NF-e whose key is another issuer's: told, and stored while the form is hidden",
         nfe("35240302345678000131550010000050501123456782", "SP"),
         {{ui::mtWarning, "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   CNPJ/CPF "
                          "inválido\r\nPor Favor Corrija a Informação e Tente Novamente!"}},
         true},
        {"purchase orders issued after the invoice", [](G&) {},
         {{ui::mtError, "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"}}, false, 909},
        {"purchase orders issued before the invoice", [](G&) {}, {}, true, 910},
        {"a cancelled NF-e cancels the invoice", [](G&) {}, {}, true, 912, situacao("C")},
        {"an authorised NF-e leaves the situation", [](G&) {}, {}, true, 914, situacao("A")},
        {"a stored invoice of an inactive category", [](G&) {},
         {{ui::mtError, "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"}}, false, 913},
        {"goods reception: a category that moves no stock, with a reception", emFluxo(12, 5050, "1", 10),
         {{ui::mtError, semEstoque}}, false},
        {"goods reception: another number", emFluxo(12, 5053, "1", 10), {}, true},
        {"goods reception: another series", emFluxo(12, 5050, "3", 10), {}, true},
        {"goods reception: another supplier", emFluxo(12, 5050, "1", 14), {}, true},
        {"goods reception asked, received but not named", emFluxo(13, 5050, "1", 10),
         {{ui::mtError, "Não existe recepção para esta nota. É necessário recepcionar a mercadoria."}}, false},
        {"goods reception asked and named", [&](G& g) {
             // The same header as in the case before, which is refused; naming reception 900 is
             // the one difference that lets it through.
             emFluxo(13, 5050, "1", 10)(g);
             g.Campo("ID_RECEPCAO_PRODUTO", 900);
         },
         {}, true},
        {"reception asked outside the goods flow, none named", [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 13); },
         {{ui::mtError, "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
                        "nota.\rInforme uma Recepção!"}},
         false},
        {"a closing complementary return of a stored invoice", devolucao(7001, "1"), {}, true},
        {"a closing complementary return of a missing invoice", devolucao(7009, "1"),
         {{ui::mtCustom, origem + "7009-1) não existe."}}, false},
        {"a closing complementary return of another customer's invoice", devolucao(7002, "1"),
         {{ui::mtCustom, origem + "7002-1) não existe."}}, false},
        {"a closing complementary return of another series' invoice", devolucao(7003, "1"),
         {{ui::mtCustom, origem + "7003-1) não existe."}}, false},
        {"an open complementary return of a missing invoice", [&](G& g) {
             devolucao(7009, "1")(g);
             // Has to follow the helper, which sets "F"; the other way round the return would be
             // closing and be refused.
             g.Campo("SITUACAO", "A");
         },
         {}, true},
        {"a received invoice issued after its reception", [](G& g) {
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
             // One day after the reception of 12/03. This is refused outright with a warning,
             // whereas an entry date that differs just brings a question.
             g.q->FieldByName("DATA_EMISSAO")->SetAsDateTime(Dia(13, 3));
         },
         {{ui::mtWarning, "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está "
                          "maior que a Data da Recepção Física das mercadorias! Recepção Física no. 900 feita na data: "
                          "12/03/2024! Verifique!"}},
         false},
    };
    // The search loads the stored invoices into q, closed ones included, so that the cases with a
    // key in editada can find theirs. Locate finds only rows that the dataset holds.
    l->CkbFechadas->SetChecked(true);
    l->btnLocalizaClick(l->btnLocaliza);
    for (const CasoGravacao& c : casos) {
        SCOPED_TRACE(c.nome);
        const double antes = Contagem();
        if (c.editada) {
            // An ASSERT because there is nothing to edit without the row: it ends the whole test,
            // not just this case.
            ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(c.editada)));
            q->Edit();
        } else {
            Novo();
        }
        // Form and list are put back to a neutral state left changed by the case before. This has
        // to come before prepara, or it would wipe out what the case sets.
        l->Detalhe()->vNFE_Produtor_Rural = 0;
        l->Detalhe()->ChaveSefaz->ErroChaveAcessoSefaz = "N";
        l->Detalhe()->DBEdit_ChaveAcessoNFe->SetEnabled(true);
        l->Detalhe()->HabilitaFornecedorOuCliente(0);
        l->vFluxoEntrada = "";
        l->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(1));
        c.prepara(*this);
        // Taken while the new row is still current and already has its key, because the clean-up
        // at the end of the case needs it to delete exactly this invoice.
        const std::int64_t chave = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
        // The answers are registered before the save because the dialogs open inside it. mtCustom
        // uses the overload without a type, for the boxes that have their own caption.
        for (const Mensagem& m : c.mensagens) {
            if (m.tipo == ui::mtCustom) robot.ExpectMessage(m.texto, m.resposta);
            else robot.ExpectMessage(m.tipo, m.texto, m.resposta);
        }
        EXPECT_EQ(Grava(), c.gravada);
        // Zero left over means that the expected dialogs did appear. Clearing them next keeps a
        // failed case from handing its unused answers to the following one.
        EXPECT_EQ(robot.PendingExpectations(), 0);
        robot.ForgetExpectations();
        // The count grows by one for a new header that is stored. It stays the same for a refusal
        // and for an edited invoice, which is updated in place.
        EXPECT_EQ(Contagem(), antes + (c.gravada && !c.editada ? 1 : 0));
        if (c.gravada) {
            EXPECT_EQ(q->State(), db::DataSetState::Browse);
            if (c.confere) c.confere(*this);
        } else {
            EXPECT_EQ(q->State(), c.editada ? db::DataSetState::Edit : db::DataSetState::Insert);
        }
        // A case gone wrong leaves no pending row for the next one to post.
        if (q->State() != db::DataSetState::Browse) q->Cancel();
        // Most new headers are 5050/1 of supplier 10. Left in the table, a stored one would be an
        // existing invoice to the next case and change what the save finds.
        if (c.gravada && !c.editada)
            t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                   std::to_string(chave));
    }
}

TEST_F(GravacaoCabecalho, AStoredHeaderHasWhatTheClerkTypedAndTheNewRowDefaults) {
    // Matches the header of Novo in company, number, series and supplier entity, so the save finds
    // it and asks about the entry date.
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 900}, {"CODIGO_EMPRESA", 1},
                                            {"NUMERO_NOTA_ENTRADA", 5050}, {"SERIE", "1"}, {"ID_ENTIDADE", 100},
                                            {"TIPO_DOCUMENTO", "N"}, {"DATA_RECEPCAO", Dia(12, 3)}});
    Novo();
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
    // Typed although the model stays paper 01, to show below that the save drops the key.
    Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
    robot.ExpectMessageContaining("Deseja atualizar a Data Entrada da Nota? (S/N)", ui::mrYes);
    ASSERT_TRUE(Grava());
    const std::string chave = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsString();
    // Reads from the database by key, not from the dataset, so it shows what was really stored.
    // The argument is pasted into the SELECT, so it can be an expression such as TO_CHAR as well
    // as a column name.
    auto coluna = [&](const std::string& c) {
        return t.Scalar("SELECT " + c + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + chave);
    };
    EXPECT_EQ(Numero(coluna("CODIGO_EMPRESA")), 1);
    EXPECT_EQ(Numero(coluna("NOTA_ENTRADA")), 5050);
    EXPECT_EQ(coluna("SITUACAO").Text(), "A");
    EXPECT_EQ(coluna("ORIGEM").Text(), "M");
    EXPECT_EQ(coluna("CONFERIDA").Text(), "N");
    EXPECT_EQ(coluna("TIPO_FRETE").Text(), "C");
    EXPECT_EQ(coluna("TIPO_DOCUMENTOS_RELACIONADOS").Text(), "NE");
    // No entry date was typed: this day is the reception's, taken over because the question was
    // answered Yes.
    EXPECT_EQ(coluna("TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY')").Text(), "12/03/2024");
    EXPECT_EQ(coluna("TO_CHAR(VALOR_TOTAL)").Text(), "100");
    // A paper model keeps no key.
    EXPECT_TRUE(coluna("CHAVE_ACESSO_NFE").IsNull());
    EXPECT_GE(Numero(coluna("SENHA")), 1);
}

// Invoices 5070/1 and 5071/1 of supplier 10 name each other as the invoice they complement.
TEST_F(GravacaoCabecalho, AComplementChainThatLoopsEndsTheWalkAndTheSave) {
    // Stored first, so a walk that lost a condition would take them: 5071 of company 2, of
    // series 2, of supplier 13.
    Nota(60, {{"NOTA_ENTRADA", 5071}, {"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}});
    Nota(61, {{"NOTA_ENTRADA", 5071}, {"SERIE", "2"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}});
    Nota(62, {{"NOTA_ENTRADA", 5071}, {"CODIGO_FORNECEDOR", 13}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}});
    Nota(70, {{"NOTA_ENTRADA", 5070}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}, {"NOTA_COMPLEMENTO", 5071},
              {"SERIE_COMPLEMENTO", "1"}});
    Nota(71, {{"NOTA_ENTRADA", 5071}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}, {"NOTA_COMPLEMENTO", 5070},
              {"SERIE_COMPLEMENTO", "1"}});
    // The starting invoice 5072 is described in memory and not stored, so the walk begins from its
    // complement fields. cod_cli_for holds the supplier's code here, and the customer's when
    // devolucao is 1.
    compras::TRetornoNFOrigem nf;
    nf.codigo_empresa = 1;
    nf.sequencial_nota_entrada = 72;
    nf.cod_cli_for = 10;
    nf.Nota_Entrada = 5072;
    nf.Serie = "1";
    nf.Nota_Complemento = 5070;
    nf.Serie_Complemento = "1";
    // 5072 → 5070 → 5071 → 5070 again: the walk ends on 5071, the last invoice not yet seen.
    const compras::TRetornoNFOrigem origem = compras::BuscaNFOrigem(nf);
    EXPECT_EQ(origem.sequencial_nota_entrada, 71);
    EXPECT_EQ(origem.Nota_Entrada, 5071);
    // A chain without a loop ends on its first invoice.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 71");
    // The same answer as with the loop, reached differently: 5071 now names no complement, so the
    // walk stops there by itself. The link is then restored, because the save at the end of the
    // test needs the loop.
    EXPECT_EQ(compras::BuscaNFOrigem(nf).sequencial_nota_entrada, 71);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 5071 WHERE SEQUENCIAL_NOTA_ENTRADA = 71");
    // A return's chain is the customer's: 7081/1 of customer 20 complements 7080/1.
    Categoria(11, "DEVOLUCAO COMPLEMENTAR", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1}, {"NOTA_COMPLEMENTO", 1}});
    Nota(80, {{"NOTA_ENTRADA", 7080}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 11}, {"CODIGO_FORNECEDOR", db::Value()},
              {"CODIGO_CLIENTE", 20}});
    Nota(81, {{"NOTA_ENTRADA", 7081}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 11}, {"CODIGO_FORNECEDOR", db::Value()},
              {"CODIGO_CLIENTE", 20}, {"NOTA_COMPLEMENTO", 7080}, {"SERIE_COMPLEMENTO", "1"}});
    compras::TRetornoNFOrigem devolucao;
    devolucao.codigo_empresa = 1;
    devolucao.cod_cli_for = 20;
    devolucao.devolucao = 1;
    devolucao.Nota_Entrada = 7082;
    devolucao.Serie = "1";
    devolucao.Nota_Complemento = 7081;
    devolucao.Serie_Complemento = "1";
    // Goes 7082, 7081, 7080 and stops, since 7080 complements nothing. The result must still carry
    // the customer's code and the return mark, which shows that the chain was followed on the
    // customer side.
    const compras::TRetornoNFOrigem primeira = compras::BuscaNFOrigem(devolucao);
    EXPECT_EQ(primeira.sequencial_nota_entrada, 80);
    EXPECT_EQ(primeira.cod_cli_for, 20);
    EXPECT_EQ(primeira.devolucao, 1);
    // A complement of 5070 saved under the goods-reception flow walks the same loop and is stored.
    l->vFluxoEntrada = "EN";
    Novo();
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 9);
    Campo("NOTA_ENTRADA", 5072);
    Campo("NOTA_COMPLEMENTO", 5070);
    Campo("SERIE_COMPLEMENTO", "1");
    // Passing here also proves that the save comes to an end: a walk that did not notice an
    // invoice it had already visited would go round 5070 and 5071 for ever.
    EXPECT_TRUE(Grava());
    EXPECT_EQ(Contagem("NOTA_ENTRADA = 5072"), 1);
}


// The invoice form on a new header, shown by "&Novo": the codes typed fill the names the row
// shows, each from its own row (the suppliers, categories, models and carriers have more than
// one), and the category's model is the invoice's until it names its own. A new header starts
// on the category, which then hands the focus to the party.
TEST_F(GravacaoCabecalho, TheFormsLookupsFillTheRowFromTheCodesTyped) {
    // Entity 103 belongs to supplier 13. Its state is changed before the form opens, so that the
    // PR expected below can only have come from that supplier's own row.
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'PR' WHERE ID_ENTIDADE = 103");
    // The checks inside the handler run only if the form opens. Without this flag a form that
    // never appeared would let the test pass without checking them.
    bool mostrada = false;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        // Replace types the code and Tab leaves the edit, which is when the lookup fills the
        // names. Category 2 also brings its own model, hence 57 in both model fields.
        robot.Replace(*d.DBEdit28, "2");
        robot.Press(ui::VK_TAB);
        EXPECT_EQ(q->FieldByName("NOME_CATEGORIA")->AsString(), "FRETE CT-E");
        EXPECT_EQ(q->FieldByName("CODIGO_MODELO_DOCUMENTO")->AsString(), "57");
        EXPECT_EQ(q->FieldByName("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 57);
        robot.Replace(*d.DBEdit1, "13");
        robot.Press(ui::VK_TAB);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "D'AVILA = CIA LTDA");
        EXPECT_EQ(q->FieldByName("CGC_FORNECEDOR")->AsString(), "77889900000166");
        EXPECT_EQ(q->FieldByName("UF_CLIENTE_FORNECEDOR")->AsString(), "PR");
        // The CT-e shows its transport page: a carrier whose entity is inactive is named, then refused.
        robot.SelectPage(*d.PageControl2, *d.tbsTransporte);
        // Registered before the typing, since the message appears on leaving the edit. The name is
        // filled in even so; carrier 30, typed next, replaces it without a message.
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! ");
        robot.Replace(*d.DBEdit13, "31");
        robot.Press(ui::VK_TAB);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "TRANSPORTES PARADO LTDA");
        robot.Replace(*d.DBEdit13, "30");
        robot.Press(ui::VK_TAB);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "TRANSPORTES RAPIDO LTDA");
        // A model typed by hand replaces the one the category brought: 57 gives way to 55, and the
        // transport page, which was shown for the CT-e, is hidden again.
        robot.Replace(*d.DBEdtModeloDocumento, "55");
        robot.Press(ui::VK_TAB);
        EXPECT_EQ(q->FieldByName("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 55);
        EXPECT_EQ(q->FieldByName("DESCRICAO_MODELO_DOCUMENTO")->AsString(), "MODELO 55");
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        mostrada = true;
        // Leaving with an unsaved row brings the question, and No discards the header. That is why
        // the table is still empty at the end of the test.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    // The handler is registered first because the form is modal: this call returns only once the
    // handler has closed it with B_Sair.
    l->B_NovoClick(l->B_Novo);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Contagem(), 0);
}

}  // namespace

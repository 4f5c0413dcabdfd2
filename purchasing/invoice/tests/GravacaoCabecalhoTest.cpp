// The header save's steps on a new header typed into the list's dataset and saved through the
// invoice form (the form hidden, as the transport window and the imports drive it): each
// refusal shows its text, leaves the row being inserted and writes nothing; the rows that pass
// are stored. The complement chain's walk ends on a loop.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Exceptions.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Dia;

class GravacaoCabecalho : public ::testing::Test, protected compras_teste::BaseCompras {
public:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;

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
        compras::ImportacaoAutomatica = false;
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    // A new header as the clerk types it: supplier 10 of SP, goods category (paper model 01),
    // NF 5050 series 1 of 12/03/2024, 100.00.
    void Novo() {
        q->Append();
        db::DataSet& r = *q;
        r.FieldByName("CODIGO_FORNECEDOR")->SetAsFloat(10);
        r.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("FRIGOSUL FORNECEDORA LTDA");
        r.FieldByName("CGC_FORNECEDOR")->SetAsString("11222333000181");
        r.FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
        r.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(1);
        r.FieldByName("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
        r.FieldByName("CODIGO_MODELO_DOCUMENTO")->SetAsString("01");
        r.FieldByName("IMPRIME_NOTA")->SetAsFloat(0);
        r.FieldByName("NOTA_ENTRADA")->SetAsFloat(5050);
        r.FieldByName("SERIE")->SetAsString("1");
        r.FieldByName("ESPECIE")->SetAsString("NF");
        r.FieldByName("DATA_EMISSAO")->SetAsDateTime(Dia(12, 3));
        r.FieldByName("TOTAL_PRODUTOS")->SetAsFloat(100);
        r.FieldByName("VALOR_TOTAL")->SetAsFloat(100);
    }
public:
    void Campo(const char* nome, const db::Value& v) {
        if (v.IsText()) q->FieldByName(nome)->SetAsString(v.Text());
        else q->FieldByName(nome)->SetValue(v);
    }
protected:
    // True when the save went through.
    bool Grava() {
        try {
            l->Detalhe()->Grava();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }
};

struct Mensagem {
    ui::TMsgDlgType tipo;  // mtCustom: a message box of its own caption
    std::string texto;
    int resposta = ui::mrOk;
};

struct Caso {
    const char* nome;
    std::function<void(GravacaoCabecalho&)> prepara;
    std::vector<Mensagem> mensagens;  // in order; the first refusal is the only one shown
    bool gravada;
};

TEST_F(GravacaoCabecalho, EachStepRefusesOrLetsTheHeaderThroughInOrder) {
    Nota(901, {{"NOTA_ENTRADA", 5001}, {"ESPECIE", "NF"}});
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 900}, {"CODIGO_EMPRESA", 1},
                                            {"NUMERO_NOTA_ENTRADA", 5050}, {"SERIE", "1"}, {"ID_ENTIDADE", 100},
                                            {"TIPO_DOCUMENTO", "N"}, {"DATA_RECEPCAO", Dia(12, 3)}});
    const std::string api = "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
                            "manutenção utilizar o cadastro de Manutenção Nota Entrada! ";
    const std::string serie = "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                              "verifique configuração nos Parametros Comerciais, aba Faturamento!";
    const std::string recepcao = "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                                 "mercadorias! Recepção Física no. 900 feita na data: 12/03/2024! Deseja atualizar "
                                 "a Data Entrada da Nota? (S/N)";
    using G = GravacaoCabecalho;
    auto produtor = [](const char* s) {
        return [s](G& g) {
            g.l->Detalhe()->vNFE_Produtor_Rural = 1;
            g.Campo("SERIE", s);
        };
    };
    const Caso casos[] = {
        {"a typed header", [](G&) {}, {}, true},
        {"an API import, the first refusal, before the missing party",
         [](G& g) {
             g.Campo("IMPORTACAO_BRIVALTO_API", 5);
             g.Campo("CODIGO_FORNECEDOR", db::Value());
         },
         {{ui::mtError, api}},
         false},
        {"a key cancelled at the tax authority",
         [](G& g) {
             g.l->Detalhe()->ErroChaveAcessoSefaz = "CANCELADA";
             g.Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
         },
         {{ui::mtError, "Não é permitido gravar essa Nota com a Chave de acesso "
                        "35240311222333000181550010000050501000000019 pois ela se encontra com a situação "
                        "CANCELADA, na SEFAZ! Por favor,verifique! "}},
         false},
        {"a cancelled key's situation with a blank key",
         [](G& g) { g.l->Detalhe()->ErroChaveAcessoSefaz = "CANCELADA"; }, {}, true},
        {"producer series 919", produtor("919"), {{ui::mtError, serie}}, false},
        {"producer series 970", produtor("970"), {{ui::mtError, serie}}, false},
        {"producer series 920", produtor("920"), {}, true},
        {"producer series 969", produtor("969"), {}, true},
        {"no party", [](G& g) { g.Campo("CODIGO_FORNECEDOR", db::Value()); },
         {{ui::mtError, "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"}}, false},
        {"no party in an import: the supplier step refuses",
         [](G& g) {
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
        {"a category the user is not given", [](G& g) { g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 4); },
         {{ui::mtError, "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"}}, false},
        {"a CT-e without its origin town", [](G& g) {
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
        {"a received invoice issued after its reception", [](G& g) {
             g.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
             g.q->FieldByName("DATA_EMISSAO")->SetAsDateTime(Dia(13, 3));
         },
         {{ui::mtWarning, "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está "
                          "maior que a Data da Recepção Física das mercadorias! Recepção Física no. 900 feita na data: "
                          "12/03/2024! Verifique!"}},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double antes = Contagem();
        Novo();
        l->Detalhe()->vNFE_Produtor_Rural = 0;
        l->Detalhe()->ErroChaveAcessoSefaz = "N";
        l->Detalhe()->DBEdit_ChaveAcessoNFe->SetEnabled(true);
        c.prepara(*this);
        const double chave = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        for (const Mensagem& m : c.mensagens) {
            if (m.tipo == ui::mtCustom) robot.ExpectMessage(m.texto, m.resposta);
            else robot.ExpectMessage(m.tipo, m.texto, m.resposta);
        }
        EXPECT_EQ(Grava(), c.gravada);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        robot.ForgetExpectations();
        EXPECT_EQ(Contagem(), antes + (c.gravada ? 1 : 0));
        if (c.gravada) {
            EXPECT_EQ(q->State(), db::DataSetState::Browse);
        } else {
            EXPECT_EQ(q->State(), db::DataSetState::Insert);
            q->Cancel();
        }
        if (c.gravada) t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                              std::to_string(static_cast<long long>(chave)));
    }
}

TEST_F(GravacaoCabecalho, AStoredHeaderHasWhatTheClerkTypedAndTheNewRowDefaults) {
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 900}, {"CODIGO_EMPRESA", 1},
                                            {"NUMERO_NOTA_ENTRADA", 5050}, {"SERIE", "1"}, {"ID_ENTIDADE", 100},
                                            {"TIPO_DOCUMENTO", "N"}, {"DATA_RECEPCAO", Dia(12, 3)}});
    Novo();
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
    Campo("CHAVE_ACESSO_NFE", "35240311222333000181550010000050501000000019");
    robot.ExpectMessageContaining("Deseja atualizar a Data Entrada da Nota? (S/N)", ui::mrYes);
    ASSERT_TRUE(Grava());
    const std::string chave = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsString();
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
    EXPECT_EQ(coluna("TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY')").Text(), "12/03/2024");
    EXPECT_EQ(coluna("TO_CHAR(VALOR_TOTAL)").Text(), "100");
    // A paper model keeps no key.
    EXPECT_TRUE(coluna("CHAVE_ACESSO_NFE").IsNull());
    EXPECT_GE(Numero(coluna("SENHA")), 1);
}

// Invoices 5070/1 and 5071/1 of supplier 10 name each other as the invoice they complement.
TEST_F(GravacaoCabecalho, AComplementChainThatLoopsEndsTheWalkAndTheSave) {
    Nota(70, {{"NOTA_ENTRADA", 5070}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}, {"NOTA_COMPLEMENTO", 5071},
              {"SERIE_COMPLEMENTO", "1"}});
    Nota(71, {{"NOTA_ENTRADA", 5071}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 9}, {"NOTA_COMPLEMENTO", 5070},
              {"SERIE_COMPLEMENTO", "1"}});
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
    EXPECT_EQ(compras::BuscaNFOrigem(nf).sequencial_nota_entrada, 71);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 5071 WHERE SEQUENCIAL_NOTA_ENTRADA = 71");
    // A complement of 5070 saved under the goods-reception flow walks the same loop and is stored.
    l->vFluxoEntrada = "EN";
    Novo();
    Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 9);
    Campo("NOTA_ENTRADA", 5072);
    Campo("NOTA_COMPLEMENTO", 5070);
    Campo("SERIE_COMPLEMENTO", "1");
    EXPECT_TRUE(Grava());
    EXPECT_EQ(Contagem("NOTA_ENTRADA = 5072"), 1);
}

}  // namespace
